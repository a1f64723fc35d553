/*
 * Looks at referential triggers from three sides: the list in the referenced table's editor, the
 * editor of a single trigger, and the table's script. The fixture gives "orders" a dependent table
 * whose foreign key has an action for delete and one for update. Tests that open an editor read
 * the trigger rows from the catalog first and compare them again after closing it, so that merely
 * looking cannot have changed anything.
 */
#include "../editors/editor_support.h"

#include "asa/tables/asa_table.h"
#include "asa/tables/asa_trigger.h"
#include "object_editors/asa/asa_trigger_properties.h"
#include "object_editors/editors/sql_frame.h"
#include "widgets/action.h"

#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

// The triggers by which the server carries out a foreign key's referential actions, shown with the table that the
// key references, read-only, and never written back.

namespace morvane {
namespace {

class ForeignKeyTriggers : public TObjectEditorTest {
protected:
    void SetUp() override {
        TObjectEditorTest::SetUp();
        // Both the table and the constraint have names with blanks, so they need quotes wherever
        // they appear in SQL. The two actions, CASCADE and SET NULL, are what give two triggers.
        // The metadata is loaded afterwards, so that it knows the new table.
        db_.Run("CREATE TABLE \"order lines\" (line INT PRIMARY KEY, order_id INT, CONSTRAINT \"lines of order\" "
                "FOREIGN KEY (order_id) REFERENCES orders (id) ON DELETE CASCADE ON UPDATE SET NULL)");
        db_.Load();
    }

    // Reads the table's children anew on every call. A test that changes the database elsewhere
    // must call this again to see the effect.
    TASATable& Orders() const {
        auto& table = *As<TASATable>(db_.Table("orders"));
        table.RefreshChildren();
        return table;
    }

    /// The referential triggers, as another connection reads them.
    QStringList Stored() const {
        return Catalog("SELECT table_id, event, trigger_time, referential_action, foreign_key_id, "
                       "ISNULL(trigger_name, '-'), trigger_defn FROM SYS.SYSTRIGGER ORDER BY trigger_id");
    }

    // Compares captions without the "&" that marks a shortcut key, and gives -1 if no tab matches.
    // Callers must check for that before they use the index.
    static int TabOf(TfmDBCompileObject& editor, const QString& caption) {
        const QTabBar& tabs = editor.SubItemsFrame()->Tabs();
        for (int index = 0; index < tabs.count(); ++index)
            if (tabs.tabText(index).remove(u'&') == caption)
                return index;
        return -1;
    }

