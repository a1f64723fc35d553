/*
 * Shows lines of text in fixed cells between two rulers and lets the user add, drag and delete
 * column borders and select the column between two of them. Border n is the left edge of character
 * n; BorderX turns it into a pixel and Snap turns a pixel back into the nearest border, both
 * counting the scroll position in characters. A border being dragged leaves borders_ and lives in
 * drag_ until the button is released. Only SetSelection reports a new selection; SelectRange and
 * dragging change it silently, and a drag reports its border instead.
 */
#include "pages/import/fixed_width/text_viewer.h"

#include "import/readers/source_file.h"
#include "import/readers/text/text_scanner.h"
#include "widgets/guard.h"
#include "widgets/palettes.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace morvane {

namespace {

constexpr int kRulerHeight = 28;
constexpr int kTextMargin = 3;
constexpr int kGrabDistance = 3;
constexpr int kPageStep = 10;
constexpr int kShortMark = 4;
constexpr int kLongMark = 8;
constexpr double kSelectionTint = 0.3;

int EndOf(TFixedWidthRange range) {
    return range.Offset + range.Width;
}

// The bars count characters or lines, not pixels. With 80 lines the last value is 79, which puts
// the last line at the top; a bar that is not needed gets the range 0 to 0, which also scrolls
// back to the start.
void SetScrollRange(QScrollBar& bar, bool needed, int count) {
    bar.setRange(0, needed ? count - 1 : 0);
    bar.setPageStep(kPageStep);
}

} // namespace

TDocImportTXTViewer::TDocImportTXTViewer(QWidget* parent) : QAbstractScrollArea(parent), textFont_("Courier New", 10) {
    textFont_.setStyleHint(QFont::Monospace);
    // Without tracking, moves would arrive only while a button is held, and the cursor could not
    // change over a border.
    viewport()->setMouseTracking(true);
}

void TDocImportTXTViewer::LoadFromFile(const QString& fileName, int codePage, int lineLimit) {
    // Checked before the old lines are cleared, so a missing file leaves the text that is shown.
    CheckSourceFileExists(fileName);
    TTextScanner scanner(TextFileChunks(fileName, codePage));
    lines_.clear();
    longestLine_ = 0;
    // A limit of zero or less reads the whole file.
    while ((lineLimit <= 0 || lines_.size() < lineLimit) && scanner.SkipLineBreaks()) {
        std::u16string line;
        scanner.ReadUntil(line, IsLineBreak);
        // Tabs are expanded before the line is measured, because offsets and the scroll range
        // count cells on screen.
        lines_.append(ExpandTabs(QString::fromStdU16String(line)));
        longestLine_ = std::max(longestLine_, int(lines_.last().size()));
    }
    UpdateScrollBars();
    viewport()->update();
}

void TDocImportTXTViewer::AddBorderAt(int border) {
    borders_.insert(border);
    viewport()->update();
}

void TDocImportTXTViewer::SelectRange(TFixedWidthRange range) {
    // A range is selectable only between borders that exist; otherwise the selection becomes
    // empty.
    const bool exists = range.IsValid() && borders_.contains(range.Offset) && borders_.contains(EndOf(range));
    selection_ = exists ? range : TFixedWidthRange();
    viewport()->update();
}

// With cells 8 pixels wide and no scrolling, border 0 is at 8 and border 5 at 48; scrolled by 2,
// border 5 is at 32.
int TDocImportTXTViewer::BorderX(int border) const {
    // One empty cell before the text leaves room to take hold of the first border.
    return (border + 1 - horizontalScrollBar()->value()) * CharWidth();
}

int TDocImportTXTViewer::CharWidth() const {
    // At least 1, because Snap divides by it.
    return std::max(QFontMetrics(textFont_).horizontalAdvance(u'A'), 1);
}

int TDocImportTXTViewer::LineHeight() const {
    return QFontMetrics(textFont_).height() + 1;
}

QRect TDocImportTXTViewer::TextBand() const {
    return viewport()->rect().adjusted(0, kRulerHeight, 0, -kRulerHeight);
}

// Rounds to the nearest border. With cells 8 pixels wide and no scrolling, 44 gives (44 + 3) / 8 -
// 1 = 4 and 45 gives 5. The empty cell at the left edge gives -1, so callers must test for it or
// clamp it.
int TDocImportTXTViewer::Snap(int x) const {
    const int cell = (std::max(x, 0) + (CharWidth() - 1) / 2) / CharWidth();
    return cell - 1 + horizontalScrollBar()->value();
}

