/*
 * Lays out nested tables of cells and paints them onto the pages of a PDF. Measuring and painting
 * walk the same tree: a cell breaks its text runs into lines, a row is as high as its tallest
 * cell, and a table is the sum of its rows. Painting also collects the heights at which a page may
 * end. Saving first paints each filled body on a scratch picture to get those heights, then paints
 * the body again for every page, shifted up and clipped to that page's slice. Heights and lines
 * are reused only inside one save; at other times they are worked out on every call, because the
 * tree may still grow.
 */
#include "tools/reports/pdf_layout.h"

#include "platform/errors.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace morvane {

// One line of laid-out text, possibly in several fonts. X counts from the start of the line, and
// Ascent is the largest of its pieces, so that all of them stand on one baseline.
struct TPdfCell::TLine {
    struct TPiece {
        // Points into the cell's runs_, so a line is good only until another run is added.
        const TPdfTextRun* Run;
        QString Text;
        double X;
    };
    std::vector<TPiece> Pieces;
    double Width = 0, Height = 0, Ascent = 0;
    TPdfAlign Align = paLeft;
};

namespace {

/// Nonzero while a document is saved: the tree no longer changes then, so what is worked out of it is kept, marked
/// with the number of the save. Building a document asks for heights too, and must always get them afresh.
thread_local quint64 saving = 0;
// Counts up before each save, so marks start at 1 and those left by an earlier save don't match a
// later one.
quint64 lastSave = 0;

// Ends the save on every way out of the scope, including an exception; otherwise later calls would
// go on using kept heights while the tree changes.
class TSaving {
public:
    TSaving() { saving = ++lastSave; }
    ~TSaving() { saving = 0; }
    Q_DISABLE_COPY_MOVE(TSaving)
};

/// Whether a value kept at that save may serve now.
bool Kept(quint64 save) {
    // The test for zero is needed because new cells and rows carry the mark 0: outside a save 0
    // would equal 0, and a height never worked out would be served.
    return saving != 0 && save == saving;
}

/// Where the painter may draw, or an empty rectangle when it draws everywhere.
QRectF Visible(const QPainter* painter) {
    return painter->hasClipping() ? painter->clipBoundingRect() : QRectF();
}

// Y grows downwards. Something that just touches the edge still counts as visible, and an empty
// rectangle hides nothing.
bool OutOfSight(const QRectF& visible, double top, double bottom) {
    return !visible.isNull() && (bottom < visible.top() || top > visible.bottom());
}

/// Words and the blanks between them, and line feeds on their own.
QStringList Tokens(const QString& text) {
    // "ab  c\nd" gives "ab", two blanks as one token, "c", the line feed and "d".
    QStringList tokens;
    QString current;
    const auto flush = [&] {
        // No empty token gets out; BreakLines reads the first character of each without a check.
        if (!current.isEmpty())
            tokens << current;
        current.clear();
    };
    for (const QChar c : text) {
        if (c == u'\n') {
            flush();
            tokens << QString(c);
        } else if (!current.isEmpty() && current.back().isSpace() != c.isSpace()) {
            flush();
            current += c;
        } else
            current += c;
    }
    flush();
    return tokens;
}

} // namespace

// The cell owns the table on the heap, so the returned reference stays good when placed_ grows or
// the table is moved to another cell.
TPdfTable& TPdfCell::AddTable(std::unique_ptr<TPdfTable> table, int x, int y) {
    TPdfTable& added = *table;
    placed_.push_back({x, y, std::move(table), {}, 0, 0});
    return added;
}

void TPdfCell::AddImage(const QImage& image, int width, int height, int x, int y) {
    placed_.push_back({x, y, nullptr, image, width, height});
}

void TPdfCell::AddText(const QString& text, const QFont& font, const QColor& color, TPdfAlign align) {
    runs_.push_back({text, font, color, align});
}

