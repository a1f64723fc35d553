#pragma once

#include "pages/common/transfer_progress.h"

namespace morvane {

/// The progress of a SQL dump. A report may name its source ("DataSourceName", "DataSourceImageIndex") and its file
/// ("TargetFileName").
class TfrmSQLDumpProgress : public TfrmTransferProgress {
    Q_OBJECT

public:
    explicit TfrmSQLDumpProgress(const QString& title, QWidget* parent = nullptr);

    void SetRecordsProcessed(qint64 count, qint64 total);
    void SetDataSource(const QString& name, int imageIndex);
    void SetTargetFile(const QString& text, bool shorten);
    void SetDataSourceVisible(bool visible) { SetSourceVisible(visible); }
    bool IsDataSourceVisible() const { return IsSourceVisible(); }
    void UpdateProgress(qint64 position, const TPropertySuite* info, std::chrono::milliseconds elapsed) override;

private:
    QLabel* time_;
    QLabel* records_;
};

} // namespace morvane
