/*
 * Shows a dataset as a table or as cards over one shared model, with a filter row, filter box,
 * group box, footer and detail tabs around them. Changes in the dataset come in through TGridLink,
 * which rebuilds columns, reloads rows or moves the focus; the user's moves go back through
 * CurrentRowChanged, and syncing_ keeps the two directions apart. Requests to filter, sort or
 * group go to the host's handler when one is set and to the model otherwise. Whatever changes the
 * rows must be followed by UpdateSpans, because group rows are spanned by row number. A detail tab
 * is a complete grid, and focusedDetail_ names the one that focus-dependent calls are passed to.
 */
#include "gui/grids/data_grid/grid_frame.h"
#include "platform/system/clock.h"

#include "core/data/dataset_routines.h"
#include "core/localization/localizer.h"
#include "gui/grids/data_grid/filter_builder.h"
#include "gui/grids/data_grid/grid_delegate.h"
#include "gui/grids/data_grid/grid_views.h"
#include "platform/data/data_source.h"
#include "platform/data/field.h"
#include "platform/system/registry.h"
#include "widgets/guard.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

namespace morvane {
namespace {

// Appended to the caller's key without a separator, so a key meant as a level of its own must end
// in a backslash. StoreLayout deletes the resulting key before writing, so nothing else may be
// kept beneath it.
constexpr char kLayoutSuffix[] = "UnicodeGridView";

/// A field's name as a registry key of its own: a backslash would open a level.
QString ColumnKeyName(const QString& fieldName) {
    // StoreLayout and RestoreLayout must both go through this, or a field such as A\B, stored as
    // A$BACKSLASH$B, would not be found again.
    return QString(fieldName).replace(u'\\', "$BACKSLASH$");
}

// Decides whether a new column starts with a sum, whether its summary menu offers Sum and Average,
// and whether % and _ in its filter row are wildcards.
bool IsNumeric(TFieldType type) {
    const TValueKind kind = ValueKindOf(type);
    return kind == TValueKind::Integer || kind == TValueKind::Double || kind == TValueKind::Decimal;
}

/// The filter row's text of a condition: an operator in front, NULL for the tests of NULL.
QString FilterRowText(const TFilterCondition& condition) {
    switch (condition.Operator) {
    case TFilterOperator::IsNull: return "NULL";
    case TFilterOperator::IsNotNull: return "<>NULL";
    case TFilterOperator::Equal: return condition.Value.ToText();
    case TFilterOperator::Like: {
        // A plain word stands for the texts that hold it.
        const QString pattern = condition.Value.ToText();
        // The length test keeps "%%" from turning into an empty word, which would read as no
        // filter at all.
        const QString word = pattern.size() > 2 && pattern.startsWith(u'%') && pattern.endsWith(u'%')
                                 ? pattern.sliced(1, pattern.size() - 2)
                                 : QString();
        // The percent signs are dropped only where FilterEdited would put the same ones back.
        // %abc% shows as abc, but %a_b%, %<5% and %NULL% stay whole: without their signs they
        // would be read as a pattern, a comparison and a test of NULL.
        const bool plain = !word.isEmpty() && !word.contains(u'%') && !word.contains(u'_') && !word.startsWith(u'<') &&
                           !word.startsWith(u'>') && !word.startsWith(u'=') &&
                           word.compare("NULL", Qt::CaseInsensitive) != 0 && word.trimmed() == word;
        return plain ? word : pattern;
    }
    default: return FilterOperatorNames().at(int(condition.Operator)) + condition.Value.ToText();
    }
}

} // namespace

/// Brings what the dataset tells its source to the grid.
class TfrmcxGrid::TGridLink : public TDataLink {
public:
    explicit TGridLink(TfrmcxGrid& grid) : grid_(grid) {}

protected:
    // A source without a dataset makes the grid let go of its own, an open dataset builds the
    // columns and a closed one clears them. SetDataSet stores its pointer before it changes the
    // source, so the call made from here with nullptr returns at once when the grid itself dropped
    // the dataset.
    void ActiveChanged() override {
        if (!DataSet())
            grid_.SetDataSet(nullptr);
        else if (DataSet()->Active())
            grid_.RebuildColumns();
        else
            grid_.ClearColumns();
    }
    void DataSetChanged() override { grid_.DataSetChanged(); }
    void DataSetScrolled() override { grid_.DataSetScrolled(); }
    void RecordChanged(int) override { grid_.RecordChanged(); }
    void EditingChanged() override { grid_.RecordChanged(); }
    // Text still in an open cell editor has to reach the model before the dataset goes on with the
    // record.
    void UpdateData() override { grid_.EndEditing(); }
    void LayoutChanged() override { grid_.RebuildColumns(); }

private:
    TfrmcxGrid& grid_;
};

TfrmcxGrid::TfrmcxGrid(QWidget* parent)
    : QWidget(parent), source_(std::make_unique<TDataSource>()), link_(std::make_unique<TGridLink>(*this)),
      columns_(std::make_unique<TColumnInfoList>()), model_(new TGridDataModel(this)), table_(new TBandedTableView),
      card_(new QListView), delegate_(new TGridCellDelegate(*model_, this)), pages_(new QStackedWidget),
      groupBox_(new TGroupByBox), filterRow_(new TFilterRow(*table_)), footer_(new TGridFooter(*table_)),
      filterBox_(new QWidget), filterBoxText_(new QLabel), filterBoxClear_(new QToolButton), details_(new QTabWidget) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The model is set before anything asks for the table's selection model, because setModel
    // installs a new one. Both the cards and the currentChanged connection below depend on that
    // object.
    table_->setModel(model_);
    table_->setItemDelegate(delegate_);
    table_->SyncFixedView();
    table_->setWordWrap(false);
    table_->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table_->setContextMenuPolicy(Qt::DefaultContextMenu);
    table_->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    card_->setModel(model_);
    // One selection model for both views keeps the current cell when SetCardView changes the page,
    // and lets FocusedRow and FocusedColumn ask the table alone. It has to follow setModel, which
    // gives the card view a selection model of its own.
    card_->setSelectionModel(table_->selectionModel());
    card_->setItemDelegate(new TCardDelegate(card_));
    card_->setViewMode(QListView::IconMode);
    card_->setFlow(QListView::LeftToRight);
    card_->setWrapping(true);
    card_->setResizeMode(QListView::Adjust);
    card_->setMovement(QListView::Static);
    card_->setUniformItemSizes(true);
    card_->setSpacing(2);

    auto* tablePage = new QWidget;
    auto* tableLayout = new QVBoxLayout(tablePage);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(0);
    tableLayout->addWidget(filterRow_);
    tableLayout->addWidget(table_, 1);
    tableLayout->addWidget(footer_);
    // Page 0 is the table with its filter row and footer, page 1 the cards; SetCardView switches
    // by these numbers.
    pages_->addWidget(tablePage);
    pages_->addWidget(card_);

    auto* filterLayout = new QHBoxLayout(filterBox_);
    filterLayout->setContentsMargins(4, 2, 4, 2);
    filterBoxClear_->setIcon(QIcon::fromTheme("edit-clear"));
    filterBoxClear_->setToolTip(tr("Clear the filter"));
    filterBoxClear_->setAutoRaise(true);
    auto* filterEdit = new QToolButton;
    filterEdit->setText(LookupLangString("langscxGridFilterCustomizeButtonCaption", "Customize..."));
    filterEdit->setAutoRaise(true);
    // The filter's text contains signs such as "<>" and values typed by the user, which a label
    // left to detect its format could take for markup.
    filterBoxText_->setTextFormat(Qt::PlainText);
    filterLayout->addWidget(filterBoxClear_);
    filterLayout->addWidget(filterBoxText_, 1);
    filterLayout->addWidget(filterEdit);
    filterBox_->setAutoFillBackground(true);
    filterBox_->setBackgroundRole(QPalette::AlternateBase);

    // SetFilterBoxTop counts on this order: group box, pages, filter box, details.
    layout->addWidget(groupBox_);
    layout->addWidget(pages_, 1);
    layout->addWidget(filterBox_);
    layout->addWidget(details_);
    groupBox_->hide();
    filterRow_->hide();
    footer_->hide();
    filterBox_->hide();
    details_->hide();

    // The default filter dialog. Names and captions are parallel lists in column order, and the
    // callback turns typed text into a value of the column's type. The filter is edited in place,
    // so the caller passes a copy if it wants to be able to cancel.
    FilterDialog = [this](QWidget* parent, TFilterGroup& filter) {
        QStringList names, captions;
        for (int column = 0; column < columns_->GetCount(); ++column) {
            names += columns_->GetItem(column).FieldName;
            captions += columns_->GetItem(column).Caption;
        }
        return ExecuteFilterBuilder(
            parent, names, captions,
            [this](const QString& name, const QString& text) { return ConvertForColumn(name, text); }, filter);
    };

    Connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfrmcxGrid::CurrentRowChanged);
    Connect(&table_->Header(), &TGridHeader::ColumnClicked, this, &TfrmcxGrid::HeaderClicked);
    Connect(&table_->Header(), &TGridHeader::FilterButtonClicked, this,
            [this](int column) { ShowColumnFilter(column); });
    table_->Header().IsFiltered = [this](int column) {
        return column < columns_->GetCount() && model_->Filter().IsActive() &&
               !model_->Filter().ChosenValues(columns_->GetItem(column).FieldName).empty();
    };
    // A list of BLOB values would be of no use.
    table_->Header().CanFilter = [this](int column) {
        return column < columns_->GetCount() && !IsBlobType(columns_->GetItem(column).DataType);
    };
    table_->SetFilterButtons(true, alwaysFilterButtons_);
    Connect(table_->horizontalHeader(), &QHeaderView::customContextMenuRequested, this, &TfrmcxGrid::ShowHeaderMenu);
    // A span starts at the first column in visual order, so moving a section can leave the spans
    // on the wrong one.
    Connect(table_->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { UpdateSpans(); });
    Connect(groupBox_, &TGroupByBox::ColumnDropped, this, [this](int column) { GroupByColumn(column); });
    Connect(groupBox_, &TGroupByBox::Ungrouped, this, &TfrmcxGrid::Ungroup);
    Connect(groupBox_, &TGroupByBox::OrderToggled, this, [this](int level) {
        // The keys are copied, changed and handed back whole, as SetGroupKeys takes the full list.
        // Turning the order moves the group rows, hence the new spans.
        std::vector<TGroupKey> keys = model_->GroupKeys();
        if (level >= int(keys.size()))
            return;
        Qt::SortOrder& order = keys[level].Order;
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        model_->SetGroupKeys(std::move(keys));
        UpdateGroupBox();
        UpdateSpans();
    });
    Connect(filterRow_, &TFilterRow::FilterEdited, this, &TfrmcxGrid::FilterEdited);
    Connect(footer_, &TGridFooter::SummaryRequested, this, &TfrmcxGrid::ShowSummaryMenu);
    Connect(filterBoxClear_, &QToolButton::clicked, this, [this] {
        model_->Filter().Clear();
        ApplyFilter();
        // The filter row keeps texts of its own, which would go on showing conditions that the
        // filter no longer has.
        for (int column = 0; column < columns_->GetCount(); ++column)
            filterRow_->SetText(column, {});
        UpdateFilterBox();
        UpdateSpans();
    });
    Connect(filterEdit, &QToolButton::clicked, this, &TfrmcxGrid::ShowFilterDialog);
    Connect(table_, &QAbstractItemView::doubleClicked, this, &TfrmcxGrid::DoubleClicked);
    // The fixed band is a separate view, so a double click on a fixed column arrives from here and
    // not from the table.
    Connect(&table_->FixedView(), &QAbstractItemView::doubleClicked, this, &TfrmcxGrid::DoubleClicked);
    Connect(card_, &QAbstractItemView::doubleClicked, this, &TfrmcxGrid::DoubleClicked);
    connect(model_, &QAbstractItemModel::modelReset, footer_, qOverload<>(&QWidget::update));
    connect(model_, &QAbstractItemModel::dataChanged, footer_, qOverload<>(&QWidget::update));
    delegate_->OnButtonClick = [this](int row, int column) { ButtonClicked(row, column); };
    delegate_->OnPopupRequest = [this](int row, int column) -> QWidget* {
        TField* field = FieldOfColumn(column);
        if (!field || !OnPopupRequest)
            return nullptr;
        // The cell gets the focus before the host is asked, so that a handler which looks at the
        // focused field finds the one whose popup it is to supply.
        FocusCell(row, column);
        return OnPopupRequest(*field);
    };
    delegate_->OnPopupClosed = [this] { Fire(OnPopupClosed); };
    // Without a handler the answer is true, the same as from a handler that lets the fetch go on.
    model_->OnFetchProgress = [this] { return !OnFetchProgress || OnFetchProgress(); };
    for (QWidget* view : {static_cast<QWidget*>(table_), static_cast<QWidget*>(card_)})
        view->installEventFilter(this);
    SetImmediateEditor(false);
    SetMultiSelect(false);
    // The link is attached last, since its notifications reach into the model, the filter row, the
    // footer and the other children set up above.
    link_->SetDataSource(source_.get());
}

TfrmcxGrid::~TfrmcxGrid() {
    // The views may still ask the model while they go; they must find no dataset.
    link_->SetDataSource(nullptr);
    model_->SetDataSet(nullptr, nullptr);
}

void TfrmcxGrid::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_)
        return;
    // The columns go while dataSet_ still names the old dataset, so that the model and the column
    // list are no longer built on it when the pointer changes.
    ClearColumns();
    dataSet_ = dataSet;
    // A new dataset reaches the link as ActiveChanged, which rebuilds the columns.
    if (source_->DataSet() != dataSet)
        source_->SetDataSet(dataSet);
    else if (dataSet_ && dataSet_->Active())
        RebuildColumns();
}

// Existing detail grids follow along; one that is added later gets the current value in
// AddDetailLevel.
void TfrmcxGrid::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    model_->SetReadOnly(readOnly);
    for (const auto& [dataSet, grid] : detailGrids_)
        grid->SetReadOnly(readOnly);
    table_->viewport()->update();
}

// showGroupBox_ and showFooter_ keep what was asked for, while the visible state also depends on
// the view and the mode. SetGridMode, SetShowGroupBox and SetShowFooter apply the same conditions
// and must stay in step, so that leaving the card view brings the parts back.
void TfrmcxGrid::SetCardView(bool card) {
    if (card == cardView_)
        return;
    cardView_ = card;
    pages_->setCurrentIndex(card ? 1 : 0);
    groupBox_->setVisible(showGroupBox_ && !card && !IsGridMode());
    footer_->setVisible(showFooter_ && !card);
}

// The model changes over first, because the calls after it read its groups, filter and rows.
// Simple mode hides the filter row, the filter buttons and the group box; sort marks and filter
// texts are wiped on a change in either direction.
void TfrmcxGrid::SetGridMode(bool simple) {
    model_->SetGridMode(simple);
    filterRow_->setVisible(filterRowVisible_ && !simple);
    table_->SetFilterButtons(!simple, alwaysFilterButtons_);
    groupBox_->setVisible(showGroupBox_ && !cardView_ && !simple);
    ShowSortIndicator({});
    for (int column = 0; column < columns_->GetCount(); ++column)
        filterRow_->SetText(column, {});
    UpdateGroupBox();
    UpdateFilterBox();
    UpdateSpans();
}

// The model holds a pointer to the column list, so it is detached before the list is emptied;
// otherwise it could still be asked for columns that are gone.
void TfrmcxGrid::ClearColumns() {
    model_->SetDataSet(nullptr, nullptr);
    columns_->Clear();
    filterRow_->Rebuild();
    UpdateGroupBox();
    UpdateFilterBox();
}

void TfrmcxGrid::RebuildColumns() {
    if (!dataSet_ || !dataSet_->Active())
        return ClearColumns();
    model_->SetDataSet(nullptr, nullptr);
    columns_->Clear();
    // dataSet_ is tested on each turn, because OnColumnInfo runs the host's code between the turns
    // and may change the grid's dataset.
    for (int index = 0; dataSet_ && index < dataSet_->FieldCount(); ++index) {
        TField& field = dataSet_->Field(index);
        TColumnInfo& column = columns_->MakeColumnInfo(field, false);
        // Without bands the index is 1. The handler runs afterwards, so a band, visibility or
        // editor kind that the host sets for the column wins over the defaults.
        column.BandIndex = bands_ ? bands_->DefaultIndex() : 1;
        Fire(OnColumnInfo, field, column);
    }
    // Attached only now, so that the model meets column infos which the host has finished with.
    model_->SetDataSet(dataSet_, columns_.get());
    for (int column = 0; column < columns_->GetCount(); ++column) {
        const TFieldType type = columns_->GetItem(column).DataType;
        // The first column counts the rows, even if it is numeric; other numeric columns are
        // summed unless they belong to the primary key. With ID, NAME and PRICE this gives a
        // count, nothing and a sum.
        model_->SetSummary(column, column == 0                                                ? TSummaryKind::Count
                                   : IsNumeric(type) && !columns_->GetItem(column).PrimaryKey ? TSummaryKind::Sum
                                                                                              : TSummaryKind::None);
    }
    // The filter row must know the new columns before ApplyColumnStates arranges it. The widths
    // come last, since FitColumns also measures the summaries chosen above.
    filterRow_->Rebuild();
    ApplyColumnStates();
    UpdateGroupBox();
    UpdateFilterBox();
    UpdateSpans();
    FitColumns();
}

