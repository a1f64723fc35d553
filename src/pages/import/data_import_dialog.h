#pragma once

#include "gui/wizards/core_wizard.h"
#include "import/options/target_columns.h"
#include "pages/import/data_import_run.h"

class QCheckBox;

namespace morvane {

class TMetaDatabase;
class TfrmGeneralImportOptions;
class TfrmImportColumns;
class TfrmImportOptionsController;
class TfrmImportProgress;

/// Imports one source into one existing table, which a table's data view opens it for. It has no template; its last
/// settings travel through Store and Restore, which its opener keeps for the table.
class TfmDataImport : public TfmWizard, public IStorable {
    Q_OBJECT

public:
    /// The columns are the map that it edits. An empty statement means the table cannot be emptied.
    TfmDataImport(TMetaDatabase& database, const QString& table, TImportTargetColumns& columns,
                  const QString& initialFolder, bool showLoaderOptions, const TBulkInsertAbility& bulkInsert,
                  const QString& emptyStatement, QWidget* owner = nullptr);
    ~TfmDataImport() override;

    TImportEngine& Engine() { return engine_; }
    TDataImportRun& Run() { return *run_; }
    TImportType ImportType() const;
    void SetImportType(TImportType type);
    /// Sends the pages' settings to the engine, as before reading columns and before a run.
    void CollectSettings();

    void Store(TStorageItem& item) const override;
    /// Applied when the dialog is next shown.
    void Restore(const TStorageItem& item) override;

protected:
    bool CanFinish() const override;
    bool PageChanging(QWidget* newPage) override;
    bool ExecuteWizard() override;
    void AfterFormShow() override;
    QString GetPlacementName() const override { return "DataImport"; }

private:
    QWidget* ColumnsPage();
    void TypeChanged(TImportType type);
    void SourceChanged();
    void ListDataSources();
    void PrepareOdbc();
    void ReadSourceColumns();
    void ConfigureMapping();
    bool HasColumnHeaders() const;
    void ApplyRestored();

    TMetaDatabase& database_;
    QString table_;
    TImportTargetColumns& columns_;
    bool showLoaderOptions_;
    TImportEngine engine_;
    std::unique_ptr<TDataImportRun> run_;
    QStringList sourceColumns_;
    TfrmGeneralImportOptions* general_;
    QWidget* columnsPage_ = nullptr;
    QCheckBox* headers_ = nullptr;
    TfrmImportColumns* mapping_ = nullptr;
    TfrmImportOptionsController* options_;
    std::unique_ptr<TfrmImportProgress> progress_;
    std::optional<TStorageItem> restored_;
};

} // namespace morvane
