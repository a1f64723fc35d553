/*
 * Checks the general properties frame on a table and the user frame on a new and an existing user.
 * Input passes through two steps: ApplyToObject moves it from the frame into the metadata object,
 * and ApplyObject sends that object's change to the database. The tests look at the state between
 * these steps as well as at the end. The two fixtures differ in the frames they register, one for
 * tables only and the other the program's own set.
 */
#include "asa/connection/asa_connection_options.h"
#include "metadata/properties/properties.h"
#include "metadata/properties/value_properties.h"
#include "metadata/tables/table.h"
#include "object_editors/properties/meta_object_dialogs.h"
#include "object_editors/properties/properties_support.h"
#include "support/asa_connection.h"
#include "widgets/edits.h"

#include <QComboBox>
#include <QLineEdit>

namespace morvane {
namespace {

/// Shows the property set, as the frames of a table's parts do.
class TPropertySetFrame : public TfrmObjectProperties {
public:
    using TfrmObjectProperties::TfrmObjectProperties;

protected:
    // Switches on the rows for the entries of the object's property set, which the first test
    // looks up through PropertySetRowName.
    bool ShowsPropertySetRows() const override { return true; }
};

class ObjectProperties : public TPropertyFrameTest {
protected:
    void SetUp() override {
        // Ties the frame above to the table class, so that OpenFrame on a table creates this one.
        forms_.Factories.Properties.Register(TMetaTable::StaticClass(),
                                             [](QWidget* parent) { return new TPropertySetFrame(parent); });
    }

