/*
 * Opens object editors inside an MDI area, works them through their own actions, pages and grid
 * rows, and compares three things: what the window shows, what the object in memory holds, and
 * what the SYS tables hold. The usual path is Edit(), then a change, then an action or a close,
 * then Settle(), then a query through db_. Answers to questions are queued in dialogs_ before the
 * action that raises them. Objects made with db_.Run() have to be loaded into the tree before an
 * editor can be opened on them.
 */
#include "editor/sql/sql_edit.h"
#include "gui/common/help.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/database/database.h"
#include "metadata/database/server.h"
#include "metadata/framework/environment_info.h"
#include "metadata/tables/table.h"
#include "object_editors/asa/asa_properties_factory.h"
#include "object_editors/editors/dependencies_frame.h"
#include "object_editors/editors/special_editors.h"
#include "object_editors/editors/sql_frame.h"
#include "object_editors/editors/sub_items_frame.h"
#include "object_editors/properties/meta_object_dialogs.h"
#include "object_editors/properties/properties_support.h"
#include "platform/system/registry.h"
#include "platform/system/shell.h"
#include "tools/sql/script_window.h"
#include "tools/sql/sql_tools.h"
#include "widgets/action.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QToolButton>

namespace morvane {
namespace {

// The database, the form registry and the scripted dialogs are inherited; the state added here is
// the window area. The helpers return references into live windows, so a reference ends with the
// window that it came from.
class ObjectEditors : public TPropertyFrameTest {
protected:
    // The factories are registered before a test can ask for a window. The area is sized and shown
    // as well, because a Qt child widget counts as visible only when its ancestors are shown, and
    // some tests check visibility or move the focus.
    void SetUp() override {
        TASAObjectPropertiesFactory::Register(forms_.Factories);
        RegisterObjectEditorForms(forms_.Factories);
        RegisterSQLTools();
        area_.resize(800, 600);
        forms_.SetWindowArea(&area_);
        area_.show();
    }

    // Opens the object through forms_ and then looks the window up by that object, so a second
    // call for an object already open gives back the window it has. A window of another class
    // makes the reference cast throw std::bad_cast.
    TfmDBCompileObject& Edit(TMetaObject& object) {
        EXPECT_TRUE(forms_.EditObject(object));
        Settle();
        TfmChild* window = forms_.FindWindowBy(TSameObjectAcceptFormPolicy<TfmDBObjectEditor>{&object});
        // The expectation above does not stop the test when it fails, so a missing window throws
        // here instead of being dereferenced below.
        if (!window)
            throw EError("No editor of " + object.GetName());
        window->SubWindow()->resize(800, 600);
        return dynamic_cast<TfmDBCompileObject&>(*window);
    }

    // Counts by dynamic type, so other child windows, such as a script window opened from an
    // editor, are left out.
    int EditorCount() const {
        return int(std::ranges::count_if(
            forms_.Windows(), [](TfmChild* each) { return dynamic_cast<TfmDBObjectEditor*>(each) != nullptr; }));
    }

    // Types into the row's own editor, as a user would, rather than setting the object's comment.
    // The Properties page must have its frame by now, and the caller settles the events before it
    // looks at the window again.
    static void TypeComment(TfmDBCompileObject& editor, const QString& text) {
        auto& grid = dynamic_cast<TfrmGridObjectProperties&>(*editor.PropertiesFrame());
        TypeInto(*grid.Grid().Editor("vrComment"), text);
    }

    // An object without a remark has no row in the join, and value(0) of an empty list is an empty
    // string, so "no comment" compares equal to "".
    QString StoredComment() const {
        return db_
            .Rows("SELECT remarks FROM SYS.SYSREMARK r JOIN SYS.SYSTAB t ON r.object_id = t.object_id "
                  "WHERE t.table_name = 'orders'")
            .value(0);
    }

