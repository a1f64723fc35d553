#include "metadata/tables/field.h"
#include "metadata/tables/foreign_key.h"
#include "metadata/tables/index.h"
#include "metadata/tables/table.h"
#include "object_editors/asa/asa_properties_factory.h"
#include "object_editors/properties/properties_support.h"
#include "platform/widgets/edits.h"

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
        db_.Run("CREATE INDEX ix_note ON orders (note ASC, amount DESC)");
        db_.Reconnect();
    }

    TMetaIndex& Index() const { return *As<TMetaIndex>(db_.Table("orders")->GetIndexes()->FindByName("ix_note")); }

    /// What the catalog holds of the index: its object, then each column with its order.
    QStringList IndexInCatalog() const {
        return db_.Rows("SELECT i.object_id, c.sequence, c.column_id, c.\"order\" FROM SYS.SYSIDX i "
                        "JOIN SYS.SYSIDXCOL c ON c.table_id = i.table_id AND c.index_id = i.index_id "
                        "WHERE i.index_name = 'ix_note' ORDER BY c.sequence");
    }

    /// Opens the picker of the row and lets the script drive it before its OK.
    static void DrivePicker(QWidget& dialog, const QString& row, const std::function<void(QWidget& picker)>& drive) {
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
    EXPECT_TRUE(after[0].endsWith("|D") && after[1].endsWith("|A")) << after.join(", ").toStdString();
}

TEST_F(KeyColumns, TheReferencedPickerReadsTheColumnsOfATableNotReadYet) {
    db_.Run("CREATE TABLE lines (id INT PRIMARY KEY, order_id INT)");
    // The list of tables is read anew, but not the columns of the table that the key will point at.
    TMetaDatabase& database = db_.Database();
    database.Disconnect();
    database.Connect();
    database.LoadTablesAndViews(rfDetails);
    TMetaTable& lines = *db_.Table("lines");
    lines.Refresh(rfDetails | rfChildren | rfGrandChildren);
    ASSERT_TRUE(db_.Table("orders")->GetFields()->IsEmpty());
    TNvObject& key = *lines.GetForeignKeys()->AddNew();
    key.SetName("fk_order");
    DriveModal([&] { forms_.EditObjectProperties(key); },
               [&](QWidget& dialog) {
                   ChooseInPopup(Child<TPopupEdit>(dialog, "vrForeignTable"), "DBA.orders");
                   DrivePicker(dialog, "vrForeignColumns", [](QWidget& picker) {
                       const auto& available = Child<QTreeWidget>(picker, "tlItems");
                       EXPECT_FALSE(available.findItems("id", Qt::MatchExactly).isEmpty());
                   });
                   Click(dialog, "Cancel");
               });
}

} // namespace
} // namespace morvane
