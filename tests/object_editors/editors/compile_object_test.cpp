/*
 * Drives the object editor through its own windows, actions and pages, then compares what the
 * editor shows with what the database holds. Scripts run through db_ set up the objects, an editor
 * is opened on one of them, and answers put into dialogs_ beforehand reply to the questions that
 * follow, whose texts collect in dialogs_.Messages. Settle or Finished comes between an action and
 * the checks on its result. Catalog and db_.Rows read the stored state, so a check does not rest
 * on the editor's own copy alone. Cases about a vanishing database open the editor on a second
 * database object, because db_ must survive to answer those queries.
 */
#include "editor_support.h"

#include "asa/database/asa_name_space.h"
#include "asa/remote/asa_remote_table.h"
#include "editor/control/editor_control.h"
#include "editor/sql/sql_edit.h"
#include "gui/grids/data_grid/grid_frame.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/tables/table.h"
#include "object_editors/editors/data_page.h"
#include "object_editors/editors/sql_frame.h"
#include "settings/option_groups/dba_settings.h"
#include "tools/data/data_frame.h"
#include "tools/sql/param_values_dialog.h"
#include "tools/sql/sql_edit_frame.h"
#include "tools/sql/sql_editor_window.h"
#include "widgets/action.h"

#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>

namespace morvane {
namespace {

// Adds to the shared editor fixture a way to open a database that the test owns itself. Editors
// opened through Loaded work on the fixture's database, which has to outlive the test body; those
// that must lose their database work on the one from SecondDatabase.
class CompileObject : public TObjectEditorTest {
protected:
    /// The test's database as a database object of its own, loaded, which a test may take away as a drop or a
    /// disconnect in the explorer does.
    TOwned<TMetaDatabase> SecondDatabase() const {
        // The caller owns the result, so reset() on it destroys the database object and the
        // metadata objects under it. It is opened on the same path as db_, which is why a later
        // Catalog query can tell whether an editor on this copy wrote anything. References from
        // FindObject, and the editor opened on them, must not be used after the reset.
        TOwned<TMetaDatabase> database = db_.Manager().CreateDatabase();
        UseBuiltinDatabase(database->GetConnectionOptions(), db_.Path());
        database->Connect();
        database->LoadDataContainers(rfDetails | rfChildren);
        return database;
    }
};

/// The program without database tools shows no rows in its editors.
class TNoDataBehaviour : public TImmediateBehaviourManager {
public:
    // The answer is the same for each object, so the Data page of a procedure is hidden although
    // the procedure could return rows.
    bool CanShowData(const TNvObject&) const override { return false; }
};

/// The shown commands of the General group, top to bottom.
QStringList GeneralItems(QWidget& editor) {
    // Gives an empty list when the group is missing or holds no button, so a comparison with the
    // expected texts fails in the calling test instead of crashing here.
    auto* group = editor.findChild<QWidget*>("nbgGeneral");
    const QToolButton* any = group ? group->findChild<QToolButton*>() : nullptr;
    QStringList texts;
    if (!any)
        return texts;
    // The order comes from the layout and not from findChildren, which follows the object tree and
    // need not match what the user sees. The layout is taken from the parent of a button because
    // the buttons may sit on a panel inside the group. isHidden is asked instead of isVisible, so
    // a button counts as shown even while a window around it is not on the screen.
    QLayout& column = *group->findChildren<QToolButton*>().last()->parentWidget()->layout();
    for (int index = 0; index < column.count(); ++index)
        if (auto* button = qobject_cast<QToolButton*>(column.itemAt(index)->widget()); button && !button->isHidden())
            texts << button->text();
    return texts;
}

// It takes no parameters, so running it opens no dialog for values, and it has a RESULT clause
// with ordered rows, so it fills the Data page.
constexpr const char* kListOrders = "CREATE PROCEDURE list_orders() RESULT (id INT, note VARCHAR(20)) "
                                    "BEGIN SELECT id, note FROM orders ORDER BY id; END";

// The two ways to run a routine differ: the Execute action runs at once, while a switch to the
// Data page first asks, because a user may only want to look at the page. The test takes both
// ways, and the second one with No and with Yes.
TEST_F(CompileObject, ExecuteShowsTheRowsOfAProcedure) {
    // GO on a line of its own ends a batch; the line feed after it keeps the word apart from the
    // CREATE that is appended.
    db_.Run(QString("INSERT INTO orders VALUES (1, 'first', 2), (2, 'second', 3)\nGO\n") + kListOrders);
    TfmDBCompileObject& editor = Edit(Loaded("list_orders"));
    ASSERT_NE(editor.BodyFrame(), nullptr) << "a routine's text is edited on the Properties page";
    EXPECT_TRUE(editor.BodyFrame()->GetText().contains("SELECT id, note FROM orders"));
    EXPECT_EQ(editor.CompileAction().text(), "Compile Procedure");
    EXPECT_EQ(GeneralItems(editor),
              QStringList({"Refresh", "Duplicate Procedure", "Rename Procedure", "Drop Procedure", "Execute"}))
        << "nothing is edited yet, so there is nothing to compile";
    Screenshots(area_, "compile_object_procedure");
    ASSERT_TRUE(editor.ExecuteAction().isEnabled());

    editor.ExecuteAction().trigger();
    // This reference is good only while the Data page stays open. Leaving the page takes the pane
    // away, so the later run calls Finished again for a new one.
    TfrmSQLResult& pane = Finished(editor);
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << "Execute itself is the answer";
    EXPECT_EQ(editor.Pages().currentWidget(), &editor.DataPage());
    ASSERT_TRUE(pane.HasData()) << pane.MessageText().toStdString();
    EXPECT_EQ(pane.RecordCount(), 2);
    Screenshots(area_, "compile_object_results");

    Show(editor, editor.PropertiesPage());
    EXPECT_EQ(editor.Data().Pane(), nullptr) << "the pane goes with its page";
    // Buttons holds the replies to come, in the order of the questions. Execute left Messages
    // empty, so the question raised by the next switch is found at index 0.
    dialogs_.Buttons = {"No"};
    Show(editor, editor.DataPage());
    EXPECT_EQ(dialogs_.Messages.value(0), "Procedure list_orders will be executed. Do you want to process?");
    EXPECT_EQ(editor.Pages().currentWidget(), &editor.PropertiesPage()) << "No keeps the page";

    dialogs_.Buttons = {"Yes"};
    // Tick sets the check box of the confirmation. Together with Yes it turns the
    // ProcedureExecution option off, which the last check reads from the settings themselves.
    dialogs_.Tick = true;
    Show(editor, editor.DataPage());
    EXPECT_EQ(Finished(editor).RecordCount(), 2);
    EXPECT_FALSE(GetDBAProperties().DBAConfirmations()->ProcedureExecution) << "Don't ask me again";
}

// Two questions stand between the click and the run, and the compile behind the second one fails.
// The failure has to be dealt with inside the page switch: an exception that left it would travel
// into the event handling of the tab click.
TEST_F(CompileObject, ABodyRefusedOnTheWayToTheDataPageNeverLeavesTheClick) {
    db_.Run(kListOrders);
    TfmDBCompileObject& editor = Edit(Loaded("list_orders"));
    // The built-in engine reads a body's statements only when it runs them, but it refuses a body whose blocks do
    // not match.
    editor.BodyFrame()->SetText("CREATE PROCEDURE list_orders() BEGIN SELECT 1; END END");
    // A body set by code is marked as modified by hand, here and in the other tests that use
    // SetText, and Settle then lets the editor take notice. Without a modified body there would be
    // nothing to compile and no second question.
    editor.BodyFrame()->SetModified(true);
    Settle();
    // Yes to the run, and Yes to compiling the changed body first, which the database refuses.
    dialogs_.Buttons = {"Yes", "Yes"};
    // The refused compile must also stop the run that was already agreed to. Otherwise the
    // procedure still in the database would run, and the user would take its rows for those of the
    // edited text.
    EXPECT_NO_THROW(Show(editor, editor.DataPage()));
    // Index 0 holds the question about running the procedure, so the one about compiling it is at
    // index 1.
    EXPECT_EQ(dialogs_.Messages.value(1),
              "Procedure 'list_orders' has been changed. Do you wish to compile it right now?");
    EXPECT_EQ(editor.Pages().currentWidget(), &editor.PropertiesPage()) << "the old body is not run";
    EXPECT_TRUE(editor.BodyFrame()->GetText().contains("END END")) << "the body stays for another try";
    // The stored definition is searched for the doubled END. A count of 0 proves that the refused
    // text did not replace the old one.
    EXPECT_EQ(Catalog("SELECT COUNT(*) FROM SYS.SYSPROCEDURE WHERE proc_defn LIKE '%END END%'").value(0), "0");
    Screenshots(area_, "compile_object_refused_on_the_way");
}

// A routine without a result set still ends on the Data page, where a message takes the place of
// the grid. The row with id 7 is then read from the table, since the message alone would not prove
// that the statement ran.
TEST_F(CompileObject, ExecuteRunsAProcedureWithoutRowsOnTheDataPage) {
    db_.Run("CREATE PROCEDURE stamp() BEGIN INSERT INTO orders VALUES (7, 'stamped', 1); END");
    GetDBAProperties().DBAConfirmations()->ProcedureExecution = false;
    TfmDBCompileObject& editor = Edit(Loaded("stamp"));
    editor.ExecuteAction().trigger();
    TfrmSQLResult& pane = Finished(editor);
    EXPECT_EQ(editor.Pages().currentWidget(), &editor.DataPage());
    EXPECT_FALSE(pane.HasData());
    EXPECT_EQ(pane.MessageText(), "The command(s) completed successfully.");
    Screenshots(area_, "compile_object_no_rows");
    EXPECT_EQ(db_.Rows("SELECT note FROM orders WHERE id = 7"), QStringList{"stamped"});
}

TEST_F(CompileObject, ExecuteRunsARoutineWhoseRowsAreNotShown) {
    // The behaviour manager is replaced before the editor is opened, so the editor meets the
    // restriction from the start. With no page to show a result on, success and failure are both
    // told in a message box.
    forms_.SetBehaviourManager(std::make_unique<TNoDataBehaviour>());
    // The second procedure inserts into a table that does not exist. It can be created all the
    // same, because the engine looks at the statements of a body when it runs them, and so it
    // gives a run that fails.
    db_.Run("CREATE PROCEDURE stamp() BEGIN INSERT INTO orders VALUES (7, 'stamped', 1); END\nGO\n"
            "CREATE PROCEDURE broken() BEGIN INSERT INTO missing VALUES (1); END");
    GetDBAProperties().DBAConfirmations()->ProcedureExecution = false;
    TfmDBCompileObject& editor = Edit(Loaded("stamp"));
    EXPECT_FALSE(editor.IsPageVisible(editor.DataPage()));
    editor.ExecuteAction().trigger();
    Settle();
    EXPECT_EQ(dialogs_.Messages.value(0), "Procedure stamp executed successfully.");
    EXPECT_EQ(db_.Rows("SELECT note FROM orders WHERE id = 7"), QStringList{"stamped"});

    TfmDBCompileObject& failing = Edit(Loaded("broken"));
    failing.ExecuteAction().trigger();
    Settle();
    // Messages is not cleared between the two editors: index 0 still holds the success of stamp,
    // and the failure of broken follows at index 1.
    EXPECT_EQ(dialogs_.Messages.value(1), "Procedure broken executed with errors!");
}

// The same kind of edit is first thrown away and then compiled. Closing the window with No must
// leave the view with its one column, and the compile in a second editor must give it two.
TEST_F(CompileObject, CompileSendsTheEditedBodyAndNoLeavesTheCatalog) {
    db_.Run("CREATE VIEW recent AS SELECT id FROM orders");
    TfmDBCompileObject& editor = Edit(Loaded("recent"));
    ASSERT_NE(editor.BodyFrame(), nullptr);
    editor.BodyFrame()->SetText("\r\nSELECT id, note FROM orders\r\n\r\n");
    editor.BodyFrame()->SetModified(true);
    Settle();
    EXPECT_TRUE(editor.IsModified());

    dialogs_.Buttons = {"No"};
    // Closing a modified editor raises a question, which the queued No answers. The window is gone
    // afterwards, so the test goes on with a newly opened editor and does not touch the old
    // reference.
    editor.SubWindow()->close();
    Settle();
    EXPECT_EQ(EditorCount(), 0);
    // The view was created over id alone, so the word note in its stored definition could only
    // come from the discarded edit.
    EXPECT_THAT(db_.Rows("SELECT view_def FROM SYS.SYSVIEW v JOIN SYS.SYSTAB t ON v.view_object_id = t.object_id "
                         "WHERE t.table_name = 'recent'")
                    .value(0)
                    .toStdString(),
                testing::Not(testing::HasSubstr("note")));

    TfmDBCompileObject& again = Edit(Loaded("recent"));
    again.BodyFrame()->SetText("SELECT id, note FROM orders\r\n");
    again.BodyFrame()->SetModified(true);
    Settle();
    // The text is sent with a line break at its end, and afterwards the editor shows it without
    // one. After a compile the body is thus what the database stores and not what was typed, which
    // keeps later comparisons between the two meaningful.
    again.CompileAction().trigger();
    Settle();
    EXPECT_FALSE(again.IsModified());
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM SYS.SYSTABCOL c JOIN SYS.SYSTAB t ON c.table_id = t.table_id "
                       "WHERE t.table_name = 'recent'"),
              QStringList{"2"})
        << "the view has the new column";
    EXPECT_EQ(again.BodyFrame()->GetText(), "SELECT id, note FROM orders") << "the body as the database keeps it";
}

