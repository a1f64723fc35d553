/*
 * Runs scripts through TScriptExecution and checks the status it returns, the messages it sends
 * and the rows that another look at the database finds. Each test brings its own processor with a
 * connection, changes the fixture's options first if it needs to, and then calls Run, which
 * applies them. Messages are flattened to short strings that start with their kind and statement
 * number.
 */
#include "metadata/scripts/script_processor.h"
#include "settings/option_groups/tool_groups.h"
#include "support/asa_database.h"
#include "tools/sql/script_execution.h"
#include "tools/sql/script_file_runner.h"

namespace morvane {
namespace {

class ScriptExecution : public testing::Test {
protected:
    // The execution lives for one call, while the processor belongs to the test, which can look at
    // its connection afterwards. Messages pile up over several calls.
    QString Run(TDBAScriptProcessor& processor, const QString& script) {
        TScriptExecution execution(processor);
        execution.ApplyOptions(*options_);
        // An error in the third statement becomes "E3: ...", and an information from it "I3: ...".
        execution.OnMessage = [this](const TScriptMessage& message) {
            messages_
                << QString("%1%2: %3").arg(message.IsError ? "E" : "I").arg(message.StatementNumber).arg(message.Text);
        };
        return execution.Run(script);
    }

    TASATestDatabase db_{"CREATE TABLE T (ID INTEGER PRIMARY KEY)"};
    TOwned<TDBASQLScript> options_ = Create<TDBASQLScript>();
    QStringList messages_;
};

// The third statement repeats key 1, so at most four of the five can succeed: keys 1, 2, 4 and 5.
const QString kFiveStatements =
    "INSERT INTO T VALUES (1)\nGO\nINSERT INTO T VALUES (2)\nGO\nINSERT INTO T VALUES (1)\nGO\n"
    "INSERT INTO T VALUES (4)\nGO\nINSERT INTO T VALUES (5)";

TEST_F(ScriptExecution, StopsAtTheThirdOfFiveAndRollsEverythingBack) {
    TDBAScriptProcessor processor;
    processor.SetConnection(db_.Connection(), false);
    const QString status = Run(processor, kFiveStatements);
    EXPECT_TRUE(status.startsWith("Done with 1 error(s)! (")) << status;
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith("E3: ")) << messages_[0];
    // Keys 1 and 2 went in before the failure, and the rollback took them out again.
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM T"), QStringList({"0"}));
}

TEST_F(ScriptExecution, GoesOnWhenAskedAndCommitsWithoutRollbackOnError) {
    options_->StopOnError = false;
    options_->RollbackError = false;
    TDBAScriptProcessor processor;
    processor.SetConnection(db_.Connection(), false);
    EXPECT_TRUE(Run(processor, kFiveStatements).startsWith("Done with 1 error(s)"));
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM T"), QStringList({"4"}));
}

TEST_F(ScriptExecution, ListsTheServersOutputUnderTheStatementThatGaveIt) {
    options_->ShowServerOutput = true;
    TDBAScriptProcessor processor(true);
    processor.SetConnection(db_.Connection(), false);
    // The text of the message stands in statement 1, but the server sends it when statement 3
    // calls the procedure, so 3 is the number expected.
    const QString status =
        Run(processor, "CREATE PROCEDURE M() BEGIN MESSAGE 'hello' TO CLIENT; END\nGO\nSELECT 1\nGO\nCALL M()");
    EXPECT_TRUE(status.startsWith("Done! (")) << status;
    ASSERT_EQ(messages_.size(), 1) << messages_.join('|');
    EXPECT_TRUE(messages_[0].startsWith("I3: ")) << messages_[0];
    EXPECT_TRUE(messages_[0].endsWith("hello")) << messages_[0];
}

TEST_F(ScriptExecution, LeavesItsConnectionFitForTheScriptRunner) {
    TDBAScriptProcessor processor;
    processor.SetConnection(db_.Connection(), false);
    Run(processor, "INSERT INTO T VALUES (100)");
    // A run ends with its connection closed; the runner below starts from exactly that state.
    ASSERT_FALSE(processor.Connection()->IsConnected());

    QByteArray script;
    // Numbers 4 and 8 use key 100, which the run above has committed, so both fail. Eight new rows
    // and the old one make 9.
    for (int i = 1; i <= 10; ++i)
        script += "INSERT INTO T VALUES (" + QByteArray::number(i == 4 || i == 8 ? 100 : i) + ");\n";
    const TScratchFolder folder;
    TScriptFileRunner runner(*processor.Connection());
    runner.StopOnError = false;
    const TScriptRunResult result = runner.Run(folder.Write("ten.sql", script));
    EXPECT_TRUE(result.OutcomeText().startsWith("Completed with 2 error(s)"));
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM T"), QStringList({"9"}));
}

TEST_F(ScriptExecution, ListsAndCountsARunThatCouldNotEvenConnect) {
    const auto options = Create<TASAConnectionOptions>();
    // Adding to the database's path gives a folder that does not exist, so connecting must fail.
    UseBuiltinDatabase(*options, db_.Path() + ".missing/x.db");
    const auto unreachable = Create<TASAConnection>();
    unreachable->ApplyOptions(*options);
    TDBAScriptProcessor processor;
    processor.SetConnection(*unreachable, true);
    EXPECT_TRUE(Run(processor, kFiveStatements).startsWith("Done with 1 error(s)"));
    ASSERT_EQ(messages_.size(), 1);
    // No statement was reached, so the error has number 0, and it is counted once and not for each
    // of the five statements.
    EXPECT_TRUE(messages_[0].startsWith("E0: "));
}

} // namespace
} // namespace morvane