    // A member of the derived class is destroyed before those of its base, so the area and the
    // windows inside it go before forms_ and db_.
    QMdiArea area_;
};

// The order of opening matters: orders, then items, then orders again. The third call has to raise
// a window that lies behind another one, which is why the addresses are compared and the count
// stays at 2.
TEST_F(ObjectEditors, OneWindowForEachObjectComesToTheFront) {
    db_.Run("CREATE TABLE items (id INT PRIMARY KEY)");
    db_.Load();
    TMetaTable& orders = *db_.Table("orders");
    TfmDBCompileObject& first = Edit(orders);
    EXPECT_EQ(first.Pages().currentWidget(), &first.PropertiesPage());
    ASSERT_NE(first.PropertiesFrame(), nullptr) << "the Properties page hosts the table's frame";
    Screenshots(area_, "object_editor_table");

    TfmDBCompileObject& other = Edit(*db_.Table("items"));
    EXPECT_TRUE(other.IsActiveChild());
    EXPECT_EQ(&Edit(orders), &first);
    EXPECT_EQ(EditorCount(), 2);
    EXPECT_TRUE(first.IsActiveChild());
    EXPECT_NE(dynamic_cast<TfmTableEditor*>(&first), nullptr) << "a table has an editor of its own";

    // An editor may be opened while its caller already shows progress. The items window exists by
    // now, so this call takes the path that raises an open window, and it must not end a progress
    // that it did not start.
    forms_.StartProgress(&area_, "Working...");
    Edit(*db_.Table("items"));
    EXPECT_TRUE(forms_.IsProgressRunning()) << "the caller's progress goes on";
    forms_.StopProgress();
}

// The same kind of window has two caption forms. In separate windows it gives the kind and the
// qualified name, "Table - [DBA.orders]"; in tabs it gives just the name, "items", or name@table
// for a trigger, "watch@orders".
TEST_F(ObjectEditors, CaptionsInWindowsAndInTabs) {
    db_.Run(
        "CREATE TRIGGER watch AFTER INSERT ON orders FOR EACH ROW BEGIN END\nGO\nCREATE TABLE items (id INT PRIMARY KEY)");
    db_.Load();
    TMetaTable& orders = *db_.Table("orders");
    EXPECT_EQ(Edit(orders).windowTitle(), "Table - [DBA.orders]");
    // The triggers are children of the table and are read here, before the lookup below, whose
    // result is dereferenced.
    orders.RefreshChildren();
    TMetaObject& trigger = *As<TMetaObject>(orders.GetTriggers()->FindByName("watch"));

    area_.setViewMode(QMdiArea::TabbedView);
    EXPECT_EQ(Edit(*db_.Table("items")).windowTitle(), "items");
    TfmDBCompileObject& editor = Edit(trigger);
    EXPECT_EQ(editor.windowTitle(), "watch@orders") << "an object of a namespace names its qualifier";
    Screenshots(area_, "object_editor_trigger");
}

// The two frames live by different rules. The SQL frame exists while its page is in front and is
// gone after the page is left, so its pointer is fetched anew at each use; the Properties frame
// stays, since unsaved edits live in it.
TEST_F(ObjectEditors, PagesHoldContentOnlyWhileActive) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    EXPECT_EQ(editor.SQLFrame(), nullptr);
    editor.Pages().setCurrentWidget(&editor.SQLPage());
    Settle();
    EXPECT_NE(editor.PropertiesFrame(), nullptr) << "the Properties page keeps its frame, and the edits in it";
    ASSERT_NE(editor.SQLFrame(), nullptr);
    EXPECT_TRUE(editor.SQLFrame()->GetText().contains("CREATE TABLE")) << editor.SQLFrame()->GetText();
    EXPECT_TRUE(editor.SQLFrame()->GetText().contains("note")) << editor.SQLFrame()->GetText();
    Screenshots(area_, "object_editor_sql");
    EXPECT_TRUE(editor.SQLScriptAction().isEnabled());
    EXPECT_TRUE(editor.SQLScriptAction().isVisible());
    editor.SQLScriptAction().trigger();
    Settle();
    // The script window is found by its type, not by being active. The static_cast further down
    // rests on this search having matched a TfmSQLScript.
    const auto script = std::ranges::find_if(
        forms_.Windows(), [](TfmChild* each) { return dynamic_cast<TfmSQLScript*>(each) != nullptr; });
    ASSERT_NE(script, forms_.Windows().end());
    EXPECT_EQ(static_cast<TfmSQLScript*>(*script)->Editor().GetText(), editor.SQLFrame()->GetText());
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM SYS.SYSTAB WHERE table_name = 'orders'"), QStringList{"1"})
        << "the script is not run";

