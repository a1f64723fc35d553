/*
 * Runs the object list frames, the list dialogs and the tree lists against real widgets and a test
 * database. The first fixture shows the tables orders and lines in a grid. Its tests move the
 * selection, trigger actions or swap the list, then compare the view, the loaded model and the
 * database. Statements sent through db_.Run go past the loaded model, so a test must load,
 * reconnect or let the frame read again before it looks for their effect. Scripts for several
 * objects are checked by running them on a second database and comparing catalogue rows. Answers
 * to prompts are queued in dialogs_ before the action that asks.
 */
#include "asa/database/asa_database.h"
#include "asa/events/asa_event.h"
#include "core/system/clipboard.h"
#include "gui/common/images.h"
#include "gui/common/interfaces.h"
#include "gui/forms/clipboard_form.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/manager/immediate_behaviour.h"
#include "gui/objects/items_frame.h"
#include "gui/objects/object_menus.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/schema/plain_kinds.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"
#include "platform/system/registry.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "widgets/layouts.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

namespace morvane {
namespace {

class ItemsFrames : public TGuiTest {
protected:
    // GO separates the batches. The names matter: orders is created first but lines sorts first,
    // so in the view row 0 is lines and row 1 is orders. The tables start without a foreign key
    // between them.
    TASATestDatabase db_{"CREATE TABLE orders (id INT PRIMARY KEY)\nGO\nCREATE TABLE lines (id INT, n INT)"};
    TDBAFormManager forms_;
    QWidget window_;
    // The window is the parent and deletes the grid. Members are destroyed in reverse order, so
    // the window and its grid go before forms_ and db_, whose objects the grid shows.
    TfrmGridPresentation* grid_ = new TfrmGridPresentation({}, &window_);

    // The behaviour manager is in place before the grid gets its list, and the window is shown
    // last, when the layout and the contents are complete.
    void SetUp() override {
        forms_.SetBehaviourManager(std::make_unique<TImmediateBehaviourManager>());
        window_.resize(800, 600);
        NewColumn(&window_)->addWidget(grid_);
        grid_->SetShowFooter(true);
        grid_->SetObjectList(Tables());
        ShowActive(window_);
    }

    // The list that owns one table is the list of all tables. The lookup gives null for an unknown
    // name, so this works only while the model holds orders.
    TNvObjectList* Tables() const { return db_.Table("orders")->GetOwnerList(); }

    // Reads the first column in display order. The iterator also goes down into child items, so a
    // comparison with a literal list checks the order and the absence of extra nodes as well as
    // the names.
    QStringList Shown() const {
        QStringList names;
        for (QTreeWidgetItemIterator it(grid_->View()); *it; ++it)
            names << (*it)->text(0);
        return names;
    }

