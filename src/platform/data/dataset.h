/// Rows with named, typed fields and a current record: what every writer reads and every grid shows.
#pragma once

#include "platform/data/field.h"
#include "platform/errors.h"

#include <memory>

namespace morvane {

class EDataSetError : public EError {
public:
    using EError::EError;
};

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

/// Names a record for as long as the dataset stays open.
using TBookmark = qint64;

/// What a dataset tells those who watch it.
enum class TDataEvent {
    /// Opened or closed.
    ActiveChanged,
    /// Rows were added, removed or posted, or the dataset was read anew.
    DataSetChanged,
    /// Another record is current.
    DataSetScrolled,
    /// A field of the current record got a value; the field's index comes with it.
    RecordChanged,
    /// Editing or inserting began or ended.
    StateChanged,
    /// A record is about to be posted: views write their unsaved input now.
    UpdateData,
    /// The fields were replaced.
    LayoutChanged,
    /// The dataset is being destroyed.
    Destroyed
};

/// Watches a dataset; see TDataSource.
class IDataSetObserver {
public:
    virtual ~IDataSetObserver() = default;
    /// The field index is -1 unless the event names a field.
    virtual void DataSetEvent(TDataEvent event, int fieldIndex) = 0;
};

/// A forward-only, read-only dataset implements Open, First, Next and Eof. Scrolling and editing raise EDataSetError
/// unless a descendant provides them.
class TDataSet {
public:
    TDataSet() = default;
    virtual ~TDataSet();
    Q_DISABLE_COPY_MOVE(TDataSet)

    /// Leaves the dataset on its first record.
    virtual void Open() = 0;
    virtual void Close();
    bool Active() const { return state_ != dsInactive; }
    TDataSetState State() const { return state_; }
    bool IsEditing() const { return state_ == dsEdit || state_ == dsInsert; }

    int FieldCount() const { return int(fields_.size()); }
    TField& Field(int index) const { return *fields_.at(index); }
    /// Names ignore case.
    TField* FindField(QStringView name) const;
    TField& FieldByName(QStringView name) const;
    TField& AddField(TFieldDef def);

    /// The field's value in the current record, valid until the dataset moves; NULL when there is no record.
    const TValue& Value(int index) const { return row_ ? (*row_)[index] : null_; }

    /// A forward-only dataset accepts this while it is still on its first record.
    virtual void First() = 0;
    virtual void Next() = 0;
    /// True when the dataset is empty, or Next went past the last record.
    virtual bool Eof() const = 0;

    virtual bool IsUniDirectional() const { return true; }
    virtual bool Bof() const;
    virtual void Prior();
    virtual void Last();
    /// -1 when it is not known.
    virtual qint64 RecordCount() { return -1; }
    /// From 0; -1 when it is not known.
    virtual qint64 RecordIndex() const { return -1; }
    virtual void SetRecordIndex(qint64 index);
    /// The values of a record without moving to it, fetched when they must be; null past the end, and null from a
    /// dataset that cannot scroll. Valid until the dataset changes.
    virtual const TRow* PeekRecord(qint64 /*index*/) { return nullptr; }
    /// The records read from the source so far; -1 when it is not known.
    virtual qint64 FetchedCount() const { return -1; }
    /// True once the source has given its last record.
    virtual bool FetchedAll() const { return true; }
    virtual TBookmark Bookmark() const;
    virtual void GotoBookmark(TBookmark bookmark);

    virtual bool CanModify() const { return false; }
    virtual void Edit();
    /// Begins a record before the current one.
    virtual void Insert();
    virtual void Append();
    virtual void SetValue(int index, TValue value);
    virtual void Post();
    virtual void Cancel() {}
    virtual void Delete();

    /// Observers are borrowed, and must remove themselves before they go.
    void AddObserver(IDataSetObserver& observer);
    void RemoveObserver(IDataSetObserver& observer);
    /// Tells every observer, unless the controls are disabled. Descendants call it as their state changes.
    void DataEvent(TDataEvent event, int fieldIndex = -1);
    /// Nested; while disabled, observers hear nothing, and the last EnableControls tells them the data changed.
    void DisableControls() { ++controlsDisabled_; }
    void EnableControls();
    bool ControlsDisabled() const { return controlsDisabled_ > 0; }

protected:
    void SetState(TDataSetState state) { state_ = state; }
    /// Borrows the row that Value reads from; it has one value per field.
    void SetCurrentRow(const TRow* row) { row_ = row; }
    void ClearFields();

private:
    static const TValue null_;
    std::vector<std::unique_ptr<TField>> fields_;
    const TRow* row_ = nullptr;
    TDataSetState state_ = dsInactive;
    std::vector<IDataSetObserver*> observers_;
    int controlsDisabled_ = 0;
};

} // namespace morvane
