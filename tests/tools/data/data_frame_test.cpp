/*
 * Exercises the data frame against a real database filled from kScript: paging, simple mode,
 * editing, lookups, BLOBs, layouts, menus and the record input form. A test usually opens a query
 * with Open, hands it to the frame with Show, acts through the grid, an action or a modal window,
 * and then reads the table back through db_.Rows to see what was really stored. Action states are
 * refreshed by DoUpdate, so it has to run between a change and a check of what is enabled or
 * visible. The grid options are shared by the tests, so whatever a test changes there must be put
 * back.
 */
#include "gui/forms/form_base.h"
#include "gui/frames/info_panel.h"
#include "gui/grids/data_grid/grid_frame.h"
#include "gui/grids/data_grid/grid_views.h"
#include "gui/grids/data_grid/popup_grid.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/connection/eng_dataset.h"
#include "metadata/connection/sql_monitor.h"
#include "metadata/data/dataset_metadata.h"
#include "metadata/profiles/profile.h"
#include "metadata/profiles/profile_options.h"
#include "metadata/profiles/profile_storage.h"
#include "platform/data/data_source.h"
#include "platform/system/clock.h"
#include "platform/system/registry.h"
#include "settings/option_groups/dba_groups.h"
#include "settings/option_groups/dba_settings.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/blob/blob_edit.h"
#include "tools/blob/blob_frame.h"
#include "tools/blob/blob_views.h"
#include "tools/blob/setup_blob_presentation.h"
#include "tools/data/data_forms.h"
#include "tools/data/data_frame.h"
#include "tools/data/data_input_form.h"
#include "tools/data/limit_navigator.h"
#include "widgets/hex/hex_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSizeGrip>
#include <QTabBar>
#include <QVBoxLayout>

namespace morvane {
namespace {

// Builds one INSERT for count consecutive ids. Rows(2, 7) yields (7, 'name 7', 0) and (8, 'name
// 8', 1), the last value being the id modulo 7. A count of zero would leave VALUES without a row,
// which is not valid SQL.
QString Rows(int count, int from = 1) {
    QStringList values;
    for (int id = from; id < from + count; ++id)
        values += QString("(%1, 'name %1', %2)").arg(id).arg(id % 7);
    return "INSERT INTO items VALUES " + values.join(", ");
}

// The tables differ in what the frame has to work out from them: loose has no key, sales refers to
// regions by two columns, notes holds a text and a binary BLOB, and events has an empty timestamp.
// The regions go in before the sale, because the foreign key needs the row (1, 1) to exist. The
// 2500 items form the last batch.
const QString kScript = QString(R"(
CREATE TABLE items (id INT PRIMARY KEY, name VARCHAR(20), kind INT)
GO
CREATE TABLE loose (a INT, b VARCHAR(40))
GO
INSERT INTO loose VALUES (1, 'abc')
GO
CREATE TABLE regions (region INT, id INT, name VARCHAR(20), PRIMARY KEY (region, id))
GO
CREATE TABLE sales (id INT PRIMARY KEY, region INT, customer INT,
                    FOREIGN KEY (region, customer) REFERENCES regions (region, id))
GO
INSERT INTO regions VALUES (1, 1, 'north one'), (2, 5, 'south five')
GO
INSERT INTO sales VALUES (1, 1, 1)
GO
CREATE TABLE notes (id INT PRIMARY KEY, body LONG VARCHAR, picture LONG BINARY)
GO
INSERT INTO notes VALUES (1, 'first line', NULL)
GO
CREATE TABLE events (id INT PRIMARY KEY, at TIMESTAMP)
GO
INSERT INTO events VALUES (1, NULL)
GO
)") + Rows(2500);

/// A window with a place of its own in the registry, as the windows that show a grid have.
class THost : public TfmBase {
public:
    THost() : TfmBase(nullptr, {}) {}
    // The input form joins this key and the section below into "Software\\Morvane
    // Tests\\Host\\Grid\\". Tests that let a window store its state here delete the "Morvane
    // Tests" branch at their end.
    QString GetStorageKey() const override { return "Software\\Morvane Tests\\Host"; }
    QString GetStorageSection() const override { return "Grid"; }
};

// Holds the database, the form manager, a host window and the frame under test, which is created
// without a dataset. Show may be called repeatedly in one test to move the same frame to another
// result.
class DataFrame : public TGuiTest {
protected:
    DataFrame() {
        // The factories must be filled before a frame asks for its forms. Some tests later replace
        // single slots in forms_.Factories to record the calls instead of opening a window.
        RegisterDataForms(forms_.Factories);
        // Both settings live in the shared options, so they are remembered here and written back
        // in the destructor, even when a test fails halfway.
        options_ = {Options().AllwaysUseFullMode, Options().DisplaySimpleModeNotification};
        host_.setLayout(new QVBoxLayout);
        host_.resize(800, 600);
        frame_ = forms_.CreateDataFrame(&host_, nullptr);
    }
    ~DataFrame() override {
        Options().AllwaysUseFullMode = options_.first;
        Options().DisplaySimpleModeNotification = options_.second;
    }

    // Returns the live options, not a copy: an assignment through this reference stays in force
    // after the test unless it is undone.
    static TDBAGrids& Options() { return *GetDBAOptions().GetDBAProperties()->DBAGrids(); }

    // Opens a query on the fixture's connection and keeps the dataset until the test ends. The
    // vector holds pointers, so a reference returned earlier stays valid when a later call makes
    // the vector grow.
    TEngDataset& Open(const QString& sql) {
        datasets_.push_back(std::make_unique<TEngDataset>(&db_.Connection()));
        TEngDataset& dataset = *datasets_.back();
        dataset.SetSQL(sql);
        dataset.Open();
        // Turns a failed Open into an error at this point, rather than letting a test go on with
        // an empty frame.
        dataset.RaiseError();
        return dataset;
    }

    // Without a navigator the frame shows the result as one piece; with one it also shows the
    // paging bar. The source tells it which table or other container the rows came from.
    void Show(TEngDataset& dataset, ILimitNavigator* navigator = nullptr, const IDataContainer* source = nullptr) {
        frame_->SetDataSet(&dataset, &db_.Database(), true, true, false, navigator, &metadata_, source);
    }

    /// The grid's view, in the active window, with the focus on that cell, as a user's click leaves it.
    TBandedTableView& FocusInGrid(int row, int column) {
        host_.show();
        // Qt gives the keyboard focus only within the active window, so the host is shown and
        // activated before the view asks for it.
        QApplication::setActiveWindow(&host_);
        auto& view = frame_->GetGrid().TableView();
        frame_->GetGrid().FocusCell(row, column);
        view.setFocus();
        Settle();
        return view;
    }

    /// What the action pump does before a menu opens.
    void DoUpdate() {
        host_.show();
        UpdateAllActions();
    }

