#include "metadata/routines/parameter.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/sql/param_values_dialog.h"

#include <QTableWidget>

namespace morvane {
namespace {

class ParamValuesDialog : public TGuiTest {
protected:
    ParamValuesDialog() {
        for (const auto& [name, type, scope] : {std::tuple{"amount", "INTEGER", "in"}, {"total", "INTEGER", "out"}}) {
            TMetaParameter& parameter = *parameters_.AddNew(name);
            parameter.GetDataType()->SetTypeText(type);
            parameter.GetScope()->SetValueText(scope);
        }
    }

    /// Shows the dialog, lets `drive` work on it, and answers whether it closed with OK.
    bool Run(const std::function<void(TfmSetParamValues&)>& drive) {
        bool accepted = false;
        DriveModal([&] { accepted = SetParameterValues(nullptr, parameters_, key_); },
                   [&](QWidget& window) { drive(dynamic_cast<TfmSetParamValues&>(window)); });
        return accepted;
    }

    TASATestDatabase db_;
    TMetaParameters& parameters_ = *db_.Database().GetDefaultNameSpace()->GetProcedures()->AddNew("P")->GetParameters();
    QString key_ = module_->Settings()->GetRegistryPath() + "\\Windows\\Children\\Shop\\P";
};

TEST_F(ParamValuesDialog, AsksForTheInputValuesAndOffersThemAgainNextTime) {
    EXPECT_TRUE(Run([&](TfmSetParamValues& dialog) {
        ASSERT_EQ(dialog.ValuesGrid()->rowCount(), 1);
        EXPECT_EQ(dialog.ValuesGrid()->item(0, 0)->text(), "amount  INTEGER");
        EXPECT_TRUE(dialog.RowValue(0).IsNull());
        dialog.ValuesGrid()->item(0, 1)->setText("42");
        Click(dialog, "OK");
    }));
    EXPECT_EQ(parameters_.GetItem(0)->GetValue().ToText(), "42");

    parameters_.GetItem(0)->SetValue(TValue());
    EXPECT_FALSE(Run([&](TfmSetParamValues& dialog) {
        EXPECT_EQ(dialog.RowValue(0).ToText(), "42");
        EXPECT_EQ(dialog.HistoryGrid()->rowCount(), 1);
        dialog.resize(800, 600);
        Screenshots(dialog, "set_param_values");
        dialog.ClearHistory();
        Click(dialog, "Cancel");
    }));
    EXPECT_TRUE(parameters_.GetItem(0)->GetValue().IsNull());

    // Cancel kept the history, and without "Allow parameters history" OK records nothing new.
    EXPECT_TRUE(Run([&](TfmSetParamValues& dialog) {
        EXPECT_EQ(dialog.HistoryGrid()->rowCount(), 1);
        dialog.ValuesGrid()->item(0, 1)->setText("7");
        dialog.AllowHistoryAction()->setChecked(false);
        Click(dialog, "OK");
    }));
    TParametersHistoryStorage stored;
    stored.SetRegistryKey(key_);
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.History().GetCount(), 1);
    EXPECT_FALSE(stored.History().AllowParametersHistory);
}

} // namespace
} // namespace morvane
