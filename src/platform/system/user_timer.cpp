/*
 * Turns a schedule into a pair of systemd user units and a program into an autostart entry, both
 * as text files under ConfigHome(). The timer's text lists every run as a calendar date, collected
 * from NextRun day by day. Each value is escaped for the place where it lands, and systemctl is
 * called through Shell() once both units are on disk.
 */
#include "platform/system/user_timer.h"

#include "platform/files/file.h"
#include "platform/system/shell.h"
#include "platform/text/format.h"

#include <QFileInfo>
#include <QMap>
#include <QUrl>

namespace morvane {
namespace {

// The last year that systemd reads, and about ten years of one run a minute.
constexpr int kLastYear = 2199;
constexpr int kMaxRuns = 5'000'000;

QString UnitName(const QString& name) {
    // The underscore is encoded too, since it then stands for the percent sign: "a b" becomes
    // "a_20b" and "a_b" becomes "a_5Fb", so different names never meet in one file.
    return "morvane-" + QString(QUrl::toPercentEncoding(name, {}, "~_")).replace(u'%', u'_');
}

/// Specifiers are expanded in every setting.
QString UnitText(QString text) {
    return text.replace(u'%', "%%").replace(u'\n', u' ').replace(u'\r', u' ');
}

QString CommandWord(QString word) {
    // The backslash goes first, or those added for quotes would be doubled. Line breaks become
    // escapes here, before UnitText would make them spaces.
    word.replace(u'\\', "\\\\").replace(u'"', "\\\"").replace(u'\n', "\\n").replace(u'\r', "\\r");
    return u'"' + UnitText(word) + u'"';
}

/// Hours of one day that have the same minutes share a line.
QString DayLines(const TDate& day, const QMap<int, QStringList>& minutesByHour) {
    // Runs at 8:00, 8:30, 9:00 and 9:30 share the key "00,30" and give one line with the hours
    // "08,09".
    QMap<QString, QStringList> hoursByMinutes;
    for (const auto [hour, minutes] : minutesByHour.asKeyValueRange())
        hoursByMinutes[minutes.join(u',')] += Format("%.2d", hour);
    QString lines;
    for (const auto [minutes, hours] : hoursByMinutes.asKeyValueRange())
        lines += "OnCalendar=" + day.ToIso() + u' ' + hours.join(u',') + u':' + minutes + ":00\n";
    return lines;
}

QString CalendarLines(const TUserTimer& timer) {
    QString lines;
    int count = 0;
    // The inner loop moves `run` on to the next day, so this one has no step of its own. It relies
    // on NextRun's rising order.
    for (auto run = timer.NextRun(); run && run->Date.Year <= kLastYear;) {
        const TDate day = run->Date;
        QMap<int, QStringList> minutesByHour;
        for (; run && run->Date == day; run = timer.NextRun(), ++count)
            AppendPadded(minutesByHour[run->Time.Hour].emplace_back(), run->Time.Minute, 2);
        if (count > kMaxRuns)
            throw EError("The schedule has too many runs");
        lines += DayLines(day, minutesByHour);
    }
    if (lines.isEmpty())
        throw EError("The schedule has no run");
    return lines;
}

QString Description(const TUserTimer& timer) {
    // A backslash at the end would join the next line to this one.
    return "[Unit]\nDescription=" + UnitText(timer.Name).replace(u'\\', u'/') + "\n\n";
}

QString ServiceText(const TUserTimer& timer) {
    QString command = CommandWord(timer.Program);
    // systemd puts variables into arguments, so "$5" is written as "$$5" to arrive unchanged.
    for (const QString& argument : timer.Arguments)
        command += u' ' + CommandWord(argument).replace(u'$', "$$");
    return Description(timer) + "[Service]\nType=oneshot\nWorkingDirectory=" + UnitText(timer.WorkingFolder) +
           "\nExecStart=" + command + u'\n';
}

QString TimerText(const TUserTimer& timer) {
    // Without AccuracySec systemd may delay a run by up to a minute.
    return Description(timer) + "[Timer]\nAccuracySec=1s\n" + CalendarLines(timer) +
           "\n[Install]\nWantedBy=timers.target\n";
}

void SystemControl(const QStringList& arguments) {
    const TProcessResult result = Shell().Run("systemctl", QStringList{"--user"} + arguments);
    if (result.ExitCode != 0)
        throw EError("systemctl: " + result.Output.trimmed());
}

} // namespace

QString CreateUserTimer(const TUserTimer& timer) {
    const QString folder = ConfigHome() + "/systemd/user/";
    const QString timerUnit = UnitName(timer.Name) + ".timer";
    const QString timerFile = folder + timerUnit;
    const QString serviceFile = folder + UnitName(timer.Name) + ".service";
    if (QFileInfo::exists(timerFile) || QFileInfo::exists(serviceFile))
        throw EError("A task of this name exists");

    // Armed only after the check above; earlier, a taken name would delete the files of the task
    // that owns it.
    auto undo = qScopeGuard([&] {
        for (const QString& file : {timerFile, serviceFile, QString(folder + "timers.target.wants/" + timerUnit)})
            QFile::remove(file);
    });
    CreateFolders(folder);
    ReplaceFile(serviceFile, ServiceText(timer).toUtf8());
    ReplaceFile(timerFile, TimerText(timer).toUtf8());
    // systemd must read the new files before it can enable the timer.
    SystemControl({"daemon-reload"});
    if (timer.Enabled)
        SystemControl({"enable", "--now", timerUnit});
    undo.dismiss();
    return timerFile;
}

void SetAutostart(const QString& name, const QString& program) {
    const QString folder = ConfigHome() + "/autostart/";
    const QString file = folder + name.toLower().replace(u' ', u'-') + ".desktop";
    if (program.isEmpty()) {
        QFile::remove(file);
        return;
    }
    // The command is unescaped twice: as a value of the file, then as a quoted word.
    QString command;
    // A backslash ends up as four, and a quote, backtick or dollar sign gets two before it: the
    // first unescaping halves them, the second takes the last one away.
    for (const QChar character : program) {
        if (character == u'\\')
            command += R"(\\\)";
        else if (QStringView(u"\"`$").contains(character))
            command += R"(\\)";
        command += character;
    }
    const QByteArray content =
        Format("[Desktop Entry]\nType=Application\nName=%s\nExec=\"%s\"\nIcon=ASAMorvane\nTerminal=false\n", name,
               command.replace(u'%', "%%"))
            .toUtf8();
    // An entry that already says the same is not written again.
    if (QFileInfo::exists(file) && ReadWholeFile(file) == content)
        return;
    CreateFolders(folder);
    ReplaceFile(file, content);
}

} // namespace morvane
