#pragma once

#include "gui/progress/progress_frames.h"

namespace morvane {

/// The progress of a BLOB job, whose reports name the table ("table_name") and the column ("field_name").
class TfrmTransferBlobsProgress : public TfrmModernProgress {
    Q_OBJECT

public:
    /// The direction labels the table: "From" or "To".
    TfrmTransferBlobsProgress(const QString& title, const QIcon& image, const QString& direction,
                              QWidget* parent = nullptr);

    void UpdateProgress(qint64 position, const TPropertySuite* info, std::chrono::milliseconds elapsed) override;

private:
    QLabel* AddLine(const QString& name, const QString& caption);

    QLabel* table_;
    QLabel* field_;
    QLabel* files_;
    QLabel* time_;
};

} // namespace morvane