void TfrmcxGrid::FitColumns() {
    QHeaderView* header = table_->horizontalHeader();
    // No column gets wider than half the grid, with 120 pixels as the floor of that limit: a grid
    // of 1000 allows 500, one of 200 allows 120 rather than 100.
    const int most = std::max(120, width() / 2);
    for (int column = 0; column < model_->columnCount(); ++column) {
        // The first screenful tells the width; reading every row would defeat simple mode.
        int wanted = header->fontMetrics().horizontalAdvance(columns_->GetItem(column).Caption) + 24 +
                     table_->Header().FilterButtonWidth();
        // The marks' picture stands before the caption.
        if (columns_->GetItem(column).GetHeaderIcon() >= 0)
            wanted += header->style()->pixelMetric(QStyle::PM_SmallIconSize) +
                      header->style()->pixelMetric(QStyle::PM_HeaderMargin);
        // The filter row's hint stays readable over a narrow column.
        if (filterRowVisible_ && !IsGridMode())
            wanted = std::max(wanted, filterRow_->fontMetrics().horizontalAdvance(tr("Filter")) + 16);
        // With more rows than this, a longer text further down has no say in the width and is cut
        // off in its cell.
        const int rows = std::min(model_->rowCount(), 100);
        for (int row = 0; row < rows; ++row)
            wanted = std::max(wanted, table_->fontMetrics().horizontalAdvance(model_->CellText(row, column)) + 12);
        if (showFooter_)
            wanted = std::max(wanted, footer_->fontMetrics().horizontalAdvance(model_->SummaryText(column)) + 12);
        table_->setColumnWidth(column, std::min(wanted, most));
    }
    // The fixed view and the filter row line up with the columns, so they are arranged after the
    // last width is set.
    table_->SyncFixedView();
    filterRow_->Arrange();
}

void TfrmcxGrid::ApplyBestFit() {
    FitColumns();
}

// For a host that has changed column infos in place: the columns stay, while visibility, bands and
// pictures are taken over anew. The fixed band and the cards are views of their own and need their
// own repaint.
void TfrmcxGrid::ReapplyColumnInfos() {
    ApplyColumnStates();
    table_->viewport()->update();
    table_->FixedView().viewport()->update();
    card_->viewport()->update();
}

// Carries Visible, the grouping and the band over to the table. Whoever changes one of these in a
// column info must call it, or the view goes on showing the old state.
void TfrmcxGrid::ApplyColumnStates() {
    std::vector<int> fixed;
    int imageHeight = 0;
    for (int column = 0; column < columns_->GetCount(); ++column) {
        const TColumnInfo& info = columns_->GetItem(column);
        // The column of a group shows in the group rows only.
        const bool grouped =
            std::ranges::find(model_->GroupKeys(), column, &TGroupKey::Column) != model_->GroupKeys().end();
        table_->setColumnHidden(column, !info.Visible || grouped);
        if (bands_ && bands_->IsFixed(info.BandIndex))
            fixed.push_back(column);
        // One column of inline images is enough to give the delegate a height; without any it gets
        // 0.
        if (info.EditorKind == TEditorKind::InlineImage)
            imageHeight = std::max(imageHeight, table_->verticalHeader()->defaultSectionSize());
    }
    table_->SetFixedColumns(fixed);
    delegate_->ImageRowHeight = imageHeight;
    filterRow_->Arrange();
}

// Only the pointer is kept, so the list must live as long as the grid uses it. Detail grids
// receive it when they are added.
void TfrmcxGrid::SetBands(const TBandInfoList* bands) {
    bands_ = bands;
    ApplyColumnStates();
}

// Until a fixed band of 0 or higher is named here, SetColumnFixed does nothing and the header menu
// has no entry for fixing a column.
void TfrmcxGrid::EnableFixedColumns(int fixedBand, int normalBand) {
    fixedBand_ = fixedBand;
    normalBand_ = normalBand;
}

void TfrmcxGrid::SetColumnFixed(int column, bool fixed) {
    if (column < 0 || column >= columns_->GetCount() || fixedBand_ < 0)
        return;
    columns_->GetItem(column).BandIndex = fixed ? fixedBand_ : normalBand_;
    // A released column goes right behind those that remain fixed. FixedColumns still counts it,
    // as the states are applied afterwards: with three fixed columns the target is 3 - 1 = 2,
    // behind the two that stay at 0 and 1.
    if (!fixed)
        table_->horizontalHeader()->moveSection(table_->horizontalHeader()->visualIndex(column),
                                                int(table_->FixedColumns().size()) - 1);
    ApplyColumnStates();
}

// A column's number need not be its field's number, so the model translates. The result is null
// without a dataset or where the column has no field.
TField* TfrmcxGrid::FieldOfColumn(int column) const {
    const int field = model_->FieldIndex(column);
    return field >= 0 && dataSet_ ? &dataSet_->Field(field) : nullptr;
}

int TfrmcxGrid::FocusedRow() const {
    const QModelIndex current = table_->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int TfrmcxGrid::FocusedColumn() const {
    const QModelIndex current = table_->selectionModel()->currentIndex();
    return current.isValid() ? current.column() : -1;
}

// While a detail table has the focus, the question goes to its grid, which may pass it further
// down. RecordOfRow gives -1 for a group row, which has no field to offer.
TField* TfrmcxGrid::GetFocusedField() const {
    if (focusedDetail_)
        return focusedDetail_->GetFocusedField();
    const int row = FocusedRow();
    if (row < 0 || model_->RecordOfRow(row) == -1)
        return nullptr;
    return FieldOfColumn(FocusedColumn());
}

TDataSet* TfrmcxGrid::GetFocusedDataSet() const {
    if (focusedDetail_)
        return focusedDetail_->GetDataSet();
    return dataSet_;
}

bool TfrmcxGrid::IsMainDataSetFocused() const {
    return GetFocusedDataSet() == dataSet_;
}

TColumnInfo* TfrmcxGrid::GetFocusedColumnInfo() const {
    if (focusedDetail_)
        return focusedDetail_->GetFocusedColumnInfo();
    const int column = FocusedColumn();
    return column >= 0 && column < columns_->GetCount() ? &columns_->GetItem(column) : nullptr;
}

// A field of another dataset is looked for in the detail grid of that dataset; a field that
// belongs to no level directly below gives null.
TColumnInfo* TfrmcxGrid::FindColumnInfo(const TField& field) const {
    if (&field.DataSet() != dataSet_) {
        for (const auto& [dataSet, grid] : detailGrids_)
            if (dataSet == &field.DataSet())
                return grid->FindColumnInfo(field);
        return nullptr;
    }
    return columns_->Find(field.FieldName());
}

// When whole rows are selected, the Rows flag is needed as well, or the call would select one cell
// of the row. NoUpdate adds no flag. A row or column outside the model is ignored.
void TfrmcxGrid::FocusCell(int row, int column) {
    const QModelIndex index = model_->index(row, column);
    if (index.isValid())
        table_->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect |
                       (table_->selectionBehavior() == QAbstractItemView::SelectRows ? QItemSelectionModel::Rows
                                                                                     : QItemSelectionModel::NoUpdate));
}

void TfrmcxGrid::SetFocusedValue(const TValue& value, bool post) {
    if (focusedDetail_)
        return focusedDetail_->SetFocusedValue(value, post);
    const int row = FocusedRow();
    if (readOnly_ || !dataSet_ || row < 0 || model_->RecordOfRow(row) == -1 || !GetFocusedField())
        return;
    // Remembered before the value is written, because writing it puts the dataset into editing. An
    // edit that the user had already begun is thus left open even with `post`; one that this call
    // began is posted.
    const bool wasBrowsing = !dataSet_->IsEditing();
    try {
        model_->SetCellValue(row, FocusedColumn(), value);
        if (post && wasBrowsing)
            dataSet_->Post();
    } catch (...) {
        // A value that the dataset refuses cancels the whole edit, changes the user made before
        // included, and the rows are refreshed before the error goes on to the caller.
        dataSet_->Cancel();
        RecordChanged();
        throw;
    }
    RecordChanged();
}

void TfrmcxGrid::CloneFocusedRecord() {
    TDataSet* dataSet = GetFocusedDataSet();
    if (readOnly_ || !dataSet || !dataSet->Active())
        return;
    if (dataSet == dataSet_) {
        // The dataset may stand on another record than the focused row, for instance when
        // CurrentRowChanged could not move it, and DuplicateCurrentRecord copies the dataset's
        // record. Negative numbers are left out, as they name no stored record.
        const qint64 record = model_->RecordOfRow(FocusedRow());
        if (record >= 0 && record != dataSet_->RecordIndex())
            dataSet_->SetRecordIndex(record);
    }
    DuplicateCurrentRecord(*dataSet);
    RecordChanged();
    table_->setFocus();
    FocusCell(model_->rowCount() - 1, table_->horizontalHeader()->logicalIndex(0));
}

