#pragma once

#include "import/readers/byte_cursor.h"
#include "platform/system/isolated_producer.h"

namespace morvane {

/// Reads the records of an Excel 97-2003 workbook stream forwards, each joined with its CONTINUE records.
/// libgsf takes the compound document apart, in a process of its own.
class TBiffStream {
public:
    explicit TBiffStream(const QString& fileName, qint64 startOffset = 0);

    /// Moves to the next record and gives its type. Every part of a workbook has an end record, so the end of the
    /// stream raises.
    quint16 NextRecord();

    template <typename TNumber>
    TNumber Read() {
        return content_.Read<TNumber>();
    }
    QByteArrayView Take(qint64 size) { return content_.Take(size); }
    void Skip(qint64 size) { content_.Skip(size); }
    qsizetype Remaining() const { return content_.Remaining(); }

    /// Reads a string whose length has been read already; its formatting is passed over.
    QString ReadString(int length);

private:
    bool Buffer(qsizetype size);
    void AppendPiece();
    qsizetype Position() const { return record_.size() - Remaining(); }

    TIsolatedProducer source_;
    QByteArray buffer_;
    qsizetype bufferStart_ = 0;
    QByteArray record_;
    std::vector<qsizetype> pieceEnds_;
    TByteCursor content_;
};

/// Whether the file is a compound document that holds an encrypted package, as a password-protected .xlsx file is.
bool IsEncryptedPackage(const QString& fileName);

} // namespace morvane
