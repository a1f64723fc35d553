/*
 * Drives the SQL editor window through its actions, keys and mouse against a small database, and
 * checks the result in the panes, the registry, the files written and the rows stored. A fixture
 * holds the database and the form manager. Most tests open a window through it, run text separated
 * by GO lines, then close the window and let the pending events run. Answers to dialogs are laid
 * down in dialogs_ beforehand and the questions asked are read from it afterwards. Runs that must
 * be interrupted go through a shared helper that acts from a timer while the query is executing.
 * The last part also covers editing cells of a result, and one plain test checks the text block of
 * the SQL log.
 */
#include "editor/control/editor_control.h"
#include "editor/frames/memo.h"
#include "editor/options/editor_options.h"
#include "editor/sql/sql_edit.h"
#include "gui/grids/data_grid/grid_frame.h"
#include "gui/grids/data_grid/grid_views.h"
#include "gui/grids/data_grid/popup_grid.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/database/saved_query.h"
#include "metadata/profiles/profile.h"
#include "metadata/profiles/stored_queries.h"
#include "platform/system/registry.h"
#include "platform/text/code_page.h"
#include "settings/option_groups/dba_groups.h"
#include "settings/option_groups/dba_settings.h"
#include "settings/option_groups/gui_settings.h"
#include "support/asa_connection.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "support/profile_support.h"
#include "tools/data/data_forms.h"
#include "tools/data/data_frame.h"
#include "tools/query_builder/builder_window.h"
#include "tools/sql/input_params_dialog.h"
#include "tools/sql/result_pane.h"
#include "tools/sql/script_window.h"
#include "tools/sql/sql_edit_frame.h"
#include "tools/sql/sql_editor_window.h"
#include "tools/sql/sql_log.h"
#include "tools/sql/sql_tools.h"

#include <QApplication>
#include <QPointer>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

namespace morvane {
namespace {

// Gives each test a fresh database with the alias Shop and a form manager of its own. The alias is
// part of the registry path under which the window keeps its state, so tests that read the
// registry spell it out, and tests that need another key change the alias before they open the
// window.
class SqlEditorWindow : public TGuiTest {
protected:
    // The SQL tools are registered here, before a test body can ask the manager for an editor
    // window.
    SqlEditorWindow() {
        db_.Database().SetAlias("Shop");
        RegisterSQLTools();
    }

    // Opens the window for the fixture's database at a fixed size, so that layout checks and
    // screenshots start from the same state. The cast to a reference throws if the manager returns
    // another kind of window, which ends the test at once. The caller closes the window and then
    // calls Settle, so that nothing of it is left for the next step.
    TfmSQLEditor& Open() {
        auto& window = dynamic_cast<TfmSQLEditor&>(*tools_.OpenSQLEditor(db_.Database()));
        window.resize(800, 600);
        Settle();
        return window;
    }

    /// Opens the cell of the table's first row and second column in its editor, which the drive answers.
    TfrmData& EditSecondCell(TfmSQLEditor& window, const QString& table, const std::function<void(QWidget&)>& drive) {
        // Both sets of forms are registered before the key is pressed, because the cell's editor
        // is looked for only then.
        RegisterDataForms(tools_.Factories);
        RegisterEditorForms(tools_.Factories);
        ShowActive(window);
        window.GetEditor()->SetText("SELECT * FROM " + table);
        window.Execute();
        Settle();
        TfrmData& data = *window.GetEditor()->GetActiveResult()->DataFrame();
        TfrmcxGrid& grid = data.GetGrid();
        // Rows and columns count from 0, so this is the first row and the second column. The grid
        // also needs the keyboard focus, or Return would not start the cell's editor.
        grid.FocusCell(0, 1);
        grid.TableView().setFocus();
        Settle();
        // The key press does not return until the dialog is closed, so the drive has to answer the
        // dialog from inside DriveModal. When this line is done, the edit is over but the changed
        // row may still be unposted.
        DriveModal([&] { QTest::keyClick(&grid.TableView(), Qt::Key_Return); }, drive);
        return data;
    }

    /// A query that runs until it is cancelled.
    QString LongQuery() const { return LongQueryOn(db_); }
    // Fills a table N with the numbers 0 to 199 and joins it with itself four times. That makes
    // 200 * 200 * 200 * 200 = 1,600,000,000 combinations to count, long enough for a timer to step
    // in. It creates N, so it can be called once for each database, and it changes the database at
    // once, before the window under test runs anything.
    static QString LongQueryOn(const TASATestDatabase& db) {
        QStringList values;
        for (int i = 0; i < 200; ++i)
            values << QString("(%1)").arg(i);
        db.Run("CREATE TABLE N (X INTEGER)\nGO\nINSERT INTO N VALUES " + values.join(','));
        return "SELECT COUNT(*) FROM N A, N B, N C, N D";
    }

    /// Starts a run, does what the user does once its first statement runs, and then cancels that statement.
    /// What the user does may take away the frame or its panes: they are then left alone here, so that only the
    /// running query can reach them.
    static void WhileRunning(TfmSQLEditor& window, const std::function<void()>& start,
                             const std::function<void()>& meanwhile) {
        // A guarded pointer turns null when the frame is deleted, which the user's action may
        // cause. A plain reference would dangle in the next tick of the timer.
        const QPointer<TfrmSQLEditor> frame = window.GetEditor();
        bool done = false;
        QTimer poll;
        // start() blocks until the run is over, but the window keeps handling events meanwhile, so
        // the timer is the way to act in the middle of the run. A tick that finds no pane yet, or
        // a pane that is not executing, does nothing and waits for the next one.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const QPointer<TfrmSQLResult> result = frame && frame->GetResultCount() > 0 ? frame->GetResult(0) : nullptr;
            if (!result || !result->IsExecuting())
                return;
            // The flag is set before the action runs, so the action happens once however many
            // ticks follow. Later ticks go straight to the cancel, which is repeated because one
            // that comes too early has no effect.
            if (!std::exchange(done, true)) {
                Settle();
                meanwhile();
            }
            // Checked again, since the action just done may have deleted the pane.
            if (result)
                result->Cancel();
        });
        poll.start(100);
        start();
        poll.stop();
        Settle();
        // Without this check a query that ended before the first tick would let the test pass with
        // the action never tried.
        EXPECT_TRUE(done) << "The query did not run";
    }

    // Three rows with the IDs 1 to 3. The counts of 3 in the tests, as in "3 rows fetched" or
    // COUNT(*), rest on them. Members are destroyed in reverse order, so the manager declared
    // below goes before this database does.
    TASATestDatabase db_{"CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(20))\nGO\n"
                         "INSERT INTO T VALUES (1, 'a'), (2, 'b'), (3, 'c')"};
    TDBAFormManager tools_;
};

// Follows two queries through a close and a reopening: texts, names and the active tab must come
// back, and the open transaction must be settled on the way.
TEST_F(SqlEditorWindow, KeepsItsQueriesFromOneWindowToTheNext) {
    TfmSQLEditor& window = Open();
    EXPECT_EQ(window.windowTitle(), "SQL Editor: Query 1");
    Settle();
    // With no result there is nothing to export, so the command is hidden. It appears after the
    // run below.
    EXPECT_FALSE(window.ObjectActions().Find("aExportData")->isVisible());
    window.GetEditor()->SetText("SELECT * FROM T");
    window.Execute();
    Settle();
    EXPECT_TRUE(window.ObjectActions().Find("aExportData")->isVisible());
    EXPECT_TRUE(window.ObjectActions().Find("aPrintData")->isEnabled());
    Screenshots(window, "sql_editor_rows");
    window.NewQuery();
    // The second statement fails because its table does not exist. All three still get a result,
    // and the UPDATE leaves the transaction open that the close has to ask about.
    window.GetEditor()->SetText("UPDATE T SET NAME = 'x'\nGO\nSELECT * FROM MISSING\nGO\nSELECT * FROM T");
    window.Execute();
    EXPECT_EQ(window.GetEditor()->GetResultCount(), 3);
    EXPECT_TRUE(window.InTransaction());
    Screenshots(window, "sql_editor");

    // The answer is put in place before close(), because the question about the open transaction
    // comes up inside that call.
    dialogs_.Buttons = {"Commit"};
    window.close();
    Settle();
    // Read over the fixture's own connection, so the new value proves that the window committed
    // before it closed.
    EXPECT_EQ(db_.Rows("SELECT NAME FROM T WHERE ID = 1"), QStringList({"x"}));
    // The queries and the window's own state lie under one key of the alias.
    const TRegistryKey state(GetChildWindowsKey() + "\\Shop\\Tools\\SQLEditor");
    EXPECT_TRUE(state.ValueExists("FormVersion"));
    // The navigation bar's width and groups are kept under the names of the controls' properties.
    const TRegistryKey values = state.SubKey("Values");
    for (const char* value : {"nbActions.Width", "nbgGeneral.Expanded", "nbgTransact.Expanded", "nbgFile.Expanded"})
        EXPECT_TRUE(values.ValueExists(value)) << value << ": " << values.ValueNames().join(", ").toStdString();
    // The index counts from 0, so 1 is the second query, which was the active one at the close.
    EXPECT_EQ(state.ReadInteger("ActiveQuery", -1), 1);

    TfmSQLEditor& again = Open();
    ASSERT_EQ(again.QueryCount(), 2);
    EXPECT_EQ(again.QueryName(1), "Query 2");
    // Feeds the dialog that asks for the new name. The same list later supplies the path to the
    // file dialog.
    dialogs_.Texts = {"Names"};
    EXPECT_TRUE(again.RenameQuery());
    EXPECT_EQ(again.windowTitle(), "SQL Editor: Names");
    const TScratchFolder folder;
    dialogs_.Texts = {folder.Path("all.sql")};
    EXPECT_TRUE(again.SaveAllToFile());
    const QString all = QString::fromUtf8(folder.Read("all.sql"));
    // The file has CRLF line breaks, whatever the editor holds.
    EXPECT_TRUE(all.contains("SELECT * FROM T\r\n")) << all;
    EXPECT_TRUE(all.contains("Names")) << all;
    // Saving all queries goes through both of them, yet it must leave the active tab and the texts
    // as they were.
    EXPECT_EQ(again.ActiveQuery(), 1);
    EXPECT_EQ(again.Query(0)->GetText(), "SELECT * FROM T");
    again.CloseWindow();
    Settle();
}

