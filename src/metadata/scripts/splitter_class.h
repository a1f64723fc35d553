#pragma once

#include <functional>
#include <memory>

namespace morvane {

class TStatementParser;
class TWideCharStream;

/// Makes a dialect's script splitter over a stream of characters.
using TSplitterClass = std::function<std::unique_ptr<TStatementParser>(TWideCharStream&)>;

template <class TSplitter>
TSplitterClass SplitterClassOf() {
    return [](TWideCharStream& stream) { return std::make_unique<TSplitter>(stream); };
}

} // namespace morvane
