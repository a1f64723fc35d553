#pragma once

#include "platform/text/quoting.h"

#include <QByteArrayView>
#include <QString>

namespace morvane {

// The pieces from which the statement writers build their literals.

/// Two upper-case digits for each byte.
void AppendHex(QString& out, QByteArrayView bytes);
/// "0x0AFF", or two apostrophes when there are no bytes.
void AppendPrefixedHex(QString& out, QByteArrayView bytes);
/// "x'0AFF'".
void AppendStandardHex(QString& out, QByteArrayView bytes);

} // namespace morvane
