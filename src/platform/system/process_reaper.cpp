/*
 * Keeps the watch of each adopted program and asks it about once a second whether the program has
 * ended, then calls that program's event with the exit code.
 */
#include "platform/system/process_reaper.h"

namespace morvane {
namespace {

constexpr int kPollIntervalMs = 1000;

} // namespace

TProcessReaper::TProcessReaper() {
    timer_.setInterval(kPollIntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
}

void TProcessReaper::Adopt(TProcessWatch watch, TEndEvent onEnd) {
    if (!watch)
        return;
    children_.push_back({std::move(watch), std::move(onEnd)});
    timer_.start();
}

void TProcessReaper::Poll() {
    std::vector<std::pair<TEndEvent, int>> ended;
    std::erase_if(children_, [&](const TChild& child) {
        const std::optional<int> exitCode = child.watch();
        if (exitCode)
            ended.emplace_back(child.onEnd, *exitCode);
        return exitCode.has_value();
    });
    // Stopped before the events run, so that an Adopt from one of them starts the timer again and
    // it stays running.
    if (children_.empty())
        timer_.stop();
    // A caller may start another program from its event.
    for (const auto& [onEnd, exitCode] : ended) {
        if (onEnd)
            onEnd(exitCode);
    }
}

} // namespace morvane
