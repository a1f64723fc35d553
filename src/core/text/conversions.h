#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace morvane {

/// The text forms in which characters, numbers and bytes are stored.

/// A visible ASCII character as itself, any other as "#" and its code.
QString CharToText(QChar character);
/// The reverse; character 0 for anything else.
QChar TextToChar(const QString& text);

/// A decimal number, or a hexadecimal one after "$" or "0x".
std::optional<qint64> TryStrToInt64(QStringView text);
std::optional<int> TryStrToInt(QStringView text);
int StrToIntDef(const QString& text, int defaultValue);
/// Takes a point or a comma as the decimal separator, since a file may have been written in another locale.
std::optional<double> TryStrToFloat(const QString& text);
/// 15 significant digits, with the user's decimal separator.
QString FloatToStr(double value);
/// A number, or "true" or "false" in any case.
std::optional<bool> TryStrToBool(const QString& text);
/// Also takes yes, y, t, no, n and f; raises EConvertError.
bool StrToBoolEx(const QString& text);

/// Two upper-case digits per byte.
QString BufferToHex(QByteArrayView bytes);
/// The text must hold 2 * size characters. Stops at a pair that is not hexadecimal, and gives the bytes written.
qsizetype HexToBuffer(QStringView text, void* buffer, qsizetype size);
/// Every UTF-8 byte but letters and digits as "%" and two digits.
QString UrlEncode(const QString& text);
/// The lower-case hexadecimal digest of the text's UTF-8 bytes, by an algorithm of DigestNames().
QString HashText(const QString& text, int algorithm);

} // namespace morvane
