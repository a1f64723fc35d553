/// The readers that the fuzzer feeds.
#pragma once

#include <QString>
#include <functional>

namespace morvane {

using TFuzzTarget = std::function<void(const QString& inputFile)>;

/// "source" and "template" choose their reader by the file's extension; "script" is the SQL splitter, parser and
/// formatter; "database" is the built-in engine, whose file goes into the folder.
TFuzzTarget CreateFuzzTarget(const QString& name, const QString& folder);

} // namespace morvane
