#pragma once

#include "metadata/connection/eng_result_object.h"

namespace morvane {

/// Where a column of a result comes from; empty for an expression.
struct TNvFieldInfo {
    /// With its owner and a dot in front, unquoted.
    QString TableName;
    QString ColumnName;

    bool IsAssigned() const { return !TableName.isEmpty(); }
};

enum class TExecuteMode {
    /// For a text of unknown kind: a statement without a result is no failure.
    OpenOrExecute,
    Open,
    Execute
};

/// The result behind a grid or a transfer. A run does not raise its failure but records it: call RaiseError after it.
class TEngDataset : public TEngResultObject {
public:
    using TEngResultObject::TEngResultObject;

    /// Runs the text exactly once. In OpenOrExecute a lock is both recorded and raised.
    void Execute(TExecuteMode mode);
    void Open() { Execute(TExecuteMode::Open); }
    void Close() override;

    bool HasError() const { return !errorText_.isEmpty(); }
    const QString& ErrorText() const { return errorText_; }
    /// Raises the recorded failure, if any, as ELostConnection or EExecQueryError.
    void RaiseError() const;
    void RecordError(const std::exception& error);
    void ClearError() { errorText_.clear(); }

    int GetFieldCount() const { return DataSet().FieldCount(); }
    TField& GetField(int index) const { return DataSet().Field(index); }
    bool HasFields() const { return GetFieldCount() > 0; }
    /// -1 when it is not known.
    qint64 RecordCount();
    qint64 RowsAffected() const { return DataSet().RowsAffected(); }

    bool GetEditable() const { return !DataSet().ReadOnly(); }
    void SetEditable(bool on) { DataSet().SetReadOnly(!on); }
    /// True when the columns that have an origin all come from one table.
    bool CanModify() const;
    static TNvFieldInfo GetFieldInfo(const TField& field);
    static bool IsFieldReadOnly(const TField& field);
    QString GetFirstTableName() const;

    /// Reads the further results of the statement, in place of those read before.
    void FetchAdditionalRecordsets();
    const std::vector<std::unique_ptr<TMemoryTable>>& AdditionalRecordsets() const { return additionalRecordsets_; }

private:
    void Run(TExecuteMode mode);

    std::vector<std::unique_ptr<TMemoryTable>> additionalRecordsets_;
    QString errorText_;
    bool connectionLost_ = false;
};

/// Whether a grid may edit the rows.
bool CanEditDataset(const TEngDataset& dataset);

} // namespace morvane
