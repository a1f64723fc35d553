/*
 * Makes edits in the property grid, the body frame and the parameter list, then switches pages,
 * refreshes, closes or compiles, and checks that the edit is neither lost nor sent unasked.
 * IsModified() and the status text tell whether a change is pending, and the catalog tells whether
 * it was applied. Buttons queued in dialogs_ answer the compile question: Yes compiles, No drops
 * the edit, Cancel keeps it. Work done by another connection is played by db_.Run(), which goes
 * past the open editor. Tests that compare the whole message list clear it between steps.
 */
#include "editor_support.h"

#include "gui/objects/items_frame.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/routines/parameter.h"
#include "object_editors/editors/dependencies_frame.h"
#include "object_editors/editors/sql_frame.h"
#include "object_editors/editors/sub_items_frame.h"
#include "settings/option_groups/dba_settings.h"
#include "tools/sql/param_values_dialog.h"
#include "widgets/action.h"

#include <QTabWidget>

// What the user changed in an editor stays a change until it is applied or declined, whatever page shows it.

namespace morvane {
namespace {

// Adds two helpers for comments and no state of its own; windows, database and dialogs come from
// the base fixture.
class PendingChanges : public TObjectEditorTest {
protected:
    // Settles after typing, so a caller can read the status or switch pages at once. The
    // Properties page must have its frame, since the comment row belongs to it.
    static void TypeComment(TfmDBCompileObject& editor, const QString& text) {
        auto& grid = dynamic_cast<TfrmGridObjectProperties&>(*editor.PropertiesFrame());
        TypeInto(*grid.Grid().Editor("vrComment"), text);
        Settle();
    }

