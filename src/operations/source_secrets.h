/// The stored form of the passwords that open an import's source.
#pragma once

#include <QString>

namespace morvane {

QString ProtectSecret(const QString& secret);
/// One that holds no password stays readable.
QString ProtectConnectionString(const QString& connectionString);
/// Also takes a text that was stored as it is, as older files hold it.
QString UnprotectSecret(const QString& stored);

} // namespace morvane
