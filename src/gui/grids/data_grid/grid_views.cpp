/*
 * Draws the parts of a data grid and turns mouse and keyboard input into requests. The header,
 * group box, filter row and footer emit signals such as ColumnClicked, ColumnDropped or
 * FilterEdited, and take the outcome back through setters such as SetSortMarks, SetGroups and
 * SetText. Fixed columns are a second table laid over the first, with the same model, selection
 * and delegate, whose widths, order and scroll position follow the main one. Filter row and footer
 * take their positions from the view's header, so they are arranged or painted again when it
 * changes. The card delegate paints a record as lines of caption and value.
 */
#include "gui/grids/data_grid/grid_views.h"

#include "core/localization/localizer.h"
#include "widgets/guard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QToolButton>

namespace morvane {

TGridHeader::TGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsMovable(true);
    setSectionsClickable(true);
    setSortIndicatorShown(true);
    setHighlightSections(true);
    // Section -1 is none: the header starts without a sorted column, although the indicator is
    // switched on.
    setSortIndicator(-1, Qt::AscendingOrder);
}

namespace {

constexpr int kFilterButtonWidth = 16;

} // namespace

// Without always, only the current section has a button, which is why SetCurrentSection has to
// repaint in that case.
void TGridHeader::SetFilterButtons(bool shown, bool always) {
    filterButtons_ = shown;
    alwaysFilterButtons_ = always;
    viewport()->update();
}

void TGridHeader::SetCurrentSection(int logicalIndex) {
    if (logicalIndex == currentSection_)
        return;
    currentSection_ = logicalIndex;
    // Buttons on all sections or on none look the same whichever section is current, so only the
    // case between needs a repaint.
    if (filterButtons_ && !alwaysFilterButtons_)
        viewport()->update();
}

// An unset CanFilter lets all columns filter. Painting and hit testing both ask here, so a button
// that is not drawn cannot be clicked.
bool TGridHeader::HasFilterButton(int logicalIndex) const {
    return filterButtons_ && logicalIndex >= 0 && (alwaysFilterButtons_ || logicalIndex == currentSection_) &&
           (!CanFilter || CanFilter(logicalIndex));
}

QRect TGridHeader::FilterButtonRect(int logicalIndex) const {
    if (!HasFilterButton(logicalIndex) || isSectionHidden(logicalIndex))
        return {};
    // Viewport coordinates, so the button moves with horizontal scrolling. A section at 100 that
    // is 80 wide has its button on the pixels 164 to 179, where paintSection draws it.
    const int right = sectionViewportPosition(logicalIndex) + sectionSize(logicalIndex);
    return QRect(right - kFilterButtonWidth, 0, kFilterButtonWidth, height());
}

int TGridHeader::FilterButtonWidth() const {
    return filterButtons_ ? kFilterButtonWidth : 0;
}

QSize TGridHeader::sectionSizeFromContents(int logicalIndex) const {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    // Room is added for sections that show no button at the moment too, so that a column fitted to
    // its contents need not grow when it becomes current.
    if (filterButtons_)
        size.rwidth() += kFilterButtonWidth;
    return size;
}

// Keeps the base class from painting its own arrow beside the one of DrawSortMark.
void TGridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    option->sortIndicator = QStyleOptionHeader::None;
}

void TGridHeader::SetSortMarks(const std::vector<std::pair<int, Qt::SortOrder>>& marks) {
    sortMarks_ = marks;
    // Qt's indicator holds a single section and gets the first mark; the others live in sortMarks_
    // only. It must be kept up to date all the same, because mouseReleaseEvent reads it back and
    // restores it.
    setSortIndicator(marks.empty() ? -1 : marks.front().first,
                     marks.empty() ? Qt::AscendingOrder : marks.front().second);
    viewport()->update();
}

