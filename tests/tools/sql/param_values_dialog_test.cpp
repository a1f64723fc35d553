/*
 * Follows a procedure's input values from the dialog that asks for them to the parameters, the
 * history in the registry and a real call to the database. The fixture adds an input and an output
 * parameter to a procedure in the metadata, and Run shows the dialog on them and passes on its
 * answer. Runs in one test share a history through the registry key: OK records the values unless
 * recording is switched off, and the next dialog offers them again. The tests that call a
 * procedure first create it in the database with SQL of their own.
 */
#include "driver/driver_connection.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/routines/parameter.h"
#include "settings/option_groups/dba_groups.h"
#include "settings/option_groups/dba_settings.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/sql/param_values_dialog.h"
#include "tools/sql/sql_tools.h"

#include <QTableWidget>

namespace morvane {
namespace {

class ParamValuesDialog : public TGuiTest {
protected:
    // The members are ready before this body runs, so parameters_ already refers to procedure P.
    // The dialog lists "amount" only, because "total" is an output.
    ParamValuesDialog() {
        RegisterSQLTools();
        for (const auto& [name, type, scope] : {std::tuple{"amount", "INTEGER", "in"}, {"total", "INTEGER", "out"}}) {
            TMetaParameter& parameter = *parameters_.AddNew(name);
            parameter.GetDataType()->SetTypeText(type);
            parameter.GetScope()->SetValueText(scope);
        }
    }

    /// Shows the dialog, lets `drive` work on it, and answers whether it closed with OK.
    bool Run(const std::function<void(TfmSetParamValues&)>& drive) {
        bool accepted = false;
        // The answer is set when the modal call returns, so it is read only after DriveModal has
        // ended. The cast to a reference throws std::bad_cast if some other window came up.
        DriveModal([&] { accepted = tools_.SetParameterValues(nullptr, parameters_, key_); },
                   [&](QWidget& window) { drive(dynamic_cast<TfmSetParamValues&>(window)); });
        return accepted;
    }

