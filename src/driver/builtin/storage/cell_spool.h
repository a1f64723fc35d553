#pragma once

#include "driver/builtin/types/cell.h"

#include <memory>

namespace morvane {
class TOutputFile;
}

namespace morvane::builtin {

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