// Looks by address among the tables placed directly in this cell, not inside nested ones, and
// returns null when there is no match. The caller becomes the owner.
std::unique_ptr<TPdfTable> TPdfCell::TakeTable(const TPdfTable& table) {
    for (auto item = placed_.begin(); item != placed_.end(); ++item) {
        if (item->Table.get() == &table) {
            std::unique_ptr<TPdfTable> taken = std::move(item->Table);
            placed_.erase(item);
            return taken;
        }
    }
    return nullptr;
}

int TPdfCell::PicturesWidth() const {
    int width = 0;
    for (const TPlaced& item : placed_)
        width += item.Table ? 0 : item.Width;
    return width;
}

// Outside a save each call replaces lines_, so the returned reference lasts only until the next
// call.
const std::vector<TPdfCell::TLine>& TPdfCell::LayOutText() const {
    if (!lines_ || !Kept(linesSaving_)) {
        lines_ = std::make_shared<const std::vector<TLine>>(BreakLines());
        linesSaving_ = saving;
    }
    return *lines_;
}

// Fills each line with as many tokens as fit. A run carries on in the line that the run before
// left open, and the line keeps the alignment of the run that began it.
std::vector<TPdfCell::TLine> TPdfCell::BreakLines() const {
    std::vector<TLine> lines;
    const double width = std::max(1, innerWidth_ - Indent);
    TLine line;
    const auto end = [&] {
        lines.push_back(std::move(line));
        line = {};
    };
    for (const TPdfTextRun& run : runs_) {
        const QFontMetricsF metrics(run.Font);
        if (line.Pieces.empty())
            line.Align = run.Align;
        const auto place = [&](const QString& text) {
            line.Pieces.push_back({&run, text, line.Width});
            line.Width += metrics.horizontalAdvance(text);
            line.Height = std::max(line.Height, metrics.lineSpacing());
            line.Ascent = std::max(line.Ascent, metrics.ascent());
        };
        for (const QString& token : Tokens(run.Text)) {
            if (token == "\n") {
                // A line without pieces still needs a height, which it takes from the font of the
                // run holding the line feed.
                line.Height = std::max(line.Height, metrics.lineSpacing());
                line.Ascent = std::max(line.Ascent, metrics.ascent());
                end();
                line.Align = run.Align;
                continue;
            }
            const double advance = metrics.horizontalAdvance(token);
            const bool blank = token.front().isSpace();
            // Blanks don't cause a break but may hang over the edge; the next word then wraps.
            // With a width of 100, a line at 90, a blank of 5 and a word of 20, the word starts a
            // new line.
            if (!line.Pieces.empty() && line.Width + advance > width && !blank)
                end();
            if (!blank && advance > width) {
                // A word longer than the line is cut where it must be.
                QString part;
                for (const QChar c : token) {
                    // At least one character goes on each line, so even a column narrower than a
                    // letter gets finished. With a width of 50 and letters of 20, "abcde" becomes
                    // "ab", "cd" and "e".
                    if (!part.isEmpty() && line.Width + metrics.horizontalAdvance(part + c) > width) {
                        place(part);
                        end();
                        part.clear();
                    }
                    part += c;
                }
                // The rest stays on the open line, and the text after it continues there.
                place(part);
                continue;
            }
            place(token);
        }
    }
    // A line feed at the very end adds no empty line: "a\n" is one line, "a\n\n" is two.
    if (!line.Pieces.empty())
        end();
    return lines;
}

// Text and placed items both start from the top of the cell and may overlap, so the height is the
// larger of the two, not their sum. Text of 24 beside a table of 30 placed at 5 gives 35.
int TPdfCell::ContentHeight() const {
    if (Kept(heightSaving_))
        return height_;
    double height = 0;
    for (const TLine& line : LayOutText())
        height += line.Height;
    for (const TPlaced& item : placed_)
        height = std::max<double>(height, item.Y + (item.Table ? item.Table->Height() : item.Height));
    height_ = int(std::ceil(height));
    heightSaving_ = saving;
    return height_;
}