    TASATestDatabase db_;
    TDBAFormManager tools_;
    // Reached through db_, which therefore has to be declared above it: members are initialised in
    // the order of their declaration.
    TMetaParameters& parameters_ = *db_.Database().GetDefaultNameSpace()->GetProcedures()->AddNew("P")->GetParameters();
    QString key_ = module_->Settings()->GetRegistryPath() + "\\Windows\\Children\\Shop\\P";
};

TEST_F(ParamValuesDialog, AsksForTheInputValuesAndOffersThemAgainNextTime) {
    GetDBAOptions().GetDBAProperties()->DBAGrids()->NullText = "<null>";
    EXPECT_TRUE(Run([&](TfmSetParamValues& dialog) {
        ASSERT_EQ(dialog.ValuesGrid()->rowCount(), 1);
        EXPECT_EQ(dialog.ValuesGrid()->item(0, 0)->text(), "amount  INTEGER");
        EXPECT_TRUE(dialog.RowValue(0).IsNull());
        EXPECT_EQ(dialog.ValuesGrid()->item(0, 1)->text(), "<null>") << "in the grids' words";
        dialog.ValuesGrid()->item(0, 1)->setText("42");
        Click(dialog, "OK");
    }));
    EXPECT_EQ(parameters_.GetItem(0)->GetValue().ToText(), "42");

    // With the parameter emptied, the 42 offered by the next dialog can come only from the
    // history.
    parameters_.GetItem(0)->SetValue(TValue());
    EXPECT_FALSE(Run([&](TfmSetParamValues& dialog) {
        EXPECT_EQ(dialog.RowValue(0).ToText(), "42");
        EXPECT_EQ(dialog.HistoryGrid()->rowCount(), 1);
        dialog.resize(800, 600);
        Screenshots(dialog, "set_param_values");
        // Empties the history in this dialog only. It is then left with Cancel, so the stored
        // entry has to survive and be there in the following run.
        dialog.ClearHistory();
        Click(dialog, "Cancel");
    }));
    // The row did offer 42, but Cancel copies nothing into the parameter.
    EXPECT_TRUE(parameters_.GetItem(0)->GetValue().IsNull());

    // Cancel kept the history, and without "Allow parameters history" OK records nothing new.
    EXPECT_TRUE(Run([&](TfmSetParamValues& dialog) {
        EXPECT_EQ(dialog.HistoryGrid()->rowCount(), 1);
        dialog.ValuesGrid()->item(0, 1)->setText("7");
        dialog.AllowHistoryAction()->setChecked(false);
        Click(dialog, "OK");
    }));
    // A storage of its own reads the registry directly. The single entry is the old 42, so 7 was
    // not recorded, yet the switched-off setting itself was saved.
    TParametersHistoryStorage stored;
    stored.SetRegistryKey(key_);
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.History().GetCount(), 1);
    EXPECT_FALSE(stored.History().AllowParametersHistory);
}

TEST_F(ParamValuesDialog, ANullValueShowsTheParametersOwnTextWhenItHasOne) {
    GetDBAOptions().GetDBAProperties()->DBAGrids()->NullText = "<null>";
    // Takes precedence over the text from the grid settings, which is set as well so that the two
    // can be told apart.
    parameters_.GetItem(0)->SetNullText("(no amount)");
    EXPECT_FALSE(Run([&](TfmSetParamValues& dialog) {
        EXPECT_EQ(dialog.ValuesGrid()->item(0, 1)->text(), "(no amount)");
        EXPECT_TRUE(dialog.RowValue(0).IsNull()) << "the text is not taken for a value";
        dialog.resize(800, 600);
        Screenshots(dialog, "set_param_values_own_null");
        Click(dialog, "Cancel");
    }));
    EXPECT_TRUE(parameters_.GetItem(0)->GetValue().IsNull());
}

TEST_F(ParamValuesDialog, TheEnteredValueRunsTheProcedureAndItsOutValueComesBack) {
    db_.Run("CREATE TABLE ITEM (ID INTEGER PRIMARY KEY)\nGO\nINSERT INTO ITEM VALUES (1), (2), (3), (4)\nGO\n"
            "CREATE PROCEDURE P(IN amount INTEGER, OUT total INTEGER) BEGIN "
            "SELECT COUNT(*) INTO total FROM ITEM WHERE ID >= amount; END");
    // Passes the values in the order of the placeholders, then copies the output back into the
    // second parameter. For an amount of 3 the rows 3 and 4 of ITEM match, so the total is 2.
    const auto call = [&] {
        std::vector<TDirectedParameter> values{{parameters_.GetItem(0)->GetValue(), TParameterDirection::In},
                                               {{}, TParameterDirection::Out}};
        db_.Connection().Driver().Call("CALL P(?, ?)", values);
        parameters_.GetItem(1)->SetValue(values[1].Value);
    };
    EXPECT_TRUE(Run([&](TfmSetParamValues& dialog) {
        dialog.ValuesGrid()->item(0, 1)->setText("3");
        Click(dialog, "OK");
    }));
    call();
    EXPECT_EQ(parameters_.GetItem(1)->GetValueText(), "2");

    // The next run is offered the value of this one.
    EXPECT_TRUE(Run([&](TfmSetParamValues& dialog) {
        EXPECT_EQ(dialog.RowValue(0).ToText(), "3");
        Click(dialog, "OK");
    }));
    // Nothing was typed this time: accepting the offered 3 has to work like entering it, so the
    // total is 2 again.
    call();
    EXPECT_EQ(parameters_.GetItem(1)->GetValueText(), "2");
}

// An empty text and NULL are two values: the history gives each back as it was entered, and the call sends it so.
TEST_F(ParamValuesDialog, TheHistoryKeepsAnEmptyTextApartFromNull) {
    db_.Run("CREATE TABLE SENT (RUN INTEGER, NOTE VARCHAR(10))\nGO\n"
            "CREATE PROCEDURE Q(IN note VARCHAR(10), IN run INTEGER) BEGIN INSERT INTO SENT VALUES (run, note); END");
    TMetaParameters& parameters = *db_.Database().GetDefaultNameSpace()->GetProcedures()->AddNew("Q")->GetParameters();
    // The order of the parameters sets the rows of the dialog: the note is row 0 and the run
    // number row 1. The procedure swaps them on insertion, as SENT has RUN first.
    for (const auto& [name, type] : {std::pair{"note", "VARCHAR(10)"}, {"run", "INTEGER"}}) {
        TMetaParameter& parameter = *parameters.AddNew(name);
        parameter.GetDataType()->SetTypeText(type);
        parameter.GetScope()->SetValueText("in");
    }
    // One round of dialog and call. The callback sets or checks the note, then the run number
    // overwrites whatever the history offered for it, so that each round leaves a row of its own
    // in SENT. The longer key keeps this history apart from that of P.
    const auto run = [&](int number, const std::function<void(TfmSetParamValues&)>& drive) {
        DriveModal([&] { EXPECT_TRUE(tools_.SetParameterValues(nullptr, parameters, key_ + "Q")); },
                   [&](QWidget& window) {
                       auto& dialog = dynamic_cast<TfmSetParamValues&>(window);
                       drive(dialog);
                       dialog.SetRowValue(1, TValue(qint64(number)));
                       Click(dialog, "OK");
                   });
        std::vector<TDirectedParameter> values{{parameters.GetItem(0)->GetValue(), TParameterDirection::In},
                                               {parameters.GetItem(1)->GetValue(), TParameterDirection::In}};
        db_.Connection().Driver().Call("CALL Q(?, ?)", values);
    };
    // The rounds form two pairs: 1 enters an empty text and 2 accepts what is offered, then 3
    // enters NULL and 4 accepts that.
    run(1, [](TfmSetParamValues& dialog) { dialog.SetRowValue(0, TValue(QString(""))); });
    run(2, [](TfmSetParamValues& dialog) {
        EXPECT_FALSE(dialog.RowValue(0).IsNull()) << "the empty text came back as NULL";
        EXPECT_EQ(dialog.RowValue(0).ToText(), "");
    });
    run(3, [](TfmSetParamValues& dialog) { dialog.SetRowValue(0, TValue()); });
    run(4, [](TfmSetParamValues& dialog) { EXPECT_TRUE(dialog.RowValue(0).IsNull()); });
    // An empty text has length 0, while the length of NULL is NULL and prints as nothing, so
    // "2|False|0" and "4|True|" show that the two stayed apart all the way into the table.
    EXPECT_EQ(db_.Rows("SELECT RUN, NOTE IS NULL, LENGTH(NOTE) FROM SENT ORDER BY RUN"),
              QStringList({"1|False|0", "2|False|0", "3|True|", "4|True|"}));
}

} // namespace
} // namespace morvane