TEST_F(SqlEditorWindow, RunsEachStatementInItsTabAndLeavesChangesToTheCommit) {
    // Turns off the question before a commit, so that the action below commits without a dialog to
    // answer.
    GetDBAProperties().DBAConfirmations()->CommitTransaction = false;
    TfmSQLEditor& window = Open();
    window.GetEditor()->SetText("UPDATE T SET NAME = 'x'\nGO\nSELECT * FROM MISSING\nGO\nSELECT * FROM T");
    // Runs through the action and not through Execute(), so the command's wiring is covered as
    // well.
    window.ObjectActions().Find("aExecute")->trigger();
    Settle();
    TfrmSQLEditor& frame = *window.GetEditor();
    ASSERT_EQ(frame.GetResultCount(), 3);
    // The failed statement is at index 1. It is the one brought to the front, although the
    // statement after it ran too.
    EXPECT_EQ(frame.GetActiveResult(), frame.GetResult(1));
    EXPECT_EQ(frame.ResultImage(1), riFailed);
    EXPECT_TRUE(frame.GetResult(1)->MessageIsError());
    // The time differs from run to run, so the pattern fixes just its form: whole seconds, a point
    // and two digits, as in "0.01 sec".
    EXPECT_THAT(frame.GetResult(0)->MessageText().toStdString(),
                testing::MatchesRegex(R"(Query OK, 3 rows affected \([0-9]+\.[0-9][0-9] sec\))"));
    // An UPDATE returns no rows, so its tab shows the message without a grid.
    EXPECT_FALSE(frame.GetResult(0)->IsGridVisible());
    EXPECT_TRUE(frame.GetResult(2)->MessageText().startsWith("3 rows fetched")) << "the third still ran";

    // The database's own connection sees the change only once it is committed.
    EXPECT_EQ(db_.Rows("SELECT NAME FROM T WHERE ID = 1"), QStringList({"a"}));
    EXPECT_TRUE(window.ObjectActions().Find("aCommit")->isEnabled());
    window.ObjectActions().Find("aCommit")->trigger();
    EXPECT_EQ(db_.Rows("SELECT NAME FROM T WHERE ID = 1"), QStringList({"x"}));
    EXPECT_FALSE(window.InTransaction());

    // Cancel stops a long query: no rows, and the message says so.
    QStringList values;
    for (int i = 0; i < 200; ++i)
        values << QString("(%1)").arg(i);
    // The cross join of 200 rows with themselves keeps the server busy until it is cancelled.
    db_.Run("CREATE TABLE N (X INTEGER)\nGO\nINSERT INTO N VALUES " + values.join(','));
    window.GetEditor()->SetText("SELECT COUNT(*) FROM N A, N B, N C, N D");
    // A cancel that comes before the statement has started is lost, so it is repeated.
    QTimer canceller;
    // Shows after the run whether the refused close left the window alone. It has to be checked
    // before the window is used again.
    const QPointer<TfmSQLEditor> open = &window;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        TfrmSQLResult* result = window.GetEditor()->GetResult(0);
        if (!result || !result->IsExecuting())
            return;
        // Closing is refused while the query runs.
        if (dialogs_.Messages.isEmpty())
            window.close();
        // A close is tried only while no message has been recorded, so the refusal is asked for
        // once, while the cancel is repeated on later ticks.
        result->Cancel();
    });
    canceller.start(200);
    // Returns once the run has ended, here through the cancel. The timer is stopped straight
    // after, before its lambda could touch a later run.
    window.Execute();
    canceller.stop();
    Settle();
    ASSERT_TRUE(open);
    EXPECT_EQ(dialogs_.Messages.value(0), "The query execution is already in progress.");
    EXPECT_EQ(window.GetEditor()->GetResult(0)->MessageText(), "Data fetch canceled");
    EXPECT_FALSE(window.GetEditor()->GetResult(0)->IsGridVisible());
    window.CloseWindow();
    Settle();
}

// A query text up to 2048 bytes lies in the registry value itself, and a longer one in a file that
// the value refers to. The test takes one text on each side of that limit, under two aliases that
// differ in a single character.
TEST_F(SqlEditorWindow, KeepsLongAndShortQueriesOfEachAliasApartFromOneRunToTheNext) {
    // "é" is two bytes of UTF-8: the limit lies in bytes, not in characters.
    const QString shortText = "SELECT '" + QString(1000, QChar(0xE9)) + QString(39, 'x') + "'";
    ASSERT_EQ(shortText.toUtf8().size(), 2048);
    // One space more gives 2049 bytes, the shortest text that no longer fits into the value.
    const QString longText = shortText + " ";
    // The aliases differ only in a dot against a space. If both were turned into the same key or
    // file name, one window would overwrite the query of the other.
    const struct { QString alias, text; } queries[] = {{"a.b", longText}, {"a b", shortText}};
    for (const auto& query : queries) {
        // The alias is set before the window opens, since the key its queries are stored under is
        // built from it.
        db_.Database().SetAlias(query.alias);
        TfmSQLEditor& window = Open();
        window.GetEditor()->SetText(query.text);
        window.CloseWindow();
        Settle();
    }
    // Reads the raw value as stored, past the window's own loading, so that the two ways of
    // storing can be told apart.
    const auto stored = [](const QString& alias) {
        return TRegistryKey(GetChildWindowsKey() + "\\" + alias + "\\Tools\\SQLEditor\\Queries").ReadString("Query 1");
    };
    EXPECT_TRUE(stored("a.b").startsWith("$$$FILE$$$=")) << stored("a.b").left(40).toStdString();
    // Each byte of the UTF-8 text comes back as one character of the value: "é" reads as the two
    // characters 0xC3 and 0xA9. Turning the string to Latin-1 gives those bytes back for the
    // comparison.
    EXPECT_EQ(stored("a b").toLatin1(), shortText.toUtf8()) << "the bytes of UTF-8 in the value";

    // Opening and closing the other alias again rewrote its own queries only.
    for (const auto& query : queries) {
        db_.Database().SetAlias(query.alias);
        TfmSQLEditor& window = Open();
        ASSERT_EQ(window.QueryCount(), 1);
        EXPECT_EQ(window.Query(0)->GetText(), query.text) << query.alias.toStdString();
        window.CloseWindow();
        Settle();
    }
    db_.Database().SetAlias("a.b");
    TfmSQLEditor& window = Open();
    EXPECT_EQ(window.Query(0)->GetText(), longText) << "still there after the other alias was saved";
    window.CloseWindow();
    Settle();
}

