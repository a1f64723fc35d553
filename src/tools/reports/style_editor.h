/// The Report Style Editor: the styles of a report in a list, editors for the selected one's font, colours and
/// border, and a miniature report page that shows every change at once.
#pragma once

#include "gui/forms/dialog.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QToolButton;

namespace morvane {

class TColorBox;
class TDatabaseReport;
class TElementStyle;
class TElementStyleList;

class TfrmStyleEditor : public QWidget {
public:
    explicit TfrmStyleEditor(QWidget* parent = nullptr);

    void SetStyles(TElementStyleList* styles);
    /// After the list changed from outside.
    void Reload();
    TElementStyle* Selected() const;
    void Select(int index);

    QListWidget& List() const { return *list_; }
    QWidget& Preview() const { return *body_; }
    /// Which editors the selected style may use: the font group, the background and the border group.
    bool FontEnabled() const;
    bool BackgroundEnabled() const;
    bool BorderEnabled() const;
    bool SizeEnabled() const;

private:
    struct TPreviewPart {
        QString Style;
        QWidget* Control;
        /// What of the style the control shows.
        enum { Text, Line, Body, Border } Role;
    };

    void FillList();
    void LoadSelected();
    void EditStyle(const std::function<void(TElementStyle&)>& edit);
    void RefreshPreview();
    std::vector<TPreviewPart> PaintingOrder() const;
    QWidget* BuildPreview();
    QLabel* PreviewLabel(const QString& text, const QString& style, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

    TElementStyleList* styles_ = nullptr;
    bool loading_ = false;
    QListWidget* list_;
    TColorBox* backColor_;
    QGroupBox* fontGroup_;
    QFontComboBox* fontName_;
    QToolButton* fontFlags_[4];
    TColorBox* fontColor_;
    QLabel* fontSizeLabel_;
    QSpinBox* fontSize_;
    QGroupBox* borderGroup_;
    QComboBox* borderStyle_;
    TColorBox* borderColor_;
    QWidget* body_;
    std::vector<TPreviewPart> parts_;
};

class TfmReportStyleEditor : public TfmOKDialog {
public:
    TfmReportStyleEditor(TDatabaseReport& report, QWidget* owner = nullptr);

    TfrmStyleEditor& Editor() const { return *frame_; }
    int GetHelpContext() const override { return 50033; }

protected:
    void FormShow() override;
    QString GetCaption() const override;

private:
    TDatabaseReport& report_;
    TfrmStyleEditor* frame_;
};

/// Shows the editor modally for the report's styles.
void EditReportStyles(TDatabaseReport& report, QWidget* owner = nullptr);

} // namespace morvane
