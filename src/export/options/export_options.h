/// The options of an export that belong to no format, and the groups too small for a file of their own.
#pragma once

#include "core/formats/xml_data_location.h"
#include "core/io/encoding.h"

#include <QStringList>

namespace morvane {

enum TExportMode { exmNumber, exmAll };

struct TExportOptions {
    bool ShowFile = false;
    bool PrintFile = false;
    bool GoToFirstRecord = false;
    bool ExportEmpty = true;
    int SkipRecCount = 0;
    /// The limit when ExportMode is exmNumber.
    int ExportRecCount = 100;
    TExportMode ExportMode = exmAll;
    /// Kept for the templates that hold it; the caption row is always written.
    bool AllowCaptions = true;
    TNvTextFileEncoding TextFileEncoding = teAnsi;
    QString DatabaseFileName;

    bool operator==(const TExportOptions&) const = default;
};

/// The fields to export, in order; none means all. The other three lists hold "field=value" lines.
struct TExportFieldOptions {
    QStringList Fields;
    QStringList Captions;
    QStringList Alignments;
    QStringList Widths;

    void Clear() { *this = {}; }
    /// `alignment` is numbered as in templates: 0 left, 1 right, 2 centre. An empty caption keeps the field's own.
    void AddField(const QString& name, const QString& caption, int alignment, int width);

    bool operator==(const TExportFieldOptions&) const = default;
};

struct THeaderFooterOptions {
    QStringList Header;
    QStringList Footer;

    bool IsEmpty() const { return Header.isEmpty() && Footer.isEmpty(); }

    bool operator==(const THeaderFooterOptions&) const = default;
};

struct TMDBOptions {
    bool EmptyTargetTable = false;
    bool AutoCreateTable = true;
    QString TableName = "EXPORT_TABLE";

    bool operator==(const TMDBOptions&) const = default;
};

struct TTXTOptions {
    bool AutoCalcColumnWidth = true;
    int ColumnSpacing = 1;

    bool operator==(const TTXTOptions&) const = default;
};

struct TXMLOptions {
    QString Version = "1.0";
    /// The name to declare. It is followed only where the document can really be read under it.
    QString Encoding;
    bool StandAlone = true;
    TXMLDataLocation DataLocation = tlAttributes;

    bool operator==(const TXMLOptions&) const = default;
};

} // namespace morvane
