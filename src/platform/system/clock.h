/// The time of day, behind a seam so that a test can set it.
#pragma once

#include <QDateTime>
#include <functional>

namespace morvane {

/// Local time.
QDateTime Now();

/// Answers Now() for as long as it lives.
class TClockOverride {
public:
    explicit TClockOverride(std::function<QDateTime()> clock);
    ~TClockOverride();
    Q_DISABLE_COPY_MOVE(TClockOverride)

private:
    std::function<QDateTime()> previous_;
};

} // namespace morvane
