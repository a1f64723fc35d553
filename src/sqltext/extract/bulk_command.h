#pragma once

#include "core/io/encoding.h"
#include "sqltext/extract/extract_source.h"

#include <functional>
#include <memory>

namespace morvane {

class TEngConnection;

/// Has the server load a data file into a table. Each dialect with a bulk load derives its own.
class TExecuteBulkInsertCommandStrategy {
public:
    explicit TExecuteBulkInsertCommandStrategy(TEngConnection& connection) : connection_(connection) {}
    virtual ~TExecuteBulkInsertCommandStrategy() = default;

    /// Whether loaded rows replace existing ones; ignored by a dialect that cannot do so.
    virtual bool GetReplaceRows() const { return false; }
    virtual void SetReplaceRows(bool) {}
    /// Here it raises EOperationNotImplemented.
    virtual void Execute(const TColumnDefs& columns, const QString& table, TNvTextFileEncoding encoding,
                         const QString& dataFileName);

protected:
    TEngConnection& Connection() const { return connection_; }

private:
    TEngConnection& connection_;
};

using TExecuteBulkInsertCommandStrategyClass =
    std::function<std::unique_ptr<TExecuteBulkInsertCommandStrategy>(TEngConnection&)>;

/// Whether a target can be bulk-loaded, and how the import wizard offers it.
class TBulkInsertAbility {
public:
    TBulkInsertAbility() = default;
    /// When it is enabled, all the rest must be given.
    TBulkInsertAbility(bool enabled, TExecuteBulkInsertCommandStrategyClass strategyClass, QString caption,
                       QString hint);

    bool Enabled() const { return enabled_; }
    const TExecuteBulkInsertCommandStrategyClass& StrategyClass() const { return strategyClass_; }
    const QString& Caption() const { return caption_; }
    const QString& Hint() const { return hint_; }

private:
    bool enabled_ = false;
    TExecuteBulkInsertCommandStrategyClass strategyClass_;
    QString caption_;
    QString hint_;
};

} // namespace morvane
