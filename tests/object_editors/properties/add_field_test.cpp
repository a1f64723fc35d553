/*
 * Runs the dialogs that add a column and edit an existing one, and checks that a run that does not
 * succeed leaves the table's metadata as it was. Both tests register the ASA factories before they
 * open a dialog through forms_.Factories, and both expect the dialog call to return false.
 */
#include "gui/common/help.h"
#include "metadata/properties/data_type.h"
#include "metadata/tables/field.h"
#include "metadata/tables/table.h"
#include "object_editors/asa/asa_properties_factory.h"
#include "object_editors/properties/add_field_dialog.h"
#include "object_editors/properties/properties_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace morvane {
namespace {

class AddField : public TPropertyFrameTest {
protected:
    TMetaTable& Orders() const { return *db_.Table("orders"); }
};

TEST_F(AddField, ANameThatDiffersOnlyInCaseIsRefused) {
    TASAObjectPropertiesFactory::Register(forms_.Factories);
    // Counted before the dialog opens, to show afterwards that the new column did not stay in the
    // list.
    const int columns = Orders().GetFields()->GetCount();
    DriveModal([&] { EXPECT_FALSE(forms_.Factories.Properties.AddFieldDialog(Orders(), nullptr)); },
               [&](QWidget& window) {
                   TypeInto(Child<QLineEdit>(window, "edFieldName"), "");
                   EXPECT_FALSE(Button(window, "OK").isEnabled()) << "no name";
                   // The table already has a column note. A type is chosen as well, so that the
                   // name is the one thing left to refuse.
                   TypeInto(Child<QLineEdit>(window, "edFieldName"), "NOTE");
                   ChooseInPopup(Child<TPopupEdit>(window, "prxpeFieldDataType"), "INTEGER");
                   Click(window, "OK");
                   EXPECT_TRUE(window.isVisible()) << "the dialog stays open";
                   Screenshots(window, "add_field");
               });
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_EQ(dialogs_.Messages.front(), "The list already contains field named NOTE.");
    EXPECT_EQ(Orders().GetFields()->GetCount(), columns) << "a cancelled column is not kept";
}

TEST_F(AddField, PrimaryKeyImpliesNotNullAndCancelPutsTheColumnBack) {
    db_.Run("CREATE TABLE memo (note VARCHAR(20))");
    db_.Reconnect();
    // The reference is taken after the reconnect and kept, so the last checks read the very object
    // the dialog worked on.
    auto& note = *As<TMetaField>(db_.Table("memo")->GetFields()->FindByName("note"));
    TASAObjectPropertiesFactory::Register(forms_.Factories);
    DriveModal([&] { EXPECT_FALSE(forms_.Factories.Properties.EditFieldDialog(note, nullptr)); },
               [&](QWidget& window) {
                   EXPECT_EQ(FindHelpContext(&window), 20100);
                   auto& notNull = Child<QCheckBox>(window, "chNotNull");
                   EXPECT_TRUE(notNull.isEnabled());
                   // Ticking the key box must also tick NOT NULL and lock it, since a key column
                   // cannot hold NULL.
                   Click(Child<QCheckBox>(window, "chPrimary"));
                   EXPECT_TRUE(notNull.isChecked());
                   EXPECT_FALSE(notNull.isEnabled());
                   EXPECT_EQ(Child<QLabel>(window, "pnlPreview").text(), "VARCHAR(20)");
                   Click(window, "Cancel");
               });
    // Cancel has to undo both flags: the one that was clicked and the one that followed from it.
    EXPECT_FALSE(note.IsInPrimaryKey());
    EXPECT_FALSE(note.IsNotNull());
}

} // namespace
} // namespace morvane
