#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace morvane {

/// Runs a console job and answers its exit code. Where the desktop has a tray, an icon there tells of its start, its
/// running time and its end, and the job runs on a worker thread.
int RunInBackground(const QString& caption, const QString& templateFileName, const std::function<int()>& job);

/// Such as "1 days 2 hours 5 secs "; empty under one second.
QString FormatElapsedTime(std::chrono::seconds elapsed);

} // namespace morvane
