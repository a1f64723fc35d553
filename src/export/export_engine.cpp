/*
 * Runs one export at a time: ExportData creates a writer for the type, copies the options into it,
 * executes it and keeps its count of lost characters and its warnings. The writer lives only for
 * that call. While it runs, writer_ points to it, which is how Abort reaches it.
 */
#include "export/export_engine.h"

#include "export/base/doc_export_text.h"
#include "export/writer_factories.h"
#include "platform/data/dataset.h"

#include <QScopeGuard>

namespace morvane {
namespace {

TDocExportEncoding ToWriterEncoding(TNvTextFileEncoding encoding) {
    switch (encoding) {
    case teUTF8: return weUTF8;
    case teUTF16: return weUTF16;
    case teUTF32: return weUTF32;
    case teOEM: return weOEM;
    case teMAC: return weMac;
    // Any other value falls back to the ANSI page.
    default: return weAnsi;
    }
}

} // namespace

// Copies the options only; the events and the results of the last run stay as they are.
void TExportEngine::Assign(const TExportEngine& source) {
    Options = source.Options;
    OptionSuite.Assign(source.OptionSuite);
}

void TExportEngine::ExportData(int type, TDataSet& dataSet, const QString& fileName) {
    MORVANE_ASSERT(dataSet.Active());
    // Cleared before the run, so that a run that throws does not show the results of the one
    // before.
    lostCharacters_ = 0;
    warnings_.clear();
    const std::unique_ptr<TDocExport> writer = CreateWriter(type, dataSet, fileName);
    writer_ = writer.get();
    // Declared after `writer`, so it runs first, also on an exception: writer_ is null before the
    // writer is destroyed.
    const auto forgetWriter = qScopeGuard([this] { writer_ = nullptr; });
    writer->Execute();
    lostCharacters_ = writer->LostCharacterCount();
    warnings_ = writer->Warnings();
}

void TExportEngine::Abort() {
    // Between runs there is no writer, and the call does nothing.
    if (writer_)
        writer_->Abort();
}

std::unique_ptr<TDocExport> TExportEngine::CreateWriter(int type, TDataSet& dataSet, const QString& fileName) const {
    std::unique_ptr<TDocExport> writer = CreateWriterOfType(type, OptionSuite);
    ConfigureWriter(*writer, dataSet, fileName);
    return writer;
}

void TExportEngine::ConfigureWriter(TDocExport& writer, TDataSet& dataSet, const QString& fileName) const {
    writer.DataSet = &dataSet;
    writer.Encoding = ToWriterEncoding(Options.TextFileEncoding);
    // Only writers that are also a TExportFileTarget get the file name and the wishes to show or
    // print.
    if (auto* target = dynamic_cast<TExportFileTarget*>(&writer))
        *target = {.FileName = fileName, .ShowFile = Options.ShowFile, .PrintFile = Options.PrintFile};
    // The cast limits the assignment to the events and leaves the writer's other members alone.
    static_cast<TExportEvents&>(writer) = *this;

    writer.GoToFirstRecord = Options.GoToFirstRecord;
    writer.ExportEmpty = Options.ExportEmpty;
    writer.SkipRecCount = Options.SkipRecCount;
    // A count left over from another mode is ignored: 0 stands for no limit.
    writer.ExportRecCount = Options.ExportMode == exmNumber ? Options.ExportRecCount : 0;

    writer.Header = OptionSuite.HeaderFooterOptions.Header;
    writer.Footer = OptionSuite.HeaderFooterOptions.Footer;
    DataFormatsToDocExportFormats(writer.Formats, OptionSuite.DataFormats);

    const TExportFieldOptions& fields = OptionSuite.FieldOptions;
    writer.ExportedFields = fields.Fields;
    writer.Captions = fields.Captions;
    writer.ColumnsWidth = fields.Widths;
    writer.ColumnsAlign = fields.Alignments;
}

} // namespace morvane
