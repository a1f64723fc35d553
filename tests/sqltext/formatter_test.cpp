/*
 * Checks the SQL formatter by comparing its whole output for short statements. Formatted runs the
 * formatter with given options and shows line ends as "|", while TokensOf reduces a text to its
 * tokens so that two layouts can be compared. The tests go from the default layout through
 * options, letter case and line limits to the rule that formatting changes neither the tokens nor
 * their order. The last test covers input that the grammar refuses.
 */
#include "sqltext/format/sql_formatter.h"
#include "sqltext/grammar/common_sql_grammar.h"
#include "sqltext/grammar/grammar_parser.h"
#include "support/test_support.h"

namespace morvane {
namespace {

/// With "|" for each line end.
QString Formatted(QString text, const TSQLFormatterOptions& options = {}) {
    TDBASQLFormatter formatter;
    formatter.GetOptions() = options;
    // FormatText changes the text in place and reports whether it parsed. A refusal fails the test
    // with the text shown, and the caller's comparison still runs.
    EXPECT_TRUE(formatter.FormatText(text)) << text;
    return text.replace("\r\n", "|");
}

// Blanks are dropped, and words are lowered because the formatter may change their case. Quoted
// names, strings and comments keep their exact text, so a change inside them is noticed.
QStringList TokensOf(const QString& text) {
    QStringList texts;
    for (const TToken& token : TGrammarParserCache::Get<TCommonSQLGrammar>().Tokenizer().Tokenize(text)) {
        if (token.Kind != TTokenKind::WhiteSpace)
            texts.append(token.IsText() || token.Kind == TTokenKind::ReservedWord ? token.Text.toLower() : token.Text);
    }
    return texts;
}

TEST(Formatter, LaysOutConstructs) {
    // Parentheses stay on one line when they are one operand among others, as in "x and (y or z)".
    // When they enclose the whole condition they are opened over several lines, and a nested "(a)"
    // remains closed.
    const std::pair<QString, QString> cases[] = {
        {"select a, b from t where x = 1", "select |  a, |  b |from t |where|  x = 1|"},
        {"delete\n\tfrom t where x = 1 and y = 2", "delete |from t |where|  x = 1 and y = 2|"},
        {"delete from t where x and (y or z)", "delete |from t |where|  x and|  (y or z)|"},
        {"delete from t where ((a) or b)", "delete |from t |where|  (|    (a) or b|  )|"},
        {"select a from t join u on a = b group by a order by a desc",
         "select |  a |from t |  join u on |    a = b |group by |  a |order by |  a desc|"},
        {"select 1 union all select 2", "select |  1 |union all|select |  2|"},
        {"select case when a then 1 when b then 2 else 3 end",
         "select |  case |    when a then 1 |    when b then 2 |    else 3 |  end|"},
        {"insert into t (a, b) values (1, 2)", "insert into t (|  a, |  b) |values (|  1, |  2)|"},
        {"update t set a = 1, b = 2", "update t set |  a = 1, |  b = 2|"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Formatted(text), expected);
}

TEST(Formatter, FollowsOptions) {
    // The first three options set the case of keywords, names and functions in turn: FROM, Ab and
    // max. The quoted "cD" and the string 'eF' must come out unchanged.
    EXPECT_EQ(
        Formatted("select Max(aB), \"cD\", 'eF', straße from T", {ctUpperCase, ctInitCap, ctLowerCase, ctFormatAtLine}),
        "SELECT |  max(Ab), \"cD\", 'eF', Straße |FROM T|");
    // The operator that was written without blanks gets them, and "and" moves to the start of the
    // next line.
    EXPECT_EQ(Formatted("delete from t where a=b and (c)",
                        {.AndOperatorFormat = befBeforeKeyword, .ComparsionOperatorFormat = cofWhitespace}),
              "delete |from t |where|  a = b |  and (c)|");
    EXPECT_EQ(Formatted("insert t (a, b) values (1, 2), (3, 4)", {.InsertFormatType = ctFormatAtLine}),
              "insert t |  (a, b) |values |  (1, 2), |  (3, 4)|");
}

// A name in another case must still name the same object, on a server that folds every letter.
TEST(Formatter, ChangesTheCaseOfANameOnlyWhereItFoldsBack) {
    // ß becomes SS in upper case and ı becomes I, and neither folds back to the letter it came
    // from, so both stay while their neighbours change. İ stays in lower case for the same reason.
    const std::pair<TCaseType, QString> cases[] = {
        {ctUpperCase, "select |  GRÖßE, |  ıD, |  STRAßE, |  İD |from T|"},
        {ctLowerCase, "select |  größe, |  ıd, |  straße, |  İd |from t|"},
        {ctInitCap, "select |  Größe, |  ıd, |  Straße, |  İd |from T|"},
    };
    for (const auto& [letterCase, expected] : cases)
        EXPECT_EQ(Formatted("select größe, ıd, straße, İD from T", {.IdentifierCaseType = letterCase}), expected);
}

TEST(Formatter, WrapsAtTheLineLimit) {
    TSQLFormatterOptions options{.SelectFormatType = ctFormatAtColumm, .SelectColummLength = 12};
    // "  aaa, bbb," takes 11 of the 12 columns, so ccc goes to a further indented line.
    EXPECT_EQ(Formatted("select aaa, bbb, ccc", options), "select |  aaa, bbb, |    ccc|");
    // These tokens do not fit the limit either, but a break inside a number or a string would
    // change the statement, so each must survive whole.
    EXPECT_THAT(Formatted("select aaaaaaa, 1e5, N'long text'", options).toStdString(),
                testing::AllOf(testing::HasSubstr("1e5"), testing::HasSubstr("N'long text'")));
    options.InsertFormatType = ctFormatAtColumm;
    EXPECT_EQ(Formatted("select aaa, bbb, ccc", options), "select |  aaa, bbb, ccc|");
}

TEST(Formatter, KeepsTheSequenceOfTokens) {
    // Blanks inside the string and the quoted name must survive. "- -1" must not close up into
    // "--1", which would start a comment, and the text after "-- Why" must not be drawn onto the
    // comment's line. The text holds no "|", since the loop below turns that character back into
    // line ends.
    const QString text = "select /* a\r\n  b */ 'Two  Blanks', a - -1, \"Q  q\" -- Why\r\n, case when (a) then (1) end "
                         "from t left join u using (k) where x<=1 and (y in (select 1) or (z)) // End";
    for (const TFormatType type : {ctFormatAtColumm, ctFormatAtLine, ctFormatAtList}) {
        const TSQLFormatterOptions options{ctUpperCase, ctUpperCase, ctUpperCase, type, ctFormatAtList, 20, 20};
        EXPECT_EQ(TokensOf(Formatted(text, options).replace('|', "\r\n")), TokensOf(text));
    }
}

TEST(Formatter, LeavesAloneWhatDoesNotParse) {
    // The semicolon passed as second argument is taken off before parsing and is absent from the
    // result. Without it the grammar refuses the same text, which then comes back unchanged.
    EXPECT_EQ(FormatSQLOrKeep("SELECT a FROM t;", ";"), "SELECT \r\n  a \r\nFROM t\r\n");
    for (const QString text : {"SELECT a FROM t;", "select 1 select 2", " "})
        EXPECT_EQ(FormatSQLOrKeep(text, ""), text);
}

} // namespace
} // namespace morvane