    // Leaving the page has to take down both the frame and the toolbar action that works on it.
    editor.Pages().setCurrentWidget(&editor.PropertiesPage());
    Settle();
    EXPECT_EQ(editor.SQLFrame(), nullptr);
    EXPECT_NE(editor.PropertiesFrame(), nullptr);
    EXPECT_FALSE(editor.SQLScriptAction().isVisible()) << "the SQL group goes with its page";
}

// A help context is registered for a class, with or without a page name. For a table the
// Properties page gives 701, the entry with the page name, and not the general 700. The other
// pages are expected to give 54, 53 and 51, so the 702 registered for the ancestor class does not
// show on a table's Dependencies page.
TEST_F(ObjectEditors, HelpFollowsTheActivePageAndTheObjectsKind) {
    forms_.SetObjectHelpContext(TMetaTable::StaticClass(), 700);
    forms_.SetObjectHelpContext(TMetaTable::StaticClass(), 701, "tsProperties");
    forms_.SetObjectHelpContext(TMetaObject::StaticClass(), 702, "tsDepends");
    forms_.SetObjectHelpContext(TMetaObject::StaticClass(), 800);
    db_.Run("CREATE VIEW recent AS SELECT id FROM orders");
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    const std::pair<QWidget*, int> pages[] = {{&editor.PropertiesPage(), 701},
                                              {&editor.SQLPage(), 54},
                                              {&editor.DependenciesPage(), 53},
                                              {&editor.PermissionsPage(), 51}};
    for (const auto& [page, context] : pages) {
        editor.Pages().setCurrentWidget(page);
        Settle();
        EXPECT_EQ(editor.GetHelpContext(), context) << page->objectName().toStdString();
    }
    // The focus decides, not just the current page: with a button of the navigation bar focused,
    // the answer changes to the general entry of the table's class, 700.
    editor.findChild<QWidget*>("nbgGeneral")->findChild<QToolButton*>()->setFocus();
    EXPECT_EQ(editor.GetHelpContext(), 700) << "the navigation bar has the kind's context";

    // The view was created by SQL after the tree was loaded, so the containers are read again
    // before FindObject(), whose result is dereferenced. No context is registered for the view's
    // own class, which leaves the 800 of TMetaObject.
    db_.Database().LoadDataContainers(rfDetails | rfChildren);
    TfmDBCompileObject& view = Edit(*db_.Database().FindObject("recent"));
    view.Pages().setCurrentWidget(&view.PropertiesPage());
    Settle();
    EXPECT_EQ(view.GetHelpContext(), 800) << "a kind without a page's own takes its ancestor's";
}

// Triggers the same help action twice and moves just the focus in between. The first topic comes
// from context 140 of the Properties page, the second from context 130 of the table's class.
TEST_F(ObjectEditors, F1OpensTheTopicOfThePageOrOfTheKindFromTheNavigationBar) {
    const TShellOverride shell;
    QStringList opened;
    // Catches the link instead of opening a browser and keeps the part after the last slash, so
    // "a/b/topic" is recorded as "topic" and the site's address does not matter to the comparison.
    Shell().Open = [&opened](const QString& link) {
        opened << link.section('/', -1);
        return true;
    };
    TRegistryKey(module_->Settings()->GetRegistryPath()).WriteString("WebSite", "example.org");
    forms_.SetObjectHelpContext(TMetaTable::StaticClass(), 130);
    forms_.SetObjectHelpContext(TMetaTable::StaticClass(), 140, "tsProperties");
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    // F1 of the main window runs the active child's help.
    QAction& help = Child<QAction>(editor, "aHelpContext");
    // The focus goes into the list on the Properties page first, so that the help request starts
    // from the page and not from the navigation bar.
    editor.SubItemsFrame()->GetPresentation().View()->setFocus();
    help.trigger();
    editor.findChild<QWidget*>("nbgGeneral")->findChild<QToolButton*>()->setFocus();
    help.trigger();
    EXPECT_EQ(opened, (QStringList{"01_06_00_WhatsNew", "00_06_00_getting_started"}));
}

// Closing the window is what makes this a test of stored state: while it is open, Edit() would
// return the same window with its page still in front. The check that no editor is left guards
// that step.
TEST_F(ObjectEditors, TheActivePageIsStoredForEachObject) {
    db_.Run("CREATE TABLE items (id INT PRIMARY KEY)");
    db_.Load();
    TfmDBCompileObject& orders = Edit(*db_.Table("orders"));
    orders.Pages().setCurrentWidget(&orders.SQLPage());
    orders.SubWindow()->close();
    Settle();
    ASSERT_EQ(EditorCount(), 0);

    TfmDBCompileObject& items = Edit(*db_.Table("items"));
    // Opened between the two visits to orders, this window shows that the stored page belongs to
    // the object and is not simply the last page used.
    EXPECT_EQ(items.Pages().currentWidget(), &items.PropertiesPage()) << "another object has a state of its own";
    TfmDBCompileObject& again = Edit(*db_.Table("orders"));
    EXPECT_EQ(again.Pages().currentWidget(), &again.SQLPage());
    EXPECT_NE(again.SQLFrame(), nullptr);
}

// One editor goes through a rename, a refused drop and a confirmed drop. The refused drop comes
// first because the object must still be there for the confirmed one.
TEST_F(ObjectEditors, RenameAndDropReachTheCatalog) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    dialogs_.Texts = {"sales"};
    editor.RenameAction().trigger();
    Settle();
    EXPECT_EQ(db_.Rows("SELECT table_name FROM SYS.SYSTAB WHERE table_name IN ('orders', 'sales')"),
              QStringList{"sales"});
    // The window keeps its object through the rename, and the object in memory carries the new
    // name. The drop question below uses that name too.
    EXPECT_EQ(editor.GetCurrentObject()->GetName(), "sales");

