/// Writes the records as plain text: a fixed-width table, CSV, DIF or SYLK.
#pragma once

#include "core/formats/csv_options.h"
#include "export/base/doc_export_text.h"
#include "export/base/export_routines.h"

namespace morvane {

class TTextForm;

enum TDocExportASCIIType { etTXT, etCSV, etDIF, etSYLK };

class TDocExportASCII : public TDocExportFormatText {
public:
    TDocExportASCII();
    ~TDocExportASCII() override;

    TDocExportASCIIType ExportType() const { return exportType_; }
    /// A change to etTXT switches AutoCalcColWidth on.
    void SetExportType(TDocExportASCIIType type);

    /// The CSV options as the export's own record holds them.
    TCSVFormat CSV{.Delimiter = GetListSeparator()};
    bool CSVQuoteCaptions = true;
    int TXTSpacing = 1;
    /// For each record that is counted for the DIF header or measured for the automatic widths, from 1.
    TExportedRecordEvent OnFetchedRecord;

    TWriterTraits Traits() const override { return {.TakesFormats = true, .TakesWidths = true, .TakesAligns = true}; }
    void SaveToIni(TDocIniFile& ini) const override;
    void LoadFromIni(const TDocIniFile& ini) override;

protected:
    void BeginExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;
    void EndExport() override;

private:
    TDocExportASCIIType exportType_ = etTXT;
    std::unique_ptr<TTextForm> form_;
    std::vector<QStringView> cells_;
    /// For each column of a text table whose widths are given, the number of its values cut to that width.
    std::vector<qint64> cut_;
};

} // namespace morvane
