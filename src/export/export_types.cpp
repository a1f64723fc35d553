/*
 * Answers what an export type is called, which file it makes and which options apply to it, from
 * one table with a row for each type. Lookups of a fact go through FactsOf, which raises for an
 * unknown number, while questions about a capability go through Has, which answers no instead. The
 * way back from a file type searches the same table.
 */
#include "export/export_types.h"

#include "platform/errors.h"

namespace morvane {
namespace {

// Each value is a bit of its own, so a row can hold any set of them: RTF has 8 + 16 + 2 + 4 = 30.
enum TCapability { kEncoding = 1, kWidths = 2, kAligns = 4, kOptionPage = 8, kHeaderFooter = 16 };

struct TTypeFacts {
    const char* name;
    TFileType fileType;
    int imageIndex;
    int capabilities;
};

constexpr int kDocument = kOptionPage | kHeaderFooter;

// The type's number is the index, so the rows have to keep the order of TExportType: extRTF is 5
// and reads the sixth row.
constexpr TTypeFacts kTypes[kExportTypeCount] = {
    {"Microsoft Excel", fileXLS, 1, kDocument | kWidths},
    {"Microsoft Excel 2007", fileXLSX, 1, kDocument | kWidths},
    {"Microsoft Access", fileMDB, 6, 0},
    {"Microsoft Word", fileDOC, 8, kDocument},
    {"Microsoft Word 2007", fileDOCX, 8, kDocument},
    {"RTF", fileRTF, 8, kDocument | kWidths | kAligns},
    {"HTML", fileHTML, 2, kDocument | kEncoding | kAligns},
    {"PDF", filePDF, 3, kDocument | kWidths | kAligns},
    {"Text", fileTXT, 4, kDocument | kEncoding | kWidths | kAligns},
    {"CSV", fileCSV, 4, kDocument | kEncoding},
    {"DIF", fileDIF, 0, kEncoding},
    {"SYLK", fileSLK, 0, kEncoding},
    {"LaTeX", fileTEX, 9, kHeaderFooter},
    {"XML", fileXML, 5, kOptionPage | kEncoding},
    {"DBF", fileDBF, 0, 0},
    {"OpenDocument Spreadsheet", fileODS, 0, kDocument},
    {"OpenDocument Text", fileODT, 0, kDocument},
    {"JSON", fileJSON, 0, kEncoding},
};

bool IsKnown(int type) {
    return type >= 0 && type < kExportTypeCount;
}

const TTypeFacts& FactsOf(int type) {
    if (!IsKnown(type))
        RaiseUnknownExportType();
    return kTypes[type];
}

bool Has(int type, TCapability capability) {
    return IsKnown(type) && (kTypes[type].capabilities & capability) != 0;
}

} // namespace

void RaiseUnknownExportType() {
    throw EError("Unknown export type");
}

QString GetExportTypeName(int type) {
    return FactsOf(type).name;
}

int GetExportTypeImageIndex(int type) {
    return FactsOf(type).imageIndex;
}

QString GetExportTypeExtension(int type) {
    return u'.' + GetFileTypeExtension(ExportTypeToFileType(type));
}

TFileType ExportTypeToFileType(int type) {
    return FactsOf(type).fileType;
}

TExportType FileTypeToExportType(TFileType fileType) {
    // The first match wins, so two rows with the same file type would both lead back to the
    // earlier type.
    const auto found = std::ranges::find(kTypes, fileType, &TTypeFacts::fileType);
    if (found == std::end(kTypes))
        throw EError("Cannot convert file type to export type");
    return TExportType(found - std::begin(kTypes));
}

TExportType GetExportTypeByExtension(const QString& extension) {
    // One leading point is dropped: ".pdf" and "pdf" give the same type.
    return FileTypeToExportType(FileTypeFromExtension(extension.startsWith(u'.') ? extension.mid(1) : extension));
}

bool SupportsTextEncoding(int type) {
    return Has(type, kEncoding);
}

bool SupportsColumnWidth(int type) {
    return Has(type, kWidths);
}

bool SupportsColumnAlign(int type) {
    return Has(type, kAligns);
}

bool HasFormatOptions(int type) {
    return Has(type, kOptionPage);
}

bool SupportsHeaderFooter(int type) {
    return Has(type, kHeaderFooter);
}

bool IsAccessExportType(int type) {
    return type == extAccess;
}

bool IsNotAccessExportType(int type) {
    // An unknown number gives true here, since it is not extAccess.
    return !IsAccessExportType(type);
}

} // namespace morvane
