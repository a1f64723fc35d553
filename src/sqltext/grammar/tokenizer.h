#pragma once

#include "sqltext/grammar/token.h"

#include <QSet>
#include <QStringList>

#include <optional>

namespace morvane {

struct TQuotePair {
    QChar First;
    QChar Second;
};

/// The quote characters of one kind of quoted token.
class TQuotePairs {
public:
    void Add(QChar first, QChar second) { pairs_.push_back({first, second}); }
    void AddSymmetric(QChar quote) { Add(quote, quote); }
    /// The character that closes what `opening` opens; none when it is no opening quote.
    std::optional<QChar> Partner(QChar opening) const;

private:
    std::vector<TQuotePair> pairs_;
};

/// Cuts a text into the tokens that grammars match. It never fails: what is left open runs to the end of the text.
class TTokenizer {
public:
    void AddLineComment(const QString& marker) { lineComments_.append(marker); }
    void AddBlockComment(const QString& start, const QString& end) { blockComments_.push_back({start, end}); }
    /// Operators are tried in the order in which they were added.
    void AddCompositeOperator(const QString& text) { compositeOperators_.append(text); }
    void AddReservedWord(const QString& word) { reservedWords_.insert(word.toUpper()); }
    bool IsReservedWord(QStringView word) const { return reservedWords_.contains(word.toString().toUpper()); }
    TQuotePairs& StringQuotes() { return stringQuotes_; }
    TQuotePairs& IdentifierQuotes() { return identifierQuotes_; }
    /// Apostrophes for strings, double quotes for identifiers.
    void AddStandardQuotes();

    TCompositeToken Tokenize(QStringView text) const;

private:
    struct TCommentMarkers {
        QString Start;
        QString End;
    };
    /// What a reader found at the start of the remaining text.
    struct TReading {
        TTokenKind Kind;
        qsizetype Length;
    };

    TReading Read(QStringView rest) const;
    std::optional<TReading> ReadComment(QStringView rest) const;
    std::optional<TReading> ReadQuoted(QStringView rest) const;
    TReading ReadOperator(QStringView rest) const;

    QStringList lineComments_;
    std::vector<TCommentMarkers> blockComments_;
    TQuotePairs stringQuotes_;
    TQuotePairs identifierQuotes_;
    QStringList compositeOperators_;
    QSet<QString> reservedWords_;
};

struct TParserFactory {
    /// A tokenizer that knows SQL's comments, and as yet no quotes, operators or reserved words.
    static TTokenizer CreateTokenizer();
};

} // namespace morvane
