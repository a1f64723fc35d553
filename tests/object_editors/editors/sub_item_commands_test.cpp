/*
 * Covers the lists inside the object editors, such as columns, indexes, parameters and
 * memberships, and the commands that act on them. A command runs either from the list's own
 * actions or from the window's sub-item actions, which pass it on to the list currently shown;
 * both work on the focused object, and their state has to be updated after the focus or the page
 * changes. Changes to a table's columns and indexes reach the catalog at once, while a routine's
 * parameters wait for Compile. Prompts are answered from texts and buttons prepared in the dialog
 * double before the command is triggered.
 */
#include "editor_support.h"

#include "asa/tables/asa_field.h"
#include "gui/objects/items_frame.h"
#include "metadata/database/saved_query.h"
#include "metadata/profiles/profile.h"
#include "metadata/profiles/stored_queries.h"
#include "metadata/routines/parameter.h"
#include "metadata/security/member.h"
#include "metadata/tables/foreign_key.h"
#include "metadata/tables/table.h"
#include "object_editors/editors/sql_frame.h"
#include "object_editors/editors/sub_items_frame.h"
#include "settings/option_groups/dba_settings.h"
#include "tools/sql/sql_edit_frame.h"
#include "tools/sql/sql_editor_window.h"
#include "widgets/action.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

// The commands of the lists in the editors, and the dialogs that they open.

namespace morvane {
namespace {

class SubItemCommands : public TObjectEditorTest {
protected:
    /// The Fields tab of the table's editor, with the column of that name selected.
    TfrmGridPresentation& Fields(TfmDBCompileObject& editor, const QString& column) {
        // The first tab holds the columns. An empty name asks for no selection and does not touch
        // the orders table, which is why the method also serves editors of other tables. The
        // column is looked up in the model on each call, so it is current after a rename.
        return SubItems(editor, 0, column.isEmpty() ? nullptr : db_.Table("orders")->GetFields()->FindByName(column));
    }

    // Gives type and width as in "varchar|300" or "integer|4". With no such column the result is
    // an empty string, which the drop tests use as their proof.
    QString ColumnType(const QString& column) const {
        return Catalog("SELECT d.domain_name, c.width FROM SYS.SYSTABCOL c JOIN SYS.SYSTAB t ON c.table_id = "
                       "t.table_id JOIN SYS.SYSDOMAIN d ON d.domain_id = c.domain_id "
                       "WHERE t.table_name = 'orders' AND c.column_name = '" +
                       column + "'")
            .value(0);
    }
};

TEST_F(SubItemCommands, TheFieldsPageEditsAndAddsColumnsInTheColumnDialog) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    TfrmGridPresentation& fields = Fields(editor, "note");
    DriveModal([&] { fields.FrameActions().Find("acEditObject")->trigger(); },
               [&](QWidget& dialog) {
                   EXPECT_TRUE(dialog.findChild<QComboBox*>("cbDefaultValueKind")) << "the dialect's own dialog";
                   ChooseInPopup(Child<TPopupEdit>(dialog, "prxpeFieldDataType"), "VARCHAR");
                   Child<QSpinBox>(dialog, "edSize").setValue(300);
                   Settle();
                   Screenshots(dialog, "asa_column_dialog");
                   Click(dialog, "OK");
               });
    Settle();
    // The column was edited in a dialog over the table's editor, so the table's window is still
    // the sole editor. The catalog has the new type although Compile was not triggered.
    EXPECT_EQ(EditorCount(), 1) << "no editor window of the column";
    EXPECT_EQ(ColumnType("note"), "varchar|300");

