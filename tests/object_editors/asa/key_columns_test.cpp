/*
 * Drives the column pickers of indexes and foreign keys from inside the key's properties dialog
 * and compares the catalog before and after. Two modal windows are nested: the picker's OK hands
 * its columns to the dialog's row, and only the dialog's OK sends them to the database. The tests
 * cover an unchanged key, a new sort order, a change that the database refuses, and columns that
 * have to be read on demand. The last test uses a picker by itself, on an index that accepts
 * expressions.
 */
#include "asa/tables/asa_index.h"
#include "metadata/tables/field.h"
#include "metadata/tables/foreign_key.h"
#include "metadata/tables/index.h"
#include "metadata/tables/table.h"
#include "object_editors/asa/asa_properties_factory.h"
#include "object_editors/properties/key_column_pickers.h"
#include "object_editors/properties/properties_support.h"
#include "widgets/edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>

namespace morvane {
namespace {

/// The column pickers of an index and a foreign key, opened from the key's properties dialog as its page does.
class KeyColumns : public TPropertyFrameTest {
protected:
    void SetUp() override {
        TASAObjectPropertiesFactory::Register(forms_.Factories);
        // The index has two columns with opposite orders, so a lost or swapped order can be told
        // from the original. The reconnect afterwards lets the metadata read the new index.
        db_.Run("CREATE INDEX ix_note ON orders (note ASC, amount DESC)");
        db_.Reconnect();
    }

    TMetaIndex& Index() const { return *As<TMetaIndex>(db_.Table("orders")->GetIndexes()->FindByName("ix_note")); }

    /// What the catalog holds of the index: each column with its order, after the index's object when asked.
    QStringList IndexInCatalog(bool withObject = true) const {
        // Each row ends with the order and the unique flag. With the object's id in front, an
        // index that was dropped and created again differs from the earlier reading even if its
        // columns are the same.
        return db_.Rows(QString("SELECT %1 c.sequence, c.column_id, c.\"order\", i.\"unique\" FROM SYS.SYSIDX i "
                                "JOIN SYS.SYSIDXCOL c ON c.table_id = i.table_id AND c.index_id = i.index_id "
                                "WHERE i.index_name = 'ix_note' ORDER BY c.sequence")
                            .arg(withObject ? "i.object_id," : ""));
    }

