/*
 * Turns the description of an import source into a reader, lists the tables or sheets it offers,
 * and keeps the error and cancel state of an import. Sources with a file are checked for its
 * existence before they are opened. ODBC sources go through the engine's own connection instead,
 * where saved queries and tables are chosen by name from one list.
 */
#include "import/import_engine.h"

#include "import/readers/database/access_reader.h"
#include "import/readers/database/dbf_reader.h"
#include "import/readers/database/odbc_reader.h"
#include "import/readers/excel/xls_workbook.h"
#include "import/readers/excel/xlsx_workbook.h"
#include "import/readers/source_file.h"
#include "import/readers/text/csv_reader.h"
#include "import/readers/text/fixed_width_reader.h"
#include "import/readers/xml/xml_reader.h"

namespace morvane {

namespace {

void CheckSource(const TImportSource& source) {
    if (ImportTypeHasSourceFile(source.Type))
        CheckSourceFileExists(source.FileName);
}

} // namespace

QStringList TImportEngine::ListDataSources(const TImportSource& source) {
    if (!ImportTypeHasDataSources(source.Type))
        return {};
    if (source.Type == itODBC)
        return ListODBCSources();
    CheckSource(source);
    return TDocImport::NamingSource(source.FileName, [&] {
        // The last line takes whatever is neither Access, XML nor itXLS for an xlsx workbook, so a
        // further type with data sources needs a branch of its own before it.
        if (ImportTypeIsAccess(source.Type))
            return ListAccessTables(source.FileName, source.Password);
        if (source.Type == itXML)
            return QStringList{"/"};
        return source.Type == itXLS ? ListXlsSheets(source.FileName) : ListXlsxSheets(source.FileName);
    });
}

QStringList TImportEngine::ListODBCSources() {
    QStringList names;
    for (const TODBCQuery& query : odbcOptions_.Queries)
        names << query.Name;
    names += odbcConnection_.TableNames();
    // Keeps the first occurrence, so a query that shares its name with a table is listed once, in
    // the query's place.
    names.removeDuplicates();
    return names;
}

QStringList TImportEngine::ReadSourceColumns(const TImportSource& source, bool hasHeaders) {
    // The reader is a temporary, destroyed as soon as the columns have been returned.
    return OpenReader(source)->ReadColumns(hasHeaders);
}

std::unique_ptr<TDocImport> TImportEngine::OpenReader(const TImportSource& source) {
    CheckSource(source);
    return TDocImport::NamingSource(source.Name(), [&] { return CreateReader(source); });
}

std::unique_ptr<TDocImport> TImportEngine::CreateReader(const TImportSource& source) {
    const QString& file = source.FileName;
    const int codePage = EncodingToCodePage(source.Encoding);
    switch (source.Type) {
    case itXLS: return std::make_unique<TDocImportSheet>(file, OpenXlsSheet(file, source.DataSource));
    case itXLSX: return std::make_unique<TDocImportSheet>(file, OpenXlsxSheet(file, source.DataSource));
    case itAccess:
    case itAccess2007: return std::make_unique<TDocImportAccess>(file, source.Password, source.DataSource);
    case itCSV: {
        // One object is shared by the text chunks and the reader, so what the one enters there the
        // other can see.
        auto replaced = std::make_shared<TReplacedPlaces>();
        return std::make_unique<TDocImportCSV>(file, TextFileChunks(file, codePage, replaced), csvOptions_->Delimiter(),
                                               csvOptions_->QuoteChar(), replaced);
    }
    case itFixedWidth: {
        auto replaced = std::make_shared<TReplacedPlaces>();
        return std::make_unique<TDocImportTXT>(file, TextFileChunks(file, codePage, replaced), replaced);
    }
    case itDBF: return std::make_unique<TDocImportDBF>(file, EncodingToWindowsCodePage(source.Encoding));
    case itXML: return std::make_unique<TDocImportXML>(file, source.DataSource, source.XMLDataLocation);
    // Leaves the switch for the return below, which also gives the function a result after the
    // last case. With no default label, compilers can warn about an enumerator that has no case.
    case itODBC: break;
    }
    return std::make_unique<TDocImportODBC>(source.DataSource,
                                            odbcConnection_.OpenQuery(ODBCStatement(source.DataSource)));
}

QString TImportEngine::ODBCStatement(const QString& dataSource) {
    for (const TODBCQuery& query : odbcOptions_.Queries) {
        // A saved query wins over a table of the same name, whatever the case: with a query
        // "Sales", the data source "SALES" runs its SQL.
        if (query.Name.compare(dataSource, Qt::CaseInsensitive) == 0)
            return query.SQL;
    }
    return odbcConnection_.SelectAllFrom(dataSource, odbcOptions_.FirstQuoteChar, odbcOptions_.LastQuoteChar);
}

bool TImportEngine::TakeCancel() {
    if (!cancelRequested_)
        return false;
    // The request is used up before the handler is asked, so an import that goes on can be
    // cancelled again later. goOn starts as false: without a handler, or with one that leaves it
    // alone, the cancel stands.
    cancelRequested_ = false;
    bool goOn = false;
    if (OnReaderCancel)
        OnReaderCancel(goOn);
    return !goOn;
}

void TImportEngine::AddError(const QString& message) {
    ++errorCount_;
    lastError_ = message;
    // The list stops growing at kMaxListedErrors, while the count and the last error still follow
    // each failure.
    if (errorList_.size() < kMaxListedErrors)
        errorList_ << message;
}

void TImportEngine::Reset() {
    // Drops a pending cancel too, so that a request left from before does not stop what follows.
    cancelRequested_ = false;
    errorList_.clear();
    lastError_.clear();
    errorCount_ = 0;
}

} // namespace morvane
