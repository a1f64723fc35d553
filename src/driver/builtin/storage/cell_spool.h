#pragma once

#include "driver/builtin/types/cell.h"

#include <bit>
#include <cstring>
#include <memory>
#include <span>
#include <string>

namespace morvane {
class TOutputFile;
}

namespace morvane::builtin {

/// A cell as the spool keeps it: its storage, then its number or its length, then its bytes.
constexpr size_t kKeptCellHeader = 1 + sizeof(qint64);

/// Adds the cells to `bytes` in the form that the spool keeps.
void AppendCells(std::string& bytes, std::span<const TCell> cells);

/// Takes the first cell off the front of `bytes`; the cell borrows from them.
inline TCell TakeCell(std::string_view& bytes) {
    qint64 number = 0;
    std::memcpy(&number, bytes.data() + 1, sizeof number);
    TCell cell = {TCell::TStorage(bytes.front()), number, std::bit_cast<double>(number)};
    if (cell.Storage == TCell::stText || cell.Storage == TCell::stBytes)
        cell.Bytes = bytes.substr(kKeptCellHeader, size_t(number));
    bytes.remove_prefix(kKeptCellHeader + cell.Bytes.size());
    return cell;
}

/// Rows set aside to be read once, in order: all are appended before the first is read. Beyond one block they go to a
/// temporary file.
class TCellSpool {
public:
    explicit TCellSpool(size_t columnCount);
    ~TCellSpool();

    void Append(std::span<const TCell> row);
    /// The cells are valid until the next call. False at the end.
    bool Read(std::vector<TCell>& row);

private:
    void WriteBlock();
    bool ReadBlock();

    size_t columnCount_;
    std::string block_;
    std::string_view unread_;
    bool reading_ = false;
    std::unique_ptr<TOutputFile> file_;
    std::vector<size_t> blockSizes_;
    size_t blocksRead_ = 0;
};

} // namespace morvane::builtin
