/// The eighteen export types: their names, their files and which options apply to them.
#pragma once

#include "core/formats/file_types.h"

namespace morvane {

/// Templates store these numbers. The routines take any number, since a template can hold any.
enum TExportType {
    extXLS,
    extXLSX,
    extAccess,
    extWord,
    extDOCX,
    extRTF,
    extHTML,
    extPDF,
    extText,
    extCSV,
    extDIF,
    extSYLK,
    extLaTeX,
    extXML,
    extDBF,
    extODS,
    extODT,
    extJSON
};

inline constexpr int kExportTypeCount = extJSON + 1;

[[noreturn]] void RaiseUnknownExportType();

/// These four raise for an unknown type.
QString GetExportTypeName(int type);
/// A position in the list of file-type pictures.
int GetExportTypeImageIndex(int type);
/// With its point.
QString GetExportTypeExtension(int type);
TFileType ExportTypeToFileType(int type);

/// These two raise for a file that is not an export's.
TExportType FileTypeToExportType(TFileType fileType);
TExportType GetExportTypeByExtension(const QString& extension);

bool SupportsTextEncoding(int type);
bool SupportsColumnWidth(int type);
bool SupportsColumnAlign(int type);
/// Whether the format has an option page of its own.
bool HasFormatOptions(int type);
bool SupportsHeaderFooter(int type);
bool IsAccessExportType(int type);
bool IsNotAccessExportType(int type);

} // namespace morvane
