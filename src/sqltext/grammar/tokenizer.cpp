/*
 * Cuts a text into consecutive tokens that cover it without gaps. Tokenize calls Read on what is
 * left, and the first reader that recognises the start decides the kind and the length. Lengths
 * count UTF-16 characters until Tokenize turns them into byte offsets. Quotes, operators and
 * reserved words have to be added before tokenizing, since CreateTokenizer supplies only the
 * comment markers.
 */
#include "sqltext/grammar/tokenizer.h"

#include <algorithm>

namespace morvane {

namespace {

// A character that is neither in this set nor a blank belongs to a word. That includes #, so a#b
// is one word, although a # at the start of a token can open a comment.
constexpr QStringView kBreakCharacters = u"`;:=<>()[]\"!,.+-*/\\'~";
constexpr QStringView kWhiteSpaceCharacters = u"\t\n\v\f\r \u00A0";
constexpr qsizetype kBytesPerCharacter = 2;

bool IsWhiteSpace(QChar c) {
    return kWhiteSpaceCharacters.contains(c);
}

bool IsWordCharacter(QChar c) {
    return !IsWhiteSpace(c) && !kBreakCharacters.contains(c);
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsInsideLine(QChar c) {
    return c != u'\r' && c != u'\n';
}

qsizetype RunLength(QStringView text, bool (*belongs)(QChar)) {
    return std::find_if_not(text.begin(), text.end(), belongs) - text.begin();
}

/// The length up to and including the first `end` at or after `from`; the whole text when there is none.
qsizetype LengthThrough(QStringView text, QStringView end, qsizetype from) {
    const qsizetype found = text.indexOf(end, from);
    return found < 0 ? text.size() : found + end.size();
}

/// The length of a line with its end, which is one or two line-break characters.
qsizetype LineLength(QStringView text) {
    qsizetype length = RunLength(text, IsInsideLine);
    for (int breaks = 0; breaks < 2 && length < text.size() && !IsInsideLine(text[length]); ++breaks)
        ++length;
    return length;
}

bool StartsNumber(QStringView text) {
    return IsDigit(text[0]) || (text[0] == u'.' && text.size() > 1 && IsDigit(text[1]));
}

// Takes at most one point and one x, and A to F only after the x. So 0x1F is one number, while
// 1.5.2 gives 1.5 and then .2.
qsizetype NumberLength(QStringView text) {
    bool hasPoint = false;
    bool isHex = false;
    qsizetype length = 0;
    for (const QChar c : text) {
        if (c == u'.' && !hasPoint)
            hasPoint = true;
        else if ((c == u'x' || c == u'X') && !isHex)
            isHex = true;
        else if (!IsDigit(c) && !(isHex && c >= u'A' && c <= u'F'))
            break;
        ++length;
    }
    return length;
}

/// A line comment always ends in one line feed, so that whatever is written after it is not commented out.
QString TokenText(TTokenKind kind, QStringView source) {
    // The token's text can differ in length from its source here; Start and End still give the
    // real extent.
    if (kind == TTokenKind::LineComment)
        return source.first(RunLength(source, IsInsideLine)).toString() + u'\n';
    return source.toString();
}

} // namespace

std::optional<QChar> TQuotePairs::Partner(QChar opening) const {
    const auto pair = std::ranges::find(pairs_, opening, &TQuotePair::First);
    return pair == pairs_.end() ? std::nullopt : std::optional(pair->Second);
}

void TTokenizer::AddStandardQuotes() {
    stringQuotes_.AddSymmetric(u'\'');
    identifierQuotes_.AddSymmetric(u'"');
}

TCompositeToken TTokenizer::Tokenize(QStringView text) const {
    TCompositeToken tokens;
    qsizetype position = 0;
    const auto add = [&](TReading reading) {
        // In "a b" the b gets Start 4 and End 6. The position must advance only after both offsets
        // are taken.
        tokens.push_back({reading.Kind, TokenText(reading.Kind, text.sliced(position, reading.Length)),
                          position * kBytesPerCharacter, (position + reading.Length) * kBytesPerCharacter});
        position += reading.Length;
    };
    // The loop ends because each reading takes at least one character, so an empty composite
    // operator must not be added.
    while (position < text.size())
        add(Read(text.sliced(position)));
    add({TTokenKind::EndOfText, 0});
    return tokens;
}

TTokenizer::TReading TTokenizer::Read(QStringView rest) const {
    if (IsWhiteSpace(rest[0]))
        return {TTokenKind::WhiteSpace, RunLength(rest, IsWhiteSpace)};
    if (const auto comment = ReadComment(rest))
        return *comment;
    if (const auto quoted = ReadQuoted(rest))
        return *quoted;
    if (StartsNumber(rest))
        return {TTokenKind::Number, NumberLength(rest)};
    if (const qsizetype length = RunLength(rest, IsWordCharacter))
        return {IsReservedWord(rest.first(length)) ? TTokenKind::ReservedWord : TTokenKind::Word, length};
    return ReadOperator(rest);
}

std::optional<TTokenizer::TReading> TTokenizer::ReadComment(QStringView rest) const {
    for (const QString& marker : lineComments_) {
        if (rest.startsWith(marker, Qt::CaseInsensitive))
            return TReading{TTokenKind::LineComment, LineLength(rest)};
    }
    for (const auto& [start, end] : blockComments_) {
        if (rest.startsWith(start, Qt::CaseInsensitive))
            return TReading{TTokenKind::BlockComment, LengthThrough(rest, end, start.size())};
    }
    return std::nullopt;
}

std::optional<TTokenizer::TReading> TTokenizer::ReadQuoted(QStringView rest) const {
    const std::optional<QChar> identifierClose = identifierQuotes_.Partner(rest[0]);
    // A character registered for both kinds opens an identifier.
    const std::optional<QChar> close = identifierClose ? identifierClose : stringQuotes_.Partner(rest[0]);
    if (!close)
        return std::nullopt;
    // The first round steps over the opening quote, each further one over the second half of a doubled quote.
    qsizetype length = 0;
    // For 'it''s' the length goes from 0 to 4, where another quote stands, and then to 7. The
    // token's text keeps all the quotes as written.
    do {
        length = LengthThrough(rest, QStringView(&*close, 1), length + 1);
    } while (length < rest.size() && rest[length] == *close);
    return TReading{identifierClose ? TTokenKind::QuotedIdentifier : TTokenKind::QuotedString, length};
}

TTokenizer::TReading TTokenizer::ReadOperator(QStringView rest) const {
    // The first hit wins, so a longer operator must be added before its own beginning: <=> before
    // <=.
    for (const QString& composite : compositeOperators_) {
        if (rest.startsWith(composite, Qt::CaseInsensitive))
            return {TTokenKind::CompositeOperation, composite.size()};
    }
    return {TTokenKind::Break, 1};
}

TTokenizer TParserFactory::CreateTokenizer() {
    TTokenizer tokenizer;
    for (const char* marker : {"--", "#", "//"})
        tokenizer.AddLineComment(marker);
    tokenizer.AddBlockComment("/*", "*/");
    return tokenizer;
}

} // namespace morvane
