/*
 * Scrambles secrets for storage and puts a mark in front, by which reading tells them from values
 * that were stored as they are.
 */
#include "transfer_pages/operations/source_secrets.h"

#include "core/text/scramble.h"
#include "platform/driver/statement_text.h"

namespace morvane {

namespace {

constexpr QStringView kProtectedMark = u"{protected}";

} // namespace

QString ProtectSecret(const QString& secret) {
    return kProtectedMark.toString() + ScrambleText(secret);
}

// A password is present when masking changes the string; then the whole string is scrambled,
// otherwise it stays readable.
QString ProtectConnectionString(const QString& connectionString) {
    const bool holdsPassword = MaskPasswords(connectionString) != connectionString;
    return holdsPassword ? ProtectSecret(connectionString) : connectionString;
}

QString UnprotectSecret(const QString& stored) {
    return stored.startsWith(kProtectedMark) ? UnscrambleText(stored.mid(kProtectedMark.size())) : stored;
}

} // namespace morvane
