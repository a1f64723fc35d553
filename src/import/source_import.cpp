#include "import/source_import.h"

#include "core/io/logger.h"
#include "core/localization/localizer.h"
#include "import/readers/doc_import.h"
#include "platform/text/format.h"

namespace morvane {

namespace {

// A statement can hold a whole BLOB.
constexpr qsizetype kMaxLoggedStatement = 4000;

QString DescribeFailure(const TRowFailure& failure, const QString& table, bool withStatement) {
    QStringList lines;
    if (!table.isEmpty())
        lines << Format(LookupLangString("langErrorWhileImportingToTable", "Error while importing to table %s:"),
                        table);
    lines << failure.Message;
    if (withStatement && !failure.Statement.isEmpty()) {
        const QString ellipsis = failure.Statement.size() > kMaxLoggedStatement ? "..." : "";
        lines << Format(LookupLangString("langImportStatement", "Statement: %s"),
                        QString(failure.Statement.left(kMaxLoggedStatement) + ellipsis));
    }
    lines << Format(LookupLangString("langSourceRecordNumber", "Source record number: %d"), failure.RecordNo);
    return lines.join("\r\n");
}

bool IsWithinLimit(const TImportOptions& options, qint64 recordNo) {
    return options.ImportAll || recordNo - options.SkipCount <= options.RecordCount;
}

/// Whether the type's reader and its files may be used from another thread than the one that opened them; the readers
/// that read in a child process may not.
bool ReadsOnAnyThread(TImportType type) {
    switch (type) {
    case itXLSX:
    case itCSV:
    case itFixedWidth:
    case itDBF:
    case itXML: return true;
    default: return false;
    }
}

} // namespace

TSourceImport::TSourceImport(TImportEngine& engine, TImportStrategy& strategy, TLogger& logger, QString table)
    : engine_(engine), strategy_(strategy), logger_(logger), table_(std::move(table)) {
    strategy_.OnRowFailed = [this](const TRowFailure& failure) {
        ReportFailure(failure);
        return GoesOn();
    };
}

void TSourceImport::Run(TDocImport& reader, TImportType type, const TImportTargetColumns& columns,
                        const TDataFormats& formats, const TImportOptions& options) {
    QStringList keys;
    for (const TImportTargetColumn& column : columns.Mapped()) {
        keys << column.MapValue;
        converters_.emplace_back(column, engine_.Replacements(), formats, type);
    }
    reader.BindColumns(keys);
    try {
        if (ReadsOnAnyThread(type))
            ReadRecordsAhead(reader, options);
        else
            ReadRecords(reader, options);
    } catch (const EImportSourceError&) {
        strategy_.Finish();
        throw;
    }
    strategy_.Finish();
}

void TSourceImport::ReadRecords(TDocImport& reader, const TImportOptions& options) {
    for (qint64 recordNo = 1; GoesOn() && IsWithinLimit(options, recordNo) && reader.Next(); ++recordNo) {
        if (recordNo > options.SkipCount) {
            record_.RecordNo = recordNo;
            ConvertRecord(reader, record_);
            ImportRecord(record_, false);
        }
    }
}

// Only the reader and the converters go to the other thread, and the strategy's preparer to a third; the log, the
// events, a cancel and the strategy stay on this one, in the order of the records, as when one thread does all.
void TSourceImport::ReadRecordsAhead(TDocImport& reader, const TImportOptions& options) {
    const std::unique_ptr<TRowPreparer> preparer = strategy_.CreatePreparer();
    qint64 recordNo = 0;
    const auto read = [&](TReadRecord& record) {
        do {
            if (!IsWithinLimit(options, recordNo + 1) || !reader.Next())
                return false;
        } while (++recordNo <= options.SkipCount);
        record.RecordNo = recordNo;
        ConvertRecord(reader, record);
        return true;
    };
    const auto prepare = [&](TReadRecord& record) {
        if (!record.Failed)
            preparer->Prepare(record.Row, record.Prepared);
    };
    TReadAhead ahead(read, preparer ? TReadAhead::TComplete(prepare) : nullptr);
    for (TReadRecord* record; GoesOn() && (record = ahead.Next());)
        ImportRecord(*record, preparer != nullptr);
}

void TSourceImport::ConvertRecord(const TDocImport& reader, TReadRecord& record) {
    record.Row.resize(converters_.size());
    try {
        for (qsizetype index = 0; index < std::ssize(converters_); ++index)
            converters_[index].Convert(reader.Value(index), record.Row[index]);
        record.Failed = false;
    } catch (const EConvertError& error) {
        record.Failed = true;
        record.Failure = error.Message();
    }
}

void TSourceImport::ImportRecord(TReadRecord& record, bool prepared) {
    FireEvent(engine_.OnRowImported);
    if (record.Failed)
        ReportFailure({record.RecordNo, record.Failure});
    else if (prepared)
        strategy_.WritePrepared(record.Row, record.RecordNo, record.Prepared);
    else
        strategy_.WriteRow(record.Row, record.RecordNo);
}

void TSourceImport::ReportFailure(const TRowFailure& failure) {
    ++failedCount_;
    logger_.WriteLine(DescribeFailure(failure, table_, true), true, "\r\n\r\n");
    engine_.AddError(DescribeFailure(failure, table_, false));
    // Whoever has just chosen to abort is not asked again about the rows that were still held back.
    if (!cancelled_)
        FireEvent(engine_.OnRowFailed);
}

bool TSourceImport::GoesOn() {
    cancelled_ = cancelled_ || engine_.TakeCancel();
    return !cancelled_;
}

} // namespace morvane
