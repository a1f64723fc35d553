#include "sqltext/extract/literal_text.h"

namespace morvane {

void AppendHex(QString& out, QByteArrayView bytes) {
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    const qsizetype start = out.size();
    out.resize(start + 2 * bytes.size());
    QChar* digit = out.data() + start;
    for (const char byte : bytes) {
        *digit++ = kDigits[uchar(byte) >> 4];
        *digit++ = kDigits[uchar(byte) & 0xF];
    }
}

void AppendPrefixedHex(QString& out, QByteArrayView bytes) {
    out += bytes.isEmpty() ? u"''" : u"0x";
    AppendHex(out, bytes);
}

void AppendStandardHex(QString& out, QByteArrayView bytes) {
    out += u"x'";
    AppendHex(out, bytes);
    out += u'\'';
}

} // namespace morvane
