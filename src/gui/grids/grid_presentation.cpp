/*
 * Shows the rows of a controller in a table view and keeps an object current while rows come and
 * go. The inner view sizes the columns, paints the text of an empty grid and turns clicks and keys
 * into presses of cell buttons. The frame remembers the current object and its row; after a model
 * reset RestoreCurrent looks the object up again or takes a neighbour, and TrackCurrent tells the
 * listener only when the object has really changed.
 */
#include "gui/grids/grid_presentation.h"

#include "gui/grids/cell_delegate.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTableView>

namespace morvane {

class TfrmCoreGridPresentation::TView : public QTableView {
public:
    TView(TCoreGuiController& controller, QWidget* parent)
        : QTableView(parent), Delegate(new TCellDelegate(controller, this)), controller_(controller) {
        setModel(&controller);
        setItemDelegate(Delegate);
        // Whole rows are selected, yet the current index still has a column, by which editing and
        // the cell buttons find their cell.
        setSelectionBehavior(SelectRows);
        setSelectionMode(SingleSelection);
        setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
        setHorizontalScrollMode(ScrollPerPixel);
        setTabKeyNavigation(false);
        setWordWrap(false);
        verticalHeader()->hide();
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 13);
        horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        horizontalHeader()->setHighlightSections(false);
        horizontalHeader()->setStretchLastSection(true);
    }

    // Commits before it closes, as closing alone would drop what has been typed. Without an open
    // editor it does nothing.
    void EndEditing() {
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

    // Spare room goes to the columns of free text, which are the ones that can use it.
    void FitColumns() {
        const int widest = GetGUIProperties().Grids()->BestFitMaxWidth();
        // While it stretches, the header holds on to the former width of its last column.
        horizontalHeader()->setStretchLastSection(false);
        QList<std::pair<int, int>> stretchable;
        int spare = viewport()->width();
        for (int column = 0; column < controller_.columnCount(); ++column) {
            const TObjectColumnInfo& info = controller_.Column(column);
            // Comes before the measuring, because Qt gives a hidden section a size hint of 0.
            setColumnHidden(column, !info.Visible);
            if (!info.Visible)
                continue;
            const int caption = horizontalHeader()->sectionSizeHint(column) + 10;
            // The limit holds for the content but not for the caption: content of 500 under a
            // limit of 300 gives 300, and a caption that needs 320 makes it 320.
            const int width = std::max(caption, std::min(sizeHintForColumn(column), widest));
            setColumnWidth(column, width);
            spare -= width;
            if (info.Kind == TRowKind::Text || info.Kind == TRowKind::EditableChoice)
                stretchable.append({column, width});
        }
        // With 200 to spare and two such columns each gets 100 more. When the columns are already
        // wider than the viewport the spare room is negative and counts as 0, so they keep their
        // width and the grid scrolls.
        for (const auto& [column, width] : stretchable)
            setColumnWidth(column, width + std::max(spare, 0) / int(stretchable.size()));
        horizontalHeader()->setStretchLastSection(true);
    }

    TCellDelegate* const Delegate;
    QString EmptyText;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QTableView::resizeEvent(event);
        // Compares the width of the view, not of the viewport, so a change of height or a scroll
        // bar that appears does not fit the columns again and undo widths set by hand.
        if (std::exchange(fittedWidth_, width()) != width())
            FitColumns();
    }

    void paintEvent(QPaintEvent* event) override {
        QTableView::paintEvent(event);
        if (model()->rowCount() > 0)
            return;
        QPainter painter(viewport());
        painter.setPen(palette().placeholderText().color());
        painter.drawText(viewport()->rect().adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextWordWrap, EmptyText);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        const QModelIndex cell = indexAt(event->pos());
        const int button = Delegate->ButtonAt(visualRect(cell), cell, event->pos());
        // The release counts as a press of the button only in the cell that is already current, so
        // a drag that starts in another row and ends on a button does nothing.
        if (button < 0 || event->button() != Qt::LeftButton || cell != currentIndex()) {
            QTableView::mouseReleaseEvent(event);
            return;
        }
        // What is being typed goes into the object first, so that the button's action finds it
        // there. The base class does not see this release, hence the state is reset by hand.
        EndEditing();
        setState(NoState);
        Delegate->PressButton(cell, button);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return && (event->modifiers() & Qt::ControlModifier))
            Delegate->PressButton(currentIndex(), event->modifiers() & Qt::ShiftModifier ? 1 : 0);
        else if (event->key() == Qt::Key_Return && state() == EditingState)
            // The delegate commits and closes the editor itself, a moment later; closing it here as well made the view
            // warn of an editor that is not its own. The key is taken so that the form's default button does not.
            event->accept();
        else
            QTableView::keyPressEvent(event);
    }

