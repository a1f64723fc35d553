#include "operations/source_secrets.h"

#include "core/text/scramble.h"

#include <QRegularExpression>

namespace morvane {

namespace {

constexpr QStringView kProtectedMark = u"{protected}";

} // namespace

QString ProtectSecret(const QString& secret) {
    return kProtectedMark.toString() + ScrambleText(secret);
}

QString ProtectConnectionString(const QString& connectionString) {
    // Each driver has keywords of its own (PWD, Password, DBKEY), and blanks may stand before the "=".
    static const QRegularExpression kSecretKeyword("(pwd|pass|key|secret|token)[^=;]*=",
                                                   QRegularExpression::CaseInsensitiveOption);
    return connectionString.contains(kSecretKeyword) ? ProtectSecret(connectionString) : connectionString;
}

QString UnprotectSecret(const QString& stored) {
    return stored.startsWith(kProtectedMark) ? UnscrambleText(stored.mid(kProtectedMark.size())) : stored;
}

} // namespace morvane
