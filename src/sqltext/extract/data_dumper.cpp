/*
 * Runs the row loop that turns a source into statements. Dump starts each statement with the head,
 * has the derived dumper's FormatRow add rows until IsBatchEnd says it is full, then adds the tail
 * and hands it to OnStatement. The derived dumpers differ only in these hooks, and take their SQL
 * from the TExtractImp they were given.
 */
#include "sqltext/extract/data_dumper.h"

#include "platform/errors.h"

namespace morvane {

bool ReportRowAndAskStop(const TExtractProgressEvent& onProgress, const TExtractSource& source, const QString& table) {
    bool stop = false;
    if (onProgress)
        onProgress(table, source.GetRowNo(), source.GetRowCount(), stop);
    return stop;
}

void TDataDumper::Dump(TExtractSource& source, const QString& table) {
    MORVANE_ASSERT(!table.isEmpty());
    const TReadScope reading(source);
    const QString head = GetBatchHead(source, table);
    qint64 writtenRows = 0;
    bool pending = false;
    for (; !source.Eof(); source.Next()) {
        // A skipped row is neither counted nor reported to OnProgress, and it opens no statement,
        // so a source whose rows are all skipped yields none.
        if (IsSkipped(source))
            continue;
        if (!pending) {
            statement_.resize(0);
            statement_ += QStringView(head);
        }
        FormatRow(statement_, source, table, !pending);
        pending = !IsBatchEnd(source, ++writtenRows);
        if (!pending)
            FinishStatement();
        if (ReportRowAndAskStop(OnProgress, source, table))
            break;
    }
    // Rows still wait here when the run was stopped in the middle of a batch, when the last rows
    // were skipped, or when the row count is unknown.
    if (pending)
        FinishStatement();
}

bool TDataDumper::IsSkipped(const TExtractSource& source) const {
    bool skip = false;
    if (OnFilterRow)
        OnFilterRow(source.GetRowNo(), source.GetRowCount(), skip);
    return skip;
}

void TDataDumper::FinishStatement() {
    statement_ += GetBatchTail();
    if (OnStatement)
        OnStatement(statement_);
}

void TInsertDataDumper::FormatRow(QString& out, const TExtractSource& source, const QString&, bool) const {
    GetExtractImp().FormatInsertValues(out, source);
}

QString TInsertDataDumper::GetBatchHead(const TExtractSource& source, const QString& table) const {
    return GetExtractImp().GetInsertHead(source, table);
}

void TUpsertDataDumper::FormatRow(QString& out, const TExtractSource& source, const QString& table, bool) const {
    GetExtractImp().GetUpsertStatement(out, source, table);
}

void TMultiInsertDataDumper::FormatRow(QString& out, const TExtractSource& source, const QString& table,
                                       bool firstOfStatement) const {
    if (!firstOfStatement)
        out += GetExtractImp().GetMultiInsertSeparator();
    out += u"\r\n  ";
    GetExtractImp().FormatMultiInsertRow(out, source, table);
}

bool TMultiInsertDataDumper::IsBatchEnd(const TExtractSource& source, qint64 writtenRows) const {
    // Skipped rows are not in writtenRows, so at 3 rows a statement, 7 written rows give
    // statements of 3, 3 and 1 however many were skipped between them.
    return source.GetRowNo() == source.GetRowCount() || writtenRows % rowsPerStatement_ == 0;
}

QString TMultiInsertDataDumper::GetBatchHead(const TExtractSource& source, const QString& table) const {
    return GetExtractImp().GetMultiInsertHead(table, source.Columns().TargetNameList());
}

QString TMultiInsertDataDumper::GetBatchTail() const {
    return GetExtractImp().GetMultiInsertTail();
}

} // namespace morvane
