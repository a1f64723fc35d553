/// One of each group of export options.
#pragma once

#include "core/formats/csv_options.h"
#include "core/formats/data_formats.h"
#include "export/options/export_options.h"
#include "export/options/html_options.h"
#include "export/options/office_options.h"
#include "export/options/pdf_options.h"
#include "export/options/rtf_options.h"
#include "export/options/xls_options.h"

namespace morvane {

struct TExportOptionSuite {
    TExportOptionSuite();

    /// Copies all but the field options, which belong to one source.
    void Assign(const TExportOptionSuite& source);

    TCSVOptions CSVOptions;
    TDataFormats DataFormats{TDataFormats::ExportDefaults};
    TExportFieldOptions FieldOptions;
    THeaderFooterOptions HeaderFooterOptions;
    THTMLExportOptions HTMLOptions;
    TMDBOptions MDBOptions;
    TOfficeExportOptions DOCXOptions;
    TOfficeExportOptions XLSXOptions;
    TOfficeExportOptions ODSOptions;
    TOfficeExportOptions ODTOptions;
    TPDFOptions PDFOptions;
    TRTFOptions RTFOptions;
    TTXTOptions TXTOptions;
    TXLSExportOptions XLSOptions;
    TXMLOptions XMLOptions;
};

} // namespace morvane
