#pragma once

#include "driver/builtin/sql/lexer.h"

#include <QStringList>

#include <string_view>

namespace morvane::builtin {

inline bool SameName(QStringView left, QStringView right) {
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

struct TOwnedName {
    /// Empty when the statement names none.
    QString Owner;
    QString Name;
};

/// Reads the tokens of a text from left to right. A phrase is upper-case words and symbols, separated by blanks.
/// What takes a token raises a syntax error when another stands there.
class TTokenStream {
public:
    explicit TTokenStream(QString sql) : sql_(std::move(sql)), tokens_(Tokenize(sql_)) {}

    const TToken& Peek(size_t ahead = 0) const { return tokens_[std::min(position_ + ahead, tokens_.size() - 1)]; }
    const TToken& Take();
    size_t Position() const { return position_; }
    void Seek(size_t position) { position_ = position; }
    /// The text from the token at `start` to the last one taken, as it was written.
    QStringView TextFrom(size_t start) const;

    bool Is(std::string_view phrase, size_t ahead = 0) const { return Match(phrase, ahead) > 0; }
    bool IsAny(std::initializer_list<std::string_view> phrases) const;
    bool Accept(std::string_view phrase);
    /// The position in the list of the phrase that it took; -1 when none stands here.
    int AcceptOneOf(std::initializer_list<std::string_view> phrases);
    int ExpectOneOf(std::initializer_list<std::string_view> phrases);
    void Expect(std::string_view phrase);

    bool AtEnd() const { return Peek().Kind == TToken::tkEnd; }
    bool AtStatementEnd() const { return AtEnd() || Is(";"); }
    void ExpectStatementEnd() const;
    [[noreturn]] void FailSyntax() const;
    /// Of the next token, counted from 1.
    qsizetype Line() const;

    /// A quoted name, or a word that is not reserved.
    bool IsName(size_t ahead = 0) const;
    QString Name();
    /// Up to `most` names separated by points.
    QStringList DottedName(int most);
    TOwnedName OwnedName();
    /// Names separated by commas, and the same in parentheses.
    QStringList Names();
    QStringList NamesInParentheses();
    QString String();
    QString NameOrString();
    /// A word, a quoted name or a string. A failure does not show it.
    QString Password();
    qint64 Integer();

    /// Takes one token, or a whole pair of parentheses.
    void Skip();
    /// Takes a pair of parentheses, and answers what stands between them.
    QString TextInParentheses();
    /// Takes tokens, at least one, up to a phrase that stands outside parentheses or to the statement's end.
    QString TextUntil(std::initializer_list<std::string_view> phrases);

private:
    /// The number of tokens that the phrase covers; 0 when it does not stand there.
    size_t Match(std::string_view phrase, size_t ahead) const;

    QString sql_;
    std::vector<TToken> tokens_;
    size_t position_ = 0;
};

/// The name that a word or a quoted name spells.
QString NameOf(const TToken& token);

} // namespace morvane::builtin
