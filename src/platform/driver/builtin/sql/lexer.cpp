/*
 * Cuts a statement into tokens in one pass from left to right, without copying its text. Tokenize
 * asks for tokens until it gets tkEnd. For each, the lexer skips blanks and comments, picks the
 * kind from the first characters and moves `at_` past the token; what it moved over is the token's
 * text. An unclosed comment or quote is a syntax error, while a character that fits nothing else
 * becomes a symbol.
 */
#include "platform/driver/builtin/sql/lexer.h"

#include "platform/driver/builtin/errors.h"

namespace morvane::builtin {
namespace {

bool IsDigit(char16_t c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(char16_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Every unit from 0x80 up counts, so names in other scripts, surrogate pairs included, stay whole.
bool IsWordCharacter(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' || c == '$' || c == '#' ||
           c == '@' || c >= 0x80;
}

class TLexer {
public:
    explicit TLexer(QStringView sql) : at_(sql.utf16()), end_(at_ + sql.size()) {}

    TToken Next() {
        SkipBlanksAndComments();
        const char16_t* start = at_;
        // Must run before the view is made, since Scan moves `at_` to the token's end.
        const TToken::TKind kind = at_ == end_ ? TToken::tkEnd : Scan();
        return {kind, kind == TToken::tkParameter ? parameters_++ : 0, QStringView(start, at_)};
    }

private:
    // Gives 0 past the end, which matches none of the characters looked for, so callers can look
    // ahead without checking the length.
    char16_t Peek(int ahead = 0) const { return ahead < end_ - at_ ? at_[ahead] : 0; }

    void SkipWhile(bool (*matches)(char16_t)) {
        while (at_ != end_ && matches(*at_))
            ++at_;
    }

    void SkipBlanksAndComments() {
        for (SkipWhile(IsSpace); Peek() == '-' || Peek() == '/'; SkipWhile(IsSpace)) {
            // Both "--" and "//" open a comment up to the line break, which the loop then skips as
            // a blank.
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
        // Starts on the opening quote and ends past the closing one. In 'it''s' the search stops
        // at the second quote, finds another right after it, and goes on from there to the last.
        do {
            at_ = std::find(at_ + 1, end_, close);
            if (at_ == end_)
                Fail(kErrorSyntax, "Syntax error: a closing %s is missing", QChar(close));
        } while (++at_ != end_ && *at_ == close);
        return kind;
    }

    TToken::TKind Number() {
        if (Peek() == '0' && (Peek(1) | 0x20) == 'x') {
            SkipWhile(IsWordCharacter);
            return TToken::tkBinary;
        }
        SkipWhile(IsDigit);
        if (Peek() == '.') {
            ++at_;
            SkipWhile(IsDigit);
        }
        // The exponent is taken only when a digit follows it, so "1e+5" is one number, but "1em"
        // is the number 1 and the word em.
        const int sign = Peek(1) == '+' || Peek(1) == '-';
        if ((Peek() | 0x20) == 'e' && IsDigit(Peek(1 + sign))) {
            at_ += 1 + sign;
            SkipWhile(IsDigit);
        }
        return TToken::tkNumber;
    }

    TToken::TKind Scan() {
        const char16_t c = Peek(), next = Peek(1);
        if (IsDigit(c) || (c == '.' && IsDigit(next)))
            return Number();
        // Steps over the prefix to the quote. Next noted the start before this, so the token's
        // text keeps the N.
        if ((c | 0x20) == 'n' && next == '\'')
            ++at_;
        switch (Peek()) {
        case '\'': return Quoted('\'', TToken::tkString);
        case '"': return Quoted('"', TToken::tkQuotedName);
        case '[': return Quoted(']', TToken::tkQuotedName);
        case '?': ++at_; return TToken::tkParameter;
        }
        if (IsWordCharacter(c)) {
            SkipWhile(IsWordCharacter);
            // A name with a single @ is a plain word.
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
