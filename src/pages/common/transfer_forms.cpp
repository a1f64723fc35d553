#include "pages/common/transfer_forms.h"

#include "gui/manager/dba_form_manager.h"
#include "gui/manager/form_factories.h"
#include "import/strategies/connection_database.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/objects/interfaces.h"
#include "metadata/profiles/profile_options.h"
#include "metadata/tables/field_container.h"
#include "pages/blob/blob_controllers.h"
#include "pages/dump/get_dump_wizard.h"
#include "pages/export/data_export_dialog.h"
#include "pages/import/data_import_dialog.h"

#include <QApplication>

namespace morvane {
namespace {

constexpr int kDumpBatchSize = 500;

bool ExportDataSet(TDataSet& dataSet, const TExportDataSetRequest& request) {
    TfmDataExport dialog(request.ColumnNames, request.RecordCount, dataSet, request.InitialFolder, request.DefaultName);
    return dialog.Execute();
}

/// The last settings of the import dialog, for each database and table, while the program runs.
QHash<QString, TStorageItem>& LastImportSettings() {
    static QHash<QString, TStorageItem> settings;
    return settings;
}

bool ImportData(const TImportDataRequest& request) {
    TMetaDatabase& database = *request.Database;
    TImportTargetColumns columns = ReadTargetColumns(database.GetConnection(), request.TargetName);
    const auto* container = dynamic_cast<const IDataContainer*>(request.Container);
    const TDBACoreClassManager& manager = GetDBACoreClassManager();
    TfmDataImport dialog(database, request.TargetName, columns, request.InitialFolder, manager.SupportsBulkLoad(),
                         manager.CreateBulkInsertAbility(manager.SupportsBulkLoad()),
                         container ? container->GetEmptyStatement(false) : QString(), request.Owner);
    const QString key = database.GetAlias() + u'\n' + database.GetName() + u'\n' + request.TargetName;
    if (const auto stored = LastImportSettings().constFind(key); stored != LastImportSettings().constEnd())
        dialog.Restore(*stored);
    const bool imported = dialog.Execute();
    TStorageItem& kept = LastImportSettings()[key];
    kept.Clear();
    dialog.Store(kept);
    return imported;
}

bool DumpDataSet(TDataSet& dataSet, const TDumpDataSetRequest& request) {
    TMetaDatabase& database = *request.Database;
    TfmGetDump wizard(std::max<qint64>(request.RecordCount, 0), request.InitialFolder, kDumpBatchSize, kDumpBatchSize,
                      dynamic_cast<TMetaFieldContainer*>(request.Source), dataSet, database, request.DefaultName);
    if (GetDBAFormManager().CanOpenScriptEditor())
        wizard.SetScriptEditorOpener(
            [&database](const QString& script) { GetDBAFormManager().OpenScriptText(database, script, true); });
    return wizard.Execute();
}

void ExportBLOBsToFiles(TDataSet& dataSet, const TTransferBLOBsRequest& request) {
    TExportBLOBController(dataSet, request.FieldName, request.Folder).Run(request.Owner);
}

void ImportBLOBsFromFiles(TDataSet& dataSet, const TTransferBLOBsRequest& request) {
    TImportBLOBController(dataSet, request.FieldName, request.Folder).Run(request.Owner);
}

} // namespace

void RegisterTransferForms(TFormFactories& factories) {
    factories.ExportDataSet = &ExportDataSet;
    factories.ImportData = &ImportData;
    factories.DumpDataSet = &DumpDataSet;
    factories.ExportBLOBsToFiles = &ExportBLOBsToFiles;
    factories.ImportBLOBsFromFiles = &ImportBLOBsFromFiles;
}

} // namespace morvane