    // First is AllwaysUseFullMode, second DisplaySimpleModeNotification; constructor and
    // destructor rely on this order.
    std::pair<bool, bool> options_;
    // Members are destroyed from the last to the first: the datasets go while the host, the form
    // manager and the connection they use still exist, and the database goes after its metadata.
    TASATestDatabase db_{kScript};
    TEngDatasetMetadata metadata_{&db_.Database()};
    TDBAFormManager forms_;
    QWidget host_;
    TfrmData* frame_;
    std::vector<std::unique_ptr<TEngDataset>> datasets_;
};

TEST_F(DataFrame, PagesOfATableShowWhatWasFetchedAndTheLimit) {
    TMetaTable* table = db_.Table("items");
    ASSERT_TRUE(table);
    const auto* container = dynamic_cast<const IDataContainer*>(table);
    ASSERT_TRUE(container);
    // Pages of 1000 rows out of 2500, starting at the first page.
    TDataLimitNavigator navigator(container, 1000, 2500);
    Show(Open(navigator.GetSQL()), &navigator, container);
    EXPECT_EQ(frame_->StatusText(0), "Records fetched: 1000/2500");
    EXPECT_EQ(frame_->StatusText(3), "LIMIT 1000 OFFSET 0");
    EXPECT_FALSE(frame_->PagingBar().isHidden());
    // The last page begins after two full ones, at offset 2000, and holds the remaining 500 rows.
    // START AT counts from one, hence 2001 in the SQL but 2000 in the status bar.
    navigator.Last();
    EXPECT_TRUE(navigator.GetSQL().startsWith("SELECT TOP 1000 START AT 2001 * FROM ")) << navigator.GetSQL();
    Show(Open(navigator.GetSQL()), &navigator, container);
    EXPECT_EQ(frame_->StatusText(3), "LIMIT 1000 OFFSET 2000");
    EXPECT_EQ(frame_->StatusText(0), "Records fetched: 500/2500");
    host_.show();
    Screenshots(host_, "data_frame_paged");
}

TEST_F(DataFrame, MoreRowsThanTheLimitSwitchToSimpleMode) {
    // Adds the ids 2501 to 5001, so the table has 5001 rows, exactly one more than the limit.
    db_.Run(Rows(2501, 2501));
    // 5000 rows still count as within the limit; the next query, one row longer, is the first to
    // go over it.
    Show(Open("SELECT TOP 5000 * FROM items ORDER BY id"));
    EXPECT_FALSE(frame_->IsSimpleMode());
    EXPECT_FALSE(frame_->IsSimpleModeHintShown());
    Show(Open("SELECT TOP 5001 * FROM items ORDER BY id"));
    EXPECT_TRUE(frame_->IsSimpleMode());
    EXPECT_TRUE(frame_->IsSimpleModeHintShown());
    EXPECT_TRUE(frame_->SimpleModeHint().Text().contains("more than 5000 rows"));
    host_.show();
    Screenshots(host_, "data_frame_simple");
    QStringList events;
    frame_->OnBeforeViewStyleChange = [&events](TfrmData&) { events << "before"; };
    // The handler asks the frame for its style, so the expected list also proves that the new
    // style is already in place when the second event fires.
    frame_->OnAfterViewStyleChange = [&events](TfrmData& frame) { events << (frame.IsCardView() ? "card" : "table"); };
    frame_->SetViewStyle(true, true);
    EXPECT_FALSE(frame_->IsSimpleModeHintShown()) << "the hint is for the table view";
    frame_->SetViewStyle(false, true);
    EXPECT_EQ(events, QStringList({"before", "card", "before", "table"}));
    // Calls the hint's link handler directly, as a click on the link would. It has to leave simple
    // mode and take the hint away with it.
    frame_->SimpleModeHint().OnLinkClick(1, "Switch to full mode now");
    EXPECT_FALSE(frame_->IsSimpleMode());
    EXPECT_FALSE(frame_->IsSimpleModeHintShown());
}

TEST_F(DataFrame, APostedEditUpdatesTheRowByItsKey) {
    QStringList statements;
    const auto monitor = Create<TEngSQLMonitor>();
    monitor->OnSQL = [&statements](const QString& sql, const QString&) { statements << sql; };
    monitor->SetActive(true);
    // The monitor sees only the connection it was given to, so this test opens a second one to the
    // same database instead of using the fixture's.
    const auto watched = ConnectToBuiltin(db_.Path(), monitor.get());
    TEngDataset dataset(watched.get());
    dataset.SetSQL("SELECT * FROM items WHERE id <= 3 ORDER BY id");
    dataset.Open();
    dataset.RaiseError();
    Show(dataset);
    EXPECT_FALSE(frame_->GetReadOnly());
    frame_->GetGrid().FocusCell(1, 1);
    // Drops the statements that opening and showing the rows produced, so the count below concerns
    // the edit alone.
    statements.clear();
    frame_->SetFocusedValue(TValue("renamed"));
    // The key must appear in the WHERE clause as a parameter; the escaped question mark stands for
    // itself.
    const QRegularExpression update(R"(^UPDATE .*items.* SET .* WHERE .*id.* = \?)",
                                    QRegularExpression::CaseInsensitiveOption);
    EXPECT_EQ(statements.filter(update).size(), 1) << statements.join("\n");
    // Read through the fixture's own connection, so the new name must have reached the database
    // and not just the edited dataset.
    EXPECT_EQ(db_.Rows("SELECT name FROM items WHERE id = 2"), QStringList{"renamed"});
    // The dataset is a local of this test while the frame belongs to the fixture. Detaching it
    // here keeps the frame from holding a dataset that is gone.
    frame_->SetDataSet(nullptr, nullptr, false, false, false);
}

TEST_F(DataFrame, TheNavigatorDeletesOnlyWhenTheUserSaysYes) {
    Show(Open("SELECT * FROM items WHERE id <= 3 ORDER BY id"));
    QAction* remove = nullptr;
    // The action is looked up by its object name among the frame's children; a later match would
    // replace an earlier one.
    for (QAction* action : frame_->findChildren<QAction*>())
        remove = action->objectName() == "aDelete" ? action : remove;
    ASSERT_TRUE(remove);
    // Row 1 is the record with id 2, which is why 1 and 3 remain after the confirmed deletion.
    frame_->GetGrid().FocusCell(1, 0);
    // Queues the answer for the question that trigger is about to ask; it has to be set before the
    // action runs.
    dialogs_.Buttons = QStringList{"No"};
    remove->trigger();
    EXPECT_EQ(dialogs_.Messages, QStringList{"Delete record?"});
    EXPECT_EQ(db_.Rows("SELECT id FROM items WHERE id <= 3 ORDER BY id"), QStringList({"1", "2", "3"}));
    dialogs_.Buttons = QStringList{"Yes"};
    remove->trigger();
    EXPECT_EQ(db_.Rows("SELECT id FROM items WHERE id <= 3 ORDER BY id"), QStringList({"1", "3"}))
        << "the focused row only";
    frame_->SetReadOnly(true);
    // Visibility follows the read-only state only when the actions are updated.
    DoUpdate();
    EXPECT_FALSE(remove->isVisible()) << "a read-only grid offers no Delete";
}

TEST_F(DataFrame, AJoinIsReadOnlyAndATableWithoutKeyIsWarnedOf) {
    // Rows joined from two tables cannot be traced to one table for an update, so the frame turns
    // read-only by itself.
    Show(Open("SELECT s.id, r.name FROM sales s JOIN regions r ON r.region = s.region AND r.id = s.customer"));
    EXPECT_TRUE(frame_->GetReadOnly());
    // A search of the text for the word FROM would be fooled by this query, which reads from no
    // table at all.
    Show(Open("SELECT 1 AS one, 'FROM' AS two"));
    EXPECT_TRUE(frame_->GetReadOnly()) << "no table, and FROM only in a literal";
    Show(Open("SELECT * FROM loose"));
    EXPECT_FALSE(frame_->IsNoPrimaryKeyWarningShown()) << "not until the host asks";
    frame_->SetCheckPrimaryKey(true);
    EXPECT_TRUE(frame_->IsNoPrimaryKeyWarningShown());
    host_.show();
    Screenshots(host_, "data_frame_no_key");
}

TEST_F(DataFrame, TheMD5CommandStoresTheDigestOfTheCell) {
    Show(Open("SELECT * FROM loose"));
    frame_->GetGrid().FocusCell(0, 1);
    ASSERT_TRUE(frame_->CanEncryptFocusedValue());
    // The cell holds 'abc', which is replaced by its MD5 digest. The 32 hex digits fit into the
    // VARCHAR(40) column.
    frame_->EncryptFocusedValue(2);
    EXPECT_EQ(db_.Rows("SELECT b FROM loose"), QStringList{"900150983cd24fb0d6963f7d28e17f72"});
    frame_->SetReadOnly(true);
    EXPECT_FALSE(frame_->CanEncryptFocusedValue());
}

TEST_F(DataFrame, ATwoColumnLookupWritesBothColumns) {
    Show(Open("SELECT * FROM sales"));
    const TColumnInfo* region = frame_->GetGrid().Columns().Find("region");
    ASSERT_TRUE(region);
    // The foreign key of sales makes the column a lookup, although it covers only half of that
    // key.
    EXPECT_EQ(region->EditorKind, TEditorKind::Popup);
    TField& customer = frame_->GetDataset()->DataSet().FieldByName(u"customer");
    // Asks for the drop-down as the grid does when its button is pressed, without opening an
    // editor first.
    auto* popup = dynamic_cast<TfrmPopupGrid*>(frame_->GetGrid().OnPopupRequest(customer));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetGrid().Model().rowCount(), 2);
    EXPECT_EQ(popup->size(), QSize(250, 200));
    // Row 1 is the region (2, 5). Accepting it must write both halves of the reference: the
    // customer alone would give (1, 5), which regions does not contain.
    popup->GetGrid().FocusCell(1, 0);
    popup->Accept();
    // Accept only fills the fields of the current record; the post sends them to the database.
    frame_->GetDataset()->DataSet().Post();
    EXPECT_EQ(db_.Rows("SELECT region, customer FROM sales"), QStringList{"2|5"});
}

TEST_F(DataFrame, ALookupWhoseTableIsGoneSaysSoAtItsDropButton) {
    Show(Open("SELECT * FROM sales"));
    host_.show();
    // The rename comes after the frame has been set up, so the column still offers its lookup and
    // the failure appears only when the rows are asked for.
    db_.Run("ALTER TABLE regions RENAME places");
    QTableView& view = frame_->GetGrid().TableView();
    frame_->GetGrid().FocusCell(0, 2);
    view.edit(view.currentIndex());
    Settle();
    auto* edit = view.findChild<QLineEdit*>();
    ASSERT_TRUE(edit && !edit->actions().isEmpty());
    // The drop button is an action inside the line edit, so triggering the action equals a click
    // on it.
    edit->actions().front()->trigger();
    Settle();
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_TRUE(dialogs_.Messages[0].contains("regions")) << dialogs_.Messages[0].toStdString();
}

TEST_F(DataFrame, HeadersAndTheInputFormShowTheColumnsMarks) {
    Show(Open("SELECT * FROM sales"));
    const auto mark = [this](const QString& name) {
        const TColumnInfo* column = frame_->GetGrid().Columns().Find(name);
        EXPECT_TRUE(column) << name.toStdString();
        // The -2 matches none of the icons expected below, so a column that is not found fails the
        // comparison instead of passing as one without marks.
        return column ? column->GetHeaderIcon() : -2;
    };
    EXPECT_EQ(mark("id"), 4) << "primary key";
    EXPECT_EQ(mark("region"), 2) << "a lookup";
    // Reads the picture through the model, as the header view does when it paints, and so checks
    // more than the icon number.
    const auto decoration = [this](int column) {
        return frame_->GetGrid().Model().headerData(column, Qt::Horizontal, Qt::DecorationRole).value<QIcon>();
    };
    EXPECT_FALSE(decoration(0).isNull());
    host_.show();
    Screenshots(host_, "data_frame_marks");
    DriveModal([&] { frame_->ShowDataInputForm(); },
               [&](QWidget& window) {
                   EXPECT_TRUE(window.findChild<QLabel*>("mark_id")) << "the key's mark stands before its caption";
                   Click(window, "Close");
               });
    Show(Open("SELECT * FROM loose"));
    // The value -1 means a column without marks, which must then give an empty decoration too.
    EXPECT_EQ(mark("a"), -1);
    EXPECT_TRUE(decoration(0).isNull()) << "a column without marks has no picture";
}

TEST_F(DataFrame, TheInputFormDropsTheLookupDownFromAKeyColumn) {
    Show(Open("SELECT * FROM sales"));
    frame_->GetGrid().FocusCell(0, 2);
    DriveModal([&] { frame_->ShowDataInputForm(); },
               [&](QWidget& window) {
                   auto& form = dynamic_cast<TfmcxDataInputForm&>(window);
                   auto* customer = qobject_cast<QLineEdit*>(form.Editor("customer"));
                   // An ASSERT in this callback returns from the callback only: the test goes on
                   // after DriveModal, so the database check at the end still runs.
                   ASSERT_TRUE(customer);
                   ASSERT_EQ(customer->actions().size(), 1);
                   customer->actions().front()->trigger();
                   TfrmPopupGrid* popup = nullptr;
                   // Keeps the first lookup found among the form's children, although the
                   // drop-down is a window of its own.
                   for (QWidget* child : window.findChildren<QWidget*>())
                       popup = popup ? popup : dynamic_cast<TfrmPopupGrid*>(child);
                   ASSERT_TRUE(popup && popup->isVisible()) << "the referenced rows drop down from the editor";
                   // The grid sits inside a separate top-level widget together with the size grip.
                   // The grid itself must keep its 250 by 200, so the grip's panel has to add to
                   // the height of that widget.
                   QWidget* dropDown = popup->window();
                   ASSERT_NE(dropDown, &window);
                   auto* grip = dropDown->findChild<QSizeGrip*>();
                   ASSERT_TRUE(grip && grip->isVisible()) << "the drop-down has its sizing panel";
                   EXPECT_EQ(popup->size(), QSize(250, 200)) << "the sizing panel takes nothing of the grid";
                   const QSize before = dropDown->size();
                   const QPoint corner = grip->rect().center();
                   QTest::mousePress(grip, Qt::LeftButton, {}, corner);
                   // QSizeGrip resizes only while the left button is reported as held, and it
                   // measures by the global position, so the move event is built by hand with
                   // both. The drag goes 60 pixels right and 40 down.
                   QMouseEvent drag(QEvent::MouseMove, QPointF(corner + QPoint(60, 40)),
                                    QPointF(grip->mapToGlobal(corner + QPoint(60, 40))), Qt::NoButton, Qt::LeftButton,
                                    {});
                   QApplication::sendEvent(grip, &drag);
                   QTest::mouseRelease(grip, Qt::LeftButton, {}, corner + QPoint(60, 40));
                   EXPECT_GT(dropDown->width(), before.width()) << "dragging the grip makes the drop-down wider";
                   EXPECT_GT(popup->width(), 250);
                   Screenshots(*dropDown, "input_form_lookup");
                   // As in the grid's own lookup, row 1 stands for region 2 and customer 5. The
                   // editor shows the 5 at once, while the table changes only with the post.
                   popup->GetGrid().FocusCell(1, 0);
                   popup->Accept();
                   EXPECT_FALSE(popup->isVisible());
                   EXPECT_EQ(customer->text(), "5");
                   Click(form.PostButton());
                   Click(window, "Close");
               });
    EXPECT_EQ(db_.Rows("SELECT region, customer FROM sales"), QStringList{"2|5"});
}

TEST_F(DataFrame, FilterAsSQLKeepsLiteralsAndComparesWithNullByIs) {
    Show(Open("SELECT * FROM items WHERE id <= 10"));
    // The first equals sign is the operator and the rest is the text to compare with, so "x =
    // NULL" ends up inside quotes and is not turned into IS NULL.
    frame_->GetGrid().SetFilterRowText(1, "=x = NULL");
    // A bare NULL without an operator is the null test, which SQL has to write with IS.
    frame_->GetGrid().SetFilterRowText(2, "NULL");
    EXPECT_EQ(frame_->GetFilterAsSQL(), "WHERE\r\n  (name = 'x = NULL') AND\r\n  (kind IS NULL)");
    frame_->GetGrid().SetFilterRowText(1, "");
    frame_->GetGrid().SetFilterRowText(2, "");
    EXPECT_EQ(frame_->GetFilterAsSQL(), "");
    // The suggested name is taken from the table in the query.
    EXPECT_EQ(frame_->GetDefaultName(), "items");
}

TEST_F(DataFrame, TheInputFormAndTheGridSeeEachOthersEdits) {
    Show(Open("SELECT * FROM items WHERE id <= 3 ORDER BY id"));
    frame_->GetGrid().FocusCell(0, 1);
    DriveModal([&] { frame_->ShowDataInputForm(); },
               [&](QWidget& window) {
                   auto& form = dynamic_cast<TfmcxDataInputForm&>(window);
                   EXPECT_FALSE(form.PreviousButton().isEnabled()) << "on the first record";
                   EXPECT_EQ(form.StatusText(1), "Record 1 of 3");
                   auto* name = qobject_cast<QLineEdit*>(form.Editor("name"));
                   ASSERT_TRUE(name);
                   EXPECT_EQ(name->text(), "name 1");
                   name->setText("from the form");
                   // setText does not emit editingFinished, the signal a user causes by leaving
                   // the field, so the test emits it to hand the text over.
                   emit name->editingFinished();
                   EXPECT_EQ(form.StatusText(0), "Modified");
                   EXPECT_EQ(frame_->GetGrid().Model().CellText(0, 1), "from the form") << "before the post";
                   form.resize(800, 600);
                   Screenshots(form, "data_input_form");
                   Click(form.PostButton());
                   // Form and grid share the current record, so moving in one moves the other, and
                   // the edit below lands in the second row.
                   Click(form.NextButton());
                   EXPECT_EQ(frame_->GetGrid().TableView().currentIndex().row(), 1) << "the grid follows";
                   // The opposite direction: a value written through the grid must appear in the
                   // form's editor without reopening it.
                   frame_->SetFocusedValue(TValue("from the grid"));
                   EXPECT_EQ(name->text(), "from the grid");
                   Click(window, "Close");
               });
    EXPECT_EQ(db_.Rows("SELECT name FROM items WHERE id <= 2 ORDER BY id"),
              QStringList({"from the form", "from the grid"}));
}

TEST_F(DataFrame, TheInputFormKeepsItsPlacementBelowItsOwnersPlace) {
    THost owner;
    owner.setLayout(new QVBoxLayout);
    owner.resize(800, 600);
    TfrmData* frame = forms_.CreateDataFrame(&owner, nullptr);
    // The dataset belongs to the fixture and so outlives the local owner and the frame inside it.
    frame->SetDataSet(&Open("SELECT * FROM items"), &db_.Database(), true, true, false);
    const QRect placed(30, 40, 520, 410);
    DriveModal([&] { frame->ShowDataInputForm(); },
               [&](QWidget& window) {
                   auto& form = dynamic_cast<TfmcxDataInputForm&>(window);
                   // The form stores its state below its owner's key, so forms opened from
                   // different windows do not share a placement.
                   EXPECT_EQ(form.GetStorageKey(), "Software\\Morvane Tests\\Host\\Grid\\");
                   form.setGeometry(placed);
                   Click(window, "Close");
               });
    // A new opening, so the geometry can only come from what the first one stored when it closed.
    DriveModal([&] { frame->ShowDataInputForm(); },
               [&](QWidget& window) {
                   EXPECT_EQ(window.geometry(), placed);
                   Click(window, "Close");
               });
    // Without a place of its own the owner gives none, and the form stores nothing.
    Show(Open("SELECT * FROM items"));
    DriveModal([&] { frame_->ShowDataInputForm(); },
               [&](QWidget& window) {
                   EXPECT_FALSE(dynamic_cast<TfmcxDataInputForm&>(window).CanSaveState());
                   Click(window, "Close");
               });
    // Removes the stored placement, which would otherwise be found by the next test or run that
    // uses this host.
    TRegistryKey("Software\\Morvane Tests").Delete();
}

TEST_F(DataFrame, TheBlobsOfAFieldGoToFilesInTheProfilesFolders) {
    Show(Open("SELECT * FROM notes"));
    DoUpdate();
    TAction* exportBlobs = frame_->FrameActions().Find("aExportBLOBsToFiles");
    TAction* importBlobs = frame_->FrameActions().Find("aImportBLOBsFromFiles");
    EXPECT_FALSE(exportBlobs->isVisible()) << "nobody has filled the slots";

    QStringList calls;
    // Builds one recorder per direction. The kind is captured by value because the parameter is
    // gone once record returns; calls and the fixture are reached by reference.
    const auto record = [&](const QString& kind) {
        return [&, kind](TDataSet& dataSet, const TTransferBLOBsRequest& request) {
            EXPECT_EQ(&dataSet, &frame_->GetDataset()->DataSet());
            calls << kind + " " + request.FieldName + " " + request.Folder;
        };
    };
    forms_.Factories.ExportBLOBsToFiles = record("export");
    forms_.Factories.ImportBLOBsFromFiles = record("import");
    // The storage owns the profile, so it has to live as long as FindProfile may hand out the
    // pointer.
    const TOwned<TMetaStorage> storage = Create<TMetaStorage>();
    TDBAProfile& profile = *storage->AddProfile();
    profile.GetProfileOptions().Dirs.ExportDir = "/exports";
    profile.GetProfileOptions().Dirs.ImportDir = "/imports";
    forms_.FindProfile = [&](const TMetaDatabase&) { return &profile; };
    // The filled slots show only after an update: the two actions that were hidden before are now
    // enabled.
    DoUpdate();
    ASSERT_TRUE(exportBlobs->isEnabled());
    ASSERT_TRUE(importBlobs->isEnabled());
    exportBlobs->trigger();
    importBlobs->trigger();
    // Without a BLOB field in focus the first one of the rows serves.
    EXPECT_EQ(calls, QStringList({"export body /exports", "import body /imports"}));

    // The slots are still filled here, so the missing BLOB field alone disables the action.
    frame_->SetDataSet(&Open("SELECT * FROM loose"), &db_.Database(), true, true, false);
    DoUpdate();
    EXPECT_FALSE(exportBlobs->isEnabled()) << "no BLOB field";
}

TEST_F(DataFrame, TheGridSeesWhatTheBlobEditorPosts) {
    Show(Open("SELECT * FROM notes"));
    TField& body = frame_->GetDataset()->DataSet().FieldByName(u"body");
    DriveModal([&] { frame_->OpenCellEditor(body); },
               [&](QWidget& window) {
                   auto& editor = dynamic_cast<TfmBlobEdit&>(window);
                   THexEditor& hex = editor.Frame().HexPage().Editor();
                   // In insert mode the typed bytes push the old ones along. Overwriting would
                   // have given "Newst line".
                   hex.SetInsertMode(true);
                   // Each pair of digits is one byte: 4e, 65 and 77 are the letters N, e and w.
                   hex.TypeText("4e6577");
                   Click(editor.PostButton());
                   Click(window, "Close");
               });
    // The grid is read without being reopened, so it must have followed the post made in the
    // editor.
    EXPECT_EQ(frame_->GetGrid().Model().CellText(0, 1), "Newfirst line");
    EXPECT_EQ(db_.Rows("SELECT body FROM notes"), QStringList{"Newfirst line"});
}

TEST_F(DataFrame, TheBlobEditorOpensOnThePageThatItsOpenerLeftItOn) {
    THost owner;
    owner.setLayout(new QVBoxLayout);
    TfrmData* frame = forms_.CreateDataFrame(&owner, nullptr);
    frame->SetDataSet(&Open("SELECT * FROM notes"), &db_.Database(), true, true, false, nullptr, &metadata_);
    TField& body = frame->GetDataset()->DataSet().FieldByName(u"body");
    const QRect placed(40, 50, 700, 480);
    QRect found;
    // Opens the editor, notes its page and geometry as found, and closes it again. With choose at
    // zero or above it first leaves the editor on that page and in the given place; a negative
    // value changes nothing.
    const auto page = [&](TfrmData& opener, TField& field, int choose) {
        // Stays -1 if the callback never runs, so a window that fails to open cannot pass for a
        // page.
        int shown = -1;
        DriveModal([&] { opener.OpenCellEditor(field); },
                   [&](QWidget& window) {
                       auto& editor = dynamic_cast<TfmBlobEdit&>(window);
                       shown = editor.Frame().ActivePage();
                       found = window.geometry();
                       if (choose >= 0) {
                           editor.Frame().SetActivePage(choose);
                           window.setGeometry(placed);
                       }
                       Click(window, "Close");
                   });
        return shown;
    };
    // Nothing is stored yet, so the editor opens on the hex page, and it is left on the text page
    // for the next call.
    EXPECT_EQ(page(*frame, body, bpText), bpHex);
    EXPECT_EQ(page(*frame, body, -1), bpText) << "the page stored for this opener";
    EXPECT_EQ(found, placed) << "and its place";
    Show(Open("SELECT * FROM notes"));
    // This frame sits in a plain widget without a storage key, so the page stored for the other
    // opener must not reach it.
    EXPECT_EQ(page(*frame_, frame_->GetDataset()->DataSet().FieldByName(u"body"), -1), bpHex) << "another opener";
    TRegistryKey("Software\\Morvane Tests").Delete();
}

TEST_F(DataFrame, InlineImagesAreChosenPerColumnAndStoredWithTheLayout) {
    Show(Open("SELECT * FROM notes"));
    // Column 2 is picture, the binary BLOB; the action works on the focused column.
    frame_->GetGrid().FocusCell(0, 2);
    frame_->UpdateFrameActions();
    ASSERT_TRUE(frame_->FrameActions().Find("aSetupBlobPresentation")->isEnabled());
    DriveModal([&] { frame_->FrameActions().Find("aSetupBlobPresentation")->trigger(); },
               [&](QWidget& window) {
                   TfrmSetupBlobPresentation* setup = nullptr;
                   for (QWidget* child : window.findChildren<QWidget*>())
                       setup = setup ? setup : dynamic_cast<TfrmSetupBlobPresentation*>(child);
                   ASSERT_TRUE(setup);
                   EXPECT_EQ(setup->Title(), "Enable inline images for \"picture\" field");
                   setup->SetShowInlineImage(true);
                   setup->SetFitMode(TImageFitMode::FitVisible);
                   setup->SetRowHeight(90);
                   window.resize(800, 600);
                   Screenshots(window, "setup_inline_images");
                   Click(window, "OK");
               });
    ASSERT_EQ(frame_->InlineImages().size(), 1u);
    EXPECT_EQ(frame_->GetGrid().Columns().Find("picture")->EditorKind, TEditorKind::InlineImage);
    EXPECT_EQ(frame_->GetGrid().GetDataRowHeight(), 90);
    EXPECT_EQ(frame_->GetGrid().TableView().rowHeight(0), 90) << "the row itself, as the user chose it";
    // A lower height chosen for another column holds as well.
    frame_->SetInlineImage("body", true, TImageFitMode::Original, 60);
    // The latest choice wins, not the larger one: 90 from picture gives way to 60 from body.
    EXPECT_EQ(frame_->GetGrid().TableView().rowHeight(0), 60);
    // Takes body out again before the layout is stored, leaving picture as the column with inline
    // images.
    frame_->SetInlineImage("body", false, TImageFitMode::Original, 0);
    frame_->StoreLayout("Software\\Test\\Notes\\");

    TfrmData* reopened = forms_.CreateDataFrame(&host_, nullptr);
    reopened->SetDataSet(&Open("SELECT * FROM notes"), &db_.Database(), true, true, false, nullptr, &metadata_);
    // The layout is applied after the dataset is set, when the picture column exists to receive
    // its fit mode.
    reopened->RestoreLayout("Software\\Test\\Notes\\");
    EXPECT_EQ(reopened->GetGrid().Columns().Find("picture")->FitMode, TImageFitMode::FitVisible);
    // Switching the image off must undo both effects: the column becomes an ordinary BLOB again
    // and the row height is released.
    reopened->SetInlineImage("picture", false, TImageFitMode::Original, 0);
    EXPECT_EQ(reopened->GetGrid().Columns().Find("picture")->EditorKind, TEditorKind::Blob);
    EXPECT_NE(reopened->GetGrid().GetDataRowHeight(), 90) << "back to the grid's own height";
}

TEST_F(DataFrame, TheContextMenuGroupsTheDigestsAndFollowsTheFocusedCell) {
    Show(Open("SELECT * FROM loose"));
    frame_->GetGrid().FocusCell(0, 1);
    // The menu takes its items from the actions, so their states are refreshed before it is built.
    DoUpdate();
    QMenu menu;
    frame_->BuildContextMenu(&menu);
    const QString outline = Outline(menu);
    // In the outline a submenu's items stand in brackets after its caption, so this one text
    // checks the nesting and the order of the digests together.
    EXPECT_TRUE(outline.contains("Encrypt by algorithm[Message-Digest (MD)[MD2 MD4 MD5] Secure Hash (SHA)[SHA1 SHA256 "
                                 "SHA384 SHA512] Haval[Haval128 Haval160 Haval192 Haval224 Haval256] RipeMD[RipeMD128 "
                                 "RipeMD160 RipeMD256 RipeMD320] Others[Tiger192 Snefru128 Snefru256]]"))
        << outline;
    EXPECT_TRUE(outline.contains("Set To NULL")) << outline;
    EXPECT_FALSE(frame_->FrameActions().Find("aSetToNow")->isEnabled()) << "not a date";
    EXPECT_FALSE(frame_->FrameActions().Find("aSwitchToFullMode")->isVisible());
    EXPECT_TRUE(frame_->CanCopy());
    EXPECT_FALSE(frame_->CanPaste());
    frame_->Copy();
    // The copy consists of a line of captions and the focused record, with tabs between columns
    // and CR LF between lines.
    EXPECT_EQ(QApplication::clipboard()->text(), "a\tb\r\n1\tabc");
}

TEST_F(DataFrame, SetToNowAndSetToNullWriteTheCell) {
    // Fixes the clock until the end of the test, so the stored timestamp can be compared to the
    // second.
    const TClockOverride clock([] { return QDateTime(QDate(2024, 5, 17), QTime(13, 45, 10)); });
    Show(Open("SELECT * FROM events"));
    frame_->GetGrid().FocusCell(0, 1);
    DoUpdate();
    ASSERT_TRUE(frame_->FrameActions().Find("aSetToNow")->isEnabled());
    EXPECT_FALSE(frame_->FrameActions().Find("aSetToNull")->isEnabled()) << "already NULL";
    frame_->FrameActions().Find("aSetToNow")->trigger();
    EXPECT_EQ(db_.Rows("SELECT at FROM events"), QStringList{"2024-05-17 13:45:10"});
    // The cell is no longer NULL, and only an update lets the action for clearing it notice that.
    DoUpdate();
    frame_->FrameActions().Find("aSetToNull")->trigger();
    EXPECT_EQ(db_.Rows("SELECT at FROM events"), QStringList{""});
}

TEST_F(DataFrame, AReadOnlyGridOpensAReadOnlyForm) {
    // The join makes the frame read-only, and the form has to take that over for its buttons as
    // well as its editors.
    Show(Open("SELECT s.id, r.name FROM sales s JOIN regions r ON r.region = s.region AND r.id = s.customer"));
    DriveModal([&] { frame_->ShowDataInputForm(); },
               [&](QWidget& window) {
                   auto& form = dynamic_cast<TfmcxDataInputForm&>(window);
                   EXPECT_FALSE(form.InsertButton().isEnabled());
                   EXPECT_FALSE(form.PostButton().isEnabled());
                   EXPECT_TRUE(qobject_cast<QLineEdit*>(form.Editor("name"))->isReadOnly());
                   Click(window, "Close");
               });
}

TEST_F(DataFrame, AThirdViewOfTheDatasetSeesWhatTheFormPostsWithoutARefresh) {
    TEngDataset& dataset = Open("SELECT * FROM items WHERE id <= 3 ORDER BY id");
    Show(dataset);
    // Another view of the same rows, such as a BLOB editor, on a source of its own.
    TDataSource otherSource(&dataset.DataSet());
    TCallbackDataLink other;
    other.SetDataSource(&otherSource);
    QString seen;
    // Reads the name on any event, so the text kept is the one the dataset held at the latest
    // notification. No query is run again.
    other.OnEvent = [&](TDataEvent, int) { seen = dataset.DataSet().FieldByName(u"name").AsString(); };
    frame_->GetGrid().FocusCell(1, 1);
    DriveModal([&] { frame_->ShowDataInputForm(); },
               [&](QWidget& window) {
                   auto& form = dynamic_cast<TfmcxDataInputForm&>(window);
                   auto* name = qobject_cast<QLineEdit*>(form.Editor("name"));
                   ASSERT_TRUE(name);
                   name->setText("seen by all");
                   emit name->editingFinished();
                   Click(form.PostButton());
                   EXPECT_EQ(seen, "seen by all");
                   EXPECT_EQ(frame_->GetGrid().Model().CellText(1, 1), "seen by all");
                   Click(window, "Close");
               });
    EXPECT_EQ(db_.Rows("SELECT name FROM items WHERE id = 2"), QStringList{"seen by all"});
}

TEST_F(DataFrame, TheGridOptionsMasksShowNumbersAndDatesUnlessTheSystemsFormatsAreAsked) {
    TDBAGrids& options = Options();
    // A newly built options object rather than a copy of the current ones, so the guard puts back
    // its initial masks.
    const TDBAGrids saved;
    // The guard runs however the test is left, so the masks do not spread to other tests.
    const auto restore = qScopeGuard([&] {
        options.UseDefaultFormats = true;
        options.IntFormat = saved.IntFormat;
        options.DateFormat = saved.DateFormat;
    });
    const QString sql = "SELECT id * 1000 AS big, CAST('2024-05-17' AS DATE) AS day FROM items WHERE id = 2";
    Show(Open(sql));
    EXPECT_EQ(frame_->GetGrid().Model().CellText(0, 0), "2000");
    options.UseDefaultFormats = false;
    options.IntFormat = "#,##0";
    options.DateFormat = "dd.mm.yyyy";
    // The query is opened and shown again because the masks are changed after the first result was
    // set up.
    Show(Open(sql));
    EXPECT_EQ(frame_->GetGrid().Model().CellText(0, 0), "2,000");
    EXPECT_EQ(frame_->GetGrid().Model().CellText(0, 1), "17.05.2024");
    // Only the displayed text is "2,000"; the value behind it must remain a plain 2000 for editing
    // and export.
    EXPECT_EQ(frame_->GetGrid().Model().CellValue(0, 0).ToInteger(), 2000) << "the mask is for the eye only";
}

TEST_F(DataFrame, CopyCellValueHasItsKeysOnlyWhileTheGridHasTheFocus) {
    Show(Open("SELECT * FROM loose"));
    auto other = new QLineEdit;
    // Adding the edit to the layout makes host_ its parent, which then deletes it.
    host_.layout()->addWidget(other);
    host_.show();
    QApplication::setActiveWindow(&host_);
    TAction& copy = *frame_->FrameActions().Find("aCopyCellValue");
    frame_->GetGrid().TableView().setFocus();
    // The shortcut is switched in answer to the focus change, so pending events are handled before
    // it is read.
    QApplication::processEvents();
    EXPECT_EQ(copy.shortcut(), QKeySequence("Ctrl+Shift+C"));
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(copy.shortcut().isEmpty());
}

TEST_F(DataFrame, TheGridsKeysCopyAndSelectItsRowsAndItsCommandsAreGroupedAndHinted) {
    Show(Open("SELECT id, name FROM items WHERE id <= 2 ORDER BY id"));
    auto& view = FocusInGrid(1, 1);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "id\tname\r\n2\tname 2") << "the captions, then the focused record";
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "id\tname\r\n1\tname 1\r\n2\tname 2");
    int imports = 0;
    // Pasting is left to the host: the frame only calls this handler, and the counter shows that
    // one key press calls it once.
    frame_->OnImportFromClipboard = [&](TfrmData&) { ++imports; };
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(imports, 1);

    TActionList& actions = frame_->FrameActions();
    // The flag starts a new group at these commands.
    for (const char* group : {"aCopyToClipboard", "aCopyCellValue", "aSelectAll"})
        EXPECT_TRUE(actions.Find(group)->HasFlag(afBeginGroup)) << group;
    const std::pair<const char*, const char*> hints[] = {{"aDataInput", "View As Form"},
                                                         {"aPrintData", "Print Data"},
                                                         {"aSetFilter", "Set Filter"},
                                                         {"aUseAsFilter", "Use As Filter"},
                                                         {"aConfigure", "Configure Data Grid"}};
    for (const auto& [action, hint] : hints)
        EXPECT_EQ(actions.Find(action)->toolTip(), hint);
}

