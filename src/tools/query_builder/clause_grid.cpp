/*
 * Shows the rows of a bound vector in a table and edits them in place. Bind wraps the vector in
 * callbacks, and the model reads and writes through these alone, so it holds no copy: the vector
 * must outlive the binding, and changes made to it elsewhere need a new Bind to be shown. The
 * model reports one line more than the vector has, and an edit there appends a row first. Cell
 * edits and row actions change the vector and then fire OnChange; binding does not.
 */
#include "tools/query_builder/clause_grid.h"

#include "core/localization/localizer.h"
#include "widgets/guard.h"
#include "widgets/palettes.h"

#include <QStyledItemDelegate>

namespace morvane {

class TClauseGrid::TModel : public QAbstractTableModel {
public:
    explicit TModel(TClauseGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

    TRows Rows;

    // A reset makes the view forget its current cell and any open editor, so callers that want the
    // cell kept must set it again.
    void Change(const std::function<void()>& change) {
        beginResetModel();
        change();
        endResetModel();
    }

    int rowCount(const QModelIndex& = {}) const override { return Rows.count() + 1; }
    int columnCount(const QModelIndex& = {}) const override { return int(grid_.columns_.size()); }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? grid_.columns_[section].Caption : QVariant();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (index.row() < Rows.count())
            return role == Qt::DisplayRole || role == Qt::EditRole ? Rows.cell(index.row(), index.column())
                                                                   : QVariant();
        if (role == Qt::ForegroundRole)
            return MutedTextColor(grid_.palette());
        // The hint goes into the first column that takes free text. If there is none, the search
        // ends at columns_.size(), which no column equals, and no hint appears. It is given for
        // display only, so an editor opened there starts empty.
        const auto firstFree = std::ranges::find_if(grid_.columns_, &TClauseColumn::FreeText);
        return role == Qt::DisplayRole && index.column() == firstFree - grid_.columns_.begin() ? "Click to add"
                                                                                               : QVariant();
    }

    bool setData(const QModelIndex& index, const QVariant& value, int) override {
        const QString text = value.toString().trimmed();
        // Blank input on the last line equals its empty edit value, so clicking there and leaving
        // adds no row.
        if (text == data(index, Qt::EditRole).toString())
            return false;
        if (index.row() == Rows.count()) {
            beginInsertRows({}, rowCount(), rowCount());
            Rows.append();
            endInsertRows();
        }
        Rows.cell(index.row(), index.column()) = text;
        // Reports the whole row, because appending also turns the hint in another column into an
        // empty cell.
        Q_EMIT dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
        RunGuarded([this] { Fire(grid_.OnChange); });
        return true;
    }

private:
    TClauseGrid& grid_;
};

class TClauseGrid::TDelegate : public QStyledItemDelegate {
public:
    explicit TDelegate(TClauseGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const TClauseColumn& column = grid_.columns_[index.column()];
        if (!column.Choices)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setEditable(column.FreeText);
        // The default completer of an editable box would complete typed text to a choice; without
        // it the text stays as typed.
        box->setCompleter(nullptr);
        // Asked each time an editor opens, so the list is current.
        RunGuarded([&] { box->addItems(column.Choices()); });
        return box;
    }

private:
    TClauseGrid& grid_;
};

TClauseGrid::TClauseGrid(std::vector<TClauseColumn> columns, QWidget* parent)
    : QTableView(parent), columns_(std::move(columns)), model_(new TModel(*this)) {
    setModel(model_);
    setItemDelegate(new TDelegate(*this));
    setSelectionMode(SingleSelection);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    for (int i = 0; i < model_->columnCount(); ++i) {
        // Fixed columns get one and a half times the width of "NOT BETWEEN": 80 pixels of text
        // give 120.
        if (columns_[i].FreeText)
            horizontalHeader()->setSectionResizeMode(i, QHeaderView::Stretch);
        else
            setColumnWidth(i, fontMetrics().horizontalAdvance("NOT BETWEEN") * 3 / 2);
    }
    connect(this, &QTableView::clicked, this, qOverload<const QModelIndex&>(&QTableView::edit));

    setContextMenuPolicy(Qt::ActionsContextMenu);
    AddRowAction(LookupLangString("langrsSelectOrderUp", "Move up"), Qt::CTRL | Qt::Key_Up, -1);
    AddRowAction(LookupLangString("langrsSelectOrderDown", "Move down"), Qt::CTRL | Qt::Key_Down, 1);
    AddRowAction(LookupLangString("langrsSelectOrderDeleteCurrentRow", "Delete row"), Qt::Key_Delete, 0);
}

/// The offset is where the row moves; 0 deletes it.
void TClauseGrid::AddRowAction(const QString& caption, const QKeySequence& key, int offset) {
    QAction* action = addAction(caption, key);
    // Active only while the grid itself has the focus, so Delete in an open cell editor removes
    // text, not the row.
    action->setShortcutContext(Qt::WidgetShortcut);
    Connect(action, &QAction::triggered, this, [this, offset] {
        const TRows& rows = model_->Rows;
        const QModelIndex current = currentIndex();
        const int row = current.row(), target = row + offset;
        // Covers no current cell (row -1), the empty last line and moves past either end: with 3
        // rows, moving row 2 down gives target 3 and does nothing.
        if (std::min(row, target) < 0 || std::max(row, target) >= rows.count())
            return;
        model_->Change([&] { offset == 0 ? rows.remove(row) : rows.swap(row, target); });
        // After a deletion this is the row that moved up, or the empty last line, so the index
        // always exists.
        setCurrentIndex(model_->index(target, current.column()));
        Fire(OnChange);
    });
}

void TClauseGrid::SetRows(TRows rows) {
    model_->Change([&] { model_->Rows = std::move(rows); });
}

void TClauseGrid::EndEditing() {
    // Typed text reaches the vector only on commit, so call this before reading the rows. Commit
    // must precede closing, which discards the editor.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

} // namespace morvane
