/*
 * Checks that the type dialog and the metadata type behind it agree, whichever field is edited
 * last. The fixture makes a domain and a procedure with one VARCHAR(20) parameter, and each test
 * drives the modal dialog through a script and then reads the type from the parameter once OK has
 * been pressed. Inside the script the preview label shows what the dialog holds so far. One test
 * goes further and applies the routine, so that the catalog confirms the type as well.
 */
#include "metadata/properties/data_type.h"
#include "metadata/routines/parameter.h"
#include "metadata/routines/routine.h"
#include "object_editors/asa/asa_properties_factory.h"
#include "object_editors/properties/properties_support.h"

#include <QLabel>
#include <QSpinBox>

namespace morvane {
namespace {

/// The data type editor of a routine's parameter, in the properties dialog that the form manager opens for the type.
class DataTypeEditor : public TPropertyFrameTest {
protected:
    void SetUp() override {
        TASAObjectPropertiesFactory::Register(forms_.Factories);
        db_.Run("CREATE DOMAIN price NUMERIC(12,2)\nGO\n"
                "CREATE PROCEDURE tally(IN label VARCHAR(20)) BEGIN SELECT label; END");
        // The containers are loaded only after the script has run, because the lookup of "tally"
        // and its parameter below depends on the new objects being in the metadata.
        db_.Database().LoadDataContainers(rfDetails | rfChildren);
        auto* routine = As<TMetaCustomProcedure>(db_.Database().FindObject("tally"));
        label_ = As<TMetaParameter>(routine->GetParameters()->FindByName("label"));
    }

    TMetaDataType& Type() const { return *label_->GetDataType(); }

    /// Opens the dialog, lets the script drive it and presses the button.
    void Drive(const std::function<void(QWidget& dialog)>& drive, const QString& button = "OK") {
        // The first function opens the dialog and the second runs while it is open. The button is
        // pressed after the script, so expectations within the script see values not yet
        // confirmed.
        DriveModal([&] { forms_.EditObjectProperties(Type()); },
                   [&](QWidget& dialog) {
                       drive(dialog);
                       Click(dialog, button);
                   });
    }

