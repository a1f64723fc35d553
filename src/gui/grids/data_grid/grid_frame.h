/// A grid over a dataset, for any window: a banded table view with a fixed left band, or a card view; a filter row,
/// a filter builder and a filter box; grouping by dragging a column to the Group By box; footers with counts and
/// sums; detail levels; cell editors by the column's kind; row numbers; a stored layout and print preview. Above a
/// number of rows chosen by its host it runs in simple mode, in which only the rows in view are read.
#pragma once

#include "gui/grids/data_grid/column_filter.h"
#include "gui/grids/data_grid/grid_columns.h"
#include "gui/grids/data_grid/grid_model.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QListView;
class QPrinter;
class QStackedWidget;
class QTabWidget;
class QToolButton;

namespace morvane {

class TBandedTableView;
class TDataSet;
class TDataSource;
class TField;
class TFilterRow;
class TGridCellDelegate;
class TGridFooter;
class TGroupByBox;

/// The colours that the settings give a grid; an invalid one leaves the palette's.
struct TGridColors {
    QColor Background;
    QColor Stripes;
    QColor Selection;
    QColor NullText;
};

class TfrmcxGrid : public QWidget {
public:
    explicit TfrmcxGrid(QWidget* parent = nullptr);
    ~TfrmcxGrid() override;

    // The dataset
    /// Borrows the dataset; a new one rebuilds the columns.
    void SetDataSet(TDataSet* dataSet);
    TDataSet* GetDataSet() const { return dataSet_; }
    /// The source through which the grid and the other views of the dataset see each other's edits: link a form
    /// or an editor to it, and what one posts the others show.
    TDataSource& GetDataSource() const { return *source_; }
    // What the dataset tells the grid through its source: rows came, went or changed; another record is current;
    // the current record's values or its editing changed.
    void DataSetChanged();
    void DataSetScrolled();
    void RecordChanged();
    TGridDataModel& Model() const { return *model_; }
    TColumnInfoList& Columns() const { return *columns_; }

    bool IsReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    bool IsCardView() const { return cardView_; }
    void SetCardView(bool card);
    bool IsGridMode() const { return model_->IsGridMode(); }
    /// Simple mode reads the rows in view only, and has no sorting, filtering, grouping or filter box.
    void SetGridMode(bool simple);

    // Columns
    void ClearColumns();
    /// Describes every field anew, asking the column hook about each.
    void RebuildColumns();
    void ApplyBestFit();
    /// Applies changed descriptions to the columns, without describing the fields anew.
    void ReapplyColumnInfos();
    void SetBands(const TBandInfoList* bands);
    /// The band of the "Fixed" command of the column menu, and the band that a column leaves it for; -1 for none.
    void EnableFixedColumns(int fixedBand, int normalBand);
    void SetColumnFixed(int column, bool fixed);

    // The focused cell
    /// Null when no cell is focused.
    TField* GetFocusedField() const;
    /// The dataset of the focused view: the main one, or that of the focused detail level.
    TDataSet* GetFocusedDataSet() const;
    bool IsMainDataSetFocused() const;
    TColumnInfo* GetFocusedColumnInfo() const;
    TColumnInfo* FindColumnInfo(const TField& field) const;
    int FocusedColumn() const;
    /// Moves the focus to a cell, moving the dataset to its record.
    void FocusCell(int row, int column);
    /// Nothing when read-only or without a focused record. Posts at once when `post` holds and the dataset was
    /// browsing; a failure cancels the edit and is raised.
    void SetFocusedValue(const TValue& value, bool post);
    /// Begins a new record with the values of the focused one, and focuses its first column.
    void CloneFocusedRecord();
    /// The selected records, or the focused one.
    void DeleteRecords();
    void SelectAll();
    /// The selected records, or the focused one, as tab-separated lines below a line of captions.
    QString SelectedText() const;
    void CopySelectedToClipboard();
    bool HasRecords() const;

