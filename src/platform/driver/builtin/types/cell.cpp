#include "platform/driver/builtin/types/cell.h"

#include "platform/driver/builtin/types/cast.h"
#include "platform/driver/builtin/types/temporal_text.h"
#include "platform/driver/fetched_values.h"

#include <QStringEncoder>

namespace morvane::builtin {
namespace {

bool ReadDigits(const char* text, int width, int& number) {
    number = 0;
    for (int i = 0; i < width; ++i) {
        const unsigned digit = unsigned(text[i] - '0');
        if (digit > 9)
            return false;
        number = number * 10 + int(digit);
    }
    return true;
}

/// Reads a date or a timestamp in the one form that the engine stores, "2024-03-18 05:16:51.250000" or a head of it,
/// and nothing else: the general parser, which takes every other form, costs more, and a fetch reads such values
/// row by row.
std::optional<TTimestamp> StoredTimestamp(const TCell& cell) {
    const std::string_view text = cell.Bytes;
    const char* const at = text.data();
    const size_t size = text.size();
    if (cell.Storage != TCell::stText || (size != 10 && size != 19 && size != 26))
        return {};
    TTimestamp moment;
    auto& [date, time] = moment;
    if (!ReadDigits(at, 4, date.Year) || at[4] != '-' || !ReadDigits(at + 5, 2, date.Month) || at[7] != '-' ||
        !ReadDigits(at + 8, 2, date.Day))
        return {};
    if (size > 10 && (at[10] != ' ' || !ReadDigits(at + 11, 2, time.Hour) || at[13] != ':' ||
                      !ReadDigits(at + 14, 2, time.Minute) || at[16] != ':' || !ReadDigits(at + 17, 2, time.Second)))
        return {};
    if (size > 19 && (at[19] != '.' || !ReadDigits(at + 20, 6, time.Microsecond)))
        return {};
    return moment.IsValid() ? std::optional(moment) : std::nullopt;
}

TTimestamp ReadTimestamp(const TCell& cell, const TSqlType& type) {
    if (const std::optional<TTimestamp> moment = StoredTimestamp(cell))
        return *moment;
    return TimestampOf(cell, type);
}

} // namespace

QString TCell::ToText() const {
    return StoredValue(*this).ToText();
}

namespace {

// A shorter text is encoded into room for the worst case, three bytes a character, which is quickest. A longer one
// gets room for what it needs: the room is filled with zeros first, and a text of 50 MB would take 150.
constexpr qsizetype kLongText = 1 << 16;

/// The bytes of the text's UTF-8, or a few more: each half of a surrogate pair counts three, as a lone one becomes
/// U+FFFD.
size_t Utf8Room(QStringView text) {
    size_t bytes = 0;
    for (const QChar c : text)
        bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
    return bytes;
}

} // namespace

void EncodeUtf8(QStringView text, std::string& utf8) {
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    if (text.size() < kLongText) {
        utf8.resize(encoder.requiredSpace(text.size()));
    } else {
        utf8.clear(); // what it held need not be copied when it grows
        utf8.resize(Utf8Room(text));
    }
    utf8.resize(encoder.appendToBuffer(utf8.data(), text) - utf8.data());
}

TCell ToCell(const TValue& value, std::string& buffer) {
    buffer.clear();
    switch (value.Kind()) {
    case TValueKind::Null: return {};
    case TValueKind::Boolean:
    case TValueKind::Integer: return TCell::OfInteger(value.ToInteger());
    case TValueKind::Double: return TCell::OfDouble(value.ToDouble());
    case TValueKind::Decimal: return TCell::OfText(value.GetIf<TDecimal>()->Ascii());
    case TValueKind::Bytes: {
        const QByteArray& bytes = *value.GetIf<QByteArray>();
        return TCell::OfBytes({bytes.constData(), size_t(bytes.size())});
    }
    case TValueKind::Date: AppendStored(buffer, *value.GetIf<TDate>()); break;
    case TValueKind::Time: AppendStored(buffer, *value.GetIf<TTime>()); break;
    case TValueKind::Timestamp: AppendStored(buffer, *value.GetIf<TTimestamp>()); break;
    case TValueKind::Text: EncodeUtf8(*value.GetIf<QString>(), buffer); break;
    }
    return TCell::OfText(buffer);
}

TValue StoredValue(const TCell& cell) {
    TValue value;
    switch (cell.Storage) {
    case TCell::stNull: break;
    case TCell::stInteger: return cell.Integer;
    case TCell::stDouble: return cell.Double;
    case TCell::stBytes: return QByteArray(cell.Bytes.data(), qsizetype(cell.Bytes.size()));
    case TCell::stText: AssignUtf8(value.ResetText(), cell.Bytes); break;
    }
    return value;
}

void AssignValue(TValue& value, const TCell& cell, const TSqlType& type) {
    if (cell.IsNull()) {
        value = {};
        return;
    }
    switch (type.Kind()) {
    case TTypeKind::Bit: value = IntegerOf(cell, type) != 0; return;
    case TTypeKind::Integer: value = IntegerOf(cell, type); return;
    case TTypeKind::Decimal: value = DecimalOf(cell, type); return;
    case TTypeKind::Real:
    case TTypeKind::Double: value = DoubleOf(cell, type); return;
    case TTypeKind::Date: value = ReadTimestamp(cell, type).Date; return;
    case TTypeKind::Time: value = TimeOf(cell, type); return;
    case TTypeKind::Timestamp: value = ReadTimestamp(cell, type); return;
    default:
        if (cell.Storage == TCell::stText)
            AssignUtf8(value.ResetText(), cell.Bytes);
        else
            value = StoredValue(cell);
    }
}

} // namespace morvane::builtin
