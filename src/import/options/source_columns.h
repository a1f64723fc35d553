#pragma once

// The texts by which a column map names the columns of a source.

#include <QStringList>

namespace morvane {

/// A key=caption entry of a source column list; the bare key when there is no caption.
QString MakeSourceColumn(const QString& key, const QString& caption);
/// The key of an entry: what a map value holds. A plain name is its own key.
QString SourceColumnKey(const QString& entry);
/// The caption of an entry: what the user sees. A plain name is its own caption.
QString SourceColumnCaption(const QString& entry);

/// Finds a name as it is spelled, else ignoring case; -1 when it is missing.
int IndexOfName(const QStringList& names, const QString& name);

/// The characters of a line that make one column of fixed-width text.
struct TFixedWidthRange {
    int Offset = -1;
    int Width = -1;

    bool IsValid() const { return Offset >= 0 && Width >= 0; }
    bool operator==(const TFixedWidthRange&) const = default;
};

/// Reads "offset;width", with or without a closing ";". Anything else gives -1 and -1.
TFixedWidthRange ParseFixedWidthMapValue(const QString& mapValue);
QString FormatFixedWidthMapValue(TFixedWidthRange range);

/// Replaces tabs by blanks up to the next 8-column stop, as the fixed-width reader does.
QString ExpandTabs(const QString& line);

} // namespace morvane
