/*
 * Builds INSERT, UPDATE and multi-row statements and bulk-load values from the current row of a
 * source, with hooks that a dialect overrides. Column values in statements go through FormatValue,
 * which picks a Format method by the kind of the column's type; FormatBulkValue does the same for
 * data files. The Format methods append to the caller's string, so one buffer can serve many rows,
 * and some compare its length before and after to see whether anything was added. QuoteString
 * copies plain text in blocks and takes a slower pass only when it meets a character that may need
 * replacing.
 */
#include "sqltext/extract/extract_imp.h"

#include "core/sql/sql_names.h"
#include "core/system/version.h"
#include "platform/data/padded_digits.h"
#include "platform/text/quoting.h"
#include "sqltext/extract/literal_text.h"

#include <bit>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvane {

namespace {

/// A column without a type, such as an expression that the server could not describe, is text unless it holds bytes.
/// `typeKind` is what ValueKindOf gives the column's type.
TValueKind KindToWrite(const TValue& value, TValueKind typeKind) {
    if (value.IsNull())
        return TValueKind::Null;
    // The column's type wins over what the value holds: a text in an integer column goes through
    // ToInteger, while an integer in an untyped column is written as text.
    if (typeKind != TValueKind::Null)
        return typeKind;
    return value.Kind() == TValueKind::Bytes ? TValueKind::Bytes : TValueKind::Text;
}

/// Exact numbers never pass through a double. Whatever is no number is converted, so no text can slip in unquoted.
/// That also refuses infinity and NaN, whose bare words a server would take for column names.
void AppendNumber(QString& out, const TValue& value) {
    const auto* real = value.GetIf<double>();
    if (real ? std::isfinite(*real) : value.IsNumber())
        value.AppendText(out);
    else
        out += value.ToDecimal().ToText();
}

/// Appends a few units by hand: QString's own append serves any length and any source, and costs twice as much for
/// the separator between two values.
void AppendFew(QString& out, QStringView units) {
    const qsizetype start = out.size();
    // The data pointer is taken after the resize, which may move the buffer.
    out.resize(start + units.size());
    QChar* target = out.data() + start;
    for (const QChar unit : units)
        *target++ = unit;
}

// Limits which characters reach a dialect's EscapeChar. A dialect that replaces any other
// character needs it added here, in IsQuoteOrMayNeedEscape, in CopyBlockFindingEscapes and in the
// first test of QuoteString's loop, or it is passed by.
bool MayNeedEscape(char16_t c) {
    return c < u' ' || c == u'"' || c == u'\\';
}

/// A quote, or a unit that may need an escape. All of them but the backslash lie at or below the quote.
bool IsQuoteOrMayNeedEscape(char16_t c) {
    return c <= u'\'' ? c < u' ' || c == u'"' || c == u'\'' : c == u'\\';
}

#if defined(__SSE2__)
/// Copies eight units, and gives two bits for each that IsQuoteOrMayNeedEscape.
int CopyBlockFindingEscapes(char16_t* out, const char16_t* units) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
    // SSE2 has no unsigned compare for these units, so 31 is subtracted with saturation: 31 and
    // below give 0, and a space, 32, gives 1.
    const __m128i control = _mm_cmpeq_epi16(_mm_subs_epu16(block, _mm_set1_epi16(u' ' - 1)), _mm_setzero_si128());
    const __m128i quote = _mm_cmpeq_epi16(block, _mm_set1_epi16(u'\''));
    const __m128i marks =
        _mm_or_si128(_mm_cmpeq_epi16(block, _mm_set1_epi16(u'"')), _mm_cmpeq_epi16(block, _mm_set1_epi16(u'\\')));
    // The mask has a bit for each byte, hence two for each unit: a hit in unit 3 sets bits 6 and
    // 7, and the caller halves the lowest one, 6 / 2 = 3.
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(control, quote), marks));
}
#endif

