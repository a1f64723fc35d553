/*
 * Exercises the visual query builder's window against a small real database and checks what passes
 * between its Diagram, Editor and Result pages. A test puts a query into the diagram or the
 * editor, triggers a command, lets the window settle, and then reads back the row count, the
 * dialogs shown or the stored state. Text goes from the editor to the diagram when the page
 * changes, and a text that cannot be read turns that change down. What must outlive a window, such
 * as the diagram or an unread text, is stored under the alias of its database, so tests close a
 * window and open another to see it again. Several tests destroy the database while a window still
 * works on it.
 */
#include "editor/control/editor_control.h"
#include "editor/sql/sql_edit.h"
#include "gui/common/help.h"
#include "gui/forms/nav_child.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/manager/immediate_behaviour.h"
#include "metadata/database/saved_query.h"
#include "metadata/profiles/profile.h"
#include "metadata/profiles/stored_queries.h"
#include "platform/system/registry.h"
#include "settings/option_groups/dba_settings.h"
#include "settings/option_groups/gui_settings.h"
#include "settings/option_groups/tool_groups.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "support/profile_support.h"
#include "tools/query_builder/builder_frame.h"
#include "tools/query_builder/builder_window.h"
#include "tools/sql/result_pane.h"
#include "tools/sql/sql_edit_frame.h"
#include "tools/sql/sql_editor_window.h"
#include "tools/sql/sql_tools.h"

#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace morvane {
namespace {

/// Runs, and returns the rows of T, but is no SELECT that the builder could show.
constexpr char kUnparsable[] = "CALL everything()";

// The row counts expected below follow from the three rows of T: ID > 1 gives 2, ID = 3 gives 1,
// and no condition gives 3.
class QueryBuilderWindow : public TGuiTest {
protected:
    // The alias is part of the registry path under which the window stores its state, here
    // "\\Shop\\Tools\\SQLBuilder", so tests that read that key depend on it. The tools are
    // registered before a test can call Open, which throws if the manager yields no builder
    // window.
    QueryBuilderWindow() {
        db_.Database().SetAlias("Shop");
        tools_.SetBehaviourManager(std::make_unique<TImmediateBehaviourManager>());
        RegisterSQLTools();
        RegisterQueryBuilderWindow();
    }

    // Returns a reference to a window that the caller does not own. With MultipleInstances off, a
    // second call yields the window that is already open, so a fresh one needs close() and
    // Settle() first. The cast gives null for a window of another type as well as for none, and
    // both end in the exception.
    TfmSQLBuilder& Open() {
        auto* window = dynamic_cast<TfmSQLBuilder*>(tools_.OpenQueryBuilder(db_.Database()));
        if (!window)
            throw EError("The form manager opened no Query Builder");
        window->resize(800, 600);
        Settle();
        return *window;
    }

    // Changes the page as a click on its tab would. The window may turn the change down and go
    // back to the Editor page, so a test that depends on the new page has to check currentWidget()
    // afterwards.
    static void Show(TfmSQLBuilder& window, QWidget& page) {
        window.Pages().setCurrentWidget(&page);
        Settle();
    }

    // Finds a command by its object name. A wrong name throws with that name in the message, where
    // a null pointer would bring the whole test program down.
    static TAction& Command(const TfmSQLBuilder& window, const char* name) {
        TAction* action = window.ObjectActions().Find(name);
        if (!action)
            throw EError(QString("No command ") + name);
        return *action;
    }

