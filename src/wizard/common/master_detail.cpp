/*
 * Stacks two grids in a splitter and keeps the lower one on the details of the row that is current
 * in the upper one. A change of row or a refresh leads to ShowDetails, which asks the descendant's
 * DetailsOf for the collection to show.
 */
#include "wizard/common/master_detail.h"

#include "gui/common/images.h"
#include "gui/frames/titles.h"
#include "gui/grids/grid_presentation.h"
#include "widgets/layouts.h"

#include <QSplitter>

namespace morvane {
namespace {

constexpr int kItemsImage = 35;
constexpr int kDetailsImage = 39;

} // namespace

TfrmMasterDetail::TfrmMasterDetail(IObjectCollection& items, const QString& itemsTitle, const QString& detailsTitle,
                                   QWidget* parent)
    : TfrmBase(parent), items_(NewControl<TfrmCoreGridPresentation>("frmItems", new TCoreGuiController)),
      details_(NewControl<TfrmCoreGridPresentation>("frmDetails", new TCoreGuiController)),
      detailsPanel_(new TfrmTitled(detailsTitle, ObjectImage(kDetailsImage))) {
    Items().SetCollection(&items);
    // The lower grid ends its edit before it gets another collection, so that typed text goes to
    // the item it was typed for.
    items_->OnCurrentChanged = [this] {
        details_->EndEditing();
        ShowDetails(CurrentItem());
    };

    auto* itemsPanel = new TfrmTitled(itemsTitle, ObjectImage(kItemsImage));
    itemsPanel->Client()->addWidget(items_);
    detailsPanel_->Client()->addWidget(details_, 1);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(kSectionSpacing);
    splitter->addWidget(itemsPanel);
    splitter->addWidget(detailsPanel_);
    splitter->setSizes({200, 300});
    PlaceControl(splitter, this);
}

TCoreGuiController& TfrmMasterDetail::Items() const {
    return items_->Controller();
}

TCoreGuiController& TfrmMasterDetail::Details() const {
    return details_->Controller();
}

TCoreObject* TfrmMasterDetail::CurrentItem() const {
    return items_->CurrentObject();
}

void TfrmMasterDetail::AddBelowDetails(QWidget* control) {
    detailsPanel_->Client()->addWidget(control);
}

void TfrmMasterDetail::EndEditing() {
    items_->EndEditing();
    details_->EndEditing();
}

// A refresh of the upper grid may leave the same item current, so the lower one is set again
// explicitly.
void TfrmMasterDetail::RefreshGrids() {
    Items().Refresh();
    ShowDetails(CurrentItem());
}

void TfrmMasterDetail::ShowDetails(TCoreObject* item) {
    // Assigning replaces the subscription to the item shown before, and a null item leaves an
    // empty one. When the shown item's notifier fires, the lower grid lets go of its collection.
    itemDestruction_ = item ? item->GetNotifier().Subscribe([this] { ShowDetails(nullptr); }) : TSubscription();
    Details().SetCollection(item ? &DetailsOf(*item) : nullptr);
}

} // namespace morvane