void TfrmcxGrid::DeleteRecords() {
    if (readOnly_ || !dataSet_ || !dataSet_->Active())
        return;
    std::vector<qint64> records;
    // selectedIndexes lists cells, so a row selected across three columns comes up three times.
    // Group rows have a negative record and drop out.
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes())
        if (const qint64 record = model_->RecordOfRow(index.row()); record >= 0)
            records.push_back(record);
    if (records.empty() && model_->RecordOfRow(FocusedRow()) >= 0)
        records.push_back(model_->RecordOfRow(FocusedRow()));
    // Deleting from the highest number down keeps the numbers still to come valid: with 2 and 5
    // selected, deleting 2 first would turn record 5 into 4. The sorting also puts duplicates side
    // by side, which unique relies on.
    std::ranges::sort(records, std::greater());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    dataSet_->Cancel();
    // Each path out must enable the controls again, or the grid would stay deaf to the dataset. If
    // a deletion fails, the records after it in the list are left alone and the error goes on to
    // the caller.
    dataSet_->DisableControls();
    try {
        for (const qint64 record : records) {
            dataSet_->SetRecordIndex(record);
            dataSet_->Delete();
        }
    } catch (...) {
        dataSet_->EnableControls();
        throw;
    }
    dataSet_->EnableControls();
}

void TfrmcxGrid::SelectAll() {
    // selectAll has no effect in single selection, so multiple selection is switched on, and it
    // stays on afterwards.
    SetMultiSelect(true);
    table_->selectAll();
}

// Copies whole rows, tab-separated under a line of captions, even if single cells are selected.
// Columns follow their visual order and hidden ones are left out; group rows in the selection are
// skipped. With no selected record the focused row stands in.
QString TfrmcxGrid::SelectedText() const {
    std::vector<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes())
        if (model_->RecordOfRow(index.row()) != -1)
            rows.push_back(index.row());
    if (rows.empty() && FocusedRow() >= 0)
        rows.push_back(FocusedRow());
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<int> columns;
    const QHeaderView* header = table_->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual)
        if (const int column = header->logicalIndex(visual); !table_->isColumnHidden(column))
            columns.push_back(column);
    QStringList lines;
    QStringList captions;
    for (const int column : columns)
        captions += columns_->GetItem(column).Caption;
    lines += captions.join(u'\t');
    for (const int row : rows) {
        QStringList cells;
        for (const int column : columns)
            cells += model_->CellText(row, column);
        lines += cells.join(u'\t');
    }
    return lines.join("\r\n");
}

void TfrmcxGrid::CopySelectedToClipboard() {
    QApplication::clipboard()->setText(SelectedText());
}

bool TfrmcxGrid::HasRecords() const {
    return model_->rowCount() > 0;
}

// Text that does not fit the field is handed back as text instead of raising an error: "12" on an
// integer field becomes a number, "abc" stays "abc". The same goes for a field that the dataset
// doesn't have.
TValue TfrmcxGrid::ConvertForColumn(const QString& fieldName, const QString& text) const {
    const TField* field = dataSet_ ? dataSet_->FindField(fieldName) : nullptr;
    if (!field)
        return text;
    try {
        return ConvertForField(field->DataType(), text);
    } catch (const std::exception&) {
        return text;
    }
}

void TfrmcxGrid::ShowFilterDialog() {
    if (IsGridMode() || !FilterDialog)
        return;
    // The dialog works on a copy, so cancelling it leaves the current filter untouched.
    TFilterGroup filter = model_->Filter().Root();
    if (!FilterDialog(this, filter))
        return;
    model_->Filter().Root() = filter;
    model_->Filter().SetActive(true);
    ApplyFilter();
    for (int column = 0; column < columns_->GetCount(); ++column) {
        const auto& conditions = filter.Conditions;
        const auto found =
            std::ranges::find(conditions, columns_->GetItem(column).FieldName, &TFilterCondition::FieldName);
        // The filter row can stand for conditions joined by AND at the top level. Under OR its
        // cells are emptied, because a text there would claim that the condition holds by itself;
        // nested groups show in the filter box alone.
        const bool plain = filter.Join == TFilterJoin::And && found != conditions.end();
        filterRow_->SetText(column, plain ? FilterRowText(*found) : QString());
    }
    UpdateFilterBox();
    UpdateSpans();
}

void TfrmcxGrid::UseFocusedValueAsFilter() {
    TField* field = GetFocusedField();
    if (!field || IsGridMode() || &field->DataSet() != dataSet_)
        return;
    // Read before the filter changes, while the focused row still is the one the user pointed at.
    // The new condition replaces the whole filter, not just that of this column.
    const TValue value = model_->CellValue(FocusedRow(), FocusedColumn());
    model_->Filter().Clear();
    model_->Filter().SetActive(true);
    model_->Filter().Root().Conditions.push_back(
        {field->FieldName(), value.IsNull() ? TFilterOperator::IsNull : TFilterOperator::Equal, value});
    for (int column = 0; column < columns_->GetCount(); ++column)
        filterRow_->SetText(column, column == FocusedColumn() ? FilterRowText(model_->Filter().Root().Conditions[0])
                                                              : QString());
    // Comes after the filter row's texts, because new rows may move the focus and those texts are
    // placed by FocusedColumn.
    ApplyFilter();
    UpdateFilterBox();
    UpdateSpans();
}

bool TfrmcxGrid::HasFilter() const {
    return model_->Filter().IsActive();
}

QString TfrmcxGrid::GetFilterText() const {
    return model_->Filter().Text();
}

// Runs FilterEdited itself, so a text set by code is parsed and applied by the same rules as one
// that is typed.
void TfrmcxGrid::SetFilterRowText(int column, const QString& text) {
    filterRow_->SetText(column, text);
    FilterEdited(column, text);
}

void TfrmcxGrid::SetColumnFilterButtons(bool always) {
    alwaysFilterButtons_ = always;
    table_->SetFilterButtons(!IsGridMode(), always);
}

// Null means that no popup was opened: in simple mode, for a column without a field, or for a
// BLOB. Otherwise the popup is a child of the grid and is already on screen when the call returns.
TColumnFilterPopup* TfrmcxGrid::ShowColumnFilter(int column) {
    if (IsGridMode() || column < 0 || column >= columns_->GetCount() || model_->FieldIndex(column) < 0 ||
        IsBlobType(columns_->GetItem(column).DataType))
        return nullptr;
    const TColumnInfo& info = columns_->GetItem(column);
    // A copy, so that the day for the relative dates is the one on which the popup opens, while
    // the stored options stay as they were set.
    TColumnFilterOptions options = columnFilter_;
    const QDate today = Now().date();
    options.Today = {today.year(), today.month(), today.day()};
    auto* popup = new TColumnFilterPopup(info.FieldName, info.DataType, model_->FilterListValues(column),
                                         model_->Filter().ChosenValues(info.FieldName), options, this);
    popup->OnApply = [this, column](const TFilterGroup& filter) { SetColumnFilter(column, filter); };
    // A fixed column's header is the fixed band's own, over the place where the main one would scroll it.
    const bool fixed = std::ranges::find(table_->FixedColumns(), column) != table_->FixedColumns().end();
    const TGridHeader& header = fixed ? table_->FixedHeader() : table_->Header();
    const QRect section = header.FilterButtonRect(column);
    // The popup's right edge is lined up with the button's, but its left edge stays within the
    // header: a button ending at 300 and a popup 220 wide give 80, a button ending at 100 gives 0.
    // Without a button it opens at the column's left edge.
    const QPoint below = section.isEmpty() ? QPoint(header.sectionViewportPosition(column), 0)
                                           : QPoint(std::max(section.right() - popup->width(), 0), 0);
    popup->move(header.mapToGlobal(below + QPoint(0, header.height())));
    popup->show();
    return popup;
}

void TfrmcxGrid::SetColumnFilter(int column, const TFilterGroup& filter) {
    if (IsGridMode() || column < 0 || column >= columns_->GetCount())
        return;
    // The choice from the list replaces the condition that the filter row had put on the column,
    // so its text must go too.
    filterRow_->SetText(column, {});
    model_->Filter().SetActive(true);
    model_->Filter().SetColumnFilter(columns_->GetItem(column).FieldName, filter);
    ApplyFilter();
    UpdateFilterBox();
    UpdateSpans();
    // The mark on a filtered column's button is painted by the header, and a fixed column's by the
    // fixed header.
    table_->Header().viewport()->update();
    table_->FixedHeader().viewport()->update();
}

