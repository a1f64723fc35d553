/// The statements that read and remove the rows of one table, and the means to run the removal.
#pragma once

#include "platform/errors.h"
#include "sqltext/builder/select_query_builder.h"

#include <memory>

namespace morvane {

class IDataContainer;
class TEngConnection;

/// A dialect derives its own. Table and column names are given as statements write them.
class TDataContainerImp {
public:
    explicit TDataContainerImp(int serverVersion = 0) : serverVersion_(serverVersion) {}
    virtual ~TDataContainerImp() = default;

    virtual QString GetSelectAll(const QString& table) const { return "SELECT * FROM " + table; }
    virtual QString GetSelectNone(const QString& table) const { return GetSelectAll(table) + " WHERE 1 = 0"; }
    virtual QString GetRowCount(const QString& table) const { return "SELECT COUNT(*) FROM " + table; }
    virtual bool SupportsPagedSelect() const { return false; }
    /// The offset counts from 0.
    virtual QString GetPagedSelect(const QString& /*table*/, qint64 /*offset*/, qint64 /*count*/) const { return {}; }
    /// Raises EArgumentIsEmptyError without an order.
    QString GetOrderedSelect(const QString& table, const QStringList& columns, const QString& where,
                             const std::vector<TOrderString>& order) const;

    virtual bool SupportsTruncate() const { return false; }
    virtual bool SupportsTruncateCascade() const { return SupportsTruncate(); }
    virtual QString GetEmptyStatement(const QString& table, bool cascade, bool useTruncate) const;
    QString GetEmptyStatementDefault(const QString& table, bool cascade) const {
        return GetEmptyStatement(table, cascade, SupportsTruncate());
    }
    QString GetDeleteStatement(const QString& table) const { return GetEmptyStatement(table, false, false); }

protected:
    int GetServerVersion() const { return serverVersion_; }
    virtual std::unique_ptr<TSelectQueryBuilder> CreateSelectBuilder() const;

private:
    int serverVersion_;
};

class IDataEmptier {
public:
    virtual ~IDataEmptier() = default;
    virtual void Empty(bool cascade) = 0;
};

/// The connection and the container must outlive it.
class TDataContainerEmptier : public IDataEmptier {
public:
    TDataContainerEmptier(TEngConnection& connection, const IDataContainer& container)
        : connection_(connection), container_(container) {}

    /// Raises what the server raises, and when the connection is closed.
    void Empty(bool cascade) override;

private:
    TEngConnection& connection_;
    const IDataContainer& container_;
};

/// The shared emptier that does nothing.
std::shared_ptr<IDataEmptier> GetNullDataEmptier();

/// Whether the target of an import may be emptied first, and by what.
struct TDataEmptinessAbility {
    bool CanEmpty = false;
    std::shared_ptr<IDataEmptier> Emptier = GetNullDataEmptier();
};

} // namespace morvane