/// Copies the units of `text` to `target` up to the first that IsQuoteOrMayNeedEscape, and gives their number. The
/// check and the copy go together, eight units at a time, since most texts hold no such unit.
qsizetype CopyUntilQuoteOrEscape(QChar* target, QStringView text) {
    // The target needs room for the whole text, as a block is stored before its result is known.
    // Units past the returned count may have been written too.
    const char16_t* const begin = text.utf16();
    char16_t* const out = reinterpret_cast<char16_t*>(target);
    const qsizetype size = text.size();
#if defined(__SSE2__)
    if (size >= 8) {
        qsizetype at = 0;
        // Stops with 1 to 8 units left. For 20 units the blocks start at 0 and 8 and the last one
        // at 12, so 12 to 15 are done twice; a text of 8 skips the loop.
        for (; size - at > 8; at += 8) {
            if (const int found = CopyBlockFindingEscapes(out + at, begin + at))
                return at + std::countr_zero(unsigned(found)) / 2;
        }
        // The last eight units, of which those before `at` are copied and checked again, and found plain again.
        const qsizetype last = size - 8;
        const int found = CopyBlockFindingEscapes(out + last, begin + last);
        return found ? last + std::countr_zero(unsigned(found)) / 2 : size;
    }
#endif
    qsizetype at = 0;
    for (; at < size && !IsQuoteOrMayNeedEscape(begin[at]); ++at)
        out[at] = begin[at];
    return at;
}

} // namespace

// Either pointer may be null and neither is kept: the version number and the options are copied.
TExtractImp::TExtractImp(const TNvVersion* serverVersion, const TPropertySuite* options) {
    if (serverVersion)
        serverVersion_ = serverVersion->GetNumber();
    if (options)
        options_ = *options;
}

bool TExtractImp::IsServerAtLeast(int major, int minor) const {
    // Without a known version the answer is false for any number, the same as for an old server.
    return serverVersion_ && *serverVersion_ >= MakeVersionNumber(major, minor, 0, 0);
}

QString TExtractImp::QuoteIdentifier(const QString& name) const {
    return QuoteQualifiedName(name, GetOpenQuote(), GetCloseQuote());
}

QString TExtractImp::QuoteColumnName(QStringView name) const {
    QString quoted;
    AppendQuoted(quoted, name, GetOpenQuote(), GetCloseQuote());
    return quoted;
}

void TExtractImp::FormatValue(QString& out, const TValue& value, TFieldType type) const {
    FormatValue(out, value, type, ValueKindOf(type));
}

void TExtractImp::FormatValue(QString& out, const TValue& value, TFieldType type, TValueKind typeKind) const {
    switch (const TValueKind kind = KindToWrite(value, typeKind)) {
    case TValueKind::Null: out += u"NULL"; break;
    case TValueKind::Boolean: FormatBoolean(out, value.ToBoolean()); break;
    case TValueKind::Date: FormatDate(out, value.ToDate()); break;
    case TValueKind::Time: FormatTime(out, value.ToTime()); break;
    case TValueKind::Timestamp: FormatTimestamp(out, value.ToTimestamp()); break;
    case TValueKind::Text: FormatText(out, value, type); break;
    case TValueKind::Bytes: FormatBytes(out, value.ToBytes()); break;
    // Numbers are left for FormatBare. Its date and time cases serve FormatBulkValue, since those
    // kinds are caught above.
    default: FormatBare(out, value, kind);
    }
}

void TExtractImp::FormatText(QString& out, const TValue& value, TFieldType type) const {
    // A text is read where it stands: a copy would cost two atomic operations a value.
    const QString* stored = value.GetIf<QString>();
    // Has to stay a named local, because the view below points into it.
    const QString converted = stored ? QString() : value.ToText();
    const QStringView text = stored ? QStringView(*stored) : QStringView(converted);
    if (IsMemoType(type))
        FormatTextBlob(out, text);
    else if (type == ftWideString)
        FormatWideString(out, text);
    else
        FormatAnsiString(out, text);
}

void TExtractImp::FormatBare(QString& out, const TValue& value, TValueKind kind) const {
    switch (kind) {
    case TValueKind::Integer: AppendInteger(out, value.ToInteger()); break;
    case TValueKind::Date: value.ToDate().AppendIso(out); break;
    case TValueKind::Time: value.ToTime().AppendIso(out, FractionDigits()); break;
    case TValueKind::Timestamp: value.ToTimestamp().AppendIso(out, FractionDigits()); break;
    default: AppendNumber(out, value);
    }
}

void TExtractImp::FormatValue(QString& out, const TExtractSource& source, int column) const {
    const TColumnDefs& columns = source.Columns();
    FormatValue(out, source.Value(column), columns.GetItem(column).FieldType, columns.TypeKind(column));
}

