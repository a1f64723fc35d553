/*
 * Maps the rows of a view to the records of a dataset, and its columns to fields. In full mode a
 * rebuild fetches the records, filters and sorts their numbers into visibleRecords_ and, when
 * group keys are set, lays headers and records out in rows_; in simple mode the row number is the
 * record number and only a count is kept. Reading and editing a cell both go through RecordOfRow
 * and FieldIndex. A rebuild must run between beginResetModel and endResetModel, as views hold
 * indexes that it makes stale. While the dataset inserts, one more row stands at the end.
 */
#include "gui/grids/data_grid/grid_model.h"

#include "widgets/guard.h"

#include "platform/data/dataset.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace morvane {
namespace {

/// The record that a dataset in insert mode is building, shown as the last row.
constexpr qint64 kInsertedRecord = -2;

// Goes by the declared type of a column, not by a value, so a NULL in a number column is aligned
// like the numbers around it.
bool IsNumberType(TFieldType type) {
    const TValueKind kind = ValueKindOf(type);
    return kind == TValueKind::Integer || kind == TValueKind::Double || kind == TValueKind::Decimal;
}

// The enumerator's number is the index, so the names must stand in the order of TSummaryKind: Max
// is 4 and finds "Max". A kind added to the enumeration needs a name here too, or the index runs
// past the array.
QString SummaryName(TSummaryKind kind) {
    static const char* const kNames[] = {"", "Count", "Sum", "Min", "Max", "Average"};
    return kNames[int(kind)];
}

} // namespace

TGridDataModel::TGridDataModel(QObject* parent) : QAbstractTableModel(parent) {}

TGridDataModel::~TGridDataModel() = default;

// Either pointer may be null: without descriptions the model has no columns, and without a dataset
// each column is bound to -1 and stays empty. Sort keys, group keys and summaries name columns by
// number, so they cannot outlive the columns that they were set for.
void TGridDataModel::SetDataSet(TDataSet* dataSet, TColumnInfoList* columns) {
    beginResetModel();
    dataSet_ = dataSet;
    columns_ = columns;
    fieldOfColumn_.clear();
    masks_.Clear();
    for (int column = 0; columns_ && column < columns_->GetCount(); ++column) {
        const TField* field = dataSet_ ? dataSet_->FindField(columns_->GetItem(column).FieldName) : nullptr;
        // A description without a field keeps its column, marked by -1, so that column numbers
        // stay equal to description numbers. Three descriptions whose second field is missing may
        // give 0, -1, 2.
        fieldOfColumn_.push_back(field ? field->Index() : -1);
    }
    summaries_.assign(fieldOfColumn_.size(), TSummaryKind::None);
    sortKeys_.clear();
    groupKeys_.clear();
    collapsed_.clear();
    filter_.Clear();
    Rebuild();
    endResetModel();
}

// A column out of range gives -1 just as one without a field does, so callers have a single value
// to test before they index a row.
int TGridDataModel::FieldIndex(int column) const {
    return column >= 0 && column < int(fieldOfColumn_.size()) ? fieldOfColumn_[column] : -1;
}