    TMetaTable& Orders() const { return *db_.Table("orders"); }
};

TEST_F(ObjectProperties, PropertiesWithTheSameByteSumShowTheirOwnValues) {
    TCustomMetaObjectProperties& set = *Orders().GetProperties();
    // The names "ab" and "ba" have the same letters, so their bytes both add up to 97 + 98 = 195.
    // Rows told apart by such a sum alone would show the same value twice.
    for (const auto& [name, value] : {std::pair("ab", "first"), {"ba", "second"}}) {
        auto* property = set.Add<TStringObjectProperty>();
        property->SetName(name);
        property->SetValue(value);
    }
    const auto frame = OpenFrame(Orders());
    EXPECT_EQ(Text(*frame, TfrmObjectProperties::PropertySetRowName("ab")), "first");
    EXPECT_EQ(Text(*frame, TfrmObjectProperties::PropertySetRowName("ba")), "second");
    // Rows from the property set are there to be read, not edited.
    EXPECT_FALSE(frame->Grid().IsRowEnabled(TfrmObjectProperties::PropertySetRowName("ab")));
}

TEST_F(ObjectProperties, TheCommonRowsShowTheObjectAndWriteBackOnApply) {
    db_.Run("COMMENT ON TABLE orders IS 'all of them'");
    db_.Reconnect();
    const auto frame = OpenFrame(Orders());
    EXPECT_EQ(Text(*frame, "vrName"), "orders");
    EXPECT_EQ(Text(*frame, "vrOwner"), "DBA");
    const auto& owner = static_cast<QComboBox&>(*frame->Grid().Editor("vrOwner"));
    EXPECT_FALSE(owner.isEditable()) << "owners are picked only";
    EXPECT_FALSE(owner.itemIcon(owner.findText("DBA")).isNull()) << "each user with its picture";
    EXPECT_EQ(Text(*frame, "vrComment"), "all of them");
    EXPECT_TRUE(frame->Grid().IsRowVisible("vrOid"));
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrOid"));
    EXPECT_TRUE(frame->IsInputComplete());

    TypeInto(*frame->Grid().Editor("vrComment"), "some of them");
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(Orders().GetComment(), "all of them") << "a deferred frame writes only when it is applied";
    // This step changes the metadata object alone; the catalog gets the comment from ApplyObject
    // below.
    frame->ApplyToObject();
    EXPECT_EQ(Orders().GetComment(), "some of them");
    forms_.GetBehaviourManager().ApplyObject(Orders());
    EXPECT_EQ(db_.Rows("SELECT remarks FROM SYS.SYSREMARK r JOIN SYS.SYSTAB t ON r.object_id = t.object_id "
                       "WHERE t.table_name = 'orders'"),
              QStringList{"some of them"});
}

TEST_F(ObjectProperties, ABlankNameLeavesTheInputIncomplete) {
    const auto frame = OpenFrame(Orders());
    // A single blank is not an empty text, yet it must count as no name.
    TypeInto(*frame->Grid().Editor("vrName"), " ");
    EXPECT_FALSE(frame->IsInputComplete());
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

class UserProperties : public TPropertyFrameTest {
protected:
    void SetUp() override { RegisterObjectPropertyFrames(forms_.Factories); }
};

TEST_F(UserProperties, ANewUserAsksForThePasswordTwiceAndAnExistingOneChangesIt) {
    db_.Run("GRANT CONNECT TO clerk IDENTIFIED BY 'x'");
    TMetaObjectList& users = *db_.Database().GetUsers();
    // The clerk was added by plain SQL, so the list is refreshed before it is searched for that
    // user further down.
    users.RefreshWithKindFlags();
    // This user exists in the list only, which is what makes its frame ask for a confirmation.
    TNvObject& fresh = *users.AddNew();
    fresh.SetName("typist");
    const auto frame = OpenFrame(fresh);
    EXPECT_TRUE(frame->Grid().IsRowVisible("vrPasswordConfirmation"));
    TypeInto(*frame->Grid().Editor("vrPassword"), "s3cret");
    // One of the two password rows is filled and the other still empty, so they do not match yet.
    EXPECT_FALSE(frame->IsInputComplete()) << "the confirmation differs";
    TypeInto(*frame->Grid().Editor("vrPasswordConfirmation"), "s3cret");
    EXPECT_TRUE(frame->IsInputComplete());
    Screenshots(*frame, "new_user_properties");
    // The new user was never sent to the database, so it is taken out of the list again.
    users.Remove(&fresh);

    TMetaObject& clerk = *As<TMetaObject>(users.FindByName("clerk"));
    const auto existing = OpenFrame(clerk);
    // The row is missing altogether for an existing user, not just hidden; the confirmation is
    // asked for in the dialog behind the button.
    EXPECT_FALSE(existing->Grid().HasRow("vrPasswordConfirmation"));
    EXPECT_EQ(Text(*existing, "vrPassword"), "Click here and press the button to change the password.");
    DriveModal([&] { static_cast<TButtonEdit&>(*existing->Grid().Editor("vrPassword")).Button()->trigger(); },
               [](QWidget& dialog) {
                   TypeInto(Child<QLineEdit>(dialog, "edPassword"), "n3w");
                   TypeInto(Child<QLineEdit>(dialog, "edConfirm"), "n3w");
                   Click(dialog, "OK");
               });
    // OK in the password dialog only marks the frame as modified. The new password still has to
    // pass through both apply steps.
    EXPECT_TRUE(existing->IsModified());
    existing->ApplyToObject();
    forms_.GetBehaviourManager().ApplyObject(clerk);
    // The database now takes the clerk's new password.
    TOwned<TMetaDatabase> second = db_.Manager().CreateDatabase();
    UseBuiltinDatabase(second->GetConnectionOptions(), db_.Path());
    // Login and password are set after the call that prepares the options, so these values are the
    // ones in force when connecting.
    As<TASAConnectionOptions>(&second->GetConnectionOptions())->SetLogin("clerk");
    As<TASAConnectionOptions>(&second->GetConnectionOptions())->SetPassword("n3w");
    // Logging in as the clerk over a separate connection proves the change, since the catalog
    // would not show the password in plain text.
    EXPECT_NO_THROW(second->Connect());
    Screenshots(*existing, "user_properties");
}

} // namespace
} // namespace morvane