// Replaces the factories for export and dump with ones that write down what they were asked for,
// so the test sees the requests without any dialog opening.
TEST_F(SqlEditorWindow, HandsTheActiveResultsRowsToExportAndDumpAsData) {
    QStringList asked;
    // Returns true, as an export that went through would. The record count of 3 expected below is
    // that of the rows in T.
    tools_.Factories.ExportDataSet = [&](TDataSet&, const TExportDataSetRequest& request) {
        asked << QString("export %1 %2").arg(request.DefaultName).arg(request.RecordCount);
        return true;
    };
    tools_.Factories.DumpDataSet = [&](TDataSet&, const TDumpDataSetRequest& request) {
        // A request from a table would carry a source. The rows of a query have none, so "none" is
        // expected.
        asked << QString("dump %1").arg(request.Source ? "table" : "none");
        return true;
    };
    TfmSQLEditor& window = Open();
    window.GetEditor()->SetText("SELECT * FROM T");
    window.Execute();
    Settle();
    // By their keys, from the editor where the user typed the query.
    ShowActive(window);
    TDBASynMemo& memo = window.GetEditor()->Editor().Editor();
    // The focus is in the text and not in the grid, so the keys have to reach the window's
    // commands from there.
    memo.setFocus();
    QTest::keyClick(&memo, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&memo, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    // The rows of one table still go out as "data", the SQL Editor's name for whatever a query gives.
    EXPECT_EQ(asked, QStringList({"export data 3", "dump none"}));
    window.CloseWindow();
    Settle();
}

TEST_F(SqlEditorWindow, GivesTheRowsTheRoomAndTheGridTheTablesModel) {
    QStringList rows;
    // The IDs 4 to 20 add 17 rows to the 3 already there, which makes 20, more than the small
    // window can show at once.
    for (int id = 4; id <= 20; ++id)
        rows << QString("(%1, 'n%1')").arg(id);
    db_.Run("INSERT INTO T VALUES " + rows.join(", "));
    for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        TfmSQLEditor& window = Open();
        window.resize(size);
        Settle();
        window.GetEditor()->SetText("SELECT * FROM T");
        window.Execute();
        Settle();
        TfrmSQLResult& pane = *window.GetEditor()->GetActiveResult();
        ASSERT_TRUE(pane.DataFrame());
        auto& view = pane.DataFrame()->GetGrid().TableView();
        // The row at the bottom edge of the view, counted from 0, or -1 if the rows end above that
        // edge. A result of -1 therefore means that all rows fit, and passes. Otherwise an index
        // of 4 stands for 5 rows in sight, the least accepted at a width of 800; the wide window
        // needs 10.
        const int shown = view.rowAt(view.viewport()->height() - 1);
        EXPECT_TRUE(shown < 0 || shown + 1 >= (size.width() == 800 ? 5 : 10)) << "rows in sight: " << shown + 1;
        Screenshots(window, QString("sql_editor_20_rows_%1").arg(size.width()));
        // The key column wears its mark, as on the table's own Data page.
        const QAbstractItemModel& model = *view.model();
        // Column 0 is the primary key ID and has an icon in its header. Column 1 is NAME and has
        // none, so the mark is not simply put on every column.
        EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
        EXPECT_TRUE(model.headerData(1, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
        if (size.width() == 800) {
            // The user's own height of the results comes back in the next window.
            auto& splitter = *window.GetEditor()->findChild<QSplitter*>("spResult");
            // Handle 0 of a QSplitter is always hidden; handle 1 is the one between the first and
            // the second part, which the user can drag.
            QWidget& handle = *splitter.handle(1);
            const QPoint middle = handle.rect().center();
            QTest::mousePress(&handle, Qt::LeftButton, {}, middle);
            QTest::mouseMove(&handle, middle + QPoint(0, 60));
            QTest::mouseRelease(&handle, Qt::LeftButton, {}, middle + QPoint(0, 60));
            // The height is read back after the drag rather than computed from the 60 pixels,
            // because minimum sizes may stop the splitter earlier.
            const int moved = window.GetEditor()->GetResultHeight();
            window.CloseWindow();
            Settle();
            TfmSQLEditor& again = Open();
            // Runs the text that the previous window stored, since none is set here. The results
            // must be in view for their height to count.
            again.Execute();
            Settle();
            EXPECT_EQ(again.GetEditor()->GetResultHeight(), moved);
            again.CloseWindow();
        } else {
            window.CloseWindow();
        }
        Settle();
    }
}

// Goes through the ways in which a text could get lost: a cancelled name dialog, a name already
// taken, a change of tab and a file that cannot be written.
TEST_F(SqlEditorWindow, LosesNoQueryTextToANameOrATabChangeOrAFailedSave) {
    // With this option a new query asks for its name. The dialogs below need an answer in Texts,
    // and where there is none the dialog counts as cancelled.
    GetDBAProperties().Tools()->SQLEditor()->AskQueryName = true;
    TfmSQLEditor& window = Open();
    ShowActive(window);
    window.GetEditor()->SetText("SELECT 1");
    // The name's dialog is cancelled: a text sent from elsewhere still gets a query of its own.
    tools_.OpenSQLEditor(db_.Database(), "SELECT 2");
    ASSERT_EQ(window.QueryCount(), 2);
    EXPECT_EQ(window.Query(0)->GetText(), "SELECT 1");
    // Only the beginning is compared, because a text handed over from outside gets the statement
    // terminator appended.
    EXPECT_TRUE(window.Query(1)->GetText().startsWith("SELECT 2"));

    // A name in use, in another case too, is refused with a message.
    dialogs_.Texts = {"query 1"};
    // -1 says that no query was made. Names are compared without regard to case, so "query 1"
    // clashes with "Query 1".
    EXPECT_EQ(window.NewQuery(), -1);
    dialogs_.Texts = {"QUERY 1"};
    EXPECT_FALSE(window.RenameQuery());
    EXPECT_EQ(window.QueryCount(), 2);
    EXPECT_EQ(window.QueryName(1), "Query 2");
    // One message for each of the two refusals. The failed save further down therefore finds its
    // message at index 2.
    EXPECT_EQ(dialogs_.Messages.size(), 2);
    EXPECT_TRUE(dialogs_.Messages.value(0).contains("\"query 1\"")) << dialogs_.Messages.value(0).toStdString();

    // Leaving a tab keeps its text at once, and the editor of the tab shown takes the focus.
    window.Query(1)->SetText("SELECT 3");
    // Switching away from the second tab is what writes its text. No save is called here, and the
    // window is still open when the registry is read.
    window.SetActiveQuery(0);
    Settle();
    const TRegistryKey queries(GetChildWindowsKey() + "\\Shop\\Tools\\SQLEditor\\Queries");
    EXPECT_EQ(queries.ReadString("Query 2", {}), "SELECT 3");
    EXPECT_TRUE(window.Query(0)->isAncestorOf(QApplication::focusWidget()));

    // A save that fails leaves the lines marked as not saved.
    TDBASynMemo& memo = window.Query(0)->Editor().Editor();
    // The editor returns the markers of a line as a bit mask, one bit for each marker number. The
    // shift binds tighter than the &, so this picks out the bit of the saved marker on the first
    // line.
    const auto saved = [&] { return bool(memo.Send(TDBASynMemo::SCI_MARKERGET, 0) & 1 << TDBASynMemo::kSavedMarker); };
    // Typed by key, because the line has to count as changed by the user. The assertion below
    // makes sure it does before the save is tried.
    QTest::keyClicks(&memo, "0");
    ASSERT_TRUE(memo.Send(TDBASynMemo::SCI_MARKERGET, 0) & 1 << TDBASynMemo::kModifiedMarker);
    const TScratchFolder folder;
    // The folder does not exist, so the file cannot be created.
    dialogs_.Texts = {folder.Path("no/such/folder/all.sql")};
    EXPECT_FALSE(window.SaveAllToFile());
    EXPECT_FALSE(saved());
    EXPECT_TRUE(dialogs_.Messages.value(2).contains("all.sql")) << dialogs_.Messages.value(2).toStdString();
    dialogs_.Texts = {folder.Path("all.sql")};
    // The same call with a path that can be written now marks the line as saved, which shows that
    // the mark was missing because of the failure alone.
    EXPECT_TRUE(window.SaveAllToFile());
    EXPECT_TRUE(saved());
    window.CloseWindow();
    Settle();
}

// Checks the shortcuts as they are set on the actions, then uses one of them for real and follows
// the keyboard focus.
TEST_F(SqlEditorWindow, OffersItsCommandsByKeyAndKeepsTheFocusInTheEditor) {
    TfmSQLEditor& window = Open();
    const struct {
        const char* action;
        QStringList keys;
    } cases[] = {
        {"aExecute", {"F9", "F8", "F5"}},
        {"aExecScript", {"Shift+F9", "Shift+F8", "Shift+F5"}},
        {"aExecSelected", {"Alt+F9", "Alt+F8", "Alt+F5"}},
        {"aExecuteCurrentStatement", {"Ctrl+F9", "Ctrl+F8", "Ctrl+F5"}},
        {"aExportData", {"Ctrl+Shift+E"}},
        {"aGetDump", {"Ctrl+Alt+E"}},
    };
    for (const auto& [action, keys] : cases) {
        QStringList shortcuts;
        for (const QKeySequence& key : window.ObjectActions().Find(action)->shortcuts())
            shortcuts << key.toString();
        // Compares the order too: the first key of an action is its primary shortcut, the one that
        // Qt shows in menus.
        EXPECT_EQ(shortcuts, keys) << action;
    }

    ShowActive(window);
    TDBASynMemo& memo = window.GetEditor()->Editor().Editor();
    EXPECT_EQ(QApplication::focusWidget(), &memo) << "the window opens on its editor";
    Settle();
    EXPECT_TRUE(window.GetEditor()->Editor().FrameActions().Find("aFormat")->isEnabled());

    window.GetEditor()->SetText("SELECT 1 AS one\nGO\nSELECT 2 AS two");
    // Shift+F5 belongs to the command that runs the text as a script. Its two statements give two
    // result tabs.
    QTest::keyClick(&memo, Qt::Key_F5, Qt::ShiftModifier);
    Settle();
    TfrmSQLEditor& frame = *window.GetEditor();
    ASSERT_EQ(frame.GetResultCount(), 2);
    auto& tabs = *frame.findChild<QTabWidget*>("pcResult");
    // The focus is moved away from the editor first; otherwise the check after the click would
    // hold without anything having happened.
    frame.GetResult(0)->SetFocus();
    // Picks whichever of the two tabs is not in front: with tab 1 active it clicks 1 - 1 = 0, and
    // with tab 0 active it clicks 1.
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(1 - tabs.currentIndex()).center());
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), &memo) << "back in the editor after the result tab changed";
    for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        window.resize(size);
        Settle();
        Screenshots(window, QString("sql_editor_results_%1").arg(size.width()));
    }
    window.CloseWindow();
    Settle();
}

