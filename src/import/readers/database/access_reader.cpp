#include "import/readers/database/access_reader.h"

#include "import/readers/byte_cursor.h"
#include "import/readers/database/binary_values.h"

#include <QUuid>

#include <charconv>
#include <mdbtools.h>

namespace morvane {

namespace {

/// The decimal digits of a 128-bit number, given as four 32-bit words with the most significant first.
std::string Digits(std::array<quint32, 4> words) {
    std::string digits;
    while (words != decltype(words){}) {
        quint64 carry = 0;
        for (quint32& word : words) {
            carry = carry << 32 | word;
            word = static_cast<quint32>(carry / 10);
            carry %= 10;
        }
        digits.insert(digits.begin(), static_cast<char>('0' + carry));
    }
    return digits;
}

/// A sign byte, then four 32-bit words with the most significant first.
TDecimal NumericValue(QByteArrayView bytes, int scale) {
    TByteCursor cursor(bytes);
    const bool negative = cursor.Read<quint8>() & 0x80;
    std::array<quint32, 4> words{};
    for (quint32& word : words)
        word = cursor.Read<quint32>();
    return ScaledDecimal(negative, Digits(words), scale);
}

/// A calculated decimal has a form of its own: 2 bytes unused, the scale, a sign byte, then a 96-bit magnitude as its
/// high 32 bits and its low 64.
TDecimal CalculatedDecimalValue(QByteArrayView bytes) {
    constexpr int kMostDigits = 28;
    TByteCursor cursor(bytes);
    const auto scale = cursor.Skip(2).Read<quint8>();
    const bool negative = cursor.Read<quint8>() & 0x80;
    const auto high = cursor.Read<quint32>();
    const auto low = cursor.Read<quint64>();
    if (scale > kMostDigits)
        FailAsDamagedSource();
    return ScaledDecimal(negative, Digits({0, high, static_cast<quint32>(low >> 32), static_cast<quint32>(low)}),
                         scale);
}

/// Widened through its digits, so that a stored 0.1 does not turn into 0.10000000149.
double SingleValue(float single) {
    std::array<char, 32> digits{};
    double value = single;
    std::from_chars(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), single).ptr, value);
    return value;
}

TValue DateTimeValue(double serial) {
    const std::optional<TTimestamp> moment = TTimestamp::FromSerial(serial);
    return moment ? TValue(*moment) : TValue(serial);
}

QString GuidValue(QByteArrayView bytes) {
    QByteArray guid = TByteCursor(bytes).Take(16).toByteArray();
    // The first three groups are little-endian numbers.
    for (const auto& [start, end] : {std::pair{0, 4}, {4, 6}, {6, 8}})
        std::reverse(guid.begin() + start, guid.begin() + end);
    return QUuid::fromRfc4122(guid).toString().toUpper();
}

/// "0000000000000738945:000000045296" "1234567" ":7": days since 0001-01-01, seconds of the day and their tenths of a
/// microsecond, all in ASCII. What does not spell a moment is refused: as text it would land in a text column.
TValue ExtendedDateTimeValue(const TAccessColumn& column, const QByteArray& bytes) {
    const QByteArrayView text = QByteArrayView(bytes).first(qstrnlen(bytes.constData(), bytes.size()));
    const auto number = [&](qsizetype start, qsizetype size) {
        bool ok = text.size() >= start + size;
        const qint64 value = ok ? text.sliced(start, size).toLongLong(&ok) : 0;
        return ok && value >= 0 ? std::optional(value) : std::nullopt;
    };
    const std::optional<qint64> days = number(0, 19), seconds = number(20, 12), ticks = number(32, 7);
    constexpr qint64 kSecondsPerDay = 86'400;
    if (days && seconds && ticks && text[19] == ':' && *days < 3'652'059 && *seconds < kSecondsPerDay)
        return TTimestamp{TDate::FromSerial(int(*days) + TDate{1, 1, 1}.Serial()),
                          TTime::FromMicrosecondsOfDay(*seconds * 1'000'000 + *ticks / 10)};
    throw EConvertError(
        QStringLiteral("Column \"%1\" holds \"%2\", which is not a moment of the type Date/Time Extended")
            .arg(column.Name, QString::fromLatin1(text)));
}

TValue StoredValue(const TAccessColumn& column, const QByteArray& bytes) {
    // Newer than libmdb's list.
    constexpr int kBigInteger = 0x13, kExtendedDateTime = 0x14;
    switch (column.Type) {
    case MDB_BOOL: return NumberAt<quint8>(bytes) != 0;
    case MDB_BYTE: return NumberAt<quint8>(bytes);
    case MDB_INT: return NumberAt<qint16>(bytes);
    case MDB_LONGINT:
    case MDB_COMPLEX: return NumberAt<qint32>(bytes);
    case kBigInteger: return NumberAt<qint64>(bytes);
    case MDB_MONEY: return CurrencyValue(bytes);
    case MDB_FLOAT: return SingleValue(NumberAt<float>(bytes));
    case MDB_DOUBLE: return NumberAt<double>(bytes);
    case MDB_DATETIME: return DateTimeValue(NumberAt<double>(bytes));
    case MDB_NUMERIC: return column.IsCalculated ? CalculatedDecimalValue(bytes) : NumericValue(bytes, column.Scale);
    case MDB_REPID: return GuidValue(bytes);
    case MDB_TEXT:
    case MDB_MEMO: return QString::fromUtf8(bytes.constData(), bytes.size());
    case kExtendedDateTime: return ExtendedDateTimeValue(column, bytes);
    case MDB_BINARY:
    case MDB_OLE: return bytes;
    default:
        throw EError(QStringLiteral("Column \"%1\" has the type 0x%2, which cannot be read")
                         .arg(column.Name)
                         .arg(column.Type, 2, 16, QLatin1Char('0')));
    }
}

} // namespace

TDocImportAccess::TDocImportAccess(const QString& fileName, const QString& password, const QString& tableName)
    : TTableImport(fileName), scan_(fileName, password, tableName) {
    for (const TAccessColumn& column : scan_.Columns())
        AddColumn(column.Name);
}

bool TDocImportAccess::ReadRecord() {
    if (!scan_.Fetch(stored_))
        return false;
    for (const int column : BoundColumns())
        Row()[column] = stored_[column] ? StoredValue(scan_.Columns()[column], *stored_[column]) : TValue();
    return true;
}

} // namespace morvane
