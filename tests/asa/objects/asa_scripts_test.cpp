/*
 * Covers the work with SQL scripts: running them with errors, extracting rows as a script,
 * recognizing what a statement defines and offering templates. The tests that touch data use the
 * table T of the fixture, whose primary key provides the failing insert.
 */
#include "support/asa_database.h"

#include "asa/sql/asa_extract_imp.h"
#include "asa/sql/asa_statement_parser.h"
#include "metadata/scripts/common_data_extractor.h"
#include "metadata/scripts/script_processor.h"

#include <QBuffer>

namespace morvane {
namespace {

class ASAScripts : public testing::Test {
protected:
    TASATestDatabase db_{"CREATE TABLE T (ID INTEGER PRIMARY KEY, S VARCHAR(20) NULL)"};
};

TEST_F(ASAScripts, AFailureIsCountedAndRollsBackWhenAsked) {
    // The order matters. The first two rounds roll back and leave T empty for the next one, while
    // the last keeps its rows and would make the first insert of any later round fail.
    for (const auto& [shared, rollback] : {std::pair(true, true), {false, true}, {true, false}}) {
        TDBAScriptProcessor processor;
        processor.SetConnection(db_.Connection(), shared);
        processor.RollbackOnError = rollback;
        std::vector<int> failed;
        processor.OnStatementError = [&](TMetaStatement& statement, const EError&) {
            // Statements are counted from 0, so the expected 1 is the second insert, which repeats
            // the key. The run continues after it: without a rollback the rows are 1 and 3, and
            // with one the third row is absent too.
            failed.push_back(statement.GetIndex());
        };
        processor.RunText("INSERT INTO T (ID) VALUES (1)\nGO\nINSERT INTO T (ID) VALUES (1)\nGO\n"
                          "INSERT INTO T (ID) VALUES (3)\nGO\n");
        EXPECT_THAT(failed, testing::ElementsAre(1));
        EXPECT_EQ(processor.ErrorCount(), 1);
        EXPECT_EQ(db_.Rows("SELECT ID FROM T ORDER BY ID").join(','), rollback ? "" : "1,3");
    }
}

TEST_F(ASAScripts, ExtractedRowsCanBeRunAgain) {
    // The compiler and then SQL each take off one level of escaping, so the first value is C:\new.
    // The second has GO on a line of its own, which must not split the extracted script.
    db_.Run("INSERT INTO T VALUES (1, 'C:\\\\new')\nGO\nINSERT INTO T VALUES (2, 'a\\nGO\\nb')");
    const QStringList rows = db_.Rows("SELECT * FROM T ORDER BY ID");
    TCommonDataExtractor extractor(&db_.Database());
    extractor.SourceObject = db_.Table("T");
    QBuffer script;
    script.open(QIODevice::WriteOnly);
    extractor.Extract(script, TASAExtractImp(), -1, teUTF8);
    db_.Run("DELETE FROM T");
    // Decoded as UTF-8 because that is the encoding passed to Extract().
    db_.Run(QString::fromUtf8(script.data()));
    EXPECT_EQ(db_.Rows("SELECT * FROM T ORDER BY ID"), rows);
}

TEST_F(ASAScripts, StatementsKnowTheKindThatTheyDefine) {
    const std::vector<std::pair<QString, const TClass*>> cases{
        {"CREATE TABLE DBA.\"a b\" (A INT)", TMetaTable::StaticClass()},
        {"DROP VIEW V", TMetaView::StaticClass()},
        {"CREATE PROCEDURE P() BEGIN SELECT 1; SELECT 2; END", TMetaProcedure::StaticClass()},
        {"CREATE EVENT E HANDLER BEGIN MESSAGE 'x'; END", TASAEvent::StaticClass()},
    };
    for (const auto& [text, kind] : cases) {
        TDBAASAStatementParser parser(&db_.Connection());
        parser.ParseText(text + "\nGO\n");
        // Exactly one statement is expected, so the semicolons inside the procedure and the event
        // must not end it.
        ASSERT_EQ(parser.GetCount(), 1) << text;
        EXPECT_EQ(dynamic_cast<const TASAStatement&>(*parser.GetFirst()).GetMetaClass(), kind) << text;
    }
}

TEST_F(ASAScripts, OffersTheTemplatesOfProceduresAndUpdatableViews) {
    // Only the opening tag with the template's name is compared, so the rest of the template can
    // change freely.
    EXPECT_TRUE(db_.Manager().GetDMLProcedureBuilder().Update.Template.startsWith(
        R"(<xsl:template name="nv_dml.update_procedure">)"));
    EXPECT_TRUE(db_.Manager().GetUpdatableViewBuilder().Delete.DisallowedTemplate.startsWith(
        R"(<xsl:template name="nv_crud.disable_delete_trigger">)"));
}

} // namespace
} // namespace morvane
