/// The controls that can be exported, as the export sees them: it knows no widgets. Widths are in characters.
#pragma once

#include <QString>

#include <vector>

namespace morvane {

class TDataSet;
class TField;

class IExportListView {
public:
    virtual ~IExportListView() = default;

    virtual int ColumnCount() const = 0;
    virtual QString ColumnCaption(int column) const = 0;
    virtual int ColumnWidth(int column) const = 0;
    virtual int ItemCount() const = 0;
    /// Column 0 is the item's caption, the others are its sub-items.
    virtual QString ItemText(int item, int column) const = 0;
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
};

class IExportStringGrid {
public:
    virtual ~IExportStringGrid() = default;

    virtual int ColCount() const = 0;
    virtual int ColWidth(int column) const = 0;
    /// With the fixed rows, which hold no records.
    virtual int RowCount() const = 0;
    virtual int FixedRows() const = 0;
    virtual int CurrentRow() const = 0;
    virtual QString Cell(int column, int row) const = 0;
};

struct TExportGridColumn {
    const TField* Field = nullptr;
    QString Title;
    int Width = 0;
    bool Visible = true;
};

class IExportDBGrid {
public:
    virtual ~IExportDBGrid() = default;

    /// Null while the grid shows none.
    virtual TDataSet* DataSet() const = 0;
    virtual std::vector<TExportGridColumn> Columns() const = 0;
    virtual void DisableControls() {}
    virtual void EnableControls() {}
};

} // namespace morvane