TEST_F(CompileObject, DesignHandsTheBodyToTheQueryBuilderAndTakesWhatItBuilt) {
    QString given;
    // The factory stands in for the query builder window. It receives the body by reference,
    // records what came in and writes the new query into the same string; returning true tells the
    // editor to take the text over.
    forms_.Factories.QueryBuilder = [&given](QString& text, TMetaDatabase&) {
        given = text;
        text = "SELECT id, note FROM orders";
        return true;
    };
    db_.Run("CREATE VIEW recent AS SELECT id FROM orders");
    TfmDBCompileObject& editor = Edit(Loaded("recent"));
    ASSERT_TRUE(editor.DesignAction().isVisible());
    EXPECT_EQ(editor.DesignAction().text(), "Design body");
    editor.DesignAction().trigger();
    Settle();
    // The builder must start from the present body, or the user would design from an empty query
    // and lose the view's own select. What it returns goes into the editor but not into the
    // database, so the editor counts as modified.
    EXPECT_TRUE(given.contains("SELECT id FROM orders")) << given.toStdString();
    EXPECT_EQ(editor.BodyFrame()->GetText(), "SELECT id, note FROM orders");
    EXPECT_TRUE(editor.IsModified()) << "the built query waits for Compile";

    // No is queued for a question about the uncompiled query on the way to the SQL page. The test
    // then checks that the Design command has left with the page it belongs to.
    dialogs_.Buttons = {"No"};
    Show(editor, editor.SQLPage());
    EXPECT_FALSE(editor.DesignAction().isVisible()) << "only the body is designed";
}

