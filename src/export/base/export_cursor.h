/// One pass over the records of a source, read as rows of formatted cells.
#pragma once

#include "export/base/export_columns.h"
#include "export/base/export_events.h"
#include "export/sources/export_source.h"

namespace morvane {

class TCellFormatter;

class TExportCursor {
public:
    /// Borrows `settings` and normalizes their formats. Raises when they name no source, when that is closed, and
    /// when it is empty unless `allowEmpty` is set. The source's controls rest for as long as the cursor lives.
    TExportCursor(TExportDataSettings& settings, const TWriterTraits& traits, bool allowEmpty);
    ~TExportCursor();
    Q_DISABLE_COPY_MOVE(TExportCursor)

    TDocExportColumns& Columns() { return columns_; }
    TDocExportRow& Row() { return row_; }
    /// The records passed since the last one that was skipped.
    qint64 RecordCounter() const { return recordCounter_; }

    /// Goes to the first record if the settings say so.
    void Rewind();
    /// Passes SkipRecCount records and reports each, counting from 1. Stops at the end, or when `aborted` is set.
    void Skip(const TExportedRecordEvent& onSkipped, const bool& aborted);
    /// At the source's end, or at the record limit.
    bool Eof() const;
    /// Reads the current record into Row().
    void ReadRow();
    void Next();

private:
    void ReadText(TDocExportCol& cell) const;

    const TExportDataSettings& settings_;
    std::unique_ptr<IExportSource> source_;
    TDocExportColumns columns_;
    std::vector<TCellFormatter> formatters_;
    TDocExportRow row_;
    qint64 recordCounter_ = 0;
};

} // namespace morvane
