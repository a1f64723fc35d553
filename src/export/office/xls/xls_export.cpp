/*
 * Exports one or more data sources into an Excel workbook. WriteFile gathers the sheets and checks
 * them all before it begins, then ExportSheet writes each and the workbook is saved at the end.
 * For each source one cursor runs on through as many workbook sheets as its records need, while
 * each of those sheets has its own writer. The abort flag is shared with the event handlers, so it
 * is read again after steps that may call them.
 */
#include "export/office/xls/xls_export.h"

#include "core/tasks/clean_up.h"
#include "export/base/export_messages.h"
#include "export/base/export_routines.h"
#include "export/office/spreadsheet_values.h"
#include "export/office/xls/xls_sheet_writer.h"
#include "platform/text/format.h"

namespace morvane {

// The result holds copies, so preparing a sheet for export leaves the Sheets property as it was.
std::vector<TxlsSheet> TDocExportXLS::ExportedSheets() const {
    std::vector<TxlsSheet> sheets;
    std::ranges::copy_if(Sheets, std::back_inserter(sheets), &TxlsSheet::Exported);
    // With no sheet marked as exported, the exporter's own data settings and layout make up a
    // single one.
    if (sheets.empty()) {
        TxlsSheet& own = sheets.emplace_back();
        static_cast<TExportDataSettings&>(own) = *this;
        static_cast<TxlsSheetLayout&>(own) = *this;
        own.Title = Options.SheetTitle;
    }
    return sheets;
}

void TDocExportXLS::CheckSource(TxlsSheet& sheet) const {
    // An error in creating the source is raised again with the sheet's title, since the bare
    // message would not tell which sheet it came from.
    try {
        CreateExportSource(sheet);
    } catch (const EError& error) {
        throw ExlsFileError(Format(DocExportLoadStr(emSheetDefinition), sheet.Title, error.Message()));
    }
    // A cursor refuses a source that is closed or empty.
    const TExportCursor trial(sheet, Traits(), ExportEmpty);
}

// A range that a sheet cannot hold is left out, as other items that are not valid are, but its bounds were meant.
void TDocExportXLS::WarnOfRangesPastTheEdge(const TxlsSheet& sheet) {
    for (const TxlsMergedCells& range : sheet.MergedCells) {
        // Takes the larger bound, as a range may be given backwards. A range that is invalid for
        // another reason gets no warning here.
        if (!range.IsValid() && std::max<int>(range.FirstCol, range.LastCol) > kXlsLastColumn)
            Warn(Format("The merged cells (%d, %d, %d, %d) of sheet %s reach past column %d, the last of an Excel "
                        "97-2003 sheet, and were left out",
                        range.FirstCol, range.FirstRow, range.LastCol, range.LastRow, sheet.Title, kXlsLastColumn));
    }
}

void TDocExportXLS::WriteFile() {
    std::vector<TxlsSheet> sheets = ExportedSheets();
    // A bad source in the last sheet thus stops the export before the first sheet is written.
    for (TxlsSheet& sheet : sheets) {
        CheckSource(sheet);
        WarnOfRangesPastTheEdge(sheet);
    }
    TxlsWorkbook workbook(Pictures, AutoTruncateValue);
    exportedCount_ = 0;

    BeginExport();
    const auto run = [&] {
        BeforeExport();
        // An abort ends one sheet. One before them all still leaves the first, since a workbook needs a sheet.
        const bool abortedAtOnce = Aborted();
        // When the abort came before all sheets the flag is left set, and ExportSheet then writes
        // the first sheet without records.
        for (TxlsSheet& sheet : std::span(sheets).first(abortedAtOnce ? 1 : sheets.size())) {
            if (!abortedAtOnce)
                ClearAborted();
            ExportSheet(workbook, sheet);
        }
        workbook.Save(FileName, CustomColors);
        AfterExport();
    };
    RunThenCleanUp(run, [this] { EndExport(); });
}

void TDocExportXLS::ExportSheet(TxlsWorkbook& workbook, TxlsSheet& sheet) {
    // CheckSource has already applied ExportEmpty, so an empty source is accepted here.
    TExportCursor cursor(sheet, Traits(), true);
    for (bool first = true, done = false; !done; first = false) {
        const int index = workbook.BeginSheet(first ? sheet.Title : QString());
        if (OnBeforeExportSheet)
            OnBeforeExportSheet(index);
        TxlsSheetWriter writer(workbook, index, sheet, cursor.Columns(), *this);
        writer.Begin();
        // Rewinding again on a continuation sheet would export the same records twice.
        if (first && !Aborted()) {
            cursor.Rewind();
            bool aborted = false;
            const auto onSkipped = [&](qint64 recNo) {
                if (OnSkippedRecord)
                    OnSkippedRecord(recNo);
                // Passes on an abort made in the handler while records are still being skipped.
                aborted = Aborted();
            };
            cursor.Skip(onSkipped, aborted);
        }
        // If the first sheet is aborted before its records, none are read, but the sheet is still
        // finished and announced below.
        done = (first && Aborted()) || ExportRecords(writer, cursor, sheet);
        writer.Finish();
        if (OnAfterExportSheet)
            OnAfterExportSheet(index);
    }
}

void TDocExportXLS::CheckRowTexts(TExportCursor& cursor) const {
    // The strings' table would refuse it too, but could not say which cell it stood in.
    for (const TDocExportCol& cell : cursor.Row())
        if (cell.Data.size() > kMaxCellTextLength)
            CheckCellText(WithLineFeeds(cell.Data),
                          {FileName, exportedCount_ + 1, cursor.Columns()[cell.ColumnIndex].Name});
}

// False means that the sheet is full and the cursor still stands on a record for the next one;
// true means that this source is done.
bool TDocExportXLS::ExportRecords(TxlsSheetWriter& writer, TExportCursor& cursor, const TxlsSheet& sheet) {
    for (qint64 recNo = 0; !cursor.Eof(); cursor.Next(), ++recNo) {
        if (Aborted() && !CanContinue())
            break;
        // Tested before the row is read, so the current record opens the next sheet. A sheet that
        // is full before its first record raises an error, since adding more like it would never
        // end.
        if (writer.IsFull()) {
            if (!AutoAddSheet || recNo == 0)
                throw ExlsFileError(DocExportLoadStr(emSheetFull));
            return false;
        }
        cursor.ReadRow();
        bool accept = true;
        if (OnBeforeExportRow)
            OnBeforeExportRow(cursor.Row(), accept);
        if (accept && OnAdvancedBeforeExportRow)
            OnAdvancedBeforeExportRow(writer.Index(), accept, cursor.Row());
        // Comes after both handlers, because they can change the row's texts.
        if (accept && !AutoTruncateValue)
            CheckRowTexts(cursor);
        if (accept)
            writer.WriteDataRow(cursor.Row());
        if (sheet.CurrentRecordOnly)
            break;
        // A row that a handler refused is still announced and counted.
        if (OnExportedRecord)
            OnExportedRecord(exportedCount_);
        ++exportedCount_;
        if (OnAdvancedExportedRecord)
            OnAdvancedExportedRecord(writer.Index(), recNo + 1);
    }
    return true;
}

} // namespace morvane
