/*
 * Lays out, paints and hit-tests a title row above a scrolling list of field rows. The geometry of
 * rows comes from one grid: RowHeight follows the view's font, and RowRect places a row relative
 * to firstRow_, with the title in the slot just above. Painting, RowAt and FieldY read that grid,
 * so a change to it moves them together. SetBounds and SetCurrent end in Scroll(0), which brings
 * firstRow_ back into range and asks for a repaint. Ticks are not stored here: the query is asked
 * for them at each paint.
 */
#include "tools/query_builder/table_box.h"

#include "core/sql/sql_names.h"
#include "widgets/palettes.h"

#include <QPainterPath>
#include <QStyleOptionButton>

namespace morvane {
namespace {

constexpr int kPadding = 6;
constexpr int kRadius = 5;
constexpr int kNaturalRows = 10;
constexpr int kLeastWidth = 130;
constexpr int kWidestNatural = 280;

} // namespace

TTableBox::TTableBox(TBuilderQuery& query, int table, QStringList fields, const QWidget& view, QColor color)
    : query_(query), table_(table), fields_(std::move(fields)), view_(view), color_(color),
      bounds_(query.Tables[table].Bounds) {
    // Whether or not the caller's list has "*", it ends up exactly once and at row 0, so the list
    // is never empty.
    fields_.removeAll("*");
    fields_.prepend("*");
}

QString TTableBox::Title() const {
    const TQueryTable& table = query_.Tables[table_];
    const QString name = UnquoteQualifiedName(table.Name);
    return table.Alias.isEmpty() ? name : UnquoteIdentifier(table.Alias) + " (" + name + u')';
}

int TTableBox::RowHeight() const {
    return view_.fontMetrics().height() + kPadding;
}

int TTableBox::VisibleRows() const {
    // One row is taken off for the title. With rows of 20 pixels, a height of 226 gives 220 / 20 -
    // 1 = 10. A box too low for a row still counts one, which SetCurrent needs for a valid clamp.
    return std::max((Bounds().height() - kPadding) / RowHeight() - 1, 1);
}

QRect TTableBox::RowRect(int row) const {
    const QRect bounds = Bounds();
    // Row firstRow_ - 1 falls on the title's slot, which FieldY uses.
    return {bounds.left(), bounds.top() + (row - firstRow_ + 1) * RowHeight() + kPadding / 2, bounds.width(),
            RowHeight()};
}

QSize TTableBox::NaturalSize() const {
    int width = 0;
    for (const QString& text : fields_ + QStringList{Title()})
        width = std::max(width, view_.fontMetrics().horizontalAdvance(text));
    const int rows = std::min(int(fields_.size()), kNaturalRows);
    // The height is the inverse of VisibleRows, so a box of this size shows exactly `rows` fields.
    // The two extra row heights in the width leave room for the tick and the padding.
    return {std::clamp(width + 2 * RowHeight(), kLeastWidth, kWidestNatural), (rows + 1) * RowHeight() + kPadding};
}

void TTableBox::SetBounds(const QRect& bounds) {
    // Qt must hear of the change while boundingRect still returns the old rectangle, or its index
    // of the scene goes stale.
    prepareGeometryChange();
    // The box cannot leave the scene's positive quarter, nor shrink below its title and one field.
    bounds_ = {QPoint(std::max(bounds.x(), 0), std::max(bounds.y(), 0)),
               bounds.size().expandedTo({kLeastWidth, 2 * RowHeight() + kPadding})};
    query_.Tables[table_].Bounds = bounds_;
    // A taller box shows more rows, so the old firstRow_ may now lie too far down.
    Scroll(0);
}

int TTableBox::RowAt(const QPointF& point) const {
    for (int row = firstRow_; row < std::min<qsizetype>(fields_.size(), firstRow_ + VisibleRows()); ++row) {
        if (RowRect(row).contains(point.toPoint()))
            return row;
    }
    return -1;
}

bool TTableBox::IsOnTick(const QPointF& point) const {
    // RowAt rules out the title and points left of the box, so only the right limit is tested
    // here.
    return RowAt(point) >= 0 && point.x() < Bounds().left() + RowHeight() + kPadding;
}

bool TTableBox::IsOnCorner(const QPointF& point) const {
    // The distance is the sum of both offsets and counts outside the box too: 10 across and 7 down
    // is 17 and hits, 10 and 8 misses.
    return (Bounds().bottomRight() - point).manhattanLength() < 3 * kPadding;
}

qreal TTableBox::FieldY(const QString& field) const {
    const auto found = std::ranges::find_if(fields_, [&](const QString& own) { return SameSQLName(own, field); });
    const int row = found == fields_.end() ? -1 : int(found - fields_.begin());
    // A field that is unknown or scrolled off above gets the title's slot; one scrolled off below
    // is held at the bottom edge.
    return std::min(RowRect(std::max(row, firstRow_ - 1)).center().y(), Bounds().bottom() - kPadding / 2);
}

void TTableBox::SetCurrent(bool current, int row) {
    current_ = current;
    currentRow_ = std::min(row, int(fields_.size()) - 1);
    setZValue(current);
    // Scrolls no further than needed to show the row: with 10 visible rows and firstRow_ at 0, row
    // 14 moves firstRow_ to 5.
    if (currentRow_ >= 0)
        firstRow_ = std::clamp(firstRow_, currentRow_ - VisibleRows() + 1, currentRow_);
    Scroll(0);
}

void TTableBox::Scroll(int rows) {
    firstRow_ = std::clamp(firstRow_ + rows, 0, std::max(int(fields_.size()) - VisibleRows(), 0));
    update();
}

QRectF TTableBox::boundingRect() const {
    // The extra pixel on each side covers the outline, which is stroked along the edge.
    return Bounds().adjusted(-1, -1, 1, 1);
}

void TTableBox::PaintRow(QPainter& painter, int row) const {
    const QPalette& palette = view_.palette();
    const QRect rect = RowRect(row);
    if (row == currentRow_)
        painter.fillRect(rect, Blend(palette.base().color(), palette.highlight().color(), 0.2));

    QStyleOptionButton tick;
    tick.initFrom(&view_);
    tick.state =
        QStyle::State_Enabled | (query_.IsSelected(table_, fields_[row]) ? QStyle::State_On : QStyle::State_Off);
    const int side = view_.style()->pixelMetric(QStyle::PM_IndicatorWidth);
    tick.rect = {rect.left() + kPadding, rect.center().y() - side / 2 + 1, side, side};
    view_.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &tick, &painter);

