#pragma once

#include <QByteArray>
#include <QString>

namespace morvane {

/// The form in which passwords are stored. It hides them from a glance; it is not encryption.
QString ScrambleText(const QString& text);
QString UnscrambleText(const QString& stored);

/// The byte that passwords are combined with. The default is the same everywhere, so that templates can move between
/// machines; the environment variable MORVANE_PASSWORD_MASK sets another, from 1 to 255.
quint8 PasswordMask();

/// Six bits per character in the alphabet of uuencode, padded with "~". This is not the Base64 of mail.
QString EncodeBase64(QByteArrayView bytes);
/// Empty for a text that is not in that form.
QByteArray DecodeBase64(QStringView text);

} // namespace morvane
