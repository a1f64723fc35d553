#include "pages/import/import_progress.h"

#include "core/localization/localizer.h"
#include "core/storage/storage_item.h"
#include "gui/common/images.h"
#include "pages/import/import_source.h"

#include <QLabel>

namespace morvane {

namespace {

constexpr int kImportImage = 4;

} // namespace

TfrmImportProgress::TfrmImportProgress(const QString& title, QWidget* parent)
    : TfrmTransferProgress(title, LargeImage(kImportImage), parent),
      processed_(AddFigure("laProcessedValue", LookupLangString("langRecordsProcessed", "Records processed:"), "0")),
      inserted_(AddFigure("laInsertedValue", LookupLangString("langRecordsInserted", "Records inserted:"), "0")),
      errors_(AddFigure("laErrorsValue", LookupLangString("langInsertionErrors", "Insertion errors:"), "0")),
      time_(AddElapsedTime("00:00:00")) {}

void TfrmImportProgress::SetSource(const QString& text, TImportType type) {
    ShowSource(text, ImportTypeImage(type), ImportTypeHasSourceFile(type));
}

void TfrmImportProgress::SetTarget(const QString& text, int imageIndex) {
    ShowTarget(text, ObjectImage(imageIndex), false);
}

void TfrmImportProgress::UpdateProgress(qint64 position, const TPropertySuite* info,
                                        std::chrono::milliseconds elapsed) {
    TfrmTransferProgress::UpdateProgress(position, info, elapsed);
    time_->setText(FormatElapsed(elapsed));
    if (info)
        ShowCounters(*info);
}

void TfrmImportProgress::Reset() {
    TfrmTransferProgress::Reset();
    time_->setText(FormatElapsed({}));
    ShowCounters({});
}

void TfrmImportProgress::ShowCounters(const TPropertySuite& info) {
    processed_->setText(QString::number(info.ReadInt64("Processed")));
    inserted_->setText(QString::number(info.ReadInt64("Inserted")));
    errors_->setText(QString::number(info.ReadInt64("Errors")));
}

} // namespace morvane
