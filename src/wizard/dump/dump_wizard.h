/*
 * Declares the wizard that ties the dump job to its items page and options page. It supplies the
 * base class with the job's list, the loading of metadata and the link between items and sources.
 */
#pragma once

#include "jobs/dump/dump_job.h"
#include "wizard/common/source_list_wizard.h"

namespace morvane {

class TfrmDataExtractionItemsConfiguration;
class TfrmSQLDumpOptions;

/// The SQL Dump wizard.
class TfmMultiSourceSQLDump : public TfmSourceListWizard {
    Q_OBJECT

public:
    TfmMultiSourceSQLDump(QWidget* owner, const TmvWizardItem& kind);
    ~TfmMultiSourceSQLDump() override;

    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

protected:
    QString GetWizardName() const override;
    QString GetPlacementName() const override { return "SQL Dump"; }
    QString GetConnectionStateName() const override { return "ConnectionOptions"; }

    bool CanSaveTemplate() const override;
    void ReadTemplate(const QString& fileName) override;
    void WriteTemplate(const QString& fileName) override;

    void LoadSources() override { PrepareSQLDumpDatabase(Database()); }
    // The base class gets the job's own list, so what it adds or removes changes the job at once.
    TCoreObjectList& JobItems() override { return job_.Items; }
    TMetaObject* SourceOf(TCoreObject& item) const override;
    void AddJobItem(TMetaObject& source) override;

    bool CheckPage() override;
    bool PageChanging(QWidget* newPage) override;
    void PageChanged() override;
    bool ExecuteWizard() override;

private:
    // Has to run before job_ is saved or executed, as the options page keeps its values to itself
    // until then.
    void CollectJob();

    // Stands before items_, because members are initialised in this order and the items page is
    // built on job_.Items.
    TSQLDumpJob job_;
    TfrmDataExtractionItemsConfiguration* items_;
    TfrmSQLDumpOptions* options_;
};

} // namespace morvane