TEST_F(CompileObject, AProcedureAsksForItsInputsBeforeEachRunAndCancelKeepsThePage) {
    // With least = 1 the condition id > least keeps the rows 2 and 3 out of the three inserted, so
    // the expected count is 2. A lost or wrong value would show: least = 0, for one, would give 3.
    db_.Run("INSERT INTO orders VALUES (1, 'a', 1), (2, 'b', 2), (3, 'c', 3)\nGO\n"
            "CREATE PROCEDURE above(IN least INT) RESULT (id INT) BEGIN SELECT id FROM orders WHERE id > least; END");
    GetDBAProperties().DBAConfirmations()->ProcedureExecution = false;
    TfmDBCompileObject& editor = Edit(Loaded("above"));
    // Loaded gives the object that the editor works on, so its lock can be read from outside. The
    // lock is held while the Properties page is shown and is released on the Data page, as the
    // last check of this test confirms.
    EXPECT_TRUE(Loaded("above").IsLockedByEditor()) << "a routine's parameters are part of its definition";
    // DriveModal takes the step that opens a modal dialog and the step to be done inside it. The
    // first would not return while the dialog is open, so the second has to be passed along and
    // cannot simply follow. Cancel must stop both the run and the change of page.
    DriveModal([&] { Show(editor, editor.DataPage()); }, [](QWidget& window) { Click(window, "Cancel"); });
    EXPECT_EQ(editor.Pages().currentWidget(), &editor.PropertiesPage());

    DriveModal([&] { Show(editor, editor.DataPage()); },
               [](QWidget& window) {
                   auto& values = dynamic_cast<TfmSetParamValues&>(window);
                   // Row 0 is the procedure's single parameter.
                   values.SetRowValue(0, TValue(qint64(1)));
                   Click(window, "OK");
               });
    EXPECT_EQ(Finished(editor).RecordCount(), 2);
    EXPECT_FALSE(Loaded("above").IsLockedByEditor()) << "the lock stays with the Properties page";
}

TEST_F(CompileObject, ADatabaseThatGoesTakesTheEditorOfARoutineWhoseScriptWasShown) {
    db_.Run("CREATE PROCEDURE touch_orders() BEGIN UPDATE orders SET note = 'x'; END");
    TOwned<TMetaDatabase> other = SecondDatabase();
    TfmDBCompileObject& editor = Edit(*other->FindObject("touch_orders"));
    // A QPointer turns null when its object is destroyed, which makes the end of the editor
    // observable. The plain reference must not be used once the database is reset.
    const QPointer<TfmDBCompileObject> alive(&editor);
    // The SQL page is opened first so that the script of the routine has been shown when the
    // database goes. The editor must let go of whatever it keeps for that page as well.
    Show(editor, editor.SQLPage());
    // As a drop or a disconnect in the explorer does.
    other.reset();
    Settle();
    EXPECT_TRUE(alive.isNull());
}

