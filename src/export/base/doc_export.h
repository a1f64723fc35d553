/// The base of every document writer: it walks the records and calls the steps that a format overrides.
#pragma once

#include "export/base/export_cursor.h"
#include "export/base/export_font.h"
#include "export/base/export_writer.h"

#include <optional>

namespace morvane {

class TDocIniFile;

/// The look of one cell, for a handler to change.
struct TCellParams {
    TDocExportColAlign Align = ecaLeft;
    TExportFont Font;
    TColor Background = clWhite;
};

using TGetCellParamsEvent = std::function<void(qint64 recNo, int colNo, const QString& value, TCellParams& params)>;

/// A run calls BeginExport, WriteCaptionRow, BeforeExport, WriteDataRow for each record, AfterExport and EndExport.
/// An abort only leaves records out, so every document is closed, and closed once. After a failure that follows
/// BeginExport only EndExport is called, with Failed() set.
class TDocExport : public TExportDataSettings, public TExportEvents {
public:
    TDocExport() = default;
    virtual ~TDocExport() = default;
    Q_DISABLE_COPY_MOVE(TDocExport)

    QString Title;
    /// An empty source gives a document without records, not an error.
    bool ExportEmpty = true;
    TDocExportEncoding Encoding = weUTF8;

    /// For datasets only, before OnGetExportText.
    std::function<void(const TField& field, QString& text)> OnCustomFormat;
    std::function<void(int colNo, QString& text)> OnGetExportText;
    /// A rejected row still counts against ExportRecCount.
    std::function<void(TDocExportRow& row, bool& accept)> OnBeforeExportRow;

    virtual void Execute() = 0;
    /// Runs the export into a stream of the caller's.
    void CreateWriterAndRun(QIODevice& stream);
    /// For the run's own event handlers; it takes effect before the next record.
    void Abort() { aborted_ = true; }
    bool Aborted() const { return aborted_; }
    /// The characters of the last run that its encoding lacks, and that were written as "?".
    qint64 LostCharacterCount() const { return lostCharacters_; }
    /// What the last run could not write as it stood, for the log.
    const QStringList& Warnings() const { return warnings_; }
    /// Also for those who set the writer up with options that it cannot follow as they stand.
    void Warn(const QString& text) { warnings_ << text; }

    virtual TWriterTraits Traits() const { return {}; }
    virtual void SaveToIni(TDocIniFile& ini) const;
    /// A key that the file lacks keeps its value.
    virtual void LoadFromIni(const TDocIniFile& ini);

protected:
    /// The run, for formats that need no output writer.
    void ExportRows();
    /// Asks OnStopExport.
    bool CanContinue();
    void ClearAborted() { aborted_ = false; }
    bool Failed() const { return failed_; }
    void NoteLostCharacters(qint64 count) { lostCharacters_ += count; }

    /// These exist while a run lasts; the writer only inside CreateWriterAndRun.
    TDocExportColumns& Columns() const { return cursor_->Columns(); }
    TDocExportRow& Row() const { return cursor_->Row(); }
    qint64 RecordCounter() const { return cursor_->RecordCounter(); }
    TDocExportWriter& Writer() const { return *writer_; }

    /// The code page of the output writer.
    virtual int OutputCodePage() const { return WriterCodePage(Encoding); }

    /// An override calls the inherited BeginExport first and the inherited EndExport last: they fire the events.
    virtual void BeginExport();
    virtual void WriteCaptionRow() {}
    virtual void BeforeExport() {}
    virtual void WriteDataRow() {}
    virtual void AfterExport() {}
    virtual void EndExport();

    virtual QString EscapeText(const QString& text) const { return text; }
    virtual QString FormatCell(const QString& escaped, const TDocExportColumn& /*column*/) { return escaped; }
    /// The escaped caption.
    virtual QString GetColCaption(const TDocExportColumn& column) { return EscapeText(column.Caption); }
    /// The cell's formatted value, or the null text.
    const QString& PlainCellText(const TDocExportCol& cell) const {
        return cell.IsNull() ? Formats.NULLString : cell.Data;
    }
    /// PlainCellText through EscapeText and FormatCell.
    QString GetCellText(const TDocExportCol& cell);
    QString GetCaptionRowText(QStringView separator = {});
    QString GetDataRowText(QStringView separator = {});

private:
    void WriteBody();
    void ExportRecords();
    void FillRow();

    std::unique_ptr<TExportCursor> cursor_;
    std::unique_ptr<TDocExportWriter> writer_;
    bool aborted_ = false;
    bool failed_ = false;
    qint64 lostCharacters_ = 0;
    QStringList warnings_;
};

} // namespace morvane
