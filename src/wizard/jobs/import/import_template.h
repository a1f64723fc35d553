/// Import templates (.imtx).
#pragma once

#include "wizard/jobs/common/template_file.h"
#include "wizard/jobs/import/import_items.h"

namespace morvane {

void SaveImportTemplate(const QString& fileName, const TMetaDatabase& database, const TImportJob& job);
/// Replaces the job's items. Answers the names of the targets that are gone: their items are left out.
QStringList LoadImportTemplate(const QString& fileName, TMetaDatabase& database, TImportJob& job,
                               const TPrepareDatabase& prepareDatabase);

/// The element "engine_options". Restoring replaces the replacements and the named queries.
void StoreImportEngineOptions(const TImportEngine& engine, TStorageItem& item);
void RestoreImportEngineOptions(TImportEngine& engine, const TStorageItem& item);
/// The attributes that say whether and where an import logs.
void StoreImportLogOptions(const TImportOptions& options, TStorageItem& item);
void RestoreImportLogOptions(TImportOptions& options, const TStorageItem& item);
/// Its child "odbc_options".
void StoreODBCOptions(const TImportEngine& engine, TStorageItem& item);
void RestoreODBCOptions(TImportEngine& engine, const TStorageItem& item);

/// Connects, and loads the names of the tables and views. Items load the columns and keys that they need.
void PrepareImportDatabase(TMetaDatabase& database);

} // namespace morvane
