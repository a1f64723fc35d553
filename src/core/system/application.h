#pragma once

#include <QDateTime>
#include <QString>

namespace morvane {

/// The running program's file, the user's folders, and opening things on the desktop. Folders end in "/".
QString GetApplicationDir();
QString GetExeBaseName();
QDateTime GetExeDate();
/// That date in the user's short format.
QString GetExeDateText();
QString GetFileVersionText();

QString GetAppDataFolder();
/// The user's documents.
QString GetPersonalFolder();
/// The machine's name, a backslash and the user's name.
QString GetSamUserName();

/// Opens a file, a folder or a link in the user's program for it.
bool ShellOpenFile(const QString& fileOrLink);
/// The subject is encoded already, see UrlEncode.
bool SendMailTo(const QString& address, const QString& subject);

} // namespace morvane
