#pragma once

#include "import/options/import_type.h"
#include "pages/common/transfer_progress.h"

namespace morvane {

/// The progress of an import. The counters come from "Processed", "Inserted" and "Errors" of a report.
class TfrmImportProgress : public TfrmTransferProgress {
    Q_OBJECT

public:
    explicit TfrmImportProgress(const QString& title, QWidget* parent = nullptr);

    /// A file's name or, for ODBC, a data source.
    void SetSource(const QString& text, TImportType type);
    /// The index is that of an object's picture.
    void SetTarget(const QString& text, int imageIndex);
    void UpdateProgress(qint64 position, const TPropertySuite* info, std::chrono::milliseconds elapsed) override;
    void Reset() override;

private:
    void ShowCounters(const TPropertySuite& info);

    QLabel* processed_;
    QLabel* inserted_;
    QLabel* errors_;
    QLabel* time_;
};

} // namespace morvane
