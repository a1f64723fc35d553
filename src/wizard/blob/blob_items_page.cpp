/*
 * Shows a BLOB job in two linked grids that edit it directly: the tables with their filters, and
 * the columns of the current table with directory, file name template and inclusion. The
 * constructor describes the grids' columns through getters and setters on the job's items and adds
 * a hint with a link. Two dialogs go further, one for a table's filter and one for the directories
 * of the whole job; both end a running cell edit first.
 */
#include "wizard/blob/blob_items_page.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/forms/dialog.h"
#include "gui/frames/info_panel.h"
#include "gui/grids/gui_controller.h"
#include "jobs/blob/blob_job.h"
#include "metadata/tables/field_container.h"
#include "operations/blob_transfer.h"
#include "platform/text/format.h"
#include "wizard/blob/condition_editor.h"
#include "wizard/blob/directory_settings.h"

namespace morvane {
namespace {

constexpr int kTableImage = 3;
constexpr int kFieldImage = 7;

} // namespace

// The job is held by reference here and handed to the base class as well, so it must outlive the
// page.
TfrmBlobItemsConfiguration::TfrmBlobItemsConfiguration(TBlobOperationItems& job, const QString& tablesTitle,
                                                       const QString& verb, QWidget* parent)
    : TfrmMasterDetail(job, tablesTitle, Format(LookupLangString("langVerbSettings", "%s settings"), verb), parent),
      job_(job) {
    AddTableColumns();
    AddFieldColumns();
    AddHint();
}

// Answers the table's own collection by reference, so edits in the lower grid land in the job.
IObjectCollection& TfrmBlobItemsConfiguration::DetailsOf(TCoreObject& item) const {
    return As<TBlobOperationItem>(&item)->Columns;
}

void TfrmBlobItemsConfiguration::AddTableColumns() {
    // There is no setter, so this column does not rename a table.
    Items().AddColumn<TBlobOperationItem>({.Name = "data_source_name",
                                           .Caption = LookupLangString("langName", "Name"),
                                           .Get = [](TBlobOperationItem& table) { return table.GetTableName(); },
                                           .Image = [](TBlobOperationItem&) { return ObjectImage(kTableImage); }});
    const QString filter = LookupLangString("langFilter", "Filter");
    Items().AddColumn<TBlobOperationItem>(
        {.Name = "filter",
         .Caption = filter,
         .Get = [](TBlobOperationItem& table) { return table.Filter; },
         .Set = [](TBlobOperationItem& table, const QVariant& text) { table.Filter = text.toString(); },
         .Buttons = {{filter, [this](TBlobOperationItem& table) { EditFilter(table); }}}});
}

void TfrmBlobItemsConfiguration::AddFieldColumns() {
    Details().AddColumn<TBlobItem>({.Name = "field_name",
                                    .Caption = LookupLangString("langFieldName", "Field name"),
                                    .Get = [](TBlobItem& field) { return field.Name; },
                                    .Image = [](TBlobItem&) { return ObjectImage(kFieldImage); }});
    Details().AddColumn<TBlobItem>(
        {.Name = "directory_name",
         .Caption = LookupLangString("langDirectoryName", "Directory name"),
         .Get = [](TBlobItem& field) { return field.Directory; },
         .Set = [](TBlobItem& field, const QVariant& text) { field.Directory = text.toString(); },
         .Buttons = {{LookupLangString("langDirectory", "Directory"),
                      [](TBlobItem& field) { field.Directory = BrowseForBlobDirectory(field.Directory); }}}});
    // The tags offered come from the current table, not from the field, so a table must be current
    // when the list is asked for.
    Details().AddColumn<TBlobItem>(
        {.Name = "file_name_template",
         .Caption = LookupLangString("langFileNameTemplate", "File name template"),
         .Get = [](TBlobItem& field) { return field.FileNameTemplate; },
         .Set = [](TBlobItem& field, const QVariant& text) { field.FileNameTemplate = text.toString(); },
         .Kind = TRowKind::EditableChoice,
         .Items = [this](TBlobItem&) { return As<TBlobOperationItem>(CurrentItem())->GetTemplateTags(); },
         .AppendsItems = true});
    // These values go by position, so they rely on the order name, caption, getter, setter and
    // kind in the column's description.
    Details().AddColumn<TBlobItem>(
        {"include", LookupLangString("langInclude", "Include"), [](TBlobItem& field) { return field.Included; },
         [](TBlobItem& field, const QVariant& ticked) { field.Included = ticked.toBool(); }, TRowKind::Check});
}

void TfrmBlobItemsConfiguration::AddHint() {
    auto* hint = new TfrmModernInfoPanel(
        FileNameTagsHint() + u' ' +
        LookupLangString("langTransferBlobsDirectoryHint",
                         "You can use <b>%root_dir%</b>, <b>%table_name%</b> and <b>%field_name%</b> tags in the "
                         "Directory name edit box to customize directory.") +
        u'\n' +
        LookupLangString("langLinkSetupDirectorySettings2",
                         "<link>Define the root directory and a directory pattern for all fields at once...</link>"));
    // The handler ignores its arguments, so whichever link of the panel is clicked opens the
    // directory settings.
    hint->OnLinkClick = [this](int, const QString&) { EditDirectories(); };
    AddBelowDetails(hint);
}

void TfrmBlobItemsConfiguration::EditFilter(TBlobOperationItem& table) {
    // Otherwise a filter still being typed would be missing from the dialog, or could overwrite
    // its result later.
    EndEditing();
    // An item may have no table, and the editor needs one to work on.
    if (!table.GetTable())
        return;
    TfrmConditionEditor editor(*table.GetTable(), table.Filter);
    const QString caption = Format(LookupLangString("langFilterForTable", "Filter for table %s"), table.GetTableName());
    if (ExecuteFrameDialog(this, caption, editor))
        table.Filter = editor.GetCondition();
}

void TfrmBlobItemsConfiguration::EditDirectories() {
    EndEditing();
    TfrmBlobItemsDirectorySettings settings(job_);
    if (!ExecuteFrameDialog(this, LookupLangString("langDirectorySettings", "Directory settings"), settings))
        return;
    // The dialog's frame gets the job at the start, but the job is changed only here, after the
    // dialog was accepted. That happens without the grids, so they have to be refreshed.
    settings.ApplyTo(job_);
    RefreshGrids();
}

} // namespace morvane