    dialogs_.Buttons = {"No"};
    editor.DropAction().trigger();
    Settle();
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM SYS.SYSTAB WHERE table_name = 'sales'"), QStringList{"1"})
        << "a refused drop leaves the table";

    // After this drop the window is gone, so the checks below use the dialogs, the catalog and the
    // window count, and no longer touch editor.
    dialogs_.Buttons = {"Yes"};
    editor.DropAction().trigger();
    Settle();
    EXPECT_EQ(dialogs_.Messages.last(), "Do you really want to drop Table 'sales'?");
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM SYS.SYSTAB WHERE table_name = 'sales'"), QStringList{"0"});
    EXPECT_EQ(EditorCount(), 0) << "the editor closes with its object";
}

// The name items is already taken, so the database itself refuses the rename. A count of 2 shows
// that both tables are still there under their own names.
TEST_F(ObjectEditors, ARefusedRenameKeepsTheOldName) {
    db_.Run("CREATE TABLE items (id INT PRIMARY KEY)");
    db_.Load();
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    dialogs_.Texts = {"items"};
    editor.RenameAction().trigger();
    Settle();
    EXPECT_FALSE(dialogs_.Messages.isEmpty()) << "the database's error is shown";
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM SYS.SYSTAB WHERE table_name IN ('orders', 'items')"), QStringList{"2"});
    EXPECT_EQ(editor.GetCurrentObject()->GetName(), "orders");
    EXPECT_EQ(EditorCount(), 1);
}