    // Declared before tools_, so it is destroyed after it: the form manager goes while the
    // database of its windows still exists. The procedure returns the IDs of T, which gives
    // kUnparsable its three rows.
    TASATestDatabase db_{"CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(20))\nGO\n"
                         "INSERT INTO T VALUES (1, 'a'), (2, 'b'), (3, 'c')\nGO\n"
                         "CREATE PROCEDURE everything() BEGIN SELECT ID FROM T; END"};
    TDBAFormManager tools_;
};

TEST_F(QueryBuilderWindow, OneWindowForADatabaseRunsTheDiagramsQueryAndLogsIt) {
    // Declared before the profile, so the folder outlives the profile that logs into it.
    const TScratchFolder folder;
    const auto profile = ProfileLoggingSQLTo(folder.Path("sql.log"), tools_);

    TfmSQLBuilder& window = Open();
    // Compares addresses: the second call must bring back the same window, not an equal one.
    EXPECT_EQ(&Open(), &window) << "MultipleInstances is off";
    EXPECT_EQ(window.windowTitle(), "Visual Query Builder");
    EXPECT_EQ(window.Pages().currentWidget(), &window.DiagramPage());
    EXPECT_FALSE(window.Pages().isTabVisible(2)) << "no Result page before the first run";
    for (const char* name : {"aClearQuery", "aExecute", "aCreateViewFromSQL", "aSaveDiagram", "aSaveToProfile"}) {
        EXPECT_FALSE(Command(window, name).isEnabled()) << name << " with an empty diagram";
    }
    EXPECT_FALSE(Command(window, "aClearQuery").isVisible());

    // Leaves the rows with ID 2 and 3, hence the two records expected after the run.
    window.Builder().SetSQL("SELECT ID, NAME FROM T WHERE ID > 1");
    Settle();
    EXPECT_TRUE(Command(window, "aExecute").isEnabled());
    EXPECT_TRUE(Command(window, "aSaveToProfile").isEnabled()) << "a query and a profile";
    Screenshots(window, "query_builder_diagram");
    window.Execute();
    Settle();
    EXPECT_EQ(window.Pages().currentWidget(), &window.ResultPage());
    ASSERT_NE(window.ResultFrame(), nullptr);
    EXPECT_EQ(window.ResultFrame()->RecordCount(), 2);
    EXPECT_FALSE(Command(window, "aSaveToProfile").isEnabled()) << "the Result page has no text of its own";
    Screenshots(window, "query_builder_result");

    QFile log(folder.Path("sql.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // An entry starts with a line break and a comment header, then an empty line and the
    // statement. The checks leave out the middle of the header, so its content may vary from run
    // to run.
    EXPECT_TRUE(logged.startsWith("\r\n/*------ ")) << logged.toStdString();
    EXPECT_TRUE(logged.contains(" --------*/\r\n\r\nSELECT")) << logged.toStdString();

    Show(window, window.EditorPage());
    EXPECT_TRUE(window.EditFrame().GetText().contains("WHERE")) << "the Editor shows the diagram's query";
    // Takes the first free name, so that the save dialog has to offer "Query 02".
    AddSavedQuery(*db_.Database().GetQueries(), "Query 01", "SELECT 1");
    // Texts holds the answers for the coming dialogs, and LastTextShown is what a dialog offered
    // before it was answered. The query is therefore stored as "Big ones" although "Query 02" was
    // proposed.
    dialogs_.Texts = {"Big ones"};
    EXPECT_TRUE(window.SaveToProfile());
    EXPECT_EQ(dialogs_.LastTextShown, "Query 02") << "a new name is offered for a query without one";
    const TMetaQuery* saved = db_.Database().GetQueries()->FindObject("Big ones");
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->GetSQL().contains("ID > 1"));
    // The answer is set again for the second save. By now the query has a name, so the dialog must
    // offer that one and not the next free number.
    dialogs_.Texts = {"Big ones"};
    EXPECT_TRUE(window.SaveToProfile());
    EXPECT_EQ(dialogs_.LastTextShown, "Big ones") << "then its own name";
}

TEST_F(QueryBuilderWindow, TheBarAndTheBuildersMenuOfferTheirCommandsUnderTheirOwnNames) {
    TfmSQLBuilder& window = Open();
    QStringList general;
    for (const QAction* action : Child<TNavGroup>(window, "nbgGeneral").actions())
        general << action->objectName();
    // Lists are compared whole, so a command that is added, dropped or moved fails here and its
    // place in the bar has to be settled on purpose.
    EXPECT_EQ(general, (QStringList{"aSQLHelp", "aExecute", "aAddTables", "aClearQuery", "aSaveToProfile", "aConfigure",
                                    "aNewInstance", "aRestorePosition", "aCreateViewFromSQL"}));
    EXPECT_EQ(Child<TNavGroup>(window, "nbgGeneral").findChildren<QToolButton*>().size(), general.size() + 1)
        << "a button for each, and the header";

    auto& menu = Child<QMenu>(window, "pmQueryBuilder");
    QStringList items;
    for (const QAction* item : menu.actions())
        items << (item->isSeparator() ? QString("-") : item->text());
    EXPECT_EQ(items, (QStringList{"Execute Query", "Execute current query", "-", "Add Table(s)...", "-",
                                  "Load Diagram...", "Save Diagram...", "-", "Save To Profile..."}));
    // The first item is "Execute Query", as the list above has just shown. The same action is kept
    // through the test to see it become enabled once the diagram holds a query.
    QAction* execute = menu.actions().first();
    EXPECT_FALSE(execute->isEnabled()) << "an empty diagram has nothing to run";
    window.Builder().SetSQL("SELECT ID FROM T");
    Settle();
    ASSERT_TRUE(execute->isEnabled());
    execute->trigger();
    Settle();
    ASSERT_NE(window.ResultFrame(), nullptr);
    EXPECT_EQ(window.ResultFrame()->RecordCount(), 3);

    // The two pages answer with help contexts of their own, which differ from the one of the
    // window.
    EXPECT_EQ(FindHelpContext(&window.DiagramPage()), 20692);
    EXPECT_EQ(FindHelpContext(&window.EditFrame()), 20693);
    EXPECT_EQ(window.GetHelpContext(), 20690);
}

TEST_F(QueryBuilderWindow, ExecuteOnTheDiagramRunsTheDiagramsQueryWhateverTheEditorHeld) {
    TfmSQLBuilder& window = Open();
    // An old text of more statements than run without asking.
    window.EditFrame().SetText(QString("SELECT 1\r\nGO\r\n").repeated(7));
    // The editor holds seven statements, but the Diagram page is the current one. The run must
    // take this query, whose single row with ID 3 gives the one record expected below.
    window.Builder().SetSQL("SELECT NAME FROM T WHERE ID = 3");
    Settle();
    Command(window, "aExecute").trigger();
    Settle();
    // A question about running many statements would be recorded here, so an empty list shows that
    // the editor's old text was not the one run.
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join("\n").toStdString();
    ASSERT_NE(window.ResultFrame(), nullptr);
    EXPECT_EQ(window.ResultFrame()->RecordCount(), 1);
}

TEST_F(QueryBuilderWindow, SavesTheDiagramsQueryFromTheDiagramPageBeforeTheEditorWasSeen) {
    TfmSQLBuilder& window = Open();
    for (int page = 0; page < window.Pages().count(); ++page)
        EXPECT_FALSE(window.Pages().tabIcon(page).isNull()) << page;
    // The Editor page is never shown in this test, so saving cannot rely on a page change to bring
    // the diagram's query into the editor.
    window.Builder().SetSQL("SELECT NAME FROM T WHERE ID = 3");
    Settle();
    TAction& save = Command(window, "aSave");
    ASSERT_TRUE(save.isVisible());
    ASSERT_TRUE(save.isEnabled());
    const TScratchFolder folder;
    // Answers the file dialog that the command opens with the path to write.
    dialogs_.Texts = {folder.Path("query.sql")};
    save.trigger();
    Settle();
    QFile file(folder.Path("query.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // simplified() turns line breaks and runs of blanks into single blanks, so the check does not
    // depend on how the generator lays out the query.
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).simplified().contains("SELECT NAME FROM T WHERE ID = 3"));
}

TEST_F(QueryBuilderWindow, ADatabaseThatGoesWhileTheQueryRunsEndsTheRunAndTakesTheWindow) {
    // Builds "(0)" to "(199)". With 200 rows the fourfold cross join below has 200 * 200 * 200 *
    // 200 = 1.6 billion combinations to count, which keeps the query busy long enough for a timer
    // tick to find it running.
    QStringList values;
    for (int i = 0; i < 200; ++i)
        values << QString("(%1)").arg(i);
    // Held by a pointer and not by the fixture, so that the test can destroy the database in the
    // middle of the run.
    auto other =
        std::make_unique<TASATestDatabase>("CREATE TABLE N (X INTEGER)\nGO\nINSERT INTO N VALUES " + values.join(','));
    auto* window = dynamic_cast<TfmSQLBuilder*>(tools_.OpenQueryBuilder(other->Database()));
    ASSERT_TRUE(window);
    Settle();
    // A QPointer turns null when its object is deleted, which makes it the only way here to ask
    // about the window after the raw pointer may dangle.
    const QPointer<TfmSQLBuilder> alive(window);
    bool gone = false;
    QTimer poll;
    // The handler has to fire while Execute is still on the stack, so the run must let events
    // through. The test for gone comes first because it also keeps later ticks from touching
    // window, which may be deleted by then.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!gone && window->ResultFrame() && window->ResultFrame()->IsExecuting()) {
            // Set before the reset, so a tick that arrives while the database is being destroyed
            // does not enter this block again.
            gone = true;
            // As a drop or a disconnect in the explorer does.
            other.reset();
            // The window must survive until the running Execute has returned, since that call
            // still uses its members. The end of the test checks that it goes afterwards.
            EXPECT_TRUE(alive) << "deleted under the running query";
        }
    });
    // Started before Execute, which does not return until the run has ended.
    poll.start(50);
    Show(*window, window->EditorPage());
    window->EditFrame().SetText("SELECT COUNT(*) FROM N A, N B, N C, N D");
    window->Execute();
    poll.stop();
    Settle();
    // Without this check a query that finished before the first tick would leave the actual case
    // untested.
    EXPECT_TRUE(gone) << "the query did not run";
    EXPECT_TRUE(alive.isNull());
}

