#pragma once

#include <QStringList>

#include <memory>

namespace morvane {

class TLogger;

enum TImportUpdateMode : int { imInsert, imUpdateExisting };

/// "import.log" among the user's documents.
QString DefaultImportLogFileName();

/// Which records an import takes, and what happens around it. Emptying the target and running the scripts is up to
/// whoever drives the import.
struct TImportOptions {
    /// Records at the start of each file, a row of captions included.
    qint64 SkipCount = 0;
    bool ImportAll = true;
    /// The most records to take from each file, unless `ImportAll` is set.
    qint64 RecordCount = 100;

    TImportUpdateMode UpdateMode = imInsert;
    /// Row statements between two commits; with 0 only the end of a file commits.
    int CommitCount = 1000;
    bool EmptyTarget = false;

    QString BeforeImportScript;
    QString AfterImportScript;
    QString BeforeEachTableScript;
    QString AfterEachTableScript;

    bool Logging = true;
    /// The file of the present run: `ErrorLogFileName` with its macros expanded.
    QString LogFileName = DefaultImportLogFileName();
    QString ErrorLogFileName = DefaultImportLogFileName();
    bool ShowErrors = true;
};

/// Where the log is: a name without a folder lies in the program's.
QString ImportLogPath(const TImportOptions& options);
/// A logger on that file, whose folder is created; one that writes nowhere when logging is off.
std::shared_ptr<TLogger> CreateImportLogger(const TImportOptions& options);

struct TODBCQuery {
    QString Name;
    QString SQL;

    bool operator==(const TODBCQuery&) const = default;
};

struct TODBCSourceOptions {
    /// Around table names; character 0 leaves the choice to the driver.
    QChar FirstQuoteChar;
    QChar LastQuoteChar;
    /// Offered as data sources, before the tables.
    QList<TODBCQuery> Queries;
};

/// The masks that the data formats page offers.
void FillDateFormats(QStringList& list);
void FillTimeFormats(QStringList& list);
void FillDateTimeFormats(QStringList& list);

} // namespace morvane
