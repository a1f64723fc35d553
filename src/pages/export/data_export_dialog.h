#pragma once

#include "core/storage/storage_item.h"
#include "core/tasks/operation.h"
#include "export/export_engine.h"
#include "gui/wizards/core_wizard.h"

namespace morvane {

class TDataSet;
class TfrmAfterExportOptions;
class TfrmExportConstraintOptions;
class TfrmExportOptionsController;
class TfrmExportProgress;
class TfrmGeneralExportOptions;

/// Exports one open dataset (a grid's rows, a table's data) to one file in any format, and keeps its options in
/// export configuration files (".ecf"), which hold neither the file's name nor the choice of fields.
class TfmDataExport : public TfmCoreWizard, public IStorable {
    Q_OBJECT

public:
    /// `fields` are the names of the fields to export; none exports all. `expectedRecords` is the progress total.
    TfmDataExport(const QStringList& fields, qint64 expectedRecords, TDataSet& dataSet, const QString& directory,
                  const QString& fileName, QWidget* owner = nullptr);
    ~TfmDataExport() override;

    TExportType ExportType() const;
    void SetExportType(int type);
    /// With its macros expanded.
    QString Destination() const;
    TExportEngine& Engine() { return engine_; }

    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;
    void LoadConfiguration();
    void SaveConfiguration();

protected:
    bool CanGoNext() const override;
    bool CanFinish() const override;
    bool ExecuteWizard() override;
    QString GetPlacementName() const override { return "DataExport"; }

private:
    class TRun;

    void BuildPages();
    void AddConfigurationMenu();
    void DestinationChanged();
    void HookEngine();
    /// The options that the pages show go into the engine.
    void CollectOptions() const;
    void LoadOptions();

    TDataSet& dataSet_;
    qint64 expectedRecords_;
    mutable TExportEngine engine_;
    std::unique_ptr<TRun> run_;
    TfrmGeneralExportOptions* general_;
    TfrmExportOptionsController* links_;
    TfrmExportConstraintOptions* constraints_;
    TfrmAfterExportOptions* afterExport_;
    std::unique_ptr<TfrmExportProgress> progress_;
    TPropertySuite progressInfo_;
    bool settingType_ = false;
    bool aborted_ = false;
};

/// The filter of the file dialogs of export configuration files.
QString ExportConfigurationFilter();

} // namespace morvane
