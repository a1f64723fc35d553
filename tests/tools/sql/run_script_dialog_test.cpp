/*
 * Runs script files through the script runner's modal dialog, then compares its status line and
 * error list with what ended up in the database. DriveModal takes two functions: the first opens
 * the dialog, the second works its controls, found by object name or caption, while it is open. A
 * click on Execute returns only when the run is over, so the checks can follow it directly. Tables
 * are read after the dialog has closed.
 */
#include "platform/files/zip.h"
#include "platform/text/code_page.h"
#include "support/asa_connection.h"
#include "support/gui_test.h"
#include "tools/sql/run_script_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace morvane {
namespace {

class RunScriptDialog : public TGuiTest {
protected:
    TScratchFolder folder_;
    TOwned<TASAConnection> connection_ = ConnectToBuiltin(folder_.Path("test.db"));
};

TEST_F(RunScriptDialog, RunsTheFileAndListsItsErrors) {
    // Seven statements, three of which fail: the third repeats key 1, the fifth names a missing
    // table, the seventh is the refused IF. Keys 1, 2 and 4 remain, which is the count of 3 at the
    // end.
    const QString script =
        folder_.Write("s.sql", "CREATE TABLE T (ID INTEGER PRIMARY KEY);\nINSERT INTO T VALUES (1);\n"
                               "INSERT INTO T VALUES (1);\nINSERT INTO T VALUES (2);\n"
                               "INSERT INTO MISSING VALUES (3);\nINSERT INTO T VALUES (4);\n"
                               // The engine refuses an IF outside a routine: one error for the whole block.
                               "IF 1 = 1 THEN INSERT INTO T VALUES (5); END IF;\n");
    // The runner gets a closed connection and has to open it itself.
    connection_->Disconnect();
    DriveModal([&] { OpenScriptRunner(nullptr, *connection_, "Shop", folder_.Path(), script); },
               [&](QWidget& window) {
                   auto& dialog = dynamic_cast<TfmRunScriptFromFile&>(window);
                   window.resize(800, 600);
                   EXPECT_EQ(dialog.Status(), "Status: waiting for user input.");
                   EXPECT_TRUE(Child<QPushButton>(window, "buAbort").isDefault());
                   Click(window, "Execute");
                   EXPECT_TRUE(dialog.Status().startsWith("Status: completed with 3 error(s) ("));
                   EXPECT_EQ(dialog.ErrorMessages().size(), 3);
                   Screenshots(window, "run_script_from_file");

                   // The same file again: T exists by now, so the first statement already fails
                   // and the run stops there. One error, not four, also shows that each run starts
                   // with an empty list.
                   Child<QCheckBox>(window, "chStopExecutionOnError").setChecked(true);
                   Click(window, "Execute");
                   EXPECT_EQ(dialog.ErrorMessages().size(), 1);

                   // An archive without entries can be opened but has nothing to run, so its
                   // failure shows in the status line and not in the error list.
                   TZipWriter empty(folder_.Path("empty.zip"));
                   empty.Close();
                   Child<QLineEdit>(window, "edFileName").setText(folder_.Path("empty.zip"));
                   Click(window, "Execute");
                   EXPECT_TRUE(dialog.ErrorMessages().isEmpty()) << "no statement failed";
                   EXPECT_TRUE(dialog.Status().startsWith("Status: archive file does not contain any files ("))
                       << dialog.Status().toStdString();

                   Child<QLineEdit>(window, "edFileName").setText(folder_.Path("missing.sql"));
                   Click(window, "Execute");
                   EXPECT_EQ(dialog.Status(), "Status: cannot open specified file.");
               });
    connection_->Connect();
    EXPECT_EQ(connection_->QueryValue("SELECT COUNT(*) FROM T"), "3");
}

TEST_F(RunScriptDialog, AbortStopsAStatementThatWouldNeverEnd) {
    // GO keeps the procedure's body, with its semicolons, in one statement. The last statement
    // creates T, so a missing T proves that the run did not get past the call.
    const QString script = folder_.Write("s.sql", "CREATE PROCEDURE endless() BEGIN DECLARE i INTEGER; SET i = 0;\n"
                                                  "  WHILE 1 = 1 LOOP SET i = i + 1; END LOOP;\nEND\nGO\n"
                                                  "CALL endless()\nGO\nCREATE TABLE T (ID INTEGER)\nGO\n");
    DriveModal([&] { OpenScriptRunner(nullptr, *connection_, "Shop", folder_.Path(), script); },
               [&](QWidget& window) {
                   auto& dialog = dynamic_cast<TfmRunScriptFromFile&>(window);
                   // Abort comes while the run is under way, most likely within the endless call.
                   QTimer::singleShot(300, &window, [&window] { Click(window, "Abort"); });
                   // The timer has to be set before this click, which does not return until the
                   // run has ended.
                   Click(window, "Execute");
                   EXPECT_EQ(dialog.Status(), "Status: canceled.");
                   EXPECT_TRUE(dialog.ErrorMessages().isEmpty()) << dialog.ErrorMessages().join('\n').toStdString();
               });
    EXPECT_THROW(connection_->QueryValue("SELECT COUNT(*) FROM T"), EError) << "the run ended at the cancelled call";
}

// The runner offers no choice of encoding: a script that is valid UTF-8 is read as such, any other in the page of the
// locale, which is 1252 under C.UTF-8.
TEST_F(RunScriptDialog, ReadsAScriptWithoutAMarkAsUtf8WhereItIsValidUtf8) {
    // The second script relies on the fallback page being 1252, so the test stops here under a
    // locale with another one.
    ASSERT_EQ(ResolveCodePage(kCodePageAnsi), 1252);
    // Both special characters exist in page 1252, as the single bytes FC and 80. Neither can begin
    // a character in UTF-8, so the second file cannot pass as such.
    const QString text = QStringLiteral("Müller €");
    const auto statement = [](const QByteArray& value) { return "INSERT INTO T VALUES ('" + value + "');\n"; };
    // Only this script creates the table, so it has to run before the other.
    const QString utf8 = folder_.Write("utf8.sql", "CREATE TABLE T (A NVARCHAR(20));\n" + statement(text.toUtf8()));
    const QString ansi = folder_.Write("ansi.sql", statement(EncodeText(text, 1252)));
    connection_->Disconnect();
    for (const QString& script : {utf8, ansi}) {
        DriveModal([&] { OpenScriptRunner(nullptr, *connection_, "Shop", folder_.Path(), script); },
                   [&](QWidget& window) {
                       Click(window, "Execute");
                       // A run with failures would read "completed with ..." here, so the bracket
                       // right after the word means that no statement failed.
                       EXPECT_TRUE(
                           dynamic_cast<TfmRunScriptFromFile&>(window).Status().startsWith("Status: completed ("));
                   });
    }
    const auto other = ConnectToBuiltin(folder_.Path("test.db"));
    QStringList values;
    other->ForEachRow("SELECT A FROM T", [&](TEngQuery& row) { values << row.FieldAsString(0); });
    // The query has no ORDER BY and needs none, as both rows must hold the same text.
    EXPECT_EQ(values, QStringList({text, text}));
}

} // namespace
} // namespace morvane
