/*
 * Works the script window from outside: texts and files go in, runs are started, and the status,
 * messages, outline, saved bytes and database rows are checked. The fixture opens one window on a
 * scratch database and answers its questions and file dialogs from prepared lists. Several tests
 * destroy a second database at an awkward moment, with a dialog open or a run under way. They
 * watch the window through a QPointer: it must outlive the code that still uses it and be gone
 * once the pending events have been handled.
 */
#include "editor/control/editor_control.h"
#include "editor/sql/sql_edit.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/object_menus.h"
#include "platform/system/registry.h"
#include "settings/option_groups/dba_settings.h"
#include "settings/option_groups/gui_settings.h"
#include "settings/option_groups/tool_groups.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/sql/script_outline.h"
#include "tools/sql/script_window.h"
#include "tools/sql/sql_tools.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

namespace morvane {
namespace {

class ScriptWindow : public TGuiTest {
protected:
    // The tools are registered before the window is asked for. The alias set here turns up again
    // in the registry path under which the window keeps its values.
    ScriptWindow() {
        db_.Database().SetAlias("Shop");
        RegisterSQLTools();
        window_ = dynamic_cast<TfmSQLScript*>(tools_.OpenScriptEditor(db_.Database()));
        window_->resize(800, 600);
        Settle();
    }
    // A test that has closed the window for good sets the pointer to null, so that it is not used
    // here again.
    ~ScriptWindow() override {
        if (window_)
            window_->CloseWindow();
        Settle();
    }

