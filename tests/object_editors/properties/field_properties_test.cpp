/*
 * Edits columns of the orders table in the property grid and checks which rows the column's type
 * allows. A change in a row reaches the column object straight away, and ApplyObject then sends
 * the column's pending change to the database. The tests therefore look first at the column's type
 * text or script, and where they apply the change, at the catalog afterwards.
 */
#include "metadata/properties/data_type.h"
#include "metadata/tables/field.h"
#include "metadata/tables/table.h"
#include "object_editors/properties/field_properties.h"
#include "object_editors/properties/meta_object_dialogs.h"
#include "object_editors/properties/properties_support.h"

#include <QSpinBox>

namespace morvane {
namespace {

class FieldProperties : public TPropertyFrameTest {
protected:
    void SetUp() override { RegisterObjectPropertyFrames(forms_.Factories); }

    TMetaField& Column(const QString& name) const {
        return *As<TMetaField>(db_.Table("orders")->GetFields()->FindByName(name));
    }
};

TEST_F(FieldProperties, ChangingTheTypeSendsOneAlterTableAndTheCatalogAgrees) {
    TMetaField& note = Column("note");
    const auto frame = OpenFrame<TfrmFieldProperties>(note);
    EXPECT_EQ(Text(*frame, "vrType"), "varchar");
    EXPECT_EQ(frame->Grid().Value("vrSize").toInt(), 20);

    // The type is changed before the size, so the 30 is entered for char and not for the old
    // varchar.
    ChooseInPopup(*frame, "vrType", "char");
    auto& size = static_cast<QSpinBox&>(*frame->Grid().Editor("vrSize"));
    size.setValue(30);
    Settle();
    EXPECT_EQ(note.GetDataTypeText(), "CHAR(30)") << "a column's frame writes into the column at once";
    const QString script = note.GetChangeScript();
    // Type and size were changed in two steps, yet they must go out together in one statement.
    EXPECT_EQ(script.count("ALTER TABLE"), 1) << script.toStdString();

    forms_.GetBehaviourManager().ApplyObject(note);
    db_.Reconnect();
    // Looked up again by name, because the reference above was taken before the reconnect.
    EXPECT_EQ(Column("note").GetDataTypeText(), "CHAR(30)");
    EXPECT_EQ(db_.Rows("SELECT d.domain_name, c.width FROM SYS.SYSTABCOL c JOIN SYS.SYSTAB t ON c.table_id = "
                       "t.table_id JOIN SYS.SYSDOMAIN d ON d.domain_id = c.domain_id "
                       "WHERE t.table_name = 'orders' AND c.column_name = 'note'"),
              QStringList{"char|30"});
}

TEST_F(FieldProperties, ASizeTypedOverAnotherKeepsThePrecision) {
    // The row takes each key, so "12" typed over 10 passes through the size 1.
    TMetaField& amount = Column("amount");
    const auto frame = OpenFrame<TfrmFieldProperties>(amount);
    frame->show();
    TypeInto(*frame->Grid().Editor("vrSize"), "12");
    // The column was NUMERIC(10,2). Had the decimals been cut to fit the passing size 1, the
    // second number would no longer be 2.
    EXPECT_EQ(amount.GetDataTypeText(), "NUMERIC(12,2)");
    forms_.GetBehaviourManager().ApplyObject(amount);
    EXPECT_EQ(CatalogRows("SELECT c.width, c.scale FROM SYS.SYSTABCOL c JOIN SYS.SYSTAB t ON t.table_id = c.table_id "
                          "WHERE t.table_name = 'orders' AND c.column_name = 'amount'"),
              QStringList{"12|2"});
}

TEST_F(FieldProperties, AnAutoincrementGoesWithATypeThatCountsNothing) {
    TMetaField& id = Column("id");
    const auto frame = OpenFrame<TfrmFieldProperties>(id);
    auto& counter = *frame->Grid().Editor("vrBaseAutoincrement");
    // A click on a disabled editor does nothing, so the test ends here if the row is not
    // available.
    ASSERT_TRUE(counter.isEnabled());
    Click(counter);
    Settle();
    // Makes sure the counter is really on; otherwise the checks after the type change would hold
    // without proving anything.
    ASSERT_TRUE(id.IsAutoIncrement());
    ChooseInPopup(*frame, "vrType", "varchar");
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrBaseAutoincrement"));
    // Disabling the row is not enough: the flag on the column must go too, or the create script
    // would still contain it.
    EXPECT_FALSE(id.IsAutoIncrement());
    EXPECT_THAT(id.GetCreateScript().toStdString(), testing::Not(testing::HasSubstr("AUTOINCREMENT")));
}

TEST_F(FieldProperties, RowsFollowTheType) {
    const auto frame = OpenFrame<TfrmFieldProperties>(Column("id"));
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrSize")) << "an integer has no size";
    EXPECT_TRUE(frame->Grid().IsRowEnabled("vrBaseAutoincrement"));
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrNotNull")) << "a key column is NOT NULL";
    EXPECT_FALSE(frame->Grid().IsRowVisible("vcParams")) << "the type's parameters have no rows of their own";

    // A column with decimals gives the opposite picture to the integer: it has a precision row to
    // edit but cannot count.
    const auto amount = OpenFrame<TfrmFieldProperties>(Column("amount"));
    EXPECT_TRUE(amount->Grid().IsRowEnabled("vrPrecision"));
    EXPECT_FALSE(amount->Grid().IsRowEnabled("vrBaseAutoincrement"));
    Screenshots(*amount, "column_properties");
}

} // namespace
} // namespace morvane