    // Serves views as well as tables, as both are looked up in SYS.SYSTAB by name. Without a
    // remark the result is an empty string.
    QString StoredComment(const QString& table) const {
        return Catalog("SELECT remarks FROM SYS.SYSREMARK r JOIN SYS.SYSTAB t ON r.object_id = t.object_id "
                       "WHERE t.table_name = '" +
                       table + "'")
            .value(0);
    }
};

// The script on the SQL page is built from the object with its pending comment, before the
// database has it. Looking at that page must neither apply the edit nor drop it, so the test
// returns to the grid, finds the text there and only then compiles.
TEST_F(PendingChanges, TheSQLPageShowsWhatWasTypedAndApplyStillSendsIt) {
    db_.Run("CREATE VIEW recent AS SELECT id FROM orders");
    TfmDBCompileObject& editor = Edit(Loaded("recent"));
    TypeComment(editor, "typed before a look");
    Show(editor, editor.SQLPage());
    ASSERT_NE(editor.SQLFrame(), nullptr);
    EXPECT_THAT(editor.SQLFrame()->GetText().toStdString(), testing::HasSubstr("typed before a look"));
    EXPECT_EQ(editor.StatusText(1), "Modified");

    Show(editor, editor.PropertiesPage());
    EXPECT_EQ(Text(dynamic_cast<TfrmGridObjectProperties&>(*editor.PropertiesFrame()), "vrComment"),
              "typed before a look");
    editor.CompileAction().trigger();
    Settle();
    EXPECT_EQ(StoredComment("recent"), "typed before a look");
    EXPECT_FALSE(editor.IsModified());
}

// The new parameter is a change of the routine, although no property of the routine itself was
// edited. The window has to count it as modified, or closing would lose the parameter without a
// question.
TEST_F(PendingChanges, AnAddedParameterIsAChangeThatTheCloseQuestionApplies) {
    db_.Run("CREATE PROCEDURE tally(IN n INT) BEGIN SELECT n; END");
    auto& routine = *As<TMetaCustomProcedure>(&Loaded("tally"));
    TfmDBCompileObject& editor = Edit(routine);
    ASSERT_NE(editor.SubItemsFrame(), nullptr);
    TfrmGridPresentation& parameters = editor.SubItemsFrame()->GetPresentation();
    TAction* add = parameters.FrameActions().Find("acNewObject");
    ASSERT_NE(add, nullptr);
    AddParameter(*add, "m");
    EXPECT_EQ(parameters.GetItemCount(), 2);
    EXPECT_TRUE(editor.IsModified());
    EXPECT_EQ(editor.StatusText(1), "Modified");

    dialogs_.Buttons = {"Yes"};
    editor.SubWindow()->close();
    Settle();
    // value(0) gives an empty string when nothing was asked, so a missing question fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(dialogs_.Messages.value(0), "Procedure 'tally' has been changed. Do you wish to compile it right now?");
    // Ordering by parm_id shows that the new parameter was added after the existing one: n, then
    // m.
    EXPECT_EQ(Catalog("SELECT p.parm_name FROM SYS.SYSPROCPARM p JOIN SYS.SYSPROCEDURE r ON p.proc_id = r.proc_id "
                      "WHERE r.proc_name = 'tally' AND p.parm_type = 0 ORDER BY p.parm_id"),
              QStringList({"n", "m"}));
}

// One compile sends two changes, a comment that the database accepts and a body that it refuses.
// The accepted part is not taken back, so the message has to list both parts, the object must
// match the half-applied state, and the window must keep the refused text.
TEST_F(PendingChanges, ARefusedCompileNamesWhatWasAppliedAndTheObjectIsReadAgain) {
    db_.Run("CREATE VIEW recent AS SELECT id FROM orders");
    TMetaObject& view = Loaded("recent");
    TfmDBCompileObject& editor = Edit(view);
    TypeComment(editor, "half made");
    editor.BodyFrame()->SetText("SELECT nosuch FROM orders");
    // The body is set by code rather than typed, so its modified mark is set along with it.
    editor.BodyFrame()->SetModified(true);
    Settle();
    editor.CompileAction().trigger();
    Settle();
    ASSERT_FALSE(dialogs_.Messages.isEmpty());
    const QString message = dialogs_.Messages.last();
    EXPECT_THAT(message.toStdString(), testing::HasSubstr("nosuch"));
    EXPECT_THAT(message.toStdString(), testing::HasSubstr("Applied, and kept by the database:\r\nCOMMENT ON VIEW"));
    EXPECT_THAT(message.toStdString(), testing::HasSubstr("Failed:\r\n"));
    EXPECT_EQ(StoredComment("recent"), "half made") << "the comment went before the body failed";
    EXPECT_EQ(view.GetComment(), "half made") << "the object is what the database holds";
    // The object and the body frame differ on purpose here: the object's script is what the
    // database holds, while the frame still has the refused SELECT.
    EXPECT_THAT(view.GetCreateScript().toStdString(), testing::Not(testing::HasSubstr("nosuch")));
    EXPECT_TRUE(editor.IsModified()) << "the refused body is still there to be mended";
    EXPECT_EQ(editor.BodyFrame()->GetText(), "SELECT nosuch FROM orders");
}

// First renames the view through the grid and checks that the selector shows the new name for the
// same object. Then it refuses a switch to another object and checks that the selector does not
// stay on the one that was picked.
TEST_F(PendingChanges, TheSelectorFollowsARenameAndComesBackAfterARefusedSwitch) {
    db_.Run("CREATE VIEW recent AS SELECT id FROM orders");
    TMetaObject& view = Loaded("recent");
    TfmDBCompileObject& editor = Edit(view);
    auto& grid = dynamic_cast<TfrmGridObjectProperties&>(*editor.PropertiesFrame());
    TypeInto(*grid.Grid().Editor("vrName"), "latest");
    Settle();
    editor.CompileAction().trigger();
    Settle();
    ASSERT_EQ(Catalog("SELECT table_name FROM SYS.SYSTAB WHERE table_name IN ('recent', 'latest')"),
              QStringList{"latest"});
    EXPECT_EQ(editor.ObjectSelector().GetSelectedObject(), &view);
    EXPECT_THAT(editor.ObjectSelector().Edit().DisplayText().toStdString(), testing::HasSubstr("latest"));

    TypeComment(editor, "unsaved");
    dialogs_.Buttons = {"Cancel"};
    TfrmSelectMetaObject& selector = editor.ObjectSelector();
    // Setting the selection and then calling the handler plays a user's pick. By the time Cancel
    // is answered the selector already shows orders, so it has to be set back to the view.
    selector.SetSelectedObject(db_.Table("orders"));
    selector.OnChange(selector, db_.Table("orders"));
    Settle();
    EXPECT_EQ(editor.GetCurrentObject(), &view);
    EXPECT_EQ(selector.GetSelectedObject(), &view) << "the selector shows the window's object again";
}

// A rename, a comment and a broken body go into one compile. The test does not assume which name
// is left after the failure; it reads that from the catalog and expects the object and the
// selector to agree with it.
TEST_F(PendingChanges, ACompileRefusedAfterARenameKeepsTheEditsAndShowsTheNameTheDatabaseHolds) {
    db_.Run("CREATE VIEW recent AS SELECT id FROM orders");
    TMetaObject& view = Loaded("recent");
    TfmDBCompileObject& editor = Edit(view);
    auto& grid = dynamic_cast<TfrmGridObjectProperties&>(*editor.PropertiesFrame());
    TypeInto(*grid.Grid().Editor("vrName"), "latest");
    TypeComment(editor, "kept");
    editor.BodyFrame()->SetText("SELECT nosuch FROM orders");
    editor.BodyFrame()->SetModified(true);
    Settle();
    QStringList shown;
    TfrmSelectMetaObject& selector = editor.ObjectSelector();
    // The handler in place is copied so that the recording one can pass each call on to it and the
    // window still updates as usual.
    const std::function<void()> display = selector.OnDisplay;
    selector.OnDisplay = [&] {
        shown << editor.StatusText(1);
        if (display)
            display();
    };
    editor.CompileAction().trigger();
    Settle();
    // The recording handler refers to local variables of this test, so the old one goes back
    // before the first ASSERT, which could leave the function while the window is still open.
    selector.OnDisplay = display;
    ASSERT_FALSE(dialogs_.Messages.isEmpty());
    EXPECT_THAT(dialogs_.Messages.last().toStdString(), testing::HasSubstr("nosuch"));
    // Both names are asked for and exactly one row is expected: the view exists under the old name
    // or the new one, not both.
    const QStringList stored = Catalog("SELECT table_name FROM SYS.SYSTAB WHERE table_name IN ('recent', 'latest')");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(view.GetName(), stored.front()) << "the object is what the database holds";
    EXPECT_THAT(selector.Edit().DisplayText().toStdString(), testing::HasSubstr(stored.front().toStdString()));
    EXPECT_TRUE(editor.IsModified());
    EXPECT_EQ(editor.StatusText(1), "Modified");
    // An empty status text is how an unmodified window looks, so an empty entry in the list would
    // mean that the pending edits were shown as gone for a moment.
    EXPECT_FALSE(shown.contains("")) << "the display never showed the window clean while the compile ran";
    EXPECT_EQ(editor.BodyFrame()->GetText(), "SELECT nosuch FROM orders");
    EXPECT_EQ(Text(grid, "vrComment"), "kept");
}

// Showing the data of a changed routine asks to compile it first. After Yes the window must go on
// to the page that was requested and not stay on Properties.
TEST_F(PendingChanges, YesOnTheDataTabCompilesAndShowsTheRows) {
    db_.Run("INSERT INTO orders VALUES (1, 'one', 1)\nGO\n"
            "CREATE PROCEDURE list_orders() RESULT (id INT) BEGIN SELECT id FROM orders; END");
    // With the question about running a procedure switched off, the single Yes queued below is
    // left for the compile question.
    GetDBAProperties().DBAConfirmations()->ProcedureExecution = false;
    TfmDBCompileObject& editor = Edit(Loaded("list_orders"));
    Show(editor, editor.PropertiesPage());
    editor.BodyFrame()->SetText("BEGIN SELECT id + 10 AS id FROM orders; END");
    editor.BodyFrame()->SetModified(true);
    Settle();
    dialogs_.Buttons = {"Yes"};
    Show(editor, editor.DataPage());
    EXPECT_EQ(editor.Pages().currentWidget(), &editor.DataPage()) << "the rows follow the compile";
    EXPECT_FALSE(editor.IsModified());
    EXPECT_THAT(
        Catalog("SELECT proc_defn FROM SYS.SYSPROCEDURE WHERE proc_name = 'list_orders'").value(0).toStdString(),
        testing::HasSubstr("id + 10"));
}

// The comment is typed on one page and the refresh is triggered on another, so the question has to
// depend on the window's pending change and not on the page in front. The comment written by SQL
// in between lets the last check tell a new read from the old text.
TEST_F(PendingChanges, RefreshOffThePropertiesPageAsksBeforeItReadsTheObject) {
    db_.Run("CREATE VIEW recent AS SELECT id FROM orders");
    TfmDBCompileObject& editor = Edit(Loaded("recent"));
    TypeComment(editor, "typed before a refresh");
    Show(editor, editor.SQLPage());
    db_.Run("COMMENT ON VIEW recent IS 'from elsewhere'");
    dialogs_.Buttons = {"Cancel"};
    editor.RefreshAction().trigger();
    Settle();
    // Comparing the whole list also shows that the question was asked once and that nothing else
    // was said.
    EXPECT_EQ(dialogs_.Messages, QStringList{"View 'recent' has been changed. Do you wish to compile it right now?"});
    dialogs_.Messages.clear();
    Show(editor, editor.PropertiesPage());
    EXPECT_EQ(Text(dynamic_cast<TfrmGridObjectProperties&>(*editor.PropertiesFrame()), "vrComment"),
              "typed before a refresh")
        << "Cancel keeps the edit";
    EXPECT_TRUE(editor.IsModified());

    Show(editor, editor.SQLPage());
    dialogs_.Buttons = {"No"};
    editor.RefreshAction().trigger();
    Settle();
    ASSERT_NE(editor.SQLFrame(), nullptr);
    EXPECT_THAT(editor.SQLFrame()->GetText().toStdString(), testing::HasSubstr("from elsewhere"))
        << "No lets the edit go and reads the view again";
    EXPECT_FALSE(editor.IsModified());
}

// The parameter has to outlast a cancelled refresh and a visit to another page, and still be sent
// by the compile afterwards. A count of 2, for n and m, in the window and then in the catalog
// shows that it was neither lost nor added twice.
TEST_F(PendingChanges, RefreshWithAnAddedParameterAsksAndCancelKeepsIt) {
    db_.Run("CREATE PROCEDURE tally(IN n INT) BEGIN SELECT n; END");
    TfmDBCompileObject& editor = Edit(Loaded("tally"));
    TfrmGridPresentation& parameters = editor.SubItemsFrame()->GetPresentation();
    AddParameter(*parameters.FrameActions().Find("acNewObject"), "m");
    dialogs_.Buttons = {"Cancel"};
    editor.RefreshAction().trigger();
    Settle();
    EXPECT_EQ(dialogs_.Messages,
              QStringList{"Procedure 'tally' has been changed. Do you wish to compile it right now?"});
    dialogs_.Messages.clear();
    // The list is fetched from the editor again instead of through the earlier reference, so the
    // check does not depend on the frame having stayed the same.
    EXPECT_EQ(editor.SubItemsFrame()->GetPresentation().GetItemCount(), 2);
    EXPECT_TRUE(editor.IsModified());

    Show(editor, editor.SQLPage());
    Show(editor, editor.PropertiesPage());
    EXPECT_EQ(editor.SubItemsFrame()->GetPresentation().GetItemCount(), 2) << "a look at another page keeps it";
    Compile(editor);
    EXPECT_EQ(Catalog("SELECT COUNT(*) FROM SYS.SYSPROCPARM p JOIN SYS.SYSPROCEDURE r ON p.proc_id = r.proc_id "
                      "WHERE r.proc_name = 'tally' AND p.parm_type = 0"),
              QStringList{"2"});
}

// With nothing pending, a refresh asks no question and updates the page in front: first the
// script, after a comment made elsewhere, then the list of dependent objects, after a new view on
// the table.
TEST_F(PendingChanges, RefreshShowsWhatAnotherConnectionChanged) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    Show(editor, editor.SQLPage());
    db_.Run("COMMENT ON TABLE orders IS 'from elsewhere'");
    editor.RefreshAction().trigger();
    Settle();
    ASSERT_NE(editor.SQLFrame(), nullptr);
    EXPECT_THAT(editor.SQLFrame()->GetText().toStdString(), testing::HasSubstr("from elsewhere"));

