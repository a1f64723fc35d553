/// Kills a process that saves a file over and over, at random moments, to show that a kill never leaves half a file.
#pragma once

#include <QRandomGenerator>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace morvane {

/// Forks a child that calls `save(0)`, `save(1)` and so on without end, and kills it after a random time of up to
/// `longest`; then `check` looks at what it left. As often as `rounds` says, and on until more than `rounds` saves
/// were completed in all, so that the kills land among the saves rather than before them on a busy machine too; at
/// most ten times as often. Gives the number of saves that were completed.
inline int KillWhileSaving(int rounds, std::chrono::microseconds longest, const std::function<void(int)>& save,
                           const std::function<void()>& check) {
    int saves = 0;
    for (int round = 0; (round < rounds || saves <= rounds) && round < 10 * rounds && !testing::Test::HasFailure();
         ++round) {
        int done[2];
        if (::pipe2(done, O_CLOEXEC | O_NONBLOCK) != 0)
            ADD_FAILURE() << "no pipe";
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(done[0]);
            try {
                for (int version = 0;; ++version) {
                    save(version);
                    std::ignore = ::write(done[1], "", 1);
                }
            } catch (...) {
                ::_exit(3);
            }
        }
        ::close(done[1]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(QRandomGenerator::global()->bounded(qint64(longest.count()) + 1)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        char counted[4096];
        for (ssize_t count; (count = ::read(done[0], counted, sizeof counted)) > 0;)
            saves += int(count);
        ::close(done[0]);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself, with " << WEXITSTATUS(status);
        check();
    }
    return saves;
}

} // namespace morvane