TEST_F(DataFrame, CopyCellValueInADetailLevelCopiesTheDetailsCell) {
    Show(Open("SELECT * FROM regions ORDER BY region"));
    TEngDataset& sales = Open("SELECT * FROM sales");
    // The two lists pair up by position: region of the sale with region of the master, customer
    // with id. The single sale (1, 1, 1) thus hangs below the region (1, 1).
    frame_->AddDetailDataset(&sales, "sales", "region;customer", "id", "region;id");
    host_.show();
    Settle();
    // Leaves the master's focus on the name "north one", so copying from the wrong level would
    // give a visibly different text.
    frame_->GetGrid().FocusCell(0, 2);
    TfrmcxGrid& detail = *frame_->GetGrid().DetailGrid(&sales.DataSet());
    detail.FocusCell(0, 0);
    detail.TableView().setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(frame_->GetGrid().IsMainDataSetFocused());
    frame_->FrameActions().Find("aCopyCellValue")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "1") << "the sale's id, not the region's name";
}

/// The warnings that Qt prints while it lives.
class TWarningCatcher {
public:
    // Replaces Qt's message handler for the lifetime of the object. The previous one is kept and
    // put back by the destructor, so catchers must be destroyed in the reverse order of their
    // creation.
    TWarningCatcher() { previous_ = qInstallMessageHandler(&Catch); }
    ~TWarningCatcher() { qInstallMessageHandler(previous_); }
    // Static because Qt takes a plain function as handler, which has no object to write to. The
    // list outlasts a catcher, so it is cleared before use.
    static inline QStringList Caught;

private:
    // The message type is ignored, so debug output counts as well as warnings, and nothing is
    // passed on to the previous handler.
    static void Catch(QtMsgType, const QMessageLogContext&, const QString& text) { Caught << text; }
    QtMessageHandler previous_;
};