// The nearest border must exist and lie within the grab distance: for border 5 at pixel 48 that is
// 45 to 51.
std::optional<int> TDocImportTXTViewer::BorderNear(int x) const {
    const int border = Snap(x);
    const bool isNear = borders_.contains(border) && std::abs(BorderX(border) - x) <= kGrabDistance;
    return isNear ? std::optional(border) : std::nullopt;
}

void TDocImportTXTViewer::UpdateScrollBars() {
    const int lineCount = int(lines_.size());
    // The two extra cells are the empty one before the text and one after the longest line.
    SetScrollRange(*horizontalScrollBar(), (longestLine_ + 2) * CharWidth() > viewport()->width(), longestLine_);
    SetScrollRange(*verticalScrollBar(), lineCount * LineHeight() + kTextMargin > TextBand().height(), lineCount);
}

void TDocImportTXTViewer::resizeEvent(QResizeEvent*) {
    UpdateScrollBars();
}

void TDocImportTXTViewer::SetSelection(TFixedWidthRange range) {
    viewport()->update();
    // The new range is already in place when the handler runs, so it can read it from the viewer.
    // Setting the same range again fires nothing.
    if (std::exchange(selection_, range) != range)
        Fire(OnSelectionChanged);
}

void TDocImportTXTViewer::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || drag_)
        return;
    RunGuarded([&] {
        if (const std::optional<int> border = BorderNear(event->pos().x())) {
            // The border is taken out of the set for the length of the drag, so that it does not
            // count as a collision with itself. OnDragStarted comes before any move, which gives
            // the owner time to remember its ranges.
            borders_.erase(*border);
            drag_ = {*border, *border};
            Fire(OnDragStarted);
        } else {
            ToggleColumnAt(event->pos().x());
        }
    });
}

void TDocImportTXTViewer::ToggleColumnAt(int x) {
    // Finds the first border to the right of the click; the one before it is the left edge. With
    // borders 0, 10 and 15, a click on character 12 selects offset 10 and width 5. Before the
    // first border or after the last there is no column to select.
    const auto right = std::ranges::find_if(borders_, [&](int border) { return BorderX(border) > x; });
    if (right == borders_.begin() || right == borders_.end())
        return;
    const int left = *std::prev(right);
    const bool wasSelected = selection_.IsValid() && (selection_.Offset == left || EndOf(selection_) == *right);
    SetSelection(wasSelected ? TFixedWidthRange() : TFixedWidthRange{left, *right - left});
}

void TDocImportTXTViewer::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The first press of a double click has already been handled as a single click, so it may have
    // toggled the column here. A border placed inside the selected column splits it, and the
    // selection is dropped.
    RunGuarded([&] {
        if (const std::optional<int> existing = BorderNear(event->pos().x())) {
            DeleteBorder(*existing);
        } else if (const int border = Snap(event->pos().x()); border >= 0) {
            AddBorderAt(border);
            if (border > selection_.Offset && border < EndOf(selection_))
                SetSelection({});
        }
    });
}

void TDocImportTXTViewer::DeleteBorder(int border) {
    // The selection goes first, since it cannot outlast one of its own borders.
    if (border == selection_.Offset || border == EndOf(selection_))
        SetSelection({});
    borders_.erase(border);
    viewport()->update();
    Fire(OnBorderDeleted, border);
}

// Without a drag only the cursor changes. During one, a step is taken only when the pointer
// reaches another border position, and the empty cell at the left is refused.
void TDocImportTXTViewer::mouseMoveEvent(QMouseEvent* event) {
    const int x = event->pos().x();
    if (!drag_)
        viewport()->setCursor(BorderNear(x) ? Qt::SplitHCursor : Qt::ArrowCursor);
    else if (Snap(x) >= 0 && Snap(x) != drag_->To)
        RunGuarded([&] { DragTo(Snap(x)); });
}

