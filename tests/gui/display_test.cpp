/*
 * Checks how values and trees are presented: ApplyDataSetDisplayFormats gives each field the mask
 * and the width of its type, and TTreeListState carries the open nodes and the scroll position
 * over a rebuild. The data lives in memory tables, so no server is needed.
 */
#include "gui/common/control_routines.h"
#include "gui/grids/display_formats.h"
#include "platform/data/data_source.h"
#include "platform/data/memory_table.h"
#include "platform/text/locale.h"
#include "support/gui_test.h"

#include <QTreeWidget>

namespace morvane {
namespace {

using Display = TGuiTest;
using testing::ElementsAre;

TEST_F(Display, EachFieldGetsTheMaskOfItsTypeAndRoomForIt) {
    TMemoryTable table({{"n", ftInteger}, {"x", ftFloat}, {"at", ftDateTime}, {"time", ftTime}, {"s", ftString, 7}});
    // The masks stand in the order integer, float, date with time, date, time. The table has no
    // pure date field, so "ddddd" must not turn up in the result.
    const TDisplayFormats formats{"#,##0", "0.00", "yyyy-mm-dd hh:nn:ss", "ddddd", "hh:nn"};
    // The masks come back in field order. A string field gets an empty one.
    EXPECT_THAT(ApplyDataSetDisplayFormats(&table, formats),
                ElementsAre("#,##0", "0.00", formats.DateTime, "hh:nn", ""));
    QList<int> widths;
    for (int index = 0; index < table.FieldCount(); ++index)
        widths += table.Field(index).DisplayWidth();
    // The date with time needs 19 characters, the length of "yyyy-mm-dd hh:nn:ss", and the string
    // keeps its declared size of 7.
    EXPECT_THAT(widths, ElementsAre(10, 15, 19, 15, 7));
}

TEST_F(Display, AFieldShowsItsValueThroughItsFormatAndTheViewsHearOnce) {
    TMemoryTable table({{"n", ftLargeint}, {"x", ftFloat}, {"at", ftTime}, {"s", ftString, 7}},
                       {{qint64(1234567), 2.5, TTime{13, 5}, "plain"}});
    TDataSource source(&table);
    TCallbackDataLink view;
    view.SetDataSource(&source);
    int changes = 0;
    // The comparison adds 1 for DataSetChanged and 0 for other events.
    view.OnEvent = [&](TDataEvent event, int) { changes += event == TDataEvent::DataSetChanged; };
    // Four fields are changed but the view hears of it once, so it redraws once and not per field.
    ApplyDataSetDisplayFormats(&table, {"#,##0", "0.00", "", "", "hh:nn"});
    EXPECT_EQ(changes, 1);
    QStringList shown;
    for (int index = 0; index < table.FieldCount(); ++index)
        shown += table.Field(index).DisplayText(TLocale());
    // 1234567 gets its group separators from "#,##0", 2.5 is filled up to "2.50", and the time
    // drops its seconds through "hh:nn".
    EXPECT_THAT(shown, ElementsAre("1,234,567", "2.50", "13:05", "plain"));
}

TEST_F(Display, ARebuiltTreeOpensTheSameNodesAndKeepsItsTopRow) {
    QTreeWidget tree;
    const auto fill = [&tree] {
        // Deletes all the items, so nodes cannot be recognised by pointer after a refill.
        tree.clear();
        for (int number = 0; number < 60; ++number)
            new QTreeWidgetItem(new QTreeWidgetItem(&tree, {QString::number(number)}), {"child"});
    };
    fill();
    ShowActive(tree);
    tree.topLevelItem(21)->setExpanded(true);
    // Node 20 is put at the top and stays closed while node 21 is open, so position and expansion
    // are checked on different nodes.
    tree.scrollToItem(tree.topLevelItem(20), QAbstractItemView::PositionAtTop);
    {
        // Remembers the tree when constructed and restores it when destroyed, so the refill must
        // lie inside this block. The callback names each node by its text, which is the same
        // before and after.
        const TTreeListState state(tree, [](const QTreeWidgetItem& node) { return node.text(0); });
        fill();
    }
    // The item at the origin of the viewport is the top visible row.
    EXPECT_EQ(tree.itemAt(0, 0), tree.topLevelItem(20));
    EXPECT_FALSE(tree.topLevelItem(20)->isExpanded());
    EXPECT_TRUE(tree.topLevelItem(21)->isExpanded());
}

} // namespace
} // namespace morvane
