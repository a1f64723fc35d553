#include "platform/system/trial_run.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace morvane {

bool SurvivesTrialRun(const std::function<void()>& step) {
    constexpr unsigned kTimeoutSeconds = 10;
    const pid_t child = fork();
    if (child == 0) {
        close(STDERR_FILENO);
        // An abort is an expected answer here, and must not leave a core file or a crash report.
        std::signal(SIGABRT, [](int) { _exit(1); });
        alarm(kTimeoutSeconds);
        step();
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace morvane
