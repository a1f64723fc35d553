/*
 * Tests how a script is cut into tokens, then into statements, and how the head of each statement
 * is analysed. The helpers Tokens, Statements and SplitAtGo read a text stream to its end and
 * return plain strings for comparison. A small grammar and parser defined here add one object kind
 * and stand in for a dialect in the analysis tests. The last test reads dollar-quoted strings from
 * a byte stream.
 */
#include "core/io/char_stream.h"
#include "sqltext/script/analyser_grammar.h"
#include "sqltext/script/dollar_quote.h"
#include "sqltext/script/statement_parser.h"
#include "support/test_support.h"

#include <QBuffer>

namespace morvane {
namespace {

/// Each token as its type's number, a colon and its text.
template <class TTokenizerClass>
QString Tokens(const QString& text, int options = toSkipWhiteSpace) {
    // The tokenizer reads from this stream, so the stream is declared first and outlives it.
    TWideStringCharStream stream(text);
    TTokenizerClass tokenizer(stream, options);
    QStringList tokens;
    while (!tokenizer.IsEof()) {
        const TZToken token = tokenizer.NextToken();
        // The number is the enumerator's value, so reordering the token types changes every
        // expected text below.
        tokens.append(QString::number(int(token.Type)) + ':' + token.Text);
    }
    return tokens.join(' ');
}

// Reads the splitter to its end, so it takes one that is not needed afterwards.
QStringList Statements(TStatementParser&& splitter) {
    QStringList texts;
    while (!splitter.IsEof())
        texts.append(splitter.GetNextStatement().GetText());
    return texts;
}

QStringList SplitAtGo(const QString& script) {
    TWideStringCharStream stream(script);
    return Statements(TSybaseStatementParser(stream));
}

TEST(ScriptTokenizer, ReadsEachDialect) {
    // The minus is a token of its own here, while TNvTokenizer below reads "-5" as one number.
    // "1e5" is a number with an exponent, but "1ex" falls apart into 1 and ex.
    EXPECT_EQ(Tokens<TSybaseNvTokenizer>("#tmp [my col] 'a''b' 1e5 1.5 15 0x1F -5 1ex != a--b"),
              "9:#tmp 9:[my col] 7:'a''b' 2:1e5 2:1.5 3:15 4:0x1F 6:- 3:5 3:1 9:ex 6:!= 9:a 12:--b");
    // "a--b" stays one word with this tokenizer, and the unclosed string gets its closing quote.
    EXPECT_EQ(Tokens<TNvTokenizer>("#tmp a--b -5 - 'open"), "6:# 9:tmp 9:a--b 3:-5 6:- 7:'open'");
    // With the comment skipped, the tab before it and the blank after it merge into a single
    // blank. The number gets the one unified type 5, and the string loses its quotes and its
    // doubled apostrophe.
    EXPECT_EQ(Tokens<TSybaseNvTokenizer>("1.5\t/* c */ 'a''b'",
                                         toSkipComments | toUnifyWhiteSpace | toUnifyNumbers | toDecodeStrings),
              "5:1.5 11:  7:a'b");
}

TEST(Splitter, CutsAtGoAsAWordOfItsOwn) {
    // The line end after GO belongs to the next statement, and a GO at the very end adds no empty
    // one.
    EXPECT_EQ(SplitAtGo("SELECT 1\r\nGO\r\nSELECT 2\r\ngo"), QStringList({"SELECT 1\r\n", "\r\nSELECT 2\r\n"}));
    // A GO at the start does yield an empty first statement.
    EXPECT_EQ(SplitAtGo("GO\r\nGO"), QStringList({"", "\r\n"}));
    // No cut may come from a GO inside a comment, string or quoted name, or from one that is part
    // of a longer word or a dotted name. Semicolons do not cut either.
    for (const QString script : {"a; b", "a -- go\nb /* GO */ // go", "'it''s GO' \"GO\" [GO]", "GOTO ago go_on @go",
                                 "t.go go.t :go Жgo goЖ 1go", "'open GO", "/* open GO"})
        EXPECT_EQ(SplitAtGo(script), QStringList(script));
}

TEST(Splitter, CutsAtGoOnlyOnALineOfItsOwn) {
    // A table named or aliased go must not cut a DELETE short of its WHERE.
    for (const QString script : {"DELETE FROM T go WHERE go.ID = 1", "SELECT 1 GO SELECT 2", "SELECT 1\nGO SELECT 2",
                                 "SELECT 1 GO\nSELECT 2", "x /* c */ GO\ny"})
        EXPECT_EQ(SplitAtGo(script), QStringList(script));
    // Blanks around GO are allowed: those before it stay with the previous statement, those after
    // it go to the next.
    EXPECT_EQ(SplitAtGo("a\n  \tgo \t\nb\n\tGO"), QStringList({"a\n  \t", " \t\nb\n\t"}));
    // A comment may follow GO on its line, whereas one in front of it, as in the list above,
    // prevents the cut.
    EXPECT_EQ(SplitAtGo("a\r\nGO -- end of the batch\r\nb"), QStringList({"a\r\n", " -- end of the batch\r\nb"}));
    EXPECT_EQ(SplitAtGo("a\rGO\rb"), QStringList({"a\r", "\rb"}));
}

TEST(Splitter, CutsAtSemicolons) {
    TWideStringCharStream stream("SELECT 1;SELECT ';' /* ; */");
    EXPECT_EQ(Statements(TBaseStatementParser(std::make_unique<TNvTokenizer>(stream))),
              QStringList({"SELECT 1", "SELECT ';' /* ; */"}));
}

TEST(Splitter, StreamsAFileAcrossBlocks) {
    // Each statement is over 10000 bytes in UTF-8, with two-byte letters and the word go inside
    // its string. The line ends at both ends put every appended "go" on a line of its own.
    const QString statement = "\nINSERT INTO T VALUES ('" + QString("Ж go ").repeated(1777) + "')\n";
    QByteArray bytes = QString(statement + "go").repeated(40).toUtf8();
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    TGpWideCharStream stream(file, 1000, kCodePageUtf8);
    // EXPECT_TRUE keeps a failure from printing forty such texts.
    EXPECT_TRUE(Statements(TSybaseStatementParser(stream)) == QStringList(40, statement));
}

// Adds materialized views to the common grammar, for the one action CREATE.
class TDialectGrammar : public TSAGrammar {
protected:
    static constexpr int kMaterializedView = 101;