    // The list is fetched again without a selection, because New needs none and the edit before
    // may have replaced the column objects.
    DriveModal([&] { Fields(editor, {}).FrameActions().Find("acNewObject")->trigger(); },
               [&](QWidget& dialog) {
                   TypeInto(Child<QLineEdit>(dialog, "edFieldName"), "qty");
                   ChooseInPopup(Child<TPopupEdit>(dialog, "prxpeFieldDataType"), "INTEGER");
                   Click(dialog, "OK");
               });
    Settle();
    EXPECT_EQ(ColumnType("qty"), "integer|4");
    Screenshots(area_, "table_editor_fields");
}

TEST_F(SubItemCommands, TheFieldsListShowsEachColumnsTypeKeysNullabilityAndDefault) {
    db_.Run("CREATE TABLE lines (id INT PRIMARY KEY, order_id INT NOT NULL REFERENCES orders (id), "
            "qty INT DEFAULT 1, memo VARCHAR(30))");
    db_.Load();
    TfmDBCompileObject& editor = Edit(*db_.Table("lines"));
    QTreeWidget& view = *SubItems(editor, 0, nullptr).View();
    // Joins all cells of a row, empty ones included, so the position of a value is part of the
    // check. "qty|INTEGER||||1" has blank PK, FK and Not Null cells before the default 1. A
    // missing item gives an empty string.
    const auto row = [](const QTreeWidgetItem* item) {
        QStringList texts;
        for (int column = 0; item && column < item->columnCount(); ++column)
            texts << item->text(column);
        return texts.join('|');
    };
    EXPECT_EQ(row(view.headerItem()), "Name|Data type|PK|FK|Not Null|Default");
    ASSERT_EQ(view.topLevelItemCount(), 4);
    // The column was declared without NOT NULL, but a primary key implies it, hence the second
    // Yes.
    EXPECT_EQ(row(view.topLevelItem(0)), "id|INTEGER|Yes||Yes|");
    EXPECT_EQ(row(view.topLevelItem(1)), "order_id|INTEGER||Yes|Yes|");
    EXPECT_EQ(row(view.topLevelItem(2)), "qty|INTEGER||||1");
    EXPECT_EQ(row(view.topLevelItem(3)), "memo|VARCHAR(30)||||");
    Screenshots(area_, "table_editor_fields_columns");
    // The other lists keep their own columns.
    SubItems(editor, 1, nullptr);
    // The tree was taken before the tab changed, so one widget serves both lists and its header
    // has to shrink from six columns to one.
    EXPECT_EQ(row(view.headerItem()), "Name");
}

TEST_F(SubItemCommands, AColumnChangedInItsDialogSurvivesALookAtTheSQLPageAndApply) {
    // Gives the column a type that differs from the later choice in both name and size, so a stale
    // value from the model would be recognisable in the script and in the catalog.
    db_.Run("ALTER TABLE orders ALTER note NVARCHAR(200)");
    db_.Load();
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    DriveModal([&] { Fields(editor, "note").FrameActions().Find("acEditObject")->trigger(); },
               [&](QWidget& dialog) {
                   ChooseInPopup(Child<TPopupEdit>(dialog, "prxpeFieldDataType"), "VARCHAR");
                   Child<QSpinBox>(dialog, "edSize").setValue(300);
                   Settle();
                   Click(dialog, "OK");
               });
    Settle();
    // Showing the page builds the script from what the editor holds. If that were still
    // NVARCHAR(200), the text would show it, and the Compile below could send it back to the
    // database.
    Show(editor, editor.SQLPage());
    ASSERT_NE(editor.SQLFrame(), nullptr);
    EXPECT_THAT(editor.SQLFrame()->GetText().toUpper().toStdString(), testing::HasSubstr("VARCHAR(300)"));
    Show(editor, editor.PropertiesPage());
    editor.CompileAction().trigger();
    Settle();
    EXPECT_EQ(ColumnType("note"), "varchar|300") << "neither the look nor Apply sends the old type again";
}

// The rename runs and stays before NOT NULL is refused: the window shows the column under its new name, and the next
// change is sent to that name.
TEST_F(SubItemCommands, AColumnChangeRefusedHalfWayShowsWhatTheDatabaseKept) {
    // The row leaves note empty, which is what makes the database refuse NOT NULL later on.
    db_.Run("INSERT INTO orders (id) VALUES (1)");
    db_.Load();
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    DriveModal([&] { Fields(editor, "note").FrameActions().Find("acEditObject")->trigger(); },
               [&](QWidget& dialog) {
                   auto& name = Child<QLineEdit>(dialog, "edFieldName");
                   name.selectAll();
                   QTest::keyClicks(&name, "remark");
                   // The dialog now carries two changes, the new name and NOT NULL. They run as
                   // separate statements, so the first can succeed and the second fail.
                   Click(Child<QCheckBox>(dialog, "chNotNull"));
                   Click(dialog, "OK");
                   Screenshots(dialog, "asa_column_dialog_partly_kept");
                   // A refused change may leave the dialog open, and the modal call would then not
                   // return until something closes it.
                   if (dialog.isVisible())
                       Click(dialog, "Cancel");
               });
    Settle();
    ASSERT_EQ(dialogs_.Messages.size(), 1) << "a row holds no note, so NOT NULL is refused";
    // Cleared so that the check after the second dialog speaks of that change alone.
    dialogs_.Messages.clear();
    QStringList shown;
    QTreeWidget& view = *Fields(editor, {}).View();
    for (int row = 0; row < view.topLevelItemCount(); ++row)
        shown << view.topLevelItem(row)->text(0);
    // The new name stands where note was, between id and amount: the column was renamed in place
    // and not added again.
    EXPECT_EQ(shown, QStringList({"id", "remark", "amount"}));
    ASSERT_NE(db_.Table("orders")->GetFields()->FindByName("remark"), nullptr);
    EXPECT_FALSE(As<TMetaField>(db_.Table("orders")->GetFields()->FindByName("remark"))->IsNotNull());

    // The size change names the column in its statement. Sent to the old name "note", it would
    // fail and leave the width as it was.
    DriveModal([&] { Fields(editor, "remark").FrameActions().Find("acEditObject")->trigger(); },
               [&](QWidget& dialog) {
                   Child<QSpinBox>(dialog, "edSize").setValue(40);
                   Settle();
                   Click(dialog, "OK");
               });
    Settle();
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    EXPECT_EQ(ColumnType("remark"), "varchar|40");
}

TEST_F(SubItemCommands, ANewPrecisionOfADecimalColumnSurvivesALookAtTheSQLPage) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    DriveModal([&] { Fields(editor, "amount").FrameActions().Find("acEditObject")->trigger(); },
               [&](QWidget& dialog) {
                   // The size is the total number of digits and the precision the digits after the
                   // point, so 12 and 4 become NUMERIC(12,4) in the script and "12|4" as width and
                   // scale in the catalog.
                   Child<QSpinBox>(dialog, "edSize").setValue(12);
                   Child<QSpinBox>(dialog, "edPrecision").setValue(4);
                   Settle();
                   Click(dialog, "OK");
               });
    Settle();
    Show(editor, editor.SQLPage());
    ASSERT_NE(editor.SQLFrame(), nullptr);
    EXPECT_THAT(editor.SQLFrame()->GetText().toUpper().toStdString(), testing::HasSubstr("NUMERIC(12,4)"));
    Show(editor, editor.PropertiesPage());
    editor.CompileAction().trigger();
    Settle();
    EXPECT_EQ(Catalog("SELECT c.width, c.scale FROM SYS.SYSTABCOL c JOIN SYS.SYSTAB t ON c.table_id = t.table_id "
                      "WHERE t.table_name = 'orders' AND c.column_name = 'amount'"),
              QStringList{"12|4"})
        << dialogs_.Messages.join('\n').toStdString();
}

