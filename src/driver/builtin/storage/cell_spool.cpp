/*
 * Packs rows into a flat run of bytes, kept in memory until a block is full and in a temporary
 * file after that, and reads them back once in the order they came. Append fills the block, and
 * WriteBlock moves it to the file and notes its size. The first Read turns the spool from writing
 * to reading, and ReadBlock then loads one whole block at a time. Blocks end between rows, so no
 * row is split across two.
 */
#include "driver/builtin/storage/cell_spool.h"

#include "platform/files/file.h"

#include <bit>
#include <cstring>

namespace morvane::builtin {
namespace {

constexpr size_t kBlockBytes = 1 << 20;

} // namespace

// One resize for the row: a fetch ahead keeps every row this way.
void AppendCells(std::string& bytes, std::span<const TCell> cells) {
    const size_t start = bytes.size();
    size_t size = start;
    for (const TCell& cell : cells)
        size += kKeptCellHeader + cell.Bytes.size();
    bytes.resize(size);
    char* out = bytes.data() + start;
    for (const TCell& cell : cells) {
        // A cell that is neither an integer nor a double stores the length of its bytes here,
        // which is 0 when it has none.
        const qint64 number = cell.Storage == TCell::stInteger  ? cell.Integer
                              : cell.Storage == TCell::stDouble ? std::bit_cast<qint64>(cell.Double)
                                                                : qint64(cell.Bytes.size());
        *out = cell.Storage;
        // The header is nine bytes long, so the number is seldom aligned and has to be copied
        // bytewise.
        std::memcpy(out + 1, &number, sizeof number);
        out += kKeptCellHeader;
        if (!cell.Bytes.empty())
            out = static_cast<char*>(std::memcpy(out, cell.Bytes.data(), cell.Bytes.size())) + cell.Bytes.size();
    }
}

TCellSpool::TCellSpool(size_t columnCount) : columnCount_(columnCount) {}

TCellSpool::~TCellSpool() = default;

void TCellSpool::Append(std::span<const TCell> row) {
    AppendCells(block_, row);
    // Tested after the whole row is in, so a block may exceed the limit by part of a row.
    if (block_.size() >= kBlockBytes)
        WriteBlock();
}

void TCellSpool::WriteBlock() {
    if (!file_)
        file_ = CreateSpoolFile();
    file_->Write({block_.data(), qsizetype(block_.size())});
    blockSizes_.push_back(block_.size());
    block_.clear();
}

bool TCellSpool::ReadBlock() {
    // Runs on the first call alone. Without a file the block in memory is all there is; otherwise
    // the last, partly filled block joins the others in the file.
    if (!std::exchange(reading_, true)) {
        if (!file_)
            return !(unread_ = block_).empty();
        if (!block_.empty())
            WriteBlock();
        file_->seek(0);
    }
    if (blocksRead_ == blockSizes_.size())
        return false;
    // Overwrites the bytes that the cells of the previous row borrow from, which is why they last
    // only until the next Read.
    block_.resize(blockSizes_[blocksRead_++]);
    if (ReadBytes(*file_, block_.data(), qint64(block_.size())) != qint64(block_.size()))
        throw EFileError("The temporary file of a query's rows was cut short");
    unread_ = block_;
    return true;
}

bool TCellSpool::Read(std::vector<TCell>& row) {
    if (unread_.empty() && !ReadBlock())
        return false;
    row.resize(columnCount_);
    for (TCell& cell : row)
        cell = TakeCell(unread_);
    return true;
}

} // namespace morvane::builtin
