#include "platform/system/termination.h"

#include "platform/errors.h"

#include <csignal>
#include <mutex>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace morvane {
namespace {

// The event loop's watch while it lives; the watch to the end otherwise, once a console job has started one.
int watchCounter = -1;
int endCounter = -1;
volatile sig_atomic_t lastSignal = 0;

std::mutex& EndHandlerLock() {
    static std::mutex lock;
    return lock;
}

std::function<void(const char* signal)>& EndHandler() {
    static std::function<void(const char* signal)> handler;
    return handler;
}

// A signal handler may do next to nothing, so this one only wakes whoever watches.
void CountSignal(int number) {
    const int savedError = errno;
    lastSignal = number;
    eventfd_write(watchCounter >= 0 ? watchCounter : endCounter, 1);
    errno = savedError;
}

int OpenSignalCounter(int flags) {
    const int counter = eventfd(0, EFD_CLOEXEC | flags);
    if (counter < 0)
        throw EError("Cannot watch for signals: " + qt_error_string(errno));
    return counter;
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

// A second signal while the first is handled only counts again: the handler is about to end the process.
void HandleToTheEnd() {
    SetSignalHandlers(&CountSignal, 0);
}

} // namespace

TTerminationWatch::TTerminationWatch(std::function<void()> handler) {
    MORVANE_ASSERT(watchCounter < 0);
    watchCounter = OpenSignalCounter(EFD_NONBLOCK);
    notifier_.setSocket(watchCounter);
    notifier_.setEnabled(true);
    QObject::connect(&notifier_, &QSocketNotifier::activated, [handler = std::move(handler)] {
        if (eventfd_t count = 0; eventfd_read(watchCounter, &count) == 0)
            handler();
    });
    SetSignalHandlers(&CountSignal);
}

TTerminationWatch::~TTerminationWatch() {
    if (endCounter >= 0)
        HandleToTheEnd();
    else
        SetSignalHandlers(SIG_DFL);
    notifier_.setEnabled(false);
    close(std::exchange(watchCounter, -1));
}

void WatchTerminationToTheEnd(std::function<void(const char* signal)> handler) {
    const std::lock_guard lock(EndHandlerLock());
    EndHandler() = std::move(handler);
    // One thread waits for the whole process; a later job of the same process only brings its own handler.
    if (endCounter < 0) {
        endCounter = OpenSignalCounter(0);
        std::thread([] {
            eventfd_t count = 0;
            while (eventfd_read(endCounter, &count) != 0 && errno == EINTR) {
            }
            const int number = lastSignal;
            std::function<void(const char*)> handler;
            {
                const std::lock_guard lock(EndHandlerLock());
                handler = EndHandler();
            }
            if (handler)
                handler(number == SIGTERM ? "SIGTERM" : number == SIGINT ? "SIGINT" : "SIGHUP");
        }).detach();
    }
    if (watchCounter < 0)
        HandleToTheEnd();
}

void SurviveFailedWrites() {
    // Unlike SIG_IGN, an empty handler is not passed on to the programs that this one starts.
    for (const int number : {SIGXFSZ, SIGPIPE})
        std::signal(number, [](int) {});
}

} // namespace morvane
