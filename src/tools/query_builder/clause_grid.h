/// Edits the rows of one clause of a query. The last line is always empty: filling it in adds a row.
#pragma once

#include <QTableView>
#include <functional>
#include <vector>

namespace morvane {

struct TClauseColumn {
    QString Caption;
    /// What the cell's drop-down offers; without it the cell is a plain edit.
    std::function<QStringList()> Choices;
    /// Other texts than the choices may be typed.
    bool FreeText = true;
};

class TClauseGrid : public QTableView {
    Q_OBJECT

public:
    explicit TClauseGrid(std::vector<TClauseColumn> columns, QWidget* parent = nullptr);

    std::function<void()> OnChange;

    /// Borrows the rows; the members are those that the columns show.
    template <class TRow>
    void Bind(std::vector<TRow>& rows, std::vector<QString TRow::*> members) {
        SetRows({[&rows] { return int(rows.size()); },
                 [&rows, members](int row, int column) -> QString& { return rows[row].*members[column]; },
                 [&rows] { rows.emplace_back(); }, [&rows](int row) { rows.erase(rows.begin() + row); },
                 [&rows](int first, int second) { std::swap(rows[first], rows[second]); }});
    }
    /// Takes over what is being typed into a cell.
    void EndEditing();

private:
    struct TRows {
        std::function<int()> count = [] { return 0; };
        std::function<QString&(int row, int column)> cell;
        std::function<void()> append;
        std::function<void(int row)> remove;
        std::function<void(int first, int second)> swap;
    };
    class TModel;
    class TDelegate;

    void SetRows(TRows rows);
    void AddRowAction(const QString& caption, const QKeySequence& key, int offset);

    std::vector<TClauseColumn> columns_;
    TModel* model_;
};

} // namespace morvane