void TGridHeader::DrawSortMark(QPainter* painter, const QRect& caption, int logicalIndex) const {
    // The view turns the header's own mark off, as it sorts through its model and by several columns at once.
    const auto sorted = std::ranges::find(sortMarks_, logicalIndex, &std::pair<int, Qt::SortOrder>::first);
    if (sorted == sortMarks_.end())
        return;
    constexpr int kMarkSize = 8;
    QStyleOption mark;
    mark.initFrom(this);
    // Three pixels are left at the right edge: in a caption whose last pixel is 99, the mark takes
    // 88 to 95.
    mark.rect = QRect(caption.right() - kMarkSize - 3, caption.center().y() - kMarkSize / 2, kMarkSize, kMarkSize);
    painter->save();
    style()->drawPrimitive(sorted->second == Qt::AscendingOrder ? QStyle::PE_IndicatorArrowUp
                                                                : QStyle::PE_IndicatorArrowDown,
                           &mark, painter, this);
    painter->restore();
}

void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // Without a button the caption has the whole section. The painter is saved around the base
    // class so that its changes do not reach the mark drawn next.
    if (!HasFilterButton(logicalIndex)) {
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        return DrawSortMark(painter, rect, logicalIndex);
    }
    // The caption and the sort mark keep the part of the section left of the button.
    painter->save();
    QHeaderView::paintSection(painter, rect.adjusted(0, 0, -kFilterButtonWidth, 0), logicalIndex);
    painter->restore();
    DrawSortMark(painter, rect.adjusted(0, 0, -kFilterButtonWidth, 0), logicalIndex);
    // QRect::right() is the last pixel inside, hence the 1: for a section from 100 to 179 the
    // button starts at 164, as in FilterButtonRect.
    const QRect button(rect.right() - kFilterButtonWidth + 1, rect.top(), kFilterButtonWidth, rect.height());
    QStyleOptionHeader face;
    face.initFrom(this);
    face.rect = button;
    face.orientation = Qt::Horizontal;
    face.position = QStyleOptionHeader::End;
    style()->drawControl(QStyle::CE_HeaderSection, &face, painter, this);
    QStyleOption arrow;
    arrow.initFrom(this);
    // Leaves a strip 8 pixels high in the middle for the arrow: at a height of 24 both top and
    // bottom move in by 8.
    arrow.rect = button.adjusted(3, button.height() / 2 - 4, -3, -(button.height() / 2 - 4));
    const bool filtered = IsFiltered && IsFiltered(logicalIndex);
    if (filtered)
        arrow.palette.setColor(QPalette::ButtonText, palette().color(QPalette::Highlight));
    painter->save();
    // Filled after the button's face and before the arrow, or one would cover the other.
    if (filtered)
        painter->fillRect(button.adjusted(1, 2, -1, -2), palette().color(QPalette::Highlight).lighter(170));
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, this);
    painter->restore();
}

void TGridHeader::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        if (const int section = logicalIndexAt(at); section >= 0 && FilterButtonRect(section).contains(at)) {
            emit FilterButtonClicked(section);
            // The base class does not get this press, so a click on the button neither sorts nor
            // starts to move the section.
            return;
        }
    // The move handler ends the header's own drag at this point, and the release handler measures
    // from it whether the mouse stayed in place.
    pressed_ = event->position().toPoint();
    pressedSection_ = logicalIndexAt(pressed_);
    dragged_ = false;
    QHeaderView::mousePressEvent(event);
}

void TGridHeader::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    // Half a header's height is allowed above and below before a move counts as leaving: at a
    // height of 24, y must be under -12 or over 36. Moves along the header stay with the base
    // class, which reorders the sections.
    const bool outside = position.y() < -height() / 2 || position.y() > height() * 3 / 2;
    if (!(event->buttons() & Qt::LeftButton) || pressedSection_ < 0 || dragged_ || !outside)
        return QHeaderView::mouseMoveEvent(event);
    // Set before exec, which runs an event loop of its own: a further move must not start a second
    // drag.
    dragged_ = true;
    // Ends the header's own move of the section where it began, so that the column stays in its place.
    QMouseEvent release(QEvent::MouseButtonRelease, pressed_, mapToGlobal(pressed_), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QHeaderView::mouseReleaseEvent(&release);
    auto* mime = new QMimeData;
    // The logical index travels as decimal text, which TGroupByBox::dropEvent turns back into a
    // number.
    mime->setData(kGridColumnMime, QByteArray::number(pressedSection_));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(grab(QRect(sectionViewportPosition(pressedSection_), 0, sectionSize(pressedSection_), height())));
    drag->exec(Qt::MoveAction);
}