// Turns a cell of the filter row into a condition. In a string column, smith gives LIKE %smith%,
// =smith gives equality and sm%h is taken as a pattern; >=10 compares with the converted value. An
// empty text, or an operator with nothing behind it, leaves the value NULL, and SetColumnCondition
// then removes the column's condition.
void TfrmcxGrid::FilterEdited(int column, const QString& text) {
    if (IsGridMode() || column < 0 || column >= columns_->GetCount())
        return;
    const QString name = columns_->GetItem(column).FieldName;
    QString rest = text.trimmed();
    TFilterOperator op = TFilterOperator::Equal;
    bool prefixed = false;
    // The first match wins, so the signs of two characters stand before those of one; with "<" in
    // front, "<=5" would be read as less than "=5".
    static const std::pair<const char*, TFilterOperator> kPrefixes[] = {
        {"<>", TFilterOperator::NotEqual},    {">=", TFilterOperator::GreaterOrEqual},
        {"<=", TFilterOperator::LessOrEqual}, {"<", TFilterOperator::Less},
        {">", TFilterOperator::Greater},      {"=", TFilterOperator::Equal}};
    for (const auto& [prefix, prefixOp] : kPrefixes)
        if (rest.startsWith(prefix)) {
            op = prefixOp;
            rest = rest.mid(qstrlen(prefix)).trimmed();
            prefixed = true;
            break;
        }
    TValue value;
    if (rest.compare("NULL", Qt::CaseInsensitive) == 0)
        op = op == TFilterOperator::NotEqual ? TFilterOperator::IsNotNull : TFilterOperator::IsNull;
    else if (!rest.isEmpty() && op == TFilterOperator::Equal && (rest.contains(u'%') || rest.contains(u'_')) &&
             !IsNumeric(columns_->GetItem(column).DataType)) {
        // Wildcards that the user types are kept as they stand, with nothing added around them.
        // After an operator such as "<>" or ">" they count as ordinary characters.
        op = TFilterOperator::Like;
        value = rest;
    } else if (const TFieldType type = columns_->GetItem(column).DataType;
               !rest.isEmpty() && !prefixed && (IsStringType(type) || IsMemoType(type))) {
        // A plain word finds the texts that hold it; "=" asks for the whole text.
        op = TFilterOperator::Like;
        value = u'%' + rest + u'%';
    } else if (!rest.isEmpty())
        value = ConvertForColumn(name, rest);
    // An edit in the filter row switches the filter on again if it had been switched off.
    model_->Filter().SetActive(true);
    model_->Filter().SetColumnCondition(name, op, value);
    ApplyFilter();
    UpdateFilterBox();
    UpdateSpans();
}

// With a handler set, the model is left alone here: the host fetches the rows and
// ShowFetchedFilter takes over the filter that goes with them. A filter that is switched off or
// empty reaches the host as an empty group.
void TfrmcxGrid::ApplyFilter() {
    if (!OnFilterRequest)
        return model_->FilterChanged();
    OnFilterRequest(model_->Filter().IsActive() ? model_->Filter().Root() : TFilterGroup());
}

// Takes over the filter that the fetched rows answer to. It goes to the model directly, because
// ApplyFilter would ask the host for the same rows again.
void TfrmcxGrid::ShowFetchedFilter(const TFilterGroup& filter) {
    if (IsGridMode())
        return;
    // Set before FilterChanged, so that the model already knows who does the filtering when it
    // goes through its rows.
    model_->FilteredBySource = bool(OnFilterRequest);
    model_->Filter().Clear();
    model_->Filter().Root() = filter;
    model_->Filter().SetActive(!filter.IsEmpty());
    model_->FilterChanged();
    for (int column = 0; column < columns_->GetCount(); ++column) {
        const auto& conditions = filter.Conditions;
        const auto found = std::ranges::find_if(conditions, [&](const TFilterCondition& condition) {
            return condition.FieldName.compare(columns_->GetItem(column).FieldName, Qt::CaseInsensitive) == 0;
        });
        const bool plain = filter.Join == TFilterJoin::And && found != conditions.end();
        filterRow_->SetText(column, plain ? FilterRowText(*found) : QString());
    }
    UpdateFilterBox();
    UpdateSpans();
}

// A host with a handler is told the column alone, and the grid's own groups stay as they are.
// Otherwise the column is added at the level or moved there, and a negative or too high level
// means the end.
void TfrmcxGrid::GroupByColumn(int column, int level) {
    if (IsGridMode() || column < 0 || column >= columns_->GetCount())
        return;
    if (OnGroupRequest)
        return OnGroupRequest(column);
    std::vector<TGroupKey> keys = model_->GroupKeys();
    std::erase_if(keys, [column](const TGroupKey& key) { return key.Column == column; });
    // Counted after the column has been taken out: with A, B and C grouped, moving A to level 1
    // leaves B and C and then gives B, A, C.
    const int at = level < 0 || level > int(keys.size()) ? int(keys.size()) : level;
    keys.insert(keys.begin() + at, {column, Qt::AscendingOrder});
    table_->setColumnHidden(column, true);
    model_->SetGroupKeys(std::move(keys));
    UpdateGroupBox();
    UpdateSpans();
}

void TfrmcxGrid::Ungroup(int level) {
    std::vector<TGroupKey> keys = model_->GroupKeys();
    if (level < 0 || level >= int(keys.size()))
        return;
    const int column = keys[level].Column;
    keys.erase(keys.begin() + level);
    // The column comes back only if its own Visible flag says so; one that was hidden before it
    // was grouped stays hidden.
    table_->setColumnHidden(column, !columns_->GetItem(column).Visible);
    model_->SetGroupKeys(std::move(keys));
    UpdateGroupBox();
    UpdateSpans();
}

// A negative column without `add` clears the order, which the header menu uses. With `add`, a
// column that is already sorted moves to the end of the keys: adding A to an order by A, B gives
// B, A.
void TfrmcxGrid::SortByColumn(int column, Qt::SortOrder order, bool add) {
    if (IsGridMode())
        return;
    TSortKeys keys = add ? SortKeys() : TSortKeys{};
    std::erase_if(keys, [column](const auto& key) { return key.first == column; });
    if (column >= 0)
        keys.emplace_back(column, order);
    ApplySortKeys(keys);
}

// With a handler set, neither the rows nor the header marks change here; ShowFetchedOrder sets the
// marks for the order in which the rows arrive.
void TfrmcxGrid::ApplySortKeys(const TSortKeys& keys) {
    if (OnSortRequest)
        return OnSortRequest(keys);
    model_->SetSortKeys(keys);
    ShowSortIndicator(keys);
    UpdateSpans();
}

void TfrmcxGrid::ShowFetchedOrder(const TSortKeys& keys) {
    fetchedOrder_ = keys;
    ShowSortIndicator(keys);
}

void TfrmcxGrid::ShowSortIndicator(const TSortKeys& keys) {
    table_->Header().SetSortMarks(keys);
    table_->FixedHeader().SetSortMarks(keys);
}

// A plain click sorts by this column alone, ascending at first and descending if it was ascending.
// Shift keeps the other keys, and Ctrl takes this column out of the order and leaves the rest.
void TfrmcxGrid::HeaderClicked(int column, Qt::KeyboardModifiers modifiers) {
    if (IsGridMode())
        return;
    const TSortKeys& keys = SortKeys();
    const auto found = std::ranges::find(keys, column, &std::pair<int, Qt::SortOrder>::first);
    if (modifiers & Qt::ControlModifier) {
        TSortKeys rest = keys;
        std::erase_if(rest, [column](const auto& key) { return key.first == column; });
        return ApplySortKeys(rest);
    }
    const Qt::SortOrder order =
        found != keys.end() && found->second == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    SortByColumn(column, order, modifiers & Qt::ShiftModifier);
}

void TfrmcxGrid::ShowHeaderMenu(const QPoint& position) {
    // A click beside the last column gives -1, and the menu then offers just the entries that
    // concern the whole grid.
    const int column = table_->horizontalHeader()->logicalIndexAt(position);
    QMenu menu(this);
    if (column >= 0 && !IsGridMode()) {
        Connect(menu.addAction(tr("Sort &Ascending")), &QAction::triggered, this,
                [this, column] { SortByColumn(column, Qt::AscendingOrder); });
        Connect(menu.addAction(tr("Sort &Descending")), &QAction::triggered, this,
                [this, column] { SortByColumn(column, Qt::DescendingOrder); });
        // An empty key list is what clears the order, hence the column -1.
        Connect(menu.addAction(tr("&Clear Sorting")), &QAction::triggered, this,
                [this] { SortByColumn(-1, Qt::AscendingOrder); });
        menu.addSeparator();
        Connect(menu.addAction(tr("&Group By This Column")), &QAction::triggered, this,
                [this, column] { GroupByColumn(column); });
    }
    QAction* box = menu.addAction(tr("Group By &Box"));
    Connect(box, &QAction::triggered, this, [this] { SetShowGroupBox(!showGroupBox_); });
    box->setCheckable(true);
    box->setChecked(showGroupBox_);
    box->setEnabled(!IsGridMode());
    QAction* footer = menu.addAction(tr("&Footer"));
    Connect(footer, &QAction::triggered, this, [this] { SetShowFooter(!showFooter_); });
    footer->setCheckable(true);
    footer->setChecked(showFooter_);
    if (column >= 0 && fixedBand_ >= 0) {
        QAction* fixed = menu.addAction(tr("Fi&xed"));
        Connect(fixed, &QAction::triggered, this, [this, column](bool on) { SetColumnFixed(column, on); });
        fixed->setCheckable(true);
        fixed->setChecked(columns_->GetItem(column).BandIndex == fixedBand_);
    }
    menu.addSeparator();
    if (column >= 0)
        Connect(menu.addAction(tr("Best &Fit")), &QAction::triggered, this,
                [this, column] { table_->resizeColumnToContents(column); });
    Connect(menu.addAction(tr("Best Fit (&all columns)")), &QAction::triggered, this, [this] { ApplyBestFit(); });
    QMenu* shown = menu.addMenu(tr("C&olumns"));
    for (int each = 0; each < columns_->GetCount(); ++each) {
        QAction* toggle = shown->addAction(columns_->GetItem(each).Caption);
        Connect(toggle, &QAction::triggered, this, [this, each](bool on) {
            // The flag is changed, not the view, so that a column which is grouped at the moment
            // stays hidden and shows up after Ungroup.
            columns_->GetItem(each).Visible = on;
            ApplyColumnStates();
        });
        toggle->setCheckable(true);
        toggle->setChecked(columns_->GetItem(each).Visible);
    }
    if (!IsGridMode())
        Connect(menu.addAction(tr("Filter &Builder...")), &QAction::triggered, this, [this] { ShowFilterDialog(); });
    menu.exec(table_->horizontalHeader()->mapToGlobal(position));
}

