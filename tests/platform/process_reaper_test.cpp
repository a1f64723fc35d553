/*
 * Children that succeed, fail or get killed are handed to the reaper, and events are processed
 * until it counts none as running.
 */
#include "platform/system/process_reaper.h"
#include "support/test_support.h"

namespace morvane {
namespace {

TEST(ProcessReaper, ReapsEveryChildAndTellsHowItEnded) {
    TProcessReaper reaper;
    std::map<QString, int> ended;
    // "$$" is the shell's own process id, so the third script dies by a signal, which is told as
    // -1.
    for (const auto& [script, name] : {std::pair{"exit 0", "success"}, {"exit 3", "failure"}, {"kill -9 $$", "kill"}})
        reaper.Adopt(Shell().Watch("/bin/sh", {"-c", script}, {}), [&, name](int exitCode) { ended[name] = exitCode; });
    reaper.Adopt(Shell().Watch("/bin/true", {}, {}));
    reaper.Adopt(nullptr);
    // Three scripts and one child without a callback; the null pointer adds nothing.
    EXPECT_EQ(reaper.RunningCount(), 4);

    // Its own timer reaps them.
    EXPECT_TRUE(ProcessEventsUntil([&] { return reaper.RunningCount() == 0; }));
    EXPECT_THAT(ended, testing::ElementsAre(testing::Pair("failure", 3), testing::Pair("kill", -1),
                                            testing::Pair("success", 0)));
    EXPECT_EQ(CountZombieChildren(), 0);
}

} // namespace
} // namespace morvane
