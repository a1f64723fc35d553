/// The steps in which both forms of export template are read.
#pragma once

#include "jobs/common/template_file.h"
#include "jobs/export/export_items.h"

namespace morvane {

class TConnectionOptions;

class TCustomMVExportRestorer {
public:
    TCustomMVExportRestorer(TMetaDatabase& database, TExportJob& job) : database_(database), job_(job) {}
    virtual ~TCustomMVExportRestorer() = default;

    /// Answers the names of the sources that are gone.
    QStringList Restore(const TPrepareDatabase& prepareDatabase);

protected:
    virtual void RestoreConnection(TConnectionOptions& options) = 0;
    virtual void RestoreQueries() = 0;
    virtual void RestoreItems() = 0;
    /// The engine's options, the export type and the defaults.
    virtual void RestoreOptions(TExportJob& job) = 0;

    TMetaDatabase& Database() { return database_; }
    TExportJob& Job() { return job_; }
    void AddQuery(const QString& name, const QString& sql);
    /// Null when the source is gone.
    TExportItem* AddItem(const QString& sourceName, bool isQuery, const QString& fileName);

private:
    TMetaDatabase& database_;
    TExportJob& job_;
    QStringList missing_;
};

std::unique_ptr<TCustomMVExportRestorer> CreateINIExportRestorer(const QString& fileName, TMetaDatabase& database,
                                                                 TExportJob& job);

} // namespace morvane