private:
    TCoreGuiController& controller_;
    int fittedWidth_ = 0;
};

TfrmCoreGridPresentation::TfrmCoreGridPresentation(TCoreGuiController* controller, QWidget* parent)
    : TfrmBase(parent), controller_(controller), view_(new TView(*controller, this)) {
    // A controller that has a parent stays with it and may outlive this frame.
    if (!controller->parent())
        controller->setParent(this);
    PlaceControl(view_, this);
    setFocusProxy(view_);
    Connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { TrackCurrent(); });
    // Qt resets a selection model without signals, so current_ and currentRow_ still tell what was
    // current before the reset.
    Connect(controller, &QAbstractItemModel::modelReset, this, [this] { RestoreCurrent(); });
    Connect(controller, &QAbstractItemModel::columnsInserted, this, [this] { RestoreCurrent(); });
    Connect(controller, &QAbstractItemModel::headerDataChanged, this, [this] { FitColumns(); });
    Connect(view_, &QTableView::doubleClicked, this, [this] {
        if (current_)
            Fire(OnDoubleClick, *current_);
    });
    RestoreCurrent();
}

TfrmCoreGridPresentation::~TfrmCoreGridPresentation() {
    // An open editor would write into its object as it loses the focus, and that object may be gone by now.
    view_->Delegate->blockSignals(true);
    // QObject drops the connections only after the members of this class are gone; until then a
    // signal of the controller would reach a half-destroyed frame.
    controller_->disconnect(this);
}

QTableView* TfrmCoreGridPresentation::View() const {
    return view_;
}

void TfrmCoreGridPresentation::SetEmptyText(const QString& text) {
    view_->EmptyText = text;
    view_->viewport()->update();
}

void TfrmCoreGridPresentation::SetMultiSelect(bool multiSelect) {
    view_->setSelectionMode(multiSelect ? QTableView::ExtendedSelection : QTableView::SingleSelection);
}

void TfrmCoreGridPresentation::SetCurrentObject(const TCoreObject* object) {
    // Keeps the current column, or takes the first when there is none. Null, or an object without
    // a row, gives an invalid index, and then no row is current.
    const QModelIndex cell =
        controller_->index(controller_->RowOf(object), std::max(view_->currentIndex().column(), 0));
    view_->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TfrmCoreGridPresentation::TrackCurrent() {
    // If the last remaining object was current in row 0 and has been destroyed, both pointers are
    // null, but the row goes from 0 to -1 and the change is still reported.
    const int row = view_->currentIndex().row();
    TCoreObject* object = controller_->ObjectAt(row);
    // A destroyed object reads as null, so the row tells whether there was one.
    const bool changed = object != current_ || (row < 0) != (currentRow_ < 0);
    // Stored before the listener is called, which may ask for CurrentObject.
    current_ = object;
    currentRow_ = row;
    if (changed)
        Fire(OnCurrentChanged);
}

void TfrmCoreGridPresentation::RestoreCurrent() {
    FitColumns();
    // When the last of five rows goes, row 4 becomes min(4, 3) = 3. With no rows left the result
    // is -1, for which ObjectAt returns null.
    const int neighbour = std::min(std::max(currentRow_, 0), controller_->rowCount() - 1);
    SetCurrentObject(controller_->RowOf(current_) >= 0 ? current_.data() : controller_->ObjectAt(neighbour));
    // Needed when the selection model had nothing to signal, as after the last row has gone. If
    // the signal has already come, this call finds no change and stays silent.
    TrackCurrent();
}

QList<TCoreObject*> TfrmCoreGridPresentation::SelectedObjects() const {
    QList<TCoreObject*> objects;
    for (int row = 0; row < controller_->rowCount(); ++row) {
        // A destroyed object keeps its row until the next refresh and reads as null, so it is
        // passed over.
        if (view_->selectionModel()->rowIntersectsSelection(row) && controller_->ObjectAt(row))
            objects.append(controller_->ObjectAt(row));
    }
    return objects;
}

void TfrmCoreGridPresentation::EndEditing() {
    view_->EndEditing();
}

void TfrmCoreGridPresentation::PressCellButton(const TCoreObject* object, const QString& column, int button) {
    view_->Delegate->PressButton(controller_->CellOf(object, column), button);
}

void TfrmCoreGridPresentation::FitColumns() {
    view_->FitColumns();
}

void TfrmCoreGridPresentation::ApplySettings() {
    view_->setAlternatingRowColors(GetGUIProperties().Grids()->StripedGrid);
}

} // namespace morvane