void TGridHeader::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and release closer together than the platform's drag distance; a longer
    // way has moved or resized a section and must not sort.
    const bool click = !dragged_ && pressedSection_ >= 0 &&
                       (event->position().toPoint() - pressed_).manhattanLength() < QApplication::startDragDistance();
    const int section = pressedSection_;
    pressedSection_ = -1;
    // After a drag out of the header the base class has already had its release, made up in
    // mouseMoveEvent.
    if (dragged_)
        return;
    // The mark shows the order that the grid gave its rows, which the click may not change (simple mode, a page
    // that could not be fetched): the header does not turn it by itself.
    const int sorted = sortIndicatorSection();
    const Qt::SortOrder order = sortIndicatorOrder();
    QHeaderView::mouseReleaseEvent(event);
    setSortIndicator(sorted, order);
    // Emitted last, so that a listener that calls SetSortMarks has the final word. Before the line
    // above, its new indicator would be overwritten by the old one.
    if (click)
        emit ColumnClicked(section, event->modifiers());
}

TBandedTableView::TBandedTableView(QWidget* parent)
    : QTableView(parent), fixed_(new QTableView(this)), header_(new TGridHeader(this)) {
    setHorizontalHeader(header_);
    setHorizontalScrollMode(ScrollPerPixel);
    // The keyboard focus stays in the main view, which also moves the cursor for the fixed
    // columns.
    fixed_->setFocusPolicy(Qt::NoFocus);
    fixed_->verticalHeader()->hide();
    // The fixed columns' header works as the other: clicks sort, drags group, buttons filter.
    fixedHeader_ = new TGridHeader(fixed_);
    // The order of the fixed columns is set by SyncFixedView from the main header, so the user
    // cannot move them here.
    fixedHeader_->setSectionsMovable(false);
    fixed_->setHorizontalHeader(fixedHeader_);
    fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setFrameShape(QFrame::NoFrame);
    fixed_->setStyleSheet({});
    fixed_->hide();
    // Each bar drives the other. The circle ends at once, because a scroll bar that is set to the
    // value it has emits nothing.
    connect(fixed_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fixed_->verticalScrollBar(), &QScrollBar::setValue);
    Connect(header_, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        fixed_->setColumnWidth(section, size);
        UpdateFixedGeometry();
    });
    Connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { fixed_->setRowHeight(section, size); });
    // Passed on through the main header, so that listeners need to connect to that one alone,
    // whichever of the two was clicked.
    connect(fixedHeader_, &TGridHeader::ColumnClicked, header_, &TGridHeader::ColumnClicked);
    connect(fixedHeader_, &TGridHeader::FilterButtonClicked, header_, &TGridHeader::FilterButtonClicked);
    // The main header's functions are looked up at each call, so they may be set or replaced after
    // construction. Unset, they mean not filtered and free to filter.
    fixedHeader_->IsFiltered = [this](int section) { return header_->IsFiltered && header_->IsFiltered(section); };
    fixedHeader_->CanFilter = [this](int section) { return !header_->CanFilter || header_->CanFilter(section); };
}

void TBandedTableView::SetFilterButtons(bool shown, bool always) {
    header_->SetFilterButtons(shown, always);
    fixedHeader_->SetFilterButtons(shown, always);
}

void TBandedTableView::SetCurrentSection(int logicalIndex) {
    header_->SetCurrentSection(logicalIndex);
    fixedHeader_->SetCurrentSection(logicalIndex);
}

