#pragma once

#include "pages/common/transfer_progress.h"

namespace morvane {

/// The progress of an export: source, target, rows, speed and time.
class TfrmExportProgress : public TfrmTransferProgress {
    Q_OBJECT

public:
    explicit TfrmExportProgress(const QString& title, QWidget* parent = nullptr);

    /// The index is that of an object's picture.
    void SetSource(const QString& name, int imageIndex);
    /// The picture follows the path's extension.
    void SetTarget(const QString& path);
    void SetRows(qint64 rows, qint64 total);
    void ShowSourceInfo(bool visible) { SetSourceVisible(visible); }
    void UpdateProgress(qint64 position, const TPropertySuite* info, std::chrono::milliseconds elapsed) override;

private:
    QLabel* rows_;
    QLabel* speed_;
    QLabel* time_;
};

} // namespace morvane