// A database that is dropped or disconnected takes its editors, which can no longer compile what they hold: edits that
// have not reached it are offered as a script, so that they are not lost without a word.
TEST_F(CompileObject, EditsThatADatabaseTakesAwayAreOfferedAsAScript) {
    db_.Run("CREATE PROCEDURE touch_orders() BEGIN UPDATE orders SET note = 'x'; END\nGO\n"
            "CREATE VIEW recent AS SELECT id FROM orders");
    const TScratchFolder folder;
    const QString question = "%1 has been changed, and its database has gone: the change cannot be compiled.\r\n"
                             "Do you want to save its script to a file?";
    // Each row gives the object to edit, the answer to the question, the way the database goes and
    // a text the saved script must contain. An empty Kept means that no file may be written, which
    // is the case for the answer No.
    struct TCase {
        const char* Object;
        const char* Answer;
        bool Disconnect;
        const char* Kept;
    };
    int run = 0;
    for (const TCase& row :
         {TCase{"touch_orders", "Yes", false, "note = 'kept'"}, TCase{"touch_orders", "No", false, ""},
          TCase{"touch_orders", "Yes", true, "note = 'kept'"}, TCase{"recent", "Yes", false, "COMMENT ON VIEW"}}) {
        const QString where = QString("%1 %2%3").arg(row.Object, row.Answer, row.Disconnect ? " disconnect" : "");
        // Each round needs a database of its own, since the one before was destroyed or
        // disconnected by its test.
        TOwned<TMetaDatabase> other = SecondDatabase();
        TfmDBCompileObject& editor = Edit(*other->FindObject(row.Object));
        const QPointer<TfmDBCompileObject> alive(&editor);
        const bool routine = QString(row.Object) == "touch_orders";
        // The routine is changed in its body and the view in its comment, so the saved script has
        // to cover changes of both kinds: the new UPDATE for the one, a COMMENT ON VIEW statement
        // for the other.
        if (routine) {
            editor.BodyFrame()->SetText("BEGIN UPDATE orders SET note = 'kept'; END");
            editor.BodyFrame()->SetModified(true);
        } else {
            auto& grid = dynamic_cast<TfrmGridObjectProperties&>(*editor.PropertiesFrame());
            TypeInto(*grid.Grid().Editor("vrComment"), "kept for later");
        }
        Settle();
        ASSERT_TRUE(editor.IsModified()) << where.toStdString();
        // The number gives each round its own file, kept1.sql to kept4.sql. The second round
        // expects no file; under a shared name it would find the one that the first round saved.
        const QString file = folder.Path(QString("kept%1.sql").arg(++run));
        dialogs_.Buttons = {row.Answer};
        // Texts supplies the file name for the save dialog. It is set anew in each round, so a
        // name left unused after No cannot slip into the next one.
        dialogs_.Texts = {file};
        dialogs_.Messages.clear();
        // Disconnect leaves the database object alive and reset destroys it. The editor has to
        // close and offer its edits in both cases.
        if (row.Disconnect)
            other->Disconnect();
        else
            other.reset();
        Settle();
        EXPECT_TRUE(alive.isNull()) << where.toStdString();
        // The whole list is compared, so a second question or an additional error message would
        // fail the test as well.
        EXPECT_EQ(dialogs_.Messages, QStringList{question.arg(routine ? "Procedure 'touch_orders'" : "View 'recent'")})
            << where.toStdString();
        QFile saved(file);
        if (*row.Kept) {
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << where.toStdString();
            const QString text = QString::fromUtf8(saved.readAll());
            EXPECT_TRUE(text.contains(row.Kept)) << text.toStdString();
            EXPECT_TRUE(text.contains(row.Object)) << text.toStdString();
        } else
            EXPECT_FALSE(saved.exists()) << where.toStdString();
        dialogs_.Messages.clear();
    }
    // The query goes through the fixture's own connection, which none of the rounds closed. It
    // covers the routine, whose edits contain the word kept.
    EXPECT_EQ(Catalog("SELECT COUNT(*) FROM SYS.SYSPROCEDURE WHERE proc_defn LIKE '%kept%'"), QStringList{"0"})
        << "nothing reached the database";
}

// The window is going when its edits are offered: a file that cannot be written says so and leaves the user another
// choice of file, instead of losing the edits with the window.
TEST_F(CompileObject, UncompiledEditsThatCannotBeWrittenThereAreOfferedAgain) {
    db_.Run("CREATE PROCEDURE touch_orders() BEGIN UPDATE orders SET note = 'x'; END");
    const TScratchFolder folder;
    TOwned<TMetaDatabase> other = SecondDatabase();
    TfmDBCompileObject& editor = Edit(*other->FindObject("touch_orders"));
    // The letters outside ASCII show whether the script is written as UTF-8: the file is decoded
    // as such at the end and must give the same word back.
    editor.BodyFrame()->SetText("BEGIN UPDATE orders SET note = 'Grüße'; END");
    editor.BodyFrame()->SetModified(true);
    Settle();
    const QString unwritable = folder.Path("missing/folder/kept.sql");
    dialogs_.Buttons = {"Yes"};
    // The first name lies in a folder that does not exist, so opening the file fails, and the
    // second one can be written. One Yes is enough for both, because after the failure the editor
    // asks for another name and does not repeat its first question.
    dialogs_.Texts = {unwritable, folder.Path("kept.sql")};
    dialogs_.Messages.clear();
    other.reset();
    Settle();
    // The first message is the offer to save and the second the report of the failed write, which
    // has to name the file so that the user knows which choice went wrong.
    ASSERT_EQ(dialogs_.Messages.size(), 2) << dialogs_.Messages.join('\n').toStdString();
    EXPECT_TRUE(dialogs_.Messages[1].contains(unwritable)) << dialogs_.Messages[1].toStdString();
    EXPECT_TRUE(QString::fromUtf8(folder.Read("kept.sql")).contains("note = 'Grüße'"));
}

// The dialog of a new parameter edits an item of the routine: a database that goes meanwhile takes both, and the
// dialog closes with them.
TEST_F(CompileObject, ADatabaseThatGoesWhileANewParameterIsEditedClosesItsDialogAndTheEditor) {
    db_.Run("CREATE PROCEDURE touch_orders(IN a INT) BEGIN UPDATE orders SET note = 'x'; END");
    for (const bool disconnect : {false, true}) {
        TOwned<TMetaDatabase> other = SecondDatabase();
        TfmDBCompileObject& editor = Edit(*other->FindObject("touch_orders"));
        const QPointer<TfmDBCompileObject> alive(&editor);
        // The action belongs to the list of parameters. Triggering it opens the modal dialog at
        // once, so it is run through DriveModal.
        QAction& add = *SubItems(editor, 0, nullptr).FrameActions().Find("acNewObject");
        bool closed = false;
        DriveModal([&] { add.trigger(); },
                   [&](QWidget& dialog) {
                       // The dialog may be destroyed or merely hidden by the time it is looked at,
                       // so it is watched through a QPointer and either state counts as closed.
                       // The database is taken away inside the dialog's own event loop, where the
                       // code that opened it is still waiting on the stack.
                       const QPointer<QWidget> shown(&dialog);
                       if (disconnect)
                           other->Disconnect();
                       else
                           other.reset();
                       Settle();
                       closed = shown.isNull() || !shown->isVisible();
                   });
        Settle();
        EXPECT_TRUE(closed) << disconnect;
        EXPECT_TRUE(alive.isNull()) << disconnect;
    }
    // The procedure was created with the parameter a. A count of 1 after both rounds shows that
    // the unfinished new one was not written.
    EXPECT_EQ(Catalog("SELECT COUNT(*) FROM SYS.SYSPROCPARM p JOIN SYS.SYSPROCEDURE r ON p.proc_id = r.proc_id "
                      "WHERE r.proc_name = 'touch_orders' AND p.parm_type = 0"),
              QStringList{"1"});
}

