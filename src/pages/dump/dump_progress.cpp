#include "pages/dump/dump_progress.h"

#include "core/localization/localizer.h"
#include "core/storage/storage_item.h"
#include "gui/common/images.h"

#include <QLabel>

namespace morvane {

namespace {

constexpr int kDumpImage = 6;
constexpr int kFileImage = 49;

/// "hh:nn:ss".
QString TimeText(std::chrono::milliseconds elapsed) {
    return FormatElapsed(elapsed).rightJustified(8, u'0');
}

} // namespace

TfrmSQLDumpProgress::TfrmSQLDumpProgress(const QString& title, QWidget* parent)
    : TfrmTransferProgress(title, LargeImage(kDumpImage), parent), time_(AddElapsedTime(TimeText({}))),
      records_(AddFigure("laProcessedValue", LookupLangString("langRecordsProcessed", "Records processed:"), "0")) {}

void TfrmSQLDumpProgress::SetRecordsProcessed(qint64 count, qint64 total) {
    records_->setText(CountText(count, total));
}

void TfrmSQLDumpProgress::SetDataSource(const QString& name, int imageIndex) {
    ShowSource(name, ObjectImage(imageIndex), false);
}

void TfrmSQLDumpProgress::SetTargetFile(const QString& text, bool shorten) {
    ShowTarget(text, MenuImage(kFileImage), shorten);
}

void TfrmSQLDumpProgress::UpdateProgress(qint64 position, const TPropertySuite* info,
                                         std::chrono::milliseconds elapsed) {
    TfrmTransferProgress::UpdateProgress(position, info, elapsed);
    time_->setText(TimeText(elapsed));
    if (!info)
        return;
    SetRecordsProcessed(position, 0);
    if (info->Exists("DataSourceName") && info->Exists("DataSourceImageIndex"))
        SetDataSource(info->ReadString("DataSourceName"), info->ReadInteger("DataSourceImageIndex"));
    if (info->Exists("TargetFileName"))
        SetTargetFile(info->ReadString("TargetFileName"), true);
}

} // namespace morvane