void TExtractImp::FormatValueList(QString& out, const TExtractSource& source) const {
    const TColumnDefs& columns = source.Columns();
    const int count = columns.GetCount();
    // Writes a value for each column in source order, NULLs included, because the insert head
    // names the columns beforehand and the two lists must pair up.
    for (int column = 0; column < count; ++column) {
        if (column > 0)
            AppendFew(out, u", ");
        FormatValue(out, source.Value(column), columns.GetItem(column).FieldType, columns.TypeKind(column));
    }
}

void TExtractImp::FormatKeyCondition(QString& out, const TExtractSource& source, int column) const {
    out += source.GetColumn(column).TargetName;
    // In SQL a comparison with = NULL is never true, so a null key needs IS: ID IS NULL, but ID =
    // 7.
    out += source.IsNull(column) ? u" IS " : u" = ";
    FormatValue(out, source, column);
}

void TExtractImp::FormatKeyConditions(QString& out, const TExtractSource& source, QStringView separator) const {
    const qsizetype start = out.size();
    for (int column = 0; column < source.GetColumnCount(); ++column) {
        if (!source.GetColumn(column).Key)
            continue;
        // Anything written since start means an earlier key, so AND stands only between
        // conditions: with a space as separator, two keys give (ID = 7) AND (LANG IS NULL).
        if (out.size() > start)
            out.append(u" AND").append(separator);
        out += u'(';
        FormatKeyCondition(out, source, column);
        out += u')';
    }
}

void TExtractImp::FormatAssignments(QString& out, const TExtractSource& source, const TUpdateForm& form,
                                    QStringView separator) const {
    const qsizetype start = out.size();
    for (int column = 0; column < source.GetColumnCount(); ++column) {
        // Keys are not assigned, since they pick the row. A filter drops further columns by
        // answering false. If no column is left, nothing is appended, which BuildUpdate tests for.
        if (source.GetColumn(column).Key || (form.Filter && !form.Filter(source, column)))
            continue;
        if (out.size() > start)
            out.append(u',').append(separator);
        out.append(source.GetColumn(column).TargetName).append(u" = ");
        FormatValue(out, source, column);
    }
}

void TExtractImp::BuildInsert(QString& out, const TExtractSource& source, QStringView table, bool withInto,
                              QStringView verb) const {
    AppendInsertHead(out, source, table, withInto, verb);
    FormatInsertValues(out, source);
}

// Kept apart from the values so that a caller can build it once and reuse it for each row, as
// TInsertDataDumper does. It ends with an open parenthesis that FormatInsertValues closes.
QString TExtractImp::GetInsertHead(const TExtractSource& source, QStringView table) const {
    QString head;
    AppendInsertHead(head, source, table, true, u"INSERT");
    return head;
}

void TExtractImp::AppendInsertHead(QString& out, const TExtractSource& source, QStringView table, bool withInto,
                                   QStringView verb) const {
    out += verb;
    if (withInto)
        out += u" INTO ";
    out.append(table).append(u" (").append(source.Columns().TargetNameList()).append(u") VALUES (");
}

void TExtractImp::FormatInsertValues(QString& out, const TExtractSource& source) const {
    FormatValueList(out, source);
    out += u')';
}

// With OneLine and Full set, a column QTY and a key ID give UPDATE EMP SET QTY = 5 WHERE (ID = 7).
// Without Full, the table and the WHERE clause are left out: UPDATE SET QTY = 5.
void TExtractImp::BuildUpdate(QString& out, const TExtractSource& source, QStringView table,
                              const TUpdateForm& form) const {
    const QStringView beforeKeyword = form.OneLine ? u" " : u"\r\n";
    const QStringView beforeItem = form.OneLine ? u" " : u"\r\n  ";
    const qsizetype start = out.size();
    out += u"UPDATE ";
    if (form.Full)
        out.append(table).append(u' ');
    out.append(u"SET").append(beforeItem);

    const qsizetype assignmentsStart = out.size();
    FormatAssignments(out, source, form, beforeItem);
    if (out.size() == assignmentsStart) {
        // With nothing to assign, the statement is taken back whole, and what the string held
        // before stays.
        out.resize(start);
    } else if (form.Full) {
        out.append(beforeKeyword).append(u"WHERE").append(beforeItem);
        FormatKeyConditions(out, source, beforeItem);
    }
}

void TExtractImp::GetUpsertStatement(QString& out, const TExtractSource& source, QStringView table) const {
    // A dialect without an upsert leaves the string as it was.
    if (SupportsUpsert())
        FormatUpsert(out, source, table);
}