TEST_F(QueryBuilderWindow, ADatabaseThatGoesWhileAParameterIsAskedForTakesTheWindowAndRunsNothing) {
    // Makes ":id" a parameter that the user is asked for, which opens the dialog this test needs.
    GetDBAProperties().Tools()->AllowParams = true;
    // A second connection to the file of the fixture's database. It can be destroyed on its own
    // while db_ stays open.
    TOwned<TMetaDatabase> other = db_.Manager().CreateDatabase();
    UseBuiltinDatabase(other->GetConnectionOptions(), db_.Path());
    other->Connect();
    auto* window = dynamic_cast<TfmSQLBuilder*>(tools_.OpenQueryBuilder(*other));
    ASSERT_TRUE(window);
    Settle();
    Show(*window, window->EditorPage());
    window->EditFrame().SetText("SELECT * FROM T WHERE ID = :id");
    Settle();
    const QPointer<TfmSQLBuilder> alive(window);
    // The first function triggers the command, which blocks in the dialog; the second works on
    // that dialog. The database therefore goes while the command is still waiting for its value.
    DriveModal([&] { Command(*window, "aExecute").trigger(); },
               [&](QWidget& dialog) {
                   // As a drop or a disconnect in the explorer does, while the user types the value.
                   other.reset();
                   // Lets the effects of the loss arrive before OK is clicked, so the command goes
                   // on with its database already gone.
                   Settle();
                   Click(dialog, "OK");
               });
    Settle();
    // The window is gone once the command has returned and the pending events are done.
    EXPECT_TRUE(alive.isNull());
}

