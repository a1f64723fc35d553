/// A SQL dump job, its target dialects and its template (.sdmpx).
#pragma once

#include "operations/data_extraction_items.h"

namespace morvane {

struct TSQLDumpJob {
    /// The items look their sources up in the database, which must outlive the job.
    explicit TSQLDumpJob(const TMetaDatabase& database) : Items(TableOrViewResolver(database)) {}

    TDataExtractionItems Items;
    QString Directory;
    /// A name that CreateExtractImp knows; any other stands for the native dialect.
    QString StatementSyntax;
};

void SaveSQLDumpTemplate(const QString& fileName, const TMetaDatabase& database, const TSQLDumpJob& job);
/// Does not connect: the items keep their names until their sources are loaded.
void LoadSQLDumpTemplate(const QString& fileName, TMetaDatabase& database, TSQLDumpJob& job);

/// Connects, and loads the tables and views with their columns.
void PrepareSQLDumpDatabase(TMetaDatabase& database);

} // namespace morvane