// Goes through the three answers to the question on closing. Cancel comes first, since it is the
// one that leaves a window to close again; the block ends the reference before the window of the
// second half is opened.
TEST_F(ObjectEditors, PendingChangesOnClosing) {
    TMetaTable& orders = *db_.Table("orders");
    {
        TfmDBCompileObject& editor = Edit(orders);
        TypeComment(editor, "kept back");
        EXPECT_TRUE(editor.IsModified());
        dialogs_.Buttons = {"Cancel"};
        editor.SubWindow()->close();
        Settle();
        EXPECT_EQ(EditorCount(), 1) << "Cancel keeps the window and its edits";
        EXPECT_TRUE(editor.IsModified());

        dialogs_.Buttons = {"No"};
        editor.SubWindow()->close();
        Settle();
        EXPECT_EQ(dialogs_.Messages.last(), "Table 'orders' has been changed. Do you wish to compile it right now?");
    }
    EXPECT_EQ(EditorCount(), 0);
    EXPECT_EQ(StoredComment(), "");
    // A typed comment reaches the object in memory before it is compiled. Declining it therefore
    // has to restore the object as well as close the window, or the tree would go on showing "kept
    // back".
    EXPECT_EQ(orders.GetComment(), "") << "No reads the object again";
    EXPECT_FALSE(orders.IsChanged());

    // The earlier window was closed, so this is a new one on the same object, and it starts from
    // the restored comment.
    TfmDBCompileObject& editor = Edit(orders);
    TypeComment(editor, "applied");
    dialogs_.Buttons = {"Yes"};
    editor.SubWindow()->close();
    Settle();
    EXPECT_EQ(StoredComment(), "applied");
}

// Moving the window to another object asks the same question as closing it. Cancel must leave both
// the object and the edits in place; No drops the edits of the object being left, not of the one
// arriving.
TEST_F(ObjectEditors, PendingChangesOnSwitchingObjects) {
    db_.Run("CREATE TABLE items (id INT PRIMARY KEY)");
    db_.Load();
    TMetaTable& orders = *db_.Table("orders");
    TfmDBCompileObject& editor = Edit(orders);
    TypeComment(editor, "left behind");
    dialogs_.Buttons = {"Cancel"};
    editor.SetCurrentObject(db_.Table("items"));
    // Checked without settling first: the refusal has to be complete when SetCurrentObject()
    // returns.
    EXPECT_EQ(editor.GetCurrentObject(), &orders);
    EXPECT_TRUE(editor.IsModified());

    dialogs_.Buttons = {"No"};
    editor.SetCurrentObject(db_.Table("items"));
    Settle();
    EXPECT_EQ(editor.GetCurrentObject(), db_.Table("items"));
    EXPECT_FALSE(orders.IsChanged());
    EXPECT_EQ(orders.GetComment(), "");
    EXPECT_EQ(StoredComment(), "");
    EXPECT_FALSE(editor.IsModified()) << "the new object's frame starts clean";
}

TEST_F(ObjectEditors, ApplyChangesSendsTheEditsAtOnce) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    TypeComment(editor, "now");
    // The typing helper does not settle, so this lets the window take in the edit before the
    // action's enabled state is read.
    Settle();
    EXPECT_TRUE(editor.CompileAction().isEnabled());
    editor.CompileAction().trigger();
    Settle();
    EXPECT_EQ(StoredComment(), "now");
    EXPECT_FALSE(editor.IsModified());
}

