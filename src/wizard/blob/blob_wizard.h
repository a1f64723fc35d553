/*
 * Two BLOB wizards share one implementation here: the export and import classes declare just a
 * constructor, and what differs between them travels to the protected base constructor as a
 * TTraits value. LoadSources() loads the tables on offer from the wizard's database. JobItems()
 * hands the inherited list code a reference to job_, so both layers edit the same job rather than
 * copies of it.
 */
#pragma once

#include "jobs/blob/blob_job.h"
#include "wizard/common/source_list_wizard.h"

namespace morvane {

class TfrmBlobItemsConfiguration;

/// The wizard that moves BLOB columns to files or back.
class TfmMVTransferBlobs : public TfmSourceListWizard {
    Q_OBJECT

public:
    ~TfmMVTransferBlobs() override;

protected:
    /// What tells the two wizards apart.
    struct TTraits {
        TBlobDirection Direction;
        QString Verb;
        QString TablesTitle;
        QString ProgressTitle;
        int ProgressImage;
        QString ProgressDirection;
        /// Those of the pages follow it.
        int HelpContext;
        QString PlacementName;
    };

    TfmMVTransferBlobs(QWidget* owner, const TmvWizardItem& kind, const TTraits& traits);

    QString GetWizardName() const override;
    QString GetPlacementName() const override { return traits_.PlacementName; }

    void ReadTemplate(const QString& fileName) override;
    void WriteTemplate(const QString& fileName) override;

    void LoadSources() override { LoadBlobSourceTables(Database()); }
    TCoreObjectList& JobItems() override { return job_; }
    TMetaObject* SourceOf(TCoreObject& item) const override;
    void AddJobItem(TMetaObject& source) override;

    bool CanFinish() const override;
    bool PageChanging(QWidget* newPage) override;
    void PageChanged() override;
    bool ExecuteWizard() override;

private:
    // Held by value, so the argument of the constructor may be a temporary. GetPlacementName()
    // reads it, so it must be filled before that is first called.
    TTraits traits_;
    TBlobOperationItems job_;
    TfrmBlobItemsConfiguration* items_;
};

class TfmMVBlobsExport : public TfmMVTransferBlobs {
    Q_OBJECT

public:
    TfmMVBlobsExport(QWidget* owner, const TmvWizardItem& kind);
};

class TfmMVBlobsImport : public TfmMVTransferBlobs {
    Q_OBJECT

public:
    TfmMVBlobsImport(QWidget* owner, const TmvWizardItem& kind);
};

} // namespace morvane
