/*
 * Shows the child lists of one object as tabs, each with a grid and a bar for adding, editing and
 * dropping items. SetObject gathers the lists that the caller's test accepts, then either
 * refreshes the present grids or rebuilds the tabs. views_ is filled in tab order, and both
 * Refresh and ListView work from it.
 */
#include "object_editors/wizards/wizard_sub_items.h"

#include "gui/objects/items_frame.h"
#include "metadata/framework/nv_object_list.h"
#include "platform/widgets/layouts.h"

#include <QTabWidget>
#include <QToolBar>

namespace morvane {

TfrmWizardSubItems::TfrmWizardSubItems(QWidget* parent) : TfrmBase(parent), tabs_(new QTabWidget(this)) {
    tabs_->setObjectName("pcSubItems");
    tabs_->setDocumentMode(true);
    NewColumn(this)->addWidget(tabs_);
}

bool TfrmWizardSubItems::IsSubItemList(const TNvObjectList& list) {
    // The class is tested here because the last line dereferences it.
    if (list.IsUnion() || !list.AllowsItemChanges() || !list.GetItemClass())
        return false;
    return list.IsPartOfOwnerDefinition() || list.GetItemClass()->Prototype<TNvObject>().IsSubObject();
}

void TfrmWizardSubItems::SetObject(TNvObject& object, const std::function<bool(const TNvObjectList&)>& accept) {
    std::vector<TNvObjectList*> lists;
    for (TNvObjectList* list : object.GetChildLists())
        if (accept(*list))
            lists.push_back(list);
    // Lists are compared by pointer and in order. The same ones keep their tabs, and with them the
    // user's selected tab, while one more, one fewer or a swapped pair rebuilds them all.
    const bool same = std::ssize(lists) == views_.size() &&
                      std::ranges::equal(lists, views_, {}, {}, &TfrmGridPresentation::GetObjectList);
    if (same)
        return Refresh();
    // removeTab detaches a page without deleting it, so the pointer is fetched first and deleted
    // afterwards.
    while (tabs_->count() > 0) {
        QWidget* tab = tabs_->widget(0);
        tabs_->removeTab(0);
        delete tab;
    }
    views_.clear();
    for (TNvObjectList* list : lists) {
        auto* page = new QWidget;
        QVBoxLayout* column = NewColumn(page);
        auto* view = CreateFrame<TfrmGridPresentation>();
        view->SetObjectList(list);
        auto* bar = new QToolBar(page);
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        for (const char* name : {"acNewObject", "acEditObject", "acDropObject"})
            if (TAction* action = view->FrameActions().Find(name))
                bar->addAction(action);
        column->addWidget(bar);
        column->addWidget(view, 1);
        // OnChange is looked up at each call, so a handler assigned after SetObject is still
        // reached.
        view->OnChange = [this] {
            if (OnChange)
                OnChange();
        };
        view->OnItemDblClick = [view](TNvObject*) { view->EditObject(); };
        tabs_->addTab(page, list->GetDescription());
        views_ << view;
    }
}

void TfrmWizardSubItems::Refresh() {
    for (TfrmGridPresentation* view : std::as_const(views_))
        view->RefreshItems();
}

TfrmGridPresentation* TfrmWizardSubItems::ListView(int index) const {
    // An index outside the list, such as -1 from a tab widget without tabs, answers null.
    return views_.value(index);
}

} // namespace morvane
