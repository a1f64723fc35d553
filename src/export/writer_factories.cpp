/*
 * Maps each export type to a function that builds its writer and fills in the options of that
 * format. CreateWriterOfType searches the table and calls the function it finds, so a new type
 * needs a row there. The functions share one signature, even where they ignore the suite, and the
 * caller owns the writer that comes back.
 */
#include "export/writer_factories.h"

#include "export/export_types.h"
#include "export/office/office_factories.h"
#include "export/options/option_suite.h"
#include "export/writers/access_export.h"
#include "export/writers/ascii_export.h"
#include "export/writers/dbf_export.h"
#include "export/writers/html_export.h"
#include "export/writers/json_export.h"
#include "export/writers/latex_export.h"
#include "export/writers/pdf/pdf_export.h"
#include "export/writers/rtf_export.h"
#include "export/writers/xml_export.h"

namespace morvane {
namespace {

using TWriter = std::unique_ptr<TDocExport>;

// Takes the suite only to fit the table's function type; the writer keeps its own defaults.
template <class TExport>
TWriter CreateWithDefaults(const TExportOptionSuite&) {
    return std::make_unique<TExport>();
}

/// For a writer whose `Options` are one of the suite's groups.
template <class TExport, auto group>
TWriter CreateWithGroup(const TExportOptionSuite& options) {
    auto writer = std::make_unique<TExport>();
    // The group is a pointer to a member and fixed at compile time, so each instance is a plain
    // function without state that the table can hold.
    writer->Options = options.*group;
    return writer;
}

// One writer class serves four formats. Each form gets the TXT and the CSV options alike,
// whichever of them it uses.
template <TDocExportASCIIType form>
TWriter CreateText(const TExportOptionSuite& options) {
    auto writer = std::make_unique<TDocExportASCII>();
    writer->SetExportType(form);
    writer->AutoCalcColWidth = options.TXTOptions.AutoCalcColumnWidth;
    writer->TXTSpacing = options.TXTOptions.ColumnSpacing;
    writer->CSV = options.CSVOptions.Values();
    return writer;
}

TWriter CreateHTML(const TExportOptionSuite& options) {
    const THTMLExportOptions& html = options.HTMLOptions;
    auto writer = std::make_unique<TDocExportHTML>();
    writer->Title = html.Title;
    writer->UsingCSS = html.CSSUsingType;
    writer->CSSFileName = html.CSSFileName;
    writer->OverwriteCSSFile = html.OverwriteCSSFile;
    // The limit counts only with several files: a MaxRecords of 500 goes over as 0 while
    // UseMultiFile is off.
    writer->MaxRecords = html.UseMultiFile ? html.MaxRecords : 0;
    writer->GenerateIndex = html.GenerateIndex;
    writer->HTMLOptions = html.HTMLOptions;
    writer->TableOptions = html.TableOptions;
    writer->Navigation = html.Navigation;
    writer->SetHTMLTemplate(html.Template);
    return writer;
}

TWriter CreateDBF(const TExportOptionSuite&) {
    auto writer = std::make_unique<TDocExportDBF>();
    writer->ExportTimeAsStr = true;
    return writer;
}

TWriter CreateAccess(const TExportOptionSuite& options) {
    auto writer = std::make_unique<TADO_DocExportAccess>();
    // An item that names no table gets the writer's own default, and not a table without a name.
    if (!options.MDBOptions.TableName.trimmed().isEmpty())
        writer->TableName = options.MDBOptions.TableName;
    writer->AutoCreateTable = options.MDBOptions.AutoCreateTable;
    writer->EmptyTargetTable = options.MDBOptions.EmptyTargetTable;
    return writer;
}

struct TWriterFactory {
    TExportType type;
    TWriter (*create)(const TExportOptionSuite& options);
};

// Word and RTF share one writer and one group of options, so a change to either reaches both
// types.
constexpr TWriterFactory kFactories[] = {
    {extXLS, CreateXlsWriter},
    {extXLSX, CreateXlsxWriter},
    {extAccess, CreateAccess},
    {extDOCX, CreateDocxWriter},
    {extODS, CreateOdsWriter},
    {extODT, CreateOdtWriter},
    {extWord, CreateWithGroup<TDocExportRTF, &TExportOptionSuite::RTFOptions>},
    {extRTF, CreateWithGroup<TDocExportRTF, &TExportOptionSuite::RTFOptions>},
    {extHTML, CreateHTML},
    {extPDF, CreateWithGroup<TDocExportPDF, &TExportOptionSuite::PDFOptions>},
    {extText, CreateText<etTXT>},
    {extCSV, CreateText<etCSV>},
    {extDIF, CreateText<etDIF>},
    {extSYLK, CreateText<etSYLK>},
    {extLaTeX, CreateWithDefaults<TDocExportLaTeX>},
    {extXML, CreateWithGroup<TDocExportXML, &TExportOptionSuite::XMLOptions>},
    {extDBF, CreateDBF},
    {extJSON, CreateWithDefaults<TDocExportJSON>},
};

} // namespace

// The type comes as a plain number, so a value outside the enum is possible; it matches no row and
// ends in the raise.
std::unique_ptr<TDocExport> CreateWriterOfType(int type, const TExportOptionSuite& options) {
    for (const TWriterFactory& factory : kFactories) {
        if (factory.type == type)
            return factory.create(options);
    }
    // No return follows, so this call must not come back.
    RaiseUnknownExportType();
}

} // namespace morvane