TEST_F(QueryBuilderWindow, TheCaretGoesWhereTheBuilderStoppedReading) {
    TfmSQLBuilder& window = Open();
    Show(window, window.EditorPage());
    window.EditFrame().SetText("SELECT ID\r\nFROM T WHERE )");
    // SetText alone does not stand for an edit, so the flag is set as typing would set it.
    window.EditFrame().SetModified(true);
    Show(window, window.DiagramPage());
    // The stray parenthesis keeps the text from being read, so the window goes back to the Editor
    // page.
    EXPECT_EQ(window.Pages().currentWidget(), &window.EditorPage());
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_EQ(window.EditFrame().Editor().Editor().GetCaretPos().Line, 2) << dialogs_.Messages.first().toStdString();
}

TEST_F(QueryBuilderWindow, ATerminatorAfterTheQueryStaysOutOfTheDiagram) {
    TfmSQLBuilder& window = Open();
    Show(window, window.EditorPage());
    // GO separates statements and is no part of the query. The page change must accept the text
    // without a message and leave GO out of the SQL that the builder generates.
    window.EditFrame().SetText("SELECT ID FROM T\r\nGO");
    window.EditFrame().SetModified(true);
    Show(window, window.DiagramPage());
    EXPECT_EQ(window.Pages().currentWidget(), &window.DiagramPage());
    EXPECT_TRUE(window.Builder().IsQueryValid());
    EXPECT_FALSE(window.Builder().GetSQL().contains("GO"));
    EXPECT_TRUE(dialogs_.Messages.isEmpty());
}

