/*
 * Edits the HTML options on four tabs that all work on one private copy, copy_. The preview tab
 * changes colours and templates, and the three live grids write the other fields, so the tabs see
 * each other's edits without a save. Two callbacks keep them in step: a replaced style reloads the
 * advanced grid, and a new default font turns the chosen template into the custom one. SaveOptions
 * then assigns the whole copy to the caller's options.
 */
#include "pages/export/formats/html_options_frame.h"

#include "core/localization/localizer.h"
#include "gui/common/file_dialogs.h"
#include "pages/common/controls.h"
#include "pages/export/formats/html_preview.h"
#include "widgets/layouts.h"
#include "widgets/property_grid.h"

#include <QTabWidget>

namespace morvane {

namespace {

// Names the font row both where it is built and where its change is recognised, so the two cannot
// drift apart.
constexpr char kFontRow[] = "DefaultFont";

// A save dialog, since the style sheet may be a file that does not exist yet. Pictures are asked
// for with an open dialog instead.
bool AskForStyleSheet(QString& fileName) {
    return ExecuteFileDialog(
        fdSave, fileName,
        LookupLangString("langStyleSheetFilter", "Style sheets files (*.css)|*.css|All Files (*.*)|*.*"), {}, "css");
}

bool AskForPicture(QString& fileName) {
    return ExecuteFileDialog(fdOpen, fileName, GetPictureFileFilter());
}

TPropertyRow AttributesRow(const QString& name, QStringList& attributes) {
    return {name, LookupLangString("langAdvancedAttributes", "Advanced attributes"), TRowKind::Text,
            [&attributes] { return attributes.join(u' '); },
            [&attributes](const QVariant& text) { attributes = text.toString().split(u'\n', Qt::SkipEmptyParts); }};
}

// The rows and their conditions keep references into the options, so these must outlive the grid.
// Here they belong to copy_, which lives as long as the frame.
std::vector<TPropertyRow> MultiFileRows(THTMLExportOptions& options) {
    TDocExportHTMLNavigation& links = options.Navigation;
    const auto isSplit = [&options] { return options.UseMultiFile; };
    // The conditions build on each other. With multi-file export and the index on but both link
    // positions off, hasIndex is true and hasLinks false: the link template can be edited, while
    // the title of the index link and the four other link titles cannot.
    const auto hasIndex = [&options] { return options.UseMultiFile && options.GenerateIndex; };
    const auto hasLinks = [&options, &links] { return options.UseMultiFile && (links.OnTop || links.OnBottom); };
    // Captures the two conditions by value, because the local lambdas are gone once this function
    // has returned.
    const auto hasIndexLink = [hasIndex, hasLinks] { return hasIndex() && hasLinks(); };
    return {CategoryRow(LookupLangString("langMultiFileExport", " Multi-file export ").trimmed()),
            CheckRow("UseMultiFile", LookupLangString("langUseMultiFileExport", "Use multi-file export"),
                     options.UseMultiFile),
            IntegerRow("MaxRecords", LookupLangString("langRecordsInSingleFile", "Record(s) in a single file"),
                       options.MaxRecords)
                .EnabledWhen(isSplit),
            CheckRow("GenerateIndex", LookupLangString("langGenerateIndex", "Generate index"), options.GenerateIndex)
                .EnabledWhen(isSplit),
            TextRow("IndexLinkTemplate", LookupLangString("langIndexLinkTemplate", "Index link template"),
                    links.IndexLinkTemplate)
                .EnabledWhen(hasIndex)
                .Indented(),
            CategoryRow(LookupLangString("langNavigation", " Navigation ").trimmed()),
            CheckRow("OnTop", LookupLangString("langOnTop", "On top"), links.OnTop).EnabledWhen(isSplit),
            CheckRow("OnBottom", LookupLangString("langOnBottom", "On bottom"), links.OnBottom).EnabledWhen(isSplit),
            TextRow("IndexLinkTitle", LookupLangString("langIndexLink", "Index link"), links.IndexLinkTitle)
                .EnabledWhen(hasIndexLink),
            TextRow("FirstLinkTitle", LookupLangString("langFirstLink", "First link"), links.FirstLinkTitle)
                .EnabledWhen(hasLinks),
            TextRow("PriorLinkTitle", LookupLangString("langPriorLink", "Prior link"), links.PriorLinkTitle)
                .EnabledWhen(hasLinks),
            TextRow("NextLinkTitle", LookupLangString("langNextLink", "Next link"), links.NextLinkTitle)
                .EnabledWhen(hasLinks),
            TextRow("LastLinkTitle", LookupLangString("langLastLink", "Last link"), links.LastLinkTitle)
                .EnabledWhen(hasLinks)};
}

} // namespace

TfrmHTMLExportOptions::TfrmHTMLExportOptions(THTMLExportOptions& options, QWidget* parent)
    : TfrmFormatOptions(parent), options_(options), copy_(options) {
    // The preview comes first, because its constructor applies the current template to copy_. The
    // grids made after it then start with the resulting font and attributes.
    auto* preview = new TfrmHTMLExportStylePreview(copy_);
    TPropertyGrid* advanced = NewLiveGrid(AdvancedRows());
    // The style is replaced in copy_ behind the grid's back, so the grid must read its rows again
    // or it would go on showing the old font.
    preview->OnStyleReplaced = [advanced] { advanced->Load(); };
    // When MakeCustom really changes the selected template, the preview fires OnStyleReplaced, and
    // this same grid is reloaded while its change handler is still running. The handler must
    // therefore not count on the state of the rows after that call.
    advanced->OnChange = [preview](const QString& row) {
        // A template brings its own font, which would win over this one.
        if (row == kFontRow)
            preview->MakeCustom();
    };
    auto* tabs = NewControl<QTabWidget>("pcOptions");
    AddTab(*tabs, preview, LookupLangString("langPreview", "Preview"));
    AddTab(*tabs, NewLiveGrid(BasicRows()), LookupLangString("langBasic", "Basic"));
    AddTab(*tabs, NewLiveGrid(MultiFileRows(copy_)), LookupLangString("langMultiFile", "Multi-file"));
    AddTab(*tabs, advanced, LookupLangString("langAdvanced", "Advanced"));
    PlaceControl(tabs, this);
}

std::vector<TPropertyRow> TfrmHTMLExportOptions::BasicRows() {
    // Reads copy_ each time it is asked, so it follows the style sheet row below without being
    // told. The file name and the overwrite flag matter for an external style sheet only.
    const auto isExternal = [this] { return copy_.CSSUsingType == usExternal; };
    return {TextRow("Title", LookupLangString("langTitle", "Title"), copy_.Title),
            CategoryRow(LookupLangString("langCSSOptions", " Cascade style sheet options ").trimmed()),
            ChoiceRow("CSSUsingType", LookupLangString("langStyleSheet", "Style sheet"), copy_.CSSUsingType,
                      {LookupLangString("langInternal", "Internal"), LookupLangString("langExternal", "External")}),
            FileRow("CSSFileName", LookupLangString("langCSSFileName", "CSS file name"), copy_.CSSFileName,
                    AskForStyleSheet)
                .EnabledWhen(isExternal),
            CheckRow("OverwriteCSSFile", LookupLangString("langOverwriteCSSFile", "Overwrite CSS file if it exists"),
                     copy_.OverwriteCSSFile)
                .EnabledWhen(isExternal)};
}

// Holds the parts of the look that the preview has no panel for: the font name, pictures, spacing
// and attributes. The two background rows share a caption, so their names have to differ for a
// change handler to tell them apart.
std::vector<TPropertyRow> TfrmHTMLExportOptions::AdvancedRows() {
    THTMLOptions& page = copy_.HTMLOptions;
    TTableOptions& table = copy_.TableOptions;
    const QString background = LookupLangString("langBackground", "Background");
    return {CategoryRow(LookupLangString("langBody", "Body")),
            EditableChoiceRow(kFontRow, LookupLangString("langDefaultFont", "Default font"), page.TextFont.Name,
                              DocumentFontFamilies()),
            FileRow("BodyBackground", background, page.BackgroundFileName, AskForPicture),
            AttributesRow("BodyAttributes", page.AdvancedAttributes),
            CategoryRow(LookupLangString("langTable", "Table")),
            IntegerRow("CellPadding", LookupLangString("langCellPadding", "Cell padding"), table.CellPadding),
            IntegerRow("CellSpacing", LookupLangString("langCellSpacing", "Cell spacing"), table.CellSpacing),
            IntegerRow("Border", LookupLangString("langBorder", "Border"), table.Border),
            FileRow("TableBackground", background, table.BackgroundFileName, AskForPicture),
            AttributesRow("TableAttributes", table.AdvancedAttributes)};
}

// Makes a text row with a button that asks for a file. The row and the button share one field,
// which is captured by reference and has to be part of copy_ or of something else that outlives
// the row.
TPropertyRow TfrmHTMLExportOptions::FileRow(const QString& name, const QString& caption, QString& fileName,
                                            bool (*ask)(QString&)) {
    TPropertyRow row = TextRow(name, caption, fileName);
    row.Kind = TRowKind::Button;
    // The dialog writes straight into the field and not through the grid, so the grids must be
    // reloaded to show the new name. A cancelled dialog reloads nothing.
    row.OnButtonClick = [this, &fileName, ask] {
        if (ask(fileName))
            ReloadGrids();
    };
    return row;
}

// Finds the grids through the widget tree, which includes those nested in the tabs, so a grid on a
// new tab is reloaded without being registered here.
void TfrmHTMLExportOptions::ReloadGrids() {
    for (TPropertyGrid* grid : findChildren<TPropertyGrid*>())
        grid->Load();
}

} // namespace morvane