TEST_F(CompileObject, ADatabaseThatGoesWhileARoutinesInputsAreAskedForTakesTheEditorAndRunsNothing) {
    // COMMIT in the body makes an inserted row visible to other connections. Without it a run on
    // the second database might go unnoticed by the count at the end.
    db_.Run("CREATE PROCEDURE add_order(IN id INT) BEGIN INSERT INTO orders VALUES (id, 'p', 1); COMMIT; END");
    GetDBAProperties().DBAConfirmations()->ProcedureExecution = false;
    TOwned<TMetaDatabase> other = SecondDatabase();
    TfmDBCompileObject& editor = Edit(*other->FindObject("add_order"));
    const QPointer<TfmDBCompileObject> alive(&editor);
    DriveModal([&] { editor.ExecuteAction().trigger(); },
               [&](QWidget& window) {
                   const QPointer<QWidget> dialog(&window);
                   // As a drop or a disconnect in the explorer does, while the user types the value.
                   other.reset();
                   Settle();
                   // If the dialog outlives the database, the test enters 5 and confirms, as a
                   // user would who had not noticed. An editor that then still ran the procedure
                   // would leave a row in orders, and the count of 0 would fail.
                   if (dialog && dialog->isVisible()) {
                       dynamic_cast<TfmSetParamValues&>(*dialog).SetRowValue(0, TValue(qint64(5)));
                       Click(*dialog, "OK");
                   }
               });
    Settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(Catalog("SELECT COUNT(*) FROM orders"), QStringList{"0"});
}

TEST_F(CompileObject, GenerateQueryOpensTheSelectOfTheData) {
    // With this start page the editor opens straight on its data, so Finished can wait for the
    // rows without a switch of pages.
    GetDBAProperties().Objects()->Tables()->InitTab = 2;
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    Finished(editor);
    Settle();
    TAction& generate = *editor.DataAction("aGenerateQuery");
    ASSERT_TRUE(generate.isEnabled());
    generate.trigger();
    Settle();
    auto* sql = forms_.FindWindow<TfmSQLEditor>();
    ASSERT_NE(sql, nullptr) << "the query opens in a new SQL Editor";
    const QString text = sql->GetEditor()->GetText();
    EXPECT_TRUE(text.contains("orders")) << text.toStdString();
    // The generated query carries no terminator of its own. The next check puts the text together
    // from the query and the database's terminator, so a terminator added twice would be noticed.
    EXPECT_FALSE(text.endsWith(';'));
    // The SQL Editor ends a text that it is given with the database's terminator.
    EXPECT_EQ(text, editor.Data().GetGeneratedQuery(*db_.Table("orders")) + db_.Database().GetStatementTerminator());
}

TEST_F(CompileObject, GenerateQueryCarriesTheGridsFilter) {
    GetDBAProperties().Objects()->Tables()->InitTab = 2;
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    TfrmSQLResult& pane = Finished(editor);
    ASSERT_NE(pane.DataFrame(), nullptr);
    // The filter is typed into the filter row of the first column. The generated query has to
    // carry it as a WHERE clause, or it would return more rows than the grid shows.
    pane.DataFrame()->GetGrid().SetFilterRowText(0, "1");
    Settle();
    editor.DataAction("aGenerateQuery")->trigger();
    Settle();
    auto* sql = forms_.FindWindow<TfmSQLEditor>();
    ASSERT_NE(sql, nullptr);
    const QString text = sql->GetEditor()->GetText();
    EXPECT_TRUE(text.contains("WHERE")) << text.toStdString();
    EXPECT_TRUE(text.contains("id")) << text.toStdString();
}

TEST_F(CompileObject, TheDatabaseEditorShowsItsConnectionInTheStatusBar) {
    // This opens another editor class on the database itself, which has properties but no text to
    // compile. Its main action is therefore named for applying changes.
    auto& editor = Edit<TfmDBEditor>(db_.Database());
    EXPECT_TRUE(editor.StatusText(0).startsWith("Database: ")) << editor.StatusText(0).toStdString();
    EXPECT_FALSE(editor.StatusText(0).endsWith("(none)"));
    EXPECT_EQ(editor.CompileAction().text(), "Apply changes") << "a database has no body";
    Screenshots(area_, "database_editor");
}

TEST_F(CompileObject, AChangeMadeElsewhereIsNeitherRevertedNorOverwrittenUnasked) {
    db_.Run("CREATE VIEW recent AS SELECT id FROM orders");
    TfmDBCompileObject& editor = Edit(Loaded("recent"));
    // The view is changed after the editor has loaded it, so the editor now holds the old text
    // with one column while the database holds three. The number of columns tells the versions
    // apart: 3 is the change made elsewhere, 2 the edit that follows.
    RunElsewhere("ALTER VIEW recent AS SELECT id, note, amount FROM orders");
    const auto columns = [this] {
        return Catalog("SELECT COUNT(*) FROM SYS.SYSTABCOL c JOIN SYS.SYSTAB t ON c.table_id = t.table_id "
                       "WHERE t.table_name = 'recent'");
    };
    // Update brings the enabled states up to date before they are read. A disabled QAction ignores
    // trigger, so the step after it must send nothing; sending the stale text would quietly set
    // the view back to one column.
    editor.ObjectActions().Update();
    EXPECT_FALSE(editor.CompileAction().isEnabled()) << "an unedited view has nothing to send";
    editor.CompileAction().trigger();
    Settle();
    EXPECT_EQ(columns(), QStringList{"3"}) << "the other connection's view stays";

    editor.BodyFrame()->SetText("SELECT id, note FROM orders");
    editor.BodyFrame()->SetModified(true);
    Settle();
    dialogs_.Buttons = {"No"};
    editor.CompileAction().trigger();
    Settle();
    // The conflict is looked for when compiling, not when typing. Until the user agrees, neither
    // side may lose anything: the database keeps its three columns and the editor its text.
    ASSERT_EQ(dialogs_.Messages.size(), 1) << "the edit would overwrite a change made meanwhile";
    EXPECT_EQ(dialogs_.Messages.first(),
              "View 'recent' has been changed in the database since it was loaded here. Overwrite that change with "
              "your edits?");
    EXPECT_EQ(columns(), QStringList{"3"});
    EXPECT_TRUE(editor.IsModified()) << "No keeps the edits";
    EXPECT_EQ(editor.BodyFrame()->GetText(), "SELECT id, note FROM orders");

    dialogs_.Messages.clear();
    dialogs_.Buttons = {"Yes"};
    editor.CompileAction().trigger();
    Settle();
    EXPECT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_EQ(columns(), QStringList{"2"}) << "Yes writes the edits";
    EXPECT_FALSE(editor.IsModified());
}

