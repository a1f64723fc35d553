/*
 * Holds records packed in a deque and unpacks the current one for the fields to read. Rows come
 * from FetchRow only as far as Reach needs them. The navigation methods first call LeaveRecord,
 * which settles a pending edit, and then Arrive, which sets the position and the end flags and
 * tells the listeners. Edits collect in editBuffer_, and Post stores them once ApplyPost has
 * accepted them. Whatever changes or shifts the records must also call ForgetPeeked.
 */
#include "platform/data/memory_table.h"

#include "platform/text/format.h"

#include <limits>

namespace morvane {
namespace {

constexpr qint64 kBeyondAll = std::numeric_limits<qint64>::max();

void Fire(const TMemoryTable::TEvent& event) {
    if (event)
        event();
}

bool MatchesKey(const TValue& value, const TValue& key, TLocateOptions options) {
    const auto sensitivity = options.CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // A partial key applies only to text values: "Mor" finds "Morning". Other values and NULL keys
    // are compared whole.
    if (const auto* text = value.GetIf<QString>(); text && options.PartialKey && !key.IsNull())
        return text->startsWith(key.ToText(), sensitivity);
    return CompareValues(value, key, sensitivity) == 0;
}

} // namespace

TMemoryTable::TMemoryTable(const std::vector<TFieldDef>& fields, std::vector<TRow> rows) {
    for (const TFieldDef& field : fields)
        AddField(field);
    // Virtual calls do not reach a descendant during construction, so the class is named outright.
    // The base FetchRow ends the fetching at once, and the given rows are then all there are.
    TMemoryTable::Open();
    for (TRow& row : rows) {
        // Makes each row as long as the field list, so that fields[i] exists for every value.
        row.resize(fields.size());
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = ConvertForField(fields[i].DataType, std::move(row[i]));
        records_.push_back({nextId_++, TPackedRow(row)});
    }
    // Open found an empty table; this moves to the first of the added rows and sets the end flags
    // anew.
    TMemoryTable::First();
}

void TMemoryTable::Open() {
    if (Active())
        return;
    Reload();
    DataEvent(TDataEvent::ActiveChanged);
    Fire(AfterOpen);
    Fire(AfterScroll);
}

void TMemoryTable::Reload() {
    SetCurrentRow(nullptr);
    // nextId_ is not reset, so a bookmark taken before a reload matches no record rather than a
    // wrong one.
    records_.clear();
    ForgetPeeked();
    fetchedAll_ = modified_ = false;
    index_ = 0;
    bof_ = eof_ = true;
    // bof_ stays true, and eof_ is true only when not even one row came.
    eof_ = !Reach(0);
    SetState(dsBrowse);
    PointAtCurrent();
    DataEvent(TDataEvent::DataSetChanged);
}

void TMemoryTable::Close() {
    if (!Active())
        return;
    Fire(BeforeClose);
    TDataSet::Close();
    records_.clear();
    ForgetPeeked();
    bof_ = eof_ = true;
    DataEvent(TDataEvent::ActiveChanged);
    Fire(AfterClose);
}

bool TMemoryTable::FetchRow(TRow&) {
    return false;
}

// Raising here leaves Post before anything is stored, so the record stays in its edit state.
void TMemoryTable::ApplyPost(const TRow*, TRow& newRow) {
    for (int i = 0; i < FieldCount(); ++i) {
        if (Field(i).Def().Required && newRow[i].IsNull())
            throw EDataSetError(Format("Field '%s' must have a value", Field(i).DisplayLabel()));
    }
}

void TMemoryTable::ApplyDelete(const TRow&) {}

// With 10 records held, Reach(12) asks for three more rows. Once FetchRow has returned false,
// fetchedAll_ stops further requests until Reload. A negative index counts as reached, so callers
// for whom that matters test it themselves.
bool TMemoryTable::Reach(qint64 index) {
    // One row is filled again and again, so that its texts keep their buffers: FetchRow overwrites every value.
    TRow row;
    while (!fetchedAll_ && index >= qint64(records_.size())) {
        row.resize(size_t(FieldCount()));
        if (FetchRow(row))
            records_.push_back({nextId_++, TPackedRow(row)});
        else
            fetchedAll_ = true;
    }
    return index < qint64(records_.size());
}

void TMemoryTable::RequireActive() const {
    if (!Active())
        throw EDataSetError("Cannot perform this operation on a closed dataset");
}

void TMemoryTable::RequireModifiable() const {
    RequireActive();
    if (!CanModify())
        throw EDataSetError("Cannot modify a read-only dataset");
}

void TMemoryTable::PointAtCurrent() {
    if (records_.empty()) {
        SetCurrentRow(nullptr);
    } else {
        records_[index_].values.UnpackInto(current_);
        SetCurrentRow(&current_);
    }
    CurrentRecordChanged();
}

void TMemoryTable::ForgetPeeked() {
    // PeekRecord refuses negative indexes, so -1 never matches; the unpacked rows stay as buffers
    // to refill.
    for (TPeeked& peeked : peeked_)
        peeked.index = -1;
}

void TMemoryTable::LeaveRecord() {
    RequireActive();
    // A changed record is posted, and an exception from that stops the move. An untouched one is
    // cancelled, so a new record without any value set simply vanishes.
    if (IsEditing())
        modified_ ? Post() : Cancel();
    Fire(BeforeScroll);
}

void TMemoryTable::Arrive(qint64 index, bool bof, bool eof) {
    // The inner maximum keeps the upper bound from being -1 when there are no records. With 5
    // records, kBeyondAll lands on 4.
    index_ = std::clamp<qint64>(index, 0, std::max<qint64>(qint64(records_.size()) - 1, 0));
    bof_ = bof || records_.empty();
    eof_ = eof || records_.empty();
    PointAtCurrent();
    DataEvent(TDataEvent::DataSetScrolled);
    Fire(AfterScroll);
}

void TMemoryTable::First() {
    LeaveRecord();
    Arrive(0, true, false);
}

void TMemoryTable::Next() {
    LeaveRecord();
    // On the last record Reach fails, so the index is clamped back to the same record and eof_ is
    // set. index_ is read after LeaveRecord because posting a new record changes it.
    Arrive(index_ + 1, false, !Reach(index_ + 1));
}

void TMemoryTable::Prior() {
    LeaveRecord();
    // bof_ is set by trying to go before the first record, not by reaching it: from index 1 it
    // stays false.
    Arrive(index_ - 1, index_ == 0, false);
}

void TMemoryTable::Last() {
    SetRecordIndex(kBeyondAll);
}

qint64 TMemoryTable::RecordCount() {
    // Counting fetches all remaining rows; FetchedCount tells the number held without doing so.
    if (Active())
        Reach(kBeyondAll);
    return qint64(records_.size());
}

void TMemoryTable::SetRecordIndex(qint64 index) {
    LeaveRecord();
    Arrive(index, index < 0, !Reach(index));
}

// Shows the stored record without moving to it, so a pending edit is not seen. The least recently
// used slot is refilled, hence a returned row keeps its contents while fewer than 16 other records
// are peeked at and the records do not change.
const TRow* TMemoryTable::PeekRecord(qint64 index) {
    if (!Active() || index < 0 || !Reach(index))
        return nullptr;
    TPeeked* oldest = &peeked_[0];
    for (TPeeked& peeked : peeked_) {
        if (peeked.index == index) {
            peeked.used = ++peekClock_;
            return &peeked.values;
        }
        if (peeked.used < oldest->used)
            oldest = &peeked;
    }
    records_[index].values.UnpackInto(oldest->values);
    oldest->index = index;
    oldest->used = ++peekClock_;
    return &oldest->values;
}

TBookmark TMemoryTable::Bookmark() const {
    return records_.empty() ? 0 : records_[index_].id;
}

void TMemoryTable::GotoBookmark(TBookmark bookmark) {
    LeaveRecord();
    // Searches only the records already fetched. Bookmark 0, which an empty table hands out, leads
    // to the first record.
    const auto found = std::ranges::find(records_, bookmark, &TRecord::id);
    if (found == records_.end() && bookmark != 0)
        throw EDataSetError("Record not found");
    Arrive(found == records_.end() ? 0 : found - records_.begin(), false, false);
}

bool TMemoryTable::Locate(const QStringList& fieldNames, const TRow& values, TLocateOptions options) {
    MORVANE_ASSERT(size_t(fieldNames.size()) == values.size());
    std::vector<int> columns;
    for (const QString& name : fieldNames)
        columns.push_back(FieldByName(name).Index());
    LeaveRecord();
    TRow row;
    // Starts at the first record, not the current one, and fetches as it goes: a search without a
    // match reads the source to its end.
    for (qint64 index = 0; Reach(index); ++index) {
        records_[index].values.UnpackInto(row);
        size_t matched = 0;
        while (matched < columns.size() && MatchesKey(row[columns[matched]], values[matched], options))
            ++matched;
        if (matched == columns.size()) {
            Arrive(index, false, false);
            return true;
        }
    }
    return false;
}

void TMemoryTable::Edit() {
    if (IsEditing())
        return;
    if (records_.empty())
        return Insert();
    RequireModifiable();
    Fire(BeforeEdit);
    // Editing works on a copy, so current_ still has the old values for ApplyPost.
    editBuffer_ = current_;
    SetState(dsEdit);
    SetCurrentRow(&editBuffer_);
    DataEvent(TDataEvent::StateChanged);
    Fire(AfterEdit);
}

void TMemoryTable::Insert() {
    BeginInsert(false);
}

void TMemoryTable::Append() {
    BeginInsert(true);
}

void TMemoryTable::BeginInsert(bool atEnd) {
    RequireModifiable();
    LeaveRecord();
    Fire(BeforeInsert);
    // Appending fetches all remaining rows first, or later ones would land behind the new record.
    // index_ is left alone, so Cancel returns to the record that was current.
    insertAt_ = atEnd ? RecordCount() : index_;
    editBuffer_.assign(FieldCount(), {});
    SetState(dsInsert);
    SetCurrentRow(&editBuffer_);
    DataEvent(TDataEvent::StateChanged);
    DataEvent(TDataEvent::DataSetChanged);
    Fire(AfterInsert);
    Fire(AfterScroll);
}

void TMemoryTable::SetValue(int index, TValue value) {
    if (!IsEditing())
        throw EDataSetError("Dataset not in edit or insert mode");
    const TField& field = Field(index);
    if (field.Def().ReadOnly)
        throw EDataSetError(Format("Field '%s' cannot be modified", field.DisplayLabel()));
    // Converted before modified_ is set, so a value that cannot be converted leaves the record as
    // it was.
    editBuffer_[index] = ConvertForField(field.DataType(), std::move(value));
    modified_ = true;
    DataEvent(TDataEvent::RecordChanged, index);
}

void TMemoryTable::Post() {
    if (!IsEditing())
        throw EDataSetError("Dataset not in edit or insert mode");
    // UpdateData and BeforePost come first, so values set by their handlers still reach ApplyPost.
    DataEvent(TDataEvent::UpdateData);
    Fire(BeforePost);
    if (State() == dsEdit) {
        ApplyPost(&current_, editBuffer_);
        records_[index_].values = TPackedRow(editBuffer_);
    } else {
        ApplyPost(nullptr, editBuffer_);
        records_.insert(records_.begin() + insertAt_, {nextId_++, TPackedRow(editBuffer_)});
        // Must precede EndEditing, which unpacks the record at index_ as the current one.
        index_ = insertAt_;
    }
    editBuffer_.clear();
    ForgetPeeked();
    bof_ = eof_ = false;
    EndEditing();
    DataEvent(TDataEvent::StateChanged);
    DataEvent(TDataEvent::DataSetChanged);
    Fire(AfterPost);
}

void TMemoryTable::Cancel() {
    if (!IsEditing())
        return;
    EndEditing();
    DataEvent(TDataEvent::StateChanged);
    DataEvent(TDataEvent::DataSetChanged);
    Fire(AfterCancel);
}

void TMemoryTable::EndEditing() {
    modified_ = false;
    SetState(dsBrowse);
    PointAtCurrent();
}

void TMemoryTable::Delete() {
    RequireModifiable();
    if (State() == dsInsert)
        return Cancel();
    if (records_.empty())
        throw EDataSetError("Cannot perform this operation on an empty dataset");
    Cancel();
    Fire(BeforeDelete);
    // Fetches the following row before the erase. Without it, deleting the last fetched record
    // would step back to the previous one although the source has more.
    Reach(index_ + 1);
    // Comes before the erase, so an exception keeps the record in the table.
    ApplyDelete(current_);
    records_.erase(records_.begin() + index_);
    ForgetPeeked();
    Arrive(index_, false, false);
    DataEvent(TDataEvent::DataSetChanged);
    Fire(AfterDelete);
}

void TMemoryTable::AppendRecord(TRow values) {
    MORVANE_ASSERT(int(values.size()) <= FieldCount());
    Append();
    for (size_t i = 0; i < values.size(); ++i)
        SetValue(int(i), std::move(values[i]));
    Post();
}

void TMemoryTable::EmptyTable() {
    Cancel();
    records_.clear();
    ForgetPeeked();
    // Keeps Reach from filling the table again from the source. ApplyDelete is not called for the
    // dropped rows.
    fetchedAll_ = true;
    Arrive(0, true, true);
    DataEvent(TDataEvent::DataSetChanged);
}

} // namespace morvane
