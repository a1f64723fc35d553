/// The sub-object part of an editor's Properties page: one tab for each list of the object (the columns, indexes,
/// keys and triggers of a table, the parameters of a routine) above one grid that shows the list of the chosen tab.
#pragma once

#include "gui/frames/frame_base.h"
#include "metadata/framework/object_link.h"

class QTabBar;

namespace morvane {

class TfrmGridPresentation;
class TMetaObject;
class TMetaObjectList;

class TfrmSubItems : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmSubItems(QWidget* parent = nullptr);
    ~TfrmSubItems() override;

    /// Nothing when it is the object already; without one the lists are let go of and the tabs cleared.
    void SetObject(TMetaObject* object);
    TMetaObject* GetObject() const { return object_.GetObject(); }
    void SetTabPosition(bool bottom);
    TfrmGridPresentation& GetPresentation() const { return *presentation_; }
    /// The lists that have a tab, in tab order.
    const std::vector<TMetaObjectList*>& Lists() const { return lists_; }
    QTabBar& Tabs() const { return *tabs_; }
    /// The height that shows every row and the tabs.
    int GetContentHeight() const;
    /// Shows the objects of the list at the tab's index.
    void SelectTab(int index);

    /// Decides whether a list gets a tab; without it every list that the dialect supports does.
    std::function<bool(TMetaObjectList& list)> ListFilter;
    /// An item was added to, removed from or moved in a shown list.
    std::function<void()> OnListChanged;
    /// The tabs, or the list shown, changed.
    std::function<void()> OnChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rebuild();
    void ShowCurrentList();
    void Unsubscribe();

    TLinkTo<TMetaObject> object_;
    std::vector<TMetaObjectList*> lists_;
    QTabBar* tabs_;
    TfrmGridPresentation* presentation_;
};

/// The lists of the object that the sub-object part shows: enabled, of a kind the dialect supports, and loaded with
/// their owner.
std::vector<TMetaObjectList*> SubItemLists(const TMetaObject& object);

} // namespace morvane
