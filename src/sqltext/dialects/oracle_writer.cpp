/*
 * Writes values and upserts in Oracle's forms. Dates and times are the shared writer's literals
 * wrapped in TO_TIMESTAMP with a matching mask, and an upsert becomes one MERGE.
 */
#include "sqltext/dialects/oracle_writer.h"

#include "core/sql/sql_text.h"
#include "sqltext/extract/literal_text.h"

#include <algorithm>

namespace morvane {

namespace {

constexpr QStringView kConversion = u"TO_TIMESTAMP(";

// Closes the call that kConversion opens. The fraction goes into the mask only when there is one:
// 0 microseconds ends the mask at SS, 500000 adds .FF6.
void AppendMask(QString& out, QStringView mask, const TTime& time = {}) {
    out.append(u", '").append(mask);
    out += time.Microsecond == 0 ? u"')" : u".FF6')";
}

} // namespace

void TOraExtractImp::FormatMultiInsertRow(QString& out, const TExtractSource& source, QStringView table) const {
    BuildInsert(out, source, table, false, u"INTO ");
}

void TOraExtractImp::FormatBytes(QString& out, QByteArrayView bytes) const {
    out += u'\'';
    // Oracle converts a string of hex digits to RAW by itself.
    AppendHex(out, bytes);
    out += u'\'';
}

void TOraExtractImp::FormatBoolean(QString& out, bool value) const {
    out += value ? u'1' : u'0';
}

void TOraExtractImp::FormatDate(QString& out, const TDate& date) const {
    out += kConversion;
    TExtractImp::FormatDate(out, date);
    AppendMask(out, u"YYYY-MM-DD");
}

void TOraExtractImp::FormatTime(QString& out, const TTime& time) const {
    out += kConversion;
    TExtractImp::FormatTime(out, time);
    // With no date in the mask, Oracle fills in the first day of the current month.
    AppendMask(out, u"HH24-MI-SS", time);
}

void TOraExtractImp::FormatTimestamp(QString& out, const TTimestamp& timestamp) const {
    out += kConversion;
    TExtractImp::FormatTimestamp(out, timestamp);
    AppendMask(out, u"YYYY-MM-DD HH24-MI-SS", timestamp.Time);
}

void TOraExtractImp::FormatUpsert(QString& out, const TExtractSource& source, QStringView table) const {
    QString conditions, update;
    FormatKeyConditions(conditions, source, u" ");
    // The table is named once, after MERGE INTO, so both branches are built without it.
    BuildUpdate(update, source, {}, {.Full = false});
    // ON takes one condition in parentheses.
    const bool hasSeveralKeys = std::ranges::count_if(source.Columns(), &TExtractColumnDef::Key) > 1;
    out.append(u"MERGE INTO ").append(table).append(u" USING DUAL ON ");
    out += hasSeveralKeys ? Parenthesize(conditions) : conditions;
    // With nothing to update, the WHEN MATCHED branch is left out and the MERGE only inserts.
    if (!update.isEmpty())
        out.append(u"\r\n  WHEN MATCHED THEN ").append(update);
    out += u"\r\n    WHEN NOT MATCHED THEN ";
    BuildInsert(out, source, {}, false);
}

} // namespace morvane