TEST_F(SqlEditorWindow, TheDatabaseSelectorOffersDatabasesAndNothingInsideThem) {
    TfmSQLEditor& window = Open();
    ASSERT_TRUE(db_.Database().IsConnected());
    // The box and its tree name the database by its alias, not by the path of its file.
    EXPECT_EQ(window.DatabaseSelector().Edit().DisplayText(), "Shop");
    // The popup is opened before its tree is looked up, so the tree is examined in the state the
    // user sees.
    window.DatabaseSelector().Edit().ShowPopup();
    Settle();
    auto& tree = *window.DatabaseSelector().findChild<QTreeWidget*>();
    const QString alias = "Shop";
    QStringList underDatabase;
    bool found = false;
    // The iterator walks through the whole tree at all levels, so the database is found even when
    // it lies under a group.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if ((*it)->text(0) != alias)
            continue;
        found = true;
        // The children's names are collected rather than counted, so a failure prints what was
        // offered by mistake.
        for (int child = 0; child < (*it)->childCount(); ++child)
            underDatabase << (*it)->child(child)->text(0);
    }
    EXPECT_TRUE(found) << "the connected database is offered";
    EXPECT_EQ(underDatabase, QStringList()) << "neither its schemas nor its tables";
    window.DatabaseSelector().Edit().ClosePopup(false);
    window.CloseWindow();
    Settle();
}

// A NULL in a binary column has no content from which its kind could be told, so the choice of
// editor has to come from the column's type.
TEST_F(SqlEditorWindow, ABinaryCellOpensTheBlobEditorThoughItIsNull) {
    db_.Run(
        "CREATE TABLE pictures (id INT PRIMARY KEY, picture LONG BINARY)\nGO\nINSERT INTO pictures VALUES (1, NULL), (2, 0x89504E47)");
    // Reads the database's objects again, now that the table has been added.
    db_.Load();
    RegisterDataForms(tools_.Factories);
    TfmSQLEditor& window = Open();
    ShowActive(window);
    window.GetEditor()->SetText("SELECT * FROM pictures ORDER BY id");
    window.Execute();
    Settle();
    TfrmcxGrid& grid = window.GetEditor()->GetActiveResult()->DataFrame()->GetGrid();
    // ORDER BY id puts the row with the NULL picture first, so row 0 and column 1 is the empty
    // cell.
    grid.FocusCell(0, 1);
    grid.TableView().setFocus();
    Settle();
    Screenshots(window, "sql_editor_blob_cells");
    QString opened;
    // The drive notes the title and closes the editor without a change, so no value is written and
    // the window can close without a question.
    DriveModal([&] { QTest::keyClick(&grid.TableView(), Qt::Key_Return); },
               [&](QWidget& editor) {
                   opened = editor.windowTitle();
                   editor.close();
               });
    EXPECT_EQ(opened, "BLOB Editor");
    window.CloseWindow();
    Settle();
}

// Two queries are open, but only the one with the DELETE has something to commit. The close asks
// about that one by name, and a cancel there keeps the whole window open.
TEST_F(SqlEditorWindow, AsksForAnOpenTransactionBeforeClosingAndMayStayOpen) {
    TfmSQLEditor& window = Open();
    window.GetEditor()->SetText("DELETE FROM T WHERE ID = 1");
    window.Execute();
    window.NewQuery();
    window.GetEditor()->SetText("SELECT * FROM T");
    window.Execute();

    dialogs_.Buttons = {"Cancel"};
    const QPointer<TfmSQLEditor> open = &window;
    window.close();
    Settle();
    // Ends the test here if the window is gone, because the lines below use it again.
    ASSERT_TRUE(open);
    EXPECT_EQ(dialogs_.Messages, QStringList({"Query 1: Commit transaction?"}));
    EXPECT_TRUE(window.Query(0)->InTransaction());

    // With this mode the close rolls back by itself instead of asking. The count of messages
    // therefore stays at 1, and the deleted row is still in the table.
    GetDBAProperties().DBAConfirmations()->FinalizeTransactionMode = TDBAAppConfirmations::ftmRollback;
    window.close();
    Settle();
    EXPECT_FALSE(open);
    EXPECT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM T"), QStringList({"3"}));
}

// A second request for the same database goes to the window that is already open and adds a query
// there. The second half checks that a script with many statements is offered to the script window
// instead of being run here.
TEST_F(SqlEditorWindow, OpensOncePerDatabaseAndHandsLongScriptsToTheScriptWindow) {
    auto& window = dynamic_cast<TfmSQLEditor&>(*tools_.OpenSQLEditor(db_.Database(), "SELECT 1"));
    const QString terminator = db_.Database().GetStatementTerminator();
    // The first text comes without a terminator and the second with one. Both end up with exactly
    // one, so it is added when missing and not doubled.
    EXPECT_EQ(tools_.OpenSQLEditor(db_.Database(), "SELECT 2" + terminator), &window);
    EXPECT_EQ(window.QueryCount(), 2);
    EXPECT_EQ(window.Query(0)->GetText(), "SELECT 1" + terminator) << "with the terminator";
    EXPECT_EQ(window.Query(1)->GetText(), "SELECT 2" + terminator);

    QStringList statements;
    // Seven statements, enough for the question about the script window to appear.
    for (int i = 0; i < 7; ++i)
        statements << QString("INSERT INTO T VALUES (%1)").arg(10 + i);
    window.GetEditor()->SetText(statements.join("\nGO\n"));
    dialogs_.Buttons = {"Yes"};
    window.ObjectActions().Find("aExecute")->trigger();
    Settle();
    EXPECT_EQ(dialogs_.Messages.value(0),
              "The SQL script contains 7 statements. Do you want to open SQL Script Editor to execute the script?");
    auto* script = tools_.FindWindow<TfmSQLScript>();
    ASSERT_TRUE(script);
    EXPECT_EQ(script->Editor().GetText(), window.GetEditor()->GetText());
    // After the Yes, the statements are handed over and run in neither window: there is no result
    // here, and the table still has 3 rows.
    EXPECT_FALSE(window.GetEditor()->HasResults());
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM T"), QStringList({"3"}));
    script->CloseWindow();
    window.CloseWindow();
    Settle();
}

// A parameter of a call is asked for only if the procedure takes it in. What the procedure gives
// out is shown in the message instead.
TEST_F(SqlEditorWindow, ACallAsksForTheInValueAndShowsTheOutValue) {
    db_.Run("CREATE PROCEDURE P(IN amount INTEGER, OUT total INTEGER) BEGIN "
            "SELECT COUNT(*) INTO total FROM T WHERE ID >= amount; END");
    // With this option on, names with a colon in the text are taken as parameters to fill in.
    GetDBAProperties().Tools()->AllowParams = true;
    TfmSQLEditor& window = Open();
    window.GetEditor()->SetText("CALL P(:amount, :total)");
    // Builds the answer to the parameter dialog: it checks the value offered, types the new one
    // unless that is empty, and confirms. The inner lambda copies both strings, because it runs
    // after this call has returned.
    const auto answer = [](const QString& entered, const QString& offered) {
        return [=](QWidget& dialog) {
            const auto& rows = dynamic_cast<TfmInputParams&>(dialog).Rows();
            ASSERT_EQ(rows.size(), 1) << "only the in value is asked for";
            EXPECT_EQ(rows[0]->ValueEdit()->text(), offered);
            if (!entered.isEmpty())
                rows[0]->ValueEdit()->setText(entered);
            Click(dialog, "OK");
        };
    };
    // The IDs 2 and 3 are at least 2, so the procedure counts 2 rows and the message ends with
    // "total = 2".
    DriveModal([&] { window.Execute(); }, answer("2", ""));
    TfrmSQLResult* result = window.GetEditor()->GetResult(0);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->MessageIsError()) << result->MessageText().toStdString();
    EXPECT_TRUE(result->MessageText().endsWith("\ntotal = 2")) << result->MessageText().toStdString();
    Settle();
    Screenshots(window, "sql_editor_call");

    // The second run offers the 2 entered before. It is confirmed unchanged and has to give the
    // same total.
    DriveModal([&] { window.Execute(); }, answer({}, "2"));
    EXPECT_TRUE(window.GetEditor()->GetResult(0)->MessageText().endsWith("\ntotal = 2"));
    window.CloseWindow();
    Settle();
}

