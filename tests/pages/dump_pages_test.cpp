/*
 * Checks two frames of the dump pages on their own: one enables its number boxes to suit the
 * INSERT mode, the other holds the dialects and reports each change of choice.
 */
#include "pages/dump/dump_option_frames.h"
#include "pages/page_test.h"

namespace morvane {
namespace {

using TDumpPagesTest = TPageTest;

TEST_F(TDumpPagesTest, OnlyTheOptionsOfTheChosenModeAreEnabled) {
    TfrmDataExtractOptions frame(true);
    // The commit interval comes first, the row count per statement second; the frame starts in
    // multi-row mode, hence (false, true).
    const auto enabled = [&] {
        return std::pair(IsEnabled(frame, "seCommitAfter"), IsEnabled(frame, "seRecordCountPerStatement"));
    };
    ShowActive(frame);
    Screenshots(frame, "dump_options");
    EXPECT_EQ(enabled(), std::pair(false, true));
    Click(frame, "Use separate single-row INSERT statements");
    EXPECT_EQ(enabled(), std::pair(true, false));
    frame.UpdateControls(false);
    EXPECT_EQ(enabled(), std::pair(false, false));

    TfrmDataExtractOptions singleRowOnly(false);
    // A frame built with false ignores the request for multi-row mode.
    singleRowOnly.SetMultiRow(true);
    EXPECT_FALSE(singleRowOnly.IsMultiRow());
    EXPECT_TRUE(IsEnabled(singleRowOnly, "seCommitAfter"));
}

TEST_F(TDumpPagesTest, ADialectIsChosenByItsName) {
    const TExtractImpClass writerClass = [](const TNvVersion*, const TPropertySuite*) {
        return std::make_unique<TExtractImp>();
    };
    TfrmExtractImps frame;
    QStringList chosen;
    frame.OnChange = [&] { chosen.append(frame.GetSelectedName()); };
    frame.AddDialect("Native", writerClass, nullptr);
    const TExtractImp& second = frame.AddDialect("MySQL", writerClass, nullptr);
    EXPECT_EQ(frame.GetSelectedWriter(), nullptr);
    frame.SelectFirst();
    // Case does not matter, but the whole name does: "My" matches nothing, keeps MySQL selected
    // and raises no change.
    frame.SelectByName("mysql");
    frame.SelectByName("My");
    EXPECT_EQ(chosen, (QStringList{"Native", "MySQL"}));
    EXPECT_EQ(frame.GetSelectedWriter(), &second);
}

} // namespace
} // namespace morvane
