#include "sqltext/dialects/firebird_writer.h"

#include "sqltext/extract/literal_text.h"

namespace morvane {

// A dump knows no server version. It must not lose its BLOBs for that, so only a server known to be too old for
// binary literals gets NULL.
void TIbFbExtractImp::FormatBytes(QString& out, QByteArrayView bytes) const {
    if (HasServerVersion() && !IsServerAtLeast(2, 5))
        out += u"NULL";
    else
        AppendStandardHex(out, bytes);
}

void TIbFbExtractImp::FormatBoolean(QString& out, bool value) const {
    if (IsServerAtLeast(3, 0))
        out += value ? u"TRUE" : u"FALSE";
    else
        TExtractImp::FormatBoolean(out, value);
}

void TIbFbExtractImp::FormatUpsert(QString& out, const TExtractSource& source, QStringView table) const {
    BuildInsert(out, source, table, true, u"UPDATE OR INSERT");
}

} // namespace morvane