// A new parameter does not touch the body, yet compiling it sends the whole routine, including the
// body as the editor loaded it. The check for changes made meanwhile must therefore cover the body
// even if the user edited only a parameter.
TEST_F(CompileObject, APendingParameterDoesNotLetCompileOverwriteABodyChangedElsewhere) {
    struct TCase {
        const char* Name;
        const char* Create;
        const char* Elsewhere;
    };
    const TCase cases[] = {
        {"tally", "CREATE PROCEDURE tally(IN n INT) BEGIN SELECT n; END",
         "ALTER PROCEDURE tally(IN n INT) BEGIN SELECT n + 100; END"},
        {"twice", "CREATE FUNCTION twice(IN n INT) RETURNS INT BEGIN RETURN n * 2; END",
         "ALTER FUNCTION twice(IN n INT) RETURNS INT BEGIN RETURN n * 100; END"},
    };
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.Name);
        db_.Run(each.Create);
        const auto stored = [&] {
            return Catalog(QString("SELECT proc_defn FROM SYS.SYSPROCEDURE WHERE proc_name = '%1'").arg(each.Name))
                .value(0);
        };
        const auto parameters = [&] {
            return Catalog(QString("SELECT p.parm_name FROM SYS.SYSPROCPARM p JOIN SYS.SYSPROCEDURE r ON p.proc_id = "
                                   "r.proc_id WHERE r.proc_name = '%1' AND p.parm_type = 0 ORDER BY p.parm_id")
                               .arg(each.Name));
        };
        TfmDBCompileObject& editor = Edit(Loaded(each.Name));
        // The parameter is added before the other connection changes the routine, so the edit is
        // already pending on top of an older body.
        AddParameter(*editor.SubItemsFrame()->GetPresentation().FrameActions().Find("acNewObject"), "m");
        ASSERT_TRUE(editor.IsModified());
        RunElsewhere(each.Elsewhere);
        // The definition is read back after the change, because the database may store it in a
        // form that differs from the statement sent. Comparing with this copy shows whether No
        // left it alone.
        const QString changed = stored();

        dialogs_.Buttons = {"No"};
        editor.CompileAction().trigger();
        Settle();
        ASSERT_EQ(dialogs_.Messages.size(), 1) << "the body changed meanwhile";
        // Only the end of the message is compared, since its start names the kind of object, which
        // differs between the procedure and the function.
        EXPECT_THAT(dialogs_.Messages.first().toStdString(),
                    testing::EndsWith("has been changed in the database since it was loaded here. Overwrite that "
                                      "change with your edits?"));
        EXPECT_EQ(stored(), changed) << "No sends nothing";
        EXPECT_TRUE(editor.IsModified()) << "No keeps the edit";
        EXPECT_EQ(editor.SubItemsFrame()->GetPresentation().GetItemCount(), 2);

        dialogs_.Messages.clear();
        dialogs_.Buttons = {"Yes"};
        editor.CompileAction().trigger();
        Settle();
        EXPECT_EQ(dialogs_.Messages.size(), 1);
        EXPECT_EQ(parameters(), QStringList({"n", "m"})) << "Yes writes the editor's routine";
        // The number 100 occurs in both bodies written elsewhere and in neither original one, so
        // its absence proves that the editor's body has replaced them.
        EXPECT_THAT(stored().toStdString(), testing::Not(testing::HasSubstr("100")));
        EXPECT_FALSE(editor.IsModified());

        dialogs_.Messages.clear();
        // A second parameter is compiled straight after the first. The editor must have taken its
        // own last write as the new state to compare with, or it would ask about a change that it
        // made itself.
        AddParameter(*editor.SubItemsFrame()->GetPresentation().FrameActions().Find("acNewObject"), "k");
        Compile(editor);
        EXPECT_EQ(parameters(), QStringList({"n", "m", "k"})) << "its own compile is no change made elsewhere";
        editor.SubWindow()->close();
        Settle();
    }
}

TEST_F(CompileObject, AnEditOfEachKindIsSentWithoutAQuestionWhenNothingChangedMeanwhile) {
    db_.Run("CREATE VIEW recent AS SELECT id FROM orders\nGO\n"
            "CREATE PROCEDURE tally(IN n INT) BEGIN SELECT n; END\nGO\n"
            "CREATE FUNCTION twice(IN n INT) RETURNS INT BEGIN RETURN n * 2; END");
    // The four names cover a table, a view, a procedure and a function. Each gets a remark with
    // its own name in it, such as 'noted tally', so a search by the text alone finds one row per
    // object.
    for (const QString name : {"orders", "recent", "tally", "twice"}) {
        TfmDBCompileObject& editor = Edit(Loaded(name));
        TypeInto(*Grid(editor).Grid().Editor("vrComment"), "noted " + name);
        Settle();
        ASSERT_TRUE(editor.CompileAction().isEnabled()) << name.toStdString();
        Compile(editor);
        EXPECT_FALSE(editor.IsModified()) << name.toStdString();
        EXPECT_EQ(Catalog("SELECT remarks FROM SYS.SYSREMARK WHERE remarks = 'noted " + name + "'").size(), 1)
            << name.toStdString();
        editor.SubWindow()->close();
        Settle();
    }
}

