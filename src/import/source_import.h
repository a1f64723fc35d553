#pragma once

#include "core/objects/event.h"
#include "import/import_engine.h"
#include "import/read_ahead.h"
#include "import/strategies/import_strategy.h"
#include "import/values/value_converter.h"

namespace morvane {

/// Takes the records of one source through the column map to a strategy. Imports, previews and pasting all use it.
class TSourceImport {
public:
    /// Failed rows are logged and counted under the name of `table`; a preview has none.
    TSourceImport(TImportEngine& engine, TImportStrategy& strategy, TLogger& logger, QString table);

    /// Skips and limits records as `options` say. When the source turns out damaged, the rows before the damage are
    /// stored and EImportSourceError is passed on.
    void Run(TDocImport& reader, TImportType type, const TImportTargetColumns& columns, const TDataFormats& formats,
             const TImportOptions& options);

    qint64 FailedCount() const { return failedCount_; }
    /// False from the first cancel that is not overruled.
    bool GoesOn();

private:
    void ReadRecords(TDocImport& reader, const TImportOptions& options);
    /// Reads on a thread of its own, while the rows before are stored.
    void ReadRecordsAhead(TDocImport& reader, const TImportOptions& options);
    /// Converts the current record of the reader into the record's row, or says why it cannot.
    void ConvertRecord(const TDocImport& reader, TReadRecord& record);
    /// `prepared` where the strategy's preparer has seen the row.
    void ImportRecord(TReadRecord& record, bool prepared);
    void ReportFailure(const TRowFailure& failure);

    TImportEngine& engine_;
    TImportStrategy& strategy_;
    TLogger& logger_;
    QString table_;
    std::vector<TValueConverter> converters_;
    TReadRecord record_;
    qint64 failedCount_ = 0;
    bool cancelled_ = false;
};

} // namespace morvane
