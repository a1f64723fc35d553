#pragma once

#include "core/io/encoding.h"

class QIODevice;

namespace morvane {

/// Writes text to a borrowed stream in one of the text file encodings. It holds nothing back, and a failed write
/// raises.
class TStreamWriter {
public:
    TStreamWriter(QIODevice* stream, bool writeBOM, TNvTextFileEncoding encoding);

    QIODevice* Stream() const { return stream_; }
    void SetStream(QIODevice* stream);
    TNvTextFileEncoding Encoding() const { return encoding_; }
    void SetEncoding(TNvTextFileEncoding encoding);
    qint64 GetSize() const;

    void WriteText(QStringView text);
    void WriteText(const QString& text) { WriteText(QStringView(text)); }
    /// Writes both in one write, as a statement and what ends it.
    void WriteText(QStringView text, QStringView more);
    /// Writes bytes as they are. The byte-order mark goes before the first bytes of an empty stream.
    void WriteBuffer(QByteArrayView bytes);

    /// How many characters the encoding could not hold.
    qint64 LostCount() const { return encoder_.LostCount(); }

private:
    QIODevice& RequireStream() const;

    QIODevice* stream_;
    bool writeBOM_;
    bool started_ = false;
    TNvTextFileEncoding encoding_;
    TTextEncoder encoder_;
    QByteArray encoded_;
};

} // namespace morvane
