/*
 * Encodes one record into the bytes of a Jet row. `EncodeJetRow` lays out the column count, the
 * fixed-size values, the variable ones, a table of their offsets and a bitmap, in that order. The
 * helpers convert each value to its column's type and refuse one that does not fit, which surfaces
 * as an `EJetError` naming the column.
 */
#include "platform/jet/jet_format.h"

#include "platform/text/code_page.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

constexpr int kMaxRowSize = 4060;
constexpr int kFirstYear = 100;

// Fails both for a value with no integer form and for one too large for `T`, such as 300 for a
// `quint8`.
template <class T>
T InRange(std::optional<qint64> number, const TValue& value) {
    if (!number || !std::in_range<T>(*number))
        throw EConvertError(Format("%s is out of range", value.ToText()));
    return T(*number);
}

/// In ten-thousandths.
std::optional<qint64> CurrencyUnits(const TValue& value) {
    // Relies on the rounded text showing all four decimals: 12.5 as "12.5000" loses its point and
    // becomes 125000.
    return TDecimal::Parse(value.ToDecimal().Rounded(4).ToText().remove(u'.'))->ToInteger();
}

double DateSerial(const TValue& value) {
    const TTimestamp moment = value.ToTimestamp();
    if (moment.Date.Year < kFirstYear)
        throw EConvertError(Format("%s is out of range", value.ToText()));
    return moment.Serial();
}

QByteArray TextThatFits(const TJetColumn& column, const TValue& value) {
    // The limit counts UTF-16 units, not bytes: ten of them take 20 bytes in the row.
    const QString text = value.ToText();
    if (text.size() > column.Length)
        throw EConvertError(Format("A text of %d characters does not fit into %d", text.size(), column.Length));
    return JetText(text);
}

void AppendValue(TJetBytes& out, const TJetColumn& column, const TValue& value) {
    switch (column.Type) {
    // Takes no bytes, as the value is kept in the row's bitmap.
    case TJetType::Boolean: break;
    case TJetType::Byte: out.Put(InRange<quint8>(value.ToInteger(), value)); break;
    case TJetType::Short: out.Put(InRange<qint16>(value.ToInteger(), value)); break;
    case TJetType::Long: out.Put(InRange<qint32>(value.ToInteger(), value)); break;
    case TJetType::Currency: out.Put(InRange<qint64>(CurrencyUnits(value), value)); break;
    case TJetType::Double: out.Put(value.ToDouble()); break;
    case TJetType::DateTime: out.Put(DateSerial(value)); break;
    case TJetType::Text: out.Raw(TextThatFits(column, value)); break;
    case TJetType::Binary:
    case TJetType::LongBinary:
    case TJetType::Memo: out.Raw(value.ToBytes()); break;
    }
}

} // namespace

// A null in a fixed-size column still fills this many bytes. Zero stands for Boolean and for the
// types without a fixed size.
int TJetColumn::FixedSize() const {
    switch (Type) {
    case TJetType::Byte: return 1;
    case TJetType::Short: return 2;
    case TJetType::Long: return 4;
    case TJetType::Currency:
    case TJetType::Double:
    case TJetType::DateTime: return 8;
    default: return 0;
    }
}

QByteArray JetText(QStringView text) {
    // The bytes of a leading byte-order mark announce compressed text, so readers would garble all that follows.
    while (text.startsWith(QChar::ByteOrderMark))
        text = text.sliced(1);
    return EncodeText(text, kCodePageUtf16);
}

// A Long 7 followed by a variable Text "ab" gives 17 bytes: the count 2, four bytes of number,
// four of text from offset 6, the end 10, the offset 6, the count 1 and a bitmap of 3.
QByteArray EncodeJetRow(const std::vector<TJetColumn>& columns, const TRow& values) {
    MORVANE_ASSERT(values.size() == columns.size());
    TJetBytes row;
    row.U16(std::ssize(columns));
    QByteArray present((std::ssize(columns) + 7) / 8, '\0');
    std::vector<qsizetype> offsets;

    for (const bool variable : {false, true}) {
        for (qsizetype i = 0; i < std::ssize(columns); ++i) {
            const TJetColumn& column = columns[i];
            if (column.IsVariable() != variable)
                continue;
            // Noted before the null check, so a null gets an offset too, equal to where the next
            // value starts.
            if (variable)
                offsets.push_back(row.size());
            if (values[i].IsNull()) {
                row.Zeros(column.FixedSize());
                continue;
            }
            try {
                AppendValue(row, column, values[i]);
                // A set bit means "not null", except for a Boolean, where it means true; null and
                // false therefore look alike. Column 10 is bit 2 of byte 1.
                if (column.Type != TJetType::Boolean || values[i].ToBoolean())
                    present[i / 8] |= char(1 << i % 8);
            } catch (const EConvertError& error) {
                throw EJetError(Format("Column [%s]: %s", column.Name, error.Message()));
            }
        }
    }

    if (!offsets.empty()) {
        // The end of the data comes first, then the offsets from the last column to the first,
        // then their number. A row without variable columns has none of this.
        row.U16(row.size());
        std::for_each(offsets.rbegin(), offsets.rend(), [&](qsizetype offset) { row.U16(offset); });
        row.U16(std::ssize(offsets));
    }
    row.Raw(present);
    if (row.size() > kMaxRowSize)
        throw EJetError(Format("Record is too large: %d bytes, and Access holds %d", row.size(), kMaxRowSize));
    return row;
}

} // namespace morvane
