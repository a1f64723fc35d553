#pragma once

#include "driver/builtin/session.h"

namespace morvane::builtin {

using TColumnList = std::vector<const TColumnDef*>;

/// The named columns; without names, all that are not computed.
TColumnList ColumnsToFill(const TTableDef& table, const QStringList& names);

/// One prepared INSERT that casts and stores rows of given columns. A statement's rows go between Begin and Finish.
class TRowInserter {
public:
    /// Without `useDefaults`, the other columns are NULL, or zero or empty where they cannot be.
    /// A value for a computed column is passed over.
    TRowInserter(TSession& session, TTablePointer table, TColumnList columns, bool useDefaults = true);

    const TTablePointer& Table() const { return table_; }
    const TColumnList& Columns() const { return columns_; }

    void Begin();
    void Insert(TCells row);
    /// The same for values, which need not be spelled out where they are of their column's kind.
    void Insert(std::span<const TValue> row);
    /// The same for values cast ahead to their columns' types.
    void Insert(std::span<const TCastValue> row);
    /// How many rows cast ahead `InsertGroup` stores in one statement; 0 where they go one by one.
    size_t GroupSize() const { return groupSize_; }
    /// Stores `GroupSize()` rows cast ahead at once. False, with none of them stored, where one would fail: stored one
    /// by one, that one then fails in its own way.
    bool InsertGroup(std::span<const TCastRow> rows);
    void Finish();

private:
    /// An autoincrement column, and the largest value that it has had.
    struct TIdentity {
        const TColumnDef* Column;
        /// Its place among the given columns; past them when the inserter makes its values.
        size_t Slot;
        qint64 Stored = 0;
        qint64 Largest = 0;
    };

    QString BuildStatement(bool useDefaults);
    /// Whether each column of the table has its value among the given ones, and none is an identity.
    bool GivesEveryColumn() const;
    /// Where it does, an INSERT of that many rows.
    QString BuildGroupStatement(size_t rows) const;
    void CheckNull(const TColumnDef& column, bool isNull) const;
    void CheckWidth(size_t width) const;
    void Bind(size_t slot, const TColumnDef& column, const TCell& value);
    /// Runs the statement on the bound values of the first `given` slots.
    void Store(size_t given);

    TSession& session_;
    TTablePointer table_;
    TColumnList columns_;
    std::vector<TIdentity> identities_;
    std::unique_ptr<TSqliteStatement> statement_;
    std::unique_ptr<TSqliteStatement> groupStatement_;
    size_t groupSize_ = 0;
    std::vector<std::string> buffers_;
    std::vector<std::string> spelled_; // values of another kind than their column's, as text
    std::vector<TCell> bound_;
};

/// A stamp for a prepared inserter that no other has had.
qint64 NextInserterStamp();

/// Casts rows for one inserter on any thread. It holds what it needs of the inserter's columns, and the inserter's
/// stamp, so that the rows that it cast go to that inserter alone: a change of the table since makes another.
class TColumnCaster : public TRowCaster {
public:
    /// With `likeLiterals`, a row is cast only where each value casts as the literal of its own kind would in an
    /// INSERT; any other row is left to that INSERT.
    TColumnCaster(const TRowInserter& inserter, qint64 stamp, bool likeLiterals = false);

    void Cast(std::span<const TValue> row, TCastRow& cast) override;

private:
    struct TColumn {
        TSqlType Type;
        QString Name;
        bool Computed;
    };

    bool CastsLikeLiteral(const TValue& value, const TColumn& column) const;

    qint64 stamp_;
    bool likeLiterals_;
    std::vector<TColumn> columns_;
    std::vector<std::string> buffers_;
};

/// Inserts all rows of a query or none, and answers their number.
qint64 InsertQuery(TSession& session, TRowInserter& inserter, const TQuery& query,
                   std::span<const TValue> parameters = {});

} // namespace morvane::builtin