// When several descriptions name the same field, the first wins.
int TGridDataModel::ColumnOfField(const QString& fieldName) const {
    for (int column = 0; columns_ && column < columns_->GetCount(); ++column)
        if (columns_->GetItem(column).FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

void TGridDataModel::SetGridMode(bool simple) {
    if (gridMode_ == simple)
        return;
    beginResetModel();
    gridMode_ = simple;
    // Keys are dropped on the way in and cannot be set while simple mode lasts, so a return to
    // full mode starts unsorted and ungrouped.
    if (simple) {
        sortKeys_.clear();
        groupKeys_.clear();
        filter_.Clear();
    }
    Rebuild();
    endResetModel();
}

// The first key decides and later ones break its ties. Simple mode ignores the call, since there
// the rows stand in the dataset's own order.
void TGridDataModel::SetSortKeys(std::vector<std::pair<int, Qt::SortOrder>> keys) {
    if (gridMode_)
        return;
    beginResetModel();
    sortKeys_ = std::move(keys);
    Rebuild();
    endResetModel();
}

// A negative column means no sorting: the empty key list brings back the order of the dataset,
// except that group keys, if set, still sort.
void TGridDataModel::sort(int column, Qt::SortOrder order) {
    SetSortKeys(column < 0 ? std::vector<std::pair<int, Qt::SortOrder>>{}
                           : std::vector<std::pair<int, Qt::SortOrder>>{{column, order}});
}

void TGridDataModel::FilterChanged() {
    beginResetModel();
    // Filter() hands out a reference that can be changed in either mode, so the rule that simple
    // mode has no filter is enforced here.
    if (gridMode_)
        filter_.Clear();
    Rebuild();
    endResetModel();
}

void TGridDataModel::SetGroupKeys(std::vector<TGroupKey> keys) {
    if (gridMode_)
        return;
    beginResetModel();
    groupKeys_ = std::move(keys);
    // The entries name groups by level and first record, which stand for other groups under new
    // keys. All groups therefore start open.
    collapsed_.clear();
    Rebuild();
    endResetModel();
}

// A group is known by its level and its first record: one of level 1 that starts at record 42 has
// the key "1:42". Record rows, the insert row and rows out of range count as not expanded.
bool TGridDataModel::IsGroupExpanded(int row) const {
    if (row < 0 || row >= int(rows_.size()) || rows_[row].GroupLevel < 0)
        return false;
    const TRowEntry& entry = rows_[row];
    return !collapsed_.contains(QString::number(entry.GroupLevel) + ':' + QString::number(entry.Record));
}

void TGridDataModel::SetGroupExpanded(int row, bool expanded) {
    if (row < 0 || row >= int(rows_.size()) || rows_[row].GroupLevel < 0 || IsGroupExpanded(row) == expanded)
        return;
    const TRowEntry& entry = rows_[row];
    // Taken as a string before BuildGroups clears rows_, after which entry refers to nothing.
    const QString key = QString::number(entry.GroupLevel) + ':' + QString::number(entry.Record);
    beginResetModel();
    if (expanded)
        collapsed_.remove(key);
    else
        collapsed_.insert(key);
    // Opening or closing a group leaves the filtered and sorted records as they are, so only the
    // rows are laid out again, without a fetch or a sort.
    BuildGroups(visibleRecords_);
    endResetModel();
}

void TGridDataModel::ExpandAll(bool expanded) {
    beginResetModel();
    collapsed_.clear();
    // Closing takes two builds. The first, with nothing collapsed, puts the headers of all levels
    // into rows_ so that their keys can be collected; the second hides what lies inside. A header
    // within a closed group has no row, so without the first build inner groups that were hidden
    // would miss their keys and come up open later.
    if (!expanded) {
        BuildGroups(visibleRecords_);
        for (const TRowEntry& entry : rows_)
            if (entry.GroupLevel >= 0)
                collapsed_.insert(QString::number(entry.GroupLevel) + ':' + QString::number(entry.Record));
    }
    BuildGroups(visibleRecords_);
    endResetModel();
}

TSummaryKind TGridDataModel::Summary(int column) const {
    return column >= 0 && column < int(summaries_.size()) ? summaries_[column] : TSummaryKind::None;
}

// Stores the choice only. SummaryText works the figure out when it is asked, so the caller has to
// have the footer painted again.
void TGridDataModel::SetSummary(int column, TSummaryKind kind) {
    if (column >= 0 && column < int(summaries_.size()))
        summaries_[column] = kind;
}

std::vector<TValue> TGridDataModel::ColumnValues(int column) const {
    std::vector<TValue> values;
    const int field = FieldIndex(column);
    if (field < 0 || gridMode_)
        return values;
    // Follows visibleRecords_, not rows_, so that records inside closed groups count as well.
    values.reserve(visibleRecords_.size());
    for (const qint64 record : visibleRecords_)
        if (const TRow* row = Peek(record); row && !(*row)[field].IsNull())
            values.push_back((*row)[field]);
    return values;
}

std::vector<TValue> TGridDataModel::FilterListValues(int column) const {
    std::vector<TValue> values;
    const int field = FieldIndex(column);
    if (field < 0 || gridMode_ || !dataSet_)
        return values;
    // All records, not only those that pass the filter: a list shows what else could be chosen.
    for (qint64 record = 0;; ++record) {
        // The loop has no bound of its own and ends at the first record that Peek does not give. A
        // dataset that is not active thus yields an empty list.
        const TRow* row = Peek(record);
        if (!row)
            break;
        if (!(*row)[field].IsNull())
            values.push_back((*row)[field]);
    }
    return values;
}

QString TGridDataModel::SummaryText(int column) const {
    const TSummaryKind kind = Summary(column);
    if (kind == TSummaryKind::None || gridMode_)
        return {};
    // NULLs are left out, as SQL aggregates do: for 1, 2 and NULL the count is 2 and the average
    // 1.5.
    const std::vector<TValue> present = ColumnValues(column);
    if (kind == TSummaryKind::Count)
        return SummaryName(kind) + " = " + QString::number(present.size());
    if (kind == TSummaryKind::Min || kind == TSummaryKind::Max) {
        const TValue* best = nullptr;
        for (const TValue& value : present) {
            const auto order = best ? CompareValues(value, *best) : std::weak_ordering::less;
            // The first value is taken because best is still null; after that a tie keeps the
            // earlier value. With no values at all the text ends after the equals sign.
            if (!best || (kind == TSummaryKind::Min ? order < 0 : order > 0))
                best = &value;
        }
        return SummaryName(kind) + " = " + (best ? best->ToText() : QString());
    }
    // Integers add up exactly while they fit; anything else, or an overflow, as doubles.
    qint64 exact = 0;
    double approximate = 0;
    bool inexact = false;
    qint64 count = 0;
    for (const TValue& value : present) {
        ++count;
        // Kept beside the exact sum from the first value on, so that it is complete if a later
        // value makes the exact one unusable. A value that is not a number adds 0.
        approximate += value.IsNumber() ? value.ToDouble() : 0;
        // The kind is tested first, so GetIf is dereferenced for integers only. After an overflow
        // exact holds a wrapped number, which is never shown because inexact stays set. The values
        // 1, 2 and 2.5 are summed as the double 5.5.
        if (value.Kind() != TValueKind::Integer || __builtin_add_overflow(exact, *value.GetIf<qint64>(), &exact))
            inexact = true;
    }
    QString text;
    // The test of count avoids a division by zero; a column without values has the average 0.
    if (kind == TSummaryKind::Average)
        AppendDouble(text, count ? approximate / double(count) : 0);
    else if (inexact)
        AppendDouble(text, approximate);
    else
        AppendInteger(text, exact);
    return SummaryName(kind) + " = " + text;
}

// Stored records are read through here. The result is null without an active dataset and for
// negative numbers, so kInsertedRecord gives null too and must be read from the dataset's edit
// instead.
const TRow* TGridDataModel::Peek(qint64 record) const {
    return dataSet_ && dataSet_->Active() && record >= 0 ? dataSet_->PeekRecord(record) : nullptr;
}

// While a record is inserted, no stored row counts as edited, whatever RecordIndex says: a stored
// row needs the state dsEdit as well as the matching index.
bool TGridDataModel::IsCurrentEdited(qint64 record) const {
    if (!dataSet_ || !dataSet_->IsEditing())
        return false;
    return record == kInsertedRecord || (dataSet_->State() == dsEdit && dataSet_->RecordIndex() == record);
}

// Two negative results differ in meaning: -1 is no record, kInsertedRecord (-2) is a row that can
// be shown and edited. Callers that mean "no record" must compare with -1 and not test for less
// than 0.
qint64 TGridDataModel::RecordOfRow(int row) const {
    const bool inserting = dataSet_ && dataSet_->State() == dsInsert;
    const int count = rowCount();
    if (row < 0 || row >= count)
        return -1;
    // Tested before the lookups below, because the insert row has no entry in rows_ or
    // visibleRecords_. With 10 records shown during an insert the count is 11, and row 10 would
    // lie past the end of either.
    if (inserting && row == count - 1)
        return kInsertedRecord;
    if (gridMode_)
        return row;
    if (!groupKeys_.empty())
        return rows_[row].GroupLevel >= 0 ? -1 : rows_[row].Record;
    return visibleRecords_[row];
}

int TGridDataModel::RowOfRecord(qint64 record) const {
    if (record < 0)
        return -1;
    if (gridMode_)
        return record < simpleRows_ ? int(record) : -1;
    // The map is built at the first question after a layout change and kept until Rebuild or
    // BuildGroups drops it, so that later lookups cost one index each.
    if (!rowOfRecord_) {
        std::vector<int> map;
        // The insert row is left out: it stands for no stored record.
        const int count = rowCount() - (dataSet_ && dataSet_->State() == dsInsert ? 1 : 0);
        for (int row = 0; row < count; ++row) {
            const qint64 shown = RecordOfRow(row);
            if (shown < 0)
                continue;
            // Indexed by record and filled with -1 for records without a row. If rows 0 and 1 show
            // records 4 and 1, the map becomes -1, 1, -1, -1, 0.
            if (shown >= qint64(map.size()))
                map.resize(shown + 1, -1);
            map[shown] = row;
        }
        rowOfRecord_ = std::move(map);
    }
    return record < qint64(rowOfRecord_->size()) ? (*rowOfRecord_)[record] : -1;
}

// Unlike rowCount, leaves out group headers and the insert row but counts the records in closed
// groups.
qint64 TGridDataModel::VisibleRecordCount() const {
    return gridMode_ ? simpleRows_ : qint64(visibleRecords_.size());
}

// Only stores the link. The rows follow at the next rebuild, so a caller sets it before a call
// such as Reload.
void TGridDataModel::SetMasterLink(std::vector<std::pair<int, TValue>> link) {
    masterLink_ = std::move(link);
}

void TGridDataModel::Reload() {
    beginResetModel();
    Rebuild();
    endResetModel();
}

void TGridDataModel::CurrentRecordChanged() {
    if (!dataSet_)
        return;
    const bool inserting = dataSet_->State() == dsInsert;
    const int shown = rowCount();
    const bool insertRowShown = shown > 0 && RecordOfRow(shown - 1) == kInsertedRecord;
    if (inserting != insertRowShown)
        return Reload();
    // A current record that is filtered out or lies in a closed group has no row, and then there
    // is nothing to repaint.
    const int row = inserting ? shown - 1 : RowOfRecord(dataSet_->RecordIndex());
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Callers must have called beginResetModel. All results are cleared first, so a missing or
// inactive dataset leaves an empty model and not the rows of the last one.
void TGridDataModel::Rebuild() {
    rowOfRecord_.reset();
    visibleRecords_.clear();
    rows_.clear();
    simpleRows_ = 0;
    if (!dataSet_ || !dataSet_->Active())
        return;
    if (gridMode_) {
        // Only what the dataset has read so far, and never less than a block, so that the first screen is there.
        dataSet_->PeekRecord(kBlockRows - 1);
        simpleRows_ = std::max<qint64>(dataSet_->FetchedCount(), 0);
        return;
    }
    while (!dataSet_->FetchedAll()) {
        // Record numbers start at 0: with nothing fetched this asks for record 499, with 500
        // fetched for record 999. Going by blocks gives OnFetchProgress its chance to stop between
        // them.
        dataSet_->PeekRecord(dataSet_->FetchedCount() + kBlockRows - 1);
        if (OnFetchProgress && !OnFetchProgress())
            break;
    }
    visibleRecords_ = FilteredSorted();
    BuildGroups(visibleRecords_);
}

// Picks the record numbers in dataset order, then sorts them. The rows themselves are never
// copied, just looked up by number.
std::vector<qint64> TGridDataModel::FilteredSorted() const {
    std::vector<qint64> records;
    TGridFilter& filter = const_cast<TGridFilter&>(filter_);
    // The conditions name their fields, and this function turns a name into the index by which a
    // row is read, before the loop below tests any row.
    filter.Prepare([this](const QString& name) {
        const TField* field = dataSet_->FindField(name);
        return field ? field->Index() : -1;
    });
    const qint64 count = std::max<qint64>(dataSet_->FetchedCount(), 0);
    records.reserve(count);
    const auto linked = [this](const TRow& row) {
        // As a join does, a NULL on either side links nothing.
        return std::ranges::all_of(masterLink_, [&row](const auto& key) {
            const TValue& value = row[key.first];
            return !value.IsNull() && !key.second.IsNull() && CompareValues(value, key.second) == 0;
        });
    };
    for (qint64 record = 0; record < count; ++record)
        if (const TRow* row = Peek(record); row && linked(*row) && (FilteredBySource || filter.Matches(*row)))
            records.push_back(record);

    std::vector<std::pair<int, Qt::SortOrder>> keys;
    // Group keys go before sort keys, because BuildGroups needs the records of a group next to
    // each other. Grouped by city and sorted by name, the keys are city, name, and the name orders
    // records within a city only.
    for (const TGroupKey& group : groupKeys_)
        keys.emplace_back(FieldIndex(group.Column), group.Order);
    for (const auto& [column, order] : sortKeys_)
        keys.emplace_back(FieldIndex(column), order);
    // A column without a field came in as -1, which would read outside the row.
    std::erase_if(keys, [](const auto& key) { return key.first < 0; });
    if (keys.empty())
        return records;
    const Qt::CaseSensitivity sensitivity = filter_.CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Stable, so records that agree in all keys keep the order of the dataset. A descending key
    // reverses the comparison and not the list, which leaves such ties untouched.
    std::ranges::stable_sort(records, [&](qint64 left, qint64 right) {
        const TRow& a = *Peek(left);
        const TRow& b = *Peek(right);
        for (const auto& [field, order] : keys) {
            const auto comparison = CompareValues(a[field], b[field], sensitivity);
            if (comparison != 0)
                return order == Qt::AscendingOrder ? comparison < 0 : comparison > 0;
        }
        return false;
    });
    return records;
}

// Goes once over records that are already sorted by the group keys. The first level at which a
// record differs from the one before starts a new group there and at all deeper levels. Grouped by
// country and city, a step from FR, Paris to FR, Nice changes level 1 alone; one from FR, Nice to
// DE, Nice changes level 0 and starts level 1 anew, though the city is equal.
void TGridDataModel::BuildGroups(const std::vector<qint64>& records) {
    rows_.clear();
    rowOfRecord_.reset();
    if (groupKeys_.empty())
        return;
    const int levels = int(groupKeys_.size());
    // Per level, the row of the current group's header (-1 while it is hidden) and whether that group is open.
    std::vector<int> header(levels, -1);
    std::vector<bool> open(levels, true);
    const TRow* previous = nullptr;
    int ordinal = 0;
    for (const qint64 record : records) {
        const TRow& row = *Peek(record);
        // The value levels means that no group starts here. The first record has nothing to differ
        // from and starts a group at each level.
        int changed = previous ? levels : 0;
        for (int level = 0; previous && level < levels; ++level) {
            const int field = FieldIndex(groupKeys_[level].Column);
            if (CompareValues(row[field], (*previous)[field]) != 0) {
                changed = level;
                break;
            }
        }
        for (int level = changed; level < levels; ++level) {
            // A header has a row only if its parent has one and is open. The -1 of a hidden header
            // passes on to the levels below it.
            const bool shown = level == 0 || (header[level - 1] >= 0 && open[level - 1]);
            header[level] = shown ? int(rows_.size()) : -1;
            open[level] = !collapsed_.contains(QString::number(level) + ':' + QString::number(record));
            if (shown)
                rows_.push_back({record, level, 0});
        }
        // Counted before it is known whether the record gets a row, so that a closed group still
        // tells how many records it holds.
        for (int level = 0; level < levels; ++level)
            if (header[level] >= 0)
                ++rows_[header[level]].Count;
        // Grows for hidden records too: after a closed group of 3 records, the next one shown is
        // number 4.
        ++ordinal;
        if (header[levels - 1] >= 0 && open[levels - 1])
            rows_.push_back({record, -1, ordinal});
        previous = &row;
    }
}

// The first record stands for the whole group, as its records agree in this column. The result
// reads like "City : Paris (3)".
QString TGridDataModel::GroupCaption(const TRowEntry& entry) const {
    const int column = groupKeys_[entry.GroupLevel].Column;
    const TRow* row = Peek(entry.Record);
    const int field = FieldIndex(column);
    const TValue value = row && field >= 0 ? (*row)[field] : TValue();
    const QString text = value.IsNull() ? NullText : value.ToText();
    return columns_->GetItem(column).Caption + " : " + text + " (" + QString::number(entry.Count) + ")";
}

// A valid parent asks for the children of a cell, and a table has none.
int TGridDataModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !dataSet_ || !dataSet_->Active())
        return 0;
    const int inserted = dataSet_->State() == dsInsert ? 1 : 0;
    if (gridMode_)
        return int(simpleRows_) + inserted;
    return int(groupKeys_.empty() ? visibleRecords_.size() : rows_.size()) + inserted;
}

int TGridDataModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(fieldOfColumn_.size());
}