TEST_F(QueryBuilderWindow, TextThatTheBuilderCannotReadIsKeptAcrossPagesAndWindows) {
    TfmSQLBuilder& window = Open();
    Show(window, window.EditorPage());
    window.EditFrame().SetText(kUnparsable);
    window.EditFrame().SetModified(true);

    Show(window, window.DiagramPage());
    EXPECT_EQ(window.Pages().currentWidget(), &window.EditorPage()) << "the Diagram page is refused";
    ASSERT_EQ(dialogs_.Messages.size(), 1) << "the parser's message is shown";
    Screenshots(window, "query_builder_editor");

    // Runs from the Editor page, where the text itself is executed. The builder cannot show the
    // CALL, but the database can run it, and it returns the three IDs of T.
    window.Execute();
    Settle();
    EXPECT_EQ(window.Pages().currentWidget(), &window.ResultPage()) << "the Result page may be entered";
    ASSERT_NE(window.ResultFrame(), nullptr);
    EXPECT_EQ(window.ResultFrame()->RecordCount(), 3) << window.ResultFrame()->MessageText().toStdString();
    // Coming from the Result page, the Diagram page may be entered even though the text is
    // unreadable. The diagram then stays empty, and going back to the editor must not replace the
    // text with that empty query.
    Show(window, window.DiagramPage());
    Show(window, window.EditorPage());
    EXPECT_EQ(window.EditFrame().GetText(), kUnparsable) << "Editor, Result, Diagram, Editor";

    // Tries the Diagram page once more, so the window closes after another failed reading and the
    // text still has to be stored.
    Show(window, window.DiagramPage());
    window.close();
    Settle();
    TfmSQLBuilder& again = Open();
    Show(again, again.EditorPage());
    EXPECT_EQ(again.EditFrame().GetText(), kUnparsable) << "the text was stored with the diagram";
}

