#include "pages/blob/blob_controllers.h"

#include "core/localization/localizer.h"
#include "gui/progress/operation_progress.h"

namespace morvane {

void TTransferBLOBController::Run(QWidget* owner) {
    if (!ExecuteFrameDialog(owner, GetDialogCaption(), ParametersFrame()))
        return;
    operation_ = CreateOperation();
    const qint64 total = dataSet_.RecordCount();
    const qint64 currentRow = dataSet_.RecordIndex();
    dataSet_.First();
    TfmOperationProgress(owner, progress_, *this, {.CloseWhenDone = false, .Total = total}).Run();
    if (currentRow >= 0)
        dataSet_.SetRecordIndex(currentRow);
}

void TTransferBLOBController::Execute() {
    progress_.SetCaption(GetProgressCaption());
    operation_->OnAfterRow = [this, rows = qint64(0)](TDataSet&) mutable { ReportProgress(++rows); };
    operation_->Execute();
    progress_.SetCaption(operation_->IsCancelled() ? LookupLangString("langCancelled", "Canceled.")
                                                   : LookupLangString("langCompleted", "Completed"));
}

std::unique_ptr<TTransferBLOBOperation> TExportBLOBController::CreateOperation() const {
    return std::make_unique<TExportBLOBOperation>(DataSet(), frame_.GetFileNameTemplate(), frame_.GetFieldName(),
                                                  frame_.GetDirectory());
}

QString TExportBLOBController::GetProgressCaption() const {
    return LookupLangString("langExporting", "Exporting...");
}

QString TExportBLOBController::GetDialogCaption() const {
    return LookupLangString("langExportBLOBsToFiles", "Export BLOBs to files");
}

std::unique_ptr<TTransferBLOBOperation> TImportBLOBController::CreateOperation() const {
    return std::make_unique<TImportBLOBOperation>(DataSet(), frame_.GetFileNameTemplate(), frame_.GetFieldName(),
                                                  frame_.GetDirectory(), frame_.GetDefaultFileName());
}

QString TImportBLOBController::GetProgressCaption() const {
    return LookupLangString("langImporting", "Importing...");
}

QString TImportBLOBController::GetDialogCaption() const {
    return LookupLangString("langImportBLOBsFromFiles", "Import BLOBs from files");
}

} // namespace morvane
