/// One dataset watched by several views: the grid, the input form and the BLOB editor share its cursor, and each
/// sees at once what another posts.
#pragma once

#include "platform/data/dataset.h"

#include <functional>

namespace morvane {

class TDataLink;

/// Passes a dataset's events to the links of the views that show it. Several sources may watch one dataset.
class TDataSource : private IDataSetObserver {
public:
    explicit TDataSource(TDataSet* dataSet = nullptr);
    ~TDataSource() override;
    Q_DISABLE_COPY_MOVE(TDataSource)

    TDataSet* DataSet() const { return dataSet_; }
    /// Borrows the dataset; the source lets go of it when it is destroyed first.
    void SetDataSet(TDataSet* dataSet);
    /// A disabled source tells its links nothing; enabling it tells them the dataset changed.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// The dataset's state, or inactive without one.
    TDataSetState State() const;
    const std::vector<TDataLink*>& Links() const { return links_; }

    /// Puts the dataset into edit mode, unless it is there already.
    void Edit();

    /// Fires after every event that reached the links.
    std::function<void(TDataEvent event, int fieldIndex)> OnDataChange;

private:
    friend class TDataLink;

    void DataSetEvent(TDataEvent event, int fieldIndex) override;
    void Notify(TDataEvent event, int fieldIndex);
    void AddLink(TDataLink& link);
    void RemoveLink(TDataLink& link);

    TDataSet* dataSet_ = nullptr;
    std::vector<TDataLink*> links_;
    bool enabled_ = true;
};

/// What a view holds to watch a data source. Override the events that the view cares about.
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    Q_DISABLE_COPY_MOVE(TDataLink)

    TDataSource* DataSource() const { return source_; }
    /// Borrows the source; the link lets go of it when it is destroyed first.
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const { return source_ ? source_->DataSet() : nullptr; }
    bool Active() const { return DataSet() && DataSet()->Active(); }
    bool Editing() const { return DataSet() && DataSet()->IsEditing(); }
    /// Begins editing the current record; false when the dataset cannot be edited.
    bool Edit();
    /// Sets a field of the current record, beginning the edit when needed. The other links hear of it at once.
    void SetFieldValue(int fieldIndex, TValue value);

protected:
    friend class TDataSource;

    /// Opened or closed, or another dataset.
    virtual void ActiveChanged() {}
    /// Rows came, went or changed: read again what is shown.
    virtual void DataSetChanged() {}
    /// Another record is current.
    virtual void DataSetScrolled() {}
    /// A value of the current record changed; -1 for the whole record.
    virtual void RecordChanged(int /*fieldIndex*/) {}
    /// Edit, insert or browse began.
    virtual void EditingChanged() {}
    /// The record is about to be posted: write what the view holds unsaved.
    virtual void UpdateData() {}
    /// The fields were replaced.
    virtual void LayoutChanged() {}

private:
    void Dispatch(TDataEvent event, int fieldIndex);

    TDataSource* source_ = nullptr;
};

/// A link whose events go to one callback, for views that do not derive from TDataLink.
class TCallbackDataLink : public TDataLink {
public:
    std::function<void(TDataEvent event, int fieldIndex)> OnEvent;

protected:
    void ActiveChanged() override { Fire(TDataEvent::ActiveChanged, -1); }
    void DataSetChanged() override { Fire(TDataEvent::DataSetChanged, -1); }
    void DataSetScrolled() override { Fire(TDataEvent::DataSetScrolled, -1); }
    void RecordChanged(int fieldIndex) override { Fire(TDataEvent::RecordChanged, fieldIndex); }
    void EditingChanged() override { Fire(TDataEvent::StateChanged, -1); }
    void UpdateData() override { Fire(TDataEvent::UpdateData, -1); }
    void LayoutChanged() override { Fire(TDataEvent::LayoutChanged, -1); }

private:
    void Fire(TDataEvent event, int fieldIndex) {
        if (OnEvent)
            OnEvent(event, fieldIndex);
    }
};

} // namespace morvane