TEST_F(DataFrame, ANarrowCellsEditorStaysInItsCellAndEnterPostsQuietly) {
    Show(Open("SELECT * FROM items WHERE id <= 3 ORDER BY id"));
    auto& view = FocusInGrid(0, 1);
    view.setColumnWidth(1, 40);
    Settle();
    TWarningCatcher::Caught.clear();
    const TWarningCatcher catcher;
    QTest::keyClick(&view, Qt::Key_F2);
    Settle();
    // The editor is found as the widget with the focus, which also proves that F2 moved the focus
    // into it.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    ASSERT_FALSE(editor->actions().isEmpty()) << "a text column has its button";
    EXPECT_LE(editor->geometry().right(), view.visualRect(view.currentIndex()).right()) << "over the next cell";
    EXPECT_FALSE(editor->actions().first()->isVisible()) << "the text takes the narrow cell";
    Screenshots(host_, "data_frame_narrow_editor");
    // Selecting the whole text lets the typed letters replace "name 1" instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, "zz");
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(TWarningCatcher::Caught, QStringList());
    EXPECT_EQ(frame_->GetDataset()->DataSet().FieldByName(u"name").AsString(), "zz");
}

TEST_F(DataFrame, ASortedColumnWearsItsMarkInTheHeader) {
    Show(Open("SELECT * FROM items WHERE id <= 5 ORDER BY id"));
    auto& view = FocusInGrid(0, 0);
    TGridHeader& header = view.Header();
    // The second column's header in viewport coordinates; both pictures are taken from this same
    // area so that they can be compared.
    const QRect section(header.sectionViewportPosition(1), 0, header.sectionSize(1), header.height());
    const QImage unsorted = header.viewport()->grab(section).toImage();
    // Clicks 8 pixels inside the section, because QHeaderView may take a press close to a border
    // as the start of a resize.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(section.left() + 8, section.center().y()));
    Settle();
    ASSERT_EQ(header.sortIndicatorSection(), 1);
    EXPECT_NE(header.viewport()->grab(section).toImage(), unsorted) << "the mark is drawn";
    Screenshots(host_, "data_frame_sorted");
}

