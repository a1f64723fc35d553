/*
 * Checks how Format fills places in order or by index, pads values and leaves places without an
 * argument.
 */
#include "platform/text/format.h"
#include "support/test_support.h"

namespace morvane {

TEST(Format, FillsPlacesOnceAndLeavesTheUnfilled) {
    EXPECT_EQ(Format("%s has %d rows, 100%%", "T %s", 9007199254740993), "T %s has 9007199254740993 rows, 100%");
    EXPECT_EQ(Format("%.2d|%-4s|%3d|%.4x|%.1f", -5, "a", 7, 255, 1.25001), "-05|a   |  7|00FF|1.3");
    // After "%0:s" the count goes on with argument 1; the last place finds none.
    EXPECT_EQ(Format("%1:s %0:s %s %s", "a", "b"), "b a b %s");
}

} // namespace morvane
