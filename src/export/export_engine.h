/// The one entry through which an open dataset becomes a file.
#pragma once

#include "export/base/export_events.h"
#include "export/export_types.h"
#include "export/options/option_suite.h"

namespace morvane {

class TDataSet;
class TDocExport;

/// Set the options and events, then call ExportData once for each target.
class TExportEngine : public TExportEvents {
public:
    TExportOptions Options;
    TExportOptionSuite OptionSuite;

    /// Copies the options, but not the field options or the events.
    void Assign(const TExportEngine& source);

    /// The dataset must be open. Every failure raises.
    void ExportData(int type, TDataSet& dataSet, const QString& fileName);
    /// For the event handlers of a run; at other times it does nothing.
    void Abort();
    /// The writer of the run in progress, or null.
    TDocExport* Writer() const { return writer_; }
    /// The characters of the last run that its encoding lacks, and that were written as "?".
    qint64 LostCharacterCount() const { return lostCharacters_; }
    /// What the last run could not write as it stood.
    const QStringList& Warnings() const { return warnings_; }

    /// A writer of the type with all options handed over, ready for Execute.
    std::unique_ptr<TDocExport> CreateWriter(int type, TDataSet& dataSet, const QString& fileName) const;

    TCSVOptions& GetCSVOptions() { return OptionSuite.CSVOptions; }
    TDataFormats& GetDataFormats() { return OptionSuite.DataFormats; }
    TExportFieldOptions& GetFieldOptions() { return OptionSuite.FieldOptions; }
    THeaderFooterOptions& GetHeaderFooterOptions() { return OptionSuite.HeaderFooterOptions; }
    THTMLExportOptions& GetHTMLOptions() { return OptionSuite.HTMLOptions; }
    TMDBOptions& GetMDBOptions() { return OptionSuite.MDBOptions; }
    TOfficeExportOptions& GetDOCXOptions() { return OptionSuite.DOCXOptions; }
    TOfficeExportOptions& GetXLSXOptions() { return OptionSuite.XLSXOptions; }
    TOfficeExportOptions& GetODSOptions() { return OptionSuite.ODSOptions; }
    TOfficeExportOptions& GetODTOptions() { return OptionSuite.ODTOptions; }
    TPDFOptions& GetPDFOptions() { return OptionSuite.PDFOptions; }
    TRTFOptions& GetRTFOptions() { return OptionSuite.RTFOptions; }
    TTXTOptions& GetTXTOptions() { return OptionSuite.TXTOptions; }
    TXLSExportOptions& GetXLSOptions() { return OptionSuite.XLSOptions; }
    TXMLOptions& GetXMLOptions() { return OptionSuite.XMLOptions; }

private:
    void ConfigureWriter(TDocExport& writer, TDataSet& dataSet, const QString& fileName) const;

    TDocExport* writer_ = nullptr;
    qint64 lostCharacters_ = 0;
    QStringList warnings_;
};

} // namespace morvane