    // Callers use the result without a null check, so the name has to be one that the frame
    // registers.
    TAction* Action(const QString& name) const { return grid_->FrameActions().Find(name); }
};

TEST_F(ItemsFrames, TheGridShowsTheListAndItsCommandsFollowTheSelection) {
    EXPECT_EQ(Shown(), QStringList({"lines", "orders"}));
    EXPECT_EQ(grid_->findChild<QLabel*>("laFooter")->text(), "Count: 2");
    // The upper-case name must find the lower-case table: the search ignores case.
    ASSERT_TRUE(grid_->LocateByName("ORDERS"));
    EXPECT_EQ(grid_->GetSelectedObject(), db_.Table("orders"));
    grid_->UpdateFrameActions();
    EXPECT_TRUE(Action("acDropObject")->isEnabled());
    EXPECT_TRUE(Action("acRenameObject")->isEnabled());
    EXPECT_FALSE(Action("acMoveUp")->isVisible()) << "tables have no order of their own";
    // No UpdateFrameActions follows, unlike after the move of the selection above. The actions
    // must already be disabled when SetReadOnly returns.
    grid_->SetReadOnly(true);
    EXPECT_FALSE(Action("acDropObject")->isEnabled());
    EXPECT_FALSE(Action("acNewObject")->isEnabled());
    Screenshots(window_, "items_grid");
    EXPECT_FALSE(grid_->GetPlacementKey().isEmpty());
}

TEST_F(ItemsFrames, EachCommandOfEachKindShowsAPictureOfItsOwn) {
    // QIcon has no comparison, so the icon is drawn at 16 by 16 and compared as an image, pixel by
    // pixel.
    const auto picture = [this](const char* action) { return Action(action)->icon().pixmap(16, 16).toImage(); };
    const auto commands = [&] {
        grid_->UpdateFrameActions();
        return std::vector<QImage>{picture("acNewObject"), picture("acEditObject"), picture("acDropObject")};
    };
    ASSERT_TRUE(grid_->LocateByName("orders"));
    const std::vector<QImage> tables = commands();
    grid_->SetObjectList(db_.Table("lines")->GetFields());
    ASSERT_TRUE(grid_->LocateByName("id"));
    const std::vector<QImage> columns = commands();
    Screenshots(window_, "items_column_commands");
    // Pictures 66 and 67 stand for groups, and once stood for the column's New and Edit as well.
    const QImage group = ObjectImage(66).pixmap(16, 16).toImage();
    // With three commands, the pairs 0-1, 1-2 and 0-2 cover every combination within one kind.
    for (const auto& kind : {tables, columns}) {
        EXPECT_NE(kind[0], kind[1]);
        EXPECT_NE(kind[1], kind[2]);
        EXPECT_NE(kind[0], kind[2]);
        for (const QImage& command : kind) {
            EXPECT_FALSE(command.isNull());
            EXPECT_NE(command, group);
        }
    }
    // Between the kinds, a command is compared with its counterpart alone: New with New, Edit with
    // Edit, Drop with Drop. New of a table and Edit of a column may still look alike as far as
    // this test goes.
    for (int index = 0; index < 3; ++index)
        EXPECT_NE(tables[index], columns[index]) << index;
}

TEST_F(ItemsFrames, EveryKindThatTheOutlineAndTheTreeNameHasAPicture) {
    // The prototype of a class answers for its picture and caption, so the database needs no view,
    // index or table space of its own for this check.
    for (const TNvClassRef kind : {TMetaTable::StaticClass(), TMetaView::StaticClass(), TMetaIndex::StaticClass(),
                                   TMetaNameSpace::StaticClass(), TMetaTableSpace::StaticClass()}) {
        EXPECT_FALSE(ObjectImage(kind->Prototype().GetClassImageIndex()).pixmap(16, 16).isNull())
            << kind->Prototype().GetClassLocalizedCaption().toStdString();
    }
}

TEST_F(ItemsFrames, AStoredLayoutThatCannotBeReadLeavesTheColumnsAsTheyAre) {
    // The width of the first column that a new frame of the list has, after its layout has been restored.
    const auto firstWidth = [this] {
        // A fresh frame is needed for each measurement, because the layout is read back when a
        // frame gets its list. It is a local, so it is gone again before the next measurement.
        TfrmGridPresentation again({}, &window_);
        again.SetObjectList(Tables());
        EXPECT_EQ(again.View()->topLevelItemCount(), 2);
        return again.View()->header()->sectionSize(0);
    };
    // Measured before the test writes any layout, this is the width that each unreadable value
    // must leave in place.
    const int width = firstWidth();
    // One value has the wrong type, one has the right type but is no header state, and one is a
    // number. In the byte string, the space after \xff also ends the escape; a b directly behind
    // it would be read as another hexadecimal digit.
    const std::vector<std::pair<const char*, TRegistryValue>> layouts = {
        {"of another type", QString("wide")}, {"of broken bytes", QByteArray("\x01\xff broken")}, {"a number", 7}};
    for (const auto& [name, layout] : layouts) {
        // The value is written under the key of grid_. The new frame shows the same list, and the
        // test counts on it reading from that same key.
        TRegistryKey(grid_->GetPlacementKey()).Write("Header", layout);
        // Starts at 0, so a throw also fails the comparison of widths below instead of passing
        // with an old value.
        int restored = 0;
        EXPECT_NO_THROW(restored = firstWidth()) << name;
        EXPECT_EQ(restored, width) << name;
    }
}

TEST_F(ItemsFrames, SeveralTablesAreEditedAtOnceButColumnsOneAtATime) {
    grid_->SetMultiSelect(true);
    grid_->SelectAll();
    ASSERT_EQ(grid_->GetSelectedCount(), 2);
    EXPECT_TRUE(grid_->CanEditObject());
    // Multiple selection stays on when the list is replaced. The table has the two columns id and
    // n, so the count is 2 again and the different answer comes from the kind of object, not from
    // the number.
    grid_->SetObjectList(db_.Table("lines")->GetFields());
    grid_->SelectAll();
    ASSERT_EQ(grid_->GetSelectedCount(), 2);
    EXPECT_FALSE(grid_->CanEditObject());
    // Focusing one row ends the selection of both columns, which makes editing possible again.
    grid_->SetFocusedIndex(1);
    EXPECT_TRUE(grid_->CanEditObject());
}

TEST_F(ItemsFrames, TheScriptsOfTheSelectionAreReadFromTheDatabase) {
    grid_->LocateByName("lines");
    // Goes straight to the database, so the loaded table does not know the column note yet. The
    // script can contain it only if the frame reads the table again first.
    db_.Run("ALTER TABLE lines ADD note VARCHAR(10)");
    const QString script = grid_->GetSelectedScripts();
    EXPECT_TRUE(script.contains("CREATE TABLE")) << script;
    EXPECT_TRUE(script.contains("note")) << "read again before the script is written";
    // The mark is left on the selected table alone, which shows that orders was not drawn into the
    // work.
    EXPECT_TRUE(db_.Table("lines")->IsMarked());
    EXPECT_FALSE(db_.Table("orders")->IsMarked());
}

TEST_F(ItemsFrames, TheScriptsOfTheSelectionCommentEachObjectOnceAndReplayInKeyOrder) {
    // lines comes first by name but needs orders for its key.
    db_.Run("COMMENT ON TABLE orders IS 'it''s \"the\"\nheads'\nGO\nCOMMENT ON COLUMN lines.n IS 'n''s'\nGO\n"
            "ALTER TABLE lines ADD FOREIGN KEY (n) REFERENCES orders (id)");
    // The comments and the key were made behind the model, so it is loaded again and the grid gets
    // the new list before anything is selected.
    db_.Load();
    grid_->SetObjectList(Tables());
    grid_->SetMultiSelect(true);
    grid_->SelectAll();
    const QString script = grid_->GetSelectedScripts();
    // The table comment holds a single quote, double quotes and a line break, and the column
    // comment holds a quote too. The counts catch a comment written twice; the replay below
    // catches wrong quoting.
    EXPECT_EQ(script.count("COMMENT ON TABLE"), 1) << script;
    EXPECT_EQ(script.count("COMMENT ON COLUMN"), 1) << script;
    EXPECT_FALSE(script.contains("ALTER OWNER")) << "the tables keep the owner that they are created by";

    // An empty database under a second file name, so it can be open beside db_. A table created in
    // the wrong order or a badly quoted text would make the replay fail or differ.
    TASATestDatabase copy({}, "copy.db");
    copy.Run(script);
    // A remark belongs to a table or to a column, so one of the two joins finds nothing for it.
    // Inner joins would lose both kinds of row; the left joins keep them.
    const QString remarks = "SELECT COALESCE(t.table_name || '.' || c.column_name, t.table_name), r.remarks "
                            "FROM SYS.SYSREMARK r LEFT JOIN SYS.SYSTAB t ON t.object_id = r.object_id "
                            "LEFT JOIN SYS.SYSTABCOL c ON c.object_id = r.object_id ORDER BY 1";
    EXPECT_EQ(copy.Rows(remarks), db_.Rows(remarks));
    const QString keys = "SELECT COUNT(*) FROM SYS.SYSFKEY";
    EXPECT_EQ(copy.Rows(keys), db_.Rows(keys));
}

// Neither table refers to the other here, so the name orders has no proper reason to appear in the
// script of lines.
TEST_F(ItemsFrames, TheListScriptHoldsOnlyTheSelectedObjects) {
    grid_->LocateByName("lines");
    const QString script = grid_->GetListScript();
    EXPECT_TRUE(script.contains("CREATE TABLE")) << script;
    EXPECT_TRUE(script.contains("lines")) << script;
    EXPECT_FALSE(script.contains("orders")) << script;
}

// Because lines and orders form a ring, no order of the tables lets each key be created together
// with its table. Both tables have to exist before the key that closes the ring is added.
TEST_F(ItemsFrames, ScriptsOfTablesWhoseKeysReferToLaterOnesOrToEachOtherRunOnAFreshDatabase) {
    // By name items comes first yet refers to lines, and lines and orders refer to each other.
    db_.Run("CREATE TABLE items (id INT PRIMARY KEY, line INT)\nGO\nALTER TABLE lines ADD PRIMARY KEY (id)\nGO\n"
            "ALTER TABLE orders ADD line INT\nGO\nALTER TABLE lines ADD FOREIGN KEY (n) REFERENCES orders (id)\nGO\n"
            "ALTER TABLE orders ADD FOREIGN KEY (line) REFERENCES lines (id)\nGO\n"
            "ALTER TABLE items ADD FOREIGN KEY (line) REFERENCES lines (id)\nGO\nCOMMENT ON TABLE lines IS 'ring'");
    db_.Load();
    grid_->SetObjectList(Tables());
    grid_->SetMultiSelect(true);
    // Compares names instead of ids, which may differ between the databases. The expected rows are
    // items to lines, lines to orders and orders to lines.
    const QString keys = "SELECT t.table_name, p.table_name FROM SYS.SYSFKEY k JOIN SYS.SYSTAB t ON "
                         "t.table_id = k.foreign_table_id JOIN SYS.SYSTAB p ON p.table_id = k.primary_table_id "
                         "ORDER BY 1, 2";
    const QString remarks = "SELECT t.table_name, r.remarks FROM SYS.SYSREMARK r JOIN SYS.SYSTAB t ON "
                            "t.object_id = r.object_id ORDER BY 1";
    // Both ways of writing a script go through the same checks, called through pointers to member
    // functions.
    for (const auto& script : {&TfrmItems::GetListScript, &TfrmItems::GetSelectedScripts}) {
        // Selected again in each pass, so the second script does not depend on what the first one
        // left selected.
        grid_->SelectAll();
        const QString text = (grid_->*script)();
        // Declared inside the loop, so each script meets an empty database and the copy is closed
        // before the next pass opens the same file name.
        TASATestDatabase copy({}, "copy.db");
        copy.Run(text);
        EXPECT_EQ(copy.Rows(keys), db_.Rows(keys)) << text;
        EXPECT_EQ(copy.Rows(remarks), db_.Rows(remarks)) << text;
    }
}

TEST_F(ItemsFrames, ScriptsOfViewsComeAfterTheViewsTheyUse) {
    // The names go against the dependency: aa sorts first but selects from zz. A script in name
    // order would fail at its first statement.
    db_.Run("CREATE VIEW zz AS SELECT id FROM orders\nGO\nCREATE VIEW aa AS SELECT id FROM zz");
    db_.Load();
    grid_->SetObjectList(db_.Database().FindView("aa")->GetOwnerList());
    grid_->SetMultiSelect(true);
    const QString views =
        "SELECT t.table_name FROM SYS.SYSTAB t JOIN SYS.SYSVIEW v ON v.view_object_id = t.object_id ORDER BY 1";
    for (const auto& script : {&TfrmItems::GetListScript, &TfrmItems::GetSelectedScripts}) {
        grid_->SelectAll();
        const QString text = (grid_->*script)();
        // The list holds views alone, so their scripts do not create orders. The copy must have it
        // beforehand, since zz reads from it.
        TASATestDatabase copy("CREATE TABLE orders (id INT PRIMARY KEY)", "copy.db");
        copy.Run(text);
        EXPECT_EQ(copy.Rows(views), db_.Rows(views)) << text;
    }
}

TEST_F(ItemsFrames, ADescriptionIsOfferedWhereTheEditorOfTextsIsAndGoesToTheDatabase) {
    grid_->LocateByName("orders");
    grid_->UpdateFrameActions();
    EXPECT_TRUE(Action("acDescribeObject")->isVisible());
    EXPECT_FALSE(Action("acDescribeObject")->isEnabled()) << "no editor of texts is registered";
    QString shown;
    // Stands in for the editor: it changes the text through the reference and returns true to
    // accept it. The lambda refers to the local shown while forms_ outlives the test body, so it
    // must not be called after the test ends.
    forms_.Factories.EditText = [&](QString& text, const QString& caption, bool readOnly, int) {
        shown = caption;
        EXPECT_FALSE(readOnly);
        text = "Orders of the shop";
        return true;
    };
    // The action was last judged without an editor, so its state has to be worked out again before
    // it can be triggered.
    grid_->UpdateFrameActions();
    ASSERT_TRUE(Action("acDescribeObject")->isEnabled());
    Action("acDescribeObject")->trigger();
    EXPECT_EQ(shown, Action("acDescribeObject")->text());
    // Reading over a new connection proves that the text was stored, not merely set on the loaded
    // object.
    db_.Reconnect();
    EXPECT_EQ(db_.Table("orders")->GetComment(), "Orders of the shop");
}

TEST_F(ItemsFrames, PasteIsOfferedForObjectsOfTheListsKindOnly) {
    grid_->View()->setFocus();
    TClipboard& clipboard = GetClipboard();
    // Puts the path of an object on the clipboard in the object format, as UTF-8, and asks the
    // grid whether it would take it. The old contents are cleared first, so the answer concerns
    // this object alone.
    const auto offer = [&](const TNvObject& object) {
        clipboard.Open();
        clipboard.Clear();
        clipboard.SetBuffer(kObjectClipboardFormat, object.GetObjectPath().toUtf8());
        clipboard.Close();
        return grid_->CanPaste();
    };
    EXPECT_TRUE(offer(*db_.Table("orders")));
    // A column is an object with a path as well, but the grid lists tables, so the kind decides.
    EXPECT_FALSE(offer(*db_.Table("orders")->GetFields()->GetFirstItem()));
    grid_->SetReadOnly(true);
    EXPECT_FALSE(offer(*db_.Table("orders")));
}

TEST_F(ItemsFrames, TheMainWindowsCopyAndPasteReachTheFrameAndCopyTheObject) {
    grid_->View()->setFocus();
    grid_->LocateByName("orders");
    // The main window asks the focused control, or the frame that holds it, for its clipboard commands.
    IClipboardRoutines* commands = FindControlOffering<IClipboardRoutines>(grid_->View());
    // The search starts at the tree widget and has to climb to the frame, which is the one that
    // offers the commands.
    ASSERT_EQ(commands, grid_);
    ASSERT_TRUE(commands->CanCopy());
    EXPECT_FALSE(commands->CanCut());
    commands->Copy();
    TClipboard& clipboard = GetClipboard();
    // One copy fills two formats: the path, which a list can paste as an object, and the plain
    // name for text editors.
    EXPECT_EQ(QString::fromUtf8(clipboard.GetBuffer(kObjectClipboardFormat)), db_.Table("orders")->GetObjectPath());
    EXPECT_EQ(clipboard.GetAsText(), "orders");

    ASSERT_TRUE(commands->CanPaste());
    // Pasting a table into its own list makes another table. The test checks the count, 2 becoming
    // 3, and leaves the name of the copy open.
    commands->Paste();
    EXPECT_EQ(Tables()->GetCount(), 3) << "the copy is in the database: the list was read from it again";
    EXPECT_EQ(Shown().size(), 3);

    grid_->SetMultiSelect(true);
    ASSERT_TRUE(commands->CanSelectAll());
    commands->SelectAll();
    EXPECT_FALSE(commands->CanCopy()) << "one object at a time";
}

/// Counts the tables that it ran on.
class TCountTablesCommand : public TNvObjectCommand {
public:
    // Changes the caption only; the other kinds of text still come from the base class.
    QString GetDescriptionText(int kind) const override {
        return kind == acCaption ? "Count tables" : TNvObjectCommand::GetDescriptionText(kind);
    }
    // Points to a counter that the test owns. It must be set before the command runs, because
    // Execute uses it unchecked.
    int* Runs = nullptr;

protected:
    void Execute() override {
        // Adds one for each target, not for each run: with two tables selected, a single run would
        // add 2.
        ForEachTarget([this](TNvObject&) { ++*Runs; });
    }
};

TEST_F(ItemsFrames, TheContextMenuOffersTheObjectCommandsAfterPasteForTheSelection) {
    TNvCommandRegistry registry;
    int runs = 0;
    TOwned<TCountTablesCommand> command = Create<TCountTablesCommand>();
    // Set before the registration, which moves the command away and leaves the local pointer
    // empty.
    command->Runs = &runs;
    registry.Register(std::move(command));
    grid_->SetCommandRegistry(&registry);
    grid_->LocateByName("orders");
    QMenu menu;
    grid_->BuildContextMenu(&menu);
    QList<QAction*> items = menu.actions();
    // Without the separators, the entry after Paste is the next command even where a line is drawn
    // between them. The captions are taken from the filtered list, so an index is valid for both.
    items.removeIf([](const QAction* item) { return item->isSeparator(); });
    QStringList captions;
    for (const QAction* item : items)
        captions << item->text();
    const qsizetype paste = captions.indexOf("Paste");
    ASSERT_GE(paste, 0) << captions.join("|").toStdString();
    // value() gives an empty string when Paste is the last entry, so the test stops here instead
    // of reading past the end below.
    ASSERT_EQ(captions.value(paste + 1), "Count tables") << captions.join("|").toStdString();
    items[paste + 1]->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(ItemsFrames, ObjectsDraggedFromAnotherViewAreDroppedOnTheItemUnderThePoint) {
    TfrmGridPresentation other({}, &window_);
    other.SetObjectList(Tables());
    other.LocateByName("lines");
    const std::unique_ptr<QMimeData> fromOther = other.CreateDragObject();
    grid_->LocateByName("lines");
    const std::unique_ptr<QMimeData> fromSelf = grid_->CreateDragObject();
    // Item 1 is orders, since the rows are sorted by name. The rectangle is in viewport
    // coordinates, as is the point below, which lies 5 pixels above the bottom edge and so under
    // both rows.
    const QPoint onOrders = grid_->View()->visualItemRect(grid_->View()->topLevelItem(1)).center();
    const QPoint belowItems(5, grid_->View()->viewport()->height() - 5);
    QMimeData plain;

    EXPECT_FALSE(grid_->CanDropAt(fromOther.get(), onOrders)) << "no kind takes dropped objects by default";
    TNvObject* target = nullptr;
    QStringList dropped;
    // Agrees to everything, so the refusals that follow come from the frame itself: its own drag,
    // a point without an item, and data that holds no objects.
    grid_->OnDragOver = [](const TDragNvObject&, TNvObject&) { return true; };
    grid_->OnDragDrop = [&](const TDragNvObject& drag, TNvObject& on) {
        target = &on;
        for (int i = 0; i < drag.Objects.GetCount(); ++i)
            dropped << drag.Objects.GetItem(i)->GetName();
    };
    EXPECT_FALSE(grid_->CanDropAt(fromSelf.get(), onOrders)) << "not on the view that it came from";
    EXPECT_FALSE(grid_->CanDropAt(fromOther.get(), belowItems));
    EXPECT_FALSE(grid_->CanDropAt(&plain, onOrders));
    ASSERT_TRUE(grid_->DropAt(fromOther.get(), onOrders));
    EXPECT_EQ(target, db_.Table("orders"));
    EXPECT_EQ(dropped, QStringList{"lines"});
}

TEST_F(ItemsFrames, ADropIsAskedAndGoesToTheDatabase) {
    grid_->LocateByName("lines");
    // The question has OK and Cancel where the object can be dropped with cascade, and Yes and No
    // otherwise, so the queued answer has to follow the kind.
    dialogs_.Buttons = {db_.Table("lines")->SupportsCascadeDrop() ? "Cancel" : "No"};
    EXPECT_FALSE(grid_->DropSelected());
    EXPECT_EQ(Shown(), QStringList({"lines", "orders"}));
    dialogs_.Buttons = {db_.Table("lines")->SupportsCascadeDrop() ? "OK" : "Yes"};
    EXPECT_TRUE(grid_->DropSelected());
    EXPECT_EQ(Shown(), QStringList{"orders"});
    // A table that is missing from the view might still be in the database. After a reconnect, the
    // null result shows that it is really gone.
    db_.Reconnect();
    EXPECT_EQ(db_.Table("lines"), nullptr);
}

TEST_F(ItemsFrames, AFailedDropShowsTheListThatTheDatabaseHolds) {
    grid_->LocateByName("lines");
    // Drops the table behind the frame, which still shows and selects it. The drop that follows is
    // therefore refused by the database.
    db_.Run("DROP TABLE lines\nGO\nCREATE TABLE later (id INT)");
    grid_->UpdateFrameActions();
    // The model has not been read again, so the lookup still finds lines although the database has
    // lost it.
    dialogs_.Buttons = {db_.Table("lines")->SupportsCascadeDrop() ? "OK" : "Yes"};
    Action("acDropObject")->trigger();
    EXPECT_EQ(dialogs_.Messages.size(), 2) << "asked, then the refusal: " << dialogs_.Messages.join('\n').toStdString();
    EXPECT_EQ(Shown(), QStringList({"later", "orders"})) << "the list is read again after the refused drop";
}

TEST_F(ItemsFrames, ChangesOfTheListInsideAnUpdateAreShownWhenItEnds) {
    // A local class cannot use the automatic variables of the function around it, so the counter
    // is static. It is reset below because it would keep its value if the test ran again in the
    // same process.
    static int hooks;
    hooks = 0;
    class THooked : public TfrmGridPresentation {
    protected:
        void BeginUpdateHook() override { ++hooks; }
        void EndUpdateHook() override { hooks += 10; }
    };
    auto* hooked = new THooked;
    // Adding it to the layout makes the window its parent, which then deletes it.
    window_.layout()->addWidget(hooked);
    hooked->SetObjectList(Tables());
    hooked->BeginUpdate();
    hooked->BeginUpdate();
    db_.Run("CREATE TABLE later (id INT)");
    // Reads the table list again while two updates are open. The model has three tables from here
    // on, but the view must keep showing two.
    forms_.GetBehaviourManager().RefreshDetails(*Tables());
    hooked->EndUpdate();
    EXPECT_EQ(hooked->View()->topLevelItemCount(), 2) << "the inner end leaves the view alone";
    hooked->EndUpdate();
    EXPECT_EQ(hooked->View()->topLevelItemCount(), 3) << "the outer end shows what changed meanwhile";
    // Two begins add 1 each and two ends add 10 each: 1 + 1 + 10 + 10 = 22. The hooks thus run for
    // the inner pair too; if they ran for the outer pair alone, the sum would be 11.
    EXPECT_EQ(hooks, 22);
}

TEST_F(ItemsFrames, AnEventIsDisabledAndEnabledInTheDatabase) {
    db_.Run("CREATE EVENT nightly SCHEDULE s1 START TIME '1:00' HANDLER BEGIN END");
    // A cast to a reference throws for another kind of database, where a pointer would become null
    // and be used.
    auto& events = *dynamic_cast<TASADatabase&>(db_.Database()).GetEvents();
    grid_->SetObjectList(&events);
    const auto enabled = [this] { return db_.Rows("SELECT enabled FROM SYS.SYSEVENT WHERE event_name = 'nightly'"); };
    // One action switches both ways: a new event is enabled, so the first trigger gives N and the
    // second Y. The event is located again in each pass, so nothing depends on the selection
    // surviving the first switch.
    for (const char* expected : {"N", "Y"}) {
        ASSERT_TRUE(grid_->LocateByName("nightly"));
        grid_->UpdateFrameActions();
        ASSERT_TRUE(Action("acEnableObject")->isEnabled());
        Action("acEnableObject")->trigger();
        EXPECT_EQ(enabled(), QStringList{expected}) << dialogs_.Messages.join('\n').toStdString();
    }
}

TEST_F(ItemsFrames, RenameAndRefreshReachTheDatabase) {
    grid_->LocateByName("lines");
    dialogs_.Texts = {"items"};
    EXPECT_TRUE(grid_->RenameObject());
    // The query fails unless the database itself knows the new name. The table is empty, hence the
    // 0.
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM items"), QStringList{"0"});
    EXPECT_EQ(Shown(), QStringList({"items", "orders"}));

    db_.Run("CREATE TABLE later (id INT)");
    grid_->RefreshItems();
    EXPECT_EQ(Shown(), QStringList({"items", "later", "orders"}));
    EXPECT_EQ(grid_->GetSelectedObject()->GetName(), "items") << "the selection stays";
}

TEST_F(ItemsFrames, ATreePresentationHangsObjectsUnderTheirContainers) {
    TfrmColumnPresentation tree(std::make_unique<TDependenciesController>());
    tree.SetObjectList(db_.Table("lines")->GetFields());
    EXPECT_EQ(tree.View()->topLevelItemCount(), 2);
    EXPECT_EQ(tree.View()->headerItem()->text(1), "Type");

    TfrmOwnObjectsPresentation own;
    own.SetObjectList(Tables());
    // This presentation adds a level: one node for the database with both tables under it, where
    // the column tree above has its objects at the top. The assertion guards the use of item 0.
    ASSERT_EQ(own.View()->topLevelItemCount(), 1);
    const QTreeWidgetItem* group = own.View()->topLevelItem(0);
    EXPECT_EQ(group->text(0), "Objects from database [" + db_.Database().GetDisplayName() + "]");
    EXPECT_EQ(group->childCount(), 2);
}

} // namespace
} // namespace morvane

#include "gui/manager/list_dialogs.h"
#include "widgets/extra_dual_list.h"

#include <QListWidget>
#include <QToolButton>

namespace morvane {
namespace {

using ListDialogs = TGuiTest;

TEST_F(ListDialogs, TheChosenNamesComeBackInTheirOrder) {
    // Serves as input and output: c starts in the right list, so a and b are left to choose from.
    QStringList selection{"c"};
    DriveModal(
        [&] {
            EXPECT_TRUE(SelectItems("Columns", {"a", "b", "c"}, "Available", "Selected", selection));
        },
        [](QWidget& dialog) {
            auto& lists = *dialog.findChild<TExtraDualList*>("lsItems");
            EXPECT_EQ(lists.LeftList()->count(), 2);
            // Row 1 on the left is b. Moving it gives c, b on the right; the step up then turns
            // that into b, c, which is what must come back.
            lists.LeftList()->item(1)->setSelected(true);
            lists.findChild<QToolButton*>("bToRight")->click();
            lists.RightList()->setCurrentRow(1);
            lists.findChild<QToolButton*>("bUp")->click();
            Screenshots(dialog, "select_items");
            Click(dialog, "OK");
        });
    EXPECT_EQ(selection, QStringList({"b", "c"}));
}

TEST_F(ListDialogs, TheWaitWindowShowsItsMessageUntilHidden) {
    manager_.ShowWaitWindow("Refreshing Metadata...");
    ASSERT_NE(manager_.WaitWindow(), nullptr);
    EXPECT_EQ(manager_.WaitWindow()->findChild<QLabel*>("laMessage")->text(), "Refreshing Metadata...");
    Screenshots(*manager_.WaitWindow(), "wait_window");
    manager_.HideWaitWindow();
    QApplication::processEvents();
    EXPECT_EQ(manager_.WaitWindow(), nullptr);
}

} // namespace
} // namespace morvane

#include "gui/frames/tree_list.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/tables/field.h"

namespace morvane {
namespace {

TEST_F(ListDialogs, ATreeListTakesColumnsAtAnyPlaceAndKeepsTheDataOfItsNodes) {
    TfrmcxTreeList list;
    list.Setup({.MultiSelect = true, .ShowRoot = false});
    list.AddColumn("name", "Name");
    list.AddColumn("type", "Type");
    // Inserted at place 0 as a hidden column, it pushes name to 1 and type to 2. Callers should
    // therefore ask ColumnIndex instead of keeping an index across an insertion.
    EXPECT_EQ(list.AddColumn("id", "Id", false, 0), 0);
    EXPECT_EQ(list.ColumnIndex("type"), 2);
    EXPECT_EQ(list.Tree()->headerItem()->text(1), "Name");
    EXPECT_TRUE(list.Tree()->isColumnHidden(0));
    list.BeginUpdate();
    // The values follow the present column order and include the hidden id. The last argument, 7,
    // is kept as user data on the first column of the node.
    QTreeWidgetItem* first = list.AddNode(nullptr, {"1", "id", "INTEGER"}, {}, 7);
    list.AddNode(nullptr, {"2", "name", "VARCHAR(40)"});
    list.EndUpdate();
    EXPECT_EQ(list.NodeCount(), 2);
    EXPECT_EQ(list.Node(0)->data(0, Qt::UserRole).toInt(), 7);
    list.SelectAll();
    EXPECT_EQ(list.SelectedNodes().size(), 2);
    // Asked before the node is removed, because the pointer is not to be used afterwards.
    EXPECT_TRUE(list.IsSelected(first));
    list.RemoveNode(first);
    EXPECT_EQ(list.NodeCount(), 1);
    list.RemoveAllNodes();
    EXPECT_EQ(list.NodeCount(), 0);
}

class TypeTree : public TGuiTest {
protected:
    TASATestDatabase db_{"CREATE DOMAIN amount NUMERIC(12,2)\nGO\nCREATE TABLE t (id INT)"};
};

TEST_F(TypeTree, OffersTheDialectsTypesAndTheDomainsWhereTheyFit) {
    manager_.SetBehaviourManager(std::make_unique<TImmediateBehaviourManager>());
    TcxTypeTreeList tree;
    tree.SetDatabase(&db_.Database());
    // The context is a column, a place where a domain may be used as the type, so amount has to be
    // on offer beside the types of the dialect.
    tree.SetTypeContext(TMetaField::StaticClass());
    EXPECT_TRUE(tree.FocusType("varchar"));
    // Compared in upper case, so the test does not depend on how the dialect spells its types.
    EXPECT_EQ(tree.GetSelectedTypeText().toUpper(), "VARCHAR");
    EXPECT_EQ(tree.GetSelectedType(), nullptr) << "a type of the dialect is no object";
    ASSERT_TRUE(tree.FocusType("amount"));
    ASSERT_NE(tree.GetSelectedType(), nullptr);
    EXPECT_EQ(tree.GetSelectedType()->GetName(), "amount");
    QStringList closes;
    // The tree does not close anything itself but reports the wish: Return asks to close with the
    // choice accepted, Escape without it.
    tree.OnCloseRequest = [&](bool accepted) { closes << (accepted ? "ok" : "cancel"); };
    QTest::keyClick(tree.Tree(), Qt::Key_Return);
    QTest::keyClick(tree.Tree(), Qt::Key_Escape);
    EXPECT_EQ(closes, QStringList({"ok", "cancel"}));
}

} // namespace
} // namespace morvane