    // Puts the header first and then one entry for each row, with cells joined by "|". Two
    // triggers therefore give three entries, and callers skip the first to get at the data.
    static QStringList Rows(const TfrmGridPresentation& list) {
        QStringList rows;
        const QTreeWidget& view = *list.View();
        QStringList header;
        for (int column = 0; column < view.columnCount(); ++column)
            header << view.headerItem()->text(column);
        rows << header.join('|');
        // The iterator also walks into nested items, so rows grouped under a parent would be
        // counted too.
        for (QTreeWidgetItemIterator it(list.View()); *it; ++it) {
            QStringList cells;
            for (int column = 0; column < view.columnCount(); ++column)
                cells << (*it)->text(column);
            rows << cells.join('|');
        }
        return rows;
    }
};

TEST_F(ForeignKeyTriggers, TheReferencedTableListsThemUnderTheKeysNameAndOffersNothingToChange) {
    const QStringList stored = Stored();
    ASSERT_EQ(stored.size(), 2) << "one trigger for the action on delete, one for the action on update";
    TfmDBCompileObject& editor = Edit(Orders());
    ASSERT_NE(editor.SubItemsFrame(), nullptr);
    const int tab = TabOf(editor, "System triggers");
    ASSERT_GE(tab, 0) << "the table's lists have a tab of its system triggers";
    EXPECT_EQ(tab, TabOf(editor, "Triggers") + 1) << "beside the user's triggers";
    TfrmGridPresentation& list = SubItems(editor, tab, nullptr);
    const QStringList rows = Rows(list);
    ASSERT_EQ(rows.size(), 3) << rows.join('\n').toStdString();
    // The whole row equals the key's name, which also shows that the list has a single column: a
    // second one would add a "|".
    EXPECT_EQ(rows.mid(1), QStringList({"lines of order", "lines of order"})) << "named by their foreign key";

    // The commands depend on the focused row, so each trigger is focused and the actions are
    // updated before their state is read.
    for (const TNvObject* trigger : Orders().GetForeignKeyTriggers()->Items<TNvObject>()) {
        list.FocusObject(trigger);
        list.UpdateFrameActions();
        for (const char* command : {"acNewObject", "acDropObject", "acRenameObject"})
            EXPECT_FALSE(list.FrameActions().Find(command)->isEnabled()) << command;
    }
    // Every page is shown once, because a page that fills its controls when shown could mark the
    // editor as modified.
    for (int page = 0; page < editor.Pages().count(); ++page) {
        editor.Pages().setCurrentIndex(page);
        Settle();
    }
    Show(editor, editor.PropertiesPage());
    EXPECT_FALSE(editor.IsModified());
    EXPECT_FALSE(editor.CompileAction().isEnabled());
    editor.SubWindow()->close();
    Settle();
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    EXPECT_EQ(Stored(), stored);
}

TEST_F(ForeignKeyTriggers, OneOpensWithItsEventsAndTimingReadOnlyAndWithoutAStatementPage) {
    const QStringList stored = Stored();
    TASATable& orders = Orders();
    TMetaObject* onDelete = nullptr;
    // The events must equal tevDelete exactly, so the trigger for the update action is passed
    // over.
    for (TASAForeignKeyTrigger* trigger : orders.GetForeignKeyTriggers()->Items())
        if (trigger->GetEvents() == tevDelete)
            onDelete = trigger;
    ASSERT_NE(onDelete, nullptr);
    TfmDBCompileObject& editor = Edit(*onDelete);
    EXPECT_FALSE(editor.Pages().isTabVisible(editor.Pages().indexOf(&editor.SQLPage())));
    // A cast to a reference throws if the editor uses another kind of frame, so the test fails
    // here and not at a later row.
    auto& frame = dynamic_cast<TfrmASATriggerProperties&>(*editor.PropertiesFrame());
    EXPECT_EQ(Text(frame, "vrName"), "lines of order");
    EXPECT_EQ(frame.Grid().Value("vrEvents").toInt(), tevDelete);
    EXPECT_EQ(Text(frame, "vrType"), "1") << "After";
    // A row passes if the grid lacks it or shows it disabled. Only a row that is present and
    // enabled fails.
    for (const char* row : {"vrName", "vrEvents", "vrType", "vrSubject", "vrOrder", "vrWhenExpression", "vrNewName"})
        EXPECT_FALSE(frame.Grid().HasRow(row) && frame.Grid().IsRowEnabled(row)) << row;
    ASSERT_NE(editor.BodyFrame(), nullptr);
    EXPECT_TRUE(editor.BodyFrame()->IsReadOnly());
    for (TAction* command :
         {&editor.CompileAction(), &editor.RenameAction(), &editor.DropAction(), &editor.DuplicateAction()})
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    editor.SubWindow()->close();
    Settle();
    EXPECT_EQ(Stored(), stored);
}

TEST_F(ForeignKeyTriggers, TheyGoWithTheirKeyAndAreNoPartOfTheTablesScript) {
    TASATable& orders = Orders();
    EXPECT_EQ(orders.GetForeignKeyTriggers()->GetCount(), 2);
    EXPECT_FALSE(orders.GetCreateScript().contains("lines of order")) << orders.GetCreateScript().toStdString();
    // Dropping the constraint on another connection takes its triggers along, and the fresh call
    // to Orders() is what makes the count go from 2 to 0.
    RunElsewhere("ALTER TABLE \"order lines\" DROP CONSTRAINT \"lines of order\"");
    EXPECT_EQ(Orders().GetForeignKeyTriggers()->GetCount(), 0);
}

} // namespace
} // namespace morvane
