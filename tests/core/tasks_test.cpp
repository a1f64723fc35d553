/*
 * Checks work that leaves the main thread. RunInWorkerSection runs a function on a worker and
 * returns when it is done, while the main thread goes on handling events; RunOnMainThread calls
 * back from there, and an exception reaches whoever waits. The clipboard test uses the same
 * sections to write from a worker.
 */
#include "core/system/clipboard.h"
#include "core/tasks/operation.h"
#include "core/tasks/worker_section.h"
#include "support/test_support.h"
#include <QCoreApplication>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <thread>

namespace morvane {
namespace {

TEST(WorkerSection, ATimerFiresMeanwhileAndTheErrorArrivesOnTheMainThread) {
    QSemaphore fired;
    QTimer::singleShot(1, [&] { fired.release(); });
    const auto operation = CreateOperation(true, [&] {
        EXPECT_FALSE(IsMainThread());
        // The timer belongs to the main thread, so this succeeds only if events are handled while
        // Execute waits. The time limit turns a stuck loop into a failure.
        EXPECT_TRUE(fired.tryAcquire(1, 60000));
        throw EConvertError("from the worker");
    });
    EXPECT_EQ(ErrorOf<EConvertError>([&] { operation->Execute(); }), "from the worker");
}

TEST(WorkerSection, NestsAndCallsBackIntoTheMainThread) {
    RunInWorkerSection([] {
        const auto worker = std::this_thread::get_id();
        RunInWorkerSection([&] { EXPECT_EQ(std::this_thread::get_id(), worker); });
        RunOnMainThread([] {
            EXPECT_TRUE(IsMainThread());
            RunInWorkerSection([] { EXPECT_TRUE(IsInWorkerSection()); });
        });
        EXPECT_THROW(RunOnMainThread([] { throw EAbort(); }), EAbort);
    });
    // A plain thread is neither the main one nor a worker of a section, so it may not begin one.
    std::thread([] { EXPECT_THROW(RunInWorkerSection([] {}), ETasksExError); }).join();
}

TEST(WorkerSection, EndsWhenASectionBegunMeanwhileOutlastsIt) {
    QSemaphore innerStarted;
    QPointer<QThread> outer;
    const auto waitForOuter = [&] {
        innerStarted.release();
        outer->wait();
    };
    RunInWorkerSection([&] {
        outer = QThread::currentThread();
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { RunInWorkerSection(waitForOuter); });
        // Without this wait the outer section could end before the inner one has begun, and the
        // two would not overlap.
        innerStarted.acquire();
    });
    // The inner section waits for the outer thread to finish, so this is reached only if that
    // thread can end meanwhile; its object is gone too.
    EXPECT_TRUE(outer.isNull());
}

struct TMemoryClipboard : IClipboardService {
    QStringList Formats() const override { return Content.keys(); }
    QByteArray Data(const QString& format) const override { return Content.value(format); }
    void SetContent(const QMap<QString, QByteArray>& content) override {
        // Holds for the write from the worker section as well, so the clipboard has to change
        // threads by itself.
        EXPECT_TRUE(IsMainThread());
        Content = content;
    }

    QMap<QString, QByteArray> Content;
};

TEST(Clipboard, IsEmptiedOncePerOpening) {
    TClipboard clipboard;
    EXPECT_EQ(ErrorOf([&] { clipboard.SetAsText("a"); }), "Cannot open clipboard");
    clipboard.SetService(std::make_unique<TMemoryClipboard>());
    clipboard.Open();
    clipboard.SetAsText("日本");
    clipboard.SetBuffer("text/html", "<b/>");
    clipboard.Close();
    EXPECT_EQ(clipboard.GetAsText(), "日本");
    EXPECT_TRUE(clipboard.HasFormat("text/html"));
    // Outside Open and Close a write is an opening of its own, so the earlier HTML goes.
    RunInWorkerSection([&] { clipboard.SetAsText("b"); });
    EXPECT_FALSE(clipboard.HasFormat("text/html"));
}

} // namespace
} // namespace morvane