    Show(editor, editor.DependenciesPage());
    db_.Run("CREATE VIEW latest AS SELECT note FROM orders");
    editor.RefreshAction().trigger();
    Settle();
    ASSERT_NE(editor.DependenciesFrame(), nullptr);
    QStringList names;
    for (const TNvObject* item : editor.DependenciesFrame()->ReferencedBy().Items())
        names << item->GetName();
    EXPECT_EQ(names, QStringList{"latest"}) << "a view made after the editor opened";
    // The refresh must keep the window on the same object in memory, not merely on one with the
    // same name.
    EXPECT_EQ(editor.GetCurrentObject(), db_.Table("orders"));
    Screenshots(area_, "table_editor_dependencies");
}

// Runs the same steps for a view on the page its editor opens with and for a table on the SQL
// page. The refresh must report the missing object, close the window and remove the object from
// the tree. With no edit pending, that report is the one message expected.
TEST_F(PendingChanges, RefreshOfAnObjectDroppedElsewhereSaysSoAndClosesItsEditor) {
    struct TCase {
        const char* Create;
        const char* Name;
        const char* Drop;
        bool OnSQLPage;
        const char* Message;
    };
    const TCase cases[] = {
        {"CREATE VIEW gone_view AS SELECT id FROM orders", "gone_view", "DROP VIEW gone_view", false,
         "View 'gone_view' no longer exists in the database."},
        {"CREATE TABLE gone_table (id INT PRIMARY KEY)", "gone_table", "DROP TABLE gone_table", true,
         "Table 'gone_table' no longer exists in the database."},
    };
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.Name);
        db_.Run(each.Create);
        TfmDBCompileObject& editor = Edit(Loaded(each.Name));
        if (each.OnSQLPage)
            Show(editor, editor.SQLPage());
        db_.Run(each.Drop);
        // The window closes during this step, so editor is not used after it; the checks ask the
        // dialogs, the window count and the tree.
        editor.RefreshAction().trigger();
        Settle();
        EXPECT_EQ(dialogs_.Messages, QStringList{each.Message});
        // Messages gather across the passes of the loop, and the next pass compares the whole list
        // again.
        dialogs_.Messages.clear();
        EXPECT_EQ(EditorCount(), 0);
        EXPECT_EQ(db_.Database().FindObject(each.Name), nullptr) << "the tree lets the object go";
    }
}