TValue TGridDataModel::CellValue(int row, int column) const {
    const int field = FieldIndex(column);
    const qint64 record = RecordOfRow(row);
    // Compares with -1 so that the insert row, -2, goes on to the dataset's edit.
    if (field < 0 || record == -1)
        return {};
    if (IsCurrentEdited(record))
        return dataSet_->Value(field);
    const TRow* values = Peek(record);
    return values ? (*values)[field] : TValue();
}

// The first that applies decides: NULL, the mark of a binary blob, the DisplayText function, the
// field's display mask, the value's own text. DisplayText therefore never sees a NULL.
QString TGridDataModel::CellText(int row, int column) const {
    const TValue value = CellValue(row, column);
    if (value.IsNull())
        return NullText;
    const TColumnInfo& info = columns_->GetItem(column);
    if (value.Kind() == TValueKind::Bytes && info.EditorKind == TEditorKind::Blob)
        return "(BLOB)";
    if (DisplayText)
        return DisplayText(value, info);
    if (const int field = FieldIndex(column); field >= 0)
        if (std::optional<QString> masked = masks_.Format(dataSet_->Field(field), value))
            return *masked;
    QString text = value.ToText();
    // A text blob shows its first line only, to fit a row: "one\ntwo" gives "one".
    if (info.EditorKind == TEditorKind::Blob)
        text = text.section(u'\n', 0, 0);
    return text;
}

