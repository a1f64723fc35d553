#include "driver/builtin/types/cell.h"

#include "driver/builtin/types/cast.h"
#include "driver/builtin/types/temporal_text.h"

#include <QStringEncoder>

namespace morvane::builtin {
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
    // A statement brings a few short literals a row, most of them ASCII, which are copied in less time than the
    // encoder takes to set up.
    constexpr qsizetype kShortText = 64;
    if (text.size() <= kShortText) {
        utf8.resize(size_t(text.size()));
        const char16_t* units = text.utf16();
        qsizetype i = 0;
        for (; i < text.size() && units[i] < 0x80; ++i)
            utf8[i] = char(units[i]);
        if (i == text.size())
            return;
    }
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

namespace {

/// Any cell that is not in its type's stored form. Kept apart so that the reading of stored forms stays short.
[[gnu::noinline]] void AssignConverted(TValue& value, const TCell& cell, const TSqlType& type) {
    switch (type.Kind()) {
    case TTypeKind::Bit: value = IntegerOf(cell, type) != 0; return;
    case TTypeKind::Integer: value = IntegerOf(cell, type); return;
    case TTypeKind::Decimal: value = DecimalOf(cell, type); return;
    case TTypeKind::Real:
    case TTypeKind::Double: value = DoubleOf(cell, type); return;
    case TTypeKind::Date: value = TimestampOf(cell, type).Date; return;
    case TTypeKind::Time: value = TimeOf(cell, type); return;
    case TTypeKind::Timestamp: value = TimestampOf(cell, type); return;
    default: value = StoredValue(cell);
    }
}

} // namespace

// A fetch reads stored values row by row, and nearly all are in the stored form of their type.
void AssignTypedValue(TValue& value, const TCell& cell, const TSqlType& type) {
    const bool isText = cell.Storage == TCell::stText;
    switch (type.Kind()) {
    case TTypeKind::Bit:
        if (cell.Storage == TCell::stInteger)
            return void(value = cell.Integer != 0);
        break;
    case TTypeKind::Integer:
        if (cell.Storage == TCell::stInteger)
            return void(value = cell.Integer);
        break;
    case TTypeKind::Decimal:
        // A text that parses as it stands has no blanks to trim.
        if (auto number = isText ? TDecimal::Parse(cell.Bytes) : std::nullopt)
            return void(value = *std::move(number));
        break;
    case TTypeKind::Real:
    case TTypeKind::Double:
        if (cell.Storage == TCell::stDouble && std::isfinite(cell.Double))
            return void(value = cell.Double);
        break;
    case TTypeKind::Date:
        if (const auto moment = isText ? ParseStoredTimestamp(cell.Bytes) : std::nullopt)
            return void(value = moment->Date);
        break;
    case TTypeKind::Time:
        if (const auto time = isText ? ParseStoredTime(cell.Bytes) : std::nullopt)
            return void(value = *time);
        break;
    case TTypeKind::Timestamp:
        if (const auto moment = isText ? ParseStoredTimestamp(cell.Bytes) : std::nullopt)
            return void(value = *moment);
        break;
    default:
        if (isText)
            return AssignUtf8(value.ResetText(), cell.Bytes);
    }
    if (cell.IsNull())
        value = {};
    else
        AssignConverted(value, cell, type);
}

} // namespace morvane::builtin
