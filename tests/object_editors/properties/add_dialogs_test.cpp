/*
 * Builds indexes, foreign keys and checks through their properties dialogs and checks what the
 * database then holds. AddThroughDialog adds a named object to a table's list, opens its dialog,
 * lets the test fill it in and presses OK. Key columns are chosen in a second modal picker, which
 * PickColumns drives while the first dialog is still open. After a successful run the test
 * reconnects and looks the object up by name, so that its checks concern what was stored and not
 * the object the dialog edited. The last test stops earlier, at an OK button that must stay
 * disabled.
 */
#include "metadata/tables/check.h"
#include "metadata/tables/foreign_key.h"
#include "metadata/tables/index.h"
#include "metadata/tables/table.h"
#include "object_editors/properties/meta_object_dialogs.h"
#include "object_editors/properties/properties_support.h"
#include "widgets/edits.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>

namespace morvane {
namespace {

class AddDialogs : public TPropertyFrameTest {
protected:
    void SetUp() override {
        RegisterObjectPropertyFrames(forms_.Factories);
        // The table starts without a foreign key on order_id, which leaves that link for the
        // dialog to create.
        db_.Run("CREATE TABLE lines (id INT PRIMARY KEY, order_id INT)");
        // The table was made by plain SQL, so the metadata is read again before Table("lines") is
        // asked for it.
        db_.Reconnect();
    }

    /// Opens the properties dialog of a new object of the table's list, as adding one does, and presses OK.
    bool AddThroughDialog(TNvObjectList& list, const QString& name, const QString& picture,
                          const std::function<void(QWidget& dialog)>& fill) {
        TNvObject* object = list.AddNew();
        object->SetName(name);
        bool accepted = false;
        DriveModal([&] { accepted = forms_.EditObjectProperties(*object); },
                   [&](QWidget& dialog) {
                       // Filling comes before the screenshot and OK, so the picture shows the
                       // finished input and OK acts on it.
                       fill(dialog);
                       Screenshots(dialog, picture);
                       Click(dialog, "OK");
                   });
        return accepted;
    }

    /// Picks the columns in the picker that the row's button opens; the last one sorts descending when asked.
    static void PickColumns(QWidget& dialog, const QString& row, const QStringList& columns, bool descending = false) {
        auto& edit = Child<TButtonEdit>(dialog, row);
        DriveModal([&] { edit.Button()->trigger(); },
                   [&](QWidget& picker) {
                       auto& available = Child<QTreeWidget>(picker, "tlItems");
                       for (const QString& column : columns) {
                           // Clearing the selection makes one click move one column, so the key
                           // order follows the list: {"note", "amount"} puts note first. The name
                           // must match an item in the picker exactly, as front() needs at least
                           // one hit.
                           available.clearSelection();
                           available.findItems(column, Qt::MatchExactly).front()->setSelected(true);
                           Click(picker, "bToRight");
                       }
                       if (descending) {
                           auto& chosen = Child<QListWidget>(picker, "tvItems");
                           // The sort order applies to the current row. With two chosen columns
                           // the count is 2, so row 1, the second column, becomes descending.
                           chosen.setCurrentRow(chosen.count() - 1);
                           Child<QComboBox>(picker, "clnSorting").setCurrentIndex(1);
                       }
                       Screenshots(picker, "key_columns_picker" + QString(descending ? "_sorted" : ""));
                       Click(picker, "OK");
                   });
    }