// The log gets a block for a statement with its result and a line for the commit, in that order.
TEST_F(SqlEditorWindow, WritesEveryResultAndCommitToTheProfilesSQLLog) {
    const TScratchFolder folder;
    // Held until the end of the test, so that the profile exists for as long as the window may
    // look it up.
    const auto profile = ProfileLoggingSQLTo(folder.Path("sql.log"), tools_);
    GetDBAProperties().DBAConfirmations()->CommitTransaction = false;

    TfmSQLEditor& window = Open();
    window.GetEditor()->SetText("UPDATE T SET NAME = 'x'");
    window.Execute();
    window.Commit();
    const QString log = QString::fromUtf8(folder.Read("sql.log"));
    // The text is cut off before the time, which differs from run to run. The message is quoted
    // and the lines end in CRLF.
    EXPECT_THAT(log.toStdString(), testing::HasSubstr("Operation : UPDATE T SET NAME = 'x'\r\n"
                                                      "Result    : \"Query OK, 3 rows affected ("));
    // Saving to the profile takes its name from the dialog. The stored query gets that name, and
    // so does the tab in the window.
    dialogs_.Texts = {"Rename all"};
    EXPECT_TRUE(window.SaveToProfile());
    ASSERT_TRUE(db_.Database().GetQueries()->FindObject("Rename all"));
    EXPECT_EQ(db_.Database().GetQueries()->FindObject("Rename all")->GetSQL(), "UPDATE T SET NAME = 'x'");
    EXPECT_EQ(window.QueryName(0), "Rename all");
    // The log was read before the query was saved, so the commit is its last entry.
    EXPECT_TRUE(log.endsWith("\r\n\r\nCOMMIT" + db_.Database().GetStatementTerminator() + "\r\n")) << log;
    window.CloseWindow();
    Settle();
}

// A password can get into the log in two ways: through the statement itself, and through an error
// message that repeats the statement.
TEST_F(SqlEditorWindow, KeepsPasswordsOutOfTheProfilesSQLLog) {
    const TScratchFolder folder;
    const auto profile = ProfileLoggingSQLTo(folder.Path("sql.log"), tools_);
    TfmSQLEditor& window = Open();
    // One statement that runs and one whose error names the statement.
    for (const QString statement :
         {"GRANT CONNECT TO bob IDENTIFIED BY Secr3t", "GRANT CONNECT TO dan IDENTIFIED BY 'Hu sh' X"}) {
        // The first password is a bare word and the second is quoted and contains a space. In the
        // second case the whole quoted text must give way to the stars, while the X after it,
        // which makes the statement fail, stays.
        window.GetEditor()->SetText(statement);
        window.Execute();
        Settle();
    }
    window.GetEditor()->Rollback();
    const QString log = QString::fromUtf8(folder.Read("sql.log"));
    EXPECT_THAT(log.toStdString(), testing::HasSubstr("Operation : GRANT CONNECT TO bob IDENTIFIED BY ***\r\n"));
    EXPECT_THAT(log.toStdString(), testing::HasSubstr("Operation : GRANT CONNECT TO dan IDENTIFIED BY *** X\r\n"));
    // Searches the whole log and not just the operation lines, so a password inside a result
    // message is found too.
    EXPECT_FALSE(log.contains("Secr3t") || log.contains("Hu sh")) << log;
    window.CloseWindow();
    Settle();
}

TEST_F(SqlEditorWindow, OpensASavedQueryOfTheProfileUnderItsOwnName) {
    const auto profile = Create<TDBAProfile>();
    tools_.FindProfile = [&](const TMetaDatabase&) { return profile.get(); };
    AddSavedQuery(*db_.Database().GetQueries(), "Counts", "SELECT COUNT(*) FROM T");
    AddSavedQuery(*db_.Database().GetQueries(), "Names", "SELECT NAME FROM T");
    // Asking for names is turned on so that the missing question below means something: a saved
    // query brings its own name along.
    GetDBAProperties().Tools()->SQLEditor()->AskQueryName = true;

    TfmSQLEditor& window = Open();
    window.OpenSavedQuery("Counts");
    EXPECT_EQ(window.QueryCount(), 1) << "the only, empty query takes it";
    EXPECT_EQ(window.QueryName(0), "Counts");
    EXPECT_EQ(window.GetEditor()->GetText(), "SELECT COUNT(*) FROM T");
    EXPECT_EQ(window.windowTitle(), "SQL Editor: Counts");

    // The first query is no longer empty, so this one gets a tab of its own.
    window.OpenSavedQuery("Names");
    ASSERT_EQ(window.QueryCount(), 2);
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << "no name is asked";
    EXPECT_EQ(window.ActiveQuery(), 1);
    EXPECT_EQ(window.QueryName(1), "Names");
    window.SetActiveQuery(0);
    // The name is found without regard to case. The query is already open, so its tab comes to the
    // front and no third one is made.
    window.OpenSavedQuery("names");
    EXPECT_EQ(window.QueryCount(), 2);
    EXPECT_EQ(window.ActiveQuery(), 1);
    window.CloseWindow();
    Settle();
}

TEST_F(SqlEditorWindow, DeletingAllQueriesLeavesOneNewEmptyQuery) {
    TfmSQLEditor& window = Open();
    window.GetEditor()->SetText("SELECT 1");
    window.NewQuery();
    window.GetEditor()->SetText("SELECT 2");
    // Writes both queries to the registry first. Without that, the check at the end could not tell
    // whether the deletion also removed them there.
    window.SaveQueries();
    Settle();
    dialogs_.Buttons = {"Yes"};
    window.ObjectActions().Find("aDeleteAll")->trigger();
    ASSERT_EQ(window.QueryCount(), 1);
    EXPECT_EQ(window.GetEditor()->GetText(), "");
    // The name of the new query is taken from the window, so the test does not depend on how new
    // queries are numbered.
    const QString left = window.QueryName(0);
    window.CloseWindow();
    Settle();
    // Exactly one value is left: the queries that were deleted have lost theirs.
    EXPECT_EQ(TRegistryKey(GetChildWindowsKey() + "\\Shop\\Tools\\SQLEditor\\Queries").ValueNames(),
              QStringList({left}));
}

TEST_F(SqlEditorWindow, HandsTheFirstStatementToTheQueryBuilderWhenItIsASelect) {
    // The builder's window is registered apart from the SQL tools, and this must be done before
    // the action asks for it.
    RegisterQueryBuilderWindow();
    TfmSQLEditor& window = Open();
    // The text holds two statements, but only the SELECT may reach the builder.
    window.GetEditor()->SetText("SELECT NAME FROM T\nGO\nDELETE FROM T");
    Settle();
    window.ObjectActions().Find("aQueryBuilder")->trigger();
    auto* builder = tools_.FindWindow<TfmSQLBuilder>();
    ASSERT_TRUE(builder);
    // The builder lays out the text in its own way, so only the order of the words is checked.
    EXPECT_THAT(builder->GetQueryText().toStdString(), testing::ContainsRegex("SELECT.*NAME.*FROM.*T"));
    EXPECT_THAT(builder->GetQueryText().toStdString(), testing::Not(testing::HasSubstr("DELETE")));
    builder->CloseWindow();
    window.CloseWindow();
    Settle();
}

TEST_F(SqlEditorWindow, ConfigureOpensTheSQLEditorsPageOfTheOptions) {
    TfmSQLEditor& window = Open();
    // The helper runs the action and returns the title of the options page that came up.
    EXPECT_EQ(OptionsPageOpenedBy([&] { EXPECT_FALSE(window.Configure()); }), "SQL Editor");
    window.CloseWindow();
    Settle();
}

