/*
 * Builds the option frames that consist of a single property grid, for XML, text, CSV and MDB
 * export. Each constructor describes its options as rows bound to the caller's object and hands
 * them to TfrmGridFormatOptions, which fills its grid with them. That grid is not live, so edits
 * reach the options when SaveOptions calls Save, and the options object must outlive the frame.
 * NewLiveGrid makes the other kind of grid.
 */
#include "pages/export/formats/format_options.h"

#include "core/formats/csv_options.h"
#include "core/localization/localizer.h"
#include "core/text/conversions.h"
#include "export/options/choice_lists.h"
#include "export/options/export_options.h"
#include "pages/common/controls.h"
#include "widgets/layouts.h"
#include "widgets/property_grid.h"

namespace morvane {

namespace {

constexpr int kGridWidth = 420;

/// Unlike an import's delimiter, this one knows no "#9": any text but the two words stands for its first character.
void SetDelimiterText(TCSVOptions& options, const QString& text) {
    // An empty text keeps the delimiter that was set before, as front() needs at least one
    // character. The match is on a whole entry, so ";," is no known choice and gives ";".
    if (!text.isEmpty())
        options.SetDelimiter(DelimiterChoices().contains(text, Qt::CaseInsensitive) ? TextToDelimiter(text)
                                                                                    : text.front());
}

// Delimiter and quote sit behind accessors, so their rows carry their own getters and setters
// instead of a bound field. The lambdas hold a reference to the options, not a copy. A null quote
// character means no quote and is shown as an empty text.
std::vector<TPropertyRow> CSVRows(TCSVOptions& options) {
    return {{"Delimiter", LookupLangString("langDelimiter", "Delimiter"), TRowKind::EditableChoice,
             [&options] { return DelimiterToText(options.Delimiter()); },
             [&options](const QVariant& text) { SetDelimiterText(options, text.toString()); }, DelimiterChoices()},
            {"QuoteChar", LookupLangString("langQuote", "Quote"), TRowKind::EditableChoice,
             [&options] { return options.QuoteChar().isNull() ? QString() : CharToText(options.QuoteChar()); },
             [&options](const QVariant& text) { options.SetQuoteChar(TextToChar(text.toString())); },
             QuoteCharChoices()},
            ObjectPropertyRow(options, "QuoteStrings", LookupLangString("langQuoteStrings", "Quote strings"))};
}

} // namespace

// The grid comes back without a parent, so the caller has to put it into a layout or tab that
// takes ownership.
TPropertyGrid* NewLiveGrid(std::vector<TPropertyRow> rows) {
    auto* grid = new TPropertyGrid;
    grid->SetLive(true);
    grid->SetRows(std::move(rows));
    return grid;
}

TfrmGridFormatOptions::TfrmGridFormatOptions(std::vector<TPropertyRow> rows, QWidget* parent)
    : TfrmFormatOptions(parent), grid_(new TPropertyGrid) {
    grid_->SetRows(std::move(rows));
    // Read after SetRows, so that the hint is that of the filled grid. A hint of 380 gives 420,
    // while one of 500 stays 500.
    grid_->setMinimumWidth(std::max(kGridWidth, grid_->sizeHint().width()));
    PlaceControl(grid_, this);
}

void TfrmGridFormatOptions::SaveOptions() {
    grid_->Save();
}

// The rows are built before the base class is, so they may refer to the options passed in but not
// to a member of this frame.
TfrmXMLExportOptions::TfrmXMLExportOptions(TXMLOptions& options, QWidget* parent)
    : TfrmGridFormatOptions(
          {EditableChoiceRow("Encoding", LookupLangString("langEncoding", "Encoding"), options.Encoding,
                             ChoicesOf(FillHTMLCharsets)),
           ChoiceRow("DataLocation", LookupLangString("langDataLocation", "Data location"), options.DataLocation,
                     GetXMLDataLocationNames(GetLocalizer())),
           CheckRow("StandAlone", LookupLangString("langStandalone", "Standalone"), options.StandAlone)},
          parent) {}

TfrmTXTExportOptions::TfrmTXTExportOptions(TTXTOptions& options, QWidget* parent)
    : TfrmGridFormatOptions(
          {CheckRow("AutoCalcColumnWidth", LookupLangString("langCalculateColumnWidth", "Calculate column width"),
                    options.AutoCalcColumnWidth),
           IntegerRow("ColumnSpacing", LookupLangString("langSpacing", "Spacing"), options.ColumnSpacing)},
          parent) {}

TfrmCSVExportOptions::TfrmCSVExportOptions(TCSVOptions& options, QWidget* parent)
    : TfrmGridFormatOptions(CSVRows(options), parent) {}

TfrmMDBExportOptions::TfrmMDBExportOptions(TMDBOptions& options, QWidget* parent)
    : TfrmGridFormatOptions(
          {TextRow("TableName", LookupLangString("langTableName", "Table name"), options.TableName),
           CheckRow("AutoCreateTable", LookupLangString("langAutoCreateTable", "Create new table if it does not exist"),
                    options.AutoCreateTable),
           CheckRow("EmptyTargetTable", LookupLangString("langEmptyTargetTable", "Empty target table before exporting"),
                    options.EmptyTargetTable)},
          parent) {}

} // namespace morvane
