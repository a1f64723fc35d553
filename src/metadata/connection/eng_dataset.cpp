/*
 * Runs the text behind a grid or a transfer and keeps a failure as a message and a lost-link flag,
 * which RaiseError later turns back into an exception. Execute clears the last failure, and Run
 * passes the link check of BeginRun before it hands the text to the driver dataset. From the
 * origins of the columns the code also works out whether the rows belong to one table, on which
 * editing depends.
 */
#include "metadata/connection/eng_dataset.h"

#include "driver/driver_error.h"
#include "metadata/connection/connection_errors.h"

namespace morvane {

void TEngDataset::Execute(TExecuteMode mode) {
    ClearError();
    try {
        Run(mode);
    } catch (const EDriverError& error) {
        // Opening runs a statement of any kind, so there is never a reason to send it again.
        const bool eitherKind = mode == TExecuteMode::OpenOrExecute;
        if (eitherKind && error.NativeCode() == kErrorNoResultSet)
            return;
        RecordError(error);
        if (eitherKind && error.NativeCode() == kErrorLocked)
            throw;
    } catch (const EError& error) {
        RecordError(error);
    }
}

void TEngDataset::Run(TExecuteMode mode) {
    // An open result is left as it is, so running the text again takes a Close first.
    if (IsActive())
        return;
    BeginRun();
    if (mode == TExecuteMode::Execute)
        DataSet().ExecSQL();
    else
        DataSet().Open();
}

void TEngDataset::Close() {
    // The base class calls this override when the text or the connection changes, so the further
    // results go along with the main one.
    additionalRecordsets_.clear();
    TEngResultObject::Close();
}

void TEngDataset::RaiseError() const {
    if (!HasError())
        return;
    if (connectionLost_)
        throw ELostConnection(errorText_);
    throw EExecQueryError(errorText_);
}

void TEngDataset::RecordError(const std::exception& error) {
    errorText_ = ErrorMessage(error);
    // HasError goes by the text alone; an exception without a message would otherwise pass for
    // success.
    if (errorText_.isEmpty())
        errorText_ = "Unknown error";
    // Remembers the type that a failed link check raises, so that RaiseError can give the caller
    // the same type back.
    connectionLost_ = dynamic_cast<const ELostConnection*>(&error) != nullptr;
}

qint64 TEngDataset::RecordCount() {
    try {
        return DataSet().RecordCount();
    } catch (const EError&) {
        return -1;
    }
}

bool TEngDataset::CanModify() const {
    const QString table = GetFirstTableName();
    for (int i = 0; i < GetFieldCount(); ++i) {
        const TNvFieldInfo info = GetFieldInfo(GetField(i));
        // Expressions have no origin and do not count. Two columns of one table and a sum pass, a
        // column of a second table fails, and a result of expressions alone fails below because
        // `table` is empty.
        if (info.IsAssigned() && info.TableName != table)
            return false;
    }
    return !table.isEmpty();
}

TNvFieldInfo TEngDataset::GetFieldInfo(const TField& field) {
    const TFieldDef& def = field.Def();
    if (def.OriginTable.isEmpty())
        return {};
    // Owner "sales" and table "orders" give "sales.orders", so tables of the same name under two
    // owners count as different.
    return {def.OriginOwner.isEmpty() ? def.OriginTable : def.OriginOwner + '.' + def.OriginTable, def.OriginColumn};
}

bool TEngDataset::IsFieldReadOnly(const TField& field) {
    return field.Def().ReadOnly || !GetFieldInfo(field).IsAssigned();
}

QString TEngDataset::GetFirstTableName() const {
    for (int i = 0; i < GetFieldCount(); ++i) {
        if (const TNvFieldInfo info = GetFieldInfo(GetField(i)); info.IsAssigned())
            return info.TableName;
    }
    return {};
}

void TEngDataset::FetchAdditionalRecordsets() {
    additionalRecordsets_ = DataSet().FetchAdditionalResults();
}

bool CanEditDataset(const TEngDataset& dataset) {
    // Both have to agree: the driver dataset's own answer and the origins of the columns.
    return dataset.DataSet().CanModify() && dataset.CanModify();
}

} // namespace morvane