// A Latin-1 file loads as it was written, and the names that the formatter puts in capitals still name their table.
TEST_F(SqlEditorWindow, ALatinFileLoadsAsWrittenAndItsFormattedQueryStillRuns) {
    db_.Run("CREATE TABLE größe (nr INTEGER, straße VARCHAR(20))\nGO\nINSERT INTO größe VALUES (7, 'Café Müller')");
    const TScratchFolder folder;
    const QString query = "SELECT nr, straße FROM größe WHERE straße = 'Café Müller'";
    // In code page 1252 the letters ö, ß and é are single bytes above 127 that do not form valid
    // UTF-8 here. That is how the loader can tell that the file is not UTF-8 and reports the other
    // reading.
    const QString file = folder.Write("latin.sql", EncodeText(query, 1252));
    TfmSQLEditor& window = Open();
    dialogs_.Texts = {file};
    window.ObjectActions().Find("aLoad")->trigger();
    EXPECT_EQ(dialogs_.Messages, QStringList("The file '" + file + "' is not valid UTF8 text. It was read as ANSI."));
    TfrmEdit& editor = window.GetEditor()->Editor();
    EXPECT_EQ(editor.GetText(), query);

    // Makes the formatter write identifiers in capitals.
    GetDBAOptions().Formatter()->IdentifierCaseType = ctUpperCase;
    DriveModal([&] { editor.FrameActions().Find("aFormat")->trigger(); }, [](QWidget& dialog) { Click(dialog, "OK"); });
    // The ß stays as it is while the letters around it change. Written as SS, the name would have
    // another spelling and would no longer find its table.
    EXPECT_THAT(editor.GetText().toStdString(), testing::HasSubstr("GRÖßE")) << editor.GetText().toStdString();
    EXPECT_THAT(editor.GetText().toStdString(), testing::HasSubstr("STRAßE"));
    // The run is the real test of the new names: they must still lead to the table and column
    // created in small letters.
    window.ObjectActions().Find("aExecute")->trigger();
    Settle();
    TfrmSQLResult& result = *window.GetEditor()->GetResult(0);
    EXPECT_FALSE(result.MessageIsError()) << result.MessageText().toStdString();
    EXPECT_TRUE(result.MessageText().startsWith("1 row fetched")) << result.MessageText().toStdString();
    window.CloseWindow();
    Settle();
}

TEST_F(SqlEditorWindow, AClosedWindowMayOutliveItsDatabase) {
    {
        TASATestDatabase other("CREATE TABLE U (ID INTEGER)");
        auto& window = dynamic_cast<TfmSQLEditor&>(*tools_.OpenSQLEditor(other.Database(), "SELECT * FROM U"));
        window.Execute();
        // Settle is left out here on purpose of the order: whatever the close has put off to the
        // event loop runs only after the block has ended and the database is gone.
        window.CloseWindow();
    }
    Settle();
    // The manager must have let go of the window as well, and not just hidden it.
    EXPECT_EQ(tools_.FindWindow<TfmSQLEditor>(), nullptr);
}

TEST_F(SqlEditorWindow, ADatabaseThatGoesWhileAQueryRunsEndsTheRunAndTakesTheWindow) {
    // Held by a pointer, so that the test can destroy the database at a moment of its choosing, in
    // the middle of a run.
    auto other = std::make_unique<TASATestDatabase>("CREATE TABLE U (ID INTEGER)");
    const QString query = LongQueryOn(*other);
    auto& window =
        dynamic_cast<TfmSQLEditor&>(*tools_.OpenSQLEditor(other->Database(), query + "\nGO\nINSERT INTO U VALUES (1)"));
    Settle();
    // The test looks at the window only through this pointer once the database is gone, because a
    // reference would then point to a deleted object.
    const QPointer<TfmSQLEditor> alive(&window);
    WhileRunning(
        window, [&] { window.ObjectActions().Find("aExecute")->trigger(); },
        [&] {
            // The database goes while its first statement runs, as a drop or a disconnect in the explorer does.
            other.reset();
            // The run is still on the call stack at this point and will return into the window's
            // code, so the window may only be deleted after the run has unwound.
            EXPECT_TRUE(alive) << "deleted under the running query";
        });
    // WhileRunning has handled the pending events before it returns, so the window that was kept
    // alive during the run must be gone by now.
    EXPECT_TRUE(alive.isNull()) << "the window stays without its database";
    EXPECT_EQ(tools_.FindWindow<TfmSQLEditor>(), nullptr);
}

TEST_F(SqlEditorWindow, ADatabaseThatGoesWhileAParameterIsAskedForRunsNothingMore) {
    GetDBAProperties().Tools()->AllowParams = true;
    // A second database object on the file of the fixture's database. It can be destroyed alone,
    // and db_ can still count the rows in the same file afterwards.
    TOwned<TMetaDatabase> other = db_.Manager().CreateDatabase();
    UseBuiltinDatabase(other->GetConnectionOptions(), db_.Path());
    other->Connect();
    // The two inserts and the commit would leave 5 rows behind if the run went on. With two
    // parameter names, going on would also bring up a second dialog.
    auto& window = dynamic_cast<TfmSQLEditor&>(*tools_.OpenSQLEditor(
        *other, "INSERT INTO T VALUES (:first, 'x')\nGO\nINSERT INTO T VALUES (:second, 'y')\nGO\nCOMMIT"));
    Settle();
    const QPointer<TfmSQLEditor> alive(&window);
    DriveModal([&] { window.ObjectActions().Find("aExecute")->trigger(); },
               [&](QWidget& dialog) {
                   // The database goes while the user types the value, as a drop or a disconnect in the explorer does.
                   other.reset();
                   // Handles the events that the loss of the database has set off while the dialog
                   // is still open, which is the hardest order for the window.
                   Settle();
                   // The dialog is answered as if nothing had happened. The confirmed value must
                   // not start the first insert.
                   TypeInto(*dialog.findChild<TfrmParamControls*>()->ValueEdit(), "5");
                   Click(dialog, "OK");
               });
    Settle();
    EXPECT_TRUE(alive.isNull()) << "the window stays without its database";
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM T"), QStringList{"3"});
}

// A disconnect has to stop the running statement before it takes the connection away, and the rest
// of the script must not follow.
TEST_F(SqlEditorWindow, ADisconnectWhileAQueryRunsEndsTheRunFirst) {
    const QString query = LongQuery();
    TfmSQLEditor& window = Open();
    // The DELETE would empty the table if the run went on to it, so the row count at the end would
    // show it.
    window.GetEditor()->SetText(query + "\nGO\nDELETE FROM T");
    WhileRunning(
        window, [&] { window.ObjectActions().Find("aExecute")->trigger(); }, [&] { db_.Database().Disconnect(); });
    EXPECT_EQ(window.GetEditor()->GetResult(0)->MessageText(), "Data fetch canceled");
    EXPECT_EQ(window.GetEditor()->GetResultCount(), 1) << "the run took no further statement";
    // The connection is made again before the rows are read, because the test itself has cut it.
    db_.Database().Connect();
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM T"), QStringList{"3"});
    window.CloseWindow();
    Settle();
}

TEST_F(SqlEditorWindow, NothingTheUserDoesWhileAQueryRunsChangesWhatItRuns) {
    const QString query = LongQuery();
    TfmSQLEditor& window = Open();
    TfrmSQLEditor& frame = *window.GetEditor();
    frame.SetText(query + "\nGO\nDELETE FROM T");
    TDBASynMemo& memo = frame.Editor().Editor();
    // Selects exactly the characters of the long query. The DELETE behind it is outside the
    // selection and must never run.
    memo.SelectRange(0, int(query.size()));
    WhileRunning(
        window, [&] { window.ObjectActions().Find("aExecSelected")->trigger(); },
        [&] {
            // Besides the commands that start a run, those that delete a query are off too, since
            // they would take away the tab whose query is running.
            for (const char* name :
                 {"aExecute", "aExecSelected", "aExecScript", "aExecuteCurrentStatement", "aDeleteQuery", "aDeleteAll"})
                EXPECT_FALSE(window.ObjectActions().Find(name)->isEnabled()) << name;
            EXPECT_FALSE(window.DatabaseSelector().isEnabled());
            // Ctrl+F9 on the DELETE, and the frame's own refusal past the disabled command.
            memo.SetCaretPos({1, 3});
            QTest::keyClick(&memo, Qt::Key_F9, Qt::ControlModifier);
            window.ObjectActions().Find("aExecuteCurrentStatement")->trigger();
            // The key and the action stop at the disabled command without a word. This call
            // reaches the frame directly, which refuses on its own, so exactly one message is
            // expected.
            frame.ExecuteAtCursor();
        });
    EXPECT_EQ(dialogs_.Messages, QStringList{"The query execution is already in progress."});
    ASSERT_EQ(frame.GetResultCount(), 1);
    EXPECT_EQ(frame.GetResult(0)->MessageText(), "Data fetch canceled");
    // The commands and the selector must come back after a cancelled run, not only after one that
    // went through.
    EXPECT_TRUE(window.ObjectActions().Find("aExecuteCurrentStatement")->isEnabled());
    EXPECT_TRUE(window.DatabaseSelector().isEnabled());
    GetDBAProperties().DBAConfirmations()->CommitTransaction = false;
    // Commits on purpose: if the DELETE had run after all, its effect would now be visible in the
    // count.
    window.Commit();
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM T"), QStringList{"3"});
    window.CloseWindow();
    Settle();
}

