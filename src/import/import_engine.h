#pragma once

#include "core/formats/csv_options.h"
#include "core/formats/data_formats.h"
#include "import/options/import_options.h"
#include "import/options/import_type.h"
#include "import/options/target_columns.h"
#include "import/readers/database/odbc_connection.h"

#include <atomic>
#include <functional>

namespace morvane {

class TDocImport;

/// The settings, callbacks and errors that all imports of a job share, and the way from a source to its reader.
/// `RunTableImport` and the previews work on it. Only `Cancel` may be called from a second thread.
class TImportEngine {
public:
    /// The error list holds this many messages; the log holds them all.
    static constexpr qsizetype kMaxListedErrors = 10000;

    TImportOptions& Options() { return options_; }
    const TImportOptions& Options() const { return options_; }
    TCSVOptions& CSVOptions() const { return *csvOptions_; }
    TDataFormats& DataFormats() const { return *dataFormats_; }
    /// For every column, before its own.
    TImportReplacements& Replacements() { return replacements_; }
    const TImportReplacements& Replacements() const { return replacements_; }
    TODBCSourceOptions& ODBCOptions() { return odbcOptions_; }
    const TODBCSourceOptions& ODBCOptions() const { return odbcOptions_; }
    TADOConnectionWrapper& ODBCConnection() { return odbcConnection_; }
    const TADOConnectionWrapper& ODBCConnection() const { return odbcConnection_; }

    /// The sheets, tables or queries; "/" for XML, and nothing for the types without data sources.
    QStringList ListDataSources(const TImportSource& source);
    /// Plain names, or key=caption entries where a first row gives captions; nothing for fixed-width text.
    QStringList ReadSourceColumns(const TImportSource& source, bool hasHeaders);
    /// Raises EImportSourceError for a source that is there and cannot be read.
    std::unique_ptr<TDocImport> OpenReader(const TImportSource& source);

    /// Asks the reader to stop before its next record, or the next reader before its first.
    void Cancel() { cancelRequested_ = true; }
    /// Whether a cancel has come that `OnReaderCancel` does not overrule. Each cancel is answered once.
    bool TakeCancel();

    /// The messages of the last table import, over all of its files, or of the last preview.
    const QStringList& ErrorList() const { return errorList_; }
    const QString& LastError() const { return lastError_; }
    /// Failed rows, files and imports since `Reset`.
    qint64 AccumulatedErrorCount() const { return errorCount_; }
    void AddError(const QString& message);
    void ClearErrorList() { errorList_.clear(); }
    /// Forgets the errors and any unanswered cancel of an earlier run.
    void Reset();

    /// Takes the file's name; for ODBC, the data source.
    std::function<void(const QString& sourceName)> OnBeforeFile;
    std::function<void()> OnAfterFile;
    /// Fires for every record that is taken, before it is known whether its row will arrive.
    std::function<void()> OnRowImported;
    /// These two fire once the error is in the log and in `LastError`.
    std::function<void()> OnRowFailed;
    std::function<void()> OnFileFailed;
    /// At the end of a file. The inserted rows include the failed ones.
    std::function<void(qint64 inserted, qint64 deleted, qint64 updated)> OnInsertedCount;
    /// `goOn` comes in false.
    std::function<void(bool& goOn)> OnReaderCancel;

private:
    std::unique_ptr<TDocImport> CreateReader(const TImportSource& source);
    QStringList ListODBCSources();
    QString ODBCStatement(const QString& dataSource);

    TImportOptions options_;
    TOwned<TCSVOptions> csvOptions_ = Create<TCSVOptions>();
    TOwned<TDataFormats> dataFormats_ = TDataFormats::CreateForImport();
    TImportReplacements replacements_;
    TODBCSourceOptions odbcOptions_;
    TADOConnectionWrapper odbcConnection_;
    std::atomic<bool> cancelRequested_ = false;
    QStringList errorList_;
    QString lastError_;
    qint64 errorCount_ = 0;
};

} // namespace morvane
