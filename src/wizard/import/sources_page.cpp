/*
 * Shows the import items in a grid where each gets its source, and puts sources back to the job's
 * defaults on request. The items belong to the job and are shared with other pages, so Refresh has
 * to bring the grid up to date with their current source type. The controller is handed to the
 * base page, which owns the list, and Controller gets it back from there.
 */
#include "wizard/import/sources_page.h"

#include "core/localization/localizer.h"
#include "gui/common/messages.h"
#include "gui/grids/grid_presentation.h"
#include "jobs/import/import_items.h"
#include "widgets/icons.h"
#include "wizard/import/item_controllers.h"

namespace morvane {

TfrmMVImportSources::TfrmMVImportSources(TImportJob& job, QWidget* parent)
    : TfrmMVImportItemsPage(job.Items, new TImportItemsSourceGUIController(job.Defaults), parent) {
    // Both reset actions depend on this: they are enabled only for source types that read from a
    // file.
    const auto hasFiles = [this] { return ImportTypeHasSourceFile(Items().SourceType()); };
    FrameActions().Add({"aResetToDefaults", LookupLangString("langResetToDefaults", "Reset to defaults"),
                        [this] { ResetToDefaults(SelectedItems()); }, hasFiles, ThemeIcon("edit-undo")});
    FrameActions().Add({"aResetAllToDefaults", LookupLangString("langResetAllToDefaults", "Reset all to defaults"),
                        [this] { ResetAllToDefaults(); }, hasFiles});
    PlaceGridWithActions(*this, List());
    // A file name may come from the file dialog or from the defaults as well as from the keyboard.
    Connect(&Controller(), &QAbstractItemModel::dataChanged, this, [this] { List()->FitColumns(); });
    // The grid follows the items while other pages change them, which is no reason to open a source.
    List()->OnCurrentChanged = [this] { Controller().OfferDataSourcesOf(isVisible() ? CurrentItem() : nullptr); };
}

TImportItemsSourceGUIController& TfrmMVImportSources::Controller() const {
    // The cast holds because the constructor gives the base page a controller of exactly this
    // type.
    return static_cast<TImportItemsSourceGUIController&>(List()->Controller());
}

bool TfrmMVImportSources::IsValid() const {
    return Items().AllSourcesReady();
}

void TfrmMVImportSources::Refresh() {
    // The type goes first, so that the refresh and the offered data sources already follow the new
    // source type.
    Controller().SetImportType(Items().SourceType());
    Controller().Refresh();
    Controller().OfferDataSourcesOf(CurrentItem());
}

void TfrmMVImportSources::EndEditing() {
    List()->EndEditing();
}

template <class TItems>
void TfrmMVImportSources::ResetToDefaults(const TItems& items) {
    // An open cell editor is closed before the reset; otherwise its text could be written over the
    // restored defaults afterwards.
    EndEditing();
    for (TImportItem* item : items) {
        item->ResetToDefaults();
        Controller().RefreshObject(item);
    }
}

void TfrmMVImportSources::ResetAllToDefaults() {
    if (ConfirmYesNo(
            LookupLangString("langDoYouWantToResetAllImportSettings",
                             "Do you want to reset all import settings for all the tables to their default values?")))
        ResetToDefaults(Items());
}

} // namespace morvane
