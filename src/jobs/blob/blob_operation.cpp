/*
 * Walks the tables of a job and their included columns, opens a row stream for each column, and
 * gives it to an export or import walk that moves the values. Execute resets the state of the run,
 * transfers the tables, and then commits what an import has loaded. The cancel flag and the set of
 * written files are shared by the columns of a run.
 */
#include "jobs/blob/blob_operation.h"

#include "core/objects/event.h"
#include "core/tasks/clean_up.h"
#include "metadata/connection/eng_connection.h"
#include "operations/blob_transfer.h"
#include "platform/text/format.h"

namespace morvane {

namespace {

std::unique_ptr<TTransferBLOBOperation> CreateWalk(TBlobDirection direction, TDataSet& rows, const TBlobItem& column,
                                                   const QString& directory,
                                                   const std::shared_ptr<QSet<quint64>>& writtenFiles) {
    if (direction == TBlobDirection::Export) {
        auto walk = std::make_unique<TExportBLOBOperation>(rows, column.FileNameTemplate, column.Name, directory);
        walk->WrittenFiles = writtenFiles;
        return walk;
    }
    return std::make_unique<TImportBLOBOperation>(rows, column.FileNameTemplate, column.Name, directory);
}

} // namespace

void TMVTransferBLOBOperation::Execute() {
    cancelled_ = false;
    // A new set for each run, so a second Execute does not take the files of the first for its
    // own.
    writtenFiles_ = std::make_shared<QSet<quint64>>();
    RunThenCleanUp([this] { TransferTables(); }, [this] { CommitLoadedValues(); });
}

// Each value was committed as it was posted, which a database may keep from its disk until the connection ends. The
// sync of that end reports nothing, so the run's last commit is the durable one, and its failure is the run's.
void TMVTransferBLOBOperation::CommitLoadedValues() {
    if (direction_ == TBlobDirection::Import && connection_.IsConnected())
        connection_.Commit(TDurability::Durable);
}

void TMVTransferBLOBOperation::TransferTables() {
    for (TBlobOperationItem* table : job_) {
        FireEvent(OnTableStart, *table);
        for (const TBlobItem* column : table->Columns) {
            // After a cancel the remaining columns are passed over, but OnTableEnd still fires for
            // the table that was begun.
            if (column->Included && !cancelled_)
                TransferColumn(*table, *column);
        }
        FireEvent(OnTableEnd, *table);
        if (cancelled_)
            break;
    }
}

void TMVTransferBLOBOperation::TransferColumn(const TBlobOperationItem& table, const TBlobItem& column) {
    const std::unique_ptr<TEngDataset> rows = OpenRowStream(connection_, table.GetSelectStatement());
    // Checked before OnColumnStart, so a column that cannot be moved ends the run without a start
    // event.
    if (!TTransferBLOBOperation::IsTransferable(rows->DataSet().FindField(column.Name)))
        throw EError(Format("Table %s has no BLOB column %s", table.GetTableName(), column.Name));
    TPropertySuite info;
    info.Add("table_name", table.GetTableName());
    info.Add("field_name", column.Name);

    const auto walk =
        CreateWalk(direction_, rows->DataSet(), column, job_.ExpandDirectory(table, column), writtenFiles_);
    qint64 position = 0;
    // Counts from 1, as 0 marks the start of the column: three rows report 0, 1, 2, 3. The
    // information is a local, valid for listeners only during the call.
    walk->OnAfterRow = [&](TDataSet&) { ReportProgress(++position, &info); };
    walk->OnQueryCancel = [this](TTransferBLOBOperation&, bool& cancel) { cancel = cancelled_; };
    walk->OnNotice = OnNotice;
    ReportProgress(0, &info);
    FireEvent(OnColumnStart, column.Name);
    // A listener of the two calls above may have cancelled. The walk is then left out, and
    // OnColumnEnd still answers OnColumnStart.
    if (!cancelled_)
        walk->Execute();
    FireEvent(OnColumnEnd, column.Name);
}

} // namespace morvane
