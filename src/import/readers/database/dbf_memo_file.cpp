/*
 * Finds the memo file that belongs to a table and returns single memos from it by block number.
 * The constructor picks the file and takes the block size from its header. `Read` turns the block
 * number into a byte offset and tells three layouts apart: FoxPro, dBase IV and dBase III.
 */
#include "import/readers/database/dbf_memo_file.h"

#include "import/readers/byte_cursor.h"

#include <QFileInfo>

namespace morvane {

namespace {

constexpr quint8 kDBase3WithMemo = 0x83;
constexpr quint8 kDBase4WithMemo = 0x8B;
constexpr int kFoxProBlockSizeOffset = 6;
constexpr int kDBase4BlockSizeOffset = 20;
constexpr int kMemoHeaderSize = 8;
// The size is big-endian in FoxPro and little-endian in dBase IV, where it also counts the header:
// a stored 20 means 20 bytes of memo in the first and 12 in the second.
constexpr int kMemoSizeOffset = 4;
constexpr QByteArrayView kDBase4MemoMark("\xFF\xFF\x08\x00", 4);
constexpr char kEndMark = 0x1A;

QString FindMemoFile(const QString& tableFileName, quint8 version) {
    const QFileInfo table(tableFileName);
    const bool isDBase = version == kDBase3WithMemo || version == kDBase4WithMemo;
    const QString stem = table.path() + u'/' + table.completeBaseName();
    // The version only sets the order of the search. The extension of the file found then decides
    // the layout.
    const QStringList candidates{stem + (isDBase ? ".dbt" : ".fpt"), stem + (isDBase ? ".fpt" : ".dbt")};
    for (const QString& candidate : candidates) {
        if (const QStringList found = FindSourceFiles(candidate); !found.isEmpty())
            return found.first();
    }
    throw EError(QStringLiteral("Its memo file %1 does not exist").arg(candidates.first()));
}

} // namespace

TDbfMemoFile::TDbfMemoFile(const QString& tableFileName, quint8 version)
    : fileName_(FindMemoFile(tableFileName, version)), file_(fileName_),
      isFoxPro_(fileName_.endsWith(".fpt", Qt::CaseInsensitive)) {
    const QByteArray header = file_.ReadExactly(kDBase4BlockSizeOffset + 2);
    if (isFoxPro_) {
        blockSize_ = qFromBigEndian<quint16>(header.constData() + kFoxProBlockSizeOffset);
    } else if (version != kDBase3WithMemo) {
        if (const int size = NumberAt<quint16>(header, kDBase4BlockSizeOffset); size > 0)
            blockSize_ = size;
    }
}

QByteArray TDbfMemoFile::Read(qint64 block) {
    // The limit is checked before the multiplication, so `start` cannot overflow. The zero test
    // has to precede the division, as a FoxPro header may give a block size of 0.
    if (block < 0 || blockSize_ == 0 || block > file_.Size() / blockSize_)
        FailAsDamagedSource();
    const qint64 start = block * blockSize_;
    file_.Seek(start);
    if (isFoxPro_) {
        const QByteArray header = file_.ReadExactly(kMemoHeaderSize);
        return file_.ReadExactly(qFromBigEndian<quint32>(header.constData() + kMemoSizeOffset));
    }
    // Files of either dBase version turn up with memos of the other.
    if (const QByteArray header = file_.Read(kMemoHeaderSize); header.startsWith(kDBase4MemoMark))
        return file_.ReadExactly(qint64(NumberAt<quint32>(header, kMemoSizeOffset)) - kMemoHeaderSize);
    // This layout has no header: the 8 bytes just read are text, so the method seeks back to
    // `start`.
    return ReadToEndMark(start);
}

QByteArray TDbfMemoFile::ReadToEndMark(qint64 start) {
    file_.Seek(start);
    QByteArray memo;
    for (QByteArray block = file_.Read(blockSize_); !block.isEmpty(); block = file_.Read(blockSize_)) {
        if (const qsizetype end = block.indexOf(kEndMark); end >= 0)
            return memo + block.first(end);
        memo += block;
    }
    // Without an end mark the memo runs to the end of the file.
    return memo;
}

} // namespace morvane