// The view is already dropped when the refresh is asked for, yet the pending edit comes first.
// Cancel leaves the window open on an object that the database no longer has; No drops the edit,
// and then the loss is reported and the window closes.
TEST_F(PendingChanges, APendingChangeOfAnObjectDroppedElsewhereIsAskedAboutBeforeTheEditorCloses) {
    db_.Run("CREATE VIEW recent AS SELECT id FROM orders");
    TfmDBCompileObject& editor = Edit(Loaded("recent"));
    TypeComment(editor, "typed before the drop");
    db_.Run("DROP VIEW recent");
    dialogs_.Buttons = {"Cancel"};
    editor.RefreshAction().trigger();
    Settle();
    EXPECT_EQ(dialogs_.Messages, QStringList{"View 'recent' has been changed. Do you wish to compile it right now?"});
    dialogs_.Messages.clear();
    // An ASSERT, because the steps below use editor again and the reference would be dangling if
    // the window had closed.
    ASSERT_EQ(EditorCount(), 1) << "Cancel keeps the editor and the edit";
    EXPECT_TRUE(editor.IsModified());

    dialogs_.Buttons = {"No"};
    editor.RefreshAction().trigger();
    Settle();
    EXPECT_EQ(dialogs_.Messages, (QStringList{"View 'recent' has been changed. Do you wish to compile it right now?",
                                              "View 'recent' no longer exists in the database."}));
    EXPECT_EQ(EditorCount(), 0);
    EXPECT_EQ(db_.Database().FindObject("recent"), nullptr);
}