TEST_F(CompileObject, ARefusedSwitchPutsTheSelectorBackAndARefusedCompileSpeaksOnce) {
    db_.Run(kListOrders);
    db_.Run("CREATE PROCEDURE other_orders() BEGIN SELECT 2; END");
    TfmDBCompileObject& editor = Edit(Loaded("list_orders"));
    // Both objects are kept from before the switch, so the checks can tell by address whether the
    // editor and its selector still stand on the first.
    TMetaObject& first = *editor.GetCurrentObject();
    TMetaObject& second = Loaded("other_orders");
    const auto broken = [&] {
        editor.BodyFrame()->SetText("CREATE PROCEDURE list_orders() BEGIN SELECT 1; END END");
        editor.BodyFrame()->SetModified(true);
        Settle();
    };
    // The choice is made as a user makes it, with the popup opened and Return pressed in its tree.
    // The refusal then has to undo a selection that the selector has already begun to take over.
    const auto choose = [&](TMetaObject& object) {
        TfrmSelectMetaObject& selector = editor.ObjectSelector();
        selector.Edit().ShowPopup();
        selector.TreeList().FocusObject(&object);
        QTest::keyClick(selector.TreeList().Tree(), Qt::Key_Return);
        Settle();
    };

    // Cancel to the question, then Yes with a body that the database refuses.
    for (const char* answer : {"Cancel", "Yes"}) {
        // The body is set again in each round, so both answers meet the same uncompiled and
        // unacceptable text.
        broken();
        dialogs_.Messages.clear();
        dialogs_.Buttons = {answer};
        choose(second);
        // The editor, the object held by the selector and the text it displays are checked one by
        // one, because they could disagree: a selector left on the second object would name a
        // routine whose body is not the one shown.
        EXPECT_EQ(editor.GetCurrentObject(), &first) << answer;
        EXPECT_EQ(editor.ObjectSelector().GetSelectedObject(), &first) << answer << ": the selector shows another";
        EXPECT_TRUE(editor.ObjectSelector().Edit().DisplayText().contains(first.GetName())) << answer;
        // One message is the question about the changed body, which leaves at most one for an
        // error. Two errors would mean that the same refusal was reported at two levels.
        const int errors = int(dialogs_.Messages.size()) - 1;
        EXPECT_LE(errors, 1) << answer << ": " << dialogs_.Messages.join(" / ").toStdString();
    }

    dialogs_.Messages.clear();
    // The broken body is still in the editor after the loop. Compiling it directly asks nothing
    // first, so the single message expected here is the error itself.
    editor.CompileAction().trigger();
    Settle();
    EXPECT_EQ(dialogs_.Messages.size(), 1) << dialogs_.Messages.join(" / ").toStdString();
    EXPECT_EQ(Catalog("SELECT COUNT(*) FROM SYS.SYSPROCEDURE WHERE proc_defn LIKE '%END END%'").value(0), "0");
}

TEST_F(CompileObject, ARefusedViewSwitchPutsTheSelectorBack) {
    db_.Run("CREATE VIEW v_one AS SELECT id FROM orders\nGO\nCREATE VIEW v_two AS SELECT note FROM orders");
    TfmDBCompileObject& editor = Edit(Loaded("v_one"));
    TMetaObject& first = *editor.GetCurrentObject();
    TMetaObject& second = Loaded("v_two");
    for (const char* answer : {"Cancel", "Yes"}) {
        // A view is refused for a column that does not exist, whereas a procedure with such a name
        // in it could be created. That is why this text is well formed and the one for the
        // procedure has an END too many.
        editor.BodyFrame()->SetText("SELECT nothing_here FROM orders");
        editor.BodyFrame()->SetModified(true);
        Settle();
        dialogs_.Messages.clear();
        dialogs_.Buttons = {answer};
        TfrmSelectMetaObject& selector = editor.ObjectSelector();
        selector.Edit().ShowPopup();
        selector.TreeList().FocusObject(&second);
        // Enter in the tree, which shows what fails as the window's error.
        QTest::keyClick(selector.TreeList().Tree(), Qt::Key_Return);
        // The messages allowed are the question and one error, so the limit is 2. The object, the
        // selection and the displayed name must be back on v_one after either answer.
        Settle();
        EXPECT_EQ(editor.GetCurrentObject(), &first) << answer;
        EXPECT_EQ(selector.GetSelectedObject(), &first) << answer;
        EXPECT_TRUE(selector.Edit().DisplayText().contains("v_one"))
            << answer << selector.Edit().DisplayText().toStdString();
        EXPECT_LE(dialogs_.Messages.size(), 2) << answer << ": " << dialogs_.Messages.join(" / ").toStdString();
    }
    dialogs_.Messages.clear();
    editor.CompileAction().trigger();
    Settle();
    EXPECT_EQ(dialogs_.Messages.size(), 1) << dialogs_.Messages.join(" / ").toStdString();
}

TEST_F(CompileObject, AProxyTableMovedToAnotherLocationKeepsItsGrants) {
    // The space in the table's name makes quoting necessary in each statement that the editor
    // builds, for the drop, the new table and the grants alike. The two users hold different
    // rights, so grants given to the wrong user or merged would show.
    db_.Run("CREATE SERVER rs CLASS 'ODBC' USING 'dsn=x'\nGO\n"
            "CREATE EXISTING TABLE \"p t\" AT 'rs;db;own;tab'\nGO\n"
            "GRANT CONNECT TO reader\nGO\nGRANT CONNECT TO clerk\nGO\n"
            "GRANT SELECT ON \"p t\" TO reader\nGO\n"
            "GRANT INSERT, UPDATE ON \"p t\" TO clerk WITH GRANT OPTION\nGO\n");
    // Sorting by user name fixes the order of the rows. The rights are compared as a whole list
    // before and after, and that order must not depend on when a grant was made.
    const QString grants = "SELECT USR.user_name, TP.selectauth, TP.insertauth, TP.updateauth, TP.deleteauth "
                           "FROM SYS.SYSTABLEPERM TP JOIN SYS.SYSUSER USR ON USR.user_id = TP.grantee "
                           "ORDER BY USR.user_name";
    const QStringList before = Catalog(grants);
    ASSERT_EQ(before.size(), 2);
    TMetaNameSpace* owner = As<TMetaNameSpace>(db_.Database().GetNameSpaces()->FindObject("DBA"));
    ASSERT_TRUE(owner);
    auto* proxies = As<TASANameSpace>(owner)->GetRemoteTables();
    // The list of remote tables is refreshed so that it contains the table the script has just
    // created.
    proxies->Refresh(rfDetails);
    TMetaObject* proxy = proxies->FindObject("p t");
    ASSERT_TRUE(proxy);
    TfmDBCompileObject& editor = Edit(*proxy);
    // The server cannot move a proxy table, so the editor drops it and creates it anew.
    auto& location = dynamic_cast<QLineEdit&>(*Grid(editor).Grid().Editor("vrLocationString"));
    // setText alone does not emit editingFinished, the signal a user's edit ends with, so it is
    // emitted by hand to make the grid take the new value.
    location.setText("rs;db;own;tab2");
    emit location.editingFinished();
    Settle();
    Compile(editor);
    EXPECT_EQ(Catalog("SELECT P.remote_location FROM SYS.SYSPROXYTAB P"), QStringList{"rs;db;own;tab2"});
    // Dropping a table removes its grants with it. Equal rows here mean that they were collected
    // before the drop and granted again on the new table.
    EXPECT_EQ(Catalog(grants), before);
}

