/// Writes a report as one PDF file: each report page starts on a new PDF page unless it fits below the one before,
/// tables become nested layout tables, and the fonts are embedded so that any name prints.
#pragma once

#include "tools/reports/pdf_layout.h"
#include "tools/reports/report_writer.h"

#include <QHash>

namespace morvane {

class TPDFReportWriter : public TReportWriter {
public:
    /// The font of the blanks and line breaks that the writer puts in, and the base of percentage sizes.
    inline static const QString SmallFontName = "Tahoma";

protected:
    void BuildPages() override;
    void WritePage(TReportPage& page) override;
    void WriteFooter(TReportPage&) override {}
    void SavePage(TReportPage&) override {}
    void Finish() override;
    void BeginPage(TReportPage& page) override;
    void EndPage(TReportPage& page) override;
    void BeforeElement(TReportElement&) override {}
    void AfterElement(TReportElement&) override {}
    void WritePicture(TReportPicture& picture) override;
    void WriteSpaces(TReportSpaces& spaces) override;
    void WriteNewLine(TReportElement& element) override;
    void StartFormatted(TReportElement& element) override { WriteNewLine(element); }
    void EndFormatted(TReportElement& element) override { WriteNewLine(element); }
    void WriteTable(TReportTable& table) override;
    void WriteContentBlock(TReportContentBlock& block) override;
    void WriteTextArea(TReportTextArea& area) override { WriteText(area); }
    void WriteText(TReportElement& element) override;

private:
    /// This run's copy of a style: the run shrinks its copies and leaves the report's styles alone.
    const TElementStyle* RunStyle(const TElementStyle* style) const;
    /// The style that the element is written in: its own, or that of the table cell that holds it.
    const TElementStyle* StyleOf(const TReportElement& element) const;
    QFont FontOf(const TElementStyle& style) const;
    QFont SmallFont() const;
    TPdfCell& CurrentCell() const;
    void AddSmallSpace(TPdfCell& cell) const;

    TPdfDocument pdf_;
    TElementStyleList styles_;
    QHash<const TElementStyle*, const TElementStyle*> runStyles_;
    TElementStyle runDefault_;
    int smallFontSize_ = 6;
    int pageCounter_ = 0;
    TPdfTable* context_ = nullptr;
    QHash<const TReportPage*, TPdfTable*> pageContexts_;
    /// While the elements of a table cell are written.
    const TReportTableCell* cell_ = nullptr;
};

} // namespace morvane
