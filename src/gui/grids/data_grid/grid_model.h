/// The rows of a dataset as an item model. In full mode it reads every record once and can sort, filter, group and
/// sum them; in simple mode it asks the dataset for blocks of records as the view scrolls, and can do none of that.
#pragma once

#include "gui/grids/data_grid/grid_columns.h"
#include "gui/grids/data_grid/grid_filter.h"
#include "gui/grids/display_formats.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QSet>
#include <functional>
#include <optional>

namespace morvane {

class TDataSet;

enum class TSummaryKind { None, Count, Sum, Min, Max, Average };

/// A column's place in the grouping; the outer groups come first.
struct TGroupKey {
    int Column;
    Qt::SortOrder Order = Qt::AscendingOrder;
};

class TGridDataModel : public QAbstractTableModel {
public:
    /// Records asked of the dataset at a time in simple mode.
    static constexpr int kBlockRows = 500;
    /// The role of a row's record number, -1 for a group row.
    static constexpr int RecordRole = Qt::UserRole + 1;
    /// The role that tells a group row: its depth from 0, else -1.
    static constexpr int GroupLevelRole = Qt::UserRole + 2;

    explicit TGridDataModel(QObject* parent = nullptr);
    ~TGridDataModel() override;

    TDataSet* DataSet() const { return dataSet_; }
    /// Borrows the dataset and the descriptions; one column per description, bound to the field of its name.
    void SetDataSet(TDataSet* dataSet, TColumnInfoList* columns);
    TColumnInfoList* Columns() const { return columns_; }
    /// The field index behind a column, -1 when the field is missing.
    int FieldIndex(int column) const;
    int ColumnOfField(const QString& fieldName) const;

    bool IsGridMode() const { return gridMode_; }
    /// Entering simple mode drops sorting, filtering and grouping.
    void SetGridMode(bool simple);
    bool IsReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    QString NullText = "NULL";
    /// Of the text of NULL cells; invalid for the palette's grey.
    QColor NullColor;
    /// Asked after each block of records that full mode reads; false stops reading, and keeps what was read.
    std::function<bool()> OnFetchProgress;
    /// Cells tell their whole text as a tool tip.
    bool CellHints = false;
    /// The column that shows the caption of a group row.
    int GroupCaptionColumn = 0;
    /// Formats a value for display; null for the value's own text.
    std::function<QString(const TValue& value, const TColumnInfo& column)> DisplayText;

    // Sorting, filtering and grouping work in full mode only.
    const std::vector<std::pair<int, Qt::SortOrder>>& SortKeys() const { return sortKeys_; }
    void SetSortKeys(std::vector<std::pair<int, Qt::SortOrder>> keys);
    void sort(int column, Qt::SortOrder order) override;
    TGridFilter& Filter() { return filter_; }
    /// Of a detail level: only the records whose fields, by index, hold these values of the master's current record
    /// pass; empty lets all pass. Full mode only.
    void SetMasterLink(std::vector<std::pair<int, TValue>> link);
    /// Applies a changed filter.
    void FilterChanged();
    /// The rows come filtered from their source, which may compare otherwise (a server's collation): the grid keeps
    /// the filter to show it, and lets every row pass.
    bool FilteredBySource = false;
    const std::vector<TGroupKey>& GroupKeys() const { return groupKeys_; }
    void SetGroupKeys(std::vector<TGroupKey> keys);
    bool IsGroupExpanded(int row) const;
    void SetGroupExpanded(int row, bool expanded);
    void ExpandAll(bool expanded);

    TSummaryKind Summary(int column) const;
    void SetSummary(int column, TSummaryKind kind);
    /// The footer's text of a column over the rows that pass the filter: "Count = 3", "Sum = 12".
    QString SummaryText(int column) const;
    /// The values of a column in every record, with repeats and without NULL, for its filter list; nothing in simple
    /// mode.
    std::vector<TValue> FilterListValues(int column) const;

    /// The record that a row shows; -1 for a group row or past the end.
    qint64 RecordOfRow(int row) const;
    /// The row that shows a record, -1 when it is filtered out or in a closed group.
    int RowOfRecord(qint64 record) const;
    /// The records that pass the filter, in full mode; the rows fetched so far in simple mode.
    qint64 VisibleRecordCount() const;
    /// Reads every record of the dataset anew.
    void Reload();
    /// The current record's values changed, or it began or ended an edit.
    void CurrentRecordChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// Moves the dataset to the row's record and sets the field there, beginning an edit; the record stays unposted.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    /// In simple mode, reads the blocks up to the record, so that a row shows it.
    void FetchUpTo(qint64 record);
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    /// Sets a field of a row's record; raises what the dataset raises.
    void SetCellValue(int row, int column, TValue value);
    /// The value of a cell: the pending edit for the current record, else the stored one.
    TValue CellValue(int row, int column) const;
    QString CellText(int row, int column) const;

    /// Row numbers in the vertical header, with at least this many digits when padded.
    bool RowNumbers = true;
    int RowNumberDigits = 0;
    bool RowNumberLeadingZeros = false;

private:
    struct TRowEntry {
        qint64 Record;
        /// -1 for a record row.
        int GroupLevel = -1;
        /// The records of a group; the number of a record row among all records, from 1.
        int Count = 0;
    };

    const TRow* Peek(qint64 record) const;
    bool IsCurrentEdited(qint64 record) const;
    void Rebuild();
    std::vector<qint64> FilteredSorted() const;
    void BuildGroups(const std::vector<qint64>& records);
    QString GroupCaption(const TRowEntry& entry) const;
    /// The values of a column that are not NULL, of the rows that pass the filter.
    std::vector<TValue> ColumnValues(int column) const;

    TDataSet* dataSet_ = nullptr;
    TColumnInfoList* columns_ = nullptr;
    std::vector<int> fieldOfColumn_;
    TDisplayMasks masks_;
    bool gridMode_ = false;
    bool readOnly_ = false;
    qint64 simpleRows_ = 0;
    std::vector<std::pair<int, Qt::SortOrder>> sortKeys_;
    TGridFilter filter_;
    std::vector<std::pair<int, TValue>> masterLink_;
    std::vector<TGroupKey> groupKeys_;
    std::vector<TSummaryKind> summaries_;
    std::vector<qint64> visibleRecords_;
    std::vector<TRowEntry> rows_;
    /// Group rows by the key of their first record and level; closed groups are listed.
    QSet<QString> collapsed_;
    mutable std::optional<std::vector<int>> rowOfRecord_;
};

} // namespace morvane