void TDocImportTXTViewer::DragTo(int border) {
    // The previous position tells which edge of the selection follows: with offset 10 and width 5,
    // dragging 10 to 12 gives offset 12 and width 3.
    const int previous = std::exchange(drag_->To, border);
    if (selection_.Offset == previous)
        selection_ = {border, EndOf(selection_) - border};
    else if (EndOf(selection_) == previous)
        selection_.Width = border - selection_.Offset;
    // A selection that is squeezed to nothing, or whose moving border meets another, is dropped
    // and does not return later in the drag.
    if (!selection_.IsValid() || borders_.contains(border))
        selection_ = {};
    viewport()->update();
    Fire(OnBorderMoved, drag_->From, border);
    if (borders_.contains(border))
        Fire(OnBordersCollided, border);
}

void TDocImportTXTViewer::mouseReleaseEvent(QMouseEvent* event) {
    // A border that is dropped on another one becomes that one.
    if (event->button() == Qt::LeftButton && drag_)
        AddBorderAt(std::exchange(drag_, std::nullopt)->To);
}

// The order matters: the tint lies under the text, and the rulers come last to cover a bottom line
// that reaches past the text band.
void TDocImportTXTViewer::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    if (selection_.IsValid()) {
        painter.fillRect(BorderX(selection_.Offset), TextBand().top(), selection_.Width * CharWidth(),
                         TextBand().height(),
                         Blend(palette().base().color(), palette().highlight().color(), kSelectionTint));
    }
    PaintLines(painter);
    PaintBorders(painter);
    PaintRuler(painter, Qt::TopEdge);
    PaintRuler(painter, Qt::BottomEdge);
}

void TDocImportTXTViewer::PaintLines(QPainter& painter) const {
    painter.setFont(textFont_);
    painter.setPen(palette().text().color());
    // Snap(0) is -1 when not scrolled, hence the clamp. Scrolled by 7 it gives 6, whose character
    // starts at pixel 0.
    const int first = std::max(Snap(0), 0);
    const int last = Snap(viewport()->width());
    int top = TextBand().top() + kTextMargin;
    for (int row = verticalScrollBar()->value(); row < lines_.size() && top < TextBand().bottom(); ++row) {
        // Each character is put in its own cell, since a fallback font need not have the same pitch.
        for (int offset = first; offset <= last && offset < lines_[row].size(); ++offset)
            painter.drawText(BorderX(offset), top + painter.fontMetrics().ascent(), lines_[row].at(offset));
        top += LineHeight();
    }
}

void TDocImportTXTViewer::PaintBorders(QPainter& painter) const {
    const auto paint = [&](int border) {
        painter.drawLine(BorderX(border), TextBand().top(), BorderX(border), TextBand().bottom());
    };
    painter.setPen(palette().highlight().color());
    std::ranges::for_each(borders_, paint);
    // The dragged border is not in borders_, so it has to be drawn separately.
    if (drag_)
        paint(drag_->To);
}

void TDocImportTXTViewer::PaintRuler(QPainter& painter, Qt::Edge edge) const {
    const bool isTop = edge == Qt::TopEdge;
    const QRect ruler(0, isTop ? 0 : TextBand().bottom() + 1, viewport()->width(), kRulerHeight);
    // The baseline is the side next to the text, and the marks point away from it towards the
    // numbers.
    const int baseline = isTop ? ruler.bottom() : ruler.top();
    const int outwards = isTop ? -1 : 1;
    const QRect numbers = isTop ? ruler.adjusted(0, 0, 0, -kLongMark) : ruler.adjusted(0, kLongMark, 0, 0);
    painter.fillRect(ruler, palette().window());
    painter.setFont(QFont("Arial", 8));
    painter.setPen(MutedTextColor(palette()));
    painter.drawLine(0, baseline, ruler.right(), baseline);
    for (int border = std::max(Snap(0), 0); BorderX(border) <= ruler.right(); ++border) {
        const int x = BorderX(border);
        // Every fifth mark is long and every tenth has a number: 5 gets a long mark only, 10 gets
        // both.
        painter.drawLine(x, baseline, x, baseline + outwards * (border % 5 == 0 ? kLongMark : kShortMark));
        // The rectangle is one pixel wide, so centring without clipping puts the number exactly
        // over its mark.
        if (border % 10 == 0)
            painter.drawText(QRect(x, numbers.top(), 1, numbers.height()), Qt::AlignCenter | Qt::TextDontClip,
                             QString::number(border));
    }
}

} // namespace morvane