TEST_F(QueryBuilderWindow, TheDiagramComesBackForItsDatabase) {
    TfmSQLBuilder& window = Open();
    // No page is changed before the window closes, so closing itself has to store the diagram.
    window.Builder().SetSQL("SELECT NAME FROM T");
    window.close();
    Settle();
    EXPECT_TRUE(TRegistryKey(GetChildWindowsKey() + "\\Shop\\Tools\\SQLBuilder").Exists());
    TfmSQLBuilder& again = Open();
    EXPECT_FALSE(again.Builder().IsDiagramEmpty());
    // The restored query is in the editor although its page has not been shown in the new window.
    EXPECT_TRUE(again.EditFrame().GetText().contains("NAME")) << again.EditFrame().GetText().toStdString();
    // Clearing must empty both sides. A text left in the editor could otherwise come back into the
    // diagram at a later page change.
    Command(again, "aClearQuery").trigger();
    Settle();
    EXPECT_TRUE(again.Builder().IsDiagramEmpty());
    EXPECT_TRUE(again.EditFrame().GetText().isEmpty());
}

// A database that goes takes its windows without asking them; the query typed in the editor comes back in the next
// window of that database.
TEST_F(QueryBuilderWindow, ADatabaseThatGoesKeepsTheQueryForItsNextWindow) {
    // Another connection to the fixture's data under an alias of its own. The second call below
    // uses the same alias, and that is how the next window finds what this one stored.
    TOwned<TMetaDatabase> other = db_.OpenAgain("Going");
    auto* window = dynamic_cast<TfmSQLBuilder*>(tools_.OpenQueryBuilder(*other));
    ASSERT_NE(window, nullptr);
    Settle();
    const QPointer<TfmSQLBuilder> alive(window);
    Show(*window, window->EditorPage());
    window->EditFrame().SetText("SELECT NAME FROM T WHERE ID = 2");
    window->EditFrame().SetModified(true);
    // Destroys the database without closing the window first, and with an edited text that has not
    // been read into the diagram.
    other.reset();
    Settle();
    EXPECT_TRUE(alive.isNull());

    TOwned<TMetaDatabase> again = db_.OpenAgain("Going");
    auto* next = dynamic_cast<TfmSQLBuilder*>(tools_.OpenQueryBuilder(*again));
    ASSERT_NE(next, nullptr);
    Settle();
    // The text was typed in the editor, yet it is the builder that shows it: the next window has
    // read it into its diagram.
    EXPECT_TRUE(next->Builder().GetSQL().contains("ID = 2")) << next->Builder().GetSQL().toStdString();
    // Closes the window while its database is still there, as the local variable is destroyed at
    // the end of the test.
    next->CloseWindow();
    Settle();
}

TEST_F(QueryBuilderWindow, ASavedSelectOpensHereWhenTheOptionsAskAndTheSQLEditorHandsItsSelectOver) {
    const auto profile = Create<TDBAProfile>();
    tools_.FindProfile = [&](const TMetaDatabase&) { return profile.get(); };
    // The leading line break and blanks must not hide that the text is a SELECT.
    AddSavedQuery(*db_.Database().GetQueries(), "Names", "\r\n  SELECT NAME FROM T");
    AddSavedQuery(*db_.Database().GetQueries(), "Change", "UPDATE T SET NAME = 'x'");
    // Sends saved SELECTs to the builder. The UPDATE opened below still goes to the SQL Editor,
    // because the builder has no way to show it.
    GetDBAProperties().Tools()->SelectsInQB = true;
    auto* builder = dynamic_cast<TfmSQLBuilder*>(tools_.OpenSavedQuery(db_.Database(), "Names"));
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->GetQueryName(), "Names");
    EXPECT_FALSE(builder->Builder().IsDiagramEmpty());
    EXPECT_NE(dynamic_cast<TfmSQLEditor*>(tools_.OpenSavedQuery(db_.Database(), "Change")), nullptr);
    // Closed so that the later OpenQueryBuilder call cannot return this window with the query it
    // already holds.
    builder->close();
    Settle();

    GetDBAProperties().Tools()->SelectsInQB = false;
    auto* editor = dynamic_cast<TfmSQLEditor*>(tools_.OpenSavedQuery(db_.Database(), "Names"));
    ASSERT_NE(editor, nullptr) << "without the option a SELECT goes to the SQL Editor";
    // Two statements, of which only the SELECT may reach the builder.
    editor->GetEditor()->SetText("SELECT ID FROM T WHERE ID = 2\r\nGO\r\nDELETE FROM T");
    editor->ObjectActions().Find("aQueryBuilder")->trigger();
    Settle();
    // Gets the window that the command has just opened, since a second instance is not allowed
    // here.
    auto* opened = dynamic_cast<TfmSQLBuilder*>(tools_.OpenQueryBuilder(db_.Database()));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->Builder().GetSQL().contains("ID = 2")) << opened->Builder().GetSQL().toStdString();
    EXPECT_FALSE(opened->Builder().GetSQL().contains("DELETE"));
}

