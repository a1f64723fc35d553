/*
 * Adds four lines to a progress frame and refreshes them as reports come in: table, column, files
 * processed and time elapsed.
 */
#include "wizard/blob/blob_progress.h"

#include "core/localization/localizer.h"
#include "core/storage/storage_item.h"
#include "widgets/layouts.h"

#include <QFormLayout>
#include <QLabel>

namespace morvane {

// Members are initialized in the order of their declaration, which is thus the order of the lines.
TfrmTransferBlobsProgress::TfrmTransferBlobsProgress(const QString& title, const QIcon& image, const QString& direction,
                                                     QWidget* parent)
    : TfrmModernProgress(title + "...", image, parent), table_(AddLine("laTable", direction)),
      field_(AddLine("laField", LookupLangString("langFieldName", "Field name"))),
      files_(AddLine("laFiles", LookupLangString("langFilesProcessed", "Files processed"))),
      time_(AddLine("laTime", LookupLangString("langBlobsTimeElapsed", "Time elapsed"))) {}

QLabel* TfrmTransferBlobsProgress::AddLine(const QString& name, const QString& caption) {
    auto* value = NewControl<QLabel>(name);
    // Keeps a name that looks like markup from being rendered as rich text.
    value->setTextFormat(Qt::PlainText);
    Details()->addRow(caption, value);
    return value;
}

void TfrmTransferBlobsProgress::UpdateProgress(qint64 position, const TPropertySuite* info,
                                               std::chrono::milliseconds elapsed) {
    TfrmModernProgress::UpdateProgress(position, info, elapsed);
    files_->setText(QString::number(position));
    // Pads to eight characters: 1:05:09 becomes 01:05:09, and a longer text is not cut.
    time_->setText(FormatElapsed(elapsed).rightJustified(8, u'0'));
    // A report without info keeps the names shown before.
    if (info) {
        table_->setText(info->ReadString("table_name"));
        field_->setText(info->ReadString("field_name"));
    }
}

} // namespace morvane