TEST_F(DataFrame, ALookupLeftByEscapeLetsItsFieldsGo) {
    Show(Open("SELECT * FROM sales"));
    auto& view = FocusInGrid(0, 2);
    QTest::keyClick(&view, Qt::Key_F2);
    Settle();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && !editor->actions().isEmpty());
    editor->actions().front()->trigger();
    Settle();
    TField& customer = frame_->GetDataset()->DataSet().FieldByName(u"customer");
    // While the lookup is open the grid treats the field as belonging to it; Escape must end that
    // without a row having been accepted.
    ASSERT_TRUE(frame_->GetGrid().IsPopupField(customer));
    auto* popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup);
    QTest::keyClick(popup, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(frame_->GetGrid().IsPopupField(customer));
}

TEST_F(DataFrame, TheDumpOfATablesRowsNamesTheTable) {
    TMetaTable* table = db_.Table("items");
    const auto* container = dynamic_cast<const IDataContainer*>(table);
    const TNvObject* dumped = nullptr;
    QString name;
    qint64 counted = 0;
    // The starting values differ from the expected ones, so the test fails if the dump is never
    // requested.
    bool followed = true;
    forms_.Factories.DumpDataSet = [&](TDataSet& data, const TDumpDataSetRequest& request) {
        dumped = request.Source;
        name = request.DefaultName;
        counted = request.RecordCount;
        followed = !data.ControlsDisabled();
        return true;
    };
    // In simple mode the grid has read only some of the rows; the dump counts them all.
    const int most = std::exchange(Options().MaxRowCountForFullMode, 5);
    const auto restore = qScopeGuard([&] { Options().MaxRowCountForFullMode = most; });
    // Full mode must not be forced, or the lowered limit would have no effect. The fixture's
    // destructor restores this setting.
    Options().AllwaysUseFullMode = false;
    Show(Open("SELECT * FROM items WHERE id <= 100"), nullptr, container);
    ASSERT_TRUE(frame_->IsSimpleMode());
    frame_->GetGrid().FocusCell(0, 0);
    DoUpdate();
    frame_->FrameActions().Find("aGetSQLDump")->trigger();
    EXPECT_EQ(dumped, table);
    EXPECT_EQ(name, "items");
    EXPECT_EQ(counted, 100);
    EXPECT_FALSE(followed) << "the grid does not follow the dump through the rows";
}

