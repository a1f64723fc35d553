/// A scheduled task in words.
#pragma once

#include <QString>

namespace morvane {

class TmvSchedTask;

/// Such as "At 6:00:00 AM each Day starting from 3/1/2024 until 3/8/2024".
QString DescribeSchedule(const TmvSchedTask& task);
QString NextRunText(const TmvSchedTask& task);
QString LastRunText(const TmvSchedTask& task);
QString LastResultText(const TmvSchedTask& task);

} // namespace morvane