// The order matters: a view gets a fresh selection model with each model, so the shared one can be
// handed over only after both calls of setModel. The sync comes last, as it needs the columns of
// the new model.
void TBandedTableView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    fixed_->setModel(model);
    fixed_->setSelectionModel(selectionModel());
    SyncFixedView();
}

void TBandedTableView::ShareDelegateWithFixedView() {
    QAbstractItemDelegate* delegate = itemDelegate();
    // Runs at each sync, but has work to do only after the delegate was changed: setItemDelegate
    // makes the connections that are cut below.
    if (fixed_->itemDelegate() == delegate)
        return;
    fixed_->setItemDelegate(delegate);
    // Only this view edits: the fixed one would be told of every editor that closes here, and complain that the
    // editor is not its own.
    if (delegate) {
        disconnect(delegate, &QAbstractItemDelegate::commitData, fixed_, nullptr);
        disconnect(delegate, &QAbstractItemDelegate::closeEditor, fixed_, nullptr);
    }
}

// The order of the list is the order on screen: 4, 2 puts column 4 first and column 2 second. Each
// step takes a column from further right, so it does not disturb those already placed.
void TBandedTableView::SetFixedColumns(const std::vector<int>& columns) {
    fixedColumns_ = columns;
    for (int position = 0; position < int(fixedColumns_.size()); ++position)
        header_->moveSection(header_->visualIndex(fixedColumns_[position]), position);
    SyncFixedView();
}

void TBandedTableView::SyncFixedView() {
    if (!model())
        return;
    ShareDelegateWithFixedView();
    fixed_->setSelectionBehavior(selectionBehavior());
    fixed_->setSelectionMode(selectionMode());
    fixed_->setEditTriggers(editTriggers());
    for (int column = 0; column < model()->columnCount(); ++column) {
        // A fixed column that is hidden in the main view stays hidden here too.
        const bool shown = (std::ranges::find(fixedColumns_, column) != fixedColumns_.end()) && !isColumnHidden(column);
        fixed_->setColumnHidden(column, !shown);
        fixed_->setColumnWidth(column, columnWidth(column));
        fixed_->horizontalHeader()->moveSection(fixed_->horizontalHeader()->visualIndex(column),
                                                header_->visualIndex(column));
    }
    fixed_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    // Spans are cleared and then copied, since rows that had one may now show something else. A
    // row whose first cell spans in the main view spans all columns here, so that its text is not
    // cut into cells.
    fixed_->clearSpans();
    for (int row = 0; row < model()->rowCount(); ++row)
        if (rowSpan(row, 0) > 1 || columnSpan(row, 0) > 1)
            fixed_->setSpan(row, 0, 1, model()->columnCount());
    // With no fixed column to show the width is 0, and the overlay goes altogether.
    fixed_->setVisible(FixedWidth() > 0);
    UpdateFixedGeometry();
}

// Adds up the widths of the main view, so the result does not depend on whether the overlay has
// been synced yet.
int TBandedTableView::FixedWidth() const {
    int width = 0;
    for (const int column : fixedColumns_)
        if (!isColumnHidden(column))
            width += columnWidth(column);
    return width;
}

void TBandedTableView::UpdateFixedGeometry() {
    // The overlay starts right of the row numbers and inside the frame: with 40 pixels of row
    // numbers and a frame of 1 it begins at 41. Its height takes in the column header as well, so
    // that both headers lie on one line.
    const int left = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    fixed_->setGeometry(left + frameWidth(), frameWidth(), FixedWidth(),
                        viewport()->height() + horizontalHeader()->height());
    fixed_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
}

void TBandedTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    UpdateFixedGeometry();
}

// Qt calls this when the headers change their size, for instance when longer row numbers widen the
// vertical one, and the overlay's left edge has to follow.
void TBandedTableView::updateGeometries() {
    QTableView::updateGeometries();
    UpdateFixedGeometry();
}

