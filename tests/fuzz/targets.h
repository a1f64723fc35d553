/// The readers that the fuzzer feeds.
#pragma once

#include <QStringList>
#include <functional>

namespace morvane {

struct TFuzzTarget {
    std::function<void(const QString& inputFile)> Read;
    /// The seeds that it was given, and those that it wrote into the folder itself.
    QStringList Seeds;
};

/// "source" and "template" choose their reader by the file's extension; "script" is the SQL splitter, parser and
/// formatter; "database" is the built-in engine, whose file goes into the folder; "columns" reads column maps,
/// "styles" the style files of the RTF and XLS exports, "diagram" the query builder's diagrams,
/// "language" the language files, "news" the news feed of the start page and "pictures" the pictures of XLS sheets.
/// A .sql file among the seeds of "template" is no seed: it makes the database that the templates are loaded against.
TFuzzTarget CreateFuzzTarget(const QString& name, const QString& folder, QStringList seeds);

} // namespace morvane
