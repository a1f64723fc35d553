/*
 * Exercises the parameter history without a dialog: how values turn into "name=value" texts, which
 * entries are kept, and how they pass through the registry back into parameters. The fixture
 * supplies parameters of a procedure in the metadata; a test sets their values, hands the whole
 * list to AddEntry and looks at the resulting texts, while ApplyHistoryEntry covers the way back.
 */
#include "metadata/routines/parameter.h"
#include "platform/system/clock.h"
#include "support/asa_database.h"
#include "support/settings_support.h"
#include "tools/sql/parameter_history.h"

namespace morvane {
namespace {

class ParameterHistory : public testing::Test {
protected:
    // Returns the new parameter, so that a test can set its value in the same statement or keep
    // the reference and change the value between entries.
    TMetaParameter& Add(const QString& name, const QString& type, const QString& scope = "in") {
        TMetaParameter& parameter = *parameters_.AddNew(name);
        parameter.GetDataType()->SetTypeText(type);
        parameter.GetScope()->SetValueText(scope);
        return parameter;
    }

    QList<QStringList> Entries(const TParametersHistoryStorage& storage) const {
        QList<QStringList> entries;
        for (const THistoryItem* item : storage.History())
            entries << item->Values;
        return entries;
    }

    TOwned<TTestModule> module_ = CreateFreshTestModule();
    TASATestDatabase db_;
    TMetaParameters& parameters_ = *db_.Database().GetDefaultNameSpace()->GetProcedures()->AddNew("P")->GetParameters();
};

TEST_F(ParameterHistory, RecordsAllParametersByNameAndKeepsTenDistinctEntries) {
    TMetaParameter& first = Add("a", "VARCHAR(10)");
    // A parameter without a name is recorded under its type and its position counted from 1, here
    // UNNAMED_INTEGER_2.
    Add("", "INTEGER");
    Add("result", "INTEGER", "out").SetValue(5);
    TParametersHistoryStorage storage;

    // "x" and "X" count as the same entry and the later one replaces the earlier, so three
    // additions leave two entries.
    for (const char* value : {"x", "X", "y"}) {
        first.SetValue(value);
        storage.AddEntry(parameters_);
    }
    EXPECT_EQ(Entries(storage), QList<QStringList>({{"a=X", "UNNAMED_INTEGER_2=", "result=5"},
                                                    {"a=y", "UNNAMED_INTEGER_2=", "result=5"}}));

    // Two entries plus twelve make fourteen, of which ten stay. The four oldest go, namely X, y, 0
    // and 1, so the list runs from 2 to 11 with the oldest first.
    for (int i = 0; i < 12; ++i) {
        first.SetValue(QString::number(i));
        storage.AddEntry(parameters_);
    }
    ASSERT_EQ(storage.History().GetCount(), 10);
    EXPECT_EQ(storage.History().GetItem(0)->Values[0], "a=2");
    EXPECT_EQ(storage.History().GetItem(9)->Values[0], "a=11");
}

TEST_F(ParameterHistory, RecordsNothingWhenEveryValueIsEmpty) {
    Add("a", "INTEGER");
    Add("b", "INTEGER", "out");
    TParametersHistoryStorage storage;
    storage.AddEntry(parameters_);
    EXPECT_EQ(storage.History().GetCount(), 0);
}

TEST_F(ParameterHistory, ComesBackFromTheRegistryAndFillsTheInputParameters) {
    // Stops the clock at a known time, so that the date of the entry can be compared exactly.
    const TClockOverride clock([] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); });
    Add("a", "VARCHAR(10)").SetValue("kept");
    Add("", "INTEGER").SetValue(3);
    Add("b", "INTEGER", "out");
    TParametersHistoryStorage storage;
    storage.SetRegistryKey(module_->Settings()->GetRegistryPath() + "\\Windows\\Editor\\P");
    storage.AddEntry(parameters_);
    storage.GetHistory()->AllowParametersHistory = false;
    ASSERT_TRUE(storage.Save());

    // A second storage that shares nothing but the key, so what it holds must have come from the
    // registry.
    TParametersHistoryStorage again;
    again.SetRegistryKey(storage.GetRegistryKey());
    ASSERT_TRUE(again.Load());
    ASSERT_EQ(again.History().GetCount(), 1);
    EXPECT_FALSE(again.History().AllowParametersHistory);
    EXPECT_EQ(again.History().GetItem(0)->Date, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));

    THistoryItem& entry = *again.GetHistory()->GetItem(0);
    // The names differ in case from the parameters and still match. Nothing after the equals sign
    // turns the 3 into NULL, and the 9 is ignored because "b" is an output.
    entry.Values = QStringList({"A=new", "unnamed_integer_2=", "b=9"});
    ApplyHistoryEntry(entry, parameters_);
    EXPECT_EQ(parameters_.GetItem(0)->GetValue().ToText(), "new");
    EXPECT_TRUE(parameters_.GetItem(1)->GetValue().IsNull());
    EXPECT_TRUE(parameters_.GetItem(2)->GetValue().IsNull());
    // The index counts from 0 and the caption from 1, so the unnamed parameter at index 1 is shown
    // as "$2".
    EXPECT_EQ(HistoryCaption(*parameters_.GetItem(1), 1), "$2");

    // "name=" has always stood for NULL; an empty text is the name alone.
    parameters_.GetItem(0)->SetValue(QString(""));
    parameters_.GetItem(1)->SetValue(4);
    TParametersHistoryStorage recorded;
    recorded.AddEntry(parameters_);
    EXPECT_EQ(Entries(recorded), QList<QStringList>({{"a", "UNNAMED_INTEGER_2=4", "b="}}));
    entry.Values = QStringList({"A", "unnamed_integer_2=3"});
    ApplyHistoryEntry(entry, parameters_);
    EXPECT_FALSE(parameters_.GetItem(0)->GetValue().IsNull());
    EXPECT_EQ(parameters_.GetItem(0)->GetValue().ToText(), "");
}

} // namespace
} // namespace morvane