// The order under test is: confirm the run, compile the change, then ask for the input values. The
// rows tell which body ran: with ids 1, 2, 3 and an input of 2, the old "id > least" gives one row
// and the new "id >= least" gives two.
TEST_F(PendingChanges, TheDataTabOfAChangedRoutineWithInputsConfirmsCompilesAndAsksInThatOrder) {
    db_.Run("INSERT INTO orders VALUES (1, 'one', 1), (2, 'two', 2), (3, 'three', 3)\nGO\n"
            "CREATE PROCEDURE above(IN least INT) RESULT (id INT) BEGIN SELECT id FROM orders WHERE id > least; END");
    // Switched on so that two questions come up; the two Yes answers queued below serve them in
    // turn, the run first and the compile second.
    GetDBAProperties().DBAConfirmations()->ProcedureExecution = true;
    TfmDBCompileObject& editor = Edit(Loaded("above"));
    Show(editor, editor.PropertiesPage());
    editor.BodyFrame()->SetText("BEGIN SELECT id FROM orders WHERE id >= least; END");
    editor.BodyFrame()->SetModified(true);
    Settle();
    dialogs_.Buttons = {"Yes", "Yes"};
    QStringList askedBeforeInputs;
    DriveModal([&] { Show(editor, editor.DataPage()); },
               [&](QWidget& window) {
                   // The messages are copied as the input dialog opens, which proves that both
                   // questions came before it and not after.
                   askedBeforeInputs = dialogs_.Messages;
                   auto& values = dynamic_cast<TfmSetParamValues&>(window);
                   values.SetRowValue(0, TValue(qint64(2)));
                   Click(window, "OK");
               });
    // An ASSERT, since the two lines below index into the list.
    ASSERT_EQ(askedBeforeInputs.size(), 2) << askedBeforeInputs.join('\n').toStdString();
    EXPECT_EQ(askedBeforeInputs[0], "Procedure above will be executed. Do you want to process?");
    EXPECT_EQ(askedBeforeInputs[1], "Procedure 'above' has been changed. Do you wish to compile it right now?");
    EXPECT_EQ(editor.Pages().currentWidget(), &editor.DataPage());
    EXPECT_EQ(Finished(editor).RecordCount(), 2) << "the compiled body ran with the value given";
    EXPECT_THAT(Catalog("SELECT proc_defn FROM SYS.SYSPROCEDURE WHERE proc_name = 'above'").value(0).toStdString(),
                testing::HasSubstr("id >= least"));
}

} // namespace
} // namespace morvane