QModelIndex TBandedTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    const int fixedWidth = FixedWidth();
    // The base class takes a cell under the overlay for visible and does not scroll to it. Moving
    // left is the way into that area.
    if (action == MoveLeft && current.column() >= 0 &&
        !(std::ranges::find(fixedColumns_, current.column()) != fixedColumns_.end()) &&
        visualRect(current).left() < fixedWidth) {
        // Negative: a cell whose left edge is at 30 under an overlay of 100 gives -70, and the
        // view scrolls back by 70 pixels. This relies on the per-pixel scroll mode that the
        // constructor sets.
        const int shift = visualRect(current).left() - fixedWidth;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift);
    }
    return current;
}

void TBandedTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!(std::ranges::find(fixedColumns_, index.column()) != fixedColumns_.end()))
        QTableView::scrollTo(index, hint);
    else
        QTableView::scrollTo(model()->index(index.row(), horizontalHeader()->logicalIndex(0)), hint);
}

TGroupByBox::TGroupByBox(QWidget* parent)
    : QWidget(parent), layout_(new QHBoxLayout(this)),
      hint_(new QLabel(
          LookupLangString("langscxGridGroupByBoxCaption", "Drag a column header here to group by that column"))) {
    setAcceptDrops(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
    hint_->setForegroundRole(QPalette::BrightText);
    layout_->setContentsMargins(6, 4, 6, 4);
    // The hint and the stretch after it remain in the layout for good. SetGroups inserts its chips
    // in front of them, which keeps the chips at the left.
    layout_->addWidget(hint_);
    layout_->addStretch();
}

// Builds all chips anew from the outermost group inwards and shows the hint only when there are
// none.
void TGroupByBox::SetGroups(const QStringList& captions, const std::vector<Qt::SortOrder>& orders) {
    qDeleteAll(chips_);
    chips_.clear();
    hint_->setVisible(captions.isEmpty());
    for (int level = 0; level < captions.size(); ++level) {
        auto* chip = new QToolButton;
        // A list of orders that is shorter than the captions leaves the remaining groups
        // ascending.
        const bool ascending = level >= int(orders.size()) || orders[level] == Qt::AscendingOrder;
        chip->setText(captions[level] + (ascending ? QString(" \u25B2") : QString(" \u25BC")));
        chip->setToolTip(tr("Click to reverse the order; right-click to ungroup"));
        chip->setContextMenuPolicy(Qt::CustomContextMenu);
        // The chip remembers its level and not its column. That number stays right because any
        // change of the groups comes through SetGroups, which replaces the chips.
        Connect(chip, &QToolButton::clicked, this, [this, level] { emit OrderToggled(level); });
        Connect(chip, &QToolButton::customContextMenuRequested, this, [this, level] { emit Ungrouped(level); });
        layout_->insertWidget(level, chip);
        chips_.append(chip);
    }
}

void TGroupByBox::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers a drop only where the entering drag was accepted, so other kinds of data never
    // reach dropEvent.
    if (event->mimeData()->hasFormat(kGridColumnMime))
        event->acceptProposedAction();
}

void TGroupByBox::dropEvent(QDropEvent* event) {
    bool ok = false;
    const int column = event->mimeData()->data(kGridColumnMime).toInt(&ok);
    // Data that is missing or not a number fails the conversion and is ignored, so it is not taken
    // for column 0.
    if (!ok)
        return;
    event->acceptProposedAction();
    emit ColumnDropped(column);
}

TFilterRow::TFilterRow(QTableView& view) : QWidget(&view), view_(view) {
    setAutoFillBackground(true);
    QHeaderView* header = view_.horizontalHeader();
    // Each of these signals can shift or resize the sections above the fields, or change which are
    // hidden, and the fields are placed by hand and not by a layout.
    Connect(header, &QHeaderView::sectionResized, this, &TFilterRow::Arrange);
    Connect(header, &QHeaderView::sectionMoved, this, &TFilterRow::Arrange);
    Connect(header, &QHeaderView::geometriesChanged, this, &TFilterRow::Arrange);
    Connect(view_.horizontalScrollBar(), &QScrollBar::valueChanged, this, &TFilterRow::Arrange);
    // Measured on a throwaway field, so the height follows the style and font in use.
    setFixedHeight(QLineEdit().sizeHint().height());
}

