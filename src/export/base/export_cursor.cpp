/*
 * Walks the source once and turns its current record into a row of formatted cells. Construction
 * checks the source, settles the formats and columns, and prepares one formatter and one cell for
 * each column. Afterwards the caller rewinds, skips, and repeats ReadRow and Next until Eof. The
 * row is reused, so each ReadRow overwrites the cells of the record before.
 */
#include "export/base/export_cursor.h"

#include "export/base/cell_formatter.h"
#include "export/base/export_messages.h"
#include "platform/errors.h"
#include "platform/text/format.h"

namespace morvane {

TExportCursor::TExportCursor(TExportDataSettings& settings, const TWriterTraits& traits, bool allowEmpty)
    : settings_(settings), source_(CreateExportSource(settings)) {
    const QString sourceName = GetExportSourceName(settings.ExportSource);
    if (!source_->IsActive())
        throw EError(Format(DocExportLoadStr(emSourceClosed), sourceName));
    if (!allowEmpty && source_->IsEmpty())
        throw EError(Format(DocExportLoadStr(emSourceEmpty), sourceName));

    // Comes before the columns and formatters are made, because both take their masks from these
    // formats.
    settings.Formats.Normalize();
    columns_.Fill(*source_, settings, traits);
    for (const TDocExportColumn& column : columns_) {
        formatters_.emplace_back(column, settings.Formats);
        TDocExportCol& cell = row_.emplace_back();
        cell.Name = column.Name.trimmed();
        cell.ColumnIndex = column.Index;
    }
    // Stays last: if a step above throws, the destructor does not run, and nothing would enable
    // the controls again.
    source_->DisableControls();
}

TExportCursor::~TExportCursor() {
    source_->EnableControls();
}

void TExportCursor::Rewind() {
    recordCounter_ = 0;
    if (settings_.GoToFirstRecord)
        source_->First();
}

void TExportCursor::Skip(const TExportedRecordEvent& onSkipped, const bool& aborted) {
    // The flag is a reference and is read again before each step, so a handler that sets it stops
    // the loop.
    for (qint64 skipped = 1; skipped <= settings_.SkipRecCount && !source_->Eof() && !aborted; ++skipped) {
        source_->Next();
        if (onSkipped)
            onSkipped(skipped);
    }
    recordCounter_ = 0;
}

bool TExportCursor::Eof() const {
    // A limit of 0 means no limit.
    return source_->Eof() || (settings_.ExportRecCount != 0 && recordCounter_ >= settings_.ExportRecCount);
}

void TExportCursor::ReadRow() {
    for (TDocExportCol& cell : row_) {
        if (const TField* field = columns_[cell.ColumnIndex].Field) {
            // Points into the field instead of copying, so the value holds only until the source
            // moves.
            cell.borrowed_ = &field->Value();
            formatters_[cell.ColumnIndex].Write(cell.Data, *cell.borrowed_);
        } else {
            ReadText(cell);
        }
    }
}

void TExportCursor::ReadText(TDocExportCol& cell) const {
    const TCellFormatter& formatter = formatters_[cell.ColumnIndex];
    const QString text = source_->Text(columns_[cell.ColumnIndex].ColumnIndex);
    cell.parsed_ = formatter.Parse(text);
    // Text that does not parse, such as a word in a number column, is exported as it stands.
    if (cell.parsed_.IsNull() || settings_.Formats.KeepOriginalFormat)
        cell.Data = text;
    else
        formatter.Write(cell.Data, cell.parsed_);
}

void TExportCursor::Next() {
    ++recordCounter_;
    source_->Next();
}

} // namespace morvane