TEST_F(CompileObject, AViewRenamedKeepsTheGrantsOfAUserMadeSinceTheUsersWereRead) {
    db_.Run("CREATE VIEW v AS SELECT id, note FROM orders\nGO\nGRANT CONNECT TO early\nGO\n");
    TMetaObject& view = Loaded("v");
    // The order of these steps is the point. The users are read while late does not exist yet, and
    // the grants to both users come after that, so neither late nor any of the grants is known
    // from this reading.
    db_.Database().GetUsers()->Refresh(rfNames | rfChildren);
    RunElsewhere("GRANT CONNECT TO late");
    RunElsewhere("GRANT SELECT ON v TO late");
    RunElsewhere("GRANT SELECT, UPDATE ON v TO early");
    TfmDBCompileObject& editor = Edit(view);
    // The server renames no view, so the editor drops it and creates it under the new name.
    dialogs_.Texts = {"v2"};
    editor.RenameAction().trigger();
    Settle();
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    // Each row comes as its columns joined by a bar. early was granted SELECT and UPDATE and so
    // ends in Y|Y, late was granted SELECT and ends in Y|N. A rename that relied on the users read
    // earlier would lose the row of late.
    EXPECT_EQ(
        Catalog("SELECT USR.user_name, TBL.table_name, TP.selectauth, TP.updateauth FROM SYS.SYSTABLEPERM TP "
                "JOIN SYS.SYSUSER USR ON USR.user_id = TP.grantee JOIN SYS.SYSTAB TBL ON TBL.table_id = TP.stable_id "
                "ORDER BY USR.user_name"),
        QStringList({"early|v2|Y|Y", "late|v2|Y|N"}));
}

TEST_F(CompileObject, AViewWhoseRenameIsRefusedIsMadeAgainWithItsGrants) {
    // The apostrophe in the name tests two kinds of quoting: within a quoted identifier it stands
    // as it is, within a string literal it has to be doubled.
    db_.Run("CREATE VIEW \"v's\" AS SELECT id FROM orders\nGO\nCREATE TABLE taken (k INT)\nGO\n"
            "GRANT CONNECT TO reader\nGO\nGRANT SELECT, UPDATE ON \"v's\" TO reader\nGO\n"
            "COMMENT ON VIEW \"v's\" IS 'kept'");
    // Joins two lists, the grants first and then the view's comment, so that one comparison covers
    // everything a drop would take away besides the view itself.
    const auto stored = [this] {
        return Catalog("SELECT TBL.table_name, USR.user_name, TP.selectauth, TP.updateauth FROM SYS.SYSTABLEPERM TP "
                       "JOIN SYS.SYSUSER USR ON USR.user_id = TP.grantee JOIN SYS.SYSTAB TBL ON TBL.table_id = "
                       "TP.stable_id") +
               Catalog("SELECT TBL.table_name, CMT.remarks FROM SYS.SYSTAB TBL JOIN SYS.SYSREMARK CMT ON "
                       "CMT.object_id = TBL.object_id WHERE TBL.table_type = 21");
    };
    ASSERT_EQ(stored(), QStringList({"v's|reader|Y|Y", "v's|kept"}));
    TfmDBCompileObject& editor = Edit(Loaded("v's"));
    // The server renames no view: the editor drops it, and the new name is taken by a table.
    dialogs_.Texts = {"taken"};
    editor.RenameAction().trigger();
    Settle();
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    // The drop has already succeeded when the new name is refused. The editor has to create the
    // old view again and say so in the same message, or the user would be left without the view.
    EXPECT_TRUE(dialogs_.Messages.first().contains("Made again as it was before:"))
        << dialogs_.Messages.first().toStdString();
    EXPECT_EQ(stored(), QStringList({"v's|reader|Y|Y", "v's|kept"})) << "the view comes back as it was, grants and all";
}

// The edit ends with the text it began with, but the editor shows CR LF where the database holds
// single line feeds. Were the shown text sent as it stands, the stored source would change in each
// line without the user having changed a word.
TEST_F(CompileObject, ABodyTypedAndTakenBackLeavesTextWrittenWithLineFeedsAsItWas) {
    // Scripts written elsewhere break their lines with a line feed alone; the editor shows them with CR LF.
    db_.Run("CREATE PROCEDURE tally(IN n INT)\n/* counts */\nBEGIN\n  SELECT n;\nEND\nGO\n"
            "CREATE VIEW recent AS SELECT id\nFROM orders\nGO\n"
            "CREATE TRIGGER watch BEFORE INSERT ON orders FOR EACH ROW\nBEGIN\n  DECLARE n INT;\nEND");
    // Reads the stored text of the three objects, one row from each query. Unlike a look into the
    // editor, it reveals a difference in the line breaks.
    const auto stored = [this] {
        return Catalog("SELECT proc_name, source FROM SYS.SYSPROCEDURE WHERE proc_name = 'tally'") +
               Catalog("SELECT table_name, view_def FROM SYS.SYSVIEW v JOIN SYS.SYSTAB t ON v.view_object_id = "
                       "t.object_id WHERE t.table_name = 'recent'") +
               Catalog("SELECT trigger_name, source FROM SYS.SYSTRIGGER WHERE trigger_name = 'watch'");
    };
    const QStringList before = stored();
    ASSERT_EQ(before.size(), 3);
    TMetaTable& orders = *db_.Table("orders");
    // The triggers belong to the table, so its children are read again before the new trigger can
    // be found by name.
    orders.RefreshChildren();
    TMetaObject* watch = As<TMetaObject>(orders.GetTriggers()->FindByName("watch"));
    for (TMetaObject* object : {&Loaded("tally"), &Loaded("recent"), watch}) {
        TfmDBCompileObject& editor = Edit(*object);
        ASSERT_NE(editor.BodyFrame(), nullptr);
        TfrmEdit& body = editor.BodyFrame()->EditFrame()->Editor();
        body.Editor().setFocus();
        // Real key presses are used in place of SetText, so that the editor itself marks the body
        // as modified. The space goes at the very end of the text, where Backspace removes it
        // again without touching anything else.
        QTest::keyClick(&body.Editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&body.Editor(), Qt::Key_Space);
        QTest::keyClick(&body.Editor(), Qt::Key_Backspace);
        Settle();
        Compile(editor);
        EXPECT_EQ(stored(), before) << object->GetName().toStdString() << ": nothing was changed";
        // The editor is closed before the next object is opened, so each round starts with an
        // editor of its own.
        editor.SubWindow()->close();
        Settle();
    }
}

} // namespace
} // namespace morvane
