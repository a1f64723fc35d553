/*
 * Paints the previews of the style editors: Excel cell formats, border lines and fill patterns,
 * and RTF styles. An Excel sample is built in layers, with the fill first, then the text with its
 * underline, then the borders. Patterns and line styles come from tables indexed by the
 * enumerations, so both must keep the same order. TSampleBox is the widget that hosts such a
 * painter: it draws the frame and calls the given function for the inside.
 */
#include "pages/export/styles/sample_painters.h"

#include "core/localization/localizer.h"
#include "widgets/palettes.h"

#include <QPainter>

namespace morvane {

namespace {

constexpr char kSampleText[] = "Aa Zz";
constexpr int kSampleHeight = 84;
constexpr int kTextMargin = 5;
constexpr int kBorderInset = 2;
constexpr int kLineSampleMargin = 10;
constexpr int kFigureSize = 4;

/// The 4 by 4 pixels of each pattern: one hexadecimal digit per row, from the top, with the leftmost pixel highest.
constexpr quint16 kFigures[] = {0x0000, 0x0000, 0xA5A5, 0x7D7D, 0x8282, 0xFF00, 0xCCCC, 0xC639, 0x36C9, 0xCC33,
                                0xFCF3, 0xF000, 0x8888, 0x8421, 0x1248, 0xF888, 0xA4A1, 0x8020, 0x8000};
// A pattern added at the end of the enumeration without a figure fails to compile here instead of
// reading past the table.
static_assert(std::size(kFigures) == ptThinThinSpots + 1);

// The values index the dash tables below, which need one entry for each stroke, in this order. The
// double stroke has no dashes, as it is drawn as two solid lines.
enum TStroke { skSolid, skDashed, skDotted, skHair, skDashDot, skDashDotDot, skDouble };

struct TLineLook {
    int Width;
    TStroke Stroke;
};

/// In the order of TxlsBorderStyle.
constexpr TLineLook kLineLooks[] = {{0, skSolid},   {1, skSolid},      {2, skSolid},      {1, skDashed}, {1, skDotted},
                                    {3, skSolid},   {1, skDouble},     {1, skHair},       {2, skDashed}, {1, skDashDot},
                                    {2, skDashDot}, {1, skDashDotDot}, {2, skDashDotDot}, {2, skDashDot}};
static_assert(std::size(kLineLooks) == bstSlantedDashDot + 1);

/// The lengths of dashes and gaps in pixels, by stroke; none for a solid line.
using TDashes = QList<QList<qreal>>;
const TDashes kCellDashes = {{}, {10, 5}, {2, 3}, {1, 2}, {10, 5, 2, 5}, {10, 5, 2, 5, 2, 5}, {}};
const TDashes kListDashes = {{}, {7, 7}, {3, 3}, {2, 2}, {7, 4, 3, 4}, {7, 4, 3, 4, 3, 4}, {}};

void DrawStyledLine(QPainter& painter, const QLine& line, TxlsBorderStyle style, const QColor& color,
                    const TDashes& dashes) {
    // The table gives this style a width of 0, which Qt would draw as a line one pixel wide, so it
    // has to be left out here.
    if (style == bstNone)
        return;
    const TLineLook look = kLineLooks[style];
    QPen pen(color, look.Width, Qt::SolidLine, Qt::FlatCap);
    QList<qreal> pattern = dashes[look.Stroke];
    // Qt counts dashes in units of the pen's width. A dash of 10 pixels with a pen of width 2
    // becomes 5, which Qt draws as 10 pixels again. An empty pattern leaves the pen solid.
    for (qreal& length : pattern)
        length /= look.Width;
    pen.setDashPattern(pattern);
    painter.setPen(pen);
    if (look.Stroke == skDouble) {
        // The two lines lie one pixel to either side of the given one, above and below a
        // horizontal line or left and right of a vertical one, which leaves a gap of one pixel
        // between them.
        const QPoint across = line.dy() == 0 ? QPoint(0, 1) : QPoint(1, 0);
        painter.drawLines(QList{line.translated(-across), line.translated(across)});
    } else {
        painter.drawLine(line);
    }
}

void DrawCellBorders(QPainter& painter, const QRect& box, const TxlsBorders& borders) {
    // The inset keeps the widest line inside the box: 3 pixels wide, it reaches one pixel beyond
    // its centre.
    const QRect frame = box.adjusted(kBorderInset, kBorderInset, -kBorderInset, -kBorderInset);
    const auto draw = [&](const TxlsBorder& border, QPoint from, QPoint to) {
        DrawStyledLine(painter, {from, to}, border.Style, XLSColorToRGB(border.Color), kCellDashes);
    };
    draw(borders.Top, frame.topLeft(), frame.topRight());
    draw(borders.Bottom, frame.bottomLeft(), frame.bottomRight());
    draw(borders.Left, frame.topLeft(), frame.bottomLeft());
    draw(borders.Right, frame.topRight(), frame.bottomRight());
}

// Both tables are indexed by the enumerators, so the horizontal value must be below 5 and the
// vertical one below 4. Alignments that have no counterpart in this short sample are drawn at the
// left or at the top.
Qt::Alignment ToAlignment(const TxlsAlignment& alignment) {
    constexpr Qt::AlignmentFlag kHorizontal[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                 Qt::AlignLeft};
    constexpr Qt::AlignmentFlag kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom, Qt::AlignTop};
    return kHorizontal[alignment.Horizontal] | kVertical[alignment.Vertical];
}

bool IsDouble(TxlsFontUnderline underline) {
    return underline == fulDouble || underline == fulDoubleAccounting;
}

void DrawUnderline(QPainter& painter, const QRect& text, TxlsFontUnderline underline) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int size = metrics.lineWidth();
    // The accounting underlines are broken in the middle. This comparison needs them to come after
    // the plain ones in the enumeration.
    const int gap = underline >= fulSingleAccounting ? 4 * size : 0;
    // For a text 41 wide and a line width of 1, the gap is 4 and the left piece 18; the right
    // piece starts at 22 and takes the remaining 19. Without a gap the pieces of 20 and 21 meet.
    const int left = (text.width() - gap) / 2;
    int y = text.top() + metrics.ascent() + metrics.underlinePos();
    // The second line starts one free pixel below the first.
    for (int line = IsDouble(underline) ? 2 : 1; line > 0; --line, y += size + 1) {
        painter.fillRect(text.left(), y, left, size, painter.pen().color());
        painter.fillRect(text.left() + left + gap, y, text.width() - left - gap, size, painter.pen().color());
    }
}

