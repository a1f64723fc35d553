/*
 * Holds what datasets have in common: the field list, the borrowed current row, the state and the
 * delivery of events to observers. A descendant moves the cursor, hands over its row and calls
 * DataEvent itself; apart from cleared fields, re-enabled controls and destruction, nothing here
 * announces a change. The scrolling and editing defaults at the end raise EDataSetError.
 */
#include "platform/data/dataset.h"

#include "platform/text/format.h"

namespace morvane {
namespace {

[[noreturn]] void FailUniDirectional() {
    throw EDataSetError("Operation not allowed on a unidirectional dataset");
}

[[noreturn]] void FailReadOnly() {
    throw EDataSetError("Cannot modify a read-only dataset");
}

} // namespace

const TValue TDataSet::null_;

TDataSet::~TDataSet() {
    // Lifts any DisableControls still in force, or observers would miss Destroyed and keep a
    // dangling pointer. The descendant's part is already torn down here, so an observer should do
    // no more than let go.
    controlsDisabled_ = 0;
    DataEvent(TDataEvent::Destroyed);
}

void TDataSet::AddObserver(IDataSetObserver& observer) {
    if (std::ranges::find(observers_, &observer) == observers_.end())
        observers_.push_back(&observer);
}

void TDataSet::RemoveObserver(IDataSetObserver& observer) {
    std::erase(observers_, &observer);
}

void TDataSet::DataEvent(TDataEvent event, int fieldIndex) {
    if (ControlsDisabled())
        return;
    // An observer may remove itself, or another, while it hears of the event.
    const std::vector<IDataSetObserver*> observers = observers_;
    for (IDataSetObserver* observer : observers) {
        if (std::ranges::find(observers_, observer) != observers_.end())
            observer->DataSetEvent(event, fieldIndex);
    }
}

void TDataSet::EnableControls() {
    MORVANE_ASSERT(controlsDisabled_ > 0);
    // Events held back meanwhile are not replayed; with two nested calls, only the second
    // EnableControls sends this one.
    if (--controlsDisabled_ == 0)
        DataEvent(TDataEvent::DataSetChanged);
}

void TDataSet::Close() {
    row_ = nullptr;
    state_ = dsInactive;
}

TField* TDataSet::FindField(QStringView name) const {
    // A case-sensitive database can have both "a" and "A", so the exact spelling wins.
    for (const auto sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        // With fields "ID" and "id", looking for "id" passes over the first and returns the
        // second, while "Id" matches neither exactly and gets "ID".
        for (const auto& field : fields_) {
            if (name.compare(field->FieldName(), sensitivity) == 0)
                return field.get();
        }
    }
    return nullptr;
}

TField& TDataSet::FieldByName(QStringView name) const {
    TField* field = FindField(name);
    if (!field)
        throw EDataSetError(Format("Field '%s' not found", name));
    return *field;
}

TField& TDataSet::AddField(TFieldDef def) {
    if (row_)
        throw EDataSetError("Cannot perform this operation on an open dataset");
    // The index is the count before the addition, so the first field gets 0. Fields are held by
    // pointer, which keeps returned references valid as the list grows.
    return *fields_.emplace_back(std::make_unique<TField>(*this, FieldCount(), std::move(def)));
}

void TDataSet::ClearFields() {
    // The row matches the old fields by index, so it must not outlive them.
    row_ = nullptr;
    fields_.clear();
    DataEvent(TDataEvent::LayoutChanged);
}

bool TDataSet::Bof() const {
    FailUniDirectional();
}
void TDataSet::Prior() {
    FailUniDirectional();
}
void TDataSet::Last() {
    FailUniDirectional();
}
void TDataSet::SetRecordIndex(qint64) {
    FailUniDirectional();
}
TBookmark TDataSet::Bookmark() const {
    FailUniDirectional();
}
void TDataSet::GotoBookmark(TBookmark) {
    FailUniDirectional();
}

void TDataSet::Edit() {
    FailReadOnly();
}
void TDataSet::Insert() {
    FailReadOnly();
}
void TDataSet::Append() {
    FailReadOnly();
}
void TDataSet::SetValue(int, TValue) {
    FailReadOnly();
}
void TDataSet::Post() {
    FailReadOnly();
}
void TDataSet::Delete() {
    FailReadOnly();
}

} // namespace morvane