TEST_F(SubItemCommands, ACounterTickedBeforeATextTypeIsNotSentWithTheColumn) {
    db_.Run("CREATE TABLE memo (n INT, note VARCHAR(20))");
    db_.Load();
    TfmDBCompileObject& editor = Edit(*db_.Table("memo"));
    // The empty column name keeps the helper away from the orders table, as this editor belongs to
    // memo.
    DriveModal([&] { Fields(editor, {}).FrameActions().Find("acNewObject")->trigger(); },
               [&](QWidget& dialog) {
                   TypeInto(Child<QLineEdit>(dialog, "edFieldName"), "code");
                   ChooseInPopup(Child<TPopupEdit>(dialog, "prxpeFieldDataType"), "INTEGER");
                   // The box is ticked while the type is INTEGER, where a counter is valid. The
                   // change to VARCHAR follows in the same dialog, and the tick must not travel
                   // along with it.
                   Click(Child<QCheckBox>(dialog, "cbAutoincrement"));
                   ChooseInPopup(Child<TPopupEdit>(dialog, "prxpeFieldDataType"), "VARCHAR");
                   Child<QSpinBox>(dialog, "edSize").setValue(20);
                   Settle();
                   Click(dialog, "OK");
               });
    Settle();
    // A counter is stored as the column's default. COALESCE turns a missing default into '-', so
    // "varchar|20|-" says that none was sent.
    EXPECT_EQ(Catalog("SELECT d.domain_name, c.width, COALESCE(c.\"default\", '-') FROM SYS.SYSTABCOL c "
                      "JOIN SYS.SYSTAB t ON c.table_id = t.table_id JOIN SYS.SYSDOMAIN d ON d.domain_id = c.domain_id "
                      "WHERE t.table_name = 'memo' AND c.column_name = 'code'"),
              QStringList{"varchar|20|-"});
}