TEST_F(DataFrame, TheInputFormShowsTextBlobsAndOpensTheBlobEditorForBinaryOnes) {
    Show(Open("SELECT * FROM notes"));
    frame_->GetGrid().FocusCell(0, 0);
    DriveModal([&] { frame_->ShowDataInputForm(); },
               [&](QWidget& window) {
                   auto& form = dynamic_cast<TfmcxDataInputForm&>(window);
                   auto* body = qobject_cast<QPlainTextEdit*>(form.Editor("body"));
                   ASSERT_TRUE(body) << "a text BLOB is a memo";
                   EXPECT_EQ(body->toPlainText(), "first line");
                   bool link = false;
                   for (const QLabel* label : window.findChildren<QLabel*>())
                       link = link || label->text().contains("Show editor");
                   EXPECT_TRUE(link);
                   auto* picture = qobject_cast<QLineEdit*>(form.Editor("picture"));
                   // A binary BLOB cannot be edited as text, so its field is read-only and carries
                   // one button for the BLOB editor.
                   ASSERT_TRUE(picture && picture->isReadOnly() && picture->actions().size() == 1);
                   form.resize(800, 600);
                   Screenshots(form, "data_input_form_blobs");
                   // The editor opens on top of the form, so a second DriveModal runs inside the
                   // callback of the first and has to finish before the form is closed.
                   DriveModal([&] { picture->actions().front()->trigger(); },
                              [&](QWidget& editor) {
                                  EXPECT_EQ(dynamic_cast<TfmBlobEdit&>(editor).Frame().GetFieldName(), "picture");
                                  Click(editor, "Close");
                              });
                   Click(window, "Close");
               });
}

