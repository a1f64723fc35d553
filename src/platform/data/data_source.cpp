/*
 * Relays the events of one dataset to the links registered with the source, then to OnDataChange.
 * Source and link point at each other, and SetDataSource keeps both sides in step; dataset and
 * source are tied in the same way through the observer list. Either end may be destroyed first, as
 * its destructor makes the other let go.
 */
#include "platform/data/data_source.h"

namespace morvane {

TDataSource::TDataSource(TDataSet* dataSet) {
    SetDataSet(dataSet);
}

TDataSource::~TDataSource() {
    SetDataSet(nullptr);
    // Works on a copy, because each call comes back through RemoveLink and erases from links_.
    for (TDataLink* link : std::vector(links_))
        link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_)
        return;
    if (dataSet_)
        dataSet_->RemoveObserver(*this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->AddObserver(*this);
    // Sent after the switch, so that links asking for DataSet() already get the new one.
    Notify(TDataEvent::ActiveChanged, -1);
}

void TDataSource::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    // enabled_ is already set here, so turning the source off sends nothing.
    Notify(TDataEvent::DataSetChanged, -1);
}

TDataSetState TDataSource::State() const {
    return dataSet_ ? dataSet_->State() : dsInactive;
}

void TDataSource::Edit() {
    // An edit or insert under way is left as it is.
    if (dataSet_ && dataSet_->State() == dsBrowse)
        dataSet_->Edit();
}

void TDataSource::DataSetEvent(TDataEvent event, int fieldIndex) {
    if (event == TDataEvent::Destroyed) {
        // The dataset is going: nothing may read it any more.
        dataSet_->RemoveObserver(*this);
        dataSet_ = nullptr;
        Notify(TDataEvent::ActiveChanged, -1);
        return;
    }
    Notify(event, fieldIndex);
}

void TDataSource::Notify(TDataEvent event, int fieldIndex) {
    if (!enabled_)
        return;
    for (TDataLink* link : std::vector(links_)) {
        // A link that an earlier one removed or destroyed meanwhile is skipped; only its address
        // is compared.
        if (std::ranges::find(links_, link) != links_.end())
            link->Dispatch(event, fieldIndex);
    }
    if (OnDataChange)
        OnDataChange(event, fieldIndex);
}

void TDataSource::AddLink(TDataLink& link) {
    links_.push_back(&link);
}

void TDataSource::RemoveLink(TDataLink& link) {
    std::erase(links_, &link);
}

TDataLink::~TDataLink() {
    // Derived parts are gone by now, so the ActiveChanged() this causes runs the empty base
    // version.
    SetDataSource(nullptr);
}

void TDataLink::SetDataSource(TDataSource* source) {
    if (source == source_)
        return;
    if (source_)
        source_->RemoveLink(*this);
    source_ = source;
    if (source_)
        source_->AddLink(*this);
    ActiveChanged();
}

bool TDataLink::Edit() {
    TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || !dataSet->CanModify())
        return false;
    source_->Edit();
    // Asks for the state again instead of assuming that the edit began.
    return dataSet->IsEditing();
}

void TDataLink::SetFieldValue(int fieldIndex, TValue value) {
    if (!Edit())
        throw EDataSetError("Cannot modify a read-only dataset");
    DataSet()->SetValue(fieldIndex, std::move(value));
}

void TDataLink::Dispatch(TDataEvent event, int fieldIndex) {
    switch (event) {
    case TDataEvent::ActiveChanged: return ActiveChanged();
    case TDataEvent::DataSetChanged: return DataSetChanged();
    case TDataEvent::DataSetScrolled: return DataSetScrolled();
    case TDataEvent::RecordChanged: return RecordChanged(fieldIndex);
    case TDataEvent::StateChanged: return EditingChanged();
    case TDataEvent::UpdateData: return UpdateData();
    case TDataEvent::LayoutChanged: return LayoutChanged();
    case TDataEvent::Destroyed: return;
    }
}

} // namespace morvane
