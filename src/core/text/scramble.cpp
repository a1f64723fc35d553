#include "core/text/scramble.h"

#include "platform/text/code_page.h"

namespace morvane {
namespace {

constexpr quint8 kDefaultPasswordMask = 0x5A;
constexpr char16_t kZeroDigit = u'`';
constexpr char16_t kPadding = u'~';

QByteArray Masked(QByteArray bytes) {
    const quint8 mask = PasswordMask();
    for (char& byte : bytes)
        byte = static_cast<char>(byte ^ mask);
    return bytes;
}

} // namespace

QString ScrambleText(const QString& text) {
    return EncodeBase64(Masked(text.toUtf8()));
}

QString UnscrambleText(const QString& stored) {
    return DecodeText(Masked(DecodeBase64(stored)), kCodePageUtf8);
}

quint8 PasswordMask() {
    const int mask = qEnvironmentVariableIntValue("MORVANE_PASSWORD_MASK");
    return mask >= 1 && mask <= 255 ? static_cast<quint8>(mask) : kDefaultPasswordMask;
}

QString EncodeBase64(QByteArrayView bytes) {
    QString text;
    for (qsizetype start = 0; start < bytes.size(); start += 3) {
        const qsizetype count = std::min<qsizetype>(3, bytes.size() - start);
        uint group = 0;
        for (int index = 0; index < 3; ++index)
            group = group << 8 | (index < count ? static_cast<quint8>(bytes[start + index]) : 0);
        for (int index = 0; index < 4; ++index) {
            const uint digit = group >> (18 - 6 * index) & 63;
            const char16_t character = digit == 0 ? kZeroDigit : static_cast<char16_t>(u' ' + digit);
            text += QChar(index > count ? kPadding : character);
        }
    }
    return text;
}

QByteArray DecodeBase64(QStringView text) {
    if (text.size() % 4 != 0)
        return {};
    QByteArray bytes;
    for (qsizetype start = 0; start < text.size(); start += 4) {
        const int count = text[start + 2] == kPadding ? 1 : text[start + 3] == kPadding ? 2 : 3;
        uint group = 0;
        for (int index = 0; index < 4; ++index) {
            const char16_t character = index > count ? kZeroDigit : text[start + index].unicode();
            if (character <= u' ' || character > kZeroDigit)
                return {};
            group = group << 6 | ((character - u' ') & 63);
        }
        for (int index = 0; index < count; ++index)
            bytes += static_cast<char>(group >> (16 - 8 * index));
    }
    return bytes;
}

} // namespace morvane
