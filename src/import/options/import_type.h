#pragma once

// The kinds of source, and what each of them needs to be told.

#include "core/formats/file_types.h"
#include "core/formats/xml_data_location.h"
#include "core/io/encoding.h"

namespace morvane {

/// Templates store the numbers.
enum TImportType : int { itXLS, itXLSX, itAccess, itAccess2007, itCSV, itFixedWidth, itDBF, itXML, itODBC };

/// Where the rows of an import come from. A type ignores the members that it has no use for.
struct TImportSource {
    TImportType Type = itXLS;
    /// For a table import it may be a mask.
    QString FileName;
    /// The sheet, table, XPath or named query.
    QString DataSource;
    QString Password;
    TNvTextFileEncoding Encoding = teAnsi;
    TXMLDataLocation XMLDataLocation = tlAttributes;

    /// The file name; for ODBC, the data source.
    const QString& Name() const { return Type == itODBC ? DataSource : FileName; }
};

/// Raises "Unsupported import type" for a number that names none. So does every routine below.
void CheckImportType(TImportType type);

bool ImportTypeHasSourceFile(TImportType type);
bool ImportTypeCanHaveColumnHeaders(TImportType type);
/// A source names its columns when a header row says so, or when its kind has no header row: nodes, fields and
/// result columns all have names.
bool SourceHasColumnNames(TImportType type, bool columnHeaders);
bool ImportTypeUsesDataFormats(TImportType type);
bool ImportTypeUsesEncoding(TImportType type);
bool ImportTypeHasDataSources(TImportType type);
/// Whether the data source has to be one of those listed.
bool ImportTypeHasFixedDataSources(TImportType type);
/// The two that can have a password.
bool ImportTypeIsAccess(TImportType type);
/// Among the file-type images.
int ImportTypeImageIndex(TImportType type);

/// Raises for ODBC.
TFileType ImportTypeFileType(TImportType type);
/// By the extension; raises "Cannot convert file type to import type".
TImportType ImportTypeOfFileName(const QString& fileName);

} // namespace morvane