// Count, Min and Max are open to any column, Sum and Average to numeric ones. The captions are
// marked for translation in the static table and translated when the menu is built, so a change of
// language is followed.
void TfrmcxGrid::ShowSummaryMenu(int column, const QPoint& globalPosition) {
    QMenu menu(this);
    static const std::pair<const char*, TSummaryKind> kKinds[] = {
        {QT_TR_NOOP("None"), TSummaryKind::None}, {QT_TR_NOOP("Count"), TSummaryKind::Count},
        {QT_TR_NOOP("Sum"), TSummaryKind::Sum},   {QT_TR_NOOP("Min"), TSummaryKind::Min},
        {QT_TR_NOOP("Max"), TSummaryKind::Max},   {QT_TR_NOOP("Average"), TSummaryKind::Average}};
    const bool numeric = IsNumeric(columns_->GetItem(column).DataType);
    for (const auto& [caption, kind] : kKinds) {
        QAction* action = menu.addAction(tr(caption));
        Connect(action, &QAction::triggered, this, [this, column, kind] {
            model_->SetSummary(column, kind);
            footer_->update();
        });
        action->setCheckable(true);
        action->setChecked(model_->Summary(column) == kind);
        action->setEnabled(numeric || (kind != TSummaryKind::Sum && kind != TSummaryKind::Average));
    }
    menu.exec(globalPosition);
}

// A group's place in these lists is its level in the keys, and the group box reports clicks by
// that level.
void TfrmcxGrid::UpdateGroupBox() {
    QStringList captions;
    std::vector<Qt::SortOrder> orders;
    for (const TGroupKey& key : model_->GroupKeys()) {
        captions += columns_->GetItem(key.Column).Caption;
        orders.push_back(key.Order);
    }
    groupBox_->SetGroups(captions, orders);
}

void TfrmcxGrid::UpdateFilterBox() {
    const bool active = HasFilter() && !IsGridMode();
    filterBox_->setVisible(active);
    filterBoxText_->setText(GetFilterText());
}

void TfrmcxGrid::UpdateSpans() {
    // Spans are kept by row number and would otherwise stay behind on rows that have since become
    // records.
    table_->clearSpans();
    // The span must start at the first section in visual order to cover the full width, yet that
    // section may be hidden, as a grouped column is. The caption therefore goes to the first
    // visible column, and only if all are hidden does it stay with `first`.
    const int first = table_->horizontalHeader()->logicalIndex(0);
    int caption = first;
    for (int visual = 0; visual < table_->horizontalHeader()->count(); ++visual)
        if (const int column = table_->horizontalHeader()->logicalIndex(visual); !table_->isColumnHidden(column)) {
            caption = column;
            break;
        }
    if (model_->GroupCaptionColumn != caption) {
        model_->GroupCaptionColumn = caption;
        table_->viewport()->update();
    }
    // Without groups there is no group row to find, so the walk over all the rows is saved.
    if (!model_->GroupKeys().empty())
        for (int row = 0; row < model_->rowCount(); ++row)
            if (model_->RecordOfRow(row) == -1 && first >= 0)
                table_->setSpan(row, first, 1, model_->columnCount());
    table_->SyncFixedView();
    footer_->update();
}

// Reloading loses both the spans and the current cell. The spans are set on the new rows first,
// then DataSetScrolled puts the focus back on the dataset's record.
void TfrmcxGrid::DataSetChanged() {
    model_->Reload();
    UpdateSpans();
    DataSetScrolled();
}

void TfrmcxGrid::DataSetScrolled() {
    if (!dataSet_ || !dataSet_->Active())
        return;
    // Rows are loaded in portions, so the model first reads as far as the dataset's record;
    // RowOfRecord could not find it otherwise. A record being inserted has the last row.
    model_->FetchUpTo(dataSet_->RecordIndex());
    const int row =
        dataSet_->State() == dsInsert ? model_->rowCount() - 1 : model_->RowOfRecord(dataSet_->RecordIndex());
    if (row >= 0 && row != FocusedRow()) {
        // The selection model reports this move like one made by the user. Without the flag
        // CurrentRowChanged would post a pending edit and move the dataset, although the dataset
        // is what asked for the move.
        syncing_ = true;
        // A reset of the model forgets the current cell; the column that the user was in is kept.
        const int column = FocusedColumn() >= 0 ? FocusedColumn() : lastColumn_;
        FocusCell(row, column >= 0 ? column : table_->horizontalHeader()->logicalIndex(0));
        syncing_ = false;
    }
    for (const auto& [dataSet, grid] : detailGrids_)
        FollowMaster(dataSet, *grid);
}

void TfrmcxGrid::RecordChanged() {
    model_->CurrentRecordChanged();
    UpdateSpans();
    DataSetScrolled();
}

void TfrmcxGrid::CurrentRowChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Noted even while syncing_ is set, so that DataSetScrolled has a column to return to after a
    // reset.
    if (current.isValid())
        lastColumn_ = current.column();
    if (current.isValid())
        table_->SetCurrentSection(current.column());
    // A move within the row changes no record, so neither a post nor a scroll of the dataset
    // follows.
    if (syncing_ || !dataSet_ || !current.isValid() || current.row() == previous.row())
        return;
    const qint64 record = model_->RecordOfRow(current.row());
    if (record < 0 || record == dataSet_->RecordIndex())
        return;
    // Post comes before the move and may throw; the guard then keeps the error from leaving the
    // slot, and SetRecordIndex is skipped, so the unposted edit is not left behind.
    RunGuarded([&] {
        // A pending edit is posted when the user leaves its record, as in any grid.
        if (dataSet_->IsEditing())
            dataSet_->Post();
        dataSet_->SetRecordIndex(record);
    });
    for (const auto& [dataSet, grid] : detailGrids_)
        FollowMaster(dataSet, *grid);
}

// Pairs the key fields by position and restricts the detail to the master's current values:
// ID;YEAR against ORDER_ID;ORDER_YEAR links ID with ORDER_ID and YEAR with ORDER_YEAR. Surplus
// names and pairs with an unknown field are passed over. A closed master links to NULL. A level
// without keys is just reloaded.
void TfrmcxGrid::FollowMaster(const TDataSet* detail, TfrmcxGrid& grid) {
    const auto keys = detailKeys_.constFind(detail);
    if (keys != detailKeys_.constEnd() && dataSet_ && grid.dataSet_) {
        std::vector<std::pair<int, TValue>> link;
        const auto& [masterFields, detailFields] = *keys;
        for (qsizetype index = 0; index < masterFields.size() && index < detailFields.size(); ++index) {
            const TField* master = dataSet_->FindField(masterFields[index]);
            const TField* field = grid.dataSet_->FindField(detailFields[index]);
            if (master && field)
                link.emplace_back(field->Index(), dataSet_->Active() ? master->Value() : TValue());
        }
        grid.model_->SetMasterLink(std::move(link));
    }
    grid.DataSetChanged();
}