// A failed attempt to run the statement at the caret must not upset the link between the existing
// result tabs and their statements.
TEST_F(SqlEditorWindow, AResultTabKeepsItsStatementWhenNoneIsAtTheCaret) {
    TfmSQLEditor& window = Open();
    TfrmSQLEditor& frame = *window.GetEditor();
    frame.SetText("SELECT 1\nGO\n\n\nSELECT * FROM T\nGO\n\n");
    window.ObjectActions().Find("aExecute")->trigger();
    ASSERT_EQ(frame.GetResultCount(), 2);
    frame.Editor().Editor().SetCaretPos({1, 7});
    Settle();
    window.ObjectActions().Find("aExecuteCurrentStatement")->trigger();
    EXPECT_EQ(dialogs_.Messages, QStringList{"There is no SQL statement at cursor."});
    QTabBar& tabs = *Child<QTabWidget>(frame, "pcResult").tabBar();
    for (const int tab : {1, 0}) {
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(tab).center());
        Settle();
        // A click on a tab selects its statement in the text. The selection is trimmed because the
        // line breaks around the statement may be part of it.
        EXPECT_EQ(frame.Editor().GetSelText().trimmed(), tab == 0 ? "SELECT 1" : "SELECT * FROM T");
    }
    window.CloseWindow();
    Settle();
}

TEST_F(SqlEditorWindow, AnotherDatabaseWaitsUntilTheQueryHasRun) {
    const QString query = LongQuery();
    // A second database that the window could move to. It is declared before the window opens and
    // lives to the end of the test.
    TASATestDatabase other("CREATE TABLE U (ID INTEGER)");
    TfmSQLEditor& window = Open();
    window.GetEditor()->SetText(query);
    WhileRunning(
        window, [&] { window.ObjectActions().Find("aExecute")->trigger(); },
        [&] {
            EXPECT_FALSE(window.DatabaseSelector().isEnabled());
            // The selector is disabled, but the window can also be told its database from outside.
            // That way must be closed during a run too, so the call has no effect.
            window.SetCurrentDatabaseObject(&other.Database());
            EXPECT_EQ(window.GetDatabase(), &db_.Database());
        });
    EXPECT_EQ(window.GetEditor()->GetResult(0)->MessageText(), "Data fetch canceled");
    // The same call after the run takes effect, which shows that it was the running query that
    // held it back.
    window.SetCurrentDatabaseObject(&other.Database());
    EXPECT_EQ(window.GetDatabase(), &other.Database());
    window.CloseWindow();
    Settle();
}

TEST_F(SqlEditorWindow, AWindowWithoutAQueryOffersNothingToRunUntilANewOne) {
    // Makes the query that would replace the deleted one ask for a name. A cancel there leaves the
    // window without any query.
    GetDBAProperties().Tools()->SQLEditor()->AskQueryName = true;
    TfmSQLEditor& window = Open();
    window.GetEditor()->SetText("SELECT 1");
    Settle();
    // Yes to the deletion; the name of the query that takes its place is cancelled.
    dialogs_.Buttons = {"Yes"};
    window.ObjectActions().Find("aDeleteQuery")->trigger();
    Settle();
    ASSERT_EQ(window.QueryCount(), 0);
    for (const char* name : {"aExecute", "aExecSelected", "aExecScript", "aExecuteCurrentStatement", "aFormat"}) {
        EXPECT_FALSE(window.ObjectActions().Find(name)->isEnabled()) << name;
        // Triggering a disabled action does nothing in Qt. The loop makes sure that no path from
        // these commands reaches a query that does not exist.
        window.ObjectActions().Find(name)->trigger();
    }
    Screenshots(window, "sql_editor_without_query");
    // This time the name is given, so the new query is made and the commands come back.
    dialogs_.Texts = {"Again"};
    window.ObjectActions().Find("aNewQuery")->trigger();
    Settle();
    ASSERT_EQ(window.QueryCount(), 1);
    EXPECT_TRUE(window.ObjectActions().Find("aExecuteCurrentStatement")->isEnabled());
    window.CloseWindow();
    Settle();
}

// A run on a lost connection ends with a message in its pane. It must not leave the window
// believing that it is still executing, or no later run could start.
TEST_F(SqlEditorWindow, ALostConnectionCostsOneRunAndTheNextTriesAgain) {
    GetDBAProperties().DBAConfirmations()->CommitTransaction = false;
    TfmSQLEditor& window = Open();
    TfrmSQLEditor& frame = *window.GetEditor();
    frame.SetText("SELECT * FROM T");
    window.ObjectActions().Find("aExecute")->trigger();
    ASSERT_TRUE(frame.GetResult(0)->MessageText().startsWith("3 rows fetched"));
    // Ends the transaction opened by the first run, so that nothing is pending when the file goes.
    window.Commit();
    // The built-in database's link is gone once its file is, and cannot be made again; the run is the user's own.
    const QString away = db_.Path() + ".away";
    ASSERT_TRUE(QFile::rename(db_.Path(), away));
    // The commands follow the state once the events of the commit are handled, as for the user.
    Settle();
    ASSERT_TRUE(window.ObjectActions().Find("aExecute")->isEnabled());
    window.ObjectActions().Find("aExecute")->trigger();
    Settle();
    // The first pane is used again for the new run: its rows give way to the error.
    EXPECT_EQ(frame.GetResult(0)->MessageText(), "Connection lost");
    EXPECT_EQ(frame.ResultImage(0), riFailed);
    EXPECT_FALSE(window.IsExecuting());
    Screenshots(window, "sql_editor_connection_lost");

    ASSERT_TRUE(QFile::rename(away, db_.Path()));
    // The test makes no new connection after the file is back, so the run itself has to restore
    // it.
    window.ObjectActions().Find("aExecute")->trigger();
    EXPECT_TRUE(frame.GetResult(0)->MessageText().startsWith("3 rows fetched")) << frame.GetResult(0)->MessageText();
    // This message would mean that the lost run was never marked as ended.
    EXPECT_FALSE(dialogs_.Messages.contains("The query execution is already in progress."));
    window.CloseWindow();
    Settle();
}

// An XML cell opens the text editor in XML colours; left as it was, the cell posts nothing.
TEST_F(SqlEditorWindow, AnXMLCellOpensTheTextEditorInXMLColoursAndLeftAsItWasPostsNothing) {
    db_.Run("CREATE TABLE docs (id INT PRIMARY KEY, doc XML)\nGO\n"
            "INSERT INTO docs VALUES (1, '<order id=\"7\"><!-- kept --><line qty=\"2\">tea</line></order>')");
    TfmSQLEditor& window = Open();
    // A value that no highlighter is expected to have, so the check below fails if the drive was
    // never called.
    int kind = -1;
    QString shown;
    TfrmData& data = EditSecondCell(window, "docs", [&](QWidget& dialog) {
        TfrmMemo& memo = dynamic_cast<TfmCustomTextEditor&>(dialog).Memo();
        kind = memo.Editor().GetHighlighter().GetKind();
        shown = memo.GetText();
        dialog.resize(800, 600);
        Screenshots(dialog, "xml_cell_editor");
        // Confirms with OK and not Cancel: even an accepted dialog must not touch the cell when
        // the text is the same.
        Click(dialog, "OK");
    });
    EXPECT_EQ(kind, hkXML);
    EXPECT_TRUE(shown.contains("<line qty=\"2\">tea</line>")) << shown.toStdString();
    // Opening the editor must not put the row into edit mode, and so no transaction begins.
    EXPECT_FALSE(data.GetDataset()->DataSet().IsEditing()) << "nothing to post";
    EXPECT_FALSE(window.InTransaction());
    window.CloseWindow();
    Settle();
}

// A note written elsewhere with LF breaks: adding a word in the text editor changes that word and nothing else.
TEST_F(SqlEditorWindow, ACellEditedInTheTextEditorKeepsItsLineBreaks) {
    GetDBAProperties().DBAConfirmations()->CommitTransaction = false;
    db_.Run("CREATE TABLE notes (id INT PRIMARY KEY, body VARCHAR(200))\nGO\n"
            "INSERT INTO notes VALUES (1, 'first\nsecond\n')");
    TfmSQLEditor& window = Open();
    TfrmData& data = EditSecondCell(window, "notes", [](QWidget& dialog) {
        // The caret stands at the start of the text, so "first" becomes "the first".
        QTest::keyClicks(dialog.focusWidget(), "the ");
        Click(dialog, "OK");
    });
    // The order counts: the edited row is posted first, and only then can the commit include it.
    data.PostPending();
    window.Commit();
    // Read over a separate connection, so the value is what was committed and not what the grid
    // holds. Breaks turned into CRLF, or a lost one at the end, would make the comparison fail.
    EXPECT_EQ(ConnectToBuiltin(db_.Path())->QueryValue("SELECT body FROM notes"), "the first\nsecond\n");
    window.CloseWindow();
    Settle();
}

