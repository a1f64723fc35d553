/*
 * Passes an export run on to a text form object that writes the chosen type. BeginExport creates
 * the form, captions and rows reach it as string views gathered in a reused buffer, and EndExport
 * ends and destroys it. For a text table with given widths, values too long for their column are
 * counted on the way and reported as warnings at the end.
 */
#include "export/writers/ascii_export.h"

#include "export/base/ini_binder.h"
#include "export/writers/text_forms.h"
#include "platform/text/format.h"

#include <QFileInfo>

namespace morvane {
namespace {

void BindSettings(auto& ini, auto& settings) {
    ini.Section("ASCII");
    ini.Bind("Comma", settings.CSV.Delimiter);
    ini.Bind("Quote", settings.CSV.QuoteChar);
    ini.Bind("QuoteStrings", settings.CSV.QuoteStrings);
    ini.Bind("QuoteCaptions", settings.CSVQuoteCaptions);
    ini.Bind("Spacing", settings.TXTSpacing);
    ini.Bind("Encoding", settings.Encoding, weUTF32);
    ini.Bind("AutoCalcColWidth", settings.AutoCalcColWidth);
    ini.BindLines("ALIGN", settings.ColumnsAlign);
    ini.BindLines("WIDTH", settings.ColumnsWidth);
}

} // namespace

TDocExportASCII::TDocExportASCII() = default;
TDocExportASCII::~TDocExportASCII() = default;

void TDocExportASCII::SetExportType(TDocExportASCIIType type) {
    // Setting etTXT again keeps a width choice made since; only a real change of type resets it.
    if (type != exportType_ && type == etTXT)
        AutoCalcColWidth = true;
    exportType_ = type;
}

void TDocExportASCII::BeginExport() {
    TDocExportFormatText::BeginExport();
    form_ = CreateTextForm(*this, Columns(), Writer());
    // An empty list doubles as the sign that nothing is to be counted, which WriteDataRow tests.
    cut_.assign(exportType_ == etTXT && !AutoCalcColWidth ? size_t(Columns().Count()) : 0, 0);
    form_->Begin();
}

void TDocExportASCII::WriteCaptionRow() {
    cells_.clear();
    for (const TDocExportColumn& column : Columns())
        cells_.emplace_back(column.Caption);
    form_->WriteCaptions(cells_);
}

void TDocExportASCII::WriteDataRow() {
    const TDocExportRow& row = Row();
    cells_.resize(row.size());
    QStringView* cell = cells_.data();
    for (const TDocExportCol& value : row) {
        *cell = PlainCellText(value);
        // With a width of 10, a value of 11 UTF-16 units counts and one of 10 does not.
        if (!cut_.empty() && cell->size() > Columns()[value.ColumnIndex].Width)
            ++cut_[size_t(value.ColumnIndex)];
        ++cell;
    }
    form_->WriteRecord(cells_, RecordCounter());
}

void TDocExportASCII::EndExport() {
    // Moving the form out leaves form_ empty and destroys the form on return, even when End
    // throws.
    const std::unique_ptr<TTextForm> form = std::move(form_);
    form->End();
    // A run writes into a folder of its own first, so the file goes by its name alone.
    for (size_t index = 0; index < cut_.size(); ++index) {
        if (cut_[index] > 0)
            Warn(Format("%d value(s) of column %s were cut to the width of their column in %s", cut_[index],
                        Columns()[int(index)].Name, QFileInfo(FileName).fileName()));
    }
    TDocExportFormatText::EndExport();
}

void TDocExportASCII::SaveToIni(TDocIniFile& ini) const {
    TDocExportFormatText::SaveToIni(ini);
    TIniSaver saver(ini, "ASCII");
    saver.Bind("ExportType", exportType_, etSYLK);
    BindSettings(saver, *this);
}

void TDocExportASCII::LoadFromIni(const TDocIniFile& ini) {
    TDocExportFormatText::LoadFromIni(ini);
    TIniLoader loader(ini, "ASCII");
    TDocExportASCIIType type = exportType_;
    loader.Bind("ExportType", type, etSYLK);
    // The setter may switch AutoCalcColWidth on, so it runs before BindSettings reads that key;
    // the other way round it would overwrite the stored choice.
    SetExportType(type);
    BindSettings(loader, *this);
}

} // namespace morvane
