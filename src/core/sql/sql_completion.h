#pragma once

#include <QString>

#include <optional>

namespace morvane {

/// What code completion needs to know of the text round the caret, which is the count of characters before it.
/// A FROM clause is sought within 500 characters.

/// The FROM clause of the statement at the caret, when it begins before the caret; otherwise empty.
QString FindFromClauseBackward(const QString& text, qsizetype caret);
/// The same when it begins after the caret.
QString FindFromClauseForward(const QString& text, qsizetype caret);

/// The unquoted name, with at most one qualifier, of the table that the alias stands for; empty when there is none.
/// The delimiters are the characters that may surround the alias.
QString FindTableByAlias(const QString& text, const QString& alias, qsizetype caret, const QString& quoteChars,
                         const QString& delimiters);

struct TCallContext {
    /// Unquoted, possibly dotted.
    QString Name;
    int ArgIndex = 0;
};

/// The call in whose argument list the caret stands.
std::optional<TCallContext> FindCallContext(const QString& text, qsizetype caret, QChar openQuote = u'"',
                                            QChar closeQuote = u'"');

} // namespace morvane