    // Filters
    void ShowFilterDialog();
    /// The focused column equals the focused value, and nothing else.
    void UseFocusedValueAsFilter();
    bool HasFilter() const;
    /// The filter as a condition, as "(NAME = 'a') AND (ID = NULL)".
    QString GetFilterText() const;
    /// The filter row's text of a column, as the user types it: "abc", "<>5", ">=2", "a%", "NULL".
    void SetFilterRowText(int column, const QString& text);
    // The filter lists of the column headers
    void SetColumnFilterButtons(bool always);
    void SetColumnFilterApplyImmediately(bool on) { columnFilter_.ApplyImmediately = on; }
    /// Date columns' lists offer spans that count from today: Today, Yesterday, This week and the rest.
    void SetRelativeDateFilters(bool on) { columnFilter_.RelativeDates = on; }
    /// A date-and-time column's list shows days, and a day filters all its times.
    void SetIgnoreTimeInDateFilters(bool on) { columnFilter_.IgnoreTimePart = on; }
    /// Drops the column's filter list below its header; null in simple mode. The popup deletes itself on closing.
    TColumnFilterPopup* ShowColumnFilter(int column);
    /// Replaces the conditions on the column's field by the filter of its list.
    void SetColumnFilter(int column, const TFilterGroup& filter);

    /// Shows the filter builder; a test answers it in place of the user.
    std::function<bool(QWidget* parent, TFilterGroup& filter)> FilterDialog;

    // Grouping and sorting
    void GroupByColumn(int column, int level = -1);
    void Ungroup(int level);
    void SortByColumn(int column, Qt::SortOrder order, bool add = false);
    using TSortKeys = std::vector<std::pair<int, Qt::SortOrder>>;
    /// The order that the header shows: the grid's own, or that of the host's query.
    const TSortKeys& SortKeys() const { return OnSortRequest ? fetchedOrder_ : model_->SortKeys(); }
    /// Set by a host whose rows are a page of a larger result: a click on a header then asks it to fetch the rows
    /// in that order, and the grid leaves the rows as they came.
    std::function<void(const TSortKeys& keys)> OnSortRequest;
    /// The order in which the host fetched the rows, for the header to show.
    void ShowFetchedOrder(const TSortKeys& keys);
    /// Set by the same host: a changed filter asks it to fetch the rows that pass (none when the filter is empty),
    /// and the grid leaves the rows that it gets as they came.
    std::function<void(const TFilterGroup& filter)> OnFilterRequest;
    /// The filter by which the host fetched the rows, for the filter row and the filter box to show; without
    /// OnFilterRequest the grid applies it to the rows too.
    void ShowFetchedFilter(const TFilterGroup& filter);
    /// Set by the same host: groups cover every row, so grouping by the column asks it to read them all first; it
    /// groups again once they are here.
    std::function<void(int column)> OnGroupRequest;

    // Detail levels: a grid of each detail dataset below the main one, one tab each.
    /// With key fields (names parted by ";"), a detail level shows the rows whose detail fields hold the values of
    /// the master fields in the current master record; without, all its rows.
    void AddDetailLevel(TDataSet* dataSet, const QString& caption, const QString& masterKeyFields = {},
                        const QString& detailKeyFields = {});
    bool HasLevelFor(const TDataSet* dataSet) const;
    void RemoveLevel(const TDataSet* dataSet);
    TfrmcxGrid* DetailGrid(const TDataSet* dataSet) const;

    // Layout
    /// Columns' order, widths, visibility and bands, sorting, grouping and summaries, under the key followed by
    /// "UnicodeGridView". Nothing for an empty key; the restore fits the columns first, and does nothing while Ctrl
    /// is held.
    void StoreLayout(const QString& key) const;
    void RestoreLayout(const QString& key);
    void SetDataRowHeight(int height);
    int GetDataRowHeight() const;
    void SetDataRowSizing(bool on);

    // Options
    void SetShowGroupBox(bool on);
    void SetShowFooter(bool on);
    void SetMultiSelect(bool on);
    void SetRowSelect(bool on);
    void SetFilterRowVisible(bool on);
    void SetFilterRowApplyImmediately(bool on);
    void SetFilterBoxTop(bool top);
    void SetImmediateEditor(bool on);
    void SetIncrementalSearch(bool on);
    void SetRowNumbers(bool display, int digits, bool leadingZeros);
    void SetCaseInsensitiveFilter(bool on);
    void SetShowCellHints(bool on);
    void SetNavigatorVisible(bool on);
    QString NullText() const { return model_->NullText; }
    void SetNullText(const QString& text);
    /// Rows of alternating background; off unless asked for.
    void SetStripedRows(bool on);
    bool HasStripedRows() const;
    void SetColors(const TGridColors& colors);