// The handlers are copied as they are now, so the host must set them before it adds levels. They
// also come before SetDataSet, which builds the columns and calls OnColumnInfo. The tab widget
// becomes the grid's owner.
void TfrmcxGrid::AddDetailLevel(TDataSet* dataSet, const QString& caption, const QString& masterKeyFields,
                                const QString& detailKeyFields) {
    auto* grid = new TfrmcxGrid;
    grid->SetBands(bands_);
    grid->SetReadOnly(readOnly_);
    grid->OnColumnInfo = OnColumnInfo;
    grid->OnCellButtonClick = OnCellButtonClick;
    grid->OnCellDoubleClick = OnCellDoubleClick;
    grid->SetDataSet(dataSet);
    // Lets this grid see when the detail's table gets the focus, which is what sets
    // focusedDetail_.
    grid->TableView().installEventFilter(this);
    details_->addTab(grid, caption);
    details_->show();
    detailGrids_.emplace_back(dataSet, grid);
    if (!masterKeyFields.isEmpty() && !detailKeyFields.isEmpty()) {
        detailKeys_.insert(dataSet, {masterKeyFields.split(u';', Qt::SkipEmptyParts),
                                     detailKeyFields.split(u';', Qt::SkipEmptyParts)});
        FollowMaster(dataSet, *grid);
    }
}

bool TfrmcxGrid::HasLevelFor(const TDataSet* dataSet) const {
    return DetailGrid(dataSet) != nullptr;
}

TfrmcxGrid* TfrmcxGrid::DetailGrid(const TDataSet* dataSet) const {
    const auto found = std::ranges::find(detailGrids_, dataSet, &std::pair<const TDataSet*, TfrmcxGrid*>::first);
    return found == detailGrids_.end() ? nullptr : found->second;
}

// focusedDetail_ is reset before the grid is deleted, because GetFocusedField and the other focus
// calls would follow the dead pointer. The tab goes with its page.
void TfrmcxGrid::RemoveLevel(const TDataSet* dataSet) {
    const auto found = std::ranges::find(detailGrids_, dataSet, &std::pair<const TDataSet*, TfrmcxGrid*>::first);
    if (found == detailGrids_.end())
        return;
    if (focusedDetail_ == found->second)
        focusedDetail_ = nullptr;
    delete found->second;
    detailGrids_.erase(found);
    detailKeys_.remove(dataSet);
    details_->setVisible(!detailGrids_.empty());
}

void TfrmcxGrid::StoreLayout(const QString& key) const {
    if (key.isEmpty())
        return;
    const TRegistryKey root(key + kLayoutSuffix);
    // The old key goes with all its subkeys, so columns that the dataset no longer has don't
    // linger in the stored layout.
    root.Delete();
    root.Create();
    root.WriteInteger("RowHeight", GetDataRowHeight());
    const QHeaderView* header = table_->horizontalHeader();
    // A page's order is the host's: it is kept too, so that the rows that come next in one piece keep their arrows.
    const auto& sorts = SortKeys();
    const auto& groups = model_->GroupKeys();
    for (int column = 0; column < columns_->GetCount(); ++column) {
        const TColumnInfo& info = columns_->GetItem(column);
        const TRegistryKey item = root.SubKey(ColumnKeyName(info.FieldName));
        item.Create();
        item.WriteInteger("Index", header->visualIndex(column));
        item.WriteInteger("Width", header->sectionSize(column));
        item.WriteBool("Visible", info.Visible);
        item.WriteInteger("Band", info.BandIndex);
        item.WriteInteger("Summary", int(model_->Summary(column)));
        const auto sort = std::ranges::find(sorts, column, &std::pair<int, Qt::SortOrder>::first);
        // The position among the sort keys, -1 for none: an order by B and then A stores 0 for B
        // and 1 for A. GroupIndex below works the same way with the group levels.
        item.WriteInteger("SortIndex", sort == sorts.end() ? -1 : int(sort - sorts.begin()));
        item.WriteInteger("SortOrder", sort == sorts.end() ? 0 : int(sort->second));
        const auto group = std::ranges::find(groups, column, &TGroupKey::Column);
        item.WriteInteger("GroupIndex", group == groups.end() ? -1 : int(group - groups.begin()));
        item.WriteInteger("GroupOrder", group == groups.end() ? 0 : int(group->Order));
    }
}

// The best fit comes first, so columns without a stored width have a sensible one. Holding Ctrl
// passes over the stored layout, and a column that the stored layout does not know keeps its
// defaults.
void TfrmcxGrid::RestoreLayout(const QString& key) {
    ApplyBestFit();
    if (key.isEmpty() || (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier))
        return;
    const TRegistryKey root(key + kLayoutSuffix);
    if (!root.Exists())
        return;
    std::vector<std::pair<int, int>> order;
    std::vector<std::pair<int, TGroupKey>> groups;
    std::vector<std::tuple<int, int, Qt::SortOrder>> sorts;
    for (int column = 0; column < columns_->GetCount(); ++column) {
        TColumnInfo& info = columns_->GetItem(column);
        const TRegistryKey item = root.SubKey(ColumnKeyName(info.FieldName));
        if (!item.Exists())
            continue;
        order.emplace_back(item.ReadInteger("Index", column), column);
        // A hidden section reports a width of 0, which StoreLayout writes as it is; the lower
        // limit keeps such a column visible when it is shown again.
        table_->setColumnWidth(column, std::max(item.ReadInteger("Width", table_->columnWidth(column)), 8));
        info.Visible = item.ReadBool("Visible", info.Visible);
        info.BandIndex = item.ReadInteger("Band", info.BandIndex);
        // The stored number may be anything, so it is brought into range before the cast.
        model_->SetSummary(column, TSummaryKind(std::clamp(item.ReadInteger("Summary", 0), 0, 5)));
        if (const int sort = item.ReadInteger("SortIndex", -1); sort >= 0)
            sorts.emplace_back(sort, column, Qt::SortOrder(item.ReadInteger("SortOrder", 0) != 0));
        if (const int group = item.ReadInteger("GroupIndex", -1); group >= 0)
            groups.emplace_back(group, TGroupKey{column, Qt::SortOrder(item.ReadInteger("GroupOrder", 0) != 0)});
    }
    std::ranges::sort(order);
    QHeaderView* header = table_->horizontalHeader();
    // Places are filled from left to right, so a later move leaves the earlier ones in place. Gaps
    // in the stored numbers close up: 0, 2 and 5 become 0, 1 and 2.
    for (int position = 0; position < int(order.size()); ++position)
        header->moveSection(header->visualIndex(order[position].second), position);
    if (const int height = root.ReadInteger("RowHeight", 0); height > 0)
        SetDataRowHeight(height);
    ApplyColumnStates();
    if (!IsGridMode()) {
        std::ranges::sort(sorts);
        TSortKeys sortKeys;
        for (const auto& [index, column, sortOrder] : sorts)
            sortKeys.emplace_back(column, sortOrder);
        // The order of a page is the host's query's; a stored one would sort the page alone.
        if (!OnSortRequest) {
            model_->SetSortKeys(sortKeys);
            ShowSortIndicator(sortKeys);
        }
        // Compared by the stored level alone, through a projection on the pair's first part.
        std::ranges::sort(groups, {}, &std::pair<int, TGroupKey>::first);
        std::vector<TGroupKey> groupKeys;
        for (const auto& [index, group] : groups) {
            groupKeys.push_back(group);
            // Hidden here by hand, because ApplyColumnStates ran above, before the model knew
            // these groups.
            table_->setColumnHidden(group.Column, true);
        }
        model_->SetGroupKeys(groupKeys);
    }
    UpdateGroupBox();
    UpdateSpans();
}

// A height of 0 or less goes back to the default of the style.
void TfrmcxGrid::SetDataRowHeight(int height) {
    QHeaderView* rows = table_->verticalHeader();
    if (height > 0)
        rows->setDefaultSectionSize(height);
    else
        rows->resetDefaultSectionSize();
    table_->SyncFixedView();
}

int TfrmcxGrid::GetDataRowHeight() const {
    return table_->verticalHeader()->defaultSectionSize();
}

void TfrmcxGrid::SetDataRowSizing(bool on) {
    table_->verticalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void TfrmcxGrid::SetShowGroupBox(bool on) {
    showGroupBox_ = on;
    groupBox_->setVisible(on && !cardView_ && !IsGridMode());
}

void TfrmcxGrid::SetShowFooter(bool on) {
    showFooter_ = on;
    footer_->setVisible(on && !cardView_);
    // FitColumns takes the summary texts into account only while the footer shows, so columns may
    // need more room now.
    if (on)
        FitColumns();
}

void TfrmcxGrid::SetMultiSelect(bool on) {
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(table_), static_cast<QAbstractItemView*>(card_)})
        view->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    table_->SyncFixedView();
}

void TfrmcxGrid::SetRowSelect(bool on) {
    table_->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    table_->SyncFixedView();
}

void TfrmcxGrid::SetFilterRowVisible(bool on) {
    filterRowVisible_ = on;
    filterRow_->setVisible(on && !IsGridMode());
}

void TfrmcxGrid::SetFilterRowApplyImmediately(bool on) {
    filterRow_->ApplyImmediately = on;
}

// Once the box is taken out, the group box is at 0, the pages at 1 and the details at 2: inserting
// at 1 puts it above the pages, at 2 between them and the details.
void TfrmcxGrid::SetFilterBoxTop(bool top) {
    if (top == filterBoxTop_)
        return;
    filterBoxTop_ = top;
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->removeWidget(filterBox_);
    layout->insertWidget(top ? 1 : 2, filterBox_);
}

