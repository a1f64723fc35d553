#include "jobs/export/export_restorer.h"

#include "metadata/database/database.h"
#include "metadata/database/saved_query.h"

namespace morvane {

QStringList TCustomMVExportRestorer::Restore(const TPrepareDatabase& prepareDatabase) {
    RestoreConnection(database_.GetConnectionOptions());
    prepareDatabase();
    {
        TUpdateScope itemsUpdate(job_.Items);
        TUpdateScope queriesUpdate(*database_.GetQueries());
        job_.Items.Clear();
        database_.GetQueries()->Clear();
        RestoreQueries();
        RestoreItems();
    }
    RestoreOptions(job_);
    return missing_;
}

void TCustomMVExportRestorer::AddQuery(const QString& name, const QString& sql) {
    TMetaQuery* query = database_.GetQueries()->AddNew(name);
    query->SetSQL(sql);
    query->MarkApplied();
}

TExportItem* TCustomMVExportRestorer::AddItem(const QString& sourceName, bool isQuery, const QString& fileName) {
    if (isQuery) {
        if (TMetaQuery* query = database_.GetQueries()->FindObject(sourceName))
            return job_.Items.AddQueryItem(fileName, *query);
    } else if (TMetaFieldContainer* container = FindTableOrView(database_, sourceName)) {
        return job_.Items.AddFieldContainerItem(fileName, *container);
    }
    missing_ << sourceName;
    return nullptr;
}

} // namespace morvane
