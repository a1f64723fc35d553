#pragma once

#include "platform/data/value.h"

namespace morvane {

/// The room that the text or bytes of a value take.
inline qint64 HeldBytes(const TValue& value) {
    if (const auto* text = value.GetIf<QString>())
        return text->capacity() * qint64(sizeof(QChar));
    if (const auto* blob = value.GetIf<QByteArray>())
        return blob->size();
    return 0;
}

/// The room that the texts and bytes of a row take.
inline qint64 HeldBytes(const TRow& row) {
    qint64 bytes = 0;
    for (const TValue& value : row)
        bytes += HeldBytes(value);
    return bytes;
}

} // namespace morvane
