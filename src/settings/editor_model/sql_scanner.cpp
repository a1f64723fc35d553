/*
 * Cuts a line of SQL into tokens that cover it without gaps. ScanLine hands the rest of the line
 * to Continue while a comment or string is open, and otherwise to NextToken, which looks words up
 * in the table that the constructor filled. The caller carries `open` from line to line, in order.
 * Tokens are views, so the line's text must outlive them.
 */
#include "settings/editor_model/sql_scanner.h"

#include "core/sql/sql_names.h"

namespace morvane {
namespace {

bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c.isSurrogate() || c.isMark() || QStringView(u"_@#$").contains(c);
}

QStringView TakeWhile(QStringView text, std::predicate<QChar> auto accepts) {
    return text.first(std::ranges::find_if_not(text, accepts) - text.begin());
}

/// The rest of a comment or string; the first `skip` characters are its opener.
TScannedToken Continue(QStringView rest, qsizetype skip, TSQLLexeme& open) {
    const TSQLLexeme kind = open;
    const QStringView closer = kind == lxString ? QStringView(u"'") : QStringView(u"*/");
    const qsizetype end = rest.indexOf(closer, skip);
    if (end < 0)
        return {kind, rest};
    open = lxSpace;
    return {kind, rest.first(end + closer.size())};
}

QStringView QuotedName(QStringView rest) {
    const qsizetype end = ClosingQuotePos(rest, 0, rest.front());
    // An unclosed name takes the rest of the line but leaves `open` alone, so the next line starts
    // afresh.
    return end < 0 ? rest : rest.first(end + 1);
}

} // namespace

// A quote written twice inside the name is one. A name left open at the end of its line has only its opening quote.
QString TScannedToken::Name() const {
    if (Kind != lxQuotedName)
        return Text.toString();
    const QString name = UnquoteIdentifier(Text.toString());
    return name == Text ? Text.toString().remove(u'"') : name;
}

TSQLScanner::TSQLScanner(const TSQLWordLists& words) {
    for (const QString& word : words.Keywords + words.Functions)
        words_.insert(word.toCaseFolded(), lxKeyword);
    // Inserted last, so a word in both lists counts as a data type.
    for (const QString& word : words.DataTypes)
        words_.insert(word.toCaseFolded(), lxDataType);
}

std::vector<TScannedToken> TSQLScanner::ScanLine(QStringView line, TSQLLexeme& open) const {
    std::vector<TScannedToken> tokens;
    while (!line.isEmpty()) {
        tokens.push_back(open == lxSpace ? NextToken(line, open) : Continue(line, 0, open));
        line = line.sliced(tokens.back().Text.size());
    }
    return tokens;
}

TScannedToken TSQLScanner::NextToken(QStringView rest, TSQLLexeme& open) const {
    const QChar first = rest.front();
    if (first.isSpace())
        return {lxSpace, TakeWhile(rest, [](QChar c) { return c.isSpace(); })};
    // Must come before the name test, which accepts digits too: 2x is one number, not a word.
    if (first.isDigit())
        return {lxNumber, TakeWhile(rest, [](QChar c) { return c.isLetterOrNumber() || c == u'.'; })};
    if (IsNameChar(first)) {
        const QStringView word = TakeWhile(rest, IsNameChar);
        return {words_.value(word.toString().toCaseFolded(), lxIdentifier), word};
    }
    if (first == u'"')
        return {lxQuotedName, QuotedName(rest)};
    if (rest.startsWith(u"--") || rest.startsWith(u"//"))
        return {lxLineComment, rest};
    if (first == u'\'' || rest.startsWith(u"/*")) {
        // Continue reads the kind from `open`, and resets it if the closer is on this line.
        open = first == u'\'' ? lxString : lxBlockComment;
        return Continue(rest, open == lxString ? 1 : 2, open);
    }
    return {lxSymbol, rest.first(1)};
}

} // namespace morvane