TEST_F(SubItemCommands, OpeningAnEditorWithItsListsLeavesNoFormattingWarning) {
    // A message handler is a plain function pointer, so the lambda cannot capture and the list has
    // to be static. It outlives the test, hence the clear before use.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    Fields(editor, "note");
    Settle();
    // Restored before the check. No ASSERT stands between installing and restoring, since its
    // early return would leave this handler in place for the tests that follow.
    qInstallMessageHandler(previous);
    // This is part of the warning that QString::arg prints when a text has no placeholder left for
    // its argument.
    EXPECT_TRUE(warnings.filter("Argument missing").isEmpty()) << warnings.join('\n').toStdString();
}

TEST_F(SubItemCommands, TheFieldsGroupOffersNewEditAndDropAndDropsTheColumn) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    Fields(editor, "note");
    Settle();
    QToolButton* drop = nullptr;
    QStringList shown;
    // isVisibleTo asks whether a button would show once the editor does, so the result does not
    // depend on the window itself being on screen.
    for (QToolButton* button : editor.SubObjectGroup()->findChildren<QToolButton*>())
        if (button->isVisibleTo(&editor)) {
            shown << button->text();
            if (button->text() == "Drop Field")
                drop = button;
        }
    EXPECT_THAT(shown, testing::IsSupersetOf({"Add New Field", "Edit Field", "Drop Field"}));
    Screenshots(area_, "table_editor_fields_group");
    ASSERT_NE(drop, nullptr);

    // The answers are prepared before the click, because the prompts come up while it is handled.
    dialogs_.Buttons = {"Yes", "OK"};
    Click(*drop);
    Settle();
    // No Compile is triggered: dropping a column from the list goes straight to the database.
    EXPECT_TRUE(ColumnType("note").isEmpty())
        << "the column is dropped: " << dialogs_.Messages.join(" / ").toStdString();
}

TEST_F(SubItemCommands, TheWindowsSubItemCommandsRunTheListsAndGoWithIt) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    Fields(editor, "note");
    Settle();
    editor.ObjectActions().Update();
    // Pairs each command of the window with the command of the list that it stands for. The loop
    // below compares their states instead of fixed values, so it holds for whichever commands the
    // selected column allows.
    const struct {
        const char* Window;
        const char* List;
    } pairs[] = {{"aAddSubItem", "acNewObject"},        {"aEditSubItem", "acEditObject"},
                 {"aDropSubItem", "acDropObject"},      {"aRenameSubItem", "acRenameObject"},
                 {"aCopySubItem", "acCopyToClipboard"}, {"aPasteSubItem", "acPasteFromClipboard"}};
    TfrmGridPresentation& fields = editor.SubItemsFrame()->GetPresentation();
    for (const auto& [window, list] : pairs) {
        TAction* action = editor.SubItemAction(window);
        ASSERT_NE(action, nullptr) << window;
        EXPECT_EQ(action->Category, "2_SubItems");
        EXPECT_TRUE(action->isVisible()) << window;
        EXPECT_EQ(action->isEnabled(), fields.FrameActions().Find(list)->isEnabled()) << window;
    }
    EXPECT_TRUE(editor.SubItemAction("aDropSubItem")->isEnabled());

    dialogs_.Buttons = {"Yes", "OK"};
    editor.SubItemAction("aDropSubItem")->trigger();
    Settle();
    EXPECT_TRUE(ColumnType("note").isEmpty())
        << "the list's Drop ran on its column: " << dialogs_.Messages.join(" / ").toStdString();

    // The SQL page has no list, so the six window commands have nothing to act on and must be
    // hidden as well as disabled. Update has to follow each change of page, or the old states
    // would be read.
    Show(editor, editor.SQLPage());
    editor.ObjectActions().Update();
    for (const auto& [window, list] : pairs) {
        EXPECT_FALSE(editor.SubItemAction(window)->isVisible()) << window << " without a list";
        EXPECT_FALSE(editor.SubItemAction(window)->isEnabled()) << window << " without a list";
    }
    Show(editor, editor.PropertiesPage());
    editor.ObjectActions().Update();
    EXPECT_TRUE(editor.SubItemAction("aAddSubItem")->isVisible()) << "back with the list";
}