TEST_F(DataFrame, GroupingAndSumsSurviveReopeningTheFrame) {
    const QString sql = "SELECT * FROM items WHERE id <= 14 ORDER BY id";
    Show(Open(sql));
    frame_->GetGrid().SetShowFooter(true);
    // Column 2 is kind, the id modulo 7, so the 14 rows fall into seven groups of two.
    frame_->GetGrid().GroupByColumn(2);
    frame_->GetGrid().Model().SetSummary(0, TSummaryKind::Sum);
    // The ids 1 to 14 add up to 14 * 15 / 2 = 105; grouping does not change the total.
    EXPECT_EQ(frame_->GetGrid().Model().SummaryText(0), "Sum = 105");
    frame_->StoreLayout("Software\\Test\\Items\\");

    TfrmData* reopened = forms_.CreateDataFrame(&host_, nullptr);
    reopened->SetDataSet(&Open(sql), &db_.Database(), true, true, false, nullptr, &metadata_);
    reopened->RestoreLayout("Software\\Test\\Items\\");
    ASSERT_EQ(reopened->GetGrid().Model().GroupKeys().size(), 1u);
    EXPECT_EQ(reopened->GetGrid().Model().GroupKeys()[0].Column, 2);
    EXPECT_EQ(reopened->GetGrid().Model().SummaryText(0), "Sum = 105");
    // With grouping in force the first row of the model is a group heading, which begins with the
    // name of the grouped column.
    EXPECT_TRUE(
        reopened->GetGrid().Model().data(reopened->GetGrid().Model().index(0, 0)).toString().startsWith("kind"));
}