void TFilterRow::Rebuild() {
    std::vector<QString> texts;
    for (QLineEdit* edit : edits_)
        texts.push_back(edit->text());
    // The columns are built anew while an editor reports its text (a filter that the server runs fetches the rows
    // again): that editor goes once it has returned.
    for (QLineEdit* edit : edits_) {
        edit->hide();
        edit->deleteLater();
    }
    // The list is emptied at once, though the old fields live until the event loop runs again, so
    // Arrange and SetText cannot reach a field that is on its way out.
    edits_.clear();
    const int columns = view_.model() ? view_.model()->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        auto* edit = new QLineEdit(this);
        edit->setFrame(false);
        edit->setClearButtonEnabled(true);
        edit->setPlaceholderText(tr("Filter"));
        edit->setAccessibleName(tr("Filter of %1").arg(view_.model()->headerData(column, Qt::Horizontal).toString()));
        Connect(edit, &QLineEdit::editingFinished, this, [this, column, edit] {
            // The signal comes on Enter and again when the focus leaves. The modified flag tells
            // typing apart from mere passing through, and clearing it below reports a text once.
            if (!edit->isModified())
                return;
            edit->setModified(false);
            emit FilterEdited(column, edit->text());
        });
        // Sent for typing only, not for a text set by the program, so SetText does not start a
        // filter of its own.
        Connect(edit, &QLineEdit::textEdited, this, [this, column](const QString& text) {
            if (ApplyImmediately)
                emit FilterEdited(column, text);
        });
        edits_.push_back(edit);
    }
    // Also makes the new fields visible: a child created while its parent is on screen stays
    // hidden until it is shown.
    Arrange();
}

void TFilterRow::Arrange() {
    const QHeaderView* header = view_.horizontalHeader();
    const int left = view_.verticalHeader()->isVisible() ? view_.verticalHeader()->width() : 0;
    // Fields are kept by logical column while their place comes from the header, so moved columns
    // take their fields along without a rebuild.
    for (int column = 0; column < int(edits_.size()); ++column) {
        QLineEdit* edit = edits_[column];
        if (view_.isColumnHidden(column)) {
            edit->hide();
            continue;
        }
        // The horizontal offset matches the one in TGridFooter, from row numbers, frame and
        // scrolled section. One pixel less in width leaves the grid line free.
        edit->setGeometry(left + view_.frameWidth() + header->sectionViewportPosition(column), 0,
                          header->sectionSize(column) - 1, height());
        edit->show();
    }
}

// Emits no FilterEdited, and setText clears the modified flag, so leaving the field later does not
// report the text either.
void TFilterRow::SetText(int column, const QString& text) {
    if (column >= 0 && column < int(edits_.size()))
        edits_[column]->setText(text);
}

QString TFilterRow::Text(int column) const {
    return column >= 0 && column < int(edits_.size()) ? edits_[column]->text() : QString();
}

