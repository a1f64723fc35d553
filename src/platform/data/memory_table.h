/// A scrollable, editable dataset held in memory.
#pragma once

#include "platform/data/dataset.h"
#include "platform/data/packed_row.h"

#include <QStringList>
#include <array>
#include <deque>
#include <functional>

namespace morvane {

struct TLocateOptions {
    bool CaseInsensitive = false;
    /// A text key need only begin the field's text.
    bool PartialKey = false;
};

/// A descendant that mirrors a database fills it through FetchRow, and sends changes through ApplyPost and ApplyDelete.
class TMemoryTable : public TDataSet {
public:
    TMemoryTable() = default;
    /// An open table with these fields and rows.
    explicit TMemoryTable(const std::vector<TFieldDef>& fields, std::vector<TRow> rows = {});

    void Open() override;
    /// Drops the rows and keeps the fields.
    void Close() override;

    void First() override;
    void Next() override;
    bool Eof() const override { return eof_; }
    bool IsUniDirectional() const override { return false; }
    bool Bof() const override { return bof_; }
    void Prior() override;
    void Last() override;
    qint64 RecordCount() override;
    qint64 RecordIndex() const override { return records_.empty() ? -1 : index_; }
    void SetRecordIndex(qint64 index) override;
    const TRow* PeekRecord(qint64 index) override;
    qint64 FetchedCount() const override { return qint64(records_.size()); }
    bool FetchedAll() const override { return fetchedAll_; }
    TBookmark Bookmark() const override;
    void GotoBookmark(TBookmark bookmark) override;
    bool IsEmpty() const { return records_.empty(); }
    /// Goes to the first record whose fields have these values; stays where it is when there is none.
    bool Locate(const QStringList& fieldNames, const TRow& values, TLocateOptions options = {});

    bool CanModify() const override { return true; }
    void Edit() override;
    void Insert() override;
    void Append() override;
    void SetValue(int index, TValue value) override;
    /// A refused record stays in its edit state.
    void Post() override;
    void Cancel() override;
    void Delete() override;
    bool Modified() const { return modified_; }
    /// Appends and posts; missing values are NULL.
    void AppendRecord(TRow values);
    void EmptyTable();

    using TEvent = std::function<void()>;
    TEvent AfterOpen, BeforeClose, AfterClose, BeforeScroll, AfterScroll, BeforeEdit, AfterEdit, BeforeInsert,
        AfterInsert, BeforePost, AfterPost, AfterCancel, BeforeDelete, AfterDelete;

protected:
    /// Gives the next row of the source, when a move needs it. False at the end; then it is not asked again.
    virtual bool FetchRow(TRow& row);
    /// `oldRow` is null for a new record. It may complete `newRow`; raising refuses the record.
    virtual void ApplyPost(const TRow* oldRow, TRow& newRow);
    virtual void ApplyDelete(const TRow& row);
    /// Called whenever another record may have become current, before AfterScroll.
    virtual void CurrentRecordChanged() {}
    /// Forgets the rows, and fetches anew from the first.
    void Reload();

private:
    // Each record is kept packed; the current one and the few that were peeked at last are kept unpacked.
    struct TRecord {
        TBookmark id;
        TPackedRow values;
    };
    struct TPeeked {
        qint64 index = -1;
        quint64 used = 0;
        TRow values;
    };

    bool Reach(qint64 index);
    void LeaveRecord();
    void Arrive(qint64 index, bool bof, bool eof);
    void BeginInsert(bool atEnd);
    void EndEditing();
    void PointAtCurrent();
    void RequireActive() const;
    void RequireModifiable() const;
    void ForgetPeeked();

    std::deque<TRecord> records_;
    TRow current_, editBuffer_;
    // Enough that a caller may hold the rows of a comparison, or of a few, at once.
    std::array<TPeeked, 16> peeked_;
    quint64 peekClock_ = 0;
    qint64 index_ = 0;
    qint64 insertAt_ = 0;
    TBookmark nextId_ = 1;
    bool bof_ = true, eof_ = true, modified_ = false, fetchedAll_ = false;
};

} // namespace morvane