void TPdfCell::Paint(QPainter* painter, double x, double y, std::vector<double>& breaks) const {
    double top = y;
    const double width = innerWidth_ - Indent;
    const QRectF visible = Visible(painter);
    for (const TLine& line : LayOutText()) {
        // A hidden line still moves the position and notes its break, so that the lines below keep
        // their places.
        if (OutOfSight(visible, top, top + line.Height)) {
            top += line.Height;
            breaks.push_back(top);
            continue;
        }
        const double shift = line.Align == paRight    ? width - line.Width
                             : line.Align == paCentre ? (width - line.Width) / 2
                                                      : 0;
        for (const TLine::TPiece& piece : line.Pieces) {
            // Blanks leave no ink, and their width is already in the X of the next piece.
            if (piece.Text.front().isSpace())
                continue;
            painter->setFont(piece.Run->Font);
            painter->setPen(piece.Run->Color);
            // The painter takes the baseline, hence the ascent. A line wider than the cell has a
            // negative shift and starts at the left instead.
            painter->drawText(QPointF(x + Indent + std::max(0.0, shift) + piece.X, top + line.Ascent), piece.Text);
        }
        top += line.Height;
        breaks.push_back(top);
    }
    for (const TPlaced& item : placed_) {
        if (item.Table)
            item.Table->Paint(painter, x + item.X, y + item.Y, breaks);
        else
            painter->drawImage(QRectF(x + item.X, y + item.Y, item.Width, item.Height), item.Image);
    }
}

// Fixes the width of the cells from the padding of this moment, so Padding must be set before the
// first row. A column of 100 with 2 on either side leaves 96.
TPdfRow& TPdfTable::AddRow() {
    auto row = std::make_unique<TPdfRow>();
    for (const int width : widths_)
        row->cells_.push_back(std::make_unique<TPdfCell>(std::max(1, width - Padding.left() - Padding.right())));
    rows_.push_back(std::move(row));
    return *rows_.back();
}

TPdfRow& TPdfTable::LastRow() {
    return rows_.empty() ? AddRow() : *rows_.back();
}

int TPdfTable::Width() const {
    int width = 0;
    for (const int column : widths_)
        width += column;
    return width;
}

// The height that Paint and Height both use, so that drawn rows and measured ones agree. A row
// without content still has its padding.
int TPdfTable::RowHeight(const TPdfRow& row) const {
    if (Kept(row.heightSaving_))
        return row.height_;
    int height = 0;
    for (int index = 0; index < row.CellCount(); ++index)
        height = std::max(height, row.Cell(index).ContentHeight());
    row.height_ = height + Padding.top() + Padding.bottom();
    row.heightSaving_ = saving;
    return row.height_;
}

int TPdfTable::Height() const {
    int height = 0;
    for (const auto& row : rows_)
        height += RowHeight(*row);
    return height;
}

// Paints from back to front: table background, row, cell, content, and the grid last so that no
// background covers it.
void TPdfTable::Paint(QPainter* painter, double x, double y, std::vector<double>& breaks) const {
    if (Background.isValid())
        painter->fillRect(QRectF(x, y, Width(), Height()), Background);
    double top = y;
    // A long table is painted once for every page that it reaches; only the rows on that page are drawn.
    const QRectF visible = Visible(painter);
    for (const auto& row : rows_) {
        const int height = RowHeight(*row);
        if (OutOfSight(visible, top, top + height)) {
            // The cells of a hidden row aren't visited; only the row's own end is noted.
            top += height;
            breaks.push_back(top);
            continue;
        }
        if (row->Background.isValid())
            painter->fillRect(QRectF(x, top, Width(), height), row->Background);
        double left = x;
        for (int index = 0; index < row->CellCount(); ++index) {
            const TPdfCell& cell = row->Cell(index);
            const double width = widths_[size_t(index)];
            if (cell.Background.isValid())
                painter->fillRect(QRectF(left, top, width, height), cell.Background);
            // Room left over in a cell lower than its row. In a row of 34 with padding of 2 and 2,
            // content of 10 leaves 20, so the middle is 10 down.
            const double free = height - Padding.top() - Padding.bottom() - cell.ContentHeight();
            const double shift = cell.VerticalAlign == pvMiddle ? free / 2 : cell.VerticalAlign == pvBottom ? free : 0;
            cell.Paint(painter, left + Padding.left(), top + Padding.top() + shift, breaks);
            if (GridWidth >= 0) {
                // A grid width of 0 is still drawn, as a line of half a point; only negative
                // widths draw nothing.
                painter->setPen(QPen(GridColor, std::max(0.5, double(GridWidth))));
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(QRectF(left, top, width, height));
            }
            left += width;
        }
        top += height;
        breaks.push_back(top);
    }
}

