/*
 * Runs a console job, with a tray icon to report on it where that is possible. RunInBackground
 * creates the icon on the calling thread, which shows the first balloon and refreshes the hint by
 * a timer, while the job goes to a worker section. When the job is done, a last balloon tells the
 * running time, and the job's exit code is answered.
 */
#include "wizard/main_window/background_process.h"

#include "core/io/files.h"
#include "core/localization/localizer.h"
#include "core/tasks/worker_section.h"
#include "gui/common/images.h"
#include "platform/system/clock.h"
#include "platform/text/format.h"
#include "widgets/guard.h"

#include <QApplication>
#include <QDateTime>
#include <QSystemTrayIcon>
#include <QTimer>

namespace morvane {
namespace {

using namespace std::chrono_literals;

// Twenty seconds; Qt takes this as a hint that the desktop may ignore.
constexpr int kBalloonTimeoutMs = 20000;

// The line break comes first, so that lines can be appended straight to the text before them.
QString Line(const QString& name, const QString& value) {
    return Format("\n%s: %s", name, value);
}

/// The tray icon of a running job.
class TfmMVBackgroundProcess {
public:
    TfmMVBackgroundProcess(const QString& caption, const QString& templateFileName)
        : executing_(Format(LookupLangString("langExecutingEx", "Executing: %s..."), caption)),
          template_(Line(LookupLangString("langTemplate", "Template"), ExtractFileName(templateFileName))) {
        icon_.show();
        ShowBalloon("Job started", Line("Start time", QLocale().toString(start_.time(), QLocale::ShortFormat)));
        // The text is built afresh on each tick, since the execution time in it grows. The timer
        // fires only while this thread handles events.
        Connect(&hintTimer_, &QTimer::timeout, &icon_, [this] { icon_.setToolTip(executing_ + template_ + Times()); });
        hintTimer_.start(400ms);
    }

    void Finish() {
        ShowBalloon("Job finished", Times());
        // The icon goes away soon after this, when the object leaves scope, so pending events for
        // the balloon are handled now.
        QApplication::processEvents();
    }

private:
    QString Times() const {
        const std::chrono::seconds elapsed(start_.secsTo(Now()));
        return Line("Start time", QLocale().toString(start_, QLocale::ShortFormat)) +
               Line("Execution time", FormatElapsedTime(elapsed));
    }

    void ShowBalloon(const QString& title, const QString& details) {
        icon_.showMessage(title, executing_ + details, QSystemTrayIcon::Information, kBalloonTimeoutMs);
    }

    QString executing_;
    QString template_;
    // Declared before the icon and the timer and set when the object is created, so the time is
    // known when the constructor shows the first balloon.
    QDateTime start_ = Now();
    QSystemTrayIcon icon_{LogoImage()};
    QTimer hintTimer_;
};

} // namespace

int RunInBackground(const QString& caption, const QString& templateFileName, const std::function<int()>& job) {
    // The cast comes first, so the tray is asked about only in a widget application. Otherwise the
    // job simply runs on the calling thread.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !QSystemTrayIcon::isSystemTrayAvailable())
        return job();
    TfmMVBackgroundProcess process(caption, templateFileName);
    int exitCode = 0;
    // The job writes its code into a local of this function, which is read only after the call has
    // returned.
    RunInWorkerSection([&] { exitCode = job(); });
    process.Finish();
    return exitCode;
}

QString FormatElapsedTime(std::chrono::seconds elapsed) {
    // Must run from the longest unit to the shortest, as each step passes its remainder on. 3725
    // seconds give 1 hour with 125 left, then 2 minutes with 5 left: "1 hours 2 mins 5 secs ".
    constexpr std::pair<std::chrono::seconds, const char*> kUnits[] = {
        {24h, " days "}, {1h, " hours "}, {1min, " mins "}, {1s, " secs "}};
    QString text;
    for (const auto& [length, name] : kUnits) {
        // A unit that counts zero is left out. A negative time, as after the clock was set back,
        // passes no test and gives an empty text.
        if (elapsed >= length)
            text += QString::number(elapsed / length) + name;
        elapsed %= length;
    }
    return text;
}

} // namespace morvane