    TMetaParameter* label_ = nullptr;
};

TEST_F(DataTypeEditor, LeavingWithoutAChangeKeepsTheTypeUntouched) {
    Drive([](QWidget& dialog) {
        EXPECT_EQ(Child<QLabel>(dialog, "pnlPreview").text(), "VARCHAR(20)");
        EXPECT_EQ(Child<QSpinBox>(dialog, "edSize").value(), 20);
        EXPECT_FALSE(Child<QSpinBox>(dialog, "edPrecision").isEnabled());
    });
    // OK was pressed here, so confirming a dialog in which nothing was edited must not mark the
    // type as modified.
    EXPECT_FALSE(Type().IsModified());
    EXPECT_EQ(label_->GetDataTypeText(), "VARCHAR(20)");
}

TEST_F(DataTypeEditor, SizeAndPrecisionKeepToTheTypesBoundsAndThePreviewFollows) {
    Drive([this](QWidget& dialog) {
        auto& size = Child<QSpinBox>(dialog, "edSize");
        EXPECT_EQ(size.maximum(), Type().GetMaxSize()) << "the spin edit takes the type's range";
        // One more than the largest size is typed, and the sum is done in 64 bits so that it
        // cannot overflow. The field may end on some other value, but not above the bound.
        TypeInto(size, QString::number(qint64(Type().GetMaxSize()) + 1));
        EXPECT_LE(size.value(), Type().GetMaxSize());
        ChooseInPopup(Child<TPopupEdit>(dialog, "peFieldType"), "NUMERIC");
        auto& precision = Child<QSpinBox>(dialog, "edPrecision");
        ASSERT_TRUE(size.isEnabled() && precision.isEnabled());
        TypeInto(size, "12");
        TypeInto(precision, "3");
        // Tab takes the focus out of the field, which ends the edit before the preview is read.
        QTest::keyClick(&precision, Qt::Key_Tab);
        Settle();
        EXPECT_EQ(Child<QLabel>(dialog, "pnlPreview").text(), "NUMERIC(12,3)");
        Screenshots(dialog, "data_type_editor_numeric");
    });
    EXPECT_EQ(label_->GetDataTypeText(), "NUMERIC(12,3)");
}

TEST_F(DataTypeEditor, ThePrecisionFollowsTheSize) {
    Drive([](QWidget& dialog) {
        ChooseInPopup(Child<TPopupEdit>(dialog, "peFieldType"), "NUMERIC");
        auto& size = Child<QSpinBox>(dialog, "edSize");
        auto& precision = Child<QSpinBox>(dialog, "edPrecision");
        TypeInto(size, "12");
        TypeInto(precision, "9");
        // The size shrinks below the precision already typed: with 12 and 9 in place, a size of 5
        // lowers the precision's maximum to 5.
        TypeInto(size, "5");
        QTest::keyClick(&size, Qt::Key_Tab);
        Settle();
        EXPECT_EQ(precision.maximum(), 5) << "no scale beyond the precision is offered";
        // A 9 typed against the new maximum of 5 must not get through, so the text ends as
        // NUMERIC(5,5) and not NUMERIC(5,9).
        TypeInto(precision, "9");
        QTest::keyClick(&precision, Qt::Key_Tab);
        Settle();
        EXPECT_LE(precision.value(), 5);
        EXPECT_EQ(Child<QLabel>(dialog, "pnlPreview").text(), "NUMERIC(5,5)");
    });
    EXPECT_EQ(label_->GetDataTypeText(), "NUMERIC(5,5)");
    // The routine takes the type that the dialog previewed.
    auto* routine = As<TMetaObject>(label_->GetContainer());
    // Applying the routine sends the definition to the database, and the query after it reads
    // width and scale from the catalog instead of from the metadata object.
    EXPECT_NO_THROW(GetFormManager().GetBehaviourManager().ApplyObject(*routine));
    EXPECT_EQ(CatalogRows("SELECT d.domain_name, p.width, p.scale FROM SYS.SYSPROCPARM p JOIN SYS.SYSDOMAIN d ON "
                          "d.domain_id = p.domain_id WHERE p.parm_name = 'label'"),
              QStringList{"numeric|5|5"});
}

TEST_F(DataTypeEditor, ASizeTypedOverAnotherKeepsThePrecision) {
    // Each key of "15" would otherwise reach the type, and the size 1 on the way cut the precision to 1.
    Drive([](QWidget& dialog) {
        ChooseInPopup(Child<TPopupEdit>(dialog, "peFieldType"), "NUMERIC");
        TypeInto(Child<QSpinBox>(dialog, "edSize"), "12");
        TypeInto(Child<QSpinBox>(dialog, "edPrecision"), "9");
        // No Tab follows, so pressing OK has to take over the size that is still being edited. The
        // precision of 9 fits both 12 and 15 and must survive.
        TypeInto(Child<QSpinBox>(dialog, "edSize"), "15");
    });
    EXPECT_EQ(label_->GetDataTypeText(), "NUMERIC(15,9)");
}

TEST_F(DataTypeEditor, ADomainChosenInThePickerBecomesTheType) {
    Drive([](QWidget& dialog) {
        auto& picker = Child<TPopupEdit>(dialog, "peFieldType");
        ChooseInPopup(picker, "price");
        EXPECT_GE(picker.Popup()->window()->width(), 268);
        EXPECT_GE(picker.Popup()->window()->height(), 300);
        EXPECT_EQ(picker.DisplayText(), "price");
        // As a definition names the domain: quoted, and without a size of its own.
        EXPECT_EQ(Child<QLabel>(dialog, "pnlPreview").text(), "\"price\"");
        EXPECT_FALSE(Child<QSpinBox>(dialog, "edSize").isEnabled()) << "a domain brings its own size";
    });
    // A type object is present only while the type is a domain. Choosing INTEGER further down must
    // clear it, or the parameter would still refer to "price".
    ASSERT_TRUE(Type().GetTypeObject());
    EXPECT_EQ(Type().GetTypeObject()->GetName().toStdString(), "price");

    // A parameter of a domain can go back to a type of the dialect.
    Drive([](QWidget& dialog) {
        auto& picker = Child<TPopupEdit>(dialog, "peFieldType");
        ASSERT_TRUE(picker.isEnabled());
        ChooseInPopup(picker, "INTEGER");
    });
    EXPECT_FALSE(Type().GetTypeObject());
    EXPECT_EQ(label_->GetDataTypeText(), "INTEGER");
}

} // namespace
} // namespace morvane