TEST_F(DataFrame, TheNavigatorReturnsToItsBookmark) {
    Show(Open("SELECT * FROM items WHERE id <= 5 ORDER BY id"));
    TDataSet& data = frame_->GetDataset()->DataSet();
    DoUpdate();
    EXPECT_FALSE(frame_->FrameActions().Find("aGotoBookmark")->isEnabled()) << "nothing saved yet";
    data.SetRecordIndex(3);
    frame_->FrameActions().Find("aSaveBookmark")->trigger();
    // Moves away from the saved record, so that returning to it can be told from never having
    // left.
    frame_->FrameActions().Find("aFirst")->trigger();
    DoUpdate();
    ASSERT_TRUE(frame_->FrameActions().Find("aGotoBookmark")->isEnabled());
    frame_->FrameActions().Find("aGotoBookmark")->trigger();
    EXPECT_EQ(data.RecordIndex(), 3);
    // The same query again, but a new dataset: the bookmark belonged to the old one.
    Show(Open("SELECT * FROM items WHERE id <= 5 ORDER BY id"));
    DoUpdate();
    EXPECT_FALSE(frame_->FrameActions().Find("aGotoBookmark")->isEnabled()) << "a new result forgets it";
}

TEST_F(DataFrame, TheRecordCountReadsEmptyWhileTheDatasetReopens) {
    TEngDataset& dataset = Open("SELECT * FROM items WHERE id <= 3");
    Show(dataset);
    EXPECT_EQ(frame_->StatusText(0), "Records fetched: 3");
    // The dataset is closed and reopened directly, without another Show, so the frame has to
    // notice both by itself.
    dataset.Close();
    EXPECT_EQ(frame_->StatusText(0), "(Empty)");
    EXPECT_EQ(frame_->GetGrid().Columns().GetCount(), 0) << "a closed dataset has no columns to show";
    dataset.Open();
    EXPECT_EQ(frame_->StatusText(0), "Records fetched: 3");
    EXPECT_EQ(frame_->GetGrid().Columns().GetCount(), 3);
}

TEST_F(DataFrame, BlobTransfersTakeTheFocusedBlobColumnElseTheFirst) {
    std::vector<std::pair<QString, QString>> requests;
    forms_.Factories.ExportBLOBsToFiles = [&](TDataSet& dataSet, const TTransferBLOBsRequest& request) {
        EXPECT_EQ(&dataSet, &frame_->GetDataset()->DataSet());
        requests.emplace_back("export", request.FieldName);
    };
    forms_.Factories.ImportBLOBsFromFiles = [&](TDataSet&, const TTransferBLOBsRequest& request) {
        requests.emplace_back("import", request.FieldName);
    };
    Show(Open("SELECT * FROM loose"));
    DoUpdate();
    EXPECT_FALSE(frame_->FrameActions().Find("aExportBLOBsToFiles")->isEnabled()) << "no BLOB column";
    Show(Open("SELECT * FROM notes"));
    // The focus is on id, which is no BLOB, so the export falls back to body, the first BLOB
    // column.
    frame_->GetGrid().FocusCell(0, 0);
    DoUpdate();
    ASSERT_TRUE(frame_->FrameActions().Find("aExportBLOBsToFiles")->isEnabled());
    frame_->FrameActions().Find("aExportBLOBsToFiles")->trigger();
    frame_->GetGrid().FocusCell(0, 2);
    // Triggered without an update in between, so the field is taken from the focus at the moment
    // of the call.
    frame_->FrameActions().Find("aImportBLOBsFromFiles")->trigger();
    using TRequest = std::pair<QString, QString>;
    EXPECT_EQ(requests, (std::vector<TRequest>{{"export", "body"}, {"import", "picture"}}));
    // Exporting only reads the rows and stays available; importing would write to them.
    frame_->SetReadOnly(true);
    DoUpdate();
    EXPECT_TRUE(frame_->FrameActions().Find("aExportBLOBsToFiles")->isEnabled());
    EXPECT_FALSE(frame_->FrameActions().Find("aImportBLOBsFromFiles")->isEnabled()) << "read-only";
}

} // namespace
} // namespace morvane
