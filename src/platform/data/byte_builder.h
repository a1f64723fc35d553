/// Little-endian bytes, appended in the order in which a file format lists them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

namespace morvane {

class TByteBuilder : public QByteArray {
public:
    // Each takes any number of values, and keeps their low bytes.
    TByteBuilder& U8(auto... values) { return (Put(quint8(values)), ...); }
    TByteBuilder& U16(auto... values) { return (Put(quint16(values)), ...); }
    TByteBuilder& U32(auto... values) { return (Put(quint32(values)), ...); }
    TByteBuilder& Zeros(qsizetype count) { return static_cast<TByteBuilder&>(append(count, '\0')); }
    TByteBuilder& Raw(QByteArrayView bytes) { return static_cast<TByteBuilder&>(append(bytes)); }

    TByteBuilder& Utf16(QStringView text) {
        qToLittleEndian<quint16>(text.utf16(), text.size(), Zeros(text.size() * 2).end() - text.size() * 2);
        return *this;
    }

    template <class T>
    TByteBuilder& Put(T value) {
        qToLittleEndian(value, Zeros(sizeof value).end() - sizeof value);
        return *this;
    }
};

} // namespace morvane
