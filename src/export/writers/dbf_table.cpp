/*
 * Lays out the table and its memo file byte by byte. TDBFTable writes its whole header in the
 * constructor with a record count of zero, gathers each record field by field until EndRecord
 * writes it, and goes back on Finish to fill in the count. TDBFMemoFile likewise reserves its
 * first block and fills in the next free block number on Close, so both need a closing call after
 * the last value.
 */
#include "export/writers/dbf_table.h"

#include "platform/system/clock.h"
#include "platform/text/format.h"

#include <QtEndian>

namespace morvane {
namespace {

constexpr int kBlockSize = 512;
constexpr int kDescriptorSize = 32;
constexpr int kRecordCountOffset = 4;
constexpr int kMaxHeaderOrRecordSize = 0xFFFF;

template <class TNumber>
QByteArray LittleEndian(TNumber number) {
    // The argument's type decides how many bytes are written, hence the casts at some of the
    // calls.
    QByteArray bytes(sizeof number, 0);
    qToLittleEndian(number, bytes.data());
    return bytes;
}

void SeekTo(QIODevice& stream, qint64 position) {
    if (!stream.seek(position))
        throw EFileError("Cannot complete the DBF header: " + stream.errorString());
}

} // namespace

TDBFMemoFile::TDBFMemoFile(const QString& path) : file_(path) {
    file_.Write(QByteArray(kBlockSize, 0));
}

quint32 TDBFMemoFile::Add(QByteArrayView memo) {
    const QByteArray endMark = "\x1A\x1A";
    // Rounds up to whole blocks, end mark included: a memo of 510 bytes takes one block, one of
    // 511 takes two.
    const qsizetype blocks = (memo.size() + endMark.size() + kBlockSize - 1) / kBlockSize;
    file_.Write(memo);
    file_.Write(endMark.leftJustified(blocks * kBlockSize - memo.size(), 0));
    return std::exchange(nextBlock_, nextBlock_ + quint32(blocks));
}

void TDBFMemoFile::Close() {
    file_.seek(0);
    file_.Write(LittleEndian(nextBlock_));
    file_.Close();
}

TDBFTable::TDBFTable(QIODevice& stream, std::vector<TDBFField> fields, bool hasMemoFile)
    : stream_(stream), start_(stream.pos()), fields_(std::move(fields)) {
    QByteArray descriptors;
    quint32 offset = 0;
    for (const TDBFField& field : fields_) {
        // Eleven bytes of zero-terminated name, then type, offset, length and decimals make 18
        // bytes, which are filled up to 32.
        const QByteArray descriptor = field.Name.leftJustified(kDBFNameLength + 1, 0) + field.Type +
                                      LittleEndian(offset) + char(field.Length) + char(field.Decimals);
        descriptors += descriptor.leftJustified(kDescriptorSize, 0);
        offset += field.Length;
    }
    descriptors += '\r';
    const qint64 headerSize = kDescriptorSize + descriptors.size();
    // The extra byte is the deletion mark that starts each record.
    const qint64 recordSize = 1 + offset;
    // The header stores both sizes in 16 bits, so they are checked before the casts below narrow
    // them.
    if (std::max(headerSize, recordSize) > kMaxHeaderOrRecordSize)
        throw EError(Format("A DBF table cannot hold %d fields of %d bytes in all", fields_.size(), offset));

    const QDate today = Now().date();
    QByteArray header;
    header.append(hasMemoFile ? '\x83' : '\x03');
    header.append(char(today.year() - 1900)).append(char(today.month())).append(char(today.day()));
    header += LittleEndian(recordCount_) + LittleEndian(quint16(headerSize)) + LittleEndian(quint16(recordSize));
    WriteBytes(stream_, header.leftJustified(kDescriptorSize, 0) + descriptors);
}

void TDBFTable::AddValue(int index, QByteArrayView bytes) {
    const TDBFField& field = fields_[index];
    const qsizetype blanks = field.Length - bytes.size();
    MORVANE_ASSERT(blanks >= 0);
    if (field.Type == 'C')
        record_.append(bytes).append(blanks, ' ');
    else
        record_.append(blanks, ' ').append(bytes);
}

void TDBFTable::EndRecord() {
    WriteBytes(stream_, record_);
    // The blank that says "not deleted" stays.
    record_.resize(1);
    ++recordCount_;
}

void TDBFTable::Finish() {
    WriteBytes(stream_, "\x1A");
    const qint64 end = stream_.pos();
    SeekTo(stream_, start_ + kRecordCountOffset);
    WriteBytes(stream_, LittleEndian(recordCount_));
    // Returns to the end, so that later output does not overwrite the records.
    SeekTo(stream_, end);
}

} // namespace morvane
