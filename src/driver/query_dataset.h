#pragma once

#include "platform/data/memory_table.h"

namespace morvane {

class TCursor;
class TDriverConnection;
class TRowUpdater;

/// Which way a parameter's value goes; a routine's result is its own kind.
enum TParamDirection { pdInput, pdOutput, pdInputOutput, pdResult };

struct TQueryParam {
    QString Name;
    TValue Value = {};
    TParamDirection Direction = pdInput;
    /// ftUnknown lets the value's kind decide.
    TFieldType DataType = ftUnknown;

    /// The statement reads the value: an input or in-out parameter.
    bool IsInput() const { return Direction == pdInput || Direction == pdInputOutput; }
    /// The statement gives a value back.
    bool IsOutput() const { return Direction != pdInput; }
};

/// The rows of a statement on a driver connection. By default they are buffered as they are reached, and can be
/// scrolled and edited; a unidirectional dataset holds only the current row.
class TQueryDataSet : public TMemoryTable {
public:
    /// The connection is borrowed, and must outlive every use of the dataset but its destruction.
    explicit TQueryDataSet(TDriverConnection* connection = nullptr, const QString& sql = {});
    ~TQueryDataSet() override;

    TDriverConnection* Connection() const { return connection_; }
    void SetConnection(TDriverConnection* connection);
    const QString& SQL() const { return sql_; }
    /// Closes the dataset. Parameters that the new text names too keep their values.
    void SetSQL(const QString& sql);

    /// Whether `:name` in the text is a parameter; on by default.
    bool ParamCheck() const { return paramCheck_; }
    void SetParamCheck(bool on);
    /// One for each name, in the order of first use.
    std::vector<TQueryParam>& Params() { return params_; }
    /// Names ignore case; raises EDataSetError for an unknown one.
    TValue& ParamByName(const QString& name);

    bool IsUniDirectional() const override { return uniDirectional_; }
    /// Closes the dataset when it changes.
    void SetUniDirectional(bool on);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }

    void Open() override;
    void Close() override;
    /// Runs the statement without reading a result.
    void ExecSQL();
    /// Of the last ExecSQL; -1 when unknown.
    qint64 RowsAffected() const { return rowsAffected_; }
    /// Runs the query again, and returns to the record with the same key, or else to the same position.
    void Refresh();
    /// Reads this result to its end, then the statement's further results.
    std::vector<std::unique_ptr<TMemoryTable>> FetchAdditionalResults();

    void First() override;
    void Next() override;
    bool Eof() const override;
    bool Bof() const override;
    void Prior() override;
    void Last() override;
    /// While unidirectional, -1 until the last row has been passed.
    qint64 RecordCount() override;
    qint64 RecordIndex() const override;
    void SetRecordIndex(qint64 index) override;
    bool IsEmpty() const { return RecordIndex() < 0; }
    /// Null while unidirectional: the rows are not kept.
    const TRow* PeekRecord(qint64 index) override {
        return uniDirectional_ ? nullptr : TMemoryTable::PeekRecord(index);
    }
    bool FetchedAll() const override { return uniDirectional_ ? streamEnded_ : TMemoryTable::FetchedAll(); }

    /// True when it is neither read-only nor unidirectional. Posting also needs all columns to be of one table.
    bool CanModify() const override { return !readOnly_ && !uniDirectional_; }

    /// A detail shows the rows whose linked fields equal the master fields of its master's current record. Its
    /// parameters that are named like a field of the master take that field's value.
    TQueryDataSet* MasterSource() const { return master_; }
    void SetMasterSource(TQueryDataSet* master);
    /// Field names, separated by commas or semicolons.
    const QString& MasterFields() const { return masterFields_; }
    void SetMasterFields(const QString& names) { masterFields_ = names; }
    const QString& LinkedFields() const { return linkedFields_; }
    void SetLinkedFields(const QString& names) { linkedFields_ = names; }

protected:
    bool FetchRow(TRow& row) override;
    void ApplyPost(const TRow* oldRow, TRow& newRow) override;
    void ApplyDelete(const TRow& row) override;
    void CurrentRecordChanged() override;

private:
    /// The value that a field of every row of a detail has.
    struct TLink {
        int Field;
        TValue Value;
        bool operator==(const TLink&) const = default;
    };

    TDriverConnection& RequireConnection() const;
    void RequireScrollable() const;
    void ParseParams();
    TQueryParam* FindParam(const QString& name);
    TRow ParameterValues();
    std::vector<TLink> LinksToMaster() const;
    void StartQuery();
    void Requery();
    void FollowMaster();
    void Stream();
    TRowUpdater& Updater();

    TDriverConnection* connection_;
    QString sql_;
    QString markedSql_;
    QStringList markerNames_;
    std::vector<TQueryParam> params_;
    bool paramCheck_ = true;
    bool uniDirectional_ = false;
    bool readOnly_ = false;
    qint64 rowsAffected_ = -1;

    std::unique_ptr<TCursor> cursor_;
    std::unique_ptr<TRowUpdater> updater_;
    TRow streamedRow_;
    qint64 streamedCount_ = 0;
    bool streamEnded_ = true;

    TQueryDataSet* master_ = nullptr;
    std::vector<TQueryDataSet*> details_;
    QString masterFields_;
    QString linkedFields_;
    std::vector<TLink> links_;
    TRow openedWith_;
};

} // namespace morvane
