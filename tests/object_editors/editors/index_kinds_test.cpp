#include "editor_support.h"

#include "metadata/tables/index.h"
#include "metadata/tables/table.h"
#include "widgets/action.h"

// The kinds of a table's indexes as its editor sets them, read back from the catalog.

namespace morvane {
namespace {

class IndexKinds : public TObjectEditorTest {
protected:
    void SetUp() override {
        TObjectEditorTest::SetUp();
        db_.Run("CREATE UNIQUE INDEX by_note ON orders (note)");
        db_.Load();
    }

    /// The Indexes tab of the table's editor, with the index of that name focused.
    TfrmGridPresentation& Indexes(TfmDBCompileObject& editor, const QString& index) {
        TMetaTable& orders = *db_.Table("orders");
        return SubItems(editor, 1, index.isEmpty() ? nullptr : orders.GetIndexes()->FindByName(index));
    }

    /// The kinds of the indexes of orders, as the catalog holds them.
    QStringList Kinds() const {
        return Catalog("SELECT i.index_name, i.\"unique\", i.index_category FROM SYS.SYSIDX i JOIN SYS.SYSTAB t "
                       "ON i.table_id = t.table_id WHERE t.table_name = 'orders' ORDER BY i.index_name");
    }
};

TEST_F(IndexKinds, AnotherIndexOfAKeyedTableNeverBecomesItsKeyButTakesTheOtherKinds) {
    TfmDBCompileObject& table = Edit(*db_.Table("orders"));
    DriveModal([&] { Indexes(table, {}).FrameActions().Find("acNewObject")->trigger(); },
               [&](QWidget& dialog) {
                   EXPECT_FALSE(Child<QWidget>(dialog, "vrPrimary").isEnabled()) << "a new index";
                   Click(dialog, "Cancel");
               });
    Indexes(table, "by_note").FrameActions().Find("acEditObject")->trigger();
    Settle();
    auto& editor = dynamic_cast<TfmDBCompileObject&>(
        Edit<TfmDBObjectEditor>(*As<TMetaObject>(db_.Table("orders")->GetIndexes()->FindByName("by_note"))));
    TPropertyGrid& grid = Grid(editor).Grid();
    EXPECT_FALSE(grid.IsRowEnabled("vrPrimary")) << "an existing index";
    Click(*grid.Editor("vrUniqueConstraint"));
    EXPECT_FALSE(grid.Value("vrUnique").toBool()) << "one of the two unique kinds";
    Compile(editor);
    // The catalog marks a constraint (the key too) unique 2, a unique index 1 and a plain one 4.
    EXPECT_EQ(Kinds(), QStringList({"by_note|2|3", "orders|2|1"}));
    Click(*grid.Editor("vrUniqueConstraint"));
    Click(*grid.Editor("vrPrimary"));
    EXPECT_FALSE(grid.Value("vrPrimary").toBool());
    Compile(editor);
    EXPECT_EQ(Kinds(), QStringList({"by_note|4|3", "orders|2|1"}));
}

TEST_F(IndexKinds, AnIndexBecomesTheKeyAndThenAUniqueIndexAgainInItsEditor) {
    db_.Run("CREATE TABLE bare (id INT NOT NULL, v INT)\nGO\nCREATE UNIQUE INDEX by_id ON bare (id)");
    db_.Load();
    db_.Table("bare")->RefreshChildren();
    const auto kind = [this] {
        return Catalog("SELECT i.\"unique\", i.index_category FROM SYS.SYSIDX i JOIN SYS.SYSTAB t ON i.table_id = "
                       "t.table_id WHERE t.table_name = 'bare' AND i.index_name = 'by_id'");
    };
    auto& editor = dynamic_cast<TfmDBCompileObject&>(
        Edit<TfmDBObjectEditor>(*As<TMetaObject>(db_.Table("bare")->GetIndexes()->FindByName("by_id"))));
    TPropertyGrid& grid = Grid(editor).Grid();
    ASSERT_TRUE(grid.IsRowEnabled("vrPrimary")) << "the table has no key";
    Click(*grid.Editor("vrPrimary"));
    EXPECT_FALSE(grid.IsRowEnabled("vrUnique"));
    Compile(editor);
    EXPECT_EQ(kind(), QStringList{"2|1"});

    // Unticking the key gives back the boxes that it excludes, at once.
    Click(*grid.Editor("vrPrimary"));
    ASSERT_TRUE(grid.IsRowEnabled("vrUnique"));
    EXPECT_TRUE(grid.IsRowEnabled("vrUniqueConstraint"));
    Click(*grid.Editor("vrUnique"));
    Compile(editor);
    EXPECT_EQ(kind(), QStringList{"1|3"});
}

} // namespace
} // namespace morvane