TEST_F(QueryBuilderWindow, EachDatabaseKeepsItsOwnDiagramAndItsUnreadText) {
    const TScratchFolder folder;
    // Both databases stay open through the test, so that one window can be moved between them.
    TOwned<TMetaDatabase> depot = db_.Manager().CreateDatabase();
    UseBuiltinDatabase(depot->GetConnectionOptions(), folder.Path("depot.db"));
    depot->Connect();
    depot->SetAlias("Depot");

    TfmSQLBuilder& window = Open();
    window.Builder().SetSQL("SELECT NAME FROM T");
    // Switching stores the diagram of the database that is left and loads that of the new one. The
    // new one has none, so the diagram must end up empty and not keep the shop's query.
    window.SetCurrentDatabaseObject(depot.get());
    Settle();
    EXPECT_EQ(window.GetDatabase(), depot.get());
    EXPECT_TRUE(window.Builder().IsDiagramEmpty()) << "the depot has no diagram yet";
    Show(window, window.EditorPage());
    window.EditFrame().SetText(kUnparsable);
    window.EditFrame().SetModified(true);

    // Leaves the depot with a text that the builder cannot read. It must neither stop the switch
    // nor show up in the shop's diagram.
    window.SetCurrentDatabaseObject(&db_.Database());
    Settle();
    EXPECT_TRUE(window.Builder().GetSQL().contains("NAME")) << "the shop's diagram came back";
    window.SetCurrentDatabaseObject(depot.get());
    Settle();
    Show(window, window.EditorPage());
    EXPECT_EQ(window.EditFrame().GetText(), kUnparsable) << "the depot's unread text was kept under its alias";
    // Closes the window before the depot, a local variable, is destroyed.
    window.close();
    Settle();
}

TEST_F(QueryBuilderWindow, ExecuteCurrentQueryRunsOnlyTheQueryChosenInTheTree) {
    TfmSQLBuilder& window = Open();
    // The first member gives the row with ID 1 and the second those with 2 and 3. The counts 1, 2
    // and 3 thus tell the first member, the second member and the whole union apart.
    window.Builder().SetSQL("SELECT ID FROM T WHERE ID = 1 UNION SELECT ID FROM T WHERE ID > 1");
    Settle();
    auto& tree = Child<QTreeWidget>(window.Builder());
    // The wildcard matches any text and the recursive flag looks below the top level too, so every
    // query in the tree is found. The size is checked before last() is used.
    const QList<QTreeWidgetItem*> queries = tree.findItems("*", Qt::MatchWildcard | Qt::MatchRecursive);
    ASSERT_EQ(queries.size(), 2);
    tree.setCurrentItem(queries.last());
    Settle();
    ASSERT_TRUE(window.ObjectActions().Find("aExecuteCurrentQuery")->isEnabled());
    window.ObjectActions().Find("aExecuteCurrentQuery")->trigger();
    Settle();
    ASSERT_NE(window.ResultFrame(), nullptr);
    EXPECT_EQ(window.ResultFrame()->RecordCount(), 2) << "the union's member alone";
    // The run has moved the window to the Result page. Going back to the diagram makes the next
    // Execute take the whole query again.
    Show(window, window.DiagramPage());
    window.Execute();
    Settle();
    EXPECT_EQ(window.ResultFrame()->RecordCount(), 3) << "the whole query";
}

