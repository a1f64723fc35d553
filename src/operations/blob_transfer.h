/// The walk over a dataset's rows that writes one BLOB column to files, or loads it from them.
#pragma once

#include "platform/data/dataset.h"

#include <QSet>

#include <atomic>
#include <functional>
#include <memory>

namespace morvane {

class TRowUpdater;

class TTransferBLOBOperation {
public:
    /// The dataset is borrowed, and must be open.
    TTransferBLOBOperation(TDataSet& dataSet, QString fileNameTemplate, QString fieldName, QString directory);
    virtual ~TTransferBLOBOperation() = default;

    /// From the current row to the end. Does nothing unless the field exists and IsTransferable.
    void Execute();
    void Cancel() { cancelled_ = true; }
    bool IsCancelled();

    /// Long texts, and bytes of any length.
    static bool IsTransferable(const TField* field);

    /// "%name%" stands for the row's value of that field.
    QString FileNameTemplate;
    QString FieldName;
    QString Directory;
    std::function<void(TDataSet&)> OnAfterRow;
    /// A line for the log that is no error.
    std::function<void(const QString&)> OnNotice;
    std::function<void(TTransferBLOBOperation&, bool& cancel)> OnQueryCancel;

protected:
    virtual void Prepare() {}
    virtual bool AcceptRecord(const TField&) const { return true; }
    virtual void TransferRecord(TField& field) = 0;
    /// Raises when the row's values would lead out of the directory.
    QString GetFileName() const;

private:
    QString ExpandFieldTags(QString text) const;

    TDataSet& dataSet_;
    std::atomic<bool> cancelled_ = false;
};

/// A NULL value writes no file.
class TExportBLOBOperation : public TTransferBLOBOperation {
public:
    using TTransferBLOBOperation::TTransferBLOBOperation;

protected:
    void Prepare() override;
    bool AcceptRecord(const TField& field) const override { return !field.IsNull(); }
    void TransferRecord(TField& field) override;

public:
    /// The files written so far. A run over several columns hands each walk the same set, so that no column replaces
    /// the file of another.
    std::shared_ptr<QSet<quint64>> WrittenFiles = std::make_shared<QSet<quint64>>();

private:
    /// Once for each folder that the run writes into.
    void RemoveLeftovers(const QString& folder);

    QSet<QString> cleaned_;
};

/// A row without a file stays as it is. The dataset is an editable one, or a unidirectional query on one table.
class TImportBLOBOperation : public TTransferBLOBOperation {
public:
    TImportBLOBOperation(TDataSet& dataSet, QString fileNameTemplate, QString fieldName, QString directory,
                         QString defaultFileName = {});
    ~TImportBLOBOperation() override;

    /// Stands in for a row's own file when that is missing.
    QString DefaultFileName;

protected:
    void Prepare() override;
    void TransferRecord(TField& field) override;

private:
    void PostValue(TField& field, TValue value);

    std::unique_ptr<TRowUpdater> updater_;
};

/// Tells the user how to write a file name template.
QString FileNameTagsHint();

/// Raises unless a text that came from the database can stand for one level of a path.
void CheckPathPart(const QString& part);

} // namespace morvane
