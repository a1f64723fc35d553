/*
 * Lays out a ruled table on PDF pages, from the top down: y_ falls as lines and rows are written,
 * and tableTop_ marks where the grid of the current page begins. PlaceColumns must come first,
 * since it fills edges_, from which all cells and grid lines take their horizontal place. Then
 * come header, captions and records, and Finish closes the grid and the document. Captions and
 * records share WriteRow, which breaks the texts, decides on a new page and draws the cells.
 */
#include "export/writers/pdf/pdf_table.h"

#include "export/base/export_routines.h"

#include <numeric>

namespace morvane {

TPDFTable::TPDFTable(QIODevice& stream, const TPDFOptions& options, bool breaksTexts)
    : options_(options), box_(options.PageOptions.PrintBox()), breaksTexts_(breaksTexts),
      dataFace_("DataFont", options.DataFont, options.RowSpacing),
      captionFace_("CaptionFont", options.CaptionFont, options.RowSpacing),
      headerFace_("HeaderFont", options.HeaderFont, options.RowSpacing),
      footerFace_("FooterFont", options.FooterFont, options.RowSpacing),
      document_(stream, options.PageOptions.PageBox(), box_), y_(box_.Top), tableTop_(box_.Top) {
    // The document keeps pointers to these members, so the table must stay where it was built.
    for (const TPDFTypeface* face : {&dataFace_, &captionFace_, &headerFace_, &footerFace_})
        document_.AddFont(*face);
    // The colour operator goes into a page's stream, so a page has to be open first.
    document_.NewPage();
    document_.SetStrokeColor(options_.GridLineColor);
}

void TPDFTable::PlaceColumns(const TDocExportColumns& columns, bool withCaptions) {
    std::vector<int> widths;
    for (const TDocExportColumn& column : columns) {
        const int forCaption = captionFace_.AverageWidth(double(column.Caption.size()) + 2 * options_.ColSpacing);
        widths.push_back(
            std::max(dataFace_.AverageWidth(column.Width + options_.ColSpacing), withCaptions ? forCaption : 0));
    }
    if (breaksTexts_)
        NarrowToPage(widths);
    // Holds one edge more than there are columns: widths 100 and 60 from 40 on give 40, 140, 200.
    edges_ = {box_.Left};
    for (const int width : widths)
        edges_.push_back(edges_.back() + width);
}

/// Columns beyond the paper's edge could not be read. Then the widest give way, and their texts take more lines.
void TPDFTable::NarrowToPage(std::vector<int>& widths) const {
    constexpr int kFewestCharacters = 3;
    const auto totalUnder = [&](int limit) {
        return std::accumulate(widths.begin(), widths.end(), qint64(0),
                               [limit](qint64 sum, int width) { return sum + std::min(width, limit); });
    };
    // Measured against the paper, not the print area: columns that merely run into the right
    // margin keep their widths.
    if (box_.Left + totalUnder(INT_MAX) <= options_.PageOptions.PageBox().Right)
        return;
    const int room = box_.Right - box_.Left;
    const int narrowest = dataFace_.AverageWidth(options_.ColSpacing + kFewestCharacters);
    int limit = std::max(room, narrowest);
    // Lowers a common limit until the sum fits. Widths 300, 100 and 50 in a room of 300 stop at
    // 150, and the two narrow columns stay as they are. The lower bound wins over the room, so
    // very many columns can still run off the page.
    while (limit > narrowest && totalUnder(limit) > room)
        --limit;
    for (int& width : widths)
        width = std::min(width, limit);
}

void TPDFTable::WriteHeader(const QStringList& lines) {
    WriteLines(lines, headerFace_);
    if (!lines.isEmpty())
        y_ -= headerFace_.HalfGap();
    // The first row finds y_ equal to tableTop_ and so knows that it has to draw the top rule.
    tableTop_ = y_;
}

void TPDFTable::WriteLines(const QStringList& lines, TPDFTypeface& face) {
    for (const QString& line : lines) {
        y_ -= face.LineStep();
        // y_ is the baseline of the line about to be written. If it falls below the print area,
        // the line becomes the first of a new page.
        if (y_ < box_.Bottom) {
            document_.NewPage();
            y_ = box_.Top - face.LineStep();
        }
        document_.TextOut(face, box_.Left, y_, face.Color(), face.Encode(line));
    }
}

void TPDFTable::WriteCaptions(const QStringList& captions) {
    std::vector<TPDFCell> cells;
    for (const QString& caption : captions)
        cells.push_back({.Text = caption, .Color = captionFace_.Color()});
    WriteRow(cells, captionFace_);
}

void TPDFTable::WriteRecord(const std::vector<TPDFCell>& cells) {
    WriteRow(cells, dataFace_);
}

void TPDFTable::WriteRow(const std::vector<TPDFCell>& cells, TPDFTypeface& face) {
    std::vector<TLines> lines;
    qsizetype lineCount = 1;
    // All cells are broken before anything is drawn, since the tallest sets the row's height. The
    // count starts at 1, so an empty row still takes a line.
    for (size_t column = 0; column < cells.size(); ++column)
        lineCount = std::max(lineCount, lines.emplace_back(BreakCell(cells[column].Text, column, face)).size());
    // A row that does not fit moves to a new page as a whole, unless it already stands at the top,
    // where moving would gain nothing.
    if (y_ - face.RowHeight() * lineCount < box_.Bottom && y_ != box_.Top)
        ContinueOnNewPage(face);
    else if (y_ == tableTop_)
        DrawHorizontalLine();

    // Only a row that is taller than a page takes more than one round.
    for (qsizetype first = 0; first < lineCount;) {
        if (first > 0)
            ContinueOnNewPage(face);
        const qsizetype fitting = (y_ - box_.Bottom - face.HalfGap()) / std::max(face.LineStep(), 1);
        // At least one line is taken even if none fits, so the loop always ends. With 756 units
        // free and a step of 12, a row of 100 lines is split into 63 and 37.
        const qsizetype height = std::clamp<qsizetype>(fitting, 1, lineCount - first);
        // A cell with fewer lines gets a short or empty part here, but its background still covers
        // the full height.
        for (size_t column = 0; column < cells.size(); ++column)
            DrawCell(cells[column], column, lines[column].mid(first, height), height, face);
        y_ -= int(height) * face.LineStep() + face.HalfGap();
        DrawHorizontalLine();
        first += height;
    }
}

TPDFTable::TLines TPDFTable::BreakCell(const QString& text, size_t column, TPDFTypeface& face) const {
    const QByteArray bytes = face.Encode(WithLineFeeds(text));
    // Without breaking, the whole text is one line and may run past its column.
    if (!breaksTexts_)
        return {bytes};
    const int spacing = face.AverageWidth(options_.ColSpacing);
    return BreakPDFText(bytes, face, ColumnWidth(column) - spacing, spacing / 2);
}

/// `height` is that of the row, in lines.
void TPDFTable::DrawCell(const TPDFCell& cell, size_t column, const TLines& lines, qsizetype height,
                         const TPDFTypeface& face) {
    // Painted before the text, which it would otherwise cover. It stops half a line width below
    // y_, to spare the rule above the row.
    if (cell.Background != clWhite) {
        const double rowHeight = double(height) * face.LineStep() + face.HalfGap();
        document_.FillRect(cell.Background, edges_[column], y_ - rowHeight, ColumnWidth(column),
                           rowHeight - options_.GridLineWidth / 2.0);
    }
    int baseline = y_;
    for (const QByteArray& line : lines) {
        baseline -= face.LineStep();
        document_.TextOut(face, TextStart(line, cell.Align, column, face), baseline, cell.Color, line);
    }
}

int TPDFTable::TextStart(QByteArrayView text, TDocExportColAlign align, size_t column, const TPDFTypeface& face) const {
    const double spacing = options_.ColSpacing;
    const int left = edges_[column] + face.AverageWidth(spacing / 2);
    const int unused = ColumnWidth(column) - face.TextWidth(text);
    if (align == ecaCenter)
        return left + int(std::ceil((unused - face.AverageWidth(spacing * 1.5)) / 2.0));
    // A text that fills its column stays clear of the grid line on its left.
    return align == ecaRight ? edges_[column] + std::max(unused - face.AverageWidth(spacing), std::min(unused / 2, 2))
                             : left;
}

void TPDFTable::ContinueOnNewPage(const TPDFTypeface& face) {
    // Still belongs to the old page, so it has to come before y_ and tableTop_ are reset and the
    // new page is opened.
    DrawVerticalLines();
    y_ = tableTop_ = box_.Top;
    document_.NewPage();
    // NewPage went back to black, so both colours are set again.
    document_.SetFillColor(face.Color());
    document_.SetStrokeColor(options_.GridLineColor);
    DrawHorizontalLine();
}

void TPDFTable::DrawHorizontalLine() {
    document_.DrawLine(edges_.front(), y_, edges_.back(), y_, options_.GridLineWidth, options_.GridLineColor);
}

void TPDFTable::DrawVerticalLines() {
    // No row has been drawn on this page, so there is no grid to close.
    if (y_ == tableTop_)
        return;
    // The vertical lines reach half a line width past the outer rules, which fills the corners.
    // They are drawn last because the grid's height on a page is known only then.
    const double overhang = options_.GridLineWidth / 2.0;
    for (const int x : edges_)
        document_.DrawLine(x, tableTop_ + overhang, x, y_ - overhang, options_.GridLineWidth, options_.GridLineColor);
}

void TPDFTable::Finish(const QStringList& footer) {
    // Comes before the footer, which moves y_ and may open another page.
    DrawVerticalLines();
    WriteLines(footer, footerFace_);
    document_.EndDocument();
}

qint64 TPDFTable::LostCharacterCount() const {
    return dataFace_.LostCharacterCount() + captionFace_.LostCharacterCount() + headerFace_.LostCharacterCount() +
           footerFace_.LostCharacterCount();
}

} // namespace morvane
