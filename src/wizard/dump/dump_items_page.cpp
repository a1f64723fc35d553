/*
 * Fills the two grids of the master-detail frame for a dump: the upper one has a row for each
 * extraction item, the lower one a row for each field mapping of the current item. The columns
 * read and write the items directly through small functions, so an edit is in the job as soon as
 * the grid hands it over. The frame itself keeps no copy of the values.
 */
#include "wizard/dump/dump_items_page.h"

#include "core/localization/localizer.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/images.h"
#include "gui/grids/gui_controller.h"
#include "operations/data_extraction_items.h"

namespace morvane {
namespace {

using TMapping = TDataExtractionFieldMapping;

constexpr int kFieldImage = 7;

// The dialog gets the item's own field, and its result is not looked at here, so a chosen name
// reaches the item through that argument. The grid calls this from the button of the file name
// column.
void BrowseForTargetFile(TDataExtractionItem& item) {
    ExecuteFileDialogWithFilters(
        fdSave, item.TargetFileName,
        {{LookupLangString("langSQLFiles", "SQL files"), "sql"}, {LookupLangString("langAllFiles", "All files"), "*"}},
        {}, "sql");
}

} // namespace

TfrmDataExtractionItemsConfiguration::TfrmDataExtractionItemsConfiguration(TDataExtractionItems& items, QWidget* parent)
    : TfrmMasterDetail(items, LookupLangString("langDataSourceOutputOptions", "Output options"),
                       LookupLangString("langOutputFields", "Output fields"), parent) {
    // The base constructor has already given the upper controller its items, but leaves both
    // controllers without columns, so they are added here.
    AddItemColumns();
    AddMappingColumns();
}

IObjectCollection& TfrmDataExtractionItemsConfiguration::DetailsOf(TCoreObject& item) const {
    // Returns the item's own mappings, so edits in the lower grid change the item and the
    // reference is good only as long as the item lives.
    return As<TDataExtractionItem>(&item)->Mappings();
}

void TfrmDataExtractionItemsConfiguration::AddItemColumns() {
    Items().AddColumn<TDataExtractionItem>(
        {.Name = "data_source",
         .Caption = LookupLangString("langDataSource", "Data source"),
         .Get = [](TDataExtractionItem& item) { return item.GetDataSourceName(); },
         .Image = [](TDataExtractionItem& item) { return ObjectImage(item.GetImageIndex()); }});
    const QString fileName = LookupLangString("langTargetFileName", "Target filename");
    // The caption of the column serves as the caption of its browse button too. Typing a name and
    // browsing for one both end in TargetFileName.
    Items().AddColumn<TDataExtractionItem>(
        {.Name = "target_file_name",
         .Caption = fileName,
         .Get = [](TDataExtractionItem& item) { return item.TargetFileName; },
         .Set = [](TDataExtractionItem& item, const QVariant& text) { item.TargetFileName = text.toString(); },
         .Buttons = {{fileName, &BrowseForTargetFile}}});
    Items().AddColumn<TDataExtractionItem>(
        {"target_table_name", LookupLangString("langTargetName", "Target name"),
         [](TDataExtractionItem& item) { return item.TargetTableName; },
         [](TDataExtractionItem& item, const QVariant& text) { item.TargetTableName = text.toString(); }});
}

void TfrmDataExtractionItemsConfiguration::AddMappingColumns() {
    // This column has a getter but no setter: the source field name identifies the mapping, and
    // only the target name and the tick are given a way to change.
    Details().AddColumn<TMapping>({.Name = "source",
                                   .Caption = LookupLangString("langSource", "Source"),
                                   .Get = [](TMapping& mapping) { return mapping.SourceFieldName; },
                                   .Image = [](TMapping&) { return ObjectImage(kFieldImage); }});
    Details().AddColumn<TMapping>(
        {"target", LookupLangString("langTarget", "Target"), [](TMapping& mapping) { return mapping.TargetFieldName; },
         [](TMapping& mapping, const QVariant& text) { mapping.TargetFieldName = text.toString(); }});
    // The Check kind makes this a tick box column, whose value arrives as a QVariant and is turned
    // into a bool.
    Details().AddColumn<TMapping>(
        {"include", LookupLangString("langInclude", "Include"), [](TMapping& mapping) { return mapping.Included; },
         [](TMapping& mapping, const QVariant& ticked) { mapping.Included = ticked.toBool(); }, TRowKind::Check});
}

} // namespace morvane