    /// Opens the picker of the row and lets the script drive it before its OK.
    static void DrivePicker(QWidget& dialog, const QString& row, const std::function<void(QWidget& picker)>& drive) {
        // Runs within the script of the outer dialog. The row's button opens the picker, and this
        // returns once OK has closed it, so the row can be read straight after.
        DriveModal([&] { Child<TButtonEdit>(dialog, row).Button()->trigger(); },
                   [&](QWidget& picker) {
                       drive(picker);
                       Click(picker, "OK");
                   });
    }
};

TEST_F(KeyColumns, AnIndexReadsWithItsOrderWordsAndOKWithoutAChangeLeavesItAsItWas) {
    const QStringList before = IndexInCatalog();
    ASSERT_EQ(before.size(), 2);
    DriveModal([&] { forms_.EditObjectProperties(Index()); },
               [&](QWidget& dialog) {
                   // Each name is followed by a blank and its order word, which is empty for an ascending column.
                   EXPECT_EQ(Child<TButtonEdit>(dialog, "vrColumns").text(), "note , amount  (Desc)");
                   DrivePicker(dialog, "vrColumns", [](QWidget& picker) {
                       auto& available = Child<QTreeWidget>(picker, "tlItems");
                       EXPECT_EQ(available.headerItem()->text(1), "Data type");
                       EXPECT_FALSE(available.isHeaderHidden());
                       // The index already uses "note" and "amount", which leaves "id" as the one
                       // column of the table still on offer.
                       ASSERT_EQ(available.topLevelItemCount(), 1);
                       EXPECT_EQ(available.topLevelItem(0)->text(0), "id");
                       EXPECT_EQ(available.topLevelItem(0)->text(1), "INTEGER");
                       Screenshots(picker, "index_columns_picker");
                   });
                   EXPECT_EQ(Child<TButtonEdit>(dialog, "vrColumns").text(), "note , amount  (Desc)");
                   Click(dialog, "OK");
               });
    EXPECT_EQ(IndexInCatalog(), before) << "the index was made again";
}

TEST_F(KeyColumns, AnOrderChangedInThePickerReachesTheCatalog) {
    DriveModal([&] { forms_.EditObjectProperties(Index()); },
               [&](QWidget& dialog) {
                   DrivePicker(dialog, "vrColumns", [](QWidget& picker) {
                       auto& chosen = Child<QListWidget>(picker, "tvItems");
                       // The sorting box acts on the current row, so the row has to be chosen
                       // before each change. Entry 1 is descending and entry 0 ascending, which
                       // reverses both columns.
                       chosen.setCurrentRow(0);
                       Child<QComboBox>(picker, "clnSorting").setCurrentIndex(1);
                       chosen.setCurrentRow(1);
                       Child<QComboBox>(picker, "clnSorting").setCurrentIndex(0);
                   });
                   EXPECT_EQ(Child<TButtonEdit>(dialog, "vrColumns").text(), "note  (Desc), amount ");
                   Click(dialog, "OK");
               });
    const QStringList after = IndexInCatalog();
    ASSERT_EQ(after.size(), 2);
    // The first row is now "note" with D and the second "amount" with A, the opposite of how the
    // index was created.
    EXPECT_TRUE(after[0].endsWith("|D|4") && after[1].endsWith("|A|4")) << after.join(", ").toStdString();
}

TEST_F(KeyColumns, ARefusedChangeKeepsTheDialogOpenAndCancelPutsTheColumnsBack) {
    // Both rows have the note 'a' but different amounts. An index on the two columns could be
    // unique, while one on "note" alone cannot, so taking "amount" out is what makes the database
    // refuse.
    db_.Run("INSERT INTO orders (id, note, amount) VALUES (1, 'a', 1)\nGO\n"
            "INSERT INTO orders (id, note, amount) VALUES (2, 'a', 2)");
    // The refused index is made again as it was, under a new object, and the message says so.
    const QStringList before = IndexInCatalog(false);
    DriveModal([&] { forms_.EditObjectProperties(Index()); },
               [&](QWidget& dialog) {
                   DrivePicker(dialog, "vrColumns", [](QWidget& picker) {
                       // Row 1 is "amount". Moving it back to the available columns leaves "note"
                       // by itself.
                       Child<QListWidget>(picker, "tvItems").setCurrentRow(1);
                       Click(picker, "bToLeft");
                   });
                   Click(Child<QWidget>(dialog, "vrUnique"));
                   Click(dialog, "OK");
                   ASSERT_TRUE(dialog.isVisible()) << "the database refused the unique index";
                   EXPECT_FALSE(dialogs_.Messages.isEmpty());
                   // The refused dialog is still open, so it has to be closed here for the outer
                   // call to return.
                   Click(dialog, "Cancel");
               });
    EXPECT_EQ(IndexInCatalog(false), before);
    QStringList seen;
    ConnectToBuiltin(db_.Path())
        ->ForEachRow("SELECT index_name FROM SYS.SYSIDX WHERE index_name = 'ix_note'",
                     [&](TEngQuery& row) { seen << row.FieldAsString(0); });
    EXPECT_EQ(seen, QStringList{"ix_note"}) << "another connection sees the index";
    // Gives an empty text if no message came, so the checks below fail without reading past the
    // end of the list.
    const std::string message = dialogs_.Messages.value(0).toStdString();
    EXPECT_THAT(message, testing::HasSubstr("Applied, then undone:\r\nDROP INDEX"));
    EXPECT_THAT(message, testing::HasSubstr("Failed:\r\nCREATE UNIQUE INDEX"));
    EXPECT_THAT(message, testing::HasSubstr("Made again as it was before:\r\nCREATE INDEX"));
    EXPECT_THAT(message, testing::Not(testing::HasSubstr("kept by the database")));
    // Cancel has to undo the edits in the metadata object as well as in the database: both columns
    // are back, the unique flag is off and nothing is left marked as modified.
    EXPECT_EQ(Index().GetColumnsText(), "note, amount") << "the refused columns stayed in the index";
    EXPECT_FALSE(Index().IsUnique());
    EXPECT_FALSE(Index().IsModified());
}

TEST_F(KeyColumns, TheReferencedPickerReadsTheColumnsOfATableNotReadYet) {
    db_.Run("CREATE TABLE lines (id INT PRIMARY KEY, order_id INT)");
    // The list of tables is read anew, but not the columns of the table that the key will point at.
    TMetaDatabase& database = db_.Database();
    database.Disconnect();
    database.Connect();
    database.LoadTablesAndViews(rfDetails);
    TMetaTable& lines = *db_.Table("lines");
    // Only "lines" is read in depth. The assertion after it makes sure that the columns of
    // "orders" are still missing, since otherwise the picker would have nothing to fetch.
    lines.Refresh(rfDetails | rfChildren | rfGrandChildren);
    ASSERT_TRUE(db_.Table("orders")->GetFields()->IsEmpty());
    TNvObject& key = *lines.GetForeignKeys()->AddNew();
    key.SetName("fk_order");
    DriveModal([&] { forms_.EditObjectProperties(key); },
               [&](QWidget& dialog) {
                   // The table is chosen first, because the picker for the referenced columns
                   // offers the columns of that table.
                   ChooseInPopup(Child<TPopupEdit>(dialog, "vrForeignTable"), "DBA.orders");
                   DrivePicker(dialog, "vrForeignColumns", [](QWidget& picker) {
                       const auto& available = Child<QTreeWidget>(picker, "tlItems");
                       EXPECT_FALSE(available.findItems("id", Qt::MatchExactly).isEmpty());
                   });
                   // The new key exists only in memory, and Cancel ends the test without creating
                   // it in the database.
                   Click(dialog, "Cancel");
               });
}

TEST_F(KeyColumns, AForeignKeyLeftWithoutAChangeKeepsItsPairs) {
    db_.Run("CREATE TABLE lines (id INT PRIMARY KEY, order_id INT, "
            "CONSTRAINT fk_order FOREIGN KEY (order_id) REFERENCES orders (id))");
    db_.Reconnect();
    const QString catalog = "SELECT i.object_id, c.column_id FROM SYS.SYSIDX i JOIN SYS.SYSIDXCOL c ON "
                            "c.table_id = i.table_id AND c.index_id = i.index_id WHERE i.index_name = 'fk_order'";
    const QStringList before = db_.Rows(catalog);
    ASSERT_EQ(before.size(), 1);
    DriveModal([&] { forms_.EditObjectProperties(*db_.Table("lines")->GetForeignKeys()->FindByName("fk_order")); },
               [&](QWidget& dialog) {
                   // The empty script opens each picker and confirms it, so both column lists are
                   // handed back unchanged. The object's id in the query would reveal a key that
                   // was dropped and created again.
                   for (const char* row : {"vrColumns", "vrForeignColumns"})
                       DrivePicker(dialog, row, [](QWidget&) {});
                   EXPECT_EQ(Child<TButtonEdit>(dialog, "vrForeignColumns").text(), "id");
                   Click(dialog, "OK");
               });
    EXPECT_EQ(db_.Rows(catalog), before);
}

/// An index of a dialect that takes expressions. The built-in database takes none, so no window shows the expression
/// buttons there, and the picker is driven as the index frame would show it.
class TExpressionIndex : public TASAIndex {
public:
    bool AllowsExpressions() const override { return true; }
};

TEST_F(KeyColumns, MinusRemovesAnExpressionOnlyWhileItIsTheOneRowHighlighted) {
    // The index is declared before the picker, so it is destroyed after it. The picker works on
    // the index's parts and must not outlive them.
    const TOwned<TExpressionIndex> index = Create<TExpressionIndex>();
    TfrmIndexColumns picker;
    // The first list supplies the columns on offer and the second the parts already chosen. The
    // items are filled from them by the update that follows.
    picker.SetLists(db_.Table("orders")->GetFields(), index->GetParts());
    picker.UpdateItems();
    ShowActive(picker);
    // Each click on the add button asks for a text and takes the next one, so "lower(note)"
    // becomes row 0 and "abs(amount)" row 1.
    dialogs_.Texts = {"lower(note)", "abs(amount)"};
    Click(picker, "bAddExpression");
    Click(picker, "bAddExpression");
    auto& chosen = Child<QListWidget>(picker, "tvItems");
    chosen.selectAll();
    Click(picker, "bRemoveExpression");
    EXPECT_EQ(picker.GetSelectedItemsText(), "lower(note) , abs(amount) ") << "two rows were highlighted";
    // Clears the earlier highlight and selects row 0 alone. With exactly one expression
    // highlighted the button works, and "lower(note)" goes.
    chosen.setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    Click(picker, "bRemoveExpression");
    EXPECT_EQ(picker.GetSelectedItemsText(), "abs(amount) ");
    // Writes the picker's rows to the index's parts, where the one remaining expression is then
    // counted.
    picker.ApplySelection();
    ASSERT_EQ(index->GetParts()->GetCount(), 1);
    EXPECT_TRUE(As<TMetaIndexPart>(index->GetParts()->GetItem(0))->IsExpression());
}

} // namespace
} // namespace morvane
