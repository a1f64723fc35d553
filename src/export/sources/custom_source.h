/// A source whose records the program supplies through two events.
#pragma once

#include "export/base/export_kinds.h"
#include "platform/data/value.h"

#include <deque>
#include <functional>

namespace morvane {

class TExportCustomColumn {
public:
    const QString& ColumnName() const { return name_; }

    TDocExportColType ColumnType = ectString;
    QString Caption;
    int Width = 15;
    int Size = 15;
    int Tag = 0;

private:
    friend class TExportCustomSource;
    QString name_;
};

class TExportCustomSource {
public:
    /// Sets `eof` when no record follows record `recNo`. Without a handler there are no records.
    std::function<void(qint64 recNo, bool& eof)> OnGetNextRecord;
    std::function<void(qint64 recNo, const TExportCustomColumn& column, TValue& value)> OnGetColumnValue;

    /// Named "Column0", or with the first number that is free.
    TExportCustomColumn& AddColumn();
    /// Ignores an empty name and one that a column has already.
    void SetColumnName(TExportCustomColumn& column, const QString& name);
    int ColumnCount() const { return int(columns_.size()); }
    TExportCustomColumn& Column(int index) { return columns_.at(index); }
    /// Names ignore case.
    TExportCustomColumn* FindColumn(const QString& name);

    void First();
    void Next();
    bool Eof() const { return eof_ || !OnGetNextRecord; }
    /// From 1.
    qint64 RecNo() const { return recNo_; }
    QString GetValue(int column) const;

private:
    std::deque<TExportCustomColumn> columns_;
    qint64 recNo_ = 1;
    bool eof_ = false;
};

} // namespace morvane
