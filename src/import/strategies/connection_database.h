#pragma once

#include "import/options/target_columns.h"
#include "import/strategies/import_target.h"

namespace morvane {

class TEngConnection;
class TExecuteBulkInsertCommandStrategy;

/// An engine connection as the destination of an import. It borrows both arguments.
class TConnectionImportDatabase : public IImportDatabase {
public:
    /// Without a bulk loader, a bulk import ends up as row statements.
    explicit TConnectionImportDatabase(TEngConnection& connection,
                                       TExecuteBulkInsertCommandStrategy* bulkLoader = nullptr)
        : connection_(connection), bulkLoader_(bulkLoader) {}

    void Execute(const QString& statement) override;
    void Execute(TSplicedStatement& statement) override;
    void BulkLoad(const TColumnDefs& columns, const QString& table, const QString& dataFileName,
                  bool replaceRows) override;
    bool LoadRows(const TColumnDefs& columns, const QString& table, std::span<const TRow> rows) override {
        return LoadRows(columns, table, rows, {});
    }
    bool LoadRows(const TColumnDefs& columns, const QString& table, std::span<const TRow> rows,
                  std::span<const TCastRow> cast) override;
    std::unique_ptr<TRowCaster> RowCaster(const TColumnDefs& columns, const QString& table) override;
    std::unique_ptr<TRowCaster> InsertCaster(const QString& statement) override;
    bool InsertCast(const TCastRow& row) override;
    bool AutoCommit() override;
    void SetAutoCommit(bool on) override;
    void Commit(TDurability durability) override;
    void Rollback() override;
    void CheckConnected() override;

private:
    TEngConnection& connection_;
    TExecuteBulkInsertCommandStrategy* bulkLoader_;
};

/// The named columns of a table, or all of them, with the types that the server gives for it.
/// `table` is spelled as in statements.
TImportTargetColumns ReadTargetColumns(TEngConnection& connection, const QString& table,
                                       const QStringList& columnNames = {});

} // namespace morvane
