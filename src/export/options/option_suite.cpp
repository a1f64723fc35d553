/*
 * Gives the DOCX and XLSX groups their border style names at construction and copies one suite to
 * another group by group.
 */
#include "export/options/option_suite.h"

namespace morvane {

TExportOptionSuite::TExportOptionSuite() {
    // Appending from the first enumerator keeps list positions equal to enumeration values: a
    // TBorder::Style of 2 picks the name of dbsDouble.
    for (int style = dbsSingle; style <= dbsEngrave3D; ++style)
        DOCXOptions.BorderStyleNames.append(GetDocxBorderStyleName(TDocxBorderStyle(style)));
    for (int style = xbsThin; style <= xbsMediumDashDotDot; ++style)
        XLSXOptions.BorderStyleNames.append(GetXlsxBorderStyleName(TXlsxBorderStyle(style)));
}

// Groups are copied one by one, so a new member of the suite needs its own line here.
void TExportOptionSuite::Assign(const TExportOptionSuite& source) {
    HeaderFooterOptions = source.HeaderFooterOptions;
    DataFormats.Assign(source.DataFormats);
    XLSOptions = source.XLSOptions;
    XLSXOptions.Assign(source.XLSXOptions);
    MDBOptions = source.MDBOptions;
    RTFOptions = source.RTFOptions;
    DOCXOptions.Assign(source.DOCXOptions);
    ODSOptions.Assign(source.ODSOptions);
    ODTOptions.Assign(source.ODTOptions);
    HTMLOptions = source.HTMLOptions;
    PDFOptions = source.PDFOptions;
    TXTOptions = source.TXTOptions;
    XMLOptions = source.XMLOptions;
    CSVOptions.Assign(source.CSVOptions);
}

} // namespace morvane