QVariant TGridDataModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !columns_)
        return {};
    const int row = index.row();
    const int column = index.column();
    // The bound on the row lets the insert row, which follows the last entry of rows_, through to
    // the branch for records.
    if (!gridMode_ && !groupKeys_.empty() && row < int(rows_.size()) && rows_[row].GroupLevel >= 0) {
        const TRowEntry& entry = rows_[row];
        switch (role) {
        case Qt::DisplayRole: return column == GroupCaptionColumn ? GroupCaption(entry) : QVariant();
        case GroupLevelRole: return entry.GroupLevel;
        case RecordRole: return -1;
        case Qt::FontRole: {
            QFont font = QApplication::font();
            font.setBold(true);
            return font;
        }
        default: return {};
        }
    }
    const TColumnInfo& info = columns_->GetItem(column);
    switch (role) {
    case Qt::DisplayRole: {
        if (info.EditorKind == TEditorKind::CheckBox || info.EditorKind == TEditorKind::InlineImage)
            return {};
        QString text = CellText(row, column);
        // NULL keeps its NullText, so that it can be told from a hidden value; "abc" becomes
        // "***".
        if (info.PasswordEcho && !CellValue(row, column).IsNull())
            text.fill(u'*');
        return text;
    }
    case Qt::EditRole: {
        // An editor on a NULL cell starts empty and not with NullText, which would otherwise be
        // written back as a value.
        const TValue value = CellValue(row, column);
        return value.IsNull() ? QString() : value.ToText();
    }
    case Qt::CheckStateRole:
        if (info.EditorKind != TEditorKind::CheckBox)
            return {};
        else {
            const TValue value = CellValue(row, column);
            return value.IsNull() ? Qt::PartiallyChecked : value.ToBoolean() ? Qt::Checked : Qt::Unchecked;
        }
    case Qt::ForegroundRole:
        if (CellValue(row, column).IsNull())
            return NullColor.isValid() ? NullColor : QApplication::palette().color(QPalette::PlaceholderText);
        return {};
    case Qt::TextAlignmentRole:
        return IsNumberType(info.DataType) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                           : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole: return CellHints ? QVariant(CellText(row, column)) : QVariant();
    case RecordRole: return RecordOfRow(row);
    case GroupLevelRole: return -1;
    default: return {};
    }
}

