#include "core/text/conversions.h"

#include "core/text/strings.h"
#include "platform/errors.h"
#include "platform/system/digest.h"
#include "platform/text/locale.h"

#include <cmath>
#include <utility>

namespace morvane {
namespace {

/// The length of the "$" or "0x" that makes a number hexadecimal.
qsizetype HexPrefixLength(QStringView number) {
    if (number.startsWith(u'$'))
        return 1;
    return number.startsWith(u"0x", Qt::CaseInsensitive) ? 2 : 0;
}

} // namespace

QString CharToText(QChar character) {
    const char16_t code = character.unicode();
    return code > u' ' && code < 0x80 ? QString(character) : u'#' + QString::number(code);
}

QChar TextToChar(const QString& text) {
    if (text.size() == 1)
        return text.front();
    return text.startsWith(u'#') ? QChar(text.sliced(1).toUShort()) : QChar();
}

std::optional<qint64> TryStrToInt64(QStringView text) {
    const QStringView number = text.trimmed();
    const qsizetype prefix = HexPrefixLength(number);
    bool valid = false;
    const qint64 value = number.sliced(prefix).toLongLong(&valid, prefix > 0 ? 16 : 10);
    return valid ? std::optional(value) : std::nullopt;
}

std::optional<int> TryStrToInt(QStringView text) {
    const std::optional<qint64> value = TryStrToInt64(text);
    // Eight hexadecimal digits spell a negative number too, such as a colour of the theme.
    const bool fits =
        value && (HexPrefixLength(text.trimmed()) > 0 ? std::in_range<quint32>(*value) : std::in_range<int>(*value));
    return fits ? std::optional(static_cast<int>(*value)) : std::nullopt;
}

int StrToIntDef(const QString& text, int defaultValue) {
    return TryStrToInt(text).value_or(defaultValue);
}

std::optional<double> TryStrToFloat(const QString& text) {
    bool valid = false;
    const double value =
        QString(text).replace(TLocale::System().DecimalSeparator, u'.').replace(u',', u'.').toDouble(&valid);
    return valid && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

QString FloatToStr(double value) {
    return QString::number(value, 'G', 15)
        .remove(u'+')
        .replace("E-0", "E-")
        .replace(u'.', TLocale::System().DecimalSeparator);
}

std::optional<bool> TryStrToBool(const QString& text) {
    if (const std::optional<double> number = TryStrToFloat(text))
        return *number != 0;
    const QString word = text.toLower();
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

bool StrToBoolEx(const QString& text) {
    if (const std::optional<bool> value = TryStrToBool(text))
        return *value;
    if (QStringList{"YES", "Y", "T"}.contains(text, Qt::CaseInsensitive))
        return true;
    if (QStringList{"NO", "N", "F"}.contains(text, Qt::CaseInsensitive))
        return false;
    throw EConvertError(QuoteText(text) + " is not a valid boolean value");
}

QString BufferToHex(QByteArrayView bytes) {
    return QString::fromLatin1(bytes.toByteArray().toHex().toUpper());
}

qsizetype HexToBuffer(QStringView text, void* buffer, qsizetype size) {
    MORVANE_ASSERT(text.size() == 2 * size);
    const qsizetype count = (std::ranges::find_if_not(text, IsHexDigitChar) - text.begin()) / 2;
    std::ranges::copy(QByteArray::fromHex(text.first(2 * count).toLatin1()), static_cast<char*>(buffer));
    return count;
}

QString UrlEncode(const QString& text) {
    return QString::fromLatin1(text.toUtf8().toPercentEncoding({}, "-._~"));
}

QString HashText(const QString& text, int algorithm) {
    return QString::fromLatin1(ComputeDigest(text.toUtf8(), algorithm).toHex());
}

} // namespace morvane
