/*
 * Streams the records as indented JSON text, with the braces, keys and quotes of a row encoded
 * once in BeginExport and reused for each record. WriteDataRow puts rows straight into the buffer
 * rows_ when the writer allows it, and otherwise hands over to WriteEncodedRow, which builds the
 * row in line_. Both leave the row's closing brace to whatever comes next, and hasRows_ tells the
 * next row or AfterExport whether one is pending. The buffer has to be flushed before anything
 * else is written behind the rows.
 */
#include "export/writers/json_export.h"

#include "platform/text/format.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvane {
namespace {

constexpr int kIndentStep = 4;

QString Line(int level, const QString& text) {
    return QString(level * kIndentStep, u' ') + text + "\r\n";
}

/// Gives the escape of a unit in `room`: a backslash and a letter, or "u" and four hex digits.
QStringView EscapeOf(char16_t unit, char16_t (&room)[6]) {
    constexpr QStringView kShortForms = u"\"\\\b\f\n\r\t";
    constexpr QStringView kLetters = u"\"\\bfnrt";
    constexpr char16_t kDigits[] = u"0123456789abcdef";
    room[0] = u'\\';
    if (const qsizetype index = kShortForms.indexOf(unit); index >= 0) {
        room[1] = kLetters[index].unicode();
        return {room, 2};
    }
    room[1] = u'u';
    for (int place = 0; place < 4; ++place)
        room[2 + place] = kDigits[unit >> 4 * (3 - place) & 0xF];
    return {room, 6};
}

void AppendEscape(QString& out, char16_t unit) {
    char16_t room[6];
    out.append(EscapeOf(unit, room));
}

/// The units that FirstToEscape finds, when the file takes any character.
const TStopUnits kEscapeStops({u'"', u'\\'}, u' ');

/// Readers keep only one value of a key that comes twice, so a twin gets a number.
QStringList UniqueKeys(const TDocExportColumns& columns) {
    QStringList keys;
    for (const TDocExportColumn& column : columns) {
        QString key = column.Name;
        // The number must also miss the names of columns still to come. Columns A, A, A1 give A,
        // A2, A1. The first round skips that test, since a column would find its own name.
        for (int number = 1; keys.contains(key) || (number > 1 && columns.IndexOfName(key) >= 0); ++number)
            key = column.Name + QString::number(number);
        keys.append(key);
    }
    return keys;
}

} // namespace

void TDocExportJSON::BeginExport() {
    TDocExportText::BeginExport();
    // Has to be set before the keys are escaped below, because EscapeText depends on it.
    asciiOnly_ = !IsUnicodeCodePage(Writer().CodePage());
    hasRows_ = false;
    keys_.clear();
    valueLeads_.clear();
    for (const QString& key : UniqueKeys(Columns())) {
        // The closing quote and comma of a value sit in the lead of the next one, so the first
        // column has none. This must be read before the key is appended.
        const QString endOfPrevious = keys_.isEmpty() ? "" : "\",\r\n";
        keys_.append(EscapeText(key));
        valueLeads_.emplace_back(
            Writer().Encode(endOfPrevious + QString(4 * kIndentStep, u' ') + Format("\"%s\": \"", keys_.back())));
    }
    firstRowStart_ = TReadyBytes(Writer().Encode(Line(3, "{")));
    nextRowStart_ = TReadyBytes(Writer().Encode(Line(3, "},") + Line(3, "{")));
    rowEnd_ = TReadyBytes(Writer().Encode(u"\"\r\n"));
    Writer().WriteLn("{");
}

void TDocExportJSON::WriteCaptionRow() {
    QString text = Line(1, "\"metadata\": {") + Line(2, "\"fields\": [");
    for (const TDocExportColumn& column : Columns()) {
        text += Line(3, "{") + Line(4, Format("\"name\": \"%s\",", keys_[column.Index]));
        text += Line(4, Format("\"type\": \"%s\"", GetColTypeName(column.ColType)));
        text += Line(3, column.Index + 1 < Columns().Count() ? "}," : "}");
    }
    Writer().Write(text + Line(2, "]") + Line(1, "},"));
}

void TDocExportJSON::BeforeExport() {
    Writer().Write(Line(1, "\"rowdata\": {") + Line(2, "\"rows\": ["));
}

void TDocExportJSON::WriteDataRow() {
    if (!Writer().CanPut())
        return WriteEncodedRow();
    // A row is closed by what follows it, since only then is it known whether it needs a comma.
    const TReadyBytes& start = hasRows_ ? nextRowStart_ : firstRowStart_;
    char* out = start.Put(rows_.Room(rows_.End(), start.Size() + rowEnd_.Size() + TReadyBytes::kSlack));
    for (const TDocExportCol& cell : Row()) {
        const TReadyBytes& lead = valueLeads_[cell.ColumnIndex];
        QStringView text = PlainCellText(cell);
        // Each request includes the row's end, so rowEnd_ can be put after the last cell without
        // asking again.
        out = rows_.Room(out, lead.Size() + Writer().MostBytes(text.size()) + rowEnd_.Size() + TReadyBytes::kSlack);
        // Most values need no escape, and take one call.
        out = Writer().PutUntil(lead.Put(out), text, kEscapeStops);
        // PutUntil moves `text` past what it wrote, so a rest begins with the unit to escape.
        if (!text.isEmpty())
            out = PutEscapedText(out, text);
    }
    // A row without cells has opened no quote, so there is none to close.
    if (!Row().empty())
        out = rowEnd_.Put(out);
    rows_.EndRow(out, Writer());
    hasRows_ = true;
}

