/*
 * Turns the elements of a report into nested layout tables and saves them together as one PDF at
 * the end. Text, pictures and tables go into the last row of the table in context_, and a line
 * break simply adds a row there. Content blocks and table cells put a one-column table of their
 * own in context_ while their elements are written, then restore the former one. Styles are looked
 * up through the copies made at the start of the run. Each report page gets a table in a layout
 * body, which moves to the body before when there is room.
 */
#include "tools/reports/pdf_report_writer.h"

#include "platform/files/file.h"

namespace morvane {
namespace {

// Text and lines without a colour of their own are black, as on the page of the HTML report.
QColor ToColor(TColor color) {
    if (color == clNone)
        return Qt::black;
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

// Values other than left, centre and right take the fallback, which lets calls be nested to try
// one source of alignment after another.
TPdfAlign ToAlign(quint8 align, TPdfAlign fallback) {
    switch (align) {
    case eaLeft: return paLeft;
    case eaCenter: return paCentre;
    case eaRight: return paRight;
    default: return fallback;
    }
}

} // namespace

// Clears what an earlier run left and prepares the styles before the base class starts the run,
// since the lookups made while writing depend on runStyles_.
void TPDFReportWriter::BuildPages() {
    pdf_.Reset();
    pdf_.Setup.Top = 0;
    smallFontSize_ = 6;
    Formatted = false;
    pageCounter_ = 0;
    // The old pointers lead into layout tables that the reset has just destroyed.
    context_ = nullptr;
    cell_ = nullptr;
    pageContexts_.clear();
    // Print is smaller than the screen: every style loses two fifths of its size, and a percentage becomes points of
    // the small font. This happens to a copy, once a run, so that a second run prints the same sizes.
    styles_ = Document->Styles.Clone();
    runStyles_.clear();
    for (int index = 0; index < styles_.Count(); ++index) {
        TElementStyle& style = *styles_.Item(index);
        // Original and copy are paired by index. The map holds pointers into styles_, so that list
        // must stay unchanged until the run ends.
        runStyles_.insert(Document->Styles.Item(index), &style);
        // Whole-number arithmetic: 10 becomes 6, 12 becomes 8, and sizes up to 4 stay as they are.
        if (style.Font.Size > 4)
            style.Font.Size -= style.Font.Size * 40 / 100;
        // The percentage has already been cut above: 100 percent is 60 by now and gives 6 * 60 /
        // 100 = 3 points.
        if (style.FontSizeUnit == muPercent) {
            style.Font.Size = smallFontSize_ * style.Font.Size / 100;
            style.FontSizeUnit = muPoints;
        }
    }
    runDefault_ = DefaultStyle;
    TReportWriter::BuildPages();
}

// A style that isn't in the report's list has no copy and is returned as it is; null stays null.
const TElementStyle* TPDFReportWriter::RunStyle(const TElementStyle* style) const {
    return style ? runStyles_.value(style, style) : nullptr;
}

// Null means that neither the element nor a surrounding cell has a style; each caller decides what
// to use then.
const TElementStyle* TPDFReportWriter::StyleOf(const TReportElement& element) const {
    if (element.Style)
        return RunStyle(element.Style);
    return cell_ ? RunStyle(cell_->Style) : nullptr;
}

QFont TPDFReportWriter::FontOf(const TElementStyle& style) const {
    QFont font(style.Font.Name);
    // The PDF is laid out at 72 dots per inch, where a pixel is a point. Qt wants a size above
    // zero, and a small percentage can round down to 0.
    font.setPixelSize(std::max(1, style.Font.Size));
    font.setBold(style.Font.Bold);
    font.setItalic(style.Font.Italic);
    return font;
}

QFont TPDFReportWriter::SmallFont() const {
    QFont font(SmallFontName);
    font.setPixelSize(smallFontSize_);
    return font;
}

// Nothing is drawn for a blank, but it gives its line the height of the small font, so an
// otherwise empty row doesn't collapse.
void TPDFReportWriter::AddSmallSpace(TPdfCell& cell) const {
    cell.AddText(" ", SmallFont(), Qt::black, paLeft);
}

// The tables put in context_ have a single column, so cell 0 is the whole row. An empty table gets
// its first row here.
TPdfCell& TPDFReportWriter::CurrentCell() const {
    return context_->LastRow().Cell(0);
}

// Index pages are left out entirely and take up no body.
void TPDFReportWriter::WritePage(TReportPage& page) {
    if (!page.IsIndex)
        TReportWriter::WritePage(page);
}

void TPDFReportWriter::BeginPage(TReportPage& page) {
    page.Text = OutputFolder() + page.Name + ".pdf";
    const TElementStyle& style = page.Style ? *RunStyle(page.Style) : runDefault_;
    // Margins come before the body, because a body cell gets its width from the setup when it is
    // made. A margin that isn't set leaves the present value alone.
    for (auto [margin, setup] :
         {std::pair{style.Margin.Left, &pdf_.Setup.Left}, std::pair{style.Margin.Right, &pdf_.Setup.Right},
          std::pair{style.Margin.Bottom, &pdf_.Setup.Bottom}}) {
        if (margin != kNotSet)
            *setup = margin;
    }
    // When the page before was moved up, the counter stood still and this is the body that it left
    // empty.
    TPdfCell& body = pdf_.Body(pageCounter_);
    if (style.BackColor != clNone) {
        pdf_.Header().Background = pdf_.Footer().Background = body.Background = ToColor(style.BackColor);
    }
    context_ = &body.AddTable(std::make_unique<TPdfTable>(std::vector<int>{body.InnerWidth()}), 0, 0);
    // EndPage needs the table again to measure and perhaps move it.
    pageContexts_.insert(&page, context_);
}

void TPDFReportWriter::EndPage(TReportPage& page) {
    // A short page goes below the one before when it fits, and leaves its own PDF page to the next.
    TPdfTable* table = pageContexts_.value(&page);
    TPdfCell& body = pdf_.Body(pageCounter_);
    if (pageCounter_ > 0 && table) {
        TPdfCell& previous = pdf_.Body(pageCounter_ - 1);
        // The height of one PDF page between the margins, less header and footer, as Save works it
        // out.
        const int usable = MmToPoints(pdf_.Setup.PageHeight - pdf_.Setup.Bottom - pdf_.Setup.Top) -
                           pdf_.Header().ContentHeight() - pdf_.Footer().ContentHeight();
        const int used = previous.ContentHeight();
        // With 827 usable and 300 used, a table of 500 fits (300 < 327) and goes in at 300.
        if (used < usable - table->Height()) {
            previous.AddTable(body.TakeTable(*table), 0, used);
            // The counter isn't raised, so the next report page reuses the emptied body.
            return;
        }
    }
    ++pageCounter_;
}

// A later page can still change the body before it, so the file is written only once all pages are
// laid out. The file name must be set before Save, which raises without one.
void TPDFReportWriter::Finish() {
    Fire(Events.OnStage, rsWritingPages);
    pdf_.FileName = OutputFolder() + ReportName + ".pdf";
    pdf_.Title = ReportName;
    TOutputFile file(pdf_.FileName);
    pdf_.Save(file);
    file.Close();
}

void TPDFReportWriter::WriteText(TReportElement& element) {
    // Works on a copy. The layout breaks lines at line feeds alone and would treat a carriage
    // return as a blank.
    const QString text = QString(element.Text).remove(u'\r');
    const TElementStyle* own = StyleOf(element);
    const TElementStyle& style = own ? *own : runDefault_;
    TPdfCell& cell = CurrentCell();
    if (Formatted && !text.isEmpty()) {
        // Formatted text gets a table of its own, 5 points down, with a one-point column holding a
        // blank and the text in the rest. It is set to the left whatever the alignment of the
        // style or cell.
        auto& block = cell.AddTable(std::make_unique<TPdfTable>(std::vector<int>{1, cell.InnerWidth() - 1}), 0, 5);
        TPdfRow& row = block.AddRow();
        AddSmallSpace(row.Cell(0));
        row.Cell(1).AddText(text, FontOf(style), ToColor(style.Font.Color), paLeft);
        return;
    }
    // Inside a table cell the cell's alignment replaces the element's; if it says nothing, the
    // style decides, and after that left.
    const quint8 align = cell_ ? cell_->Align : element.Align;
    const TPdfAlign alignment = ToAlign(align, ToAlign(style.Align, paLeft));
    // The indent belongs to the layout cell, so it also shifts text that is already there.
    if (own && style.Margin.Left != DefaultStyle.Margin.Left)
        cell.Indent = style.Margin.Left;
    cell.AddText(text, FontOf(style), ToColor(style.Font.Color), alignment);
}

// Later elements land in the new row, because CurrentCell takes the last one.
void TPDFReportWriter::WriteNewLine(TReportElement&) {
    AddSmallSpace(context_->AddRow().Cell(0));
}

void TPDFReportWriter::WriteSpaces(TReportSpaces& spaces) {
    for (int index = 0; index < spaces.Count; ++index)
        AddSmallSpace(CurrentCell());
}

// Draws every picture as a square of 10 points, whatever its own size.
void TPDFReportWriter::WritePicture(TReportPicture& picture) {
    constexpr int kSide = 10;
    TPdfCell& cell = CurrentCell();
    const TElementStyle* style = StyleOf(picture);
    int x = 0;
    // Pictures without a side or set to the left line up after those already in the cell. In a
    // cell 200 wide, a centred one starts at 95 and one on the right at 190.
    switch (style ? style->Align : quint8(eaNone)) {
    case eaNone:
    case eaLeft: x = cell.PicturesWidth(); break;
    case eaCenter: x = cell.InnerWidth() / 2 - kSide / 2; break;
    case eaRight: x = cell.InnerWidth() - kSide; break;
    default: break;
    }
    cell.AddImage(picture.GetGraphic().Image(), kSide, kSide, x, 0);
    cell.VerticalAlign = pvMiddle;
}

// The block's line breaks add rows to its own table, not to the surrounding one. Saving the
// context on the stack lets blocks nest.
void TPDFReportWriter::WriteContentBlock(TReportContentBlock& block) {
    TPdfCell& cell = CurrentCell();
    TPdfTable* saved = context_;
    context_ = &cell.AddTable(std::make_unique<TPdfTable>(std::vector<int>{cell.InnerWidth()}), 0, 0);
    for (const auto& element : block.Elements)
        WriteElement(*element);
    context_ = saved;
}

// Settles the column widths, builds the layout table with grid and header, then writes each cell
// with a context of its own.
void TPDFReportWriter::WriteTable(TReportTable& table) {
    TPdfCell& cell = CurrentCell();
    const int inner = pdf_.Body(pageCounter_).InnerWidth();
    int width = inner;
    if (table.Size.Width != kNotSet)
        width = table.Size.WidthUnit == muPercent ? int(inner / 100.0 * table.Size.Width) : table.Size.Width;
    const double scale = width / 100.0;
    std::vector<int> widths;
    // A percentage is taken of the table's width, so 25 percent of 400 is 100. Other set sizes are
    // used as they stand, and a column without a size gets an even share.
    const auto columnWidth = [&](const TElementSize& size, int fallback) {
        if (size.Width == kNotSet)
            return fallback;
        return size.WidthUnit == muPercent ? int(size.Width * scale) : size.Width;
    };
    if (!table.Columns.IsEmpty()) {
        for (const auto& column : table.Columns)
            widths.push_back(columnWidth(column->Size, width / table.Columns.Count()));
    } else if (table.RowCount() > 0 && !table.Row(0).Elements.IsEmpty()) {
        // Without columns the first row decides: its percentages count, and the other cells get an
        // even share.
        const int cells = table.Row(0).Elements.Count();
        for (const auto& first : table.Row(0).Elements) {
            const bool percent = first->Size.Width != kNotSet && first->Size.WidthUnit == muPercent;
            widths.push_back(percent ? int(first->Size.Width * scale) : width / cells);
        }
    } else
        widths.push_back(width);
    int sum = 0;
    for (const int column : widths)
        sum += column;
    // The last column takes up what is missing, so the table reaches the full body width. Three
    // columns of 188 in 566 become 188, 188 and 190.
    if (sum < inner)
        widths.back() += inner - sum;
    // Columns whose percentages add up to more than the whole would run past the margin: they share the room.
    const int left = table.Name == "ParamTable" ? 5 : 0;
    if (const int room = inner - left; sum > room && sum > 0) {
        int given = 0;
        for (int& column : widths)
            given += column = column * room / sum;
        // Division rounds down, and the last column gets the remainder: 400, 400 and 200 in a room
        // of 566 become 226, 226 and 113, then 114.
        widths.back() += room - given;
    }

    auto layout = std::make_unique<TPdfTable>(widths);
    layout->HeaderRow = !table.Columns.IsEmpty();
    // Must be set before the first row, whose cells subtract it from their width.
    layout->Padding = QMargins(2, 2, 2, 2);
    const TElementStyle* tableStyle = RunStyle(table.Style);
    if (tableStyle && tableStyle->Border.Top != kNotSet) {
        // A border of 0 becomes -1 and draws no grid; a border of 1 becomes 0, which the layout
        // draws as its thinnest line.
        layout->GridWidth = tableStyle->Border.Top - 1;
        layout->GridColor = ToColor(tableStyle->Border.Color);
    }
    TPdfTable& target = cell.AddTable(std::move(layout), left, 5);
    // What follows the table goes into a row below it. In the same row it would start at the top
    // of the cell, over the table.
    WriteNewLine(table);

    if (!table.Columns.IsEmpty()) {
        TPdfRow& header = target.AddRow();
        const TElementStyle* first = RunStyle(table.Columns.Item(0)->Style);
        // The first column's background colours the whole header row.
        if (first && first->BackColor != clNone)
            header.Background = ToColor(first->BackColor);
        for (int index = 0; index < table.Columns.Count() && index < header.CellCount(); ++index) {
            const TReportElement& column = *table.Columns.Item(index);
            const TElementStyle* style = RunStyle(column.Style);
            const TElementStyle& used = style ? *style : runDefault_;
            header.Cell(index).AddText(column.Text, FontOf(used), ToColor(used.Font.Color), paLeft);
        }
    }
    Fire(Events.OnTableStart, table.RowCount());
    for (const auto& element : table.Elements) {
        const auto& row = static_cast<const TReportTableRow&>(*element);
        if (row.Name == "NavBar")
            continue;
        TPdfRow& layoutRow = target.AddRow();
        // Cells beyond the number of columns are dropped, and columns without a cell stay empty.
        for (int index = 0; index < row.Elements.Count() && index < layoutRow.CellCount(); ++index) {
            const TReportTableCell& source = row.Cell(index);
            TPdfCell& layoutCell = layoutRow.Cell(index);
            // Each cell gets a one-column table, so that line breaks in its content add rows there
            // and not to the table itself.
            auto& nested =
                layoutCell.AddTable(std::make_unique<TPdfTable>(std::vector<int>{layoutCell.InnerWidth()}), 0, 0);
            const TElementStyle* style = RunStyle(source.Style);
            if (style && style->BackColor != clNone)
                nested.Background = ToColor(style->BackColor);
            TPdfTable* savedContext = context_;
            const TReportTableCell* savedCell = cell_;
            context_ = &nested;
            // While this is set, elements without a style take the cell's, and text takes its
            // alignment. The former value is put back because a cell may itself hold a table.
            cell_ = &source;
            for (const auto& inner : source.Elements)
                WriteElement(*inner);
            context_ = savedContext;
            cell_ = savedCell;
        }
        Fire(Events.OnRowDone);
    }
}

} // namespace morvane