    const QRect text = rect.adjusted(side + 2 * kPadding, 0, -kPadding, 0);
    painter.setPen(palette.text().color());
    painter.drawText(text, Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(UnquoteIdentifier(fields_[row]), Qt::ElideRight, text.width()));
}

void TTableBox::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QPalette& palette = view_.palette();
    const QColor accent = palette.highlight().color();
    const QRect bounds = Bounds();
    QPainterPath outline;
    outline.addRoundedRect(QRectF(bounds).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);

    painter->save();
    painter->setClipPath(outline);
    painter->fillRect(bounds, color_.isValid() ? color_ : palette.base().color());
    // The last page may hold fewer fields than there is room for.
    const int shown = std::min(int(fields_.size()) - firstRow_, VisibleRows());
    for (int row = firstRow_; row < firstRow_ + shown; ++row)
        PaintRow(*painter, row);
    if (shown < fields_.size()) {
        // The bar maps the whole list onto the height of the shown rows. With 40 fields, 10 shown
        // and rows of 20 pixels, a field takes 5 pixels, so the bar is 50 high and starts 5 lower
        // for each row scrolled.
        const qreal step = qreal(shown * RowHeight()) / qreal(fields_.size());
        painter->fillRect(QRectF(bounds.right() - 4, RowRect(firstRow_).top() + firstRow_ * step, 3, shown * step),
                          MutedTextColor(palette));
    }

    const QRect title(bounds.topLeft(), QSize(bounds.width(), RowHeight()));
    painter->fillRect(title, current_ ? accent : Blend(palette.base().color(), accent, 0.25));
    QFont bold = painter->font();
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen((current_ ? palette.highlightedText() : palette.text()).color());
    painter->drawText(title.adjusted(kPadding, 0, 0, 0), Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(Title(), Qt::ElideRight, title.width() - 2 * kPadding));
    // Drops the clip before the outline is stroked, since the clip would cut off the outer half of
    // the line. The bold font goes with it.
    painter->restore();

    painter->strokePath(outline, QPen(current_ ? accent : LineColor(palette)));
    painter->setPen(MutedTextColor(palette));
    painter->drawLine(bounds.bottomRight() - QPoint(kPadding + 2, 2), bounds.bottomRight() - QPoint(2, kPadding + 2));
}

} // namespace morvane