void DrawCellText(QPainter& painter, const QRect& box, const TxlsFormat& format) {
    TExportFont font = format.Font.ToFont();
    // The underline is drawn by hand below, since QFont knows only a single one.
    font.Style.Underline = false;
    painter.setFont(ToScreenFont(font));
    painter.setPen(XLSColorToRGB(format.Font.Color));
    // Reserves room at the bottom for the second line, so that it is not pushed into the margin
    // when the text is aligned to the bottom.
    const int secondLine = IsDouble(format.Font.Underline) ? painter.fontMetrics().lineWidth() + 1 : 0;
    const QRect room = box.adjusted(kTextMargin, kTextMargin, -kTextMargin, -kTextMargin - secondLine);
    QRect text;
    // Also returns the rectangle that the text really takes up, which the underline follows.
    painter.drawText(room, int(ToAlignment(format.Alignment)), kSampleText, &text);
    if (format.Font.Underline != fulNone)
        DrawUnderline(painter, text, format.Font.Underline);
}

} // namespace

QColor XLSColorToRGB(int colorIndex) {
    // Indexes wrap at 128, so 130 is read as entry 2; what still lies beyond the palette is shown
    // black.
    const int entry = colorIndex % 128;
    return ToQColor(XLSColorToColor(entry < kXlsColorCount ? TxlsColor(entry) : clrBlack));
}