QVariant TGridDataModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (!columns_ || section >= columns_->GetCount())
            return {};
        if (role == Qt::DisplayRole)
            return columns_->GetItem(section).Caption;
        if (role == Qt::DecorationRole)
            return HeaderIconImage(columns_->GetItem(section).GetHeaderIcon());
        return {};
    }
    if (role != Qt::DisplayRole || !RowNumbers)
        return {};
    const qint64 record = RecordOfRow(section);
    if (record == kInsertedRecord)
        return "*";
    if (record < 0)
        return {};
    // Grouped rows are numbered as they stand among the records, not among the group rows.
    const bool grouped = !gridMode_ && !groupKeys_.empty();
    // In a record row of a grouped grid, Count holds the ordinal that BuildGroups gave it.
    // Elsewhere the row's own place is the number, from 1.
    const QString number = QString::number(grouped ? rows_[section].Count : section + 1);
    // With 4 digits, 7 becomes "0007"; a number that is longer than the digits asked for is not
    // cut.
    return RowNumberLeadingZeros ? number.rightJustified(RowNumberDigits, u'0') : number;
}

Qt::ItemFlags TGridDataModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Group rows can be selected but not edited. The insert row is -2 and goes on.
    if (RecordOfRow(index.row()) == -1)
        return flags;
    const TColumnInfo& info = columns_->GetItem(index.column());
    const int field = FieldIndex(index.column());
    // The test of field comes before the calls on the dataset: a field index of 0 or more exists
    // only when a dataset was there to find it.
    const bool editable =
        !readOnly_ && !info.ReadOnly && field >= 0 && dataSet_->CanModify() && !dataSet_->Field(field).Def().ReadOnly;
    if (editable && info.EditorKind == TEditorKind::CheckBox)
        flags |= Qt::ItemIsUserCheckable;
    if (editable && info.EditorKind != TEditorKind::Blob && info.EditorKind != TEditorKind::InlineImage)
        flags |= Qt::ItemIsEditable;
    return flags;
}

