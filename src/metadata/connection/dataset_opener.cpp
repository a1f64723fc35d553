#include "metadata/connection/dataset_opener.h"

#include <QEventLoop>
#include <QPointer>
#include <QThread>

namespace morvane {

namespace {

constexpr unsigned long kCancelRetryMs = 100;

} // namespace

TDatasetOpener::TDatasetOpener() = default;

TDatasetOpener::~TDatasetOpener() {
    Stop();
}

void TDatasetOpener::Stop() {
    // A cancel that arrives before the statement has started is lost, hence the repetition.
    while (worker_ && !worker_->wait(kCancelRetryMs))
        Cancel();
}

void TDatasetOpener::Open(TEngDataset& dataset, TExecuteMode mode, bool inBackground) {
    MORVANE_ASSERT(!IsBusy());
    dataset_ = &dataset;
    cancelled_ = false;
    const auto run = [&dataset, mode] {
        try {
            dataset.Execute(mode);
        } catch (const std::exception& error) {
            dataset.RecordError(error);
        }
    };
    if (!inBackground)
        run();
    else if (!RunInBackground(run))
        return;
    dataset_ = nullptr;
    if (OnFinished)
        OnFinished();
}

bool TDatasetOpener::RunInBackground(const std::function<void()>& run) {
    worker_.reset(QThread::create(run));
    const QPointer<QThread> worker = worker_.get();
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    if (!worker)
        return false;
    worker->wait();
    worker_.reset();
    return true;
}

void TDatasetOpener::Cancel() {
    // A statement that has ended, though its run has not returned yet, may have lost its connection meanwhile.
    if (!IsBusy() || (worker_ && worker_->isFinished()))
        return;
    cancelled_ = true;
    dataset_->Cancel();
}

} // namespace morvane
