/*
 * Drives an export run from the first event to the last and leaves the document's content to
 * virtual steps. CreateWriterAndRun puts a writer around ExportRows, which creates the cursor, and
 * scope guards free both even when a step throws. For each record FillRow lets the handlers change
 * the cell text before the row is offered for acceptance and written.
 */
#include "export/base/doc_export.h"

#include "core/tasks/clean_up.h"

#include <QScopeGuard>

namespace morvane {

void TDocExport::CreateWriterAndRun(QIODevice& stream) {
    writer_ = std::make_unique<TDocExportWriter>(stream, OutputCodePage());
    // Runs after ExportRows has reset the count, and reads the writer's losses before the writer
    // is freed.
    const auto freeWriter = qScopeGuard([this] {
        NoteLostCharacters(writer_->LostCharacterCount());
        writer_.reset();
    });
    ExportRows();
}

void TDocExport::ExportRows() {
    failed_ = false;
    lostCharacters_ = 0;
    cursor_ = std::make_unique<TExportCursor>(*this, Traits(), ExportEmpty);
    const auto freeCursor = qScopeGuard([this] { cursor_.reset(); });
    BeginExport();
    // Set in advance and cleared only when WriteBody returns, so EndExport sees a failure if an
    // exception cuts the body short. BeginExport stands outside: if it throws, EndExport is not
    // called.
    failed_ = true;
    RunThenCleanUp(
        [this] {
            WriteBody();
            failed_ = false;
        },
        [this] { EndExport(); });
}

void TDocExport::WriteBody() {
    if (AllowCaptions)
        WriteCaptionRow();
    cursor_->Rewind();
    BeforeExport();
    cursor_->Skip(OnSkippedRecord, aborted_);
    if (!aborted_)
        ExportRecords();
    AfterExport();
}

void TDocExport::ExportRecords() {
    for (; !cursor_->Eof(); cursor_->Next()) {
        if (aborted_ && !CanContinue())
            return;
        FillRow();
        bool accept = true;
        if (OnBeforeExportRow)
            OnBeforeExportRow(Row(), accept);
        if (accept) {
            WriteDataRow();
            if (OnExportedRecord)
                OnExportedRecord(RecordCounter());
        }
        // Checked outside the acceptance test, so a rejected row also ends a run of one record.
        if (CurrentRecordOnly)
            return;
    }
}

void TDocExport::FillRow() {
    cursor_->ReadRow();
    if (!OnCustomFormat && !OnGetExportText)
        return;
    for (TDocExportCol& cell : Row()) {
        // The field is used only for a dataset source; the second handler receives the text that
        // the first one left.
        if (OnCustomFormat && ExportSource == esDataSet)
            OnCustomFormat(*Columns()[cell.ColumnIndex].Field, cell.Data);
        if (OnGetExportText)
            OnGetExportText(cell.ColumnIndex, cell.Data);
    }
}

bool TDocExport::CanContinue() {
    bool canContinue = !aborted_;
    if (OnStopExport)
        OnStopExport(canContinue);
    aborted_ = !canContinue;
    return canContinue;
}

void TDocExport::BeginExport() {
    aborted_ = false;
    if (OnBeginExport)
        OnBeginExport();
}

void TDocExport::EndExport() {
    if (OnEndExport)
        OnEndExport();
}

QString TDocExport::GetCellText(const TDocExportCol& cell) {
    // Escaping comes first, so that markup added by FormatCell is not escaped itself. The null
    // text takes the same path.
    return FormatCell(EscapeText(PlainCellText(cell)), Columns()[cell.ColumnIndex]);
}

QString TDocExport::GetCaptionRowText(QStringView separator) {
    QStringList captions;
    for (const TDocExportColumn& column : Columns())
        captions.append(GetColCaption(column));
    return captions.join(separator);
}

QString TDocExport::GetDataRowText(QStringView separator) {
    QString text;
    for (const TDocExportCol& cell : Row())
        text.append(cell.ColumnIndex > 0 ? separator : QStringView()).append(GetCellText(cell));
    return text;
}

} // namespace morvane
