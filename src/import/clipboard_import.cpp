/*
 * Imports the clipboard's text into a table. Execute fetches the text once and parses that copy
 * with a fresh reader three times: for the columns, for the number of records, and for the import
 * itself. The engine's callbacks pass progress and failures on to the operation's events.
 */
#include "import/clipboard_import.h"

#include "core/io/logger.h"
#include "core/system/clipboard.h"
#include "import/readers/text/csv_reader.h"
#include "import/source_import.h"
#include "import/strategies/statement_strategy.h"

namespace morvane {

namespace {

TDocImportCSV ReaderOf(const QString& text) {
    return {"the clipboard", StringChunks(text), u'\t', u'"'};
}

qint64 CountRecords(const QString& text) {
    qint64 count = 0;
    for (TDocImportCSV reader = ReaderOf(text); reader.Next();)
        ++count;
    return count;
}

bool SpellsColumnNames(const QStringList& sourceColumns, const TImportTargetColumns& columns) {
    // Compares only as many columns as both sides have, so "id, name" passes as a heading for a
    // table of id, name and age.
    const qsizetype count = std::min(sourceColumns.size(), columns.size());
    for (qsizetype index = 0; index < count; ++index) {
        if (SourceColumnCaption(sourceColumns[index]).compare(columns[index].Name, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

} // namespace

TImportFromClipboardOperation::TImportFromClipboardOperation(TImportTarget target, TImportTargetColumns columns)
    : target_(std::move(target)), columns_(std::move(columns)) {}

void TImportFromClipboardOperation::Execute() {
    const QString text = GetClipboard().GetAsText();
    const QStringList sourceColumns = ReaderOf(text).ReadColumns(true);
    columns_.MapByPosition(sourceColumns);
    if (!columns_.AnyMapped())
        return;

    const TImportOptions options{.SkipCount = SpellsColumnNames(sourceColumns, columns_) ? 1 : 0};
    // The heading is not counted: 11 records with one give a total of 10.
    InstallCallbacks(CountRecords(text) - options.SkipCount);
    TDocImportCSV reader = ReaderOf(text);
    TRowStatementStrategy strategy(target_, columns_, options);
    TSourceImport(engine_, strategy, GetNullLogger(), target_.Table)
        .Run(reader, itCSV, columns_, engine_.DataFormats(), options);
    // With a handler, failures have been reported row by row already.
    if (!OnError && !engine_.ErrorList().isEmpty())
        throw EError(engine_.ErrorList().join("\r\n"));
}

void TImportFromClipboardOperation::InstallCallbacks(qint64 total) {
    // The counter lives in the lambda, so each Execute starts again from zero.
    engine_.OnRowImported = [this, total, position = qint64(0)]() mutable {
        FireEvent(OnRowProgress, ++position, total);
        ReportProgress(position);
    };
    engine_.OnRowFailed = [this] {
        // Without a handler the import goes on past failed rows.
        if (OnError && !OnError(engine_.LastError()))
            engine_.Cancel();
    };
}

} // namespace morvane