TEST_F(SubItemCommands, EnableAndDisableReachTheCatalog) {
    db_.Run("CREATE VIEW recent AS SELECT id FROM orders");
    Loaded("recent");
    db_.Database().GetUsers()->Refresh(rfDetails | rfChildren);
    TMetaObject& dba = *db_.Database().GetUsers()->FindObject("DBA");
    auto& editor = Edit<TfmUserEditor>(dba);
    Show(editor, editor.OwnObjectsPage());
    TfrmOwnObjectsPresentation& objects = *editor.OwnObjects();
    // Searches the list anew on each call, so no pointer is kept across a toggle. If the view is
    // missing, the error lists the names and classes that were found, which tells more than a null
    // pointer would.
    const auto view = [&objects] {
        for (TNvObject* item : objects.GetObjectList()->Items())
            if (item->GetName() == "recent")
                return item;
        QStringList names;
        for (TNvObject* item : objects.GetObjectList()->Items())
            names << item->GetName() + ":" + item->metaObject()->className();
        throw EError("The user's objects lack the view: " + names.join(", "));
    };
    const auto status = [this] {
        return Catalog("SELECT o.status FROM SYS.SYSOBJECT o JOIN SYS.SYSTAB t ON t.object_id = o.object_id "
                       "WHERE t.table_name = 'recent'")
            .value(0);
    };
    // The status is remembered as the database reports it, so the test needs no knowledge of its
    // codes: it must differ after the first toggle and be the same again after the second.
    const QString enabled = status();
    ASSERT_TRUE(objects.FocusObject(view()));
    objects.UpdateFrameActions();
    TAction& toggle = *objects.FrameActions().Find("acEnableObject");
    ASSERT_TRUE(toggle.isEnabled());
    // One action serves both directions, and its caption names what it will do next: an enabled
    // view offers Disable, a disabled one Enable.
    EXPECT_EQ(toggle.text(), "Disable View");
    toggle.trigger();
    Settle();
    EXPECT_NE(status(), enabled) << "the view is disabled in the database";
    // The caption depends on the focused object, so the view is focused and the actions are
    // updated again before the text is read.
    objects.FocusObject(view());
    objects.UpdateFrameActions();
    EXPECT_EQ(toggle.text(), "Enable View");
    toggle.trigger();
    Settle();
    EXPECT_EQ(status(), enabled);
}

TEST_F(SubItemCommands, TheRulesOfAForeignKeyAreChosenFromTheirList) {
    db_.Run("CREATE TABLE lines (n INT PRIMARY KEY, order_id INT, "
            "CONSTRAINT to_orders FOREIGN KEY (order_id) REFERENCES orders (id))");
    db_.Load();
    TMetaForeignKey& key = *As<TMetaForeignKey>(db_.Table("lines")->GetForeignKeys()->FindByName("to_orders"));
    TfmDBCompileObject& editor = Edit(key);
    auto& grid = dynamic_cast<TfrmGridObjectProperties&>(*editor.PropertiesFrame());
    for (const char* row : {"vrOnUpdateRule", "vrOnDeleteRule"}) {
        // The cast doubles as a check that the row is a combo box at all, for any other widget
        // gives null here.
        auto* box = qobject_cast<QComboBox*>(grid.Grid().Editor(row));
        ASSERT_NE(box, nullptr) << row;
        EXPECT_FALSE(box->isEditable()) << row << ": a typed rule would be taken for another";
        EXPECT_GE(box->findText("CASCADE"), 0) << row;
    }
}

TEST_F(SubItemCommands, ADroppedKeyOffersRestoreInsteadOfDrop) {
    TMetaTable& orders = *db_.Table("orders");
    TfmDBCompileObject& editor = Edit(orders);
    // The mark is set in the model alone and no statement is run. The index object stays in its
    // list with IsDropping true, so it can still be focused and restored.
    orders.MarkPrimaryKeyDropped();
    TMetaObject& key = *orders.GetPrimaryKeyIndex();
    ASSERT_TRUE(key.IsDropping());
    TfrmSubItems& items = *editor.SubItemsFrame();
    // Tabs and lists run in parallel, so the position of the key's owner list is the number of its
    // tab. This avoids relying on a caption.
    for (int tab = 0; tab < items.Tabs().count(); ++tab)
        if (items.Lists()[size_t(tab)] == key.GetOwnerList())
            items.SelectTab(tab);
    Settle();
    TfrmGridPresentation& indexes = items.GetPresentation();
    ASSERT_TRUE(indexes.FocusObject(&key));
    indexes.UpdateFrameActions();
    TAction& drop = *indexes.FrameActions().Find("acDropObject");
    TAction& restore = *indexes.FrameActions().Find("acRestoreDroppedObject");
    EXPECT_TRUE(restore.isVisible());
    EXPECT_TRUE(restore.isEnabled());
    EXPECT_EQ(restore.text(), "Restore dropped " + key.GetClassLocalizedCaption());
    EXPECT_FALSE(drop.isEnabled());
    // Restoring takes the mark back, after which the two commands change places: Restore
    // disappears and Drop becomes available.
    restore.trigger();
    Settle();
    EXPECT_FALSE(key.IsDropping());
    indexes.FocusObject(&key);
    indexes.UpdateFrameActions();
    EXPECT_FALSE(restore.isVisible());
    EXPECT_TRUE(drop.isEnabled());
}