QFont ToScreenFont(const TExportFont& font) {
    // QFont accepts only sizes above zero, so a size of 0 is raised to 1.
    QFont screen(font.Name, std::max(font.Size, 1), font.Style.Bold ? QFont::Bold : QFont::Normal, font.Style.Italic);
    screen.setUnderline(font.Style.Underline);
    screen.setStrikeOut(font.Style.StrikeOut);
    return screen;
}

// The fill covers the whole box and so must come first; the borders come last and lie over the
// text.
void DrawXLSFormatSample(QPainter& painter, const QRect& box, const TxlsFormat& format) {
    DrawXLSFillSample(painter, box, format.Fill);
    DrawCellText(painter, box, format);
    DrawCellBorders(painter, box, format.Borders);
}

void DrawXLSBorderSample(QPainter& painter, const QRect& box, TxlsBorderStyle style) {
    if (style == bstNone)
        painter.drawText(box, Qt::AlignCenter, LookupLangString("langNone", "None"));
    const int y = box.center().y();
    // Draws nothing for bstNone, so the word written above stands alone.
    DrawStyledLine(painter, {box.left() + kLineSampleMargin, y, box.right() - kLineSampleMargin, y}, style,
                   painter.pen().color(), kListDashes);
}

void DrawXLSFillPatternSample(QPainter& painter, TxlsPattern pattern, QPoint corner) {
    for (int pixel = 0; pixel < kFigureSize * kFigureSize; ++pixel) {
        // The highest bit is the top left pixel, and the bits go on row by row. Pixel 6 tests
        // 0x0200 and lies at column 2 of row 1.
        if (kFigures[pattern] & (0x8000 >> pixel))
            painter.drawPoint(corner + QPoint(pixel % kFigureSize, pixel / kFigureSize));
    }
}

void DrawXLSFillSample(QPainter& painter, const QRect& box, const TxlsFill& fill) {
    QImage tile(kFigureSize, kFigureSize, QImage::Format_RGB32);
    tile.fill(XLSColorToRGB(fill.Background));
    {
        // The inner painter must end before the tile is used, hence the block.
        QPainter figure(&tile);
        figure.setPen(XLSColorToRGB(fill.Foreground));
        DrawXLSFillPatternSample(figure, fill.Pattern, {});
    }
    // The image becomes a texture brush, which repeats the tile over the box.
    painter.fillRect(box, tile);
}

void DrawRTFStyleSample(QPainter& painter, const QRect& box, const TrtfStyle& style) {
    painter.fillRect(box, ToQColor(style.AllowBackground ? style.BackgroundColor : clWhite));
    painter.setFont(ToScreenFont(style.Font));
    // The highlight covers just the rectangle of the text, cut to the box. The font must be set
    // before this, as the rectangle is measured with it.
    if (style.AllowHighlight && style.HighlightColor != style.BackgroundColor)
        painter.fillRect(painter.boundingRect(box, Qt::AlignCenter, kSampleText) & box, ToQColor(style.HighlightColor));
    painter.setPen(ToQColor(style.Font.Color));
    painter.drawText(box, Qt::AlignCenter, kSampleText);
}

TSampleBox::TSampleBox(TPaint paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {
    setMinimumHeight(kSampleHeight);
}

void TSampleBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Fills the whole widget with the line colour; what the inner box leaves uncovered is the
    // frame of one pixel.
    painter.fillRect(rect(), LineColor(palette()));
    const QRect box = rect().adjusted(1, 1, -1, -1);
    // Keeps the given function from painting over the frame.
    painter.setClipRect(box);
    // A disabled box stays blank, and the function is not called.
    if (!isEnabled()) {
        painter.fillRect(box, palette().window());
        return;
    }
    paint_(painter, box);
}

} // namespace morvane