// The lookup of a foreign key and the editor of an XML column both need the table's definition.
// Here nothing has read it before the query runs, so the result has to fetch it.
TEST_F(SqlEditorWindow, AQueryOnATableNotYetReadGetsItsLookupsAndItsXMLEditor) {
    GetDBAProperties().DBAConfirmations()->CommitTransaction = false;
    db_.Run("CREATE TABLE regions (id INT PRIMARY KEY, name VARCHAR(20))\nGO\n"
            "CREATE TABLE sales (id INT PRIMARY KEY, region INT REFERENCES regions (id), doc XML)\nGO\n"
            "INSERT INTO regions VALUES (1, 'north'), (2, 'south')\nGO\nINSERT INTO sales VALUES (1, 1, '<a/>')");
    // As after connecting: the object model knows no table until someone opens one.
    db_.Database().Disconnect();
    db_.Database().Connect();
    // Makes sure of the starting point: if the table were already known, the test would prove
    // nothing.
    ASSERT_EQ(db_.Table("sales"), nullptr);
    RegisterDataForms(tools_.Factories);
    QString edited;
    // Stands in for the text editor. It notes the text it was given, puts another in its place and
    // returns true when the cell may be changed, which counts as accepted.
    tools_.Factories.EditText = [&](QString& text, const QString&, bool readOnly, int) {
        edited = text;
        text = "<a>b</a>";
        return !readOnly;
    };
    TfmSQLEditor& window = Open();
    ShowActive(window);
    window.GetEditor()->SetText("SELECT * FROM sales");
    window.Execute();
    Settle();
    TfrmData& data = *window.GetEditor()->GetActiveResult()->DataFrame();
    TfrmcxGrid& grid = data.GetGrid();
    const TColumnInfo* region = grid.Columns().Find("region");
    const TColumnInfo* doc = grid.Columns().Find("doc");
    ASSERT_TRUE(region && doc);
    EXPECT_EQ(grid.Columns().Find("id")->GetHeaderIcon(), 4) << "the key's mark";
    // The region column refers to another table, so it is edited through a popup list of that
    // table's rows. The XML is painted as an icon instead of its text.
    EXPECT_EQ(region->EditorKind, TEditorKind::Popup);
    EXPECT_EQ(doc->BlobPaintStyle, TBlobPaintStyle::Icon);

    TField& regionField = data.GetDataset()->DataSet().FieldByName(u"region");
    // Asks for the popup the way the grid does when the user opens the list. The result is checked
    // by the cast and the assertion before it is used.
    auto* popup = dynamic_cast<TfrmPopupGrid*>(grid.OnPopupRequest(regionField));
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->GetGrid().Model().rowCount(), 2);
    // The second row of the list is the region with the id 2. Accepting it puts that 2 into the
    // field.
    popup->GetGrid().FocusCell(1, 0);
    popup->Accept();
    // Column 2 is doc, after id and region. The row already has a changed region, so both changes
    // go out together in one post.
    grid.FocusCell(0, 2);
    grid.TableView().setFocus();
    Settle();
    QTest::keyClick(&grid.TableView(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(edited, "<a/>") << "the XML editor opens on the cell's text";
    data.PostPending();
    window.Commit();
    const auto other = ConnectToBuiltin(db_.Path());
    EXPECT_EQ(other->QueryValue("SELECT region FROM sales WHERE id = 1"), "2");
    EXPECT_EQ(other->QueryValue("SELECT doc FROM sales WHERE id = 1"), "<a>b</a>");
    Screenshots(window, "sql_editor_lookup_and_xml");
    window.CloseWindow();
    Settle();
}

// A row whose reference is NULL refers to no row: its lookup opens with none chosen, and Enter or leaving it
// changes nothing.
TEST_F(SqlEditorWindow, ALookupOnANullReferenceOpensWithNoRowChosen) {
    GetDBAProperties().DBAConfirmations()->CommitTransaction = false;
    db_.Run("CREATE TABLE regions (id INT PRIMARY KEY, name VARCHAR(20))\nGO\n"
            "CREATE TABLE sales (id INT PRIMARY KEY, region INT REFERENCES regions (id))\nGO\n"
            "INSERT INTO regions VALUES (1, 'north'), (2, 'south')\nGO\nINSERT INTO sales VALUES (1, NULL), (2, 2)");
    RegisterDataForms(tools_.Factories);
    TfmSQLEditor& window = Open();
    ShowActive(window);
    window.GetEditor()->SetText("SELECT * FROM sales ORDER BY id");
    window.Execute();
    Settle();
    TfrmData& data = *window.GetEditor()->GetActiveResult()->DataFrame();
    TfrmcxGrid& grid = data.GetGrid();
    // Looked up by the field's name, so the test does not depend on the order of the columns.
    const int column = grid.Model().ColumnOfField("region");
    TField& region = data.GetDataset()->DataSet().FieldByName(u"region");
    // Row 1 goes first. Its reference is 2 and must lead to the second region, at index 1. That
    // shows that the lookup does find rows, and a choice left over from it would be noticed on the
    // NULL row that follows.
    for (const int row : {1, 0}) {
        grid.FocusCell(row, column);
        auto* popup = dynamic_cast<TfrmPopupGrid*>(grid.OnPopupRequest(region));
        ASSERT_TRUE(popup);
        const QModelIndex chosen = popup->GetGrid().TableView().currentIndex();
        if (row == 1) {
            EXPECT_EQ(chosen.row(), 1) << "the row that the reference names";
            popup->ClosePopupWindow();
            continue;
        }
        // No current row and, below, no selected one either: Enter acts on the current row, so the
        // two are checked apart.
        EXPECT_FALSE(chosen.isValid()) << "row " << chosen.row() << " is chosen for NULL";
        EXPECT_TRUE(popup->GetGrid().TableView().selectionModel()->selectedIndexes().isEmpty());
        QTest::keyClick(&popup->GetGrid().TableView(), Qt::Key_Return);
        Settle();
    }
    data.PostPending();
    window.Commit();
    const auto other = ConnectToBuiltin(db_.Path());
    // A NULL is turned into the word NULL inside the query, so that it cannot be mistaken for an
    // empty text. The cast is needed because the column holds numbers.
    EXPECT_EQ(other->QueryValue("SELECT COALESCE(CAST(region AS VARCHAR(9)), 'NULL') FROM sales WHERE id = 1"), "NULL");
    // The other row was opened in the lookup as well and must have kept its reference.
    EXPECT_EQ(other->QueryValue("SELECT region FROM sales WHERE id = 2"), "2");
    window.CloseWindow();
    Settle();
}

TEST(SqlLog, IndentsTheLinesOfAStatementAndDoublesTheQuotesOfItsMessage) {
    // Two lines in the statement and quotes in the message, the two things that the block has to
    // treat specially.
    const QString block =
        SQLLogBlock("SELECT 1\r\nFROM T", "Table 'T' not found", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    const QStringList lines = block.split("\r\n");
    // Four lines with text, and two empty pieces that the split yields for the two line breaks at
    // the end.
    ASSERT_EQ(lines.size(), 6);
    // Only the label is checked, as the form of the date is not the point here.
    EXPECT_TRUE(lines[0].startsWith("Occured   : "));
    EXPECT_EQ(lines[1], "Operation : SELECT 1");
    // The second line is indented by 12 spaces, the width of "Operation : ", so the lines of the
    // statement stand below each other.
    EXPECT_EQ(lines[2], "            FROM T");
    // The message stands in double quotes and each single quote in it is doubled: 'T' becomes
    // ''T''.
    EXPECT_EQ(lines[3], "Result    : \"Table ''T'' not found\"");
    EXPECT_TRUE(block.endsWith("\"\r\n\r\n"));
    // Without a statement the line ends right after the colon, with no space behind it.
    EXPECT_EQ(SQLLogBlock("", "Done", {}).split("\r\n")[1], "Operation :");
}

// A database that goes takes its windows without asking them; the text of every query comes back in the next window
// of that database.
TEST_F(SqlEditorWindow, ADatabaseThatGoesKeepsTheTextOfEveryQuery) {
    // A second database object with an alias of its own, so its window and registry key are apart
    // from those of the fixture's database.
    TOwned<TMetaDatabase> other = db_.OpenAgain("Going");
    auto& window = dynamic_cast<TfmSQLEditor&>(*tools_.OpenSQLEditor(*other));
    Settle();
    const QPointer<TfmSQLEditor> alive(&window);
    window.GetEditor()->SetText("SELECT 'first' FROM T");
    window.NewQuery();
    window.GetEditor()->SetText("SELECT 'second' FROM T");
    // Forgets earlier messages, so that the check below speaks only of what happens when the
    // database goes.
    dialogs_.Messages.clear();
    // Nothing has saved the second text so far: it was set in the tab still shown. It has to be
    // stored while the window is being taken away.
    other.reset();
    Settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();

    // The same alias leads to the same key, where the new window finds the queries of the old one.
    TOwned<TMetaDatabase> again = db_.OpenAgain("Going");
    auto& next = dynamic_cast<TfmSQLEditor&>(*tools_.OpenSQLEditor(*again));
    Settle();
    ASSERT_EQ(next.QueryCount(), 2);
    EXPECT_EQ(next.Query(0)->GetText(), "SELECT 'first' FROM T");
    EXPECT_EQ(next.Query(1)->GetText(), "SELECT 'second' FROM T");
    next.CloseWindow();
    Settle();
}

} // namespace
} // namespace morvane
