/*
 * Encodes the values of one row as the bytes that a data page stores. EncodeJetRow puts the fixed
 * columns first and the variable ones behind them, then the offsets of the latter and a bit for
 * each column. AppendValue picks the encoding by column type, with helpers that raise
 * EConvertError for what does not fit; EncodeJetRow raises it again as EJetError with the column's
 * name.
 */
#include "jet/jet_format.h"

#include "platform/text/code_page.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

constexpr int kMaxRowSize = 4060;
constexpr int kFirstYear = 100;

// A missing number, from a value that could not become an integer, raises just like one that is
// too large.
template <class T>
T InRange(std::optional<qint64> number, const TValue& value) {
    if (!number || !std::in_range<T>(*number))
        throw EConvertError(Format("%s is out of range", value.ToText()));
    return T(*number);
}

/// In ten-thousandths.
std::optional<qint64> CurrencyUnits(const TValue& value) {
    // 1.23456 is rounded to 1.2346, and without its point that reads 12346.
    return TDecimal::Parse(value.ToDecimal().Rounded(4).ToText().remove(u'.'))->ToInteger();
}

/// A sign byte, then the digits without their point as a 128-bit number in four 32-bit words, the most significant
/// first.
QByteArray NumericBytes(const TJetColumn& column, const TValue& value) {
    const TDecimal number = value.ToDecimal();
    QString digits = number.Rounded(column.Scale()).ToText();
    const bool negative = digits.startsWith(u'-');
    const qsizetype point = digits.indexOf(u'.');
    const qsizetype decimals = point < 0 ? 0 : digits.size() - point - 1;
    // Fills up to the scale: 3.5 for NUMERIC(10,2) becomes 350, whether the rounded text has one
    // decimal or two.
    digits = digits.remove(u'-').remove(u'.') + QString(column.Scale() - decimals, u'0');
    // Leading zeros must not count towards the precision. 0.05 for NUMERIC(2,2) reads 005 at first
    // and would be refused; as 5 it fits.
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > column.Precision())
        throw EConvertError(
            Format("%s does not fit NUMERIC(%d,%d)", value.ToText(), column.Precision(), column.Scale()));
    // 128 bits hold any number of up to 38 digits.
    unsigned __int128 whole = 0;
    for (const QChar digit : std::as_const(digits))
        whole = whole * 10 + (digit.unicode() - u'0');
    TJetBytes bytes;
    // A small negative number that was rounded to zero is stored without a sign.
    bytes.U8(negative && whole != 0 ? 0x80 : 0);
    for (int word = 3; word >= 0; --word)
        bytes.U32(quint32(whole >> (32 * word)));
    return bytes;
}

double DateSerial(const TValue& value) {
    const TTimestamp moment = value.ToTimestamp();
    // Year 99 raises, year 100 passes.
    if (moment.Date.Year < kFirstYear)
        throw EConvertError(Format("%s is out of range", value.ToText()));
    return moment.Serial();
}

QByteArray TextThatFits(const TJetColumn& column, const TValue& value) {
    const QString text = value.ToText();
    // Counts UTF-16 units, so a character outside the basic plane takes two, and a leading
    // byte-order mark that JetText will drop still counts.
    if (text.size() > column.Length)
        throw EConvertError(Format("A text of %d characters does not fit into %d", text.size(), column.Length));
    return JetText(text);
}

// For a fixed column each case must append exactly FixedSize() bytes, because the definition
// computes the offsets of later columns from it.
void AppendValue(TJetBytes& out, const TJetColumn& column, const TValue& value) {
    switch (column.Type) {
    case TJetType::Boolean: break;
    case TJetType::Byte: out.Put(InRange<quint8>(value.ToInteger(), value)); break;
    case TJetType::Short: out.Put(InRange<qint16>(value.ToInteger(), value)); break;
    case TJetType::Long: out.Put(InRange<qint32>(value.ToInteger(), value)); break;
    case TJetType::Currency: out.Put(InRange<qint64>(CurrencyUnits(value), value)); break;
    case TJetType::Double: out.Put(value.ToDouble()); break;
    case TJetType::DateTime: out.Put(DateSerial(value)); break;
    case TJetType::Text: out.Raw(TextThatFits(column, value)); break;
    case TJetType::Numeric: out.Raw(NumericBytes(column, value)); break;
    case TJetType::Binary:
    case TJetType::LongBinary:
    case TJetType::Memo: out.Raw(value.ToBytes()); break;
    }
}

} // namespace

int TJetColumn::FixedSize() const {
    switch (Type) {
    case TJetType::Byte: return 1;
    case TJetType::Short: return 2;
    case TJetType::Long: return 4;
    case TJetType::Currency:
    case TJetType::Double:
    case TJetType::DateTime: return 8;
    // One sign byte and four words of four bytes, as NumericBytes writes them.
    case TJetType::Numeric: return 17;
    default: return 0;
    }
}

QByteArray JetText(QStringView text) {
    // The bytes of a leading byte-order mark announce compressed text, so readers would garble all that follows.
    while (text.startsWith(QChar::ByteOrderMark))
        text = text.sliced(1);
    return EncodeText(text, kCodePageUtf16);
}

QByteArray EncodeJetRow(const std::vector<TJetColumn>& columns, const TRow& values) {
    MORVANE_ASSERT(values.size() == columns.size());
    TJetBytes row;
    row.U16(std::ssize(columns));
    // One bit for each column, rounded up to whole bytes: 17 columns take 3.
    QByteArray present((std::ssize(columns) + 7) / 8, '\0');
    std::vector<qsizetype> offsets;

    for (const bool variable : {false, true}) {
        for (qsizetype i = 0; i < std::ssize(columns); ++i) {
            const TJetColumn& column = columns[i];
            if (column.IsVariable() != variable)
                continue;
            // Noted before the test for NULL, so a NULL has an offset too, equal to where the next
            // value starts. Without it the later columns would move up a place.
            if (variable)
                offsets.push_back(row.size());
            if (values[i].IsNull()) {
                // Zeros keep the later fixed columns at their offsets; for a variable column the
                // size is 0.
                row.Zeros(column.FixedSize());
                continue;
            }
            try {
                AppendValue(row, column, values[i]);
                // Column 9 is bit 1 of byte 1. A Boolean that is false leaves its bit clear,
                // exactly as NULL does.
                if (column.Type != TJetType::Boolean || values[i].ToBoolean())
                    present[i / 8] |= char(1 << i % 8);
            } catch (const EConvertError& error) {
                throw EJetError(Format("Column [%s]: %s", column.Name, error.Message()));
            }
        }
    }

    if (!offsets.empty()) {
        // The end of the last value comes first, then the offsets backwards, then their count.
        // Values at 10 and 16 that end at 20 give 20, 16, 10, 2, so the table can be read from its
        // end.
        row.U16(row.size());
        std::for_each(offsets.rbegin(), offsets.rend(), [&](qsizetype offset) { row.U16(offset); });
        row.U16(std::ssize(offsets));
    }
    row.Raw(present);
    // Tested on the finished row, so the offsets and the bits count towards the limit as well.
    if (row.size() > kMaxRowSize)
        throw EJetError(Format("Record is too large: %d bytes, and Access holds %d", row.size(), kMaxRowSize));
    return row;
}

} // namespace morvane