char* TDocExportJSON::PutEscapedText(char* out, QStringView text) {
    // Each round escapes one unit and copies the plain run after it, so the text shrinks until it
    // is empty. Room is asked for anew each time, since one unit may grow to six.
    for (;;) {
        char16_t units[6];
        const QStringView escape = EscapeOf(text.front().unicode(), units);
        text = text.sliced(1);
        const qsizetype room = Writer().MostBytes(escape.size() + text.size()) + rowEnd_.Size() + TReadyBytes::kSlack;
        out = Writer().Put(rows_.Room(out, room), escape);
        out = Writer().PutUntil(out, text, kEscapeStops);
        if (text.isEmpty())
            return out;
    }
}

void TDocExportJSON::WriteEncodedRow() {
    line_.resize(0);
    line_.append((hasRows_ ? nextRowStart_ : firstRowStart_).View());
    for (const TDocExportCol& cell : Row()) {
        line_.append(valueLeads_[cell.ColumnIndex].View());
        const QString& text = PlainCellText(cell);
        // A value with nothing to escape is encoded directly, without the copy into value_.
        if (FirstToEscape(text) == text.size()) {
            Writer().AppendEncoded(line_, text);
            continue;
        }
        value_.resize(0);
        AppendEscapedText(value_, text);
        Writer().AppendEncoded(line_, value_);
    }
    if (!Row().empty())
        line_.append(rowEnd_.View());
    Writer().WriteRaw(line_);
    hasRows_ = true;
}

void TDocExportJSON::AfterExport() {
    // The closing brackets go to the writer itself, so rows still in the buffer have to get there
    // first.
    rows_.Flush(Writer());
    // The last row gets its brace here without a comma. With no rows there is no brace to write.
    Writer().Write((hasRows_ ? Line(3, "}") : QString()) + Line(2, "]") + Line(1, "}") + Line(0, "}"));
}

void TDocExportJSON::EndExport() {
    // After a failure too, the file holds every row that was written before it.
    rows_.Flush(Writer());
    TDocExportText::EndExport();
}

QString TDocExportJSON::EscapeText(const QString& text) const {
    QString escaped;
    AppendEscapedText(escaped, text);
    return escaped;
}

qsizetype TDocExportJSON::FirstToEscape(QStringView text) const {
    const char16_t lastPlain = asciiOnly_ ? 0x7F : 0xFFFF;
    const char16_t* const start = text.utf16();
    const char16_t* const end = start + text.size();
    const char16_t* unit = start;
#if defined(__SSE2__)
    // Eight units at a time up to a block that holds one to escape, which the loop below then finds.
    const __m128i zero = _mm_setzero_si128();
    for (; end - unit >= 8; unit += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(unit));
        // SSE2 has no unsigned comparison of 16-bit units. The saturating subtraction stands in
        // for it: the result is zero just when the unit is at most 0x1F, so 0x0A is marked and
        // 0x20, which leaves 1, is not.
        const __m128i control = _mm_cmpeq_epi16(_mm_subs_epu16(block, _mm_set1_epi16(0x1F)), zero);
        // The same trick for the upper limit. With 0xFFFF the difference is zero for every unit,
        // so none is marked as out of range.
        const __m128i plainRange = _mm_cmpeq_epi16(_mm_subs_epu16(block, _mm_set1_epi16(short(lastPlain))), zero);
        const __m128i marks =
            _mm_or_si128(_mm_cmpeq_epi16(block, _mm_set1_epi16(u'"')), _mm_cmpeq_epi16(block, _mm_set1_epi16(u'\\')));
        if (_mm_movemask_epi8(
                _mm_or_si128(_mm_or_si128(control, marks), _mm_andnot_si128(plainRange, _mm_set1_epi16(-1)))))
            break;
    }
#endif
    while (unit != end && *unit >= u' ' && *unit <= lastPlain && *unit != u'"' && *unit != u'\\')
        ++unit;
    return unit - start;
}

void TDocExportJSON::AppendEscapedText(QString& out, QStringView text) const {
    // For a"b the first round appends a and \", then the rest is b, which has no unit to escape
    // and is appended after the loop.
    for (qsizetype plain = FirstToEscape(text); plain < text.size(); plain = FirstToEscape(text)) {
        AppendEscape(out.append(text.first(plain)), text[plain].unicode());
        text = text.sliced(plain + 1);
    }
    out.append(text);
}

} // namespace morvane