// The refresh is triggered twice on the same pending edit. The comment is changed in the database
// between the two, so the final text tells a real read, "from elsewhere", from a kept edit,
// "draft", and from a mere undo to the empty comment.
TEST_F(ObjectEditors, RefreshOnThePropertiesPageAsksFirstAndNoReadsTheDatabase) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    TypeComment(editor, "draft");
    dialogs_.Buttons = {"Cancel"};
    editor.RefreshAction().trigger();
    Settle();
    EXPECT_TRUE(editor.IsModified()) << "Cancel keeps the edits";

    db_.Run("COMMENT ON TABLE orders IS 'from elsewhere'");
    dialogs_.Buttons = {"No"};
    editor.RefreshAction().trigger();
    Settle();
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(db_.Table("orders")->GetComment(), "from elsewhere") << "the object is read again";
    EXPECT_EQ(Text(dynamic_cast<TfrmGridObjectProperties&>(*editor.PropertiesFrame()), "vrComment"), "from elsewhere");
    // An empty text here goes with an unmodified window; a pending edit shows "Modified" in the
    // same place.
    EXPECT_EQ(editor.StatusText(1), "");
}

// With true as its second argument, EditObject() runs a modal dialog in place of an editor window
// and returns whether the object was changed. The first function opens the dialog and the second
// works it while it is open, so the result is assigned once OK has closed it.
TEST_F(ObjectEditors, TheCallerMayAskForThePropertiesDialog) {
    TMetaTable& orders = *db_.Table("orders");
    forms_.SetObjectHelpContext(TMetaTable::StaticClass(), 700);
    bool changed = false;
    DriveModal([&] { changed = forms_.EditObject(orders, true); },
               [&](QWidget& dialog) {
                   EXPECT_NE(dynamic_cast<TfmMetaObjectProperties*>(&dialog), nullptr);
                   EXPECT_EQ(FindHelpContext(&dialog), 700) << "the dialog has the kind's help";
                   auto* frame = dialog.findChild<TfrmGridObjectProperties*>();
                   ASSERT_NE(frame, nullptr);
                   TypeInto(*frame->Grid().Editor("vrComment"), "from the dialog");
                   Settle();
                   Screenshots(dialog, "object_properties_dialog");
                   Click(dialog, "OK");
               });
    Settle();
    EXPECT_TRUE(changed);
    EXPECT_EQ(EditorCount(), 0) << "the dialog takes the place of the window";
    EXPECT_EQ(StoredComment(), "from the dialog") << "OK applies the change";
}

// Records what a listener would see at each notification. Showing an object tells it true, raising
// the same window again tells it nothing, and clearing the object tells it false while the window
// stays open.
TEST_F(ObjectEditors, TheMainWindowIsToldWhetherTheWindowShowsAnObject) {
    QList<bool> told;
    TfmDBCompileObject* editor = nullptr;
    // The first notification arrives while Edit() is still running, before editor has been
    // assigned, so the null case stands for a window that is just getting its object and records
    // true.
    const TSubscription subscription =
        forms_.WindowObjectsNotifier().Subscribe([&] { told << (editor ? editor->HasObject() : true); });
    editor = &Edit(*db_.Table("orders"));
    EXPECT_TRUE(editor->HasObject());
    EXPECT_EQ(told, QList<bool>{true});
    Edit(*db_.Table("orders"));
    EXPECT_EQ(told.size(), 1) << "told of changes only";
    editor->SetCurrentObject(nullptr);
    Settle();
    EXPECT_FALSE(editor->HasObject());
    EXPECT_EQ(told, (QList<bool>{true, false}));
}

// Tab 0 lists the columns of the table. Refreshing the table does not bring in its columns, so the
// refresh has to read the list on show too; without that, a column added by SQL would stay
// missing.
TEST_F(ObjectEditors, RefreshReadsTheListOnShowAgain) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    TfrmSubItems& items = *editor.SubItemsFrame();
    items.SelectTab(0);
    Settle();
    db_.Run("ALTER TABLE orders ADD extra INT");
    editor.RefreshAction().trigger();
    Settle();
    QStringList names;
    for (const TNvObject* field : items.GetPresentation().GetObjectList()->Items())
        names << field->GetName();
    EXPECT_TRUE(names.contains("extra")) << "the table's refresh leaves out its columns: "
                                         << names.join(", ").toStdString();
}

