/*
 * Tests the tokenizer and the parser of the common SQL grammar, both reached through one cached
 * parser. Parses turns the parser's exception into a yes or no for the lists of accepted and
 * refused statements. Further tests pin down token boundaries, the position an error reports, the
 * reserved words, the text of a rule and the limits on length and depth.
 */
#include "sqltext/grammar/common_sql_grammar.h"
#include "sqltext/grammar/grammar_parser.h"
#include "support/test_support.h"

namespace morvane {
namespace {

const TGrammarParser& Parser() {
    // The cache owns the parser, so the reference stays usable after the return.
    return TGrammarParserCache::Get<TCommonSQLGrammar>();
}

bool Parses(const QString& text) {
    // Only an EGrammarError with exactly this message counts as a refusal.
    return ErrorOf<EGrammarError>([&] { Parser().Parse(text); }) != "Grammar failed";
}

TEST(GrammarTokenizer, CutsTokens) {
    // "¦" separates the tokens because "|" occurs inside them. An unclosed string or comment runs
    // to the end of the text, "\r\n" reaches a token as "\n", and a lower-case digit ends a
    // hexadecimal number: 0x1f gives "0x1" and "f".
    const std::pair<QString, QString> cases[] = {
        {"'It''s' \"a\"\"b\"'open", "'It''s'¦ ¦\"a\"\"b\"¦'open¦"},
        {"a -- note\r\nb#c #d", "a¦ ¦-- note\n¦b#c¦ ¦#d\n¦"},
        {"5--3\n/* a */ /* open", "5¦--3\n¦/* a */¦ ¦/* open¦"},
        {"0x1F 0x1f 1.2.3", "0x1F¦ ¦0x1¦f¦ ¦1.2¦.3¦"},
        {"x||y<=z<<", "x||y¦<=¦z¦<¦<¦"},
    };
    for (const auto& [text, expected] : cases) {
        const TCompositeToken tokens = Parser().Tokenizer().Tokenize(text);
        QStringList texts;
        for (const TToken& token : tokens)
            texts.append(token.Text);
        EXPECT_EQ(texts.join("¦"), expected);
        // The list ends with an empty token. Its Start counts two for each UTF-16 unit of the
        // source, including the "\r" that the token texts leave out.
        EXPECT_EQ(tokens.back().Start, 2 * text.size());
    }
}

TEST(CommonGrammar, AcceptsStatements) {
    // UPDATE can stand as a column name in the second statement because it is not a reserved word.
    for (const char* text : {
             "select * from t",
             "SELECT update, t.*, COUNT(*), a AS 'x', arr[2] FROM s.t x, (SELECT 1) y GROUP BY a DESC HAVING a > 1",
             "SELECT a FROM t1 JOIN t2 LEFT OUTER JOIN (t3 CROSS JOIN t4) ON a = b NATURAL JOIN t5",
             "SELECT a FROM t UNION ALL (SELECT b FROM u) ORDER BY 1",
             "INSERT t VALUES (1, DEFAULT), (-2, +3)",
             "INSERT INTO t (a, b) SELECT a, b FROM u",
             "UPDATE t SET a = 1, b = b + 1 WHERE id = :id",
             "DELETE FROM t WHERE x NOT BETWEEN 1 AND 10 OR x IS NOT NULL AND x IS DISTINCT FROM y OR x ISNULL",
             "DELETE FROM t WHERE name NOT LIKE 'a%' ESCAPE '!' AND NOT EXISTS (SELECT 5 DIV 2, 5 % 2, a || b)",
             "SELECT CASE a WHEN 1 THEN 2 ELSE 3 END, CAST(x AS DOUBLE PRECISION), CAST(x AS VARCHAR(10))",
         })
        EXPECT_TRUE(Parses(text)) << text;
}

TEST(CommonGrammar, RejectsWhatItDoesNotKnow) {
    // LEFT is reserved, so it can be neither a column nor a function. An index must be a number:
    // arr[2] is accepted above, arr[i] is not.
    for (const char* text : {"", "SELECT left FROM t", "SELECT LEFT(name, 3) FROM t", "DELETE t", "SELECT a, FROM t",
                             "SELECT a FROM t1 LEFT JOIN t2", "SELECT arr[i]", "CREATE TABLE t (a int)"})
        EXPECT_FALSE(Parses(text)) << text;
    try {
        Parser().Parse(u"SELECT a ;");
        // Reaching the next line means that nothing was thrown.
        ADD_FAILURE();
    } catch (const EGrammarError& error) {
        // The position is a token index that counts blanks: SELECT is 0, "a" is 2 and ";" is 4. As
        // a character offset it would be 9.
        EXPECT_EQ(error.FurthestPosition(), 4);
    }
}

TEST(CommonGrammar, ReservesItsKeywordsAndShowsItsRules) {
    const TGrammar& grammar = Parser().Grammar();
    EXPECT_EQ(grammar.GetReservedWords().join(' '),
              "ALL AND ANY AS ASC BETWEEN BY CASE CAST CROSS DEFAULT DELETE DESC DISTINCT DIV ELSE END ESCAPE EXCEPT "
              "EXISTS FALSE FROM FULL GROUP HAVING IN INNER INSERT INTERSECT INTO IS JOIN LEFT LIKE NATURAL NOT NULL "
              "ON OR ORDER OUTER RIGHT SELECT SET SOME THEN TRUE UNION UNKNOWN USING VALUES WHEN WHERE WITH");
    // The longer alternative stands first, and the rule calls itself for the rest of the list.
    EXPECT_EQ(grammar.FindRule("TExpressionList")->GetRuleText(),
              "TExpressionList ::= TExpression ',' TExpressionList | TExpression");
}

TEST(CommonGrammar, TakesLongListsButNotEndlessNesting) {
    // This makes 50000 items. Since the list rule is recursive, a parser that went one call deeper
    // for each item would risk its stack.
    EXPECT_TRUE(Parses("SELECT a FROM t WHERE a IN (" + QString("1, ").repeated(49999) + "1)"));
    const auto nested = [](int depth) { return "SELECT " + QString(depth, '(') + "1" + QString(depth, ')'); };
    EXPECT_TRUE(Parses(nested(150)));
    // Nesting this deep has to end in the ordinary grammar error, not in an exhausted stack.
    EXPECT_FALSE(Parses(nested(100000)));
}

} // namespace
} // namespace morvane
