/*
 * Runs a report in two passes over one document: the first sends each page's parts and elements to
 * hooks that derived writers fill in, the second has the pages saved. WriteElement picks the hook
 * by an element's run-time type, for page bodies, headers and footers alike. Cancelled is read
 * only between pages, so these loops do not stop in the middle of one. Header and Footer are
 * shared by the pages and altered for each page before they are written.
 */
#include "tools/reports/report_writer.h"

namespace morvane {

QString UnitName(quint8 unit) {
    switch (unit) {
    case muPercent: return "%";
    case muPixels: return "px";
    default: return "pt";
    }
}

TReportWriter::TReportWriter() = default;

void TReportWriter::Write(TReportDocument& document) {
    Document = &document;
    BuildPages();
    Finish();
}

void TReportWriter::SetOutputFolder(const QString& folder) {
    outputFolder_ = folder.endsWith('/') ? folder : folder + '/';
}

void TReportWriter::BuildPages() {
    // Finish fires OnStart again, so 5 pages give two runs of 5 steps.
    Fire(Events.OnStart, Document->Pages.Count());
    Fire(Events.OnStage, rsMakingPages);
    for (const auto& page : Document->Pages) {
        if (Cancelled)
            break;
        WritePage(*page);
        Fire(Events.OnStep);
    }
}

void TReportWriter::WritePage(TReportPage& page) {
    BeginPage(page);
    WriteHeader(page);
    for (const auto& element : page.Elements)
        WriteElement(*element);
    WriteFooter(page);
    EndPage(page);
}

void TReportWriter::WriteFrame(TReportPage& page, TReportPageFooter& frame) {
    // The frame's links are resolved as if it stood on the page.
    frame.OwnerList = &page.Elements;
    // The same frame serves page after page, so its links are set anew before its elements go out.
    if (frame.PrevLink)
        frame.PrevLink->Link = page.Prev;
    if (frame.ChapterLink)
        frame.ChapterLink->Link = page.Chapter;
    if (frame.NextLink)
        frame.NextLink->Link = page.Next;
    for (const auto& element : frame.Elements)
        WriteElement(*element);
}

void TReportWriter::WriteHeader(TReportPage& page) {
    if (!Header)
        return;
    if (Header->TitleElement)
        Header->TitleElement->Text = page.Title;
    WriteFrame(page, *Header);
}

void TReportWriter::WriteFooter(TReportPage& page) {
    if (Footer)
        WriteFrame(page, *Footer);
}

void TReportWriter::Finish() {
    // A run cancelled in the first pass still announces this stage, but the loop then saves no
    // page.
    Fire(Events.OnStart, Document->Pages.Count());
    Fire(Events.OnStage, rsWritingPages);
    for (int index = Document->Pages.Count() - 1; index >= 0 && !Cancelled; --index) {
        SavePage(*Document->Pages.Item(index));
        Fire(Events.OnStep);
    }
}

void TReportWriter::WriteElement(TReportElement& element) {
    BeforeElement(element);
    // The first cast that fits wins, so a kind derived from another has to be tested before its
    // base.
    if (auto* picture = dynamic_cast<TReportPicture*>(&element))
        WritePicture(*picture);
    else if (auto* spaces = dynamic_cast<TReportSpaces*>(&element))
        WriteSpaces(*spaces);
    else if (dynamic_cast<TReportNewLine*>(&element))
        WriteNewLine(element);
    else if (dynamic_cast<TReportStartFormatted*>(&element)) {
        // Set before the hook here and cleared after it below, so both hooks see Formatted as
        // true.
        Formatted = true;
        StartFormatted(element);
    } else if (dynamic_cast<TReportEndFormatted*>(&element)) {
        EndFormatted(element);
        Formatted = false;
    } else if (auto* table = dynamic_cast<TReportTable*>(&element))
        WriteTable(*table);
    else if (auto* block = dynamic_cast<TReportContentBlock*>(&element))
        WriteContentBlock(*block);
    else if (auto* area = dynamic_cast<TReportTextArea*>(&element))
        WriteTextArea(*area);
    else
        WriteText(element);
    AfterElement(element);
}

bool TReportWriter::StyleDiffers(const TElementStyle& style) const {
    // The unit counts as well as the number: 10 points differ from 10 pixels.
    const TElementStyle& base = DefaultStyle;
    return style.Name != base.Name || style.Font.Name != base.Font.Name || style.Font.Size != base.Font.Size ||
           style.FontSizeUnit != base.FontSizeUnit || style.Align != base.Align || style.BackColor != base.BackColor ||
           !(style.Border == base.Border) || !(style.Margin == base.Margin);
}

} // namespace morvane
