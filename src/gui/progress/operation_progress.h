#pragma once

#include "core/storage/storage_item.h"
#include "core/tasks/operation.h"
#include "gui/forms/dialog.h"

#include <QElapsedTimer>

namespace morvane {

class TfrmProgress;

struct TProgressOptions {
    bool CanCancel = true;
    /// Runs the operation in a worker section instead of on the main thread.
    bool Threaded = false;
    /// Otherwise the window stays, and Cancel turns into "Close".
    bool CloseWhenDone = true;
    /// 0 or less when it is not known.
    qint64 Total = 0;
};

enum class TOperationOutcome { Finished, Cancelled, Failed };

/// The modal window that runs an operation and shows its progress. It borrows the frame and the operation.
class TfmOperationProgress : public TfmDialog {
    Q_OBJECT

public:
    TfmOperationProgress(QWidget* owner, TfrmProgress& frame, ICancellableOperation& operation,
                         const TProgressOptions& options = {});
    ~TfmOperationProgress() override;

    /// Shows the window and runs the operation. A failure has been shown to the user when this returns.
    TOperationOutcome Run();
    /// Stops the run without a question.
    void Cancel();

    /// Lets the window repaint and take a click, unless it did in the last 100 ms; true when it did now.
    /// Progress reports do this by themselves. Only for the main thread.
    bool ProcessMessages();
    /// The run's time so far, less that spent in the question whether to cancel.
    std::chrono::milliseconds Elapsed() const;

protected:
    void AfterFormShow() override;
    bool FormCloseQuery() override;

private:
    void RunOperation();
    void Report(qint64 position, const TPropertySuite* info);
    void ShowLastReport();
    void AskToCancel();
    bool IsRefreshDue();

    TfrmProgress& frame_;
    ICancellableOperation& operation_;
    TProgressOptions options_;
    QPushButton* cancelButton_;
    TOperationOutcome outcome_ = TOperationOutcome::Finished;
    bool done_ = false;
    QElapsedTimer clock_;
    qint64 askingMs_ = 0;

    // These belong to the thread that runs the operation.
    QElapsedTimer sinceRefresh_;
    std::optional<qint64> position_;
    std::optional<TPropertySuite> info_;
    /// Whether the frame has seen info_; until then a newer report adds to it.
    bool infoShown_ = false;
};

} // namespace morvane
