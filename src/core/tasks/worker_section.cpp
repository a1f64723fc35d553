#include "core/tasks/worker_section.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <memory>

namespace morvane {
namespace {

thread_local bool inWorkerSection = false;

std::exception_ptr ErrorOf(const std::function<void()>& block) noexcept {
    try {
        block();
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

/// Without GLib, processEvents delivers the posted events first and then goes to sleep, whatever they did.
void EndWaitForEvents() {
    QAbstractEventDispatcher::instance()->wakeUp();
}

} // namespace

void RunInWorkerSection(const std::function<void()>& block) {
    if (inWorkerSection || !QCoreApplication::instance())
        return block();
    if (!IsMainThread())
        throw ETasksExError("TasksEx.EnterWorkerThread() was called outside of the main thread.");

    std::exception_ptr error;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        inWorkerSection = true;
        error = ErrorOf(block);
    }));
    bool done = false;
    const auto finish = [&done] {
        done = true;
        EndWaitForEvents();
    };
    QObject::connect(worker.get(), &QThread::finished, worker.get(), finish, Qt::QueuedConnection);
    worker->start();
    if (!worker->isRunning() && !worker->isFinished())
        throw ETasksExError("Cannot start a worker thread");
    // Not a QEventLoop: quitting the application would end that while the block still uses the caller's variables.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    worker->wait();
    // A section round this one may have ended meanwhile.
    EndWaitForEvents();
    if (error)
        std::rethrow_exception(error);
}

void RunOnMainThread(const std::function<void()>& block) {
    if (IsMainThread())
        return block();
    std::exception_ptr error;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { error = ErrorOf(block); }, Qt::BlockingQueuedConnection);
    if (error)
        std::rethrow_exception(error);
}

bool IsMainThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return !application || QThread::currentThread() == application->thread();
}

bool IsInWorkerSection() {
    return inWorkerSection;
}

} // namespace morvane