TEST_F(SubItemCommands, NewIsOfferedOnlyWhereSomethingCreatesTheObject) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    TfrmSubItems& items = *editor.SubItemsFrame();
    // Stays at -1 when no tab has that caption, and the ASSERT then stops the test before an
    // invalid tab is selected.
    int triggers = -1;
    for (int tab = 0; tab < items.Tabs().count(); ++tab)
        if (items.Tabs().tabText(tab) == "Triggers")
            triggers = tab;
    ASSERT_GE(triggers, 0);
    items.SelectTab(triggers);
    Settle();
    items.GetPresentation().UpdateFrameActions();
    EXPECT_FALSE(items.GetPresentation().FrameActions().Find("acNewObject")->isEnabled())
        << "a trigger comes from its wizard, which this program lacks";
    // The counterpart on the same window: the columns can be created from here, so a New command
    // disabled everywhere would not pass.
    items.SelectTab(0);
    Settle();
    items.GetPresentation().UpdateFrameActions();
    EXPECT_TRUE(items.GetPresentation().FrameActions().Find("acNewObject")->isEnabled());
}

TEST_F(SubItemCommands, TheWindowsCommandsWorkOnARoutinesParameters) {
    db_.Run("CREATE PROCEDURE tally(IN n INT) BEGIN SELECT n; END");
    TfmDBCompileObject& editor = Edit(Loaded("tally"));
    ASSERT_NE(editor.SubItemsFrame(), nullptr);
    TfrmGridPresentation& parameters = editor.SubItemsFrame()->GetPresentation();
    editor.ObjectActions().Update();
    TAction& add = *editor.SubItemAction("aAddSubItem");
    ASSERT_TRUE(add.isVisible());
    ASSERT_TRUE(add.isEnabled());
    // The procedure starts with n alone, so the list holds n and m afterwards. The later steps
    // turn m into k and drop n, which leaves k.
    AddParameter(add, "m");
    ASSERT_EQ(parameters.GetItemCount(), 2);
    Screenshots(area_, "procedure_editor_parameters");

    // Searches the object that the editor is working on, where the changes gather before Compile.
    // The name is resolved on each call because parameters are added, renamed and dropped in
    // between.
    const auto parameter = [&](const QString& name) {
        auto* routine = As<TMetaCustomProcedure>(editor.GetCurrentObject());
        return routine->GetParameters()->FindByName(name);
    };
    parameters.FocusObject(parameter("m"));
    editor.ObjectActions().Update();
    dialogs_.Texts = {"k"};
    editor.SubItemAction("aRenameSubItem")->trigger();
    Settle();
    parameters.FocusObject(parameter("n"));
    editor.ObjectActions().Update();
    dialogs_.Buttons = {"Yes"};
    editor.SubItemAction("aDropSubItem")->trigger();
    Settle();
    // Comparing the whole list also proves that the rename raised no message of its own.
    EXPECT_EQ(dialogs_.Messages, QStringList{"Do you really want to drop Parameter 'n'?"});
    dialogs_.Messages.clear();
    EXPECT_EQ(parameters.GetItemCount(), 1);
    // Until this point the catalog still has the procedure with n. The parameter changes are sent
    // together by Compile.
    EXPECT_TRUE(editor.IsModified());
    Compile(editor);
    EXPECT_EQ(Catalog("SELECT p.parm_name FROM SYS.SYSPROCPARM p JOIN SYS.SYSPROCEDURE r ON p.proc_id = r.proc_id "
                      "WHERE r.proc_name = 'tally' AND p.parm_type = 0 ORDER BY p.parm_id"),
              QStringList{"k"});
}

