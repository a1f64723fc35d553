/// Writes a report as HTML: one file per page in a folder per kind, one "style.css", and the pictures in "Images".
#pragma once

#include "tools/reports/report_writer.h"

namespace morvane {

class THTMLReportWriter : public TReportWriter {
public:
    inline static const QString PageExtension = ".html";
    /// A line break follows most tags.
    bool LineBreaks = true;

protected:
    void BuildPages() override;
    void WritePage(TReportPage& page) override;
    void SavePage(TReportPage& page) override;
    void Finish() override;
    void BeginPage(TReportPage& page) override;
    void EndPage(TReportPage& page) override;
    void BeforeElement(TReportElement& element) override;
    void AfterElement(TReportElement& element) override;
    void WritePicture(TReportPicture& picture) override;
    void WriteSpaces(TReportSpaces& spaces) override;
    void WriteNewLine(TReportElement& element) override;
    void StartFormatted(TReportElement& element) override;
    void EndFormatted(TReportElement& element) override;
    void WriteTable(TReportTable& table) override;
    void WriteContentBlock(TReportContentBlock& block) override;
    void WriteTextArea(TReportTextArea& area) override;
    void WriteText(TReportElement& element) override;

private:
    void Put(const QString& text);
    void OpenTag(const QString& name, bool blank = false);
    void CloseOpenTag(bool noBreak = false);
    void Tag(const QString& name, bool noBreak = false);
    void WriteAttributes(TReportElement& element);
    QString LinkAddress(const TReportElement& element, const TReportPage& target) const;
    QString StyleDeclarations(const TElementStyle& style) const;

    QByteArray css_;
    /// The page being written.
    QByteArray* out_ = nullptr;
};

/// The text with &, <, > and " as character references.
QString EscapeHtml(const QString& text);
/// Six upper-case hexadecimal digits, red first.
QString HtmlColor(TColor color);

} // namespace morvane