    void AddObjectKinds() override {
        // The base call keeps the usual kinds, such as TABLE and VIEW, which the cases below still
        // need.
        TSAGrammar::AddObjectKinds();
        AddObjectKind(kMaterializedView, "MATERIALIZED VIEW");
    }
    // The extra words may stand before the name; without them "if not exists m" would not lead to
    // the name m.
    void AddDialectRules() override { AddStatementsForActions(kMaterializedView, {saCreate}, {"IF", "NOT", "EXISTS"}); }
};

// Joins the two parts a dialect supplies: a splitter that cuts at GO and the grammar that reads
// each statement's head.
class TDialectParser : public TDBAStatementParser {
protected:
    TStatementParserClass GetSplitterClass() const override { return MakeStatementParser<TSybaseStatementParser>; }
    const TGrammarParser& GetGrammarParser() const override { return TGrammarParserCache::Get<TDialectGrammar>(); }
};

TEST(StatementParser, AnalysesTheHead) {
    // A head that is not recognised gives an empty caption, sokUnknown and ekMayReturnRows. In the
    // GLOBAL TEMPORARY case, the "view v" further on must not be taken for the object. Names come
    // back without quotes and without the blanks around the dot.
    const struct {
        QString Text;
        QString Caption;
        int Kind;
        QString Name;
        TExecutionKind Execution;
    } cases[] = {
        {"create table dba . t1 (a int)", "Create", sokTable, "dba.t1", ekExecuteOnly},
        {"CREATE UNIQUE INDEX I ON T (C)", "Create", sokIndex, "I", ekExecuteOnly},
        {"CREATE OR REPLACE VIEW V AS SELECT 1 FUNCTION f", "Create", sokView, "V", ekExecuteOnly},
        {"create materialized view if not exists m as select 1", "Create", 101, "m", ekExecuteOnly},
        {R"(/* c */ INSERT INTO "DBA"."My.Table" VALUES (1))", "Insert into", sokTable, "DBA.My.Table", ekExecuteOnly},
        {"COMMENT ON TRIGGER g IS 'x'", "Comment on", sokTrigger, "g", ekMayReturnRows},
        {"USE db", "Use", sokDatabase, "db", ekMayReturnRows},
        {"BEGIN TRAN", "Begin tran", sokMiscellaneous, "", ekMayReturnRows},
        {"CREATE GLOBAL TEMPORARY TABLE T (view v)", "", sokUnknown, "", ekMayReturnRows},
        {"DELETE T", "", sokUnknown, "", ekMayReturnRows},
        {"CREATE", "", sokUnknown, "", ekMayReturnRows},
    };
    // One parser serves all cases, so ParseText must replace the previous statement for GetFirst
    // to return the new one.
    TDialectParser parser;
    for (const auto& [text, caption, kind, name, execution] : cases) {
        parser.ParseText(text);
        const TMetaStatement& statement = *parser.GetFirst();
        EXPECT_EQ(std::tuple(statement.GetActionCaption(), statement.GetObjectKind(), statement.GetUnquotedName(),
                             statement.GetExecutionKind()),
                  std::tuple(caption, kind, name, execution))
            << text;
    }
    // A line end after the word is enough for a SELECT, but a longer word that begins with it is
    // not one.
    EXPECT_TRUE(parser.AddStatement("select\r\n* from t")->IsSelect());
    EXPECT_FALSE(parser.AddStatement("selection")->IsSelect());
}

TEST(StatementParser, KnowsWhereStatementsStand) {
    TDialectParser parser;
    parser.SplitText("a\r\nGO\r\n\r\n  b\nc\nGO\ngo\nd\r\n");
    QStringList found;
    for (int i = 0; i < parser.GetCount(); ++i) {
        const TMetaStatement& statement = *parser.GetStatement(i);
        found.append(QString("%1 %2-%3 line %4")
                         .arg(statement.GetText())
                         .arg(statement.GetStartPosition())
                         .arg(statement.GetEndPosition())
                         .arg(statement.GetLineIndex()));
    }
    EXPECT_EQ(found, QStringList({"a 1-3 line 0", "b\nc 12-15 line 3", "d 22-22 line 7"}));
    EXPECT_EQ(parser.GetStatement(1)->GetPrevious(), parser.GetFirst());

    TDBAStatementParser plain;
    plain.SplitText("a; b");
    // The base class does not cut at semicolons.
    EXPECT_EQ(plain.GetCount(), 1);
    plain.SplitText(" \r\n");
    EXPECT_EQ(plain.GetCount(), 0);
}

TEST(DollarQuote, ReadsTagAndBodyOrNothing) {
    // The stream starts behind the first dollar sign, so the tag comes first and may be empty, as
    // in "$x$$". The body ends only at the full "$tag$": in "a$x$y$a$" the single "$" after x
    // belongs to it.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"tag$hello$tag$ rest", "tag|hello| rest"},
        {"$x$$ rest", "|x| rest"},
        {"a$x$y$a$", "a|x$y|"},
        {"a$a$a$ rest", "a|a| rest"},
        {"tag$unterminated", "tag$unterminated"},
    };
    // The pair is copied because QBuffer needs an array it may change.
    for (auto [text, expected] : cases) {
        QBuffer stream(&text);
        stream.open(QIODevice::ReadOnly);
        const std::optional<TTaggedString> found = ExtractQuotedStr(stream, '$');
        // Appending what is left in the stream also checks its position: right behind the closing
        // tag, or back at the start if nothing was found.
        EXPECT_EQ(
            QByteArray((found ? QByteArray(found->Tag + '|' + found->Body + '|') : QByteArray()) + stream.readAll()),
            expected);
    }
}

} // namespace
} // namespace morvane
