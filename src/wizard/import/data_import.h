/*
 * Declares the wizard that owns the import job and shows it to its pages, which work on it by
 * reference. The overrides are the points where the common wizard hands over control; the private
 * methods move data between job and controls and get a page ready before it is shown.
 */
#pragma once

#include "jobs/import/import_items.h"
#include "wizard/common/common_wizard.h"

namespace morvane {

class TfrmImportType;
class TfrmMVImportColumns;
class TfrmMVImportDefaults;
class TfrmMVImportItems;
class TfrmMVImportOptionsController;
class TfrmMVImportSources;
class TfrmQueryList;

/// The Data Import wizard.
class TfmMVDataImport : public TfmMVCommonWizard {
    Q_OBJECT

public:
    TfmMVDataImport(QWidget* owner, const TmvWizardItem& kind);
    ~TfmMVDataImport() override;

    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

protected:
    QString GetWizardName() const override;
    // Not localized, unlike the wizard name, so it is the same in every language.
    QString GetPlacementName() const override { return "Data Import"; }

    void ReadTemplate(const QString& fileName) override;
    void WriteTemplate(const QString& fileName) override;

    void LoadMetadata() override;
    void ConnectionChanged() override;

    bool CanGoNext() const override;
    bool CheckPage() override;
    bool PageChanging(QWidget* newPage) override;
    void PageChanged() override;
    bool ExecuteWizard() override;

private:
    void AddPages();
    void SetImportType(TImportType type);
    void ShowJob();
    void CollectJob() const;
    // False means that the page could not be made ready and must not be entered.
    bool PreparePage(QWidget* page);
    void PrepareODBCConnection();
    bool ChooseDataSources();

    // Stays ahead of the page pointers: members are built in order of declaration, and the pages
    // take references to the job and its parts while they are created.
    TImportJob job_;
    TfrmImportType* type_;
    TfrmMVImportDefaults* defaults_;
    QWidget* typePage_;
    TfrmMVImportItems* items_;
    TfrmQueryList* queries_;
    TfrmMVImportSources* sources_;
    TfrmMVImportColumns* columns_;
    TfrmMVImportOptionsController* options_;
};

} // namespace morvane