    TMetaTable& Table(const QString& name) const { return *db_.Table(name); }
};

TEST_F(AddDialogs, ANewIndexIsCreatedInTheDatabase) {
    EXPECT_TRUE(AddThroughDialog(*Table("orders").GetIndexes(), "ix_note", "add_index", [](QWidget& dialog) {
        PickColumns(dialog, "vrColumns", {"note", "amount"}, true);
        EXPECT_EQ(Child<TButtonEdit>(dialog, "vrColumns").text(), "note , amount  (Desc)");
        Click(Child<QWidget>(dialog, "vrUnique"));
    }));
    db_.Reconnect();
    const auto* index = As<TMetaIndex>(Table("orders").GetIndexes()->FindByName("ix_note"));
    // ASSERT ends the test here if the index was not found, before the pointer is used below.
    ASSERT_TRUE(index);
    EXPECT_EQ(index->GetColumnsText(), "note, amount");
    // The columns text carries no direction, so the descending order is read from the part itself;
    // item 1 is amount, the second column.
    EXPECT_EQ(As<TMetaIndexPart>(index->GetParts()->GetItem(1))->GetSortOrder(), soDescending);
    EXPECT_TRUE(index->IsUnique());
}

TEST_F(AddDialogs, ANewForeignKeyIsCreatedInTheDatabase) {
    EXPECT_TRUE(AddThroughDialog(*Table("lines").GetForeignKeys(), "fk_order", "add_foreign_key", [](QWidget& dialog) {
        PickColumns(dialog, "vrColumns", {"order_id"});
        // The referenced table is chosen before its columns, because those columns belong to it.
        ChooseInPopup(Child<TPopupEdit>(dialog, "vrForeignTable"), "DBA.orders");
        PickColumns(dialog, "vrForeignColumns", {"id"});
        auto& onDelete = Child<QComboBox>(dialog, "vrOnDeleteRule");
        onDelete.setCurrentIndex(onDelete.findText("CASCADE"));
    }));
    db_.Reconnect();
    const auto* key = As<TMetaForeignKey>(Table("lines").GetForeignKeys()->FindByName("fk_order"));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->GetColumnsText(), "order_id");
    EXPECT_EQ(key->GetReferencedTableName(), "DBA.orders");
    EXPECT_EQ(key->GetReferencedColumnsText(), "id");
    EXPECT_EQ(key->GetDeleteRule(), frCascade);
}

TEST_F(AddDialogs, ANewCheckIsCreatedInTheDatabase) {
    EXPECT_TRUE(AddThroughDialog(*Table("orders").GetChecks(), "positive", "add_check", [](QWidget& dialog) {
        auto& condition = Child<QComboBox>(dialog, "vrCondition");
        // The text ends in "AND " with a blank, so the column appended next completes it as "id >
        // 0 AND amount".
        TypeInto(condition, "id > 0 AND ");
        // A column chosen from the drop-down joins the condition at its end.
        condition.showPopup();
        condition.view()->setCurrentIndex(condition.model()->index(condition.findText("amount"), 0));
        // Moving the current index only highlights the entry; Return in the list is what picks it.
        QTest::keyClick(condition.view(), Qt::Key_Return);
        Settle();
        EXPECT_EQ(condition.currentText(), "id > 0 AND amount");
        // These keys continue the text already in the box and make it "id > 0 AND amount >= 0".
        QTest::keyClicks(&condition, " >= 0");
        Settle();
    }));
    db_.Reconnect();
    const auto* check = As<TMetaCheck>(Table("orders").GetChecks()->FindByName("positive"));
    ASSERT_TRUE(check);
    // Looking for a part of the text allows for other text around the condition when it is read
    // back.
    EXPECT_TRUE(check->GetCondition().contains("id > 0 AND amount >= 0")) << check->GetCondition().toStdString();
    // The row meets id > 0 with 1 and breaks amount >= 0 with -5, so the half that came from the
    // drop-down is what must refuse it.
    EXPECT_ANY_THROW(db_.Run("INSERT INTO orders (id, amount) VALUES (1, -5)"));
}

TEST_F(AddDialogs, AForeignKeyWithUnequalColumnCountsKeepsOKDisabled) {
    TNvObject* key = Table("lines").GetForeignKeys()->AddNew();
    key->SetName("fk_bad");
    // AddThroughDialog does not fit here, since it presses OK. Two key columns stand against one
    // referenced column, and the button must stay disabled for that.
    DriveModal([&] { forms_.EditObjectProperties(*key); },
               [&](QWidget& dialog) {
                   PickColumns(dialog, "vrColumns", {"id", "order_id"});
                   ChooseInPopup(Child<TPopupEdit>(dialog, "vrForeignTable"), "DBA.orders");
                   PickColumns(dialog, "vrForeignColumns", {"id"});
                   EXPECT_FALSE(Button(dialog, "OK").isEnabled());
               });
}

} // namespace
} // namespace morvane
