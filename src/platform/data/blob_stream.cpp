/*
 * Copies a field's value into a byte buffer when it is to be read, serves reads, writes and seeks
 * from that buffer, and gives it back to the field as one value in close(). Until then the field
 * is not touched, and a stream destroyed while still open drops what was written.
 */
#include "platform/data/blob_stream.h"

#include "platform/data/dataset.h"
#include "platform/text/format.h"

namespace morvane {

TBlobStream::TBlobStream(TField& field, OpenMode mode) : field_(field) {
    if (mode & WriteOnly) {
        if (!field.DataSet().IsEditing())
            throw EDataSetError("Dataset not in edit or insert mode");
        if (field.Def().ReadOnly || field.Def().Computed)
            throw EDataSetError(Format("Field '%s' cannot be modified", field.DisplayLabel()));
    }
    if (mode & ReadOnly) {
        const TValue& value = field.Value();
        buffer_ = value.Kind() == TValueKind::Text ? value.ToText().toUtf8() : value.ToBytes();
    }
    // A write that is not an append replaces the value; ReadWrite starts from it.
    dirty_ = (mode & WriteOnly) && !(mode & ReadOnly);
    QIODevice::open(mode);
}

TBlobStream::~TBlobStream() {
    // Flushing may raise, and a destructor must not: whoever wrote closes the stream.
    if (isOpen())
        QIODevice::close();
}

void TBlobStream::close() {
    if (!isOpen())
        return;
    // Taken before the base class closes, which resets the open mode. An untouched ReadWrite
    // stream leaves the field alone, while WriteOnly stores an empty value even if nothing was
    // written.
    const bool writing = openMode() & WriteOnly;
    QIODevice::close();
    if (writing && dirty_)
        Flush();
}

bool TBlobStream::seek(qint64 position) {
    // The end itself is allowed, for appending; going past it is refused, so a write never starts
    // beyond the buffer.
    return position <= buffer_.size() && QIODevice::seek(position);
}

qint64 TBlobStream::readData(char* data, qint64 maxSize) {
    const qint64 count = std::min(maxSize, qint64(buffer_.size()) - pos());
    if (count <= 0)
        return 0;
    std::memcpy(data, buffer_.constData() + pos(), size_t(count));
    return count;
}

qint64 TBlobStream::writeData(const char* data, qint64 size) {
    const qint64 position = pos();
    // Grows only for what passes the end: 4 bytes at position 8 of 10 give 12, and a write in the
    // middle keeps the tail.
    if (position + size > buffer_.size())
        buffer_.resize(position + size);
    std::memcpy(buffer_.data() + position, data, size_t(size));
    dirty_ = true;
    return size;
}

void TBlobStream::Flush() {
    if (ValueKindOf(field_.DataType()) == TValueKind::Text)
        field_.SetValue(QString::fromUtf8(buffer_));
    else
        field_.SetValue(buffer_);
}

} // namespace morvane