    // Popups of lookup cells
    void RegisterPopupField(const TField& field);
    void UnregisterPopupField(const TField& field);
    bool IsPopupField(const TField& field) const;
    void CloseDropDown();
    /// Ends in-place editing, writing the editor's value into the record.
    void EndEditing();

    // Printing
    /// A Windows paper code: 1 Letter, 9 A4.
    void SetPaperSize(int paperCode) { paperSize_ = paperCode; }
    void Preview();
    /// What is printed: the rows in view as an HTML table.
    QString PrintDocument() const;

    // Callbacks
    std::function<void(TField& field, TColumnInfo& column)> OnColumnInfo;
    /// Asked while rows are read; false stops reading.
    std::function<bool()> OnFetchProgress;
    std::function<void(QWidget* preview)> OnPreviewCreated;
    std::function<void(TField& field)> OnCellDoubleClick;
    /// Enter in a cell that is not being edited, after a pending edit was posted.
    std::function<void(TField& field)> OnEnterInBrowse;
    std::function<void(TField& field)> OnCellButtonClick;
    std::function<QWidget*(TField& field)> OnPopupRequest;
    std::function<void()> OnPopupClosed;
    std::function<void()> OnGridEnter;
    std::function<void()> OnGridLeave;

    QWidget& FocusedView() const;
    TBandedTableView& TableView() const { return *table_; }
    QListView& CardView() const { return *card_; }
    TGroupByBox& GroupBox() const { return *groupBox_; }
    TGridFooter& Footer() const { return *footer_; }
    TFilterRow& FilterRow() const { return *filterRow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TGridLink;

    int FocusedRow() const;
    void CurrentRowChanged(const QModelIndex& current, const QModelIndex& previous);
    void ApplyColumnStates();
    void UpdateGroupBox();
    void UpdateFilterBox();
    void UpdateSpans();
    void FilterEdited(int column, const QString& text);
    /// The filter changed: the grid applies it, or hands it to the host.
    void ApplyFilter();
    void HeaderClicked(int column, Qt::KeyboardModifiers modifiers);
    void ApplySortKeys(const TSortKeys& keys);
    void ShowSortIndicator(const TSortKeys& keys);
    void ShowHeaderMenu(const QPoint& position);
    void ShowSummaryMenu(int column, const QPoint& globalPosition);
    TValue ConvertForColumn(const QString& fieldName, const QString& text) const;
    void ButtonClicked(int row, int column);
    void DoubleClicked(const QModelIndex& index);
    TField* FieldOfColumn(int column) const;
    void FitColumns();
    /// A detail level shows the detail rows of the current master record.
    void FollowMaster(const TDataSet* detail, TfrmcxGrid& grid);

    TDataSet* dataSet_ = nullptr;
    std::unique_ptr<TDataSource> source_;
    std::unique_ptr<TGridLink> link_;
    std::unique_ptr<TColumnInfoList> columns_;
    TGridDataModel* model_;
    TBandedTableView* table_;
    QListView* card_;
    TGridCellDelegate* delegate_;
    QStackedWidget* pages_;
    TGroupByBox* groupBox_;
    TFilterRow* filterRow_;
    TGridFooter* footer_;
    QWidget* filterBox_;
    QLabel* filterBoxText_;
    QToolButton* filterBoxClear_;
    QTabWidget* details_;
    std::vector<std::pair<const TDataSet*, TfrmcxGrid*>> detailGrids_;
    /// The master's and the detail's key fields of each linked level.
    QHash<const TDataSet*, std::pair<QStringList, QStringList>> detailKeys_;
    /// The detail level whose view had the focus last; null for the main view.
    TfrmcxGrid* focusedDetail_ = nullptr;
    const TBandInfoList* bands_ = nullptr;
    std::vector<const TField*> popupFields_;
    TSortKeys fetchedOrder_;
    int fixedBand_ = -1;
    int normalBand_ = -1;
    int paperSize_ = 9;
    int lastColumn_ = -1;
    bool readOnly_ = false;
    bool cardView_ = false;
    bool showGroupBox_ = false;
    bool showFooter_ = false;
    bool filterRowVisible_ = false;
    bool filterBoxTop_ = false;
    bool alwaysFilterButtons_ = true;
    TColumnFilterOptions columnFilter_;
    bool syncing_ = false;
};

} // namespace morvane
