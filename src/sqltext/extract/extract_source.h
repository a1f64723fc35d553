#pragma once

#include "platform/data/field.h"

#include <vector>

namespace morvane {

/// One column of the rows that are written as statements or bulk-load lines.
struct TExtractColumnDef {
    /// The name of the source field.
    QString Name;
    TFieldType FieldType = ftUnknown;
    /// The name as statements use it, already quoted for the target dialect.
    QString TargetName;
    /// Whether the column is part of what identifies a row in an UPDATE or an upsert.
    bool Key = false;
    int Size = 0;
    QString Caption = {};
    /// For the owner of the list: the writers write every column.
    bool Included = true;

    /// Long binaries and long texts.
    bool IsBlobOrLongText() const { return IsBlobType(FieldType); }
    bool IsLongText() const { return IsMemoType(FieldType); }
    /// Bytes of any length.
    bool IsBinary() const { return IsBinaryType(FieldType); }
};

/// An ordered list of columns.
class TColumnDefs {
public:
    /// The name and the target name must not be empty.
    void Add(TExtractColumnDef column);
    void Clear() { *this = {}; }

    int GetCount() const { return int(columns_.size()); }
    const TExtractColumnDef& GetItem(int index) const { return columns_.at(index); }
    /// By source name; case counts.
    const TExtractColumnDef* FindByName(const QString& name) const;
    auto begin() const { return columns_.begin(); }
    auto end() const { return columns_.end(); }

    /// The target names, joined by ", ".
    const QString& TargetNameList() const { return targetNameList_; }
    /// The kind that the column's field type gives its values, worked out once and not for every row.
    TValueKind TypeKind(int index) const { return typeKinds_[index]; }

private:
    std::vector<TExtractColumnDef> columns_;
    std::vector<TValueKind> typeKinds_;
    QString targetNameList_;
};

/// The rows that the statement writers, dumpers and extractors read: columns, and the current row's values by index.
class TExtractSource {
public:
    TExtractSource() = default;
    virtual ~TExtractSource() = default;
    Q_DISABLE_COPY_MOVE(TExtractSource)

    void AddColumn(const QString& name, TFieldType type, bool included, bool key, const QString& targetName);
    const TColumnDefs& Columns() const { return columns_; }
    const TExtractColumnDef& GetColumn(int index) const { return columns_.GetItem(index); }
    int GetColumnCount() const { return columns_.GetCount(); }

    /// Brackets around a read; they may nest. Use TReadScope.
    void BeginRead();
    void EndRead();

    /// The expected number of rows; -1 when it is unknown.
    virtual qint64 GetRowCount() const = 0;
    virtual void SetRowCount(qint64) {}
    /// From 1.
    virtual qint64 GetRowNo() const = 0;
    virtual void Reset() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;

    /// Valid until the source moves. The writers convert it to the column's field type.
    virtual const TValue& Value(int column) const = 0;
    bool IsNull(int column) const { return Value(column).IsNull(); }

protected:
    virtual void DoBeginRead() {}
    virtual void DoEndRead() {}

private:
    TColumnDefs columns_;
    int readDepth_ = 0;
};

/// Keeps a source open for reading while it lives.
class TReadScope {
public:
    explicit TReadScope(TExtractSource& source) : source_(source) { source_.BeginRead(); }
    ~TReadScope() { source_.EndRead(); }
    Q_DISABLE_COPY_MOVE(TReadScope)

private:
    TExtractSource& source_;
};

/// Reads an open dataset from its current record on. A column whose field the dataset lacks raises when it is read.
class TDatasetExtractSource : public TExtractSource {
public:
    explicit TDatasetExtractSource(TDataSet& dataSet, qint64 rowCount = -1) : dataSet_(dataSet), rowCount_(rowCount) {}

    qint64 GetRowCount() const override { return rowCount_; }
    void SetRowCount(qint64 count) override { rowCount_ = count; }
    qint64 GetRowNo() const override { return rowNo_; }
    /// Counts from 1 again; the dataset does not move.
    void Reset() override { rowNo_ = 1; }
    void Next() override;
    bool Eof() const override;
    const TValue& Value(int column) const override;

protected:
    /// The dataset may have been reopened with other fields since the last read.
    void DoBeginRead() override { fieldIndexes_.clear(); }

private:
    /// Looks up the fields of the columns up to `column` that are not looked up yet.
    [[gnu::noinline]] void ResolveFields(int column) const;
    int ResolveField(const QString& name) const;

    TDataSet& dataSet_;
    qint64 rowCount_;
    qint64 rowNo_ = 1;
    /// By column, so that a field is looked up by name once and not for every row.
    mutable std::vector<int> fieldIndexes_;
};

} // namespace morvane
