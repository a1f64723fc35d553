/*
 * Feeds scripts to the statement splitter and compares the pieces with the expected list. One
 * function reads a script to its end through a character stream; one test runs it over a table of
 * scripts. The cases pair each kind of block with a statement after it, or with a look-alike
 * keyword, so a block that is closed too early or too late changes the list.
 */
#include "core/io/char_stream.h"
#include "support/test_support.h"
#include "tools/sql/script_file_splitter.h"

namespace morvane {
namespace {

// The splitter reads from the stream, so the stream is declared first and outlives it. The pieces
// come without their delimiter.
QStringList Split(const QString& script) {
    TWideStringCharStream stream(script);
    TScriptFileSplitter splitter(stream);
    QStringList statements;
    while (!splitter.IsEof()) {
        // A delimiter at the end of the script may leave a blank piece behind it, which is not
        // counted as a statement.
        if (const QString text = splitter.GetNextStatement().GetText().trimmed(); !text.isEmpty())
            statements << text;
    }
    return statements;
}

TEST(ScriptFileSplitter, EndsStatementsAtGoAndAtSemicolonsOutsideARoutineBody) {
    // A semicolon in a literal or a comment ends nothing: 'a;b' stays whole. In the procedure, the
    // END of the CASE must not count for the BEGIN, or the body would be cut before its last END.
    // BEGIN TRANSACTION opens no block, although it starts with the same word.
    const struct {
        QString script;
        QStringList statements;
    } cases[] = {
        {"INSERT INTO T VALUES ('a;b');\nINSERT INTO T VALUES (2);",
         {"INSERT INTO T VALUES ('a;b')", "INSERT INTO T VALUES (2)"}},
        {"INSERT INTO T VALUES (1)\nGO\nINSERT INTO T VALUES (2) -- ;\nGO",
         {"INSERT INTO T VALUES (1)", "INSERT INTO T VALUES (2) -- ;"}},
        {"CREATE PROCEDURE P() BEGIN IF 1 = 1 THEN SELECT 1; END IF; SELECT CASE WHEN 1 = 1 THEN 2 END; END;\nCALL P();",
         {"CREATE PROCEDURE P() BEGIN IF 1 = 1 THEN SELECT 1; END IF; SELECT CASE WHEN 1 = 1 THEN 2 END; END",
          "CALL P()"}},
        {"BEGIN TRANSACTION;\nSELECT CASE 1 WHEN 1 THEN 'x' END FROM T;\nCOMMIT;",
         {"BEGIN TRANSACTION", "SELECT CASE 1 WHEN 1 THEN 'x' END FROM T", "COMMIT"}},
        {"CREATE TRIGGER R AFTER INSERT ON T FOR EACH ROW BEGIN LOOP LEAVE; END LOOP; END\nGO\nSELECT 1",
         {"CREATE TRIGGER R AFTER INSERT ON T FOR EACH ROW BEGIN LOOP LEAVE; END LOOP; END", "SELECT 1"}},
        // The compound statements of install scripts stay whole at the top level as well.
        {"IF 1 = 1 THEN SELECT 1; ELSEIF 2 = 2 THEN SELECT 2; ELSE SELECT 3; END IF;\nSELECT 4;",
         {"IF 1 = 1 THEN SELECT 1; ELSEIF 2 = 2 THEN SELECT 2; ELSE SELECT 3; END IF", "SELECT 4"}},
        {"WHILE 1 = 0 LOOP SELECT 1; END LOOP;\nlbl: LOOP LEAVE lbl; END LOOP lbl;",
         {"WHILE 1 = 0 LOOP SELECT 1; END LOOP", "lbl: LOOP LEAVE lbl; END LOOP lbl"}},
        {"FOR f AS c CURSOR FOR SELECT id FROM T DO SELECT f; END FOR;\nSELECT 5;",
         {"FOR f AS c CURSOR FOR SELECT id FROM T DO SELECT f; END FOR", "SELECT 5"}},
        {"IF 1 = 1 THEN BEGIN SELECT 1; END; END IF;\nBEGIN BEGIN SELECT 2; END; END;",
         {"IF 1 = 1 THEN BEGIN SELECT 1; END; END IF", "BEGIN BEGIN SELECT 2; END; END"}},
        // An IF without THEN opens nothing; the IF expression closes at ENDIF.
        {"DROP TABLE IF EXISTS T;\nSELECT IF 1 = 1 THEN 'a' ELSE 'b' ENDIF;\nIF CASE WHEN 1 = 1 THEN 1 END = 1 THEN "
         "DROP TABLE IF EXISTS U; SELECT 1; END IF;",
         {"DROP TABLE IF EXISTS T", "SELECT IF 1 = 1 THEN 'a' ELSE 'b' ENDIF",
          "IF CASE WHEN 1 = 1 THEN 1 END = 1 THEN DROP TABLE IF EXISTS U; SELECT 1; END IF"}},
    };
    for (const auto& [script, statements] : cases)
        EXPECT_EQ(Split(script), statements) << script;
}

} // namespace
} // namespace morvane
