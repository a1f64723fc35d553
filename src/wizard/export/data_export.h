/*
 * Declares a wizard that builds a single export job through several pages. The common wizard's
 * overridden hooks cover templates, metadata, page changes and the final run, while the private
 * methods and frame pointers deal with the export itself.
 */
#pragma once

#include "jobs/export/export_items.h"
#include "wizard/common/common_wizard.h"

namespace morvane {

class TfrmExportType;
class TfrmMultiFileExportDefaults;
class TfrmMVDatasourceOptions;
class TfrmMVExportDatasources;
class TfrmMVExportOptionsController;

/// The Data Export wizard.
class TfmMVDataExport : public TfmMVCommonWizard {
    Q_OBJECT

public:
    TfmMVDataExport(QWidget* owner, const TmvWizardItem& kind);
    ~TfmMVDataExport() override;

    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

protected:
    QString GetWizardName() const override;
    QString GetPlacementName() const override { return "Data Export"; }

    QString GetTemplateFilter(TFileDialogKind dialog) const override;
    bool CanSaveUnder(const QString& fileName) const override;
    void ReadTemplate(const QString& fileName) override;
    void WriteTemplate(const QString& fileName) override;

    void LoadMetadata() override;
    void ConnectionChanged() override;

    bool CanGoNext() const override;
    bool CanFinish() const override;
    bool CheckPage() override;
    bool PageChanging(QWidget* newPage) override;
    bool ExecuteWizard() override;

private:
    void AddPages();
    void ChangeExportType(int type);
    void ShowExportType();
    void ShowJob();
    void CollectJob();
    void CheckItems() const;
    bool HasTarget() const;

    // Held by value and shared: the sources and options frames take a TExportJob by reference, and
    // the datasource options frame takes a reference to its items. They write to it directly, so
    // the job must live at least as long as any frame that is given it.
    TExportJob job_;
    TfrmExportType* type_;
    TfrmMultiFileExportDefaults* output_;
    QWidget* typePage_;
    TfrmMVExportDatasources* sources_;
    TfrmMVDatasourceOptions* sourceOptions_;
    TfrmMVExportOptionsController* options_;
};

} // namespace morvane