void TfrmcxGrid::SetImmediateEditor(bool on) {
    const QAbstractItemView::EditTriggers triggers =
        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
        (on ? QAbstractItemView::SelectedClicked | QAbstractItemView::CurrentChanged
            : QAbstractItemView::SelectedClicked);
    table_->setEditTriggers(triggers);
    table_->SyncFixedView();
}

void TfrmcxGrid::SetIncrementalSearch(bool on) {
    // Typing in a read-only grid searches the focused column; an editable cell takes the keys as input.
    table_->setProperty("incrementalSearch", on);
}

// The numbering is held in plain fields of the model, which announce nothing, so the signal is
// sent from here; max keeps the last section from being -1 in an empty grid. The row header's
// appearance shifts the columns, and the filter row has to follow.
void TfrmcxGrid::SetRowNumbers(bool display, int digits, bool leadingZeros) {
    model_->RowNumbers = display;
    model_->RowNumberDigits = digits;
    model_->RowNumberLeadingZeros = leadingZeros;
    table_->verticalHeader()->setVisible(display);
    emit model_->headerDataChanged(Qt::Vertical, 0, std::max(model_->rowCount() - 1, 0));
    filterRow_->Arrange();
}

void TfrmcxGrid::SetCaseInsensitiveFilter(bool on) {
    model_->Filter().CaseInsensitive = on;
    model_->FilterChanged();
    UpdateSpans();
}

void TfrmcxGrid::SetShowCellHints(bool on) {
    model_->CellHints = on;
}

void TfrmcxGrid::SetNavigatorVisible(bool) {}

void TfrmcxGrid::SetNullText(const QString& text) {
    model_->NullText = text;
    table_->viewport()->update();
}

void TfrmcxGrid::SetStripedRows(bool on) {
    table_->setAlternatingRowColors(on);
    // The fixed band's columns are a view of their own.
    table_->FixedView().setAlternatingRowColors(on);
}

bool TfrmcxGrid::HasStripedRows() const {
    return table_->alternatingRowColors();
}

void TfrmcxGrid::SetColors(const TGridColors& colors) {
    // Only the roles that are set are the grid's own: the others go on following the scheme.
    QPalette palette;
    const std::pair<QColor, QPalette::ColorRole> roles[] = {{colors.Background, QPalette::Base},
                                                            {colors.Selection, QPalette::Highlight}};
    for (const auto& [color, role] : roles) {
        // An invalid colour means that the role is not set and is left out of the palette.
        if (color.isValid())
            palette.setColor(role, color);
    }
    // The headers are children of the view and paint with its palette, which therefore keeps the scheme's stripe
    // colour: the cells take the grid's own.
    table_->setPalette(palette);
    delegate_->Stripes = colors.Stripes;
    if (colors.Stripes.isValid())
        palette.setColor(QPalette::AlternateBase, colors.Stripes);
    card_->setPalette(palette);
    model_->NullColor = colors.NullText;
    table_->viewport()->update();
}

// Fields are kept and compared by address, each one once, so a field must be unregistered before
// it is destroyed.
void TfrmcxGrid::RegisterPopupField(const TField& field) {
    if (!IsPopupField(field))
        popupFields_.push_back(&field);
}

void TfrmcxGrid::UnregisterPopupField(const TField& field) {
    std::erase(popupFields_, &field);
}

bool TfrmcxGrid::IsPopupField(const TField& field) const {
    return (std::ranges::find(popupFields_, &field) != popupFields_.end());
}

void TfrmcxGrid::CloseDropDown() {
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

void TfrmcxGrid::EndEditing() {
    // Taking the focus away from an open editor makes the delegate commit and close it.
    if (QWidget* editor = table_->indexWidget(table_->currentIndex()); editor)
        table_->setFocus();
    const QModelIndex current = table_->currentIndex();
    table_->setCurrentIndex(current);
    // If the focus still sits in some child of the table, that child's data is committed directly
    // before the table takes the focus.
    if (QWidget* focus = QApplication::focusWidget(); focus && table_->isAncestorOf(focus) && focus != table_)
        emit delegate_->commitData(focus);
    table_->setFocus();
}

// Lays the rows out as an HTML table in the visual order of the visible columns, with a summary
// line per column beneath it outside simple mode. Captions and cells are escaped, so a value such
// as <b> prints as text.
QString TfrmcxGrid::PrintDocument() const {
    QString html = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>";
    std::vector<int> columns;
    const QHeaderView* header = table_->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual)
        if (const int column = header->logicalIndex(visual); !table_->isColumnHidden(column))
            columns.push_back(column);
    for (const int column : columns)
        html += "<th>" + columns_->GetItem(column).Caption.toHtmlEscaped() + "</th>";
    html += "</tr>";
    for (int row = 0; row < model_->rowCount(); ++row) {
        html += "<tr>";
        // A group row has one cell across all columns; its text is read from GroupCaptionColumn,
        // the column that UpdateSpans chose.
        if (model_->RecordOfRow(row) == -1)
            html += "<td colspan=\"" + QString::number(columns.size()) + "\"><b>" +
                    model_->data(model_->index(row, model_->GroupCaptionColumn)).toString().toHtmlEscaped() +
                    "</b></td>";
        else
            for (const int column : columns)
                html += "<td>" + model_->CellText(row, column).toHtmlEscaped() + "</td>";
        html += "</tr>";
    }
    html += "</table>";
    for (int column = 0; column < columns_->GetCount() && !IsGridMode(); ++column)
        if (const QString summary = model_->SummaryText(column); !summary.isEmpty())
            html += "<p>" + columns_->GetItem(column).Caption.toHtmlEscaped() + ": " + summary.toHtmlEscaped() + "</p>";
    return html;
}

void TfrmcxGrid::Preview() {
    QPrinter printer;
    printer.setPageSize(paperSize_ == 1 ? QPageSize(QPageSize::Letter) : QPageSize(QPageSize::A4));
    QPrintPreviewDialog dialog(&printer, this);
    // The dialog asks again for each new layout, for example after a change of page size, so the
    // document is built anew for the printer it passes.
    Connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        QTextDocument document;
        document.setHtml(PrintDocument());
        document.print(target);
    });
    // Comes before exec, which blocks until the dialog is closed, so the host can still adapt it.
    Fire(OnPreviewCreated, &dialog);
    dialog.exec();
}

QWidget& TfrmcxGrid::FocusedView() const {
    return cardView_ ? static_cast<QWidget&>(*card_) : *table_;
}

void TfrmcxGrid::ButtonClicked(int row, int column) {
    TField* field = FieldOfColumn(column);
    if (!field)
        return;
    FocusCell(row, column);
    // A popup cell opens through its editor, which drops the widget down; for other kinds the
    // press goes to the host with the field.
    if (columns_->GetItem(column).EditorKind == TEditorKind::Popup)
        return table_->edit(model_->index(row, column));
    RunGuarded([&] { Fire(OnCellButtonClick, *field); });
}

// A group row stands for no record, so a double click on it doesn't reach the host.
void TfrmcxGrid::DoubleClicked(const QModelIndex& index) {
    if (model_->RecordOfRow(index.row()) == -1)
        return;
    if (TField* field = FieldOfColumn(index.column()))
        RunGuarded([&] { Fire(OnCellDoubleClick, *field); });
}

bool TfrmcxGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The focused view decides which dataset the commands act on: the main one, or that of a detail level.
        focusedDetail_ = nullptr;
        for (const auto& [dataSet, grid] : detailGrids_)
            if (watched == &grid->TableView())
                focusedDetail_ = grid;
    }
    // A detail grid has an event filter of its own on this table. Handling the event here too
    // would run the Enter key twice, once against the wrong dataset.
    if (focusedDetail_ && watched == &focusedDetail_->TableView())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: Fire(OnGridEnter); break;
    case QEvent::FocusOut: Fire(OnGridLeave); break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == table_ && !table_->IsEditing()) {
            // Fetched before the post, since RecordChanged may move the focus. The key is
            // consumed, so the view does not act on it as well.
            TField* field = GetFocusedField();
            RunGuarded([&] {
                if (dataSet_ && dataSet_->IsEditing())
                    dataSet_->Post();
                RecordChanged();
                if (field)
                    Fire(OnEnterInBrowse, *field);
            });
            return true;
        }
        // In a cell that cannot be edited, a typed character would start the view's keyboard
        // search and move the focus. It is swallowed unless incremental search is on; keys for an
        // editable cell go through and open its editor.
        const bool printable = !key->text().isEmpty() && key->text()[0].isPrint();
        if (printable && watched == table_ && !table_->property("incrementalSearch").toBool() &&
            !(model_->flags(table_->currentIndex()) & Qt::ItemIsEditable))
            return true;
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace morvane
