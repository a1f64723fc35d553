/*
 * Walks once over UTF-16 text and cuts it into tokens that are views into that text, so the text
 * must outlive them. Tokenize calls the lexer until it returns the end token; each call skips
 * blanks and comments, remembers where it stands, and lets a scan move the position past one
 * token. Quotes, prefixes and escapes stay in the token for a later step to resolve. An unclosed
 * comment or quote fails as a syntax error.
 */
#include "driver/builtin/sql/lexer.h"

#include "driver/builtin/errors.h"

namespace morvane::builtin {
namespace {

class TLexer {
public:
    explicit TLexer(QStringView sql) : at_(sql.utf16()), end_(at_ + sql.size()) {}

    TToken Next() {
        SkipBlanksAndComments();
        const char16_t* start = at_;
        const TToken::TKind kind = at_ == end_ ? TToken::tkEnd : Scan();
        return {kind, kind == TToken::tkParameter ? parameters_++ : 0, QStringView(start, at_)};
    }

private:
    // Gives 0 past the end, so that looking ahead needs no check of its own. The end itself is
    // told by position, since a 0 may also stand in the text.
    char16_t Peek(int ahead = 0) const { return ahead < end_ - at_ ? at_[ahead] : 0; }

    void SkipWhile(bool (*matches)(char16_t)) {
        while (at_ != end_ && matches(*at_))
            ++at_;
    }

    void SkipBlanksAndComments() {
        for (SkipWhile(IsSqlSpace); Peek() == '-' || Peek() == '/'; SkipWhile(IsSqlSpace)) {
            // Two equal characters are "--" or "//", and both run to the end of the line.
            if (Peek(1) == Peek()) {
                SkipWhile([](char16_t c) { return c != '\n' && c != '\r'; });
            } else if (Peek() == '/' && Peek(1) == '*') {
                const qsizetype close = QStringView(at_, end_).indexOf(u"*/", 2);
                if (close < 0)
                    Fail(kErrorSyntax, "Syntax error: a comment is not closed");
                at_ += close + 2;
            } else {
                return;
            }
        }
    }

    /// A doubled closing quote stands for itself.
    TToken::TKind Quoted(char16_t close, TToken::TKind kind) {
        // Expects to stand on the opening quote and ends behind the closing one. In 'it''s' the
        // first search stops at the third quote's left neighbour, sees another quote next to it
        // and searches on to the last.
        do {
            at_ = std::find(at_ + 1, end_, close);
            if (at_ == end_)
                Fail(kErrorSyntax, "Syntax error: a closing %s is missing", QChar(close));
        } while (++at_ != end_ && *at_ == close);
        return kind;
    }

    TToken::TKind Number() {
        if (Peek() == '0' && (Peek(1) | 0x20) == 'x') {
            // Takes all word characters, not just hexadecimal digits, so that 0x1G stays one token
            // and is refused as a whole by LiteralCell.
            SkipWhile(IsSqlWordCharacter);
            return TToken::tkBinary;
        }
        at_ = EndOfNumber(at_, end_);
        return TToken::tkNumber;
    }

    TToken::TKind Scan() {
        const char16_t c = Peek(), next = Peek(1);
        // Digits are word characters too, so numbers have to be tried before words.
        if (IsSqlDigit(c) || (c == '.' && IsSqlDigit(next)))
            return Number();
        // Steps over the prefix of N'...' only; the token's text still begins with the N.
        if ((c | 0x20) == 'n' && next == '\'')
            ++at_;
        switch (Peek()) {
        case '\'': return Quoted('\'', TToken::tkString);
        case '"': return Quoted('"', TToken::tkQuotedName);
        case '[': return Quoted(']', TToken::tkQuotedName);
        case '?': ++at_; return TToken::tkParameter;
        }
        if (IsSqlWordCharacter(c)) {
            SkipWhile(IsSqlWordCharacter);
            return c == '@' && next == '@' ? TToken::tkVariable : TToken::tkWord;
        }
        const bool isPair = (next == '=' && (c == '<' || c == '>' || c == '!')) || (c == '<' && next == '>') ||
                            (c == '|' && next == '|');
        at_ += isPair ? 2 : 1;
        return TToken::tkSymbol;
    }

    const char16_t* at_;
    const char16_t* end_;
    int parameters_ = 0;
};

} // namespace

const char16_t* EndOfNumber(const char16_t* at, const char16_t* end) {
    const auto skipDigits = [&] {
        while (at != end && IsSqlDigit(*at))
            ++at;
    };
    const auto peek = [&](int ahead) { return ahead < end - at ? at[ahead] : char16_t(0); };
    skipDigits();
    if (peek(0) == '.') {
        ++at;
        skipDigits();
    }
    // In 1e-5 the sign shifts the digit that is looked for from place 1 to place 2. Without a
    // digit there the "e" is no exponent, so 1else gives 1 and leaves else to the next token.
    const int sign = peek(1) == '+' || peek(1) == '-';
    if ((peek(0) | 0x20) == 'e' && IsSqlDigit(peek(1 + sign))) {
        at += 1 + sign;
        skipDigits();
    }
    return at;
}

std::vector<TToken> Tokenize(QStringView sql) {
    constexpr size_t kUsualTokenCount = 64;
    std::vector<TToken> tokens;
    tokens.reserve(kUsualTokenCount);
    TLexer lexer(sql);
    do
        tokens.push_back(lexer.Next());
    while (tokens.back().Kind != TToken::tkEnd);
    return tokens;
}

} // namespace morvane::builtin