TEST_F(QueryBuilderWindow, TheFilesOfTheDiagramPageHoldTheEditorsTextEvenOneThatTheBuilderCouldNotRead) {
    const TScratchFolder folder;
    TfmSQLBuilder& window = Open();
    // A file loaded on the Diagram page goes into the diagram, and the editor holds it as changed.
    dialogs_.Texts = {folder.Write("query.sql", "SELECT NAME FROM T")};
    Command(window, "aLoad").trigger();
    Settle();
    EXPECT_FALSE(window.Builder().IsDiagramEmpty());
    EXPECT_TRUE(window.EditFrame().Editor().GetModified());

    Show(window, window.EditorPage());
    window.EditFrame().SetText(kUnparsable);
    window.EditFrame().SetModified(true);
    // A detour through the Result page. Going straight from the editor to the diagram would be
    // refused because of the unreadable text, and then the Save command could not be tested on the
    // Diagram page.
    window.Execute();
    Settle();
    Show(window, window.DiagramPage());
    ASSERT_EQ(window.Pages().currentWidget(), &window.DiagramPage()) << "from the Result page";
    // With an empty diagram and a filled editor, the saved file shows which of the two was used.
    ASSERT_TRUE(window.Builder().IsDiagramEmpty());
    dialogs_.Texts = {folder.Path("kept.sql")};
    Command(window, "aSave").trigger();
    Settle();
    // Compares only the end, so the file may hold something ahead of the text.
    EXPECT_TRUE(folder.Read("kept.sql").endsWith(kUnparsable)) << folder.Read("kept.sql").toStdString();
    Show(window, window.EditorPage());
    EXPECT_EQ(window.EditFrame().GetText(), kUnparsable);
}

TEST_F(QueryBuilderWindow, AFailedRunIsShownInTheResultAndTheOptionOpensASecondWindow) {
    TfmSQLBuilder& window = Open();
    Show(window, window.EditorPage());
    // T has no column NOPE, so the query fails in the database and not for want of a connection.
    window.EditFrame().SetText("SELECT NOPE FROM T");
    window.EditFrame().SetModified(true);
    window.Execute();
    Settle();
    // The error belongs in the message of the Result page. A dialog would be recorded here as
    // well.
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join("|").toStdString();
    EXPECT_EQ(window.Pages().currentWidget(), &window.ResultPage());
    ASSERT_NE(window.ResultFrame(), nullptr);
    EXPECT_FALSE(window.ResultFrame()->MessageText().isEmpty());
    Show(window, window.EditorPage());
    EXPECT_TRUE(window.EditFrame().Editor().GetModified()) << "a run keeps the flag";
    // Triggered on the Editor page this time. The command also resets the modified flag, so the
    // emptied editor does not count as an edit.
    Command(window, "aClearQuery").trigger();
    Settle();
    EXPECT_TRUE(window.EditFrame().GetText().isEmpty());
    EXPECT_FALSE(window.EditFrame().Editor().GetModified());
    window.close();
    Settle();
    // The window writes its layout when it closes, so the values are read only after close() and
    // Settle().
    const TRegistryKey values(GetChildWindowsKey() + "\\Shop\\Tools\\SQLBuilder\\Values");
    for (const char* value : {"nbActions.Width", "nbgData.Expanded", "nbgDatabase.Expanded"})
        EXPECT_TRUE(values.ValueExists(value)) << value << ": " << values.ValueNames().join(", ").toStdString();
    // With the option on, the second Open has to yield another window while the first is still
    // open.
    GetDBAProperties().Tools()->SQLBuilder()->MultipleInstances = true;
    TfmSQLBuilder& first = Open();
    EXPECT_NE(&Open(), &first);
}

} // namespace
} // namespace morvane
