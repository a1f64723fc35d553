/// A field's value as a stream: what the BLOB editor, the image loader and the file import read and write.
#pragma once

#include "platform/data/field.h"

#include <QBuffer>

namespace morvane {

/// Reads the value of the current record, or replaces it on Close. A text field reads and takes UTF-8.
/// Writing needs the dataset in edit or insert mode, and a field that may be changed.
class TBlobStream : public QIODevice {
public:
    /// ReadOnly, WriteOnly (the value starts empty) or ReadWrite (it starts as the field's). Raises EDataSetError
    /// when the field cannot be written.
    TBlobStream(TField& field, OpenMode mode);
    ~TBlobStream() override;

    /// Writing: gives the bytes to the field. A failure of the field raises here, not in the destructor.
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return buffer_.size(); }
    bool seek(qint64 position) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void Flush();

    TField& field_;
    QByteArray buffer_;
    bool dirty_ = false;
};

} // namespace morvane
