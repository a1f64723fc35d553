#pragma once

#include "export/base/export_kinds.h"
#include "gui/frames/frame_base.h"
#include "widgets/action.h"

#include <QGroupBox>

class QButtonGroup;
class QTabWidget;
class QToolBar;
class QVBoxLayout;

namespace morvane {

class TfrmTreeListObject;

/// Radio buttons side by side under a title.
class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    TRadioGroup(const QString& title, const QStringList& captions, int index);

    int ItemIndex() const;
    void SetItemIndex(int index);

private:
    QButtonGroup* buttons_;
};

/// What the list of strip styles does with the styles, whichever format they belong to.
class IStripStyles {
public:
    virtual ~IStripStyles() = default;

    virtual int Count() const = 0;
    virtual void Append() = 0;
    virtual void Delete(int index) = 0;
    virtual void Exchange(int index, int otherIndex) = 0;
};

/// The kind of file that a format keeps its strip styles in.
struct TStyleFile {
    QString Filter;
    QString Extension;
    /// Appends the file's styles.
    std::function<void(const QString& fileName)> Load;
    std::function<void(const QString& fileName)> Save;
};

/// The styles that take turns by column or row, with the commands that add, order, load and save them.
class TfrmExportStripStyles : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmExportStripStyles(std::unique_ptr<IStripStyles> styles, QWidget* parent = nullptr);

    /// Adds the commands that load and save.
    void OfferStyleFiles(const TStyleFile& file);
    TfrmTreeListObject& List() const { return *list_; }
    void Rebuild(int focusedIndex = 0);
    TStripType StripType() const { return TStripType(type_->ItemIndex()); }
    void SetStripType(TStripType type) { type_->SetItemIndex(type); }

private:
    void AddCommand(const TActionInfo& info);
    void AddStyle();
    void DeleteStyle();
    bool CanMove(int step) const;
    void Move(int step);

    std::unique_ptr<IStripStyles> styles_;
    QToolBar* toolBar_;
    TfrmTreeListObject* list_;
    TRadioGroup* type_;
};

/// The two lists of styles of a format on tabs, beside the editor of the chosen style.
class TfrmStyleLists : public TfrmBase {
    Q_OBJECT

public:
    ~TfrmStyleLists() override;

    TfrmExportStripStyles& Strips() const { return *strips_; }
    void SetTabCaptions(const QString& base, const QString& strip);
    void AddBelowBaseList(QWidget* control);

    /// Replaces what "Reset All" does.
    std::function<void()> OnResetAll;

protected:
    TfrmStyleLists(const QStringList& baseNames, std::unique_ptr<IStripStyles> strips, QWidget* editor);

    bool IsBaseListShown() const;
    /// In the list that is shown; -1 when it is empty.
    int FocusedIndex() const;
    virtual void ShowFocusedStyle() = 0;
    virtual void ResetFocusedStyle() = 0;
    virtual void ResetShownList() = 0;

private:
    void AskToResetShownList();

    QTabWidget* tabs_;
    QWidget* basePage_;
    TfrmTreeListObject* baseList_;
    TfrmExportStripStyles* strips_;
};

} // namespace morvane
