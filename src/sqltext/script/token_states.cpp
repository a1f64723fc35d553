#include "sqltext/script/token_states.h"

#include "core/sql/sql_text.h"

namespace morvane::token_states {

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsHexDigit(char16_t c) {
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool IsCommonWordCharacter(char16_t c) {
    return IsWordChar(c) || (c >= 192 && c <= 255);
}

/// A first character that is no word character, being above 255, is a word by itself.
TScan WordOf(TLookAhead& input, bool (*belongs)(char16_t)) {
    return {TZTokenType::Word, std::max<qsizetype>(input.Skip(0, belongs), 1)};
}

TScan SymbolOf(TLookAhead& input, std::initializer_list<QStringView> composites) {
    for (const QStringView composite : composites) {
        if (input.HasText(0, composite))
            return {TZTokenType::Symbol, composite.size()};
    }
    return {TZTokenType::Symbol, 1};
}

/// Digits with an optional point, from `start` on; nothing when there is no digit.
std::optional<TScan> Mantissa(TLookAhead& input, qsizetype start) {
    const qsizetype wholeEnd = input.Skip(start, IsDigit);
    const bool hasPoint = input[wholeEnd] == u'.';
    const qsizetype end = hasPoint ? input.Skip(wholeEnd + 1, IsDigit) : wholeEnd;
    if (end - start == (hasPoint ? 1 : 0))
        return std::nullopt;
    return TScan{hasPoint ? TZTokenType::Float : TZTokenType::Integer, end};
}

/// The index of the next `quote` from `index` on, or of the end of the input.
qsizetype FindQuote(TLookAhead& input, qsizetype index, char16_t quote) {
    return input.Skip(index, [quote](char16_t c) { return c != quote; });
}

TScan LineComment(TLookAhead& input) {
    return {TZTokenType::Comment, input.Skip(2, [](char16_t c) { return c != u'\r' && c != u'\n'; })};
}

TScan BlockComment(TLookAhead& input) {
    qsizetype index = 2;
    for (; input.Has(index); ++index) {
        if (input.HasText(index, u"*/"))
            return {TZTokenType::Comment, index + 2};
    }
    return {TZTokenType::Comment, index};
}

} // namespace

bool IsSybaseWordCharacter(char16_t c) {
    return IsCommonWordCharacter(c) || c == u'$' || c == u'@' || c == u'#';
}

TScan WhiteSpace(TLookAhead& input) {
    return {TZTokenType::WhiteSpace, input.Skip(0, [](char16_t c) { return c <= u' '; })};
}

TScan Symbol(TLookAhead& input) {
    return SymbolOf(input, {u"<>", u"<=", u">="});
}

TScan Word(TLookAhead& input) {
    return WordOf(input, [](char16_t c) { return IsCommonWordCharacter(c) || c == u'-' || c == u'\''; });
}

TScan Number(TLookAhead& input) {
    return Mantissa(input, input[0] == u'-' ? 1 : 0).value_or(TScan{TZTokenType::Symbol, 1});
}

TScan Quote(TLookAhead& input) {
    const qsizetype close = FindQuote(input, 1, input[0]);
    return input.Has(close) ? TScan{TZTokenType::Quoted, close + 1} : TScan{TZTokenType::Quoted, close, input[0]};
}

TScan SlashComment(TLookAhead& input) {
    if (input.HasText(0, u"/*"))
        return BlockComment(input);
    return input.HasText(0, u"//") ? LineComment(input) : TScan{TZTokenType::Symbol, 1};
}

TScan SybaseSymbol(TLookAhead& input) {
    return SymbolOf(input, {u"<=", u">=", u"<>", u"!<", u"!>", u"!="});
}

TScan SybaseWord(TLookAhead& input) {
    return WordOf(input, IsSybaseWordCharacter);
}

TScan SybaseNumber(TLookAhead& input) {
    if (input.HasText(0, u"0x", Qt::CaseInsensitive))
        return {TZTokenType::HexNumber, input.Skip(2, IsHexDigit)};
    const std::optional<TScan> mantissa = Mantissa(input, 0);
    if (!mantissa)
        return {TZTokenType::Symbol, 1};
    const qsizetype end = mantissa->Length;
    if (input[end] != u'e' && input[end] != u'E')
        return *mantissa;
    const qsizetype digits = end + (input[end + 1] == u'+' || input[end + 1] == u'-' ? 2 : 1);
    return IsDigit(input[digits]) ? TScan{TZTokenType::Float, input.Skip(digits, IsDigit)} : *mantissa;
}

TScan SybaseQuote(TLookAhead& input) {
    const char16_t open = input[0];
    const char16_t close = open == u'[' ? u']' : open;
    const TZTokenType type = open == u'"' || open == u'[' ? TZTokenType::Word : TZTokenType::Quoted;
    qsizetype end = FindQuote(input, 1, close);
    while (open == close && input.Has(end) && input[end + 1] == close)
        end = FindQuote(input, end + 2, close);
    return {type, input.Has(end) ? end + 1 : end};
}

TScan SybaseComment(TLookAhead& input) {
    return input.HasText(0, u"--") ? LineComment(input) : SlashComment(input);
}

} // namespace morvane::token_states
