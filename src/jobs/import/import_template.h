/// Import templates (.imtx).
#pragma once

#include "core/storage/storage_binder.h"
#include "jobs/common/template_file.h"
#include "jobs/import/import_items.h"

namespace morvane {

void SaveImportTemplate(const QString& fileName, const TMetaDatabase& database, const TImportJob& job);
/// Replaces the job's items. Answers the names of the targets that are gone: their items are left out.
QStringList LoadImportTemplate(const QString& fileName, TMetaDatabase& database, TImportJob& job,
                               const TPrepareDatabase& prepareDatabase);

/// The keys that say whether and where an import logs.
void BindImportLogOptions(TOptionStorer item, const TImportOptions& options);
void BindImportLogOptions(TOptionRestorer item, TImportOptions& options);
/// The connection string and quote characters of an ODBC source, as the child "odbc_options" of a template holds them.
void BindODBCOptions(TOptionStorer item, const TImportEngine& engine);
void BindODBCOptions(TOptionRestorer item, TImportEngine& engine);

/// Connects, and loads the names of the tables and views. Items load the columns and keys that they need.
void PrepareImportDatabase(TMetaDatabase& database);

} // namespace morvane
