/*
 * Checks the helpers that work on SQL as text: quoting and splitting names, stripping comments,
 * searching outside quotes, and the two lookups that completion needs, the table behind an alias
 * and the call around the caret. Inputs and expected results stand in tables that a loop compares.
 * The completion texts mark the caret with "|", which TakeCaret turns into an offset before the
 * helper sees the SQL.
 */
#include "core/sql/sql_completion.h"
#include "core/sql/sql_names.h"
#include "core/sql/sql_text.h"
#include "support/test_support.h"

namespace morvane {
namespace {

TEST(SqlNames, SplitOutsideQuotesOnlyAndCannotBeBrokenOutOf) {
    // Outer quotes that are already there stay, and a lone quote between them is doubled. So `"a";
    // drop "b"` becomes the single name `"a""; drop ""b"`, and its semicolon cannot end a
    // statement.
    const std::pair<QString, QString> cases[] = {
        {QuoteIdentifier(R"(a"b)"), R"("a""b")"},
        {QuoteIdentifier(R"("a""b")"), R"("a""b")"},
        {QuoteIdentifier(R"("a"; drop "b")"), R"("a""; drop ""b")"},
        {QuoteIdentifier("[a]", u'[', u']'), "[a]"},
        {QuoteIdentifier("a]; drop b", u'[', u']'), "[a]]; drop b]"},
        {QuoteQualifiedName(R"(dba."v1.2")"), R"("dba"."v1.2")"},
        {QuoteQualifiedName("a..b", u'`', u'`'), "`a`.``.`b`"},
        {UnquoteQualifiedName(".[my.schema].[t]]]", u'[', u']'), "my.schema.t]"},
        {SplitQualifiedName(R"("a.""b".c.d)").Qualifier, R"("a.""b")"},
        {SplitQualifiedName("[a.b]").Name, "[a.b]"},
        {RequoteQualifiedName(R"(DBA."my.t")", {u'"', u'"'}, {u'[', u']'}), "[DBA].[my.t]"},
        {RequoteQualifiedName(R"([dbo].[a.b].c)", {u'"', u'"'}, {u'[', u']'}), "[dbo].[a.b].[c]"},
        {RequoteQualifiedName(R"("a""b`; x")", {u'"', u'"'}, {u'`', u'`'}), "`a\"b``; x`"},
        {RequoteQualifiedName(R"(o."t")", {u'"', u'"'}, {u'"', u'"'}), R"("o"."t")"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(SqlText, LeavesStringsAndQuotedNamesAlone) {
    EXPECT_EQ(StripSQLComments("a/* x\n */b -- c\r\n'--#' \"/*\" :p # d\ne--"), "a b \n'--#' \"/*\" :p \ne");
    const QString sql = "select 'where', [where], nowhere -- where\n/* where */ from t\r\nWHERE a";
    // The expected offset comes from a case-sensitive search, so it is that of the last word; the
    // lower-case ones before it are in a string, brackets, a longer word or comments.
    EXPECT_EQ(FindWordInSQL(sql, "where", " \n[]", true, {.QuoteOpen = "[", .QuoteClose = "]"}), sql.indexOf("WHERE"));
    EXPECT_EQ(FindTextOutsideQuotes("-- t\nt", "t", true, "\n "), 5);
    EXPECT_EQ(FindTextOutsideQuotes("T", "t", false, ""), -1);
}

/// Takes the "|" that marks the caret out of the text.
qsizetype TakeCaret(QString& text) {
    // The text must hold the mark: with -1, remove would count from the end and take the last
    // character.
    const qsizetype caret = text.indexOf(u'|');
    text.remove(caret, 1);
    return caret;
}

TEST(SqlCompletion, ResolvesTheAliasBeforeTheCaret) {
    const std::pair<QString, QString> cases[] = {
        {"select * from a x join dba.b y on y.|", "dba.b"},
        {"select y.| from db.\"my owner\".\"order\" AS y where 1", "my owner.order"},
        {"select y.| from [a b] y; select * from c y", "a b"},
        {"select * from areas y -- from z y\nwhere (select 1 from q y) = ';' and y.|", "areas"},
        {"select * from list(1, 2) y where y.|", "list"},
        {"select * from a join (select 1 from b) y on y.|", ""},
        {"select * from a y; select y.|", ""},
        {"select * from a y where" + QString(500, u' ') + "y.|", ""},
    };
    // The pair is copied because TakeCaret changes the text.
    for (auto [text, expected] : cases) {
        const qsizetype caret = TakeCaret(text);
        EXPECT_EQ(FindTableByAlias(text, "y", caret, "\"[", " ,\n"), expected) << text;
    }
}

TEST(SqlCompletion, FindsTheCallAndTheArgumentAtTheCaret) {
    // The index counts commas of the call itself. In the first case those inside g(1, 2) and the
    // string do not count, which leaves two.
    const std::pair<QString, QString> cases[] = {
        {"call dba.f (g(1, 2), 'a,(', |", "dba.f 2"},
        {"\"my owner\".\"p(\"(|)", "my owner.p( 0"},
        {"f(a, 1 + (b|", "f 1"},
        {"f(a), |", "none"},
    };
    for (auto [text, expected] : cases) {
        const qsizetype caret = TakeCaret(text);
        const auto call = FindCallContext(text, caret);
        EXPECT_EQ(call ? call->Name + " " + QString::number(call->ArgIndex) : "none", expected) << text;
    }
}

} // namespace
} // namespace morvane
