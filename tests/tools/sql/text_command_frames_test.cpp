/*
 * Checks which text commands the script generator's frame offers and which one it starts with, and
 * that a command outside its list is refused with an error.
 */
#include "support/gui_test.h"
#include "tools/sql/text_command_frames.h"

#include <QComboBox>

namespace morvane {
namespace {

class TextCommandFrames : public TGuiTest {};

TEST_F(TextCommandFrames, AGeneratorOffersEveryCommandButTheSQLEditorAndPicksExecution) {
    TfrmGenerateCustomScript& frame = *CreateFrame<TfrmGenerateCustomScript>();
    // Owns the frame, which the test uses through the reference until it ends.
    const std::unique_ptr<QWidget> owner(&frame);
    QStringList captions;
    for (int i = 0; i < frame.CommandFrame().Commands()->count(); ++i)
        captions << frame.CommandFrame().Commands()->itemText(i);
    EXPECT_EQ(captions,
              QStringList({"Copy to clipboard", "Save to file", "Send to SQL Script Editor", "Execute immediately"}));
    EXPECT_EQ(frame.GetCommand(), tcExecute);

    // The refused call must leave the earlier choice, tcExecute, in place.
    EXPECT_EQ(ErrorOf([&] { frame.CommandFrame().SetCommand(tcSendToSQLEditor); }),
              "The given text command is not available.");
    EXPECT_EQ(frame.GetCommand(), tcExecute);
    frame.CommandFrame().SetCommand(tcSaveToFile);
    EXPECT_EQ(frame.GetCommand(), tcSaveToFile);
    frame.resize(420, 436);
    Screenshots(frame, "generate_custom_script");
}

} // namespace
} // namespace morvane
