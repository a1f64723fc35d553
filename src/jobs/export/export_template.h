/// Export templates: the XML form (.extx), and the older INI form (.ext), which is only read.
#pragma once

#include "jobs/common/template_file.h"
#include "jobs/export/export_items.h"

namespace morvane {

/// Writes the job with the database's connection options and saved queries.
void SaveExportTemplate(const QString& fileName, const TMetaDatabase& database, const TExportJob& job);
/// Replaces the database's saved queries and the job's items. Answers the names of the sources that are gone: their
/// items are left out.
QStringList LoadExportTemplate(const QString& fileName, TMetaDatabase& database, TExportJob& job,
                               const TPrepareDatabase& prepareDatabase);
bool IsOldExportTemplate(const QString& fileName);

/// Connects, and loads the names of the tables and views.
void PrepareExportDatabase(TMetaDatabase& database);

} // namespace morvane
