/// What the XLSX, DOCX, ODS and ODT writers share: parts that grow with the rows, and their packing.
#pragma once

#include "export/base/doc_export_text.h"
#include "export/base/xml_losses.h"
#include "export/office/package/office_xml.h"
#include "platform/files/file.h"
#include "platform/files/zip.h"

namespace morvane {

/// The rows of a part. They wait compressed, because what precedes them is known only at the end.
class TSpooledPart {
public:
    TSpooledPart() : xml_(&spool_) {}

    TOfficeXml& Xml() { return xml_; }
    /// Adds the part to the archive: `head`, the rows, and the ends of head's open elements after `addTail`. Once.
    void Pack(TZipWriter& zip, const QString& name, TOfficeXml& head,
              const std::function<void(TOfficeXml&)>& addTail = {});

private:
    TDeflatedSpool spool_;
    TOfficeXml xml_;
};

/// The file is packed when the run ends; after an abort or a failure too, with the rows up to then.
class TDocExportZipped : public TDocExportAdvancedText {
protected:
    void WriteFile() override { ExportRows(); }
    void BeginExport() override;
    void EndExport() override;

    virtual void BeginDocument() = 0;
    virtual void Pack(TZipWriter& zip) = 0;
    /// Lets go of the run's spools.
    virtual void ReleaseDocument() = 0;

    /// Where a format writes the characters that XML cannot hold as U+FFFD, it notes each data cell here.
    TXmlLosses& XmlLosses() { return xmlLosses_; }

private:
    TXmlLosses xmlLosses_;
};

/// The position among `count` strip styles of the one that a cell takes; nothing when the data style applies.
std::optional<size_t> StripIndex(TStripType type, size_t count, qint64 record, int column);

/// Parts a text at its tabs and line breaks, for which documents have elements. `onBreak` is told whether it is a tab.
template <class TOnText, class TOnBreak>
void ForEachTextPiece(QStringView text, const TOnText& onText, const TOnBreak& onBreak) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.utf16()[i];
        if (unit != u'\t' && unit != u'\r' && unit != u'\n')
            continue;
        if (i > start)
            onText(text.sliced(start, i - start));
        onBreak(unit == u'\t');
        i += text.sliced(i).startsWith(u"\r\n");
        start = i + 1;
    }
    if (start < text.size() || text.isEmpty())
        onText(text.sliced(start));
}

} // namespace morvane
