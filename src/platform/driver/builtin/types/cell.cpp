#include "platform/driver/builtin/types/cell.h"

#include "platform/driver/builtin/types/cast.h"
#include "platform/driver/builtin/types/temporal_text.h"
#include "platform/driver/fetched_values.h"

#include <QStringEncoder>

namespace morvane::builtin {

QString TCell::ToText() const {
    return StoredValue(*this).ToText();
}

void EncodeUtf8(QStringView text, std::string& utf8) {
    // Characters of the basic plane are written here; surrogates, which may be unpaired, are left to Qt.
    constexpr size_t kMostBytesPerUnit = 3;
    utf8.resize(kMostBytesPerUnit * size_t(text.size()));
    char* out = utf8.data();
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit < 0x80) {
            *out++ = char(unit);
        } else if (unit < 0x800) {
            *out++ = char(0xC0 | (unit >> 6));
            *out++ = char(0x80 | (unit & 0x3F));
        } else if (!character.isSurrogate()) {
            *out++ = char(0xE0 | (unit >> 12));
            *out++ = char(0x80 | ((unit >> 6) & 0x3F));
            *out++ = char(0x80 | (unit & 0x3F));
        } else {
            QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
            utf8.resize(encoder.requiredSpace(text.size()));
            utf8.resize(encoder.appendToBuffer(utf8.data(), text) - utf8.data());
            return;
        }
    }
    utf8.resize(size_t(out - utf8.data()));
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
    case TTypeKind::Date: value = TimestampOf(cell, type).Date; return;
    case TTypeKind::Time: value = TimeOf(cell, type); return;
    case TTypeKind::Timestamp: value = TimestampOf(cell, type); return;
    default:
        if (cell.Storage == TCell::stText)
            AssignUtf8(value.ResetText(), cell.Bytes);
        else
            value = StoredValue(cell);
    }
}

} // namespace morvane::builtin