TEST_F(SubItemCommands, TheWindowsCommandsFollowTheTabToATablesIndexes) {
    db_.Run("CREATE INDEX ix_note ON orders (note)");
    db_.Load();
    TMetaTable& orders = *db_.Table("orders");
    TfmDBCompileObject& editor = Edit(orders);
    TfrmSubItems& items = *editor.SubItemsFrame();
    // Fetched from the model to find its owner list, which decides the tab, and to focus it there.
    auto* index = As<TMetaObject>(orders.GetIndexes()->FindByName("ix_note"));
    ASSERT_NE(index, nullptr);
    for (int tab = 0; tab < items.Tabs().count(); ++tab)
        if (items.Lists()[size_t(tab)] == index->GetOwnerList())
            items.SelectTab(tab);
    Settle();
    ASSERT_TRUE(items.GetPresentation().FocusObject(index));
    editor.ObjectActions().Update();
    dialogs_.Texts = {"ix_memo"};
    editor.SubItemAction("aRenameSubItem")->trigger();
    Settle();
    // Evaluated after the rename and again after the drop. The condition on the category leaves
    // out the index of the primary key, so the first result names ix_memo alone and the second is
    // empty.
    const auto indexes = [this] {
        return Catalog("SELECT i.index_name FROM SYS.SYSIDX i JOIN SYS.SYSTAB t ON i.table_id = t.table_id "
                       "WHERE t.table_name = 'orders' AND i.index_category = 3");
    };
    EXPECT_EQ(indexes(), QStringList{"ix_memo"}) << dialogs_.Messages.join(" / ").toStdString();

    // The index is looked up again under its new name, which also shows that the model followed
    // the rename.
    ASSERT_TRUE(items.GetPresentation().FocusObject(orders.GetIndexes()->FindByName("ix_memo")));
    editor.ObjectActions().Update();
    dialogs_.Buttons = {"Yes", "OK"};
    editor.SubItemAction("aDropSubItem")->trigger();
    Settle();
    EXPECT_TRUE(indexes().isEmpty()) << dialogs_.Messages.join(" / ").toStdString();
}

TEST_F(SubItemCommands, ACopiedColumnIsPastedIntoAnotherTable) {
    db_.Run("CREATE TABLE memo (n INT)");
    db_.Load();
    TfmDBCompileObject& orders = Edit(*db_.Table("orders"));
    // Copy is a command of the list, so the list gets the keyboard focus before the window's
    // actions are updated. The same is done on the receiving side before Paste.
    Fields(orders, "note").View()->setFocus();
    orders.ObjectActions().Update();
    ASSERT_TRUE(orders.SubItemAction("aCopySubItem")->isEnabled());
    orders.SubItemAction("aCopySubItem")->trigger();
    Settle();

    TfmDBCompileObject& memo = Edit(*db_.Table("memo"));
    memo.SubItemsFrame()->SelectTab(0);
    Settle();
    memo.SubItemsFrame()->GetPresentation().View()->setFocus();
    memo.ObjectActions().Update();
    ASSERT_TRUE(memo.SubItemAction("aPasteSubItem")->isEnabled());
    dialogs_.Buttons = {"Yes", "OK"};
    memo.SubItemAction("aPasteSubItem")->trigger();
    Settle();
    // Pasting may reach the database directly or leave a pending change in the editor, and Compile
    // is needed only for the latter.
    if (memo.IsModified())
        Compile(memo);
    // Sorted by column number, so the pasted column has to come after n, the one that was there
    // before.
    EXPECT_EQ(Catalog("SELECT c.column_name FROM SYS.SYSTABCOL c JOIN SYS.SYSTAB t ON c.table_id = t.table_id "
                      "WHERE t.table_name = 'memo' ORDER BY c.column_id"),
              (QStringList{"n", "note"}))
        << dialogs_.Messages.join(" / ").toStdString();
}

