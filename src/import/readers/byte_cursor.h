#pragma once

#include "platform/errors.h"

#include <QtEndian>

namespace morvane {

[[noreturn]] inline void FailAsDamagedSource() {
    throw EError("The file is cut short or damaged");
}

/// Reads little-endian numbers and runs of bytes from untrusted data, and raises in place of reading beyond it.
class TByteCursor {
public:
    TByteCursor() = default;
    explicit TByteCursor(QByteArrayView bytes) : rest_(bytes) {}

    qsizetype Remaining() const { return rest_.size(); }

    QByteArrayView Take(qint64 size) {
        if (size < 0 || size > rest_.size())
            FailAsDamagedSource();
        const QByteArrayView taken = rest_.first(size);
        rest_ = rest_.sliced(size);
        return taken;
    }

    TByteCursor& Skip(qint64 size) {
        Take(size);
        return *this;
    }

    template <typename TNumber>
    TNumber Read() {
        return qFromLittleEndian<TNumber>(Take(sizeof(TNumber)).data());
    }

private:
    QByteArrayView rest_;
};

/// The little-endian number at that offset.
template <typename TNumber>
TNumber NumberAt(QByteArrayView bytes, qint64 offset = 0) {
    return TByteCursor(bytes).Skip(offset).Read<TNumber>();
}

} // namespace morvane
