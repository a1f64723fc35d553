#include "core/io/char_stream.h"
#include "support/test_support.h"
#include "tools/sql/script_file_splitter.h"

namespace morvane {
namespace {

QStringList Split(const QString& script) {
    TWideStringCharStream stream(script);
    TScriptFileSplitter splitter(stream);
    QStringList statements;
    while (!splitter.IsEof()) {
        if (const QString text = splitter.GetNextStatement().GetText().trimmed(); !text.isEmpty())
            statements << text;
    }
    return statements;
}

TEST(ScriptFileSplitter, EndsStatementsAtGoAndAtSemicolonsOutsideARoutineBody) {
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
    };
    for (const auto& [script, statements] : cases)
        EXPECT_EQ(Split(script), statements) << script;
}

} // namespace
} // namespace morvane