TEST_F(SubItemCommands, AMembershipOpensTheGroupsEditorAndASavedQueryAQueryWindow) {
    db_.Run("GRANT CONNECT TO staff\nGO\nGRANT GROUP TO staff\nGO\nGRANT CONNECT TO bob IDENTIFIED BY pw\nGO\n"
            "GRANT MEMBERSHIP IN GROUP staff TO bob");
    TMetaObjectList& users = *db_.Database().GetUsers();
    users.Refresh(rfDetails | rfChildren);
    auto& editor = Edit<TfmUserEditor>(*users.FindObject("bob"));
    TfrmSubItems* items = editor.SubItemsFrame();
    ASSERT_NE(items, nullptr);
    // The distance from the beginning is the number of the matching tab. Without a match it equals
    // the size of the list, which the ASSERT below catches before the tab is selected.
    const int memberOf = int(std::ranges::find_if(items->Lists(),
                                                  [](const TMetaObjectList* list) {
                                                      return dynamic_cast<const TCustomMemberList*>(list) != nullptr;
                                                  }) -
                             items->Lists().begin());
    ASSERT_LT(memberOf, int(items->Lists().size()));
    items->SelectTab(memberOf);
    Settle();
    TfrmGridPresentation& groups = items->GetPresentation();
    ASSERT_TRUE(groups.LocateByName("staff"));
    groups.UpdateFrameActions();
    groups.FrameActions().Find("acEditObject")->trigger();
    Settle();
    // The window is searched by the group object from the user list, so an editor opened on the
    // membership entry would not match.
    TMetaObject* staff = users.FindObject("staff");
    EXPECT_NE(forms_.FindWindowBy(TSameObjectAcceptFormPolicy<TfmDBObjectEditor>{staff}), nullptr)
        << "the group's own editor, not one of the membership";
    // The editors of bob and staff. The count is taken again after the saved query has opened, to
    // show that it added none.
    EXPECT_EQ(EditorCount(), 2);

    // Set up before the query is saved, since the database finds its profile through this
    // callback.
    const auto profile = Create<TDBAProfile>();
    forms_.FindProfile = [&](const TMetaDatabase&) { return profile.get(); };
    AddSavedQuery(*db_.Database().GetQueries(), "Counts", "SELECT COUNT(*) FROM orders");
    TMetaQuery* saved = db_.Database().GetQueries()->FindObject("Counts");
    ASSERT_TRUE(forms_.EditObject(*saved));
    Settle();
    auto* window = dynamic_cast<TfmSQLEditor*>(forms_.GetActiveChild());
    ASSERT_NE(window, nullptr) << "a query window";
    EXPECT_EQ(window->GetEditor()->GetText(), "SELECT COUNT(*) FROM orders");
    EXPECT_EQ(EditorCount(), 2) << "no editor window of the query";
}

TEST_F(SubItemCommands, AnIndexWithoutANameIsAskedForOne) {
    TMetaTable& orders = *db_.Table("orders");
    TfmDBCompileObject& editor = Edit(orders);
    TfrmSubItems& items = *editor.SubItemsFrame();
    for (int tab = 0; tab < items.Tabs().count(); ++tab)
        if (items.Lists()[size_t(tab)] == orders.GetIndexes())
            items.SelectTab(tab);
    Settle();
    editor.ObjectActions().Update();
    const auto indexes = [this] {
        return Catalog("SELECT i.index_name FROM SYS.SYSIDX i JOIN SYS.SYSTAB t ON i.table_id = t.table_id "
                       "WHERE t.table_name = 'orders'");
    };
    // Compared with the list after the dialog, so the test need not know which indexes the table
    // has to begin with.
    const QStringList before = indexes();
    QStringList shown;
    DriveModal([&] { editor.SubItemAction("aAddSubItem")->trigger(); },
               [&](QWidget& dialog) {
                   auto* frame = dialog.findChild<TfrmGridObjectProperties*>();
                   ASSERT_NE(frame, nullptr);
                   // A single blank stands for no name: the row is not empty, yet the text must
                   // not count as a name.
                   TypeInto(*frame->Grid().Editor("vrName"), " ");
                   for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
                       if (button->text() == "OK") {
                           EXPECT_FALSE(button->isEnabled()) << "OK waits for a name";
                       }
                   }
                   // Clicked although it is disabled, to show that no index is created by this
                   // route either.
                   Click(dialog, "OK");
                   // Copied inside the callback, before Cancel, so the messages belong to the
                   // attempt with OK.
                   shown = dialogs_.Messages;
                   if (dialog.isVisible())
                       Click(dialog, "Cancel");
               });
    Settle();
    // The lack of a name must not be reported as a clash with an existing index.
    for (const QString& message : shown)
        EXPECT_FALSE(message.contains("already contains")) << message.toStdString();
    EXPECT_EQ(indexes(), before);
}

} // namespace
} // namespace morvane
