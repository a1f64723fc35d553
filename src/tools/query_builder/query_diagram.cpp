/*
 * Shows the tables of one query as boxes in a graphics scene and paints their links behind them.
 * Box i stands for table i of the query, and ShowQuery rebuilds all boxes to keep that true.
 * Mouse, keyboard and menu commands alter the query directly and then call Changed, whose handler
 * is expected to show the query again. That deletes the boxes, so no pointer or reference to a box
 * may be used after Changed.
 */
#include "tools/query_builder/query_diagram.h"

#include "core/localization/localizer.h"
#include "gui/common/menus.h"
#include "gui/common/messages.h"
#include "tools/query_builder/table_box.h"
#include "widgets/palettes.h"

#include <QPainterPathStroker>

namespace morvane {
namespace {

// Two of these serve twice: kMargin is also the width of the zone in which a link can be hit, and
// kKeyStep also pads the label on a link.
constexpr int kMargin = 16;
constexpr int kGap = 120;
constexpr int kBend = 40;
constexpr int kKeyStep = 10;

} // namespace

TQueryDiagram::TQueryDiagram(QWidget* parent) : QGraphicsView(parent) {
    setScene(new QGraphicsScene(this));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHint(QPainter::Antialiasing);
    // Links belong to the background and not to any item, so moving a box would otherwise repaint
    // only the box's own area and leave stale pieces of curves.
    setViewportUpdateMode(FullViewportUpdate);
    setAcceptDrops(false);
}

void TQueryDiagram::ShowQuery(TBuilderQuery* query) {
    // The focus survives only if the same query is shown again. It has to be read here, before the
    // boxes are deleted.
    const bool same = query == query_ && currentTable_ >= 0 && currentTable_ < boxes_.size();
    const int row = same ? boxes_[currentTable_]->CurrentRow() : -1;
    // Every change shows the query anew, which must not scroll a long list of fields away from under the mouse.
    QList<int> firstRows;
    // Scroll positions are matched by index, so they are dropped when the number of tables has
    // changed; the boxes then start at row 0.
    if (query && query == query_ && boxes_.size() == std::ssize(query->Tables))
        std::ranges::transform(boxes_, std::back_inserter(firstRows), &TTableBox::FirstRow);
    // This deletes the boxes, so the pointers in the list are stale until the next line empties
    // it.
    scene()->clear();
    boxes_.clear();
    query_ = query;
    drag_ = TDrag::None;
    for (int i = 0; query && i < std::ssize(query->Tables); ++i) {
        // OnGetFields has to be set before a query with tables is shown, as calling an empty
        // std::function throws.
        auto* box = new TTableBox(*query, i, OnGetFields(query->Tables[i]), *this, tableColor_);
        scene()->addItem(box);
        // Place measures the boxes already in the list, so this one joins the list only
        // afterwards.
        Place(*box);
        box->Scroll(firstRows.value(i));
        boxes_ += box;
    }
    Focus(same && currentTable_ < boxes_.size() ? currentTable_ : -1, row);
}

void TQueryDiagram::Place(TTableBox& box) {
    QRect bounds = box.Bounds();
    // All zeros means a table that was never placed. A box at 50,30 without a size keeps its
    // corner and gets its natural size; one at 0,0 with a size keeps both.
    const bool hasPlace = !bounds.topLeft().isNull() || !bounds.isEmpty();
    if (bounds.isEmpty())
        bounds.setSize(box.NaturalSize());
    // A new box goes to the right of all earlier ones: the first to 16,16, and if that is 200 wide
    // its right edge is 215, so the next starts at 335.
    if (!hasPlace) {
        int left = kMargin;
        for (const TTableBox* other : std::as_const(boxes_))
            left = std::max(left, other->Bounds().right() + kGap);
        bounds.moveTo(left, kMargin);
    }
    box.SetBounds(bounds);
}

void TQueryDiagram::Focus(int table, int row) {
    currentTable_ = table;
    // The scene always includes its origin, even without boxes, and leaves a margin to the right
    // of and below each box. Callers also use Focus with an unchanged selection just to fit the
    // scene to moved boxes.
    QRect all(0, 0, 1, 1);
    for (int i = 0; i < boxes_.size(); ++i) {
        boxes_[i]->SetCurrent(i == table, i == table ? row : -1);
        all |= boxes_[i]->Bounds().adjusted(0, 0, kMargin, kMargin);
    }
    setSceneRect(all);
    viewport()->update();
}

void TQueryDiagram::Changed() {
    viewport()->update();
    RunGuarded([this] { Fire(OnChange); });
}

// The result is in viewport coordinates, so it takes scrolling into account. The table has to be a
// valid index.
QPoint TQueryDiagram::FieldPosition(int table, const QString& field) const {
    return mapFromScene(boxes_.at(table)->Bounds().center().x(), boxes_.at(table)->FieldY(field));
}

// Boxes are the only items ShowQuery adds, which is what the cast relies on. An empty spot gives a
// null item, which is not in the list, so the result is -1.
int TQueryDiagram::BoxAt(const QPointF& point) const {
    return int(boxes_.indexOf(static_cast<TTableBox*>(scene()->itemAt(point, {}))));
}

void TQueryDiagram::Toggle(int table, int row) {
    // The field is a reference into the box, so it is used up before Changed lets the box be
    // deleted.
    const QString& field = boxes_[table]->Fields()[row];
    query_->SetSelected(table, field, !query_->IsSelected(table, field));
    Changed();
}

void TQueryDiagram::mousePressEvent(QMouseEvent* event) {
    dragStart_ = dragEnd_ = mapToScene(event->pos());
    const int table = BoxAt(dragStart_);
    const int row = table < 0 ? -1 : boxes_[table]->RowAt(dragStart_);
    // Any button moves the focus, so a context menu opens for the box and row just pressed.
    Focus(table, row);
    if (table < 0 || event->button() != Qt::LeftButton)
        return;
    const TTableBox& box = *boxes_[table];
    boundsAtDragStart_ = box.Bounds();
    // The corner is tested first, then the tick. Toggle may delete the box, so nothing follows it,
    // and the drag state stays None. A row above 0 starts a link; row 0, or no row, moves the
    // whole box.
    if (box.IsOnCorner(dragStart_))
        drag_ = TDrag::Resize;
    else if (box.IsOnTick(dragStart_))
        Toggle(table, row);
    else
        drag_ = row > 0 ? TDrag::Link : TDrag::Move;
}

void TQueryDiagram::mouseMoveEvent(QMouseEvent* event) {
    if (drag_ == TDrag::None)
        return;
    dragEnd_ = mapToScene(event->pos());
    // The shift is measured from the press and applied to the bounds of that moment, so rounding
    // does not add up from event to event.
    const QPoint shift = (dragEnd_ - dragStart_).toPoint();
    if (drag_ == TDrag::Move)
        boxes_[currentTable_]->SetBounds(boundsAtDragStart_.translated(shift));
    else if (drag_ == TDrag::Resize)
        boxes_[currentTable_]->SetBounds(boundsAtDragStart_.adjusted(0, 0, shift.x(), shift.y()));
    viewport()->update();
}

void TQueryDiagram::mouseReleaseEvent(QMouseEvent* event) {
    // The release may be at a point no move event has reported, so it is handled as a last move
    // first.
    mouseMoveEvent(event);
    // The state is reset before anything else, so no later return or rebuild leaves a drag
    // running.
    const TDrag drag = std::exchange(drag_, TDrag::None);
    if (drag == TDrag::None)
        return;
    const TTableBox& source = *boxes_[currentTable_];
    // The scene rectangle stays fixed during a drag, which keeps the view from shifting under the
    // mouse; it is fitted to the new bounds here.
    Focus(currentTable_, source.CurrentRow());
    const int target = BoxAt(dragEnd_);
    const int row = target < 0 ? -1 : boxes_[target]->RowAt(dragEnd_);
    // A link needs a real field on another box: row 0, an empty spot or the source box itself ends
    // the drag without a change. The source field is the row that the press made current.
    if (drag == TDrag::Link && row > 0 && target != currentTable_) {
        query_->AddLink(currentTable_, source.Fields()[source.CurrentRow()], target, boxes_[target]->Fields()[row]);
        Changed();
    }
}

void TQueryDiagram::wheelEvent(QWheelEvent* event) {
    const int table = BoxAt(mapToScene(event->position().toPoint()));
    if (table < 0)
        return QGraphicsView::wheelEvent(event);
    boxes_[table]->Scroll(event->angleDelta().y() > 0 ? -1 : 1);
}

void TQueryDiagram::keyPressEvent(QKeyEvent* event) {
    static const QMap<int, QPoint> arrows{
        {Qt::Key_Left, {-1, 0}}, {Qt::Key_Right, {1, 0}}, {Qt::Key_Up, {0, -1}}, {Qt::Key_Down, {0, 1}}};
    const QPoint step = arrows.value(event->key());
    // Null when no box has the focus, since value() accepts the index -1.
    TTableBox* box = boxes_.value(currentTable_);
    if (!step.isNull() && !boxes_.isEmpty()) {
        // Control with an arrow moves the box by kKeyStep, and up or down alone moves the row, not
        // below 0. Otherwise a neighbouring box gets the focus, clamped to the list: of three
        // boxes, Right on index 2 stays at 2, and any arrow without a focus picks box 0.
        if (box && event->modifiers().testFlag(Qt::ControlModifier))
            box->SetBounds(box->Bounds().translated(step * kKeyStep));
        else if (box && step.y() != 0)
            box->SetCurrent(true, std::max(box->CurrentRow() + step.y(), 0));
        else
            box = boxes_[std::clamp(currentTable_ + step.x(), 0, int(boxes_.size()) - 1)];
        Focus(int(boxes_.indexOf(box)), box->CurrentRow());
        ensureVisible(box);
    } else if (box && event->key() == Qt::Key_Space && box->CurrentRow() >= 0) {
        Toggle(currentTable_, box->CurrentRow());
    } else if (box && event->key() == Qt::Key_Delete) {
        // The focus is cleared before the rebuild; otherwise the table that slides into the freed
        // index would take it over.
        query_->RemoveTable(std::exchange(currentTable_, -1));
        Changed();
    } else {
        event->ignore();
    }
}

// Changed follows the command even if a prompt was cancelled and nothing was altered.
void TQueryDiagram::AddChange(QMenu& menu, const QString& caption, std::function<void()> change, bool checked) {
    AddMenuItem(
        &menu, caption, {},
        [this, change = std::move(change)] {
            change();
            Changed();
        },
        checked);
}

void TQueryDiagram::FillTableMenu(QMenu& menu, int table) {
    TQueryTable& own = query_->Tables[table];
    // A cancelled prompt gives no value, which keeps it apart from an empty answer; an empty alias
    // is therefore passed on.
    const auto ask = [](const QString& caption, const QString& prompt, QString text) {
        return InputQueryDlg(caption, prompt, text) ? std::optional(text.trimmed()) : std::nullopt;
    };
    // `own` is captured by reference, so it has to stay in place until the chosen command runs;
    // building the menu must not add or remove tables.
    AddChange(menu, LookupLangString("langrsFloatTableRenameTable", "Alias..."), [=, this, &own] {
        if (const auto alias = ask("Table alias", "Alias:", own.Alias))
            query_->SetAlias(table, *alias);
    });
    if (own.HasOnClause()) {
        AddChange(menu, LookupLangString("langrsLinksProperty", "Join condition..."), [=, &own] {
            const auto condition = ask("Join condition", "In addition to the links:", own.Condition);
            // An empty condition is accepted only if links remain, since the join would otherwise
            // have nothing to put after ON.
            if (condition && !(condition->isEmpty() && own.Links.empty()))
                own.Condition = *condition;
        });
    }
    // The way to a link that needs no mouse.
    if (const int row = boxes_[table]->CurrentRow(); row > 0 && boxes_.size() > 1) {
        QMenu* link = menu.addMenu(LookupLangString("langrsLinkPropJoinTables", "Link to"));
        for (int other = 0; other < boxes_.size(); ++other) {
            // The table itself gets no submenu, and its field list is then empty, so the null
            // pointer is never used. Row 0 is skipped here as it is when dragging.
            QMenu* fields = other == table ? nullptr : link->addMenu(query_->Tables[other].Qualifier());
            for (const QString& field : fields ? boxes_[other]->Fields().mid(1) : QStringList())
                AddChange(*fields, field,
                          [=, this] { query_->AddLink(table, boxes_[table]->Fields()[row], other, field); });
        }
    }
    for (int i = 0; i < std::ssize(own.Links); ++i)
        FillLinkMenu(*menu.addMenu("Link on " + own.Links[i].Field), {table, i});
    menu.addSeparator();
    AddChange(menu, LookupLangString("langrsFloatTableDeleteTable", "Remove table"),
              [=, this] { query_->RemoveTable(table); });
}

void TQueryDiagram::FillLinkMenu(QMenu& menu, TLinkPlace place) {
    TQueryTable& table = query_->Tables[place.table];
    TQueryLink& link = table.Links[place.link];
    using enum TQueryJoin;
    // The join kind belongs to the table, not to the link, so choosing it on one link changes it
    // for all links of that table. The operator below belongs to the single link.
    for (const TQueryJoin join : {Inner, Left, Right, Full})
        AddChange(
            menu, JoinKeywords(join), [=, &table] { table.Join = join; }, table.Join == join);
    QMenu* operators = CreateBarSubItem(&menu, "Operator", true);
    for (const QString& op : ComparisonOperators())
        AddChange(
            *operators, op, [=, &link] { link.Operator = op; }, link.Operator == op);
    AddChange(menu, LookupLangString("langrsLinksDeleteLink", "Remove link"),
              [=, this] { query_->RemoveLink(place.table, place.link); });
}

void TQueryDiagram::contextMenuEvent(QContextMenuEvent* event) {
    const QPointF point = mapToScene(event->pos());
    // A menu opened from the keyboard has no meaningful position, so it belongs to the focused
    // box.
    const int table = event->reason() == QContextMenuEvent::Mouse ? BoxAt(point) : currentTable_;
    QMenu menu(this);
    if (table >= 0)
        FillTableMenu(menu, table);
    else if (const auto link = LinkAt(point))
        FillLinkMenu(menu, *link);
    else
        RunGuarded([&] { Fire(OnFillMenu, menu); });
    menu.exec(event->globalPos());
}

QPainterPath TQueryDiagram::LinkPath(TLinkPlace place) const {
    const TQueryLink& link = query_->Tables[place.table].Links[place.link];
    const TTableBox& first = *boxes_[link.OtherTable];
    const TTableBox& second = *boxes_[place.table];
    // Each end leaves on the side that faces the other box; boxes above each other are linked on the right.
    const bool firstLeaves = first.Bounds().left() <= second.Bounds().right();
    // With boxes spanning 16 to 215 and 335 to 534, the first link end leaves on the right (16 <=
    // 534) and the second on the left (335 > 215). If the spans overlap, both tests hold.
    const bool secondLeaves = second.Bounds().left() <= first.Bounds().right();
    const auto end = [](const TTableBox& box, const QString& field, bool onRight) {
        return QPointF(onRight ? box.Bounds().right() : box.Bounds().left(), box.FieldY(field));
    };
    const QPointF from = end(first, link.OtherField, firstLeaves), to = end(second, link.Field, secondLeaves);
    QPainterPath path(from);
    // The control points lie straight out from each end, so the curve leaves and enters the boxes
    // horizontally.
    path.cubicTo(from + QPointF(firstLeaves ? kBend : -kBend, 0), to + QPointF(secondLeaves ? kBend : -kBend, 0), to);
    return path;
}

std::optional<TQueryDiagram::TLinkPlace> TQueryDiagram::LinkAt(const QPointF& point) const {
    QPainterPathStroker reach;
    // A point counts as a hit within half this width, 8 units, on either side of the curve. The
    // first link that matches is taken.
    reach.setWidth(kMargin);
    for (int table = 0; table < boxes_.size(); ++table) {
        for (int link = 0; link < std::ssize(query_->Tables[table].Links); ++link) {
            if (reach.createStroke(LinkPath({table, link})).contains(point))
                return TLinkPlace{table, link};
        }
    }
    return {};
}

void TQueryDiagram::DrawLink(QPainter& painter, TLinkPlace place) const {
    const TQueryTable& table = query_->Tables[place.table];
    const QPainterPath path = LinkPath(place);
    const QPen pen(palette().highlight(), 1.5);
    painter.strokePath(path, pen);

    // An inner join shows the operator alone; other kinds put the first word of their keywords
    // before it.
    const QString kind =
        table.Join == TQueryJoin::Inner ? QString() : JoinKeywords(table.Join).section(u' ', 0, 0) + u' ';
    const QString label = kind + table.Links[place.link].Operator;
    QRectF badge(0, 0, fontMetrics().horizontalAdvance(label) + kKeyStep, fontMetrics().height());
    // The label sits at the middle of the curve, and half its height as the radius gives it round
    // ends.
    badge.moveCenter(path.pointAtPercent(0.5));
    painter.setPen(pen);
    painter.setBrush(palette().base());
    painter.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
    painter.setPen(palette().text().color());
    painter.drawText(badge, Qt::AlignCenter, label);
}

void TQueryDiagram::drawBackground(QPainter* painter, const QRectF& rect) {
    painter->fillRect(rect, palette().alternateBase());
    painter->setFont(font());
    if (boxes_.isEmpty()) {
        painter->setPen(MutedTextColor(palette()));
        // The painter works in scene coordinates, so the visible area is mapped to them to centre
        // the hint in the view.
        painter->drawText(mapToScene(viewport()->rect()).boundingRect(), Qt::AlignCenter,
                          "Add tables, tick their fields, and drag a field onto another table to join them.");
    }
    // Painting the links in the background keeps them beneath the boxes.
    for (int table = 0; table < boxes_.size(); ++table) {
        for (int link = 0; link < std::ssize(query_->Tables[table].Links); ++link)
            DrawLink(*painter, {table, link});
    }
}

void TQueryDiagram::drawForeground(QPainter* painter, const QRectF&) {
    // The line of a link being dragged is drawn in front, so it stays visible across boxes.
    if (drag_ == TDrag::Link) {
        painter->setPen(QPen(palette().highlight(), 1.5, Qt::DashLine));
        painter->drawLine(dragStart_, dragEnd_);
    }
}

} // namespace morvane
