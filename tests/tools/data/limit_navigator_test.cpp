/*
 * Checks how a navigator turns a limit, a row total, an offset and a sort order into the SELECT
 * for one page. A fake table builds the statement texts, so no database is needed and whole
 * strings can be compared. A counter in OnChange shows which calls announce a change, and the last
 * test works through the button bar instead.
 */
#include "metadata/objects/interfaces.h"
#include "support/widget_support.h"
#include "tools/data/limit_navigator.h"

#include <QSpinBox>
#include <QToolButton>

namespace morvane {
namespace {

/// A table of SQL Anywhere, as far as paging goes.
class TPagedTable : public IDataContainer {
public:
    bool Pages = true;
    bool HasData() const override { return true; }
    QString GetSelectAllStatement() const override { return "SELECT * FROM \"DBA\".\"T\""; }
    bool SupportsPagedSelect() const override { return Pages; }
    QString GetPageSelectStatement(qint64 offset, qint64 count) const override {
        // START AT counts from 1 while offsets count from 0, so offset 2000 becomes START AT 2001.
        return QString("SELECT TOP %1 START AT %2 * FROM \"DBA\".\"T\"").arg(count).arg(offset + 1);
    }
};

TEST(LimitNavigator, AnOrderSortsEveryPageAndStartsAtTheFirst) {
    TPagedTable table;
    TDataLimitNavigator navigator(&table, 100, 1000);
    int changes = 0;
    navigator.OnChange = [&](TDataLimitNavigator&) { ++changes; };
    navigator.SetOffset(300);
    // ORDER BY takes the second text of an entry, so a column name with a space arrives quoted.
    const std::vector<TPageOrder> order = {{"a b", "\"a b\"", Qt::DescendingOrder}, {"c", "c", Qt::AscendingOrder}};
    navigator.SetOrder(order);
    EXPECT_EQ(navigator.GetOffset(), 0);
    EXPECT_EQ(navigator.GetSQL(), "SELECT TOP 100 START AT 1 * FROM \"DBA\".\"T\" ORDER BY \"a b\" DESC, c");
    navigator.SetOrder(order);
    EXPECT_EQ(changes, 2) << "the same order fetches nothing again";
    navigator.FetchAll();
    EXPECT_EQ(navigator.GetSQL(), "SELECT * FROM \"DBA\".\"T\" ORDER BY \"a b\" DESC, c");
    // The same table read again keeps its order (the pane drops one that the server refuses); another table
    // starts in its own.
    navigator.Setup(&table, 1000, 100);
    EXPECT_EQ(navigator.GetOrder(), order);
    // It gives the same SELECT text as the first table, so the order has to be dropped because the
    // object is another one.
    TPagedTable other;
    navigator.Setup(&other, 1000, 100);
    EXPECT_TRUE(navigator.GetOrder().empty());
}

TEST(LimitNavigator, LastGoesToTheLastWholePage) {
    TPagedTable table;
    // The target is the largest multiple of the limit below the total: 3000 rows give 2000, since
    // a page at 3000 would be empty.
    const std::tuple<qint64, int> cases[] = {{2500, 2000}, {3000, 2000}, {0, 0}, {999, 0}};
    for (const auto& [total, offset] : cases) {
        TDataLimitNavigator navigator(&table, 1000, total);
        navigator.Last();
        EXPECT_EQ(navigator.GetOffset(), offset) << total;
    }
    TDataLimitNavigator navigator(&table, 1000, 2500);
    navigator.Last();
    EXPECT_EQ(navigator.GetSQL(), "SELECT TOP 1000 START AT 2001 * FROM \"DBA\".\"T\"");
    navigator.SetLimit(500);
    EXPECT_EQ(navigator.GetOffset(), 2000);
    navigator.SetOffset(300);
    navigator.SetLimit(1000);
    // A full step back from 300 would be -700, so it stops at 0.
    navigator.Prior();
    EXPECT_EQ(navigator.GetOffset(), 0);
}

TEST(LimitNavigator, ChangesAreAnnouncedAndFetchAllStopsPaging) {
    TPagedTable table;
    TDataLimitNavigator navigator(&table, 1000, 2500);
    int changes = 0;
    navigator.OnChange = [&changes](TDataLimitNavigator&) { ++changes; };
    navigator.First();
    navigator.SetLimit(1000);
    EXPECT_EQ(changes, 0) << "nothing changed";
    navigator.Next();
    navigator.FetchAll();
    // The repeated call is announced too: Next and two calls of FetchAll make 3.
    navigator.FetchAll();
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(navigator.IsLimited());
    EXPECT_EQ(navigator.GetSQL(), "SELECT * FROM \"DBA\".\"T\"");
    table.Pages = false;
    navigator.Setup(&table, 2500, 1000);
    EXPECT_EQ(navigator.GetSQL(), "SELECT * FROM \"DBA\".\"T\"") << "a dialect that cannot page";
}

TEST(LimitNavigator, TheBarHintsEachTargetPage) {
    TPagedTable table;
    TDataLimitNavigator navigator(&table, 1000, 2500);
    navigator.SetOffset(300);
    TfrmLimitNavigator bar(&navigator);
    EXPECT_EQ(bar.PriorButton().toolTip(), "LIMIT 1000 OFFSET 0");
    EXPECT_EQ(bar.NextButton().toolTip(), "LIMIT 1000 OFFSET 1300");
    EXPECT_EQ(bar.LastButton().toolTip(), "LIMIT 1000 OFFSET 2000");
    EXPECT_TRUE(bar.FirstButton().isEnabled());
    bar.LastButton().click();
    bar.Refresh();
    EXPECT_EQ(navigator.GetOffset(), 2000);
    EXPECT_FALSE(bar.NextButton().isEnabled());
    bar.LimitEdit().setValue(500);
    EXPECT_EQ(navigator.GetLimit(), 500);

    // With a total of -1 the row count is unknown, so no last offset can be worked out.
    TDataLimitNavigator unknown(&table, 1000, -1);
    bar.SetNavigator(&unknown);
    EXPECT_EQ(bar.LastButton().toolTip(), "ALL");
    EXPECT_FALSE(bar.LastButton().isEnabled());
    EXPECT_FALSE(bar.LimitEdit().isEnabled());
    EXPECT_FALSE(bar.FetchAllButton().isEnabled());
    // The second navigator is declared after the bar and so is destroyed before it; detaching
    // keeps the bar from pointing at a dead object.
    bar.SetNavigator(nullptr);
}

} // namespace
} // namespace morvane
