/*
 * Shows the targets of an import job in a grid and lets the user add and remove them. The base
 * page connects a controller to the items and turns the grid's selection into TImportItem
 * pointers. The derived page registers its actions and then has PlaceGridWithActions make the
 * buttons. Changes go straight into the TImportItems that the page was given, and OnItemsAdded is
 * fired after new targets have been added.
 */
#include "wizard/import/items_page.h"

#include "core/localization/localizer.h"
#include "gui/common/menus.h"
#include "gui/common/messages.h"
#include "gui/grids/grid_presentation.h"
#include "gui/manager/dba_form_manager.h"
#include "jobs/import/import_items.h"
#include "metadata/schema/synonym.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"
#include "wizard/import/item_controllers.h"

#include <QPushButton>
#include <QTableView>

namespace morvane {

// The buttons are made once, from the actions the frame has at this moment, so the frame must
// register its actions before the call. The grid gets the stretch factor and so takes the spare
// height, while the stretch after the buttons keeps them together at the start of the row.
void PlaceGridWithActions(TfrmBase& frame, TfrmCoreGridPresentation* grid) {
    QHBoxLayout* buttons = NewRow();
    for (TAction* action : frame.FrameActions().Actions())
        buttons->addWidget(NewActionButton(action, &frame));
    buttons->addStretch();
    QVBoxLayout* column = NewColumn(&frame);
    column->addWidget(grid, 1);
    column->addLayout(buttons);
    grid->SetMultiSelect(true);
    frame.UseContextMenuFor(grid->View());
}

// The items are held by reference and must outlive the page.
TfrmMVImportItemsPage::TfrmMVImportItemsPage(TImportItems& items, TImportItemsGUIController* controller,
                                             QWidget* parent)
    : TfrmBase(parent), items_(items), list_(NewControl<TfrmCoreGridPresentation>("frmItemList", controller, this)) {
    controller->SetCollection(&items);
    list_->SetEmptyText(
        LookupLangString("langClickAddToAddTargetTableToImport", "Click Add to add a target table to import data to."));
}

TImportItem* TfrmMVImportItemsPage::CurrentItem() const {
    return As<TImportItem>(list_->CurrentObject());
}

QList<TImportItem*> TfrmMVImportItemsPage::SelectedItems() const {
    QList<TImportItem*> items;
    for (TCoreObject* object : list_->SelectedObjects())
        items.append(As<TImportItem>(object));
    return items;
}

TfrmMVImportItems::TfrmMVImportItems(TImportItems& items, TMetaDatabase& database, QWidget* parent)
    : TfrmMVImportItemsPage(items, new TImportItemsGUIController, parent), database_(database) {
    FrameActions().Add({"aAdd",
                        LookupLangString("langAddTarget", "Add..."),
                        [this] { AddTargets(); },
                        {},
                        ThemeIcon("list-add"),
                        Qt::Key_Insert});
    FrameActions().Add({"aRemove", LookupLangString("langRemove", "Remove"), [this] { RemoveSelected(); },
                        [this] { return !SelectedItems().isEmpty(); }, ThemeIcon("list-remove"), Qt::Key_Delete});
    FrameActions().Add({"aRemoveAll", LookupLangString("langRemoveAll", "Remove All"), [this] { RemoveAll(); },
                        [this] { return Items().GetCount() > 0; }, ThemeIcon("edit-clear-all")});
    // Comes last, as an action added later would get no button.
    PlaceGridWithActions(*this, List());
}

// An import without a target has nothing to do, so the page needs at least one.
bool TfrmMVImportItems::IsValid() const {
    return Items().GetCount() > 0;
}

// Offers only targets that are not in the list yet. The names are compared in qualified form, so
// with sales.orders in the list, archive.orders can still be added. This relies on TargetName()
// being written like the npQualified display name.
void TfrmMVImportItems::AddTargets() {
    QSet<QString> taken;
    for (const TImportItem* item : Items())
        taken.insert(item->TargetName());
    const auto isNewTarget = [&](TMetaObject& object) {
        return IsImportTarget(&object) && !taken.contains(object.GetDisplayNameFor(npQualified));
    };
    const std::vector<TMetaObject*> targets = GetDBAFormManager().RefreshSchemaObjects(
        database_, {TMetaTable::StaticClass(), TMetaView::StaticClass(), TMetaSynonym::StaticClass()}, isNewTarget);
    // Nothing was picked, so OnItemsAdded is not fired.
    if (targets.empty())
        return;
    {
        // The block closes the update scope before OnItemsAdded is fired, so the handler runs with
        // the update finished.
        const TWaitCursor wait;
        const TUpdateScope update(Items());
        for (TMetaObject* target : targets)
            Items().AddTarget(*target)->SetDefaultFileName();
    }
    Fire(OnItemsAdded);
}

void TfrmMVImportItems::RemoveSelected() {
    const TUpdateScope update(Items());
    // SelectedItems() builds a list of its own, so removing items does not disturb the loop even
    // though the grid's selection changes.
    for (TImportItem* item : SelectedItems())
        Items().Remove(item);
}

void TfrmMVImportItems::RemoveAll() {
    if (ConfirmYesNo(LookupLangString("langDoYouWantToRemoveAllItems", "Do you really want to remove all items?")))
        Items().Clear();
}

} // namespace morvane
