/*
 * Edits a private copy of the Excel options on two tabs, one for the cell formats and one for a
 * property grid with page texts and the sheet title. Both tabs are bound to the copy, and the
 * caller's options change only in SaveOptions, which first has the grid save its rows.
 */
#include "pages/export/formats/xls_options_frame.h"

#include "core/localization/localizer.h"
#include "pages/common/controls.h"
#include "pages/export/styles/xls_style_editor.h"
#include "widgets/layouts.h"
#include "widgets/property_grid.h"

#include <QTabWidget>

namespace morvane {

namespace {

// Keeps pointers and references into `options` in the pages and the style file handlers, so it
// must be given an object that outlives them. The constructor passes copy_, which is declared
// before styles_ and so is already built.
TfrmStyleLists* NewStylePages(TXLSExportOptions& options) {
    TXLSOptions& sheet = options.XLSOptions;
    auto* pages = new TfrmStylePages<TxlsFormat>({"HEADER", "CAPTION", "AGGREGATE", "FOOTER", "HYPERLINK"},
                                                 {&sheet.HeaderFormat, &sheet.CaptionsFormat, &sheet.AggregateFormat,
                                                  &sheet.FooterFormat, &sheet.HyperlinkFormat},
                                                 options.StripStyles, &TxlsFormat::Reset, new TfrmXLSExportStyle);
    pages->SetTabCaptions(LookupLangString("langBase", "Base"), LookupLangString("langStrip", "Strip"));
    pages->Strips().SetStripType(options.StripType);
    pages->Strips().OfferStyleFiles(
        {LookupLangString("langXLSStyleFilter", "Excel style file (*.xst)|*.xst|All files (*.*)|*.*"), "xst",
         [&options](const QString& fileName) { LoadXLSStyles(fileName, options.StripStyles); },
         [&options](const QString& fileName) { SaveXLSStyles(fileName, options.StripStyles); }});
    return pages;
}

// The rows refer to `options` itself. The title goes through SetSheetTitle instead of a plain
// assignment, so whatever that setter does to a title applies here too.
std::vector<TPropertyRow> AdvancedRows(TXLSOptions& options) {
    return {CategoryRow(LookupLangString("langPage", "Page")),
            TextRow("PageHeader", LookupLangString("langHeader", "Header"), options.PageHeader),
            TextRow("PageFooter", LookupLangString("langFooter", "Footer"), options.PageFooter),
            CategoryRow(LookupLangString("langSheet", "Sheet")),
            {"SheetTitle", LookupLangString("langTitle", "Title"), TRowKind::Text,
             [&options] { return options.SheetTitle; },
             [&options](const QVariant& title) { options.SetSheetTitle(title.toString()); }}};
}

} // namespace

TfrmXLSExportOptions::TfrmXLSExportOptions(TXLSExportOptions& options, QWidget* parent)
    : TfrmFormatOptions(parent), options_(options), copy_(options), styles_(NewStylePages(copy_)),
      advanced_(new TPropertyGrid) {
    advanced_->SetRows(AdvancedRows(copy_.XLSOptions));
    auto* tabs = NewControl<QTabWidget>("pcOptions");
    AddTab(*tabs, styles_, LookupLangString("langStyles", "Styles"));
    AddTab(*tabs, advanced_, LookupLangString("langAdvanced", "Advanced"));
    PlaceControl(tabs, this);
}

void TfrmXLSExportOptions::SaveOptions() {
    // The rows belong to copy_, so the grid has to save before copy_ is handed over.
    advanced_->Save();
    options_ = copy_;
    // Read from the control after the assignment, which would otherwise replace it with the value
    // in copy_.
    options_.StripType = styles_->Strips().StripType();
}

} // namespace morvane
