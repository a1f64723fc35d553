#include "core/system/application.h"

#include "core/io/files.h"
#include "platform/system/shell.h"
#include "platform/text/date_mask.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace morvane {

QString GetApplicationDir() {
    return NormalDir(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
}

QString GetExeBaseName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QDateTime GetExeDate() {
    return GetFileDate(QCoreApplication::applicationFilePath());
}

QString GetExeDateText() {
    const QDateTime date = GetExeDate();
    return FormatDateTime(TLocale::System().ShortDateFormat, date.isValid() ? TTimestamp::FromQt(date) : TTimestamp());
}

QString GetFileVersionText() {
    return QCoreApplication::applicationVersion();
}

QString GetAppDataFolder() {
    return NormalDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString GetPersonalFolder() {
    // Accounts on servers have no documents folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return NormalDir(QFileInfo(documents).isDir() ? documents : QDir::homePath());
}

QString GetSamUserName() {
    return (MachineName() + u'\\' + CurrentUserName()).left(250);
}

bool ShellOpenFile(const QString& fileOrLink) {
    return Shell().Open(fileOrLink);
}

bool SendMailTo(const QString& address, const QString& subject) {
    return ShellOpenFile("mailto:" + address + "?subject=" + subject);
}

} // namespace morvane
