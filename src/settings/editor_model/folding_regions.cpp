/*
 * Finds the line ranges an editor can fold, from marker comments, from SQL statements and from a
 * list of parsers. Regions use zero-based lines and include both ends. AnalyzeRegions lets each
 * parser look only at the gaps between regions already kept, so earlier parsers take precedence
 * over later ones.
 */
#include "settings/editor_model/folding_regions.h"

#include "core/text/lines.h"
#include "sqltext/script/meta_statement.h"
#include "sqltext/script/statement_parser.h"

namespace morvane {
namespace {

/// The first word of the line's first block comment, in upper case.
QString CommentKeyword(const QString& line) {
    const qsizetype opener = line.indexOf(u"/*");
    const qsizetype closer = opener < 0 ? -1 : line.indexOf(u"*/", opener + 2);
    return closer < 0 ? QString()
                      : line.sliced(opener + 2, closer - opener - 2).simplified().section(u' ', 0, 0).toUpper();
}

void AddRegionsOfRun(const QStringList& lines, TFoldingRegion run, const TRegionParser& parser,
                     TFoldingRegions& found) {
    // A run of one line or none has nothing to fold, which covers the gaps between adjoining
    // regions.
    if (run.StartLine >= run.EndLine)
        return;
    int lastTaken = -1;
    for (const TFoldingRegion& candidate : parser(lines.mid(run.StartLine, run.EndLine - run.StartLine + 1))) {
        // Skips a candidate that overlaps the one taken before it, so parsers should answer in
        // order of their start lines. A one-line candidate blocks its line too, though it is not
        // added.
        if (candidate.StartLine <= lastTaken)
            continue;
        lastTaken = candidate.EndLine;
        if (candidate.StartLine < candidate.EndLine)
            found.push_back({run.StartLine + candidate.StartLine, run.StartLine + candidate.EndLine});
    }
}

} // namespace

TFoldingRegions FindHardRegions(const QStringList& lines) {
    TFoldingRegions regions;
    int open = -1;
    for (int line = 0; line < lines.size(); ++line) {
        const QString keyword = CommentKeyword(lines[line]);
        // Regions do not nest: a second REGION replaces the open start. One that is never closed
        // gives no region.
        if (keyword == u"REGION")
            open = line;
        else if (keyword == u"ENDREGION" && open >= 0)
            regions.push_back({std::exchange(open, -1), line});
    }
    return regions;
}

TFoldingRegions FindStatementRegions(const QStringList& lines, TDBAStatementParser& parser) {
    std::vector<qint64> lineEnds;
    // Adds the same line break that joins the text below, so parser positions match. With a break
    // of two characters, lines of 3 and 5 end at 5 and 12.
    for (qint64 end = 0; const QString& line : lines)
        lineEnds.push_back(end += line.size() + kLineBreak.size());
    const auto lineOf = [&](qint64 position) {
        return int(std::min(std::ranges::lower_bound(lineEnds, position) - lineEnds.begin(), std::ssize(lineEnds) - 1));
    };

    parser.SplitText(lines.join(kLineBreak));
    TFoldingRegions regions;
    for (int index = 0; index < parser.GetCount(); ++index) {
        const TMetaStatement& statement = *parser.GetStatement(index);
        regions.push_back({lineOf(statement.GetStartPosition()), lineOf(statement.GetEndPosition())});
    }
    return regions;
}

TFoldingRegions AnalyzeRegions(const QStringList& lines, TFoldingRegions kept, std::span<const TRegionParser> parsers) {
    // The gaps are measured from one region to the next, which needs them in order.
    std::ranges::sort(kept);
    for (const TRegionParser& parser : parsers) {
        TFoldingRegions all;
        int firstFree = 0;
        for (const TFoldingRegion& region : kept) {
            AddRegionsOfRun(lines, {firstFree, region.StartLine - 1}, parser, all);
            // Kept regions go in between the finds of their neighbouring gaps, so the list stays
            // ordered for the next parser.
            all.push_back(region);
            firstFree = region.EndLine + 1;
        }
        AddRegionsOfRun(lines, {firstFree, int(lines.size()) - 1}, parser, all);
        kept = std::move(all);
    }
    return kept;
}

QString RegionStartMarker(const QString& name) {
    QString safeName = name.simplified();
    // Removing one closer can bring the halves of another together.
    while (safeName.contains(u"*/"))
        safeName.remove("*/");
    return "/* REGION " + safeName + " */";
}

QString RegionEndMarker() {
    return "/* ENDREGION */";
}

} // namespace morvane
