/*
 * Turns the text of string, number and binary tokens into values. LiteralCell picks the way by
 * token kind and writes the decoded bytes into the caller's buffer, from which the cell may
 * borrow, so the buffer must stay unchanged while the cell is in use. LiteralValue builds on it
 * for callers that want a value without keeping a buffer. The two resolving functions work in
 * place, which is possible because their output never outgrows their input.
 */
#include "driver/builtin/sql/literals.h"

#include "driver/builtin/errors.h"
#include "driver/builtin/types/cast.h"

#include <charconv>

namespace morvane::builtin {
namespace {

/// -1 for what is no hexadecimal digit.
int HexValue(char c) {
    const char lower = char(c | 0x20);
    return c >= '0' && c <= '9' ? c - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

TCell StringCell(QStringView token, std::string& buffer) {
    // Drops the opening quote, or N and the quote, and the closing quote.
    const QStringView body = token.sliced(token.front() == '\'' ? 1 : 2).chopped(1);
    EncodeUtf8(body, buffer);
    if (buffer.find('\'') != buffer.npos) {
        size_t kept = 0;
        // The lexer lets a quote into the body only as a pair, so each one found is kept and its
        // twin skipped. This comes before the escapes, because a quote spelled \x27 stands alone
        // and must not swallow its neighbour.
        for (size_t i = 0; i < buffer.size(); i += buffer[i] == '\'' ? 2 : 1)
            buffer[kept++] = buffer[i];
        buffer.resize(kept);
    }
    ResolveEscapes(buffer);
    return TCell::OfText(buffer);
}

TCell NumberCell(QStringView token, bool negated, std::string& buffer) {
    // The sign goes in front before parsing, as -9223372036854775808 fits into 64 bits only
    // together with it.
    buffer.resize(negated + size_t(token.size()));
    char* out = buffer.data();
    if (negated)
        *out++ = '-';
    for (const QChar c : token)
        *out++ = char(c.unicode());
    qint64 whole = 0;
    const auto [end, error] = std::from_chars(buffer.data(), buffer.data() + buffer.size(), whole);
    // 1.5 stops at the point and 9223372036854775808 overflows; both go on below and stay exact as
    // text, unless an exponent makes them a double.
    if (error == std::errc() && end == buffer.data() + buffer.size())
        return TCell::OfInteger(whole);
    const TCell text = TCell::OfText(buffer);
    const bool hasExponent = std::ranges::any_of(buffer, [](char c) { return (c | 0x20) == 'e'; });
    return hasExponent ? TCell::OfDouble(DoubleOf(text, btDouble)) : text;
}

} // namespace

void ResolveEscapes(std::string& utf8) {
    size_t kept = utf8.find('\\');
    if (kept == utf8.npos)
        return;
    // Looking ahead stops at the string's terminator, which matches nothing.
    for (size_t i = kept; i < utf8.size();) {
        char c = utf8[i++];
        if (c == '\\' && (utf8[i] == '\\' || utf8[i] == 'n')) {
            // Both characters are consumed, so in \\n the second backslash cannot start a line
            // break of its own.
            c = utf8[i++] == 'n' ? '\n' : '\\';
        } else if (c == '\\' && (utf8[i] | 0x20) == 'x' && HexValue(utf8[i + 1]) >= 0 && HexValue(utf8[i + 2]) >= 0) {
            c = char(HexValue(utf8[i + 1]) * 16 + HexValue(utf8[i + 2]));
            i += 3;
        }
        utf8[kept++] = c;
    }
    utf8.resize(kept);
}

bool ResolveHexadecimal(std::string& text) {
    if ((!text.starts_with("0x") && !text.starts_with("0X")) ||
        std::any_of(text.begin() + 2, text.end(), [](char c) { return HexValue(c) < 0; }))
        return false;
    // An odd number of digits begins with half a byte.
    text[1] = '0';
    size_t kept = 0;
    // For 0xABC the length is 5, so reading starts at the x, now a 0, and gives the bytes 0A and
    // BC. For 0xAB it starts behind the prefix, and a bare 0x gives no bytes.
    for (size_t i = 2 - text.size() % 2; i < text.size(); i += 2)
        text[kept++] = char(HexValue(text[i]) * 16 + HexValue(text[i + 1]));
    text.resize(kept);
    return true;
}

TCell LiteralCell(const TToken& token, bool negated, std::string& buffer) {
    if (token.Kind == TToken::tkString)
        return StringCell(token.Text, buffer);
    if (token.Kind == TToken::tkNumber)
        return NumberCell(token.Text, negated, buffer);
    EncodeUtf8(token.Text, buffer);
    if (!ResolveHexadecimal(buffer))
        Fail(kErrorSyntax, "Syntax error near '%s'", token.Text.left(40));
    return TCell::OfBytes(buffer);
}

TValue LiteralValue(const TToken& token, bool negated) {
    std::string buffer, unused;
    const TCell cell = LiteralCell(token, negated, buffer);
    if (cell.Storage != TCell::stText)
        return StoredValue(cell);
    // Text storage comes from strings and from numbers kept exact, so the token kind has to tell
    // them apart.
    if (token.Kind == TToken::tkNumber)
        return DecimalOf(cell, btNumeric);
    return StoredValue(Cast(cell, btLongVarchar, unused));
}

} // namespace morvane::builtin
