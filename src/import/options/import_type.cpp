/*
 * Answers what each import type needs from one table of facts, and finds the type that belongs to
 * a file extension. The queries by type reach the table through one checked lookup, so a bad
 * number raises an error instead of reading past the end. The search by file name walks the same
 * table the other way.
 */
#include "import/options/import_type.h"

#include "core/io/files.h"

#include <optional>

namespace morvane {

namespace {

// Bits that are combined in `Traits`, so a new trait needs the next free power of two.
enum TTrait { trHeaders = 1, trFormats = 2, trEncoding = 4, trListedSources = 8, trTypedSource = 16, trPassword = 32 };

struct TTypeFacts {
    std::optional<TFileType> FileType;
    int ImageIndex;
    int Traits;
};

// In the order of TImportType.
constexpr TTypeFacts kTypes[] = {
    {fileXLS, 1, trHeaders | trListedSources},
    {fileXLSX, 1, trHeaders | trListedSources},
    {fileMDB, 6, trListedSources | trPassword},
    {fileACCDB, 6, trListedSources | trPassword},
    {fileCSV, 4, trHeaders | trFormats | trEncoding},
    {fileTXT, 4, trHeaders | trFormats | trEncoding},
    {fileDBF, 0, trEncoding},
    {fileXML, 5, trFormats | trTypedSource},
    {std::nullopt, 7, trListedSources},
};

const TTypeFacts& FactsOf(TImportType type) {
    CheckImportType(type);
    return kTypes[type];
}

} // namespace

void CheckImportType(TImportType type) {
    // The cast turns a negative number into a huge one, so one comparison rejects both ends.
    if (static_cast<size_t>(type) >= std::size(kTypes))
        throw EError("Unsupported import type");
}

bool ImportTypeHasSourceFile(TImportType type) {
    return FactsOf(type).FileType.has_value();
}

bool ImportTypeCanHaveColumnHeaders(TImportType type) {
    return FactsOf(type).Traits & trHeaders;
}

// Without headers, fixed-width text gives false, but a DBF file still gives true.
bool SourceHasColumnNames(TImportType type, bool columnHeaders) {
    return columnHeaders || !ImportTypeCanHaveColumnHeaders(type);
}

bool ImportTypeUsesDataFormats(TImportType type) {
    return FactsOf(type).Traits & trFormats;
}

bool ImportTypeUsesEncoding(TImportType type) {
    return FactsOf(type).Traits & trEncoding;
}

// XML counts here because its source is typed, though `ImportTypeHasFixedDataSources` denies it.
bool ImportTypeHasDataSources(TImportType type) {
    return FactsOf(type).Traits & (trListedSources | trTypedSource);
}

bool ImportTypeHasFixedDataSources(TImportType type) {
    return FactsOf(type).Traits & trListedSources;
}

bool ImportTypeIsAccess(TImportType type) {
    return FactsOf(type).Traits & trPassword;
}

int ImportTypeImageIndex(TImportType type) {
    return FactsOf(type).ImageIndex;
}

TFileType ImportTypeFileType(TImportType type) {
    // ODBC has no file type, and the dereference below needs one.
    if (!ImportTypeHasSourceFile(type))
        throw EError("Cannot convert import type to file type");
    return *FactsOf(type).FileType;
}

TImportType ImportTypeOfFileName(const QString& fileName) {
    const QString extension = GetFileExtension(fileName, false);
    // The index becomes the enum value, which holds only while the rows keep the order of
    // `TImportType`.
    for (size_t index = 0; index < std::size(kTypes); ++index) {
        const std::optional<TFileType>& fileType = kTypes[index].FileType;
        if (fileType && extension.compare(GetFileTypeExtension(*fileType), Qt::CaseInsensitive) == 0)
            return static_cast<TImportType>(index);
    }
    throw EError("Cannot convert file type to import type");
}

} // namespace morvane
