#pragma once

#include "gui/frames/frame_base.h"
#include "platform/color.h"

#include <QAbstractButton>

class QComboBox;

namespace morvane {

struct THTMLExportOptions;

/// A part of the preview that shows one colour, as its background or as that of its text, and can be clicked.
class TVPanel : public QAbstractButton {
    Q_OBJECT

public:
    /// Without a text the colour fills the panel.
    TVPanel(const TColor& color, const QString& text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TColor& color_;
};

/// A miniature of the exported page, in which each colour is changed by clicking it. It edits the options that it
/// borrows.
class TfrmHTMLExportStylePreview : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmHTMLExportStylePreview(THTMLExportOptions& options, QWidget* parent = nullptr);

    /// The look is no longer that of a template.
    void MakeCustom();

    /// A template or a file has replaced the colours and the font.
    std::function<void()> OnStyleReplaced;

private:
    TVPanel* NewPanel(const QString& name, TColor& color, const QString& text = {});
    QWidget* NewPage();
    QWidget* NewTableRow(const QString& name, TColor& background, TColor& font, const QStringList& cells);
    QLayout* NewTable();
    void ApplyChosenTemplate();
    void SaveTemplate();
    void LoadTemplate();

    THTMLExportOptions& options_;
    QComboBox* templates_;
};

} // namespace morvane
