#pragma once

#include "driver/builtin/sql/translator.h"
#include "driver/builtin/storage/cell_spool.h"
#include "driver/builtin/storage/sqlite_database.h"

namespace morvane::builtin {

/// The rows of one query. They stream from SQLite until Detach sets the rest aside.
class TResultSet {
public:
    /// Runs the query up to its first row.
    TResultSet(TSqliteDatabase& database, const TQuery& query, std::span<const TValue> parameters);

    const std::vector<TFieldDef>& Columns() const { return columns_; }
    /// A procedure's RESULT clause names the columns of its result sets.
    void RenameColumns(const QStringList& names);
    /// The cells are valid until the next call. False after the last row.
    bool Fetch(std::vector<TCell>& cells);
    bool Fetch(TRow& row);
    /// A fetch in two steps: Keep holds the row's cells in `stored` (their own copy), and Make, which touches neither
    /// SQLite nor the spool, makes them into values. Together they give what Fetch gives.
    bool Keep(std::string& stored);
    void Make(std::string_view stored, TRow& row) const;

    /// Whether it still holds SQLite's view of the database.
    bool IsStreaming() const { return statement_ != nullptr; }
    /// Reads the remaining rows into a spool. A failure on the way is raised by the Fetch that reaches it.
    void Detach();
    /// Makes every further Fetch fail, as the connection is closing.
    void Abandon();

private:
    bool Step();
    /// The next row of the spool, once streaming has ended; raises the failure that ended it.
    bool ReadSetAside(std::vector<TCell>& cells);

    TSqliteDatabase& database_;
    std::vector<TFieldDef> columns_;
    std::vector<TSqlType> types_;
    std::unique_ptr<TSqliteStatement> statement_;
    bool firstRowWaits_ = false;
    std::unique_ptr<TCellSpool> spool_;
    std::exception_ptr failure_;
    std::vector<TCell> cells_;
};

} // namespace morvane::builtin
