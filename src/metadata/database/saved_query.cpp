#include "metadata/database/saved_query.h"

#include "metadata/database/database.h"
#include "metadata/objects/script_text.h"
#include "sqltext/grammar/tokenizer.h"

#include <algorithm>

namespace morvane {

const TKindFacts& TMetaQuery::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {.Display = &kQueryDisplay,
                                          .ObjectKind = okQuery,
                                          .ListClass = &TMetaQueries::StaticClass,
                                          .Standing = {.HasOwner = false}};
    return kFacts;
}

namespace {

/// The statement from its first word on: blanks and comments before it never change what it is.
QStringView WithoutLeadingComments(QStringView sql) {
    for (;;) {
        sql = sql.trimmed();
        if (sql.startsWith(u"--") || sql.startsWith(u"//")) {
            const qsizetype end = sql.indexOf(u'\n');
            sql = end < 0 ? QStringView() : sql.sliced(end + 1);
        } else if (sql.startsWith(u"/*")) {
            const qsizetype end = sql.indexOf(u"*/", 2);
            sql = end < 0 ? QStringView() : sql.sliced(end + 2);
        } else {
            return sql;
        }
    }
}

/// The statement without a ";" that only comments follow: inside a query it is an error, and a comment does not make
/// it any less the statement's end.
QString WithoutClosingSemicolon(const QString& sql) {
    TTokenizer tokenizer;
    tokenizer.AddLineComment("--");
    tokenizer.AddLineComment("//");
    tokenizer.AddBlockComment("/*", "*/");
    tokenizer.AddStandardQuotes();
    const TCompositeToken tokens = tokenizer.Tokenize(sql);
    const auto last = std::ranges::find_if(tokens.rbegin(), tokens.rend(), [](const TToken& token) {
        return token.IsSignificant() && token.Kind != TTokenKind::EndOfText;
    });
    if (last == tokens.rend() || last->Text != u";")
        return sql;
    return QString(sql).remove(last->Start / 2, (last->End - last->Start) / 2);
}

} // namespace

bool TMetaQuery::ReturnsData() const {
    return StartsWithWord(u"SELECT") || StartsWithCommonTableExpression() || IsCall();
}

// A statement of the server that begins with WITH is a query whose rows come from the tables that it names first.
bool TMetaQuery::StartsWithCommonTableExpression() const {
    return StartsWithWord(u"WITH");
}

// A procedure gives its rows only when it runs, so a call is never wrapped in a query.
bool TMetaQuery::IsCall() const {
    return StartsWithWord(u"CALL");
}

bool TMetaQuery::StartsWithWord(QStringView word) const {
    const QStringView statement = WithoutLeadingComments(sql_);
    const auto firstLetter = std::ranges::find_if(statement, [](QChar character) { return character > u'@'; });
    const QStringView text(firstLetter, statement.end());
    return text.startsWith(word, Qt::CaseInsensitive) &&
           (text.size() == word.size() || !text[word.size()].isLetterOrNumber());
}

QString TMetaQuery::GetSelectAllStatement() const {
    if (!ReturnsData())
        return {};
    // A terminator on a line of its own is one whichever line break the editor wrote before it.
    const QString terminator = GetDatabase() ? GetDatabase()->GetStatementTerminator().remove(u'\r') : ";";
    QString statement = TrimRight(sql_);
    ExcludeTrailingText(statement, terminator);
    statement = TrimRight(statement);
    // The server ends a statement with ";" as well as with its terminator, and inside a query it is an error.
    ExcludeTrailingText(statement, ";");
    return TrimRight(WithoutClosingSemicolon(statement));
}

QString TMetaQuery::GetEmptySelectStatement() const {
    if (!ReturnsData())
        return {};
    if (IsCall() || (GetDatabase() && !GetDatabase()->WrapsQueryForEmptyResult()))
        return sql_;
    // The server takes common table expressions at the top of a query only, not inside a derived table.
    if (StartsWithCommonTableExpression())
        return GetSelectAllStatement();
    return Format("SELECT * FROM (\r\n%s\r\n) NV_SOURCE_QUERY WHERE 1 = 0", GetSelectAllStatement());
}

void TMetaQuery::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaQuery*>(&source))
        sql_ = other->sql_;
}

} // namespace morvane