QString TExtractImp::GetMultiInsertHead(const QString& table, const QString& columnList) const {
    return "INSERT INTO " + table + " (" + columnList + ") VALUES";
}

void TExtractImp::FormatMultiInsertRow(QString& out, const TExtractSource& source, QStringView) const {
    out += u'(';
    FormatValueList(out, source);
    out += u')';
}

// Tries the common case first: room for the text and two quotes is taken at once and the text
// copied in. If a quote or a possible escape turns up, the string is cut back to where it started
// and the literal is built again piece by piece.
void TExtractImp::QuoteString(QString& out, QStringView text) const {
    const qsizetype start = out.size();
    QChar* const target = PlaceUnits(out, start, text.size() + 2);
    *target = u'\'';
    const qsizetype first = CopyUntilQuoteOrEscape(target + 1, text);
    if (first == text.size()) {
        target[first + 1] = u'\'';
        return;
    }
    out.resize(start);
    qsizetype copied = 0;
    // Starts at first, as the units before it need nothing. In O'Brien first is 1: the opening
    // quote, O and a doubled quote are appended and copied becomes 2, and Brien with the closing
    // quote follows after the loop, giving 'O''Brien'.
    for (qsizetype i = first; i < text.size(); ++i) {
        // Every unit that may need an escape is at most the quote, or the backslash; the rest of a text is passed by
        // two comparisons.
        const char16_t c = text[i].unicode();
        if (c > u'\'' && c != u'\\')
            continue;
        const QStringView replacement = c == u'\''         ? QStringView(u"''", 2)
                                        : MayNeedEscape(c) ? EscapeChar(c)
                                                           : QStringView();
        if (replacement.isEmpty())
            continue;
        // A replacement leaves copied at 1 or more, so 0 means that the opening quote is not yet
        // written.
        if (copied == 0)
            out += u'\'';
        out.append(text.sliced(copied, i - copied)).append(replacement);
        copied = i + 1;
    }
    // Every candidate turned out to need nothing, as with a line break for which EscapeChar gives
    // an empty view.
    if (copied == 0)
        return AppendEnclosed(out, text, u'\'', u'\'');
    out.append(text.sliced(copied)).append(u'\'');
}

void TExtractImp::FormatBytes(QString& out, QByteArrayView bytes) const {
    AppendHex(out, bytes);
}

void TExtractImp::FormatBoolean(QString& out, bool value) const {
    out += value ? u"'1'" : u"'0'";
}

void TExtractImp::FormatDate(QString& out, const TDate& date) const {
    out += u'\'';
    date.AppendIso(out);
    out += u'\'';
}

void TExtractImp::FormatTime(QString& out, const TTime& time) const {
    out += u'\'';
    time.AppendIso(out, FractionDigits());
    out += u'\'';
}

void TExtractImp::FormatTimestamp(QString& out, const TTimestamp& timestamp) const {
    out += u'\'';
    timestamp.AppendIso(out, FractionDigits());
    out += u'\'';
}

void TExtractImp::FormatBulkValue(QString& out, const TExtractSource& source, int column) const {
    const TExtractColumnDef& def = source.GetColumn(column);
    const TValue& value = source.Value(column);
    switch (const TValueKind kind = KindToWrite(value, source.Columns().TypeKind(column))) {
    // No quote character is added around a null mark; the dialect gives it complete, one for long
    // values and one for the rest.
    case TValueKind::Null: out += def.IsBlobOrLongText() ? GetBulkLongNull() : GetBulkNull(); break;
    case TValueKind::Boolean: FormatBulkBoolean(out, value.ToBoolean()); break;
    case TValueKind::Bytes: FormatBulkBlob(out, value.ToBytes()); break;
    case TValueKind::Text:
        // Decided by the column and not by the value's length: a short text in a long text column
        // still goes through FormatBulkText.
        if (def.IsLongText())
            FormatBulkText(out, value.ToText());
        else
            FormatBulkString(out, value.ToText());
        break;
    default:
        // FormatBare gives dates and times without SQL quotes, so the bulk quote character is the
        // only one around them.
        out += GetBulkQuoteChar();
        FormatBare(out, value, kind);
        out += GetBulkQuoteChar();
    }
}

void TExtractImp::FormatBulkString(QString& out, QStringView text) const {
    AppendQuoted(out, text, GetBulkQuoteChar());
}

} // namespace morvane
