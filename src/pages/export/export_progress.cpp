/*
 * Adds the figures for exported rows, speed and elapsed time to the general transfer progress.
 * UpdateProgress refreshes speed and time, but the row count changes only through SetRows, so the
 * caller has to report both.
 */
#include "pages/export/export_progress.h"

#include "core/io/files.h"
#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "platform/text/format.h"

#include <QLabel>

namespace morvane {

namespace {

constexpr int kExportImage = 5;

QString SpeedText(qint64 rowsPerSecond) {
    return Format(LookupLangString("langRowsPerSecond", "%d rows/sec"), rowsPerSecond);
}

} // namespace

TfrmExportProgress::TfrmExportProgress(const QString& title, QWidget* parent)
    : TfrmTransferProgress(title, LargeImage(kExportImage), parent),
      rows_(AddFigure("laExportedValue", LookupLangString("langExportedColon", "Exported:"), "0")),
      speed_(AddFigure("laSpeedValue", LookupLangString("langSpeedColon", "Speed:"), SpeedText(0))),
      time_(AddElapsedTime(FormatElapsed({}))) {}

void TfrmExportProgress::SetSource(const QString& name, int imageIndex) {
    ShowSource(name, ObjectImage(imageIndex), false);
}

void TfrmExportProgress::SetTarget(const QString& path) {
    ShowTarget(path, FileTypeImage(GetFileExtension(path, false)), true);
}

void TfrmExportProgress::SetRows(qint64 rows, qint64 total) {
    rows_->setText(CountText(rows, total));
}

void TfrmExportProgress::UpdateProgress(qint64 position, const TPropertySuite* info,
                                        std::chrono::milliseconds elapsed) {
    TfrmTransferProgress::UpdateProgress(position, info, elapsed);
    const qint64 seconds = std::chrono::floor<std::chrono::seconds>(elapsed).count();
    time_->setText(FormatElapsed(elapsed));
    // An average over the whole elapsed time, not the current speed. Seconds are rounded down:
    // 4500 rows in 2.9 seconds are divided by 2 and give 2250. Within the first second the divisor
    // is 1, which avoids a division by zero.
    speed_->setText(SpeedText(position / std::max<qint64>(seconds, 1)));
}

} // namespace morvane
