#pragma once

#include "metadata/connection/eng_dataset.h"

#include <functional>

class QThread;

namespace morvane {

/// Runs a dataset, if wanted on another thread while the calling one goes on handling events.
/// The failure of a run is recorded in the dataset.
class TDatasetOpener {
public:
    TDatasetOpener();
    /// Cancels a run that is under way and waits for it; OnFinished does not fire for it.
    ~TDatasetOpener();

    /// Returns when the run has ended, after OnFinished.
    void Open(TEngDataset& dataset, TExecuteMode mode, bool inBackground);
    bool IsBusy() const { return dataset_ != nullptr; }
    /// Does nothing unless busy.
    void Cancel();
    /// Cancels a run under way and waits until its statement has ended. The caller's event loop then finishes the
    /// run as cancelled, with OnFinished.
    void Stop();
    /// Whether Cancel was called during the last run.
    bool WasCancelled() const { return cancelled_; }

    std::function<void()> OnFinished;

private:
    /// False when an event handler destroyed the opener meanwhile.
    bool RunInBackground(const std::function<void()>& run);

    TEngDataset* dataset_ = nullptr;
    std::unique_ptr<QThread> worker_;
    bool cancelled_ = false;
};

} // namespace morvane