    // The form manager is declared after the database and so is destroyed before it. The window is
    // a plain pointer that the fixture does not own.
    TASATestDatabase db_{"CREATE TABLE T (ID INTEGER PRIMARY KEY)"};
    TScratchFolder folder_;
    TDBAFormManager tools_;
    TfmSQLScript* window_ = nullptr;
};

TEST_F(ScriptWindow, StopsAtTheFailingStatementAndCommitsNothing) {
    // Statement 3 repeats key 1 and stops the run, so neither the CREATE of U nor the last INSERT
    // is reached.
    window_->ShowText("INSERT INTO T VALUES (1)\nGO\nINSERT INTO T VALUES (2)\nGO\nINSERT INTO T VALUES (1)\nGO\n"
                      "CREATE TABLE U (ID INTEGER)\nGO\nINSERT INTO T VALUES (5)",
                      false);
    window_->Execute(false);
    EXPECT_TRUE(window_->StatusText().startsWith("Done with 1 error(s)! (")) << window_->StatusText();
    ASSERT_EQ(window_->Messages().size(), 1);
    EXPECT_TRUE(window_->Messages()[0].startsWith("3: "));
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM T"), QStringList({"0"}));
    window_->GoToMessage(3);
    EXPECT_EQ(window_->Editor().Editor().GetCaretLine(), 5) << "the first line of the failed statement";
    // The outline is built from the text and not from the database: U is listed although the run
    // never created it.
    window_->RefreshOutline();
    // Every kind has its root, in the model's order; only those with statements are counted.
    const QTreeWidget& outline = *window_->Outline();
    QStringList roots;
    for (int i = 0; i < outline.topLevelItemCount(); ++i)
        roots << outline.topLevelItem(i)->text(0);
    // Only roots with a count have a bracket in their text, so the filter finds the kinds that
    // occur. The 2 counts the objects T and U, not the five statements.
    EXPECT_EQ(roots.filter("(").join('|'), "Tables (2)") << roots.join('|').toStdString();
    EXPECT_EQ(roots.last(), "Unknown");
    const QTreeWidgetItem& tables = *outline.findItems("Tables (2)", Qt::MatchExactly).value(0);
    ASSERT_EQ(tables.childCount(), 2);
    EXPECT_EQ(tables.child(0)->text(0), "T");
    EXPECT_EQ(tables.child(1)->text(0), "U");
    ASSERT_EQ(tables.child(0)->childCount(), 4);
    EXPECT_EQ(tables.child(0)->child(2)->text(0), "INSERT INTO T");
    // Below its object, each statement stands in script order, and leads to its own text.
    EXPECT_EQ(tables.child(0)->child(2)->data(0, kOutlineNumberRole).toInt(), 3);
    // The fourth entry below T is statement 5, because statement 4 stands below U.
    EXPECT_EQ(tables.child(0)->child(3)->data(0, kOutlineNumberRole).toInt(), 5);
    Screenshots(*window_, "sql_script");

    // Nothing is selected, so a run of the selection ends in a message instead of running the
    // whole text.
    window_->Execute(true);
    EXPECT_EQ(dialogs_.Messages.value(0), "Empty Selection.");
}

// "IF EXISTS" is no part of the name: the outline lists the object that the statement drops or makes.
TEST_F(ScriptWindow, TheOutlineNamesTheObjectOfAStatementThatChecksForIt) {
    window_->ShowText("DROP TABLE IF EXISTS U\nGO\nCREATE TABLE IF NOT EXISTS U (ID INT)\nGO\n"
                      "DROP VIEW IF EXISTS DBA.V\nGO\nDROP PROCEDURE IF EXISTS \"P 1\"\nGO\n",
                      false);
    window_->RefreshOutline();
    const QTreeWidget& outline = *window_->Outline();
    // Goes down from the kind to its objects and from those to their statements. The count is part
    // of the root's text, so a wrong count finds no root and gives an empty list.
    const auto names = [&](const QString& root) {
        QStringList found;
        for (const QTreeWidgetItem* item : outline.findItems(root, Qt::MatchExactly)) {
            for (int i = 0; i < item->childCount(); ++i)
                for (int j = 0; j < item->child(i)->childCount(); ++j)
                    found << item->child(i)->child(j)->text(0);
        }
        return found;
    };
    // Both statements stand below the one object U, so the count is 1. If EXISTS were taken for a
    // name, a second object would appear.
    EXPECT_EQ(names("Tables (1)"), QStringList({"DROP U", "CREATE U"}));
    EXPECT_EQ(names("Views (1)"), QStringList({"DROP DBA.V"}));
    // The quotes around the name are dropped, while the owner in DBA.V above is kept.
    EXPECT_EQ(names("Procedures (1)"), QStringList({"DROP P 1"}));
}

TEST_F(ScriptWindow, ASelectionsErrorAndTheOutlineLeadToTheirLinesInTheWholeText) {
    ShowActive(*window_);
    TDBASynMemo& memo = window_->Editor().Editor();
    EXPECT_EQ(QApplication::focusWidget(), &memo) << "the window opens on its editor";
    window_->ShowText("INSERT INTO T VALUES (1)\nGO\nINSERT INTO T VALUES (2)\nGO\n\n"
                      "INSERT INTO T VALUES (3)\nGO\nINSERT INTO MISSING VALUES (4)\nGO\n",
                      false);
    const int start = int(window_->Editor().GetText().indexOf("INSERT INTO T VALUES (3)"));
    // The selection runs from the third INSERT to the end and holds two statements, so the failing
    // one is number 2 in it and number 4 in the text.
    memo.SelectRange(start, int(window_->Editor().GetText().size()));
    window_->Execute(true);
    ASSERT_EQ(window_->Messages().size(), 1);
    EXPECT_TRUE(window_->Messages()[0].startsWith("2: ")) << "numbered within the selection";
    window_->GoToMessage(2);
    EXPECT_EQ(memo.GetCaretLine(), 8) << "the failed statement's line in the whole text";

    // A click on a statement of the outline selects it, without the line break after it, and types go there.
    window_->RefreshOutline();
    QTreeWidget& outline = *window_->Outline();
    const QTreeWidgetItem* table = outline.findItems("T", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_TRUE(table);
    QTreeWidgetItem* second = table->child(1);
    ASSERT_EQ(second->text(0), "INSERT INTO T");
    // The click below is aimed at the item's rectangle, so the item has to be scrolled into view
    // first.
    outline.scrollToItem(second);
    // The outline has the focus before the click, so finding it in the editor afterwards is the
    // click's doing.
    outline.setFocus();
    QTest::mouseClick(outline.viewport(), Qt::LeftButton, {}, outline.visualItemRect(second).center());
    Settle();
    EXPECT_EQ(memo.GetSelText(), "INSERT INTO T VALUES (2)");
    EXPECT_EQ(QApplication::focusWidget(), &memo);
    for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        window_->resize(size);
        Settle();
        Screenshots(*window_, QString("sql_script_outline_%1").arg(size.width()));
    }

    // A table dropped on a script brings its CREATE statement.
    window_->NewScript();
    // The drop is made on a new, empty script, so the editor's text must start with what the drop
    // brought. It goes to the viewport, the part of a scroll area that takes drops.
    TDragNvObject drag;
    drag.Objects.Add(db_.Table("T"));
    DropOn(*memo.viewport(), drag);
    EXPECT_TRUE(window_->Editor().GetText().startsWith("CREATE TABLE")) << window_->Editor().GetText();

    // The file dialogs say what they are for.
    dialogs_.Texts = {folder_.Path("s.sql")};
    // Each file dialog takes its answer from the prepared list, which is therefore filled again
    // before the next one.
    window_->SaveAs();
    EXPECT_EQ(dialogs_.LastFileRequest.Title, "Save script");
    dialogs_.Texts = {folder_.Path("s.sql")};
    window_->ObjectActions().Find("aLoad")->trigger();
    EXPECT_EQ(dialogs_.LastFileRequest.Title, "Open script file");
}

TEST_F(ScriptWindow, ADatabaseThatGoesWhenTheOutlineIsDueTakesTheWindowWithoutAParse) {
    // The window of another database is the only one.
    std::exchange(window_, nullptr)->CloseWindow();
    // The pointer was set to null before the close, so the fixture's destructor leaves this window
    // alone.
    Settle();
    // A second database object on the same file, held by a pointer so that the test can destroy it
    // while the window is open.
    TOwned<TMetaDatabase> other = db_.Manager().CreateDatabase();
    UseBuiltinDatabase(other->GetConnectionOptions(), db_.Path());
    other->Connect();
    TfmSQLScript& window = OpenScriptEditor(*other);
    ShowActive(window);
    // Turns null when the window is deleted. After that the reference above must not be used, but
    // this can still be asked.
    const QPointer<TfmSQLScript> alive(&window);
    window.ShowText("SELECT 1\r\nGO\r\nINSERT INTO T VALUES (55)\r\nGO\r\n", false);
    // The database goes, as a drop or a disconnect in the explorer does, while the main thread is held as a long run
    // holds it: the window closes just when the outline's wait is over.
    QTimer::singleShot(300, [&] { other.reset(); });
    window.Execute(false);
    // The sleep keeps the event loop from running. When Settle handles events again, the 300 ms
    // timer has run out as well as the outline's wait, so both come up together.
    QThread::msleep(3100);
    Settle();
    Settle();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ScriptWindow, RunsAScriptFromAFileStraightAfterARunOfTheEditor) {
    window_->ShowText("INSERT INTO T VALUES (100)", false);
    window_->Execute(false);
    // The part before the exclamation mark would be "Done with 1 error(s)" after a failure, so a
    // plain "Done" means that key 100 went in.
    ASSERT_EQ(window_->StatusText().section('!', 0, 0), "Done");

    QByteArray script;
    // Numbers 4 and 8 repeat key 100 from the run above and fail. The other eight keys are below
    // 100, which the query at the end counts.
    for (int i = 1; i <= 10; ++i)
        script += "INSERT INTO T VALUES (" + QByteArray::number(i == 4 || i == 8 ? 100 : i) + ");\n";
    const QString file = folder_.Write("ten.sql", script);
    const QString empty = folder_.Path("empty.zip");
    // Opening for writing creates a file of no bytes, which is not even an empty archive. The
    // temporary QFile closes it at the end of the statement.
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    DriveModal([&] { window_->ObjectActions().Find("aExecuteScriptFromFile")->trigger(); },
               [&](QWidget& dialog) {
                   Child<QLineEdit>(dialog, "edFileName").setText(file);
                   Child<QCheckBox>(dialog, "chStopExecutionOnError").setChecked(false);
                   Click(dialog, "Execute");
                   const QString status = Child<QLabel>(dialog, "laCurrentOperationTitle").text();
                   EXPECT_TRUE(status.startsWith("Status: completed with 2 error(s) (")) << status.toStdString();

                   Child<QLineEdit>(dialog, "edFileName").setText(empty);
                   Click(dialog, "Execute");
                   const QString failed = Child<QLabel>(dialog, "laCurrentOperationTitle").text();
                   // The wording of the failure is left open; it just must not read as a completed
                   // run. The text is cut at " (", where the elapsed time begins.
                   EXPECT_NE(failed.section(" (", 0, 0), "Status: completed") << failed.toStdString();
                   Click(dialog, "Close");
               });
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM T WHERE ID < 100"), QStringList({"8"}));
}

TEST_F(ScriptWindow, ADatabaseThatGoesWhileTheScriptRunnerIsOpenEndsItsRunAndTakesTheWindow) {
    struct TCase {
        const char* Name;
        bool Running;
    };
    // The database goes once while the dialog only waits and once in the middle of a long
    // statement.
    for (const TCase& row : {TCase{"idle", false}, TCase{"running", true}}) {
        QStringList values;
        for (int i = 0; i < 200; ++i)
            values << QString("(%1)").arg(i);
        // Held by a pointer, so that the drop can happen at a chosen moment. The 200 rows and the
        // one that the script adds, joined four times, are over 1.6 billion combinations: the
        // statement is still running when the poll looks.
        auto other = std::make_unique<TASATestDatabase>("CREATE TABLE N (X INTEGER)\nGO\nINSERT INTO N VALUES " +
                                                        values.join(','));
        auto* window = dynamic_cast<TfmSQLScript*>(tools_.OpenScriptEditor(other->Database()));
        ASSERT_TRUE(window) << row.Name;
        Settle();
        const QPointer<TfmSQLScript> alive(window);
        const QString file = folder_.Write(QString("long_%1.sql").arg(row.Name),
                                           "INSERT INTO N VALUES (1);\nSELECT COUNT(*) FROM N A, N B, N C, N D;\n");
        bool gone = false;
        // As a drop or a disconnect in the explorer does, while the statement runs or the dialog waits.
        const auto drop = [&] {
            // Set before the reset, so that the poll cannot start a second drop if events are
            // handled while the database goes.
            gone = true;
            other.reset();
            // The action that opened the dialog has not returned yet, so the window has to stay
            // alive until it does.
            EXPECT_TRUE(alive) << row.Name << ": deleted under the runner";
        };
        DriveModal([&] { window->ObjectActions().Find("aExecuteScriptFromFile")->trigger(); },
                   [&](QWidget& dialog) {
                       // The idle case does not close the dialog itself; the drop has to end it.
                       if (!row.Running)
                           return drop();
                       Child<QLineEdit>(dialog, "edFileName").setText(file);
                       // The moment at which the statement starts is not known, so the status is
                       // polled until the run has begun. This needs the runner to handle events
                       // during the statement.
                       QTimer poll;
                       QObject::connect(&poll, &QTimer::timeout, [&] {
                           if (!gone &&
                               Child<QLabel>(dialog, "laCurrentOperationTitle").text() == "Status: executing...")
                               drop();
                       });
                       poll.start(50);
                       Click(dialog, "Execute");
                       EXPECT_FALSE(dialog.isVisible()) << row.Name << ": the dialog outlived its database";
                   });
        // The window may be deleted only now that the command is off the stack; the pending events
        // do it.
        Settle();
        EXPECT_TRUE(gone) << row.Name;
        EXPECT_TRUE(alive.isNull()) << row.Name << ": the window stayed without its database";
    }
}

// A file dialog runs an event loop of its own, in which a drop or a disconnect may take the window's database.
TEST_F(ScriptWindow, ADatabaseThatGoesWhileAFileDialogIsOpenTakesTheWindowOnceTheDialogIsBack) {
    struct TDroppingDialogs : TScriptedDialogs {
        std::function<void()> During;
        std::optional<TFileAnswer> ChooseFile(const TFileRequest& request) override {
            // The hook is emptied before it is called, so it runs for the first dialog only. The
            // answer is given after it, when the database is already gone.
            if (During)
                std::exchange(During, {})();
            return TScriptedDialogs::ChooseFile(request);
        }
    };
    // The window's own commands, and those of its editor's menu.
    for (const char* action : {"aLoad", "aSaveAs", "aLoadFromFile", "aSaveToFile"}) {
        TDroppingDialogs dialogs;
        auto other = std::make_unique<TASATestDatabase>("CREATE TABLE N (X INTEGER)");
        auto* window = dynamic_cast<TfmSQLScript*>(tools_.OpenScriptEditor(other->Database()));
        ASSERT_TRUE(window) << action;
        Settle();
        const QPointer<TfmSQLScript> alive(window);
        // The text is marked as unchanged, as a changed script would bring up a question when the
        // window closes.
        window->Editor().SetText("SELECT 2");
        window->SetModified(false);
        // The file and the editor hold different texts, so the check at the end can tell a save
        // from a load.
        const QString file = folder_.Write("chosen.sql", "SELECT 1");
        dialogs.Texts = {file};
        dialogs.During = [&] {
            other.reset();
            // What the dialog's event loop does meanwhile.
            Settle();
            EXPECT_TRUE(alive) << action << ": deleted under its dialog";
        };
        // The editor's commands follow its focus.
        ShowActive(*window->window());
        window->Editor().FocusEditor();
        Settle();
        // Two of the commands belong to the window and are found here; for the others the next
        // line falls back to the editor's own.
        TAction* command = window->ObjectActions().Find(action);
        (command ? command : window->Editor().FrameActions().Find(action))->trigger();
        Settle();
        EXPECT_TRUE(alive.isNull()) << action << ": the window stayed without its database";
        // A save must have written the editor's text, here with the three bytes of the UTF-8 mark
        // in front. A load must have left the file as it was.
        EXPECT_EQ(folder_.Read("chosen.sql"), QString(action).startsWith("aSave") ? "\xEF\xBB\xBFSELECT 2" : "SELECT 1")
            << action << ": the chosen file is saved all the same";
    }
}

// A database that goes takes its windows without asking them; a changed script is not lost without a word.
TEST_F(ScriptWindow, ADatabaseThatGoesAsksOnceWhetherToSaveAChangedScript) {
    struct TCase {
        const char* Answer;
        QByteArray Saved;
    };
    // The expected file differs by the answer: Yes saves the text with the new line in front, No
    // leaves what was loaded.
    for (const TCase& row : {TCase{"Yes", "SELECT 2;\nSELECT 1\n"}, TCase{"No", "SELECT 1\n"}}) {
        auto other = std::make_unique<TASATestDatabase>("CREATE TABLE N (X INTEGER)");
        auto* window = dynamic_cast<TfmSQLScript*>(tools_.OpenScriptEditor(other->Database()));
        ASSERT_TRUE(window) << row.Answer;
        Settle();
        const QPointer<TfmSQLScript> alive(window);
        ASSERT_TRUE(window->LoadScriptFile(folder_.Write("changed.sql", "SELECT 1\n"), teUTF8));
        // Nothing is selected and the caret is at the start after loading, so this inserts a line
        // at the top and marks the script as changed.
        window->Editor().Editor().SetSelText("SELECT 2;\n");
        // Messages of the round before would spoil the comparison below, which allows exactly one
        // question.
        dialogs_.Messages.clear();
        dialogs_.Buttons = {row.Answer};
        other.reset();
        Settle();
        EXPECT_TRUE(alive.isNull()) << row.Answer;
        EXPECT_EQ(dialogs_.Messages, QStringList{"The script has been modified.\r\nDo you want to save changes?"})
            << row.Answer;
        EXPECT_EQ(folder_.Read("changed.sql"), row.Saved) << row.Answer;
    }
    // Closed by the user, the script asks once too.
    window_->Editor().SetText("SELECT 3");
    dialogs_.Messages.clear();
    dialogs_.Buttons = {"No"};
    // Taken before the close, as the fixture's plain pointer cannot tell that the window is gone.
    const QPointer<TfmSQLScript> alive(window_);
    window_->window()->close();
    Settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(dialogs_.Messages.size(), 1);
    // The window is deleted, so the destructor must not close it again.
    window_ = nullptr;
}

TEST_F(ScriptWindow, AScriptSentToTheWindowAsksFirstAndNeverTakesTheFileOver) {
    const QString file = folder_.Write("a.sql", "SELECT 1");
    ASSERT_TRUE(window_->LoadScriptFile(file, teUTF8));
    EXPECT_EQ(window_->FileNamePanelText(), file);
    window_->Editor().SetText("SELECT 2");
    // The star in front of the name marks a script with unsaved changes.
    EXPECT_EQ(window_->FileNamePanelText(), "*" + file);

    dialogs_.Buttons = {"Cancel"};
    // Passing true makes the window ask before it replaces a changed script. Cancel gives false
    // and leaves the text alone.
    EXPECT_FALSE(window_->ShowText("DROP TABLE T", true));
    EXPECT_EQ(window_->Editor().GetText(), "SELECT 2");

    dialogs_.Buttons = {"No"};
    EXPECT_TRUE(window_->ShowText("DROP TABLE T", true));
    // The new text has no file, although the old one had. A later Save thus cannot write the DROP
    // over a.sql.
    EXPECT_EQ(window_->FileName(), "");
    EXPECT_EQ(window_->FileNamePanelText(), "*New script");
    EXPECT_FALSE(window_->Save()) << "Save asks for a new file, which is cancelled";
    EXPECT_EQ(folder_.Read("a.sql"), "SELECT 1");

    dialogs_.Texts = {folder_.Path("b.sql")};
    EXPECT_TRUE(window_->SaveAs());
    // A new file gets the UTF-8 mark. The literal is split after it because D is a hex digit and
    // would otherwise be read as part of the last escape.
    EXPECT_EQ(folder_.Read("b.sql"), "\xEF\xBB\xBF"
                                     "DROP TABLE T");
    window_->Editor().SetText("DROP TABLE U");
    // The script belongs to b.sql since SaveAs, so this save needs no dialog and no prepared
    // answer.
    EXPECT_TRUE(window_->Save());
    EXPECT_EQ(folder_.Read("b.sql"), "\xEF\xBB\xBF"
                                     "DROP TABLE U")
        << "the file keeps its mark";
}

// Save writes a loaded script back as it came: its encoding, its mark and every line break, a literal's too.
TEST_F(ScriptWindow, SaveGivesBackTheLoadedFileByteForByte) {
    // FF FE is the mark of little-endian UTF-16. The code units follow in the machine's own order,
    // two bytes each, so the bytes fit the mark on a little-endian machine.
    const auto utf16 = [](const QString& text) {
        return QByteArray("\xFF\xFE") +
               QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
    };
    // Mixes LF and CR LF between the statements and has a CR LF within the literal. A save that
    // settled on one kind of line break would change the bytes.
    const QString script = QString::fromUtf8("INSERT INTO T VALUES (1)\nGO\r\nSELECT 'Caf\u00e9\r\nM\u00fcller'\nGO\n");
    struct TCase {
        const char* Name;
        QByteArray Bytes;
        TNvTextFileEncoding Encoding;
    };
    // The first two cases have the other kind of break inside the literal. The last is in page
    // 1252, where E9, FC and 80 are é, ü and €; read as UTF-8, those bytes would be invalid.
    const TCase cases[] = {
        {"LF", "SELECT 1\nGO\nSELECT 'a\r\nb'\n", teUTF8},
        {"CR LF", "SELECT 1\r\nGO\r\nSELECT 'a\nb'\r\n", teUTF8},
        {"mixed", script.toUtf8(), teUTF8},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + script.toUtf8(), teUTF8},
        {"UTF-16", utf16(script), teUTF16},
        {"1252", "SELECT 'Caf\xE9 M\xFCller \x80'\r\nGO\nSELECT 2\n", teAnsi},
    };
    for (const TCase& row : cases) {
        const QString file = folder_.Write("round.sql", row.Bytes);
        ASSERT_TRUE(window_->LoadScriptFile(file, row.Encoding)) << row.Name;
        EXPECT_TRUE(dialogs_.Messages.isEmpty()) << row.Name << ": " << dialogs_.Messages.join('|').toStdString();
        // The text is only flagged as changed and not edited, so a difference in the bytes can
        // come only from loading or saving.
        window_->SetModified(true);
        ASSERT_TRUE(window_->Save()) << row.Name;
        // Compared as hex, so a failure shows marks and line breaks that would not be visible in
        // plain text.
        EXPECT_EQ(folder_.Read("round.sql").toHex(' '), row.Bytes.toHex(' ')) << row.Name;
    }
}

TEST_F(ScriptWindow, ConfigureOpensTheSQLScriptPageOfTheOptions) {
    EXPECT_EQ(OptionsPageOpenedBy([&] { window_->ObjectActions().Find("aConfigure")->trigger(); }), "SQL Script");
}

TEST_F(ScriptWindow, KeepsItsOutlineGroupAndTheBarsVisibility) {
    // The close comes first, and the values it should have stored are looked up afterwards.
    window_->CloseWindow();
    Settle();
    const TRegistryKey values(GetChildWindowsKey() + "\\Shop\\Tools\\SQLScript\\Values");
    for (const char* value : {"nbgExplorer.Expanded", "nbgGeneral.Expanded", "spNavBar.Visible", "nbActions.Width"})
        EXPECT_TRUE(values.ValueExists(value)) << value << ": " << values.ValueNames().join(", ").toStdString();
    // The second argument is the value for a missing entry; as it is false, true must really have
    // been stored.
    EXPECT_TRUE(values.ReadBool("spNavBar.Visible", false));
    // The pointer still leads to the closed window. A new one is opened so that the destructor has
    // a live window to close.
    window_ = dynamic_cast<TfmSQLScript*>(tools_.OpenScriptEditor(db_.Database()));
    Settle();
}

TEST_F(ScriptWindow, LeavesAFileTooLargeToEditOutOfTheEditor) {
    // 200 Kb of blanks put the file over the limit, while the script itself is one small statement
    // that runs at once.
    const QString file = folder_.Write("large.sql", QByteArray(200 * 1024, ' ') + "SELECT 1");
    dialogs_.Buttons = {"No"};
    // With No the load gives false and leaves both the text and the file name empty.
    EXPECT_FALSE(window_->LoadScriptFile(file, teUTF8));
    EXPECT_TRUE(dialogs_.Messages.value(0).startsWith("The script file is larger than 100 Kb."));
    EXPECT_EQ(window_->Editor().GetText(), "");
    EXPECT_EQ(window_->FileName(), "");
    // Yes hands the file to the script runner, which runs it from the disk.
    dialogs_.Buttons = {"Yes"};
    // Even with Yes the load gives false, as the file goes to the runner and not into the editor.
    DriveModal([&] { EXPECT_FALSE(window_->LoadScriptFile(file, teUTF8)); },
               [&](QWidget& dialog) {
                   EXPECT_EQ(Child<QLineEdit>(dialog, "edFileName").text(), file);
                   Click(dialog, "Execute");
                   // A run with failures would read "Status: completed with ..." up to the elapsed
                   // time, so this also means that nothing failed.
                   EXPECT_EQ(Child<QLabel>(dialog, "laCurrentOperationTitle").text().section(" (", 0, 0),
                             "Status: completed");
                   Click(dialog, "Close");
               });
    EXPECT_EQ(window_->Editor().GetText(), "");
}

TEST_F(ScriptWindow, WithoutStopOnErrorRunsOnAndRollsBackOnlyWhenAsked) {
    // A reference to the application's own options, so a change applies to the window's next run
    // without reopening it.
    TDBASQLScript& options = *GetDBAProperties().Tools()->SQLScript();
    options.StopOnError = false;
    window_->ShowText("INSERT INTO T VALUES (1)\nGO\nINSERT INTO T VALUES (2)\nGO\nINSERT INTO T VALUES (1)\nGO\n"
                      "INSERT INTO T VALUES (4)\nGO\nINSERT INTO T VALUES (5)",
                      false);
    window_->Execute(false);
    EXPECT_TRUE(window_->StatusText().startsWith("Done with 1 error(s)! (")) << window_->StatusText().toStdString();
    EXPECT_EQ(window_->Messages().size(), 1) << window_->Messages().join("|").toStdString();
    // The run went past the failure, and the error undid all of it.
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM T"), QStringList({"0"}));
    options.RollbackError = false;
    // The first run was rolled back entirely, so the same text can run again on an empty table.
    // Now only the repeated key 1 is lost, and the keys 1, 2, 4 and 5 stay.
    window_->Execute(false);
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM T"), QStringList({"4"}));
}

} // namespace
} // namespace morvane
