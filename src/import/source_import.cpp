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
    row_.resize(converters_.size());
    try {
        ReadRecords(reader, options);
    } catch (const EImportSourceError&) {
        strategy_.Finish();
        throw;
    }
    strategy_.Finish();
}

void TSourceImport::ReadRecords(TDocImport& reader, const TImportOptions& options) {
    const auto isWithinLimit = [&](qint64 recordNo) {
        return options.ImportAll || recordNo - options.SkipCount <= options.RecordCount;
    };
    for (qint64 recordNo = 1; GoesOn() && isWithinLimit(recordNo) && reader.Next(); ++recordNo) {
        if (recordNo > options.SkipCount)
            ImportRecord(reader, recordNo);
    }
}

void TSourceImport::ImportRecord(const TDocImport& reader, qint64 recordNo) {
    FireEvent(engine_.OnRowImported);
    try {
        for (qsizetype index = 0; index < std::ssize(converters_); ++index)
            converters_[index].Convert(reader.Value(index), row_[index]);
    } catch (const EConvertError& error) {
        ReportFailure({recordNo, error.Message()});
        return;
    }
    strategy_.WriteRow(row_, recordNo);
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
