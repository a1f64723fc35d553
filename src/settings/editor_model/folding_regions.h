/// Finds the runs of lines that can be folded. Regions have two lines or more, and never nest.
#pragma once

#include <QStringList>
#include <functional>
#include <span>

namespace morvane {

/// Lines count from 0, and the last one is included.
struct TFoldingRegion {
    int StartLine;
    int EndLine;

    auto operator<=>(const TFoldingRegion&) const = default;
};

using TFoldingRegions = std::vector<TFoldingRegion>;
/// Reports the candidates among some lines, in the order of the text.
using TRegionParser = std::function<TFoldingRegions(const QStringList& lines)>;

class TDBAStatementParser;

/// The blocks between REGION and ENDREGION comments.
TFoldingRegions FindHardRegions(const QStringList& lines);
TFoldingRegions FindStatementRegions(const QStringList& lines, TDBAStatementParser& parser);

/// Adds to the kept regions what each parser in turn finds in the lines that are still free. The result is sorted.
TFoldingRegions AnalyzeRegions(const QStringList& lines, TFoldingRegions kept, std::span<const TRegionParser> parsers);

/// The comments that enclose a hard region.
QString RegionStartMarker(const QString& name);
QString RegionEndMarker();

} // namespace morvane
