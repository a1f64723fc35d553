#include "driver/builtin/storage/cell_spool.h"

#include "platform/files/file.h"

#include <bit>
#include <cstring>

namespace morvane::builtin {
namespace {

constexpr size_t kBlockBytes = 1 << 20;
/// A cell is its storage, then its number or its length, then its bytes.
constexpr size_t kHeaderBytes = 1 + sizeof(qint64);

} // namespace

TCellSpool::TCellSpool(size_t columnCount) : columnCount_(columnCount) {}

TCellSpool::~TCellSpool() = default;

void TCellSpool::Append(std::span<const TCell> row) {
    for (const TCell& cell : row) {
        const qint64 number = cell.Storage == TCell::stInteger  ? cell.Integer
                              : cell.Storage == TCell::stDouble ? std::bit_cast<qint64>(cell.Double)
                                                                : qint64(cell.Bytes.size());
        block_ += cell.Storage;
        block_.append(reinterpret_cast<const char*>(&number), sizeof number).append(cell.Bytes);
    }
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
    if (!std::exchange(reading_, true)) {
        if (!file_)
            return !(unread_ = block_).empty();
        if (!block_.empty())
            WriteBlock();
        file_->seek(0);
    }
    if (blocksRead_ == blockSizes_.size())
        return false;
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
    for (TCell& cell : row) {
        qint64 number = 0;
        std::memcpy(&number, unread_.data() + 1, sizeof number);
        cell = {TCell::TStorage(unread_.front()), number, std::bit_cast<double>(number)};
        if (cell.Storage == TCell::stText || cell.Storage == TCell::stBytes)
            cell.Bytes = unread_.substr(kHeaderBytes, number);
        unread_.remove_prefix(kHeaderBytes + cell.Bytes.size());
    }
    return true;
}

} // namespace morvane::builtin
