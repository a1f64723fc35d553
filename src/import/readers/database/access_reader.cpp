#include "import/readers/database/access_reader.h"

#include "import/readers/byte_cursor.h"
#include "import/readers/database/binary_values.h"

#include <QUuid>

#include <charconv>
#include <mdbtools.h>

namespace morvane {

namespace {

/// A sign byte, then four 32-bit words with the most significant first.
TDecimal NumericValue(QByteArrayView bytes, int scale) {
    TByteCursor cursor(bytes);
    const bool negative = cursor.Read<quint8>() & 0x80;
    std::array<quint32, 4> words{};
    for (quint32& word : words)
        word = cursor.Read<quint32>();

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
    return ScaledDecimal(negative, digits, scale);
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

TValue StoredValue(const TAccessColumn& column, const QByteArray& bytes) {
    constexpr int kBigInteger = 0x13; // newer than libmdb's list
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
    case MDB_NUMERIC: return NumericValue(bytes, column.Scale);
    case MDB_REPID: return GuidValue(bytes);
    case MDB_TEXT:
    case MDB_MEMO: return QString::fromUtf8(bytes.constData(), bytes.size());
    default: return bytes;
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
