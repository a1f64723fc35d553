/*
 * The grid's model and its filter are tested here without a view. The model reads a lazy table,
 * whose Fetched counter shows how far it has read: block by block in simple mode, completely in
 * full mode. Sorting, filtering and grouping then map view rows to records, which RowOfRecord and
 * RecordOfRow translate, with -1 where there is no counterpart.
 */
#include "gui/grids/data_grid/grid_model.h"

#include "gui/grids/data_grid/lazy_table.h"
#include "support/test_support.h"

namespace morvane {
namespace {

class GridModel : public testing::Test {
protected:
    // The columns are made from the table's fields and the mode is chosen before the model gets
    // the data set, so it starts reading in the right way. Row n has the name "n" with n % 3, and
    // the amount 10n.
    void Bind(qint64 rows, bool simple) {
        table_ = std::make_unique<TLazyTable>(rows);
        table_->Open();
        columns_.Clear();
        for (int i = 0; i < table_->FieldCount(); ++i)
            columns_.MakeColumnInfo(table_->Field(i), false);
        model_.SetGridMode(simple);
        model_.SetDataSet(table_.get(), &columns_);
    }

    std::unique_ptr<TLazyTable> table_;
    TColumnInfoList columns_;
    TGridDataModel model_;
};

TEST_F(GridModel, SimpleModeReadsBlocksAsTheViewAsks) {
    Bind(2000, true);
    EXPECT_EQ(model_.rowCount(), TGridDataModel::kBlockRows);
    EXPECT_EQ(table_->Fetched, TGridDataModel::kBlockRows);
    EXPECT_TRUE(model_.canFetchMore({}));
    model_.fetchMore({});
    EXPECT_EQ(model_.rowCount(), 2 * TGridDataModel::kBlockRows);
    model_.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(model_.CellText(0, 0), "1") << "no sorting in simple mode";
    while (model_.canFetchMore({}))
        model_.fetchMore({});
    EXPECT_EQ(model_.rowCount(), 2000);
}

TEST_F(GridModel, FullModeSortsFiltersAndSums) {
    Bind(9, false);
    model_.sort(2, Qt::DescendingOrder);
    EXPECT_EQ(model_.CellText(0, 2), "90");
    // "n1" belongs to the IDs 1, 4 and 7. The falling sort survives the filter, so 7 comes first,
    // and the sum counts the rows left: 10 + 40 + 70 = 120.
    model_.Filter().SetColumnCondition("NAME", TFilterOperator::Equal, "n1");
    model_.FilterChanged();
    ASSERT_EQ(model_.rowCount(), 3);
    EXPECT_EQ(model_.CellText(0, 0), "7");
    model_.SetSummary(2, TSummaryKind::Sum);
    model_.SetSummary(0, TSummaryKind::Count);
    EXPECT_EQ(model_.SummaryText(2), "Sum = 120");
    EXPECT_EQ(model_.SummaryText(0), "Count = 3");
    EXPECT_EQ(model_.Filter().Text(), "(NAME = 'n1')");
    EXPECT_EQ(model_.RowOfRecord(6), 0) << "record 7 is the first row";
    EXPECT_EQ(model_.RowOfRecord(1), -1) << "filtered out";
}

TEST_F(GridModel, GroupsCountTheirRecordsAndClose) {
    Bind(9, false);
    model_.SetGroupKeys({{1}});
    // Nine records and three group headers make 12 rows. Closing the first group hides its three
    // records, which moves the header of "n1" up to row 1.
    ASSERT_EQ(model_.rowCount(), 12);
    EXPECT_EQ(model_.data(model_.index(0, 0)).toString(), "NAME : n0 (3)");
    EXPECT_EQ(model_.RecordOfRow(0), -1);
    EXPECT_EQ(model_.CellText(1, 0), "3");
    model_.SetGroupExpanded(0, false);
    EXPECT_EQ(model_.rowCount(), 9);
    EXPECT_EQ(model_.data(model_.index(1, 0)).toString(), "NAME : n1 (3)");
    model_.ExpandAll(false);
    EXPECT_EQ(model_.rowCount(), 3);
}

TEST_F(GridModel, AnEditStaysPendingUntilPosted) {
    Bind(3, false);
    model_.sort(0, Qt::DescendingOrder);
    ASSERT_TRUE(model_.setData(model_.index(0, 1), "changed"));
    // Row 0 shows ID 3 after the falling sort, so the edit has to move the table to record 2
    // first.
    EXPECT_EQ(table_->RecordIndex(), 2);
    EXPECT_EQ(table_->State(), dsEdit);
    EXPECT_EQ(model_.CellText(0, 1), "changed");
    table_->Post();
    EXPECT_EQ(model_.CellText(0, 1), "changed");
    EXPECT_EQ(table_->PeekRecord(2)->at(1), TValue("changed"));
}

TEST(GridFilter, TextQuotesLiteralsAndWritesNullTests) {
    TGridFilter filter;
    filter.Root().Conditions = {{"NAME", TFilterOperator::Equal, "x = NULL"},
                                {"ID", TFilterOperator::IsNull, {}},
                                {"my col", TFilterOperator::Greater, 2}};
    filter.Root().Groups.push_back(
        {TFilterJoin::Or, {{"A", TFilterOperator::Like, "it's%"}, {"A", TFilterOperator::IsNotNull, {}}}});
    // Quotes inside a literal are doubled, and a name with a space is put in double quotes.
    // Subgroups follow the conditions.
    EXPECT_EQ(filter.Text(),
              "(NAME = 'x = NULL') AND (ID = NULL) AND (\"my col\" > 2) AND ((A LIKE 'it''s%') OR (A <> NULL))");
}

TEST(GridFilter, RowsMatchAsInSQL) {
    TGridFilter filter;
    filter.Root().Join = TFilterJoin::Or;
    filter.Root().Conditions = {{"A", TFilterOperator::Like, "a_c%"}, {"B", TFilterOperator::Less, 5}};
    // Prepare resolves field names to positions in the row, so it comes before Matches.
    filter.Prepare([](const QString& name) { return name == "A" ? 0 : 1; });
    // "_" stands for exactly one character and "%" for any number of them, so "abcd" fits. That is
    // enough under OR, although 9 is not below 5.
    EXPECT_TRUE(filter.Matches({"abcd", 9}));
    EXPECT_TRUE(filter.Matches({"x", 4}));
    EXPECT_FALSE(filter.Matches({"x", {}})) << "NULL compares false";
    filter.CaseInsensitive = true;
    EXPECT_TRUE(filter.Matches({"ABC", 9}));
}

} // namespace
} // namespace morvane