void TGridDataModel::SetCellValue(int row, int column, TValue value) {
    const qint64 record = RecordOfRow(row);
    const int field = FieldIndex(column);
    MORVANE_ASSERT(record != -1 && field >= 0);
    // The insert row skips this, as the dataset already stands on it. For another record a pending
    // edit is posted first; if Post throws, the dataset is not moved and the new value is not set.
    if (record >= 0 && dataSet_->RecordIndex() != record) {
        if (dataSet_->IsEditing())
            dataSet_->Post();
        dataSet_->SetRecordIndex(record);
    }
    dataSet_->Edit();
    try {
        dataSet_->SetValue(field, std::move(value));
    } catch (...) {
        // The edit may have begun although the value was refused, so the row is repainted before
        // the exception goes on to the caller.
        CurrentRecordChanged();
        throw;
    }
    CurrentRecordChanged();
}

bool TGridDataModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const TColumnInfo& info = columns_->GetItem(index.column());
    // Starts as NULL and stays so for an empty text in a column that is not of a string type. In a
    // string column the empty text is stored as such.
    TValue converted;
    if (role == Qt::CheckStateRole)
        converted = value.toInt() == Qt::Checked;
    else if (value.typeId() == QMetaType::Bool)
        converted = value.toBool();
    else if (const QString text = value.toString(); !text.isEmpty() || IsStringType(info.DataType))
        converted = text;
    // Views and delegates call this from Qt's event loop: a value that the dataset refuses is shown once, and the
    // record keeps the state that it had.
    return RunGuarded([&] { SetCellValue(index.row(), index.column(), std::move(converted)); });
}

