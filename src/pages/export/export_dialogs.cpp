/*
 * Runs the modal dialogs for the header and footer, the fields and the format options of an
 * export. Each one fills a frame from the caller's options, executes it, and writes back only
 * after OK, so a cancelled dialog leaves the options as they were. The fields dialog rebuilds its
 * options from the ticked rows and then restores the stored widths or alignments that the format
 * cannot use.
 */
#include "pages/export/export_dialogs.h"

#include "core/localization/localizer.h"
#include "core/text/lines.h"
#include "export/base/export_routines.h"
#include "export/export_engine.h"
#include "export/export_types.h"
#include "gui/forms/dialog.h"
#include "pages/export/export_fields.h"
#include "pages/export/formats/html_options_frame.h"
#include "pages/export/formats/office_options_frame.h"
#include "pages/export/formats/pdf_options_frame.h"
#include "pages/export/formats/rtf_options_frame.h"
#include "pages/export/formats/xls_options_frame.h"
#include "widgets/layouts.h"

#include <QPlainTextEdit>

namespace morvane {

namespace {

constexpr QSize kFieldsSize(560, 320);

/// Null for a format without options.
std::unique_ptr<TfrmFormatOptions> CreateFormatOptionsFrame(TExportOptionSuite& options, int exportType) {
    // Word and RTF edit the same RTFOptions, so a change made for one shows up for the other. The
    // frames receive a part of the suite itself, which must outlive them. DBF, DIF, SYLK, LaTeX
    // and JSON end in the default branch.
    switch (exportType) {
    case extXLS: return std::make_unique<TfrmXLSExportOptions>(options.XLSOptions);
    case extXLSX: return std::make_unique<TfrmOfficeExportOptions>(options.XLSXOptions);
    case extDOCX: return std::make_unique<TfrmOfficeExportOptions>(options.DOCXOptions);
    case extODS: return std::make_unique<TfrmOfficeExportOptions>(options.ODSOptions);
    case extODT: return std::make_unique<TfrmOfficeExportOptions>(options.ODTOptions);
    case extAccess: return std::make_unique<TfrmMDBExportOptions>(options.MDBOptions);
    case extWord:
    case extRTF: return std::make_unique<TfrmRTFExportOptions>(options.RTFOptions);
    case extHTML: return std::make_unique<TfrmHTMLExportOptions>(options.HTMLOptions);
    case extPDF: return std::make_unique<TfrmPDFExportOptions>(options.PDFOptions);
    case extText: return std::make_unique<TfrmTXTExportOptions>(options.TXTOptions);
    case extCSV: return std::make_unique<TfrmCSVExportOptions>(options.CSVOptions);
    case extXML: return std::make_unique<TfrmXMLExportOptions>(options.XMLOptions);
    default: return nullptr;
    }
}

QPlainTextEdit* PlaceMemo(QWidget* frame, const QString& name, const QString& title) {
    auto* memo = NewControl<QPlainTextEdit>(name);
    memo->setTabChangesFocus(true);
    // Without wrapping, a row in the box is a line of the stored list, so the user sees exactly
    // which lines will be saved.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    PlaceControl(new TfrmTitle(title), frame);
    PlaceControl(memo, frame, 1);
    return memo;
}

/// The "name=value" lines of `stored` for these fields, in their order.
QStringList EntriesFor(const QStringList& stored, const QStringList& fields) {
    // With "ID=5" and "NAME=30" stored and the fields NAME and AGE, the result is just "NAME=30".
    // A field without a stored entry gets none, and WidthOf or AlignmentOf will work out its
    // default the next time.
    QStringList kept;
    for (const QString& name : fields) {
        if (const std::optional<QString> value = FindListValue(stored, name))
            kept.append(name + u'=' + *value);
    }
    return kept;
}

// A format that takes no widths or alignments shows them read-only, as placeholders: confirming its fields keeps
// what was stored for them, so that a later export in another format lays its columns out as before.
void KeepWhatTheFormatLacks(TExportFieldOptions& options, const TExportFieldOptions& previous, int exportType) {
    // The whole list is replaced, not merged, because the values just added came from rows that
    // were never set up for this format. Fields that are no longer ticked lose their stored entry
    // here.
    if (!SupportsColumnWidth(exportType))
        options.Widths = EntriesFor(previous.Widths, options.Fields);
    if (!SupportsColumnAlign(exportType))
        options.Alignments = EntriesFor(previous.Alignments, options.Fields);
}

} // namespace

TfrmHeaderAndFooter::TfrmHeaderAndFooter(QWidget* parent)
    : TfrmBase(parent), header_(PlaceMemo(this, "mmHeader", LookupLangString("langHeader", "Header"))),
      footer_(PlaceMemo(this, "mmFooter", LookupLangString("langFooter", "Footer"))) {}

void TfrmHeaderAndFooter::LoadOptions(const THeaderFooterOptions& options) {
    // The counterpart of the split in SaveOptions. An empty list and a list of one empty line both
    // show as an empty box, and both come back as an empty list.
    header_->setPlainText(options.Header.join(u'\n'));
    footer_->setPlainText(options.Footer.join(u'\n'));
}

// Every line that the box shows is one, an empty last one too: a header that ends in an empty line keeps it.
void TfrmHeaderAndFooter::SaveOptions(THeaderFooterOptions& options) const {
    // Splitting an empty text would give one empty line, hence the test: an empty box must mean no
    // header at all. "a" followed by a line break gives two lines, "a" and an empty one.
    const auto linesOf = [](const QString& text) { return text.isEmpty() ? QStringList() : text.split(u'\n'); };
    options.Header = linesOf(header_->toPlainText());
    options.Footer = linesOf(footer_->toPlainText());
}

bool ShowHeaderFooterDialog(QWidget* owner, THeaderFooterOptions& options) {
    TfrmHeaderAndFooter frame;
    frame.LoadOptions(options);
    if (!ExecuteFrameDialog(owner, LookupLangString("langHeaderAndFooter", "Header and footer"), frame))
        return false;
    frame.SaveOptions(options);
    return true;
}

bool ShowFieldsDialog(QWidget* owner, const TDataSet& dataSet, int exportType, TExportFieldOptions& options) {
    TfrmExportFieldsProperties frame;
    frame.setMinimumSize(kFieldsSize);
    // Uses the same two questions about the format as InitFieldsFromDataSet and
    // KeepWhatTheFormatLacks. The three must agree, or a column could be edited and its values
    // then dropped.
    frame.SetColumnStates(SupportsColumnWidth(exportType), SupportsColumnAlign(exportType));
    InitFieldsFromDataSet(frame, dataSet, exportType, options);
    if (!ExecuteFrameDialog(owner, LookupLangString("langFieldsProperties", "Fields properties"), frame))
        return false;
    frame.EndEditing();
    // Copied before Clear(), since the old widths and alignments are needed again once the list of
    // fields has been rebuilt.
    const TExportFieldOptions previous = options;
    options.Clear();
    for (const TExportField* field : frame.Fields()) {
        if (frame.IsFieldChecked(field))
            options.AddField(field->Name(), field->Caption, field->Alignment, field->Width);
    }
    KeepWhatTheFormatLacks(options, previous, exportType);
    return true;
}

bool ShowFormatOptionsDialog(QWidget* owner, TExportEngine& engine, int exportType) {
    const std::unique_ptr<TfrmFormatOptions> frame = CreateFormatOptionsFrame(engine.OptionSuite, exportType);
    // False stands both for a cancelled dialog and for a format without options; the caller cannot
    // tell them apart. The null test must come first, as the frame is dereferenced in the same
    // condition.
    if (!frame || !ExecuteFrameDialog(owner, GetExportTypeName(exportType), *frame))
        return false;
    frame->SaveOptions();
    return true;
}

} // namespace morvane
