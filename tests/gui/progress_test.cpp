/*
 * Runs operations under the progress window, on the calling thread and on a worker, and checks the
 * outcome, the message boxes and the last position shown. TCountingOperation supplies the work: it
 * counts up to Total or until cancelled, then fires AtEnd, where a test can queue a click or
 * throw.
 */
#include "gui/common/images.h"
#include "gui/progress/operation_progress.h"
#include "gui/progress/progress_frames.h"
#include "support/gui_test.h"

namespace morvane {
namespace {

class TCountingOperation : public ICancellableOperation {
public:
    void Execute() override {
        for (; Done < Total && !cancelled_; ++Done)
            ReportProgress(Done + 1);
        Fire(AtEnd);
    }
    void Cancel() override { cancelled_ = true; }

    // With this default the count does not end in practice, so such a run has to be cancelled.
    qint64 Total = std::numeric_limits<qint64>::max();
    qint64 Done = 0;
    std::function<void()> AtEnd;

private:
    // Atomic because Cancel can come from the window's thread while Execute reads the flag on a
    // worker.
    std::atomic<bool> cancelled_ = false;
};

class Progress : public TGuiTest {
protected:
    TOperationOutcome Run(const TProgressOptions& options = {}) {
        return TfmOperationProgress(nullptr, frame_, operation_, options).Run();
    }

    TfrmModernProgress frame_{"Exporting...", LargeImage(5)};
    TCountingOperation operation_;
};

TEST_F(Progress, CancelAsksFirstOnEitherThread) {
    for (const bool threaded : {false, true}) {
        TCountingOperation endless;
        dialogs_.Messages.clear();
        // The answers are used in order: "No" lets the operation go on and "Yes" ends it, which
        // makes two questions.
        dialogs_.Buttons = {"No", "Yes"};
        frame_.SetCaption("Preparing...");
        TfmOperationProgress window(nullptr, frame_, endless, {.Threaded = threaded});
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (frame_.Position() > 0 && !dialogs_.Buttons.isEmpty())
                QTest::mouseClick(&Button(window, "Cancel"), Qt::LeftButton);
        });
        user.start(10);
        EXPECT_EQ(window.Run(), TOperationOutcome::Cancelled);
        EXPECT_EQ(dialogs_.Messages, QStringList(2, "Do you want to cancel operation?"));
    }
}

TEST_F(Progress, TheLastReportIsShownAndCancelBecomesClose) {
    operation_.Total = 5000;
    frame_.SetCaption("5000 rows");
    TfmOperationProgress window(nullptr, frame_, operation_, {.CloseWhenDone = false, .Total = 5000});
    operation_.AtEnd = [&] {
        // The click is posted because Execute is still running at this point, and the button reads
        // "Close" only after it has ended.
        Post(&window, [&] {
            Screenshots(window, "progress");
            Click(window, "Close");
        });
    };
    EXPECT_EQ(window.Run(), TOperationOutcome::Finished);
    EXPECT_EQ(frame_.Position(), 5000);
    EXPECT_TRUE(dialogs_.Messages.isEmpty());
}

TEST_F(Progress, AnExceptionShowsABoxAndAnAbortNone) {
    operation_.Total = 1;
    operation_.AtEnd = [] { throw EAbort(); };
    EXPECT_EQ(Run(), TOperationOutcome::Cancelled);
    EXPECT_TRUE(dialogs_.Messages.isEmpty());

    // Done is still 1 from the first run, so the loop is skipped and AtEnd throws straight away.
    operation_.AtEnd = [] { throw EError("Disk full"); };
    EXPECT_EQ(Run({.Threaded = true}), TOperationOutcome::Failed);
    EXPECT_EQ(dialogs_.Messages, QStringList{"Disk full"});
    EXPECT_EQ(frame_.Caption(), "Error");
}

} // namespace
} // namespace morvane
