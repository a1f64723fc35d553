/*
 * Checks helpers that rewrite filter text, split dotted names, unwrap check expressions and format
 * run times, comparing each result with a literal string.
 */
#include "metadata/scripts/sql_routines.h"

#include "support/test_support.h"

namespace morvane {
namespace {

TEST(SQLRoutines, FilterTextIsRewrittenOutsideQuotesAndWords) {
    EXPECT_EQ(NormalizeFilterText("(a = NULL) and (b <> null)"), "  (a IS NULL) AND\r\n  (b IS NOT NULL)");
    // Each text only resembles a null comparison, or holds one in quotes or a comment, so nothing
    // but the two-space indent may be added.
    for (const QString text : {"a = 'x = NULL) or (y'", "\"a = NULL\" = 1", "a = NULLABLE", "b = NULLIF(c, 0)",
                               "a <> NULL_VALUE", "a = 1 -- = NULL", "a = 1 /* <> NULL */"})
        EXPECT_EQ(NormalizeFilterText(text), "  " + text);
}

TEST(SQLRoutines, NamesSplitAtADotThatIsTheirOwn) {
    EXPECT_EQ(ExtractName(R"("a.b"."c d")"), R"("c d")");
    EXPECT_EQ(ExtractQualifier(R"("a.b"."c d")"), R"("a.b")");
    // A dot inside parentheses does not split, so the whole call is the name.
    EXPECT_EQ(ExtractName("f(a.b)"), "f(a.b)");
    EXPECT_EQ(ExtractQualifier("f(a.b)"), "");
}

TEST(SQLRoutines, OnlyALeadingCheckIsTheKeyword) {
    EXPECT_EQ(StripCheckKeyword("check(checked > 0)"), "checked > 0");
    EXPECT_EQ(StripCheckKeyword("(checked > 0)"), "checked > 0");
}

TEST(SQLRoutines, RunTimesAndRecentLists) {
    // Seven milliseconds are not seven tenths.
    EXPECT_EQ(FormatElapsedTime(3723004), "1:02:03.004");
    // 65007 ms is 60000 + 5000 + 7.
    EXPECT_EQ(FormatElapsedTime(65007), "01:05.007");
    EXPECT_EQ(FormatElapsedTime(65700), "01:05.700");
    QStringList recent{"a", "b"};
    AddToRecentList(recent, "c", 3);
    EXPECT_EQ(recent, QStringList({"c", "a"}));
}

} // namespace
} // namespace morvane
