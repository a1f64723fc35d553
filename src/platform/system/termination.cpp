#include "platform/system/termination.h"

#include "platform/errors.h"

#include <csignal>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace morvane {
namespace {

int signalCounter = -1;
volatile sig_atomic_t lastSignal = 0;

// A signal handler may do next to nothing, so this one only wakes whoever watches.
void CountSignal(int number) {
    const int savedError = errno;
    lastSignal = number;
    eventfd_write(signalCounter, 1);
    errno = savedError;
}

void OpenSignalCounter(int flags) {
    MORVANE_ASSERT(signalCounter < 0);
    signalCounter = eventfd(0, EFD_CLOEXEC | flags);
    if (signalCounter < 0)
        throw EError("Cannot watch for signals: " + qt_error_string(errno));
}

void SetSignalHandlers(void (*handler)(int), int flags = SA_RESETHAND) {
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART | flags;
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction previous = {};
        sigaction(number, nullptr, &previous);
        // What nohup has switched off stays off.
        if (previous.sa_handler != SIG_IGN)
            sigaction(number, &action, nullptr);
    }
}

} // namespace

TTerminationWatch::TTerminationWatch(std::function<void()> handler) {
    OpenSignalCounter(EFD_NONBLOCK);
    notifier_.setSocket(signalCounter);
    notifier_.setEnabled(true);
    QObject::connect(&notifier_, &QSocketNotifier::activated, [handler = std::move(handler)] {
        if (eventfd_t count = 0; eventfd_read(signalCounter, &count) == 0)
            handler();
    });
    SetSignalHandlers(&CountSignal);
}

TTerminationWatch::~TTerminationWatch() {
    SetSignalHandlers(SIG_DFL);
    notifier_.setEnabled(false);
    close(std::exchange(signalCounter, -1));
}

void WatchTerminationToTheEnd(std::function<void(const char* signal)> handler) {
    OpenSignalCounter(0);
    lastSignal = 0;
    std::thread([handler = std::move(handler)] {
        eventfd_t count = 0;
        while (eventfd_read(signalCounter, &count) != 0 && errno == EINTR) {
        }
        const int number = lastSignal;
        handler(number == SIGTERM ? "SIGTERM" : number == SIGINT ? "SIGINT" : "SIGHUP");
    }).detach();
    // A second signal while the first is handled only counts again: the handler is about to end the process.
    SetSignalHandlers(&CountSignal, 0);
}

void SurviveFailedWrites() {
    // Unlike SIG_IGN, an empty handler is not passed on to the programs that this one starts.
    for (const int number : {SIGXFSZ, SIGPIPE})
        std::signal(number, [](int) {});
}

} // namespace morvane
