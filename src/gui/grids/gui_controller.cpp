/*
 * Presents the objects of a collection as a table model, reading and writing them through the
 * functions of each column. A change in the collection leads to Refresh, which resets the model
 * only if the list of objects differs and otherwise just announces new values. An edit passes from
 * setData through the column's setter into the object, then to OnObjectEdited. The selecting
 * controller adds a column of ticks and remembers the objects that are not ticked.
 */
#include "gui/grids/gui_controller.h"

#include "core/objects/object_collection.h"
#include "platform/errors.h"
#include "widgets/guard.h"

namespace morvane {
namespace {

// A check column has no text, since its tick is given under CheckStateRole. A choice holds the
// index of its item. A password shows eight dots whatever its length, and nothing when it is
// empty.
QVariant DisplayText(const TObjectColumnInfo& column, TCoreObject& object) {
    const QVariant value = column.Get(object);
    switch (column.Kind) {
    case TRowKind::Check: return {};
    case TRowKind::Choice: return column.Items(object).value(value.toInt());
    case TRowKind::Password: return QString(value.toString().isEmpty() ? 0 : 8, u'•');
    default: return value;
    }
}

QVariant CellData(const TObjectColumnInfo& column, TCoreObject& object, int role) {
    if (role == Qt::DisplayRole)
        return DisplayText(column, object);
    if (role == Qt::EditRole)
        return column.Get(object);
    if (role == Qt::CheckStateRole && column.Kind == TRowKind::Check)
        return column.Get(object).toBool() ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DecorationRole && column.Image)
        return column.Image(object);
    // An invalid colour means that the object has none of its own, and the view's default applies.
    if (role == Qt::ForegroundRole && column.TextColor && column.TextColor(object).isValid())
        return column.TextColor(object);
    return {};
}

} // namespace

void TCoreGuiController::SetCollection(IObjectCollection* collection) {
    collection_ = collection;
    // Replaces the subscription to the former collection, or leaves an empty one when there is no
    // collection.
    changes_ = collection ? collection->GetNotifier().Subscribe([this] { Refresh(); }) : TSubscription();
    Refresh();
}

void TCoreGuiController::SetAccepter(std::function<bool(TCoreObject&)> accepter) {
    accepter_ = std::move(accepter);
    Refresh();
}

void TCoreGuiController::AppendColumn(TObjectColumnInfo column) {
    beginInsertColumns({}, columnCount(), columnCount());
    columns_.append(std::move(column));
    endInsertColumns();
}

int TCoreGuiController::ColumnIndex(const QString& name) const {
    const auto found = std::ranges::find(columns_, name, &TObjectColumnInfo::Name);
    // The name must be that of a column already added; CellOf and the column setters rely on this
    // too.
    MORVANE_ASSERT(found != columns_.end());
    return int(found - columns_.begin());
}

void TCoreGuiController::ChangeColumn(const QString& name, const std::function<void(TObjectColumnInfo&)>& change) {
    const int column = ColumnIndex(name);
    change(columns_[column]);
    // Two notices are needed: this one for the caption and for views that fit their columns on it,
    // the next for the cells, whose flags may have changed.
    emit headerDataChanged(Qt::Horizontal, column, column);
    RowsChanged(0, rowCount() - 1);
}

void TCoreGuiController::SetColumnEditable(const QString& name, bool editable) {
    ChangeColumn(name, [&](TObjectColumnInfo& column) { column.Editable = editable; });
}

void TCoreGuiController::SetColumnVisible(const QString& name, bool visible) {
    ChangeColumn(name, [&](TObjectColumnInfo& column) { column.Visible = visible; });
}

void TCoreGuiController::SetColumnCaption(const QString& name, const QString& caption) {
    ChangeColumn(name, [&](TObjectColumnInfo& column) { column.Caption = caption; });
}

int TCoreGuiController::RowOf(const TCoreObject* object) const {
    // Null is answered before the search, because the entry of a destroyed object also reads as
    // null and would match.
    return object ? int(rows_.indexOf(object)) : -1;
}

QModelIndex TCoreGuiController::CellOf(const TCoreObject* object, const QString& column) const {
    return index(RowOf(object), ColumnIndex(column));
}

