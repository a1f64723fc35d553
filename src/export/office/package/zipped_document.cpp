/*
 * Frames a run: the losses are cleared and the document begun before the rows, and the archive is
 * packed after them.
 */
#include "export/office/package/zipped_document.h"

#include "core/tasks/clean_up.h"

namespace morvane {

void TSpooledPart::Pack(TZipWriter& zip, const QString& name, TOfficeXml& head,
                        const std::function<void(TOfficeXml&)>& addTail) {
    // Take leaves head's elements open, so that Finish can later give the tail and their end tags
    // as a separate piece behind the rows.
    const QByteArray start = head.Take();
    if (addTail)
        addTail(head);
    // A start tag that the rows left open is closed before the tail.
    xml_.Raw({}).Flush(true);
    zip.Add(name, start, spool_, head.Finish());
}

void TDocExportZipped::BeginExport() {
    TDocExportAdvancedText::BeginExport();
    xmlLosses_.Clear();
    BeginDocument();
}

void TDocExportZipped::EndExport() {
    const auto pack = [this] {
        TZipWriter zip(FileName);
        Pack(zip);
        zip.Close();
        for (const QString& warning : xmlLosses_.Warnings(Columns(), FileName))
            Warn(warning);
    };
    RunThenCleanUp(pack, [this] {
        ReleaseDocument();
        TDocExportAdvancedText::EndExport();
    });
}

std::optional<size_t> StripIndex(TStripType type, size_t count, qint64 record, int column) {
    if (type == stNone || count == 0)
        return {};
    // Styles repeat in turn: with 3 of them, record 7 takes number 1.
    return size_t(type == stRow ? record : column) % count;
}

} // namespace morvane
