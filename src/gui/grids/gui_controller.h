#pragma once

#include "gui/grids/column_info.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QSet>

namespace morvane {

class IObjectCollection;

/// A table with a row for each object of a collection and the columns that it is given. It follows the collection's
/// changes; edits go straight into the objects.
class TCoreGuiController : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TCoreGuiController(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    /// The collection is borrowed; null shows nothing.
    void SetCollection(IObjectCollection* collection);
    /// Only objects that pass get a row.
    void SetAccepter(std::function<bool(TCoreObject&)> accepter);

    template <class T>
    void AddColumn(const TColumnOf<T>& column) {
        AppendColumn(ForAnyObject(column));
    }
    const TObjectColumnInfo& Column(int index) const { return columns_[index]; }
    int ColumnIndex(const QString& name) const;
    void SetColumnEditable(const QString& name, bool editable);
    void SetColumnVisible(const QString& name, bool visible);
    void SetColumnCaption(const QString& name, const QString& caption);

    /// Null for a row that is not there.
    TCoreObject* ObjectAt(int row) const { return rows_.value(row); }
    int RowOf(const TCoreObject* object) const;
    QModelIndex CellOf(const TCoreObject* object, const QString& column) const;
    /// Whether the cell's editor and buttons may be used.
    bool CanEdit(const QModelIndex& cell) const;

    /// Reads the collection and every value again.
    void Refresh();
    void RefreshObject(const TCoreObject* object);

    /// The user has edited a cell.
    std::function<void(TCoreObject& object, const QString& column)> OnObjectEdited;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(columns_.size());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& cell, int role) const override;
    bool setData(const QModelIndex& cell, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& cell) const override;

private:
    void AppendColumn(TObjectColumnInfo column);
    void ChangeColumn(const QString& name, const std::function<void(TObjectColumnInfo&)>& change);
    void RowsChanged(int first, int last);

    IObjectCollection* collection_ = nullptr;
    TSubscription changes_;
    std::function<bool(TCoreObject&)> accepter_;
    QList<TObjectColumnInfo> columns_;
    QList<QPointer<TCoreObject>> rows_;
};

/// A controller whose objects can be ticked; all are at first.
class TSelectCoreObjectController : public TCoreGuiController {
    Q_OBJECT

public:
    using TCoreGuiController::TCoreGuiController;

    /// Appends the column "selected".
    void AddSelectionColumn(const QString& caption);
    bool IsSelected(const TCoreObject* object) const { return !unticked_.contains(object); }
    void SetSelected(const TCoreObject* object, bool selected);
    void SelectAll(bool selected);
    /// In the order of the rows.
    QList<TCoreObject*> SelectedObjects() const;

private:
    QSet<const QObject*> unticked_;
};

} // namespace morvane
