/*
 * Builds the pages of the tools branch of the options dialog. Each page function takes one or two
 * settings groups and lists their fields as property rows under category rows, and a
 * TfrmGridOptionsPage is made from that list. TfrmToolsOptions::CreatePages fetches the groups,
 * calls the page functions one after the other and adds each page with its caption, icon and
 * parent. The Tools page has to come first, because the pages after it are hung below it.
 */
#include "gui/options/tools_options.h"

#include "core/localization/localizer.h"
#include "settings/option_groups/dba_settings.h"
#include "widgets/icons.h"

namespace morvane {
namespace {

// Help topics of the pages.
constexpr int kToolsHelp = 63000;

// The help topic is kToolsHelp plus the last three digits of the page identifier, so page 3030
// gets topic 63030 and page 3120 gets 63120. A new identifier therefore also decides which help
// topic its page opens. The rows are taken by value and moved on into the page, so callers can
// pass a braced list.
TfrmOptionsPage* NewPage(int pageId, std::vector<TPropertyRow> rows) {
    return new TfrmGridOptionsPage(pageId, kToolsHelp + pageId % 1000, std::move(rows));
}

// This page becomes the parent of the others in CreatePages. It holds the settings that lie
// directly in the tools group, while the settings of the single tools lie in subgroups with pages
// of their own.
TfrmOptionsPage* NewToolsPage(TDBAAppTools& tools) {
    return NewPage(kToolsPageId,
                   {CategoryRow("Queries"),
                    CheckRow("chAllowParams", "Ask for the values of parameters", tools.AllowParams),
                    CheckRow("chSelectsInQB", "Open saved SELECT queries in the Query Builder", tools.SelectsInQB)});
}

// The page joins two settings groups: appearance and display formats come from grids, and
// everything under "Rows" comes from data. A new row has to name the group that really holds its
// field, since both are at hand here.
TfrmOptionsPage* NewDataGridsPage(TAppGrids& grids, TDBAGrids& data) {
    return NewPage(kDataGridsPageId,
                   {CategoryRow("Appearance"),
                    CheckRow("chStripedGrid", "Striped rows", grids.StripedGrid),
                    CheckRow("chMultiSelect", "Select several rows", grids.MultiSelect),
                    CheckRow("chAutoSearch", "Search as you type", grids.AutoSearch),
                    CheckRow("chImmediateEditor", "Edit a cell at once", grids.ImmediateEditor),
                    TextRow("edNullText", "Text of NULL", grids.NullText),
                    CategoryRow("Display formats"),
                    CheckRow("chUseDefaultFormats", "Use the formats of the system", grids.UseDefaultFormats),
                    TextRow("edIntFormat", "Integer", grids.IntFormat),
                    TextRow("edFloatFormat", "Float", grids.FloatFormat),
                    TextRow("edDateFormat", "Date", grids.DateFormat),
                    TextRow("edTimeFormat", "Time", grids.TimeFormat),
                    TextRow("edDateTimeFormat", "Date and time", grids.DateTimeFormat),
                    CategoryRow("Rows"),
                    IntegerRow("edLimitCount", "Rows per page", data.LimitCount, 1),
                    CheckRow("chSelectAll", "Read all rows at once", data.SelectAll),
                    CheckRow("chAllwaysUseFullMode", "Always read the whole table", data.AllwaysUseFullMode),
                    IntegerRow("edMaxRowCountForFullMode", "Most rows read whole", data.MaxRowCountForFullMode, 1),
                    CheckRow("chDisplaySimpleModeNotification", "Tell when rows are read in pages",
                             data.DisplaySimpleModeNotification),
                    CheckRow("chDisplayNoPrimaryKeyNotification", "Tell when a table has no primary key",
                             data.DisplayNoPrimaryKeyNotification),
                    CheckRow("chUseSharedConnection", "Share the database's connection", data.UseSharedConnection)});
}

// The row name chMultipleInstances also occurs on the script, Query Builder and BLOB Viewer pages,
// each time with the field of that page's own group. Row names are thus unique within a page but
// not across pages, so code that looks a row up needs the page as well.
TfrmOptionsPage* NewSQLEditorPage(TDBASQLEditor& editor) {
    return NewPage(kSQLEditorPageId,
                   {CategoryRow("SQL Editor"),
                    CheckRow("chAskQueryName", "Ask for the name of a new query", editor.AskQueryName),
                    CheckRow("chMultipleInstances", "A new window at every opening", editor.MultipleInstances),
                    CheckRow("chFetchAll", "Read all rows of a result", editor.FetchAll),
                    CheckRow("chAutoCommit", "Commit after each statement", editor.AutoCommit)});
}

// Stopping, rolling back and starting a transaction are three separate settings, and no row here
// depends on another. Any combination can be chosen on this page.
TfrmOptionsPage* NewSQLScriptPage(TDBASQLScript& script) {
    return NewPage(kSQLScriptPageId,
                   {CategoryRow("SQL Script"), CheckRow("chStopOnError", "Stop on error", script.StopOnError),
                    CheckRow("chRollbackError", "Roll back on error", script.RollbackError),
                    CheckRow("chStartTransactionBeforeExecute", "Start a transaction before the run",
                             script.StartTransactionBeforeExecute),
                    CheckRow("chShowServerOutput", "Show the server's output", script.ShowServerOutput),
                    CheckRow("chMultipleInstances", "A new window at every opening", script.MultipleInstances),
                    CheckRow("chCanEditLargeScripts", "Edit large scripts", script.CanEditLargeScripts)});
}

TfrmOptionsPage* NewQueryBuilderPage(TDBAQueryBuilder& builder) {
    return NewPage(kQueryBuilderPageId,
                   {CategoryRow("Query Builder"),
                    CheckRow("chMultipleInstances", "A new window at every opening", builder.MultipleInstances),
                    CheckRow("chAutoLink", "Link tables along their foreign keys", builder.AutoLink)});
}

// The row name cbInitTab is used on the table editor's page too, with other choices and another
// group's InitTab, so the two lists can change independently.
TfrmOptionsPage* NewBlobViewerPage(TDBABlobViewer& viewer) {
    return NewPage(
        kBlobViewerPageId,
        {CategoryRow("BLOB Viewer"),
         ChoiceRow("cbInitTab", "First page", viewer.InitTab, {"Hexadecimal", "Text", "Image", "HTML", "PDF"}),
         CheckRow("chMultipleInstances", "A new window at every opening", viewer.MultipleInstances)});
}

// Its group comes from GetDBAOptions, not from the tools group as for the other SQL tools. The
// grid size is given a FloatRow, where the row counts of the data grids use IntegerRow.
TfrmOptionsPage* NewReportDesignerPage(TDBAReportDesignerOptions& designer) {
    return NewPage(kReportDesignerPageId,
                   {CategoryRow("Report designer"), CheckRow("chShowGrid", "Show the grid", designer.ShowGrid),
                    CheckRow("chShowRulers", "Show the rulers", designer.ShowRulers),
                    CheckRow("chSnapToGrid", "Snap to the grid", designer.SnapToGrid),
                    FloatRow("edGridSize", "Grid size", designer.GridSize)});
}

/// The table editor's page on opening and its details; the script options of every editor's SQL page.
TfrmOptionsPage* NewTableEditorPage(TDBAAppObjects& objects) {
    // Two objects feed this page: the opening page and the details belong to the tables group, the
    // script options to objects itself. The group is dereferenced without a test, so Tables() must
    // return an object.
    TDBAAppTables& tables = *objects.Tables();
    // The page is built here without NewPage, by the same help topic formula. A change to the
    // formula in NewPage has to be repeated here.
    return new TfrmGridOptionsPage(
        kTableEditorPageId, kToolsHelp + kTableEditorPageId % 1000,
        {CategoryRow("Table editor"),
         ChoiceRow("cbInitTab", "Page shown on opening", tables.InitTab, {"The page shown last", "Properties", "Data"}),
         CheckRow("chShowDetailsByDefault", "Show the rows of referencing tables", tables.ShowDetailsByDefault),
         CategoryRow("SQL page"), CheckRow("chIncOwnershipSQL", "Owner", objects.IncOwnershipSQL),
         CheckRow("chIncPermissionsSQL", "Permissions", objects.IncPermissionsSQL),
         CheckRow("chIncCommentSQL", "Comments", objects.IncCommentSQL),
         CheckRow("chIncDropSQL", "DROP statement", objects.IncDropSQL),
         CheckRow("chDropSQLInComments", "DROP statement in comments", objects.DropSQLInComments),
         CheckRow("chCheckObjectExistenceInDropSQL", "DROP only where the object exists",
                  objects.CheckObjectExistenceInDropSQL)});
}

} // namespace

TfrmToolsOptions::TfrmToolsOptions(QWidget* parent) : TfrmOptions(parent) {}

// The settings groups are reached through pointers that are dereferenced at once, so each accessor
// used here must return an object. The order of the calls is the order in which the pages are
// added.
void TfrmToolsOptions::CreatePages() {
    TDBAAppProperties& properties = GetDBAProperties();
    TDBAAppTools& tools = *properties.Tools();
    // Adds a page and hands it back, so that the caller can use it as a parent. With the default
    // null parent the page is added without one. The caption given here goes to LookupLangString
    // together with its key.
    const auto add = [this](TfrmOptionsPage* page, const QString& key, const QString& caption, const char* icon,
                            const TfrmOptionsPage* parent = nullptr) {
        AddPage(page, LookupLangString(key, caption), ThemeIcon(icon), parent);
        return page;
    };
    // The only page added without a parent; the pointer is kept because every later call passes
    // it.
    const TfrmOptionsPage* general = add(NewToolsPage(tools), "langTools", "Tools", "configure");
    add(NewDataGridsPage(*properties.Grids(), *properties.DBAGrids()), "langDataGrids", "Data grids", "view-grid",
        general);
    add(NewSQLEditorPage(*tools.SQLEditor()), "langSQLEditor", "SQL Editor", "document-edit", general);
    add(NewSQLScriptPage(*tools.SQLScript()), "langSQLScript", "SQL Script", "text-x-script", general);
    add(NewQueryBuilderPage(*tools.SQLBuilder()), "langQueryBuilder", "Query Builder", "edit-find", general);
    add(NewBlobViewerPage(*tools.BlobViewer()), "langBlobViewer", "BLOB Viewer", "image-x-generic", general);
    // The one group below that is not reached through properties or tools.
    add(NewReportDesignerPage(*GetDBAOptions().ReportDesigner()), "langReportDesigner", "Report designer",
        "x-office-document", general);
    // The identifier of this page is 4010, outside the 3000s of its siblings, yet it is still
    // placed below Tools. The position follows from the parent argument, not from the number.
    add(NewTableEditorPage(*properties.Objects()), "langTableEditor", "Table editor", "view-form-table", general);
}

} // namespace morvane