void TGridDataModel::FetchUpTo(qint64 record) {
    if (!gridMode_ || record < simpleRows_ || !dataSet_ || !dataSet_->Active())
        return;
    dataSet_->PeekRecord(record);
    // The dataset may end before the record asked for, so the rows grow to what was really read.
    // The maximum keeps the count from shrinking.
    const qint64 reached = std::max<qint64>(dataSet_->FetchedCount(), simpleRows_);
    if (reached == simpleRows_)
        return;
    // Qt wants the rows announced before the count changes, with the last one included: growing
    // from 500 to 1000 rows announces 500 to 999.
    beginInsertRows({}, int(simpleRows_), int(reached - 1));
    simpleRows_ = reached;
    endInsertRows();
}

bool TGridDataModel::canFetchMore(const QModelIndex& parent) const {
    if (parent.isValid() || !gridMode_ || !dataSet_ || !dataSet_->Active())
        return false;
    // The dataset may have read further than the model shows, because others read from it as well.
    // Those records are offered even when nothing is left to fetch.
    return !dataSet_->FetchedAll() || simpleRows_ < dataSet_->FetchedCount();
}

void TGridDataModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    // With 500 rows shown this peeks at record 999, the last of the next block.
    dataSet_->PeekRecord(simpleRows_ + kBlockRows - 1);
    const qint64 reached = std::max<qint64>(dataSet_->FetchedCount(), simpleRows_);
    if (reached == simpleRows_)
        return;
    beginInsertRows({}, int(simpleRows_), int(reached - 1));
    simpleRows_ = reached;
    endInsertRows();
}

} // namespace morvane
