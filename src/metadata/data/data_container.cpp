/*
 * Builds the texts that read or empty one table, and runs the emptying. TDataContainerImp returns
 * strings and touches no connection; TDataContainerEmptier asks its container for the statement
 * and passes it to its connection.
 */
#include "metadata/data/data_container.h"

#include "core/errors.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/objects/interfaces.h"

namespace morvane {

namespace {

class TNullDataEmptier : public IDataEmptier {
public:
    void Empty(bool) override {}
};

} // namespace

std::unique_ptr<TSelectQueryBuilder> TDataContainerImp::CreateSelectBuilder() const {
    return std::make_unique<TSelectQueryBuilder>();
}

QString TDataContainerImp::GetOrderedSelect(const QString& table, const QStringList& columns, const QString& where,
                                            const std::vector<TOrderString>& order) const {
    if (order.empty())
        throw EArgumentIsEmptyError("AOrderStrings array must contain at least one field");
    const std::unique_ptr<TSelectQueryBuilder> builder = CreateSelectBuilder();
    builder->SetFrom(table);
    builder->AddFields(columns);
    builder->AddWhere(where.trimmed());
    builder->AddOrderByItems(order);
    return builder->GetSQL();
}

QString TDataContainerImp::GetEmptyStatement(const QString& table, bool cascade, bool useTruncate) const {
    if (!useTruncate)
        return "DELETE FROM " + table;
    // CASCADE needs both the request and the dialect's support: table t gives "TRUNCATE TABLE t
    // CASCADE", or else plain "TRUNCATE TABLE t". The DELETE above ignores the flag.
    return "TRUNCATE TABLE " + table + (cascade && SupportsTruncateCascade() ? " CASCADE" : "");
}

void TDataContainerEmptier::Empty(bool cascade) {
    connection_.Execute(container_.GetEmptyStatement(cascade));
}

std::shared_ptr<IDataEmptier> GetNullDataEmptier() {
    // One instance, made at the first call, can be shared because it holds no state.
    static const auto emptier = std::make_shared<TNullDataEmptier>();
    return emptier;
}

} // namespace morvane