void TCoreGuiController::Refresh() {
    QList<QPointer<TCoreObject>> rows;
    for (int i = 0; collection_ && i < collection_->GetCount(); ++i) {
        if (TCoreObject* object = collection_->GetItem(i); !accepter_ || accepter_(*object))
            rows.append(object);
    }
    // A reset would close the editor in which the user is working.
    if (rows == rows_) {
        RowsChanged(0, rowCount() - 1);
        return;
    }
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

void TCoreGuiController::RefreshObject(const TCoreObject* object) {
    const int row = RowOf(object);
    RowsChanged(row, row);
}

void TCoreGuiController::RowsChanged(int first, int last) {
    // Callers pass ranges unchecked: an empty table gives 0 to -1 and an object without a row -1
    // to -1, and neither is announced.
    if (first >= 0 && first <= last && !columns_.isEmpty())
        emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

bool TCoreGuiController::CanEdit(const QModelIndex& cell) const {
    TCoreObject* object = ObjectAt(cell.row());
    // An invalid cell has the row -1 and ends here, before its column is used as an index.
    if (!object)
        return false;
    const TObjectColumnInfo& column = columns_[cell.column()];
    return column.Editable && (!column.CanEdit || column.CanEdit(*object));
}

QVariant TCoreGuiController::headerData(int section, Qt::Orientation orientation, int role) const {
    return orientation == Qt::Horizontal && role == Qt::DisplayRole ? columns_[section].Caption : QVariant();
}

QVariant TCoreGuiController::data(const QModelIndex& cell, int role) const {
    // The cell of an object that has been destroyed is blank until the next refresh.
    TCoreObject* object = ObjectAt(cell.row());
    try {
        return object ? CellData(columns_[cell.column()], *object, role) : QVariant();
    } catch (const std::exception& error) {
        // A message box cannot be opened in the middle of painting.
        return role == Qt::DisplayRole ? ErrorMessage(error) : QVariant();
    }
}

bool TCoreGuiController::setData(const QModelIndex& cell, const QVariant& value, int role) {
    if (!CanEdit(cell) || !columns_[cell.column()].Set)
        return false;
    // Copies, not references: the setter may change the collection and so have the rows replaced
    // while this edit is still running.
    const TObjectColumnInfo column = columns_[cell.column()];
    const QPointer<TCoreObject> object = ObjectAt(cell.row());
    // The view sends a check state, 2 for ticked, which becomes true so that it can be compared
    // with the column's own value.
    const QVariant edited = role == Qt::CheckStateRole ? QVariant(value.toInt() == Qt::Checked) : value;
    return RunGuarded([&] {
        // An unchanged value is neither written nor reported as an edit.
        if (column.Get(*object) == edited)
            return;
        column.Set(*object, edited);
        RefreshObject(object);
        // The setter may have destroyed the object, in which case there is nothing to report.
        if (object)
            Fire(OnObjectEdited, *object, column.Name);
    });
}

Qt::ItemFlags TCoreGuiController::flags(const QModelIndex& cell) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(cell);
    // A column without a setter is read-only even where CanEdit allows its use, so its buttons can
    // work while its value stays fixed.
    if (CanEdit(cell) && columns_[cell.column()].Set)
        flags |= columns_[cell.column()].Kind == TRowKind::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

void TSelectCoreObjectController::AddSelectionColumn(const QString& caption) {
    AddColumn<TCoreObject>(
        {"selected", caption, [this](TCoreObject& object) { return IsSelected(&object); },
         [this](TCoreObject& object, const QVariant& ticked) { SetSelected(&object, ticked.toBool()); },
         TRowKind::Check});
}

// Only the exceptions are stored, so an object that joins the collection later starts ticked. The
// set holds QObject pointers because destroyed hands over just that, when the derived parts are
// gone and the address alone is of use.
void TSelectCoreObjectController::SetSelected(const TCoreObject* object, bool selected) {
    if (selected) {
        unticked_.remove(object);
    } else {
        unticked_.insert(object);
        // A later object may get the same address.
        Connect(object, &QObject::destroyed, this, [this](const QObject* gone) { unticked_.remove(gone); });
    }
    RefreshObject(object);
}

void TSelectCoreObjectController::SelectAll(bool selected) {
    // Goes through the rows, so objects that the accepter turned away keep the tick they had.
    for (int row = 0; row < rowCount(); ++row)
        SetSelected(ObjectAt(row), selected);
}

QList<TCoreObject*> TSelectCoreObjectController::SelectedObjects() const {
    QList<TCoreObject*> objects;
    for (int row = 0; row < rowCount(); ++row) {
        if (IsSelected(ObjectAt(row)))
            objects.append(ObjectAt(row));
    }
    return objects;
}

} // namespace morvane
