/*
 * Runs an operation from inside a modal window and keeps its progress on view. Run shows the
 * window, AfterFormShow then starts the operation on the main thread or in a worker section, and
 * every progress event passes through Report, which refreshes the frame at most once in 100 ms.
 * Cancelling only asks the operation to stop; the window cannot be closed until the operation has
 * returned and done_ is set.
 */
#include "gui/progress/operation_progress.h"

#include "core/localization/localizer.h"
#include "core/tasks/worker_section.h"
#include "gui/progress/progress_frames.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>
#include <QScopeGuard>

namespace morvane {
namespace {

constexpr int kRefreshIntervalMs = 100;

} // namespace

TfmOperationProgress::TfmOperationProgress(QWidget* owner, TfrmProgress& frame, ICancellableOperation& operation,
                                           const TProgressOptions& options)
    : TfmDialog(owner), frame_(frame), operation_(operation), options_(options),
      cancelButton_(AddResultButton("buCancel", mrCancel)) {
    SetSizeable(false);
    cancelButton_->setEnabled(options.CanCancel);
    frame.Reset();
    frame.SetProgressRange(options.Total);
    Client()->addWidget(&frame);
    frame.show();
}

TfmOperationProgress::~TfmOperationProgress() {
    // The layout made the frame a child of this window. Without the release the window would
    // delete a frame it only borrows.
    frame_.setParent(nullptr);
}

TOperationOutcome TfmOperationProgress::Run() {
    ShowModal();
    return outcome_;
}

void TfmOperationProgress::AfterFormShow() {
    clock_.start();
    // Paints the window before the work begins. It also handles clicks, which is why RunOperation
    // looks at outcome_ before it executes.
    ProcessMessages();
    try {
        RunOperation();
    } catch (const EAbort&) {
        outcome_ = TOperationOutcome::Cancelled;
    } catch (const std::exception& error) {
        outcome_ = TOperationOutcome::Failed;
        frame_.Stop(false);
        frame_.SetCaption(LookupLangString("langError", "Error"));
        ShowExceptionMessage(error);
    }
    // From here on FormCloseQuery lets the window close, so this must precede SetModalResult and
    // the change of the button to "Close".
    done_ = true;
    frame_.Stop(outcome_ == TOperationOutcome::Finished);
    cancelButton_->setText(LookupLangString("langClose", "Close"));
    cancelButton_->setEnabled(true);
    SetDefaultButton(cancelButton_);
    if (options_.CloseWhenDone)
        SetModalResult(mrOk);
}

void TfmOperationProgress::RunOperation() {
    // Whoever listened before goes on listening.
    const ICancellableOperation::TProgressEvent listener = operation_.OnProgress;
    // Restores the listener on exceptions too; the lambda set below refers to locals of this call
    // and must not outlive it.
    const auto restore = qScopeGuard([&] { operation_.OnProgress = listener; });
    operation_.OnProgress = [&](ICancellableOperation& sender, qint64 position, const TPropertySuite* info) {
        Fire(listener, sender, position, info);
        Report(position, info);
    };
    // Cancel may have been confirmed while the window was first painted.
    if (outcome_ == TOperationOutcome::Cancelled)
        return;
    if (options_.Threaded)
        RunInWorkerSection([this] { operation_.Execute(); });
    else
        operation_.Execute();
    // Shows a last report that came between two refreshes. An exception skips this line.
    ShowLastReport();
}

void TfmOperationProgress::Report(qint64 position, const TPropertySuite* info) {
    position_ = position;
    // A report that falls between two refreshes is not shown, and what it alone says, such as the name of the next
    // item, must reach the frame with the report that is.
    if (info && (!info_ || infoShown_)) {
        // The frame has seen the old details, so the new ones replace them; otherwise they are
        // merged, and a later value of the same name wins.
        info_ = *info;
        infoShown_ = false;
    } else if (info) {
        for (const TStorageItemProperty& property : *info)
            info_->WriteString(property.Name, property.Value);
    }
    if (!IsRefreshDue())
        return;
    RunOnMainThread([this] { ShowLastReport(); });
    // On the main thread nothing else would handle repaints and the Cancel button during the run.
    if (!options_.Threaded)
        QApplication::processEvents();
}

void TfmOperationProgress::ShowLastReport() {
    if (!position_)
        return;
    frame_.UpdateProgress(*position_, info_ ? &*info_ : nullptr, Elapsed());
    infoShown_ = true;
}

bool TfmOperationProgress::IsRefreshDue() {
    if (sinceRefresh_.isValid() && !sinceRefresh_.hasExpired(kRefreshIntervalMs))
        return false;
    sinceRefresh_.start();
    return true;
}

bool TfmOperationProgress::ProcessMessages() {
    if (!IsRefreshDue())
        return false;
    ShowLastReport();
    QApplication::processEvents();
    return true;
}

std::chrono::milliseconds TfmOperationProgress::Elapsed() const {
    // With 12 s on the clock and 3 s spent in the question, the result is 9 s. Before the clock
    // starts it is 0.
    return std::chrono::milliseconds(clock_.isValid() ? clock_.elapsed() - askingMs_ : 0);
}

bool TfmOperationProgress::FormCloseQuery() {
    // A disabled button means that cancelling is not allowed or already under way, so no question
    // is asked.
    if (!done_ && cancelButton_->isEnabled())
        AskToCancel();
    return done_;
}

void TfmOperationProgress::AskToCancel() {
    QElapsedTimer asking;
    asking.start();
    const bool confirmed = ConfirmYesNo(LookupLangString("langCancelOperation", "Do you want to cancel operation?"));
    // A worker goes on while the question is open, so for it that time counts.
    if (!options_.Threaded)
        askingMs_ += asking.elapsed();
    if (confirmed)
        Cancel();
}

void TfmOperationProgress::Cancel() {
    // The operation may have ended while the question was open; its outcome then stands.
    if (done_)
        return;
    // Set before the operation reacts, so a run that returns normally after this still counts as
    // cancelled.
    outcome_ = TOperationOutcome::Cancelled;
    cancelButton_->setEnabled(false);
    operation_.Cancel();
}

} // namespace morvane