TGridFooter::TGridFooter(QTableView& view) : QWidget(&view), view_(view) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    // Nothing about the columns is stored here; painting reads the header each time, so a repaint
    // is all that a resize or a scroll needs.
    connect(view_.horizontalHeader(), &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(view_.horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize TGridFooter::sizeHint() const {
    return {100, fontMetrics().height() + 8};
}

int TGridFooter::ColumnAt(int x) const {
    const int left = view_.verticalHeader()->isVisible() ? view_.verticalHeader()->width() : 0;
    // Undoes the offset that paintEvent adds: with 40 pixels of row numbers and a frame of 1, x =
    // 150 becomes 109 in the header. Right of the last column the result is -1.
    return view_.horizontalHeader()->logicalIndexAt(x - left - view_.frameWidth());
}

void TGridFooter::paintEvent(QPaintEvent*) {
    // Summaries come from TGridDataModel only; over another model the footer stays blank.
    const auto* model = dynamic_cast<const TGridDataModel*>(view_.model());
    if (!model)
        return;
    QPainter painter(this);
    const QHeaderView* header = view_.horizontalHeader();
    const int left = view_.verticalHeader()->isVisible() ? view_.verticalHeader()->width() : 0;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (view_.isColumnHidden(column))
            continue;
        const QRect cell(left + view_.frameWidth() + header->sectionViewportPosition(column), 1,
                         header->sectionSize(column), height() - 2);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(cell.topRight(), cell.bottomRight());
        painter.setPen(palette().color(QPalette::ButtonText));
        // The width for eliding is 8 less than the cell, the margins of 4 on both sides. The
        // summary is asked for at each paint, so after a change of it the footer needs only an
        // update.
        painter.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignRight,
                         fontMetrics().elidedText(model->SummaryText(column), Qt::ElideRight, cell.width() - 8));
    }
}

void TGridFooter::contextMenuEvent(QContextMenuEvent* event) {
    const int column = ColumnAt(event->pos().x());
    if (column >= 0)
        emit SummaryRequested(column, event->globalPos());
}

// Goes by the descriptions and their order, not by the header of a view. Both sizeHint and paint
// use this list, so the height reserved fits the lines drawn.
std::vector<int> TCardDelegate::ShownColumns(const TGridDataModel& model) {
    std::vector<int> shown;
    for (int column = 0; column < model.columnCount(); ++column)
        if (model.Columns()->GetItem(column).Visible)
            shown.push_back(column);
    return shown;
}

QSize TCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = dynamic_cast<const TGridDataModel*>(index.model());
    const int lines = model ? int(ShownColumns(*model).size()) : 1;
    // One line more than there are columns leaves room for the margins: 4 columns at a font height
    // of 16 give 5 * 16 + 8 = 88.
    return {kCardWidth, (lines + 1) * option.fontMetrics.height() + 8};
}

void TCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = dynamic_cast<const TGridDataModel*>(index.model());
    if (!model)
        return;
    // The view paints its items with one painter, so pen and brush must be put back for the next
    // card.
    painter->save();
    // The inset of 4 on each side leaves 8 pixels between neighbouring cards.
    const QRect card = option.rect.adjusted(4, 4, -4, -4);
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    painter->setPen(palette.color(QPalette::Mid));
    painter->setBrush(palette.color(selected ? QPalette::Highlight : QPalette::Base));
    painter->drawRoundedRect(card, 3, 3);
    const int lineHeight = option.fontMetrics.height();
    // Captions take two fifths: in a card 200 wide the caption column is 80, the caption's text
    // ends at 78, and the value has 114 from 80 on.
    const int captionWidth = card.width() * 2 / 5;
    int y = card.top() + 4;
    for (const int column : ShownColumns(*model)) {
        const QRect caption(card.left() + 6, y, captionWidth - 8, lineHeight);
        const QRect value(card.left() + captionWidth, y, card.width() - captionWidth - 6, lineHeight);
        painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
        const QString name = model->headerData(column, Qt::Horizontal).toString() + ":";
        painter->drawText(caption, Qt::AlignVCenter,
                          option.fontMetrics.elidedText(name, Qt::ElideRight, caption.width()));
        painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // Goes through CellText and not the raw value, so that NullText, display masks and the
        // DisplayText function apply on cards too.
        const QString text = model->CellText(index.row(), column);
        painter->drawText(value, Qt::AlignVCenter, option.fontMetrics.elidedText(text, Qt::ElideRight, value.width()));
        y += lineHeight;
    }
    painter->restore();
}

} // namespace morvane
