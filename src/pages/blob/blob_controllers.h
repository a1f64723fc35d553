#pragma once

#include "core/tasks/operation.h"
#include "gui/progress/progress_frames.h"
#include "operations/blob_transfer.h"
#include "pages/blob/blob_parameters.h"

namespace morvane {

/// Transfers one BLOB field of a dataset that the user is looking at: asks for the parameters, then walks over all
/// rows in the progress window. The dataset is borrowed, and must be able to return to a row.
class TTransferBLOBController : public ICancellableOperation {
public:
    /// The dataset ends on the row that it was on.
    void Run(QWidget* owner);

    void Execute() override;
    void Cancel() override { operation_->Cancel(); }

protected:
    explicit TTransferBLOBController(TDataSet& dataSet) : dataSet_(dataSet) {}

    TDataSet& DataSet() const { return dataSet_; }
    virtual TfrmTransferBLOBParameters& ParametersFrame() = 0;
    /// With the parameters that the frame shows.
    virtual std::unique_ptr<TTransferBLOBOperation> CreateOperation() const = 0;
    virtual QString GetProgressCaption() const = 0;
    virtual QString GetDialogCaption() const = 0;

private:
    TDataSet& dataSet_;
    std::unique_ptr<TTransferBLOBOperation> operation_;
    TfrmProgress progress_;
};

class TExportBLOBController : public TTransferBLOBController {
public:
    TExportBLOBController(TDataSet& dataSet, const QString& fieldName, const QString& directory)
        : TTransferBLOBController(dataSet), frame_(dataSet, fieldName, directory) {}

private:
    TfrmTransferBLOBParameters& ParametersFrame() override { return frame_; }
    std::unique_ptr<TTransferBLOBOperation> CreateOperation() const override;
    QString GetProgressCaption() const override;
    QString GetDialogCaption() const override;

    TfrmTransferBLOBParameters frame_;
};

class TImportBLOBController : public TTransferBLOBController {
public:
    TImportBLOBController(TDataSet& dataSet, const QString& fieldName, const QString& directory)
        : TTransferBLOBController(dataSet), frame_(dataSet, fieldName, directory) {}

private:
    TfrmTransferBLOBParameters& ParametersFrame() override { return frame_; }
    std::unique_ptr<TTransferBLOBOperation> CreateOperation() const override;
    QString GetProgressCaption() const override;
    QString GetDialogCaption() const override;

    TfrmImportBLOBParameters frame_;
};

} // namespace morvane