// Cells take their width from Setup when they are made, and later changes to Setup don't resize
// them. With the default margins that is 200 mm, or 566 points. References to earlier cells end
// here.
void TPdfDocument::Reset() {
    header_ = std::make_unique<TPdfCell>(BodyWidth());
    footer_ = std::make_unique<TPdfCell>(BodyWidth());
    bodies_.clear();
}

// Makes the bodies before the index too. Those left empty have no height, and Save gives them no
// page.
TPdfCell& TPdfDocument::Body(int index) {
    while (BodyCount() <= index)
        bodies_.push_back(std::make_unique<TPdfCell>(BodyWidth()));
    return *bodies_[size_t(index)];
}

void TPdfDocument::Save(QIODevice& device) const {
    if (FileName.isEmpty())
        throw EError("FileName property is not assigned");
    QPdfWriter writer(&device);
    // At 72 dots per inch one unit of the painter is one point, so the layout's numbers and pixel
    // font sizes go through unscaled.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator("Morvane");
    writer.setTitle(Title);
    // From here on heights and lines are kept, so nothing below may change the tree.
    const TSaving frozen;
    QPainter painter;
    if (!painter.begin(&writer))
        throw EFileError(QString("Cannot write the PDF file \"%1\"").arg(FileName));
    const double top = MmToPoints(Setup.Top), left = MmToPoints(Setup.Left);
    const double usable =
        MmToPoints(Setup.PageHeight - Setup.Bottom - Setup.Top) - header_->ContentHeight() - footer_->ContentHeight();
    // The writer opens with its first page ready; a new one is asked for only before the later
    // pages.
    bool first = true;
    for (const auto& body : bodies_) {
        const int height = body->ContentHeight();
        if (height == 0)
            continue;
        std::vector<double> breaks;
        {
            // A dry run on a picture finds the places where a page may end.
            QImage scratch(1, 1, QImage::Format_RGB32);
            // This painter has no clip, so every row and line is visited and none of the breaks is
            // missed.
            QPainter measure(&scratch);
            body->Paint(&measure, 0, 0, breaks);
        }
        // Neighbouring cells and nested tables note their breaks out of order, and the search
        // below needs them sorted.
        std::sort(breaks.begin(), breaks.end());
        // With 800 usable, a height of 1500 and breaks at 300, 780 and 1100, the first page ends
        // at 780 and the second takes the rest.
        for (double start = 0; start < height;) {
            double end = start + usable;
            if (end < height) {
                const auto fit = std::upper_bound(breaks.begin(), breaks.end(), end);
                // The break must lie past the start, or the page would make no headway. When none
                // does, as in a picture taller than a page, the cut falls at the full page.
                if (fit != breaks.begin() && *std::prev(fit) > start + 1)
                    end = *std::prev(fit);
            }
            if (!first && !writer.newPage())
                throw EFileError(QString("Cannot write the PDF file \"%1\"").arg(FileName));
            first = false;
            if (body->Background.isValid())
                painter.fillRect(QRectF(0, 0, writer.width(), writer.height()), body->Background);
            painter.save();
            // Hides the rows past the break, which the next page shows, and tells Paint which
            // parts it can skip.
            painter.setClipRect(QRectF(0, top, writer.width(), end - start));
            std::vector<double> ignored;
            // Moves the body up so that its height "start" lands on the top margin.
            body->Paint(&painter, left, top - start, ignored);
            painter.restore();
            start = end;
        }
    }
    if (!painter.end())
        throw EFileError(QString("Cannot write the PDF file \"%1\"").arg(FileName));
}

} // namespace morvane