// Ownership runs downwards. The window of a table does not own the server above it, while a window
// on the server owns its database and, through that, the table orders.
TEST_F(ObjectEditors, AServerWindowOwnsItsDatabasesAndTheSelectorsFollowTheSystemObjectsSetting) {
    TMetaDatabase& database = db_.Database();
    // System objects are switched on before the reconnect so that SYSTAB can be found in the tree.
    // The setting is then switched off while the object stays loaded, so what is checked is the
    // filter and not an absent object.
    database.SetShowSystemObjects(true);
    db_.Reconnect();
    TMetaObject* system = database.FindTable("SYSTAB");
    ASSERT_NE(system, nullptr);
    ASSERT_TRUE(system->IsSystemObject());
    database.SetShowSystemObjects(false);
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    EXPECT_FALSE(editor.GetEnvironmentInfo()->IsVisible(system)) << "the database hides its system objects";
    TMetaServer* server = database.GetServer();
    ASSERT_NE(server, nullptr);
    EXPECT_FALSE(editor.IsOwnObject(server)) << "the server holds the window's database, not the other way round";

    TfmDBCompileObject& serverEditor = Edit(database);
    // The window is opened on the database and then moved up to its server, so the ownership
    // checks below also show that the answer follows the current object.
    serverEditor.SetCurrentObject(server);
    Settle();
    ASSERT_EQ(serverEditor.GetCurrentObject(), server);
    EXPECT_EQ(serverEditor.GetCurrentDatabaseObject(), server);
    EXPECT_TRUE(serverEditor.IsOwnObject(&database)) << "a database of the window's server";
    EXPECT_TRUE(serverEditor.IsOwnObject(db_.Table("orders")));
}

// Opens new windows under each value of the setting and looks for one system table in two places:
// the object selector and the list of a user's own objects.
TEST_F(ObjectEditors, TheSystemObjectsSettingOfTheDatabaseReachesTheSelectorsAndListsOfANewWindow) {
    TMetaDatabase& database = db_.Database();
    database.SetShowSystemObjects(true);
    db_.Reconnect();
    // A QPointer turns null when its object is deleted, so these would not be left dangling if the
    // tree replaced the tables.
    const QPointer<TMetaObject> systab = database.FindTable("SYSTAB");
    const QPointer<TMetaObject> syscolumn = database.FindTable("SYSTABCOL");
    ASSERT_TRUE(systab && syscolumn);
    database.GetUsers()->Refresh(rfDetails | rfChildren);
    // The second false shows that switching the setting off works again after windows have been
    // opened with it on.
    for (const bool show : {false, true, false}) {
        SCOPED_TRACE(show);
        database.SetShowSystemObjects(show);
        TfmDBCompileObject& table = Edit(*systab);
        table.ObjectSelector().Reload();
        EXPECT_EQ(table.ObjectSelector().TreeList().FocusObject(syscolumn), show) << "the objects' selector";
        // Both windows are closed in each pass, because an open one would be reused by Edit() and
        // would not be built under the new setting.
        table.SubWindow()->close();

        auto& user = dynamic_cast<TfmUserEditor&>(Edit(*database.GetUsers()->FindObject("SYS")));
        user.Pages().setCurrentWidget(&user.OwnObjectsPage());
        Settle();
        ASSERT_NE(user.OwnObjects(), nullptr);
        EXPECT_EQ(user.OwnObjects()->FocusObject(systab), show) << "the user's objects";
        user.SubWindow()->close();
        Settle();
    }
}

} // namespace
} // namespace morvane
