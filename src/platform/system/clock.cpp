/*
 * Answers the time from a replaceable function, or from the system clock while none is set; an
 * override restores its predecessor when destroyed.
 */
#include "platform/system/clock.h"

namespace morvane {
namespace {

std::function<QDateTime()> overridingClock;

} // namespace

QDateTime Now() {
    return overridingClock ? overridingClock() : QDateTime::currentDateTime();
}

TClockOverride::TClockOverride(std::function<QDateTime()> clock)
    : previous_(std::exchange(overridingClock, std::move(clock))) {}

TClockOverride::~TClockOverride() {
    overridingClock = std::move(previous_);
}

} // namespace morvane
