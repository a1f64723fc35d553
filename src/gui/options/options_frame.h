#pragma once

#include "gui/frames/titles.h"
#include "widgets/property_rows.h"

class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace morvane {

class TPropertyGrid;

/// One page of an options frame. Its controls go into Client().
class TfrmOptionsPage : public TfrmTitled {
    Q_OBJECT

public:
    TfrmOptionsPage(int pageId, int helpContext, QWidget* parent = nullptr);

    int PageId() const { return pageId_; }

    virtual void LoadFromOptions() {}
    virtual void SaveToOptions() {}
    virtual void UpdateControlStates() {}
    /// The dialog was cancelled: a page that showed a preview takes it back.
    virtual void DiscardChanges() {}
    /// True puts the link "Reset to defaults" into the title.
    virtual bool CanResetToDefaults() const { return false; }
    virtual void ResetToDefaults() {}

protected:
    void AfterConstruction() override;

private:
    int pageId_;
};

/// An options page that is a table of rows.
class TfrmGridOptionsPage : public TfrmOptionsPage {
    Q_OBJECT

public:
    TfrmGridOptionsPage(int pageId, int helpContext, std::vector<TPropertyRow> rows, QWidget* parent = nullptr);

    TPropertyGrid& Grid() const { return *grid_; }

    void LoadFromOptions() override;
    void SaveToOptions() override;

private:
    TPropertyGrid* grid_;
};

/// A tree of categories beside the page of the chosen one. The tree is left out while there is only one page.
class TfrmOptions : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmOptions(QWidget* parent = nullptr);

    /// The frame owns the page from now on.
    void AddPage(TfrmOptionsPage* page, const QString& caption, const QIcon& image,
                 const TfrmOptionsPage* parentPage = nullptr);
    TfrmOptionsPage* ActivePage() const;
    /// False when no page has that identifier; the first page is shown then.
    bool SelectPage(int pageId);

    virtual void LoadAllPages();
    virtual void SaveAllPages();
    void DiscardAllPages();

protected:
    /// Adds the pages, once the frame has been constructed.
    virtual void CreatePages() {}
    void AfterConstruction() override;

private:
    QTreeWidget* categories_;
    QStackedWidget* stack_;
    QList<TfrmOptionsPage*> pages_;
    QList<QTreeWidgetItem*> nodes_;
};

} // namespace morvane
