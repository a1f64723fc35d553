#pragma once

#include "asa/catalog/catalog_scope.h"
#include "sqltext/builder/select_query_builder.h"

#include <initializer_list>

namespace morvane {

/// The names of system users and roles, SYS_ and more. The underscore is escaped: in a LIKE pattern it stands for any
/// character, and would count a user such as SYSOPS among them.
inline constexpr char kSystemNamePattern[] = "'SYS!_%' ESCAPE '!'";

/// The SELECT builder of the dialect, with the blocks of which the catalog queries are made.
class TASASelectQueryBuilder : public TSelectQueryBuilder {
public:
    struct TResultColumn {
        QString Expression;
        QString Name;
    };
    using TEquality = std::pair<QString, QString>;

    QString QuoteValue(const QString& text) const override;

    void Select(std::initializer_list<TResultColumn> columns);
    /// Selects columns of a table alias under their own names.
    void SelectAsNamed(const QString& alias, const QStringList& columns);
    void InnerJoin(const QString& table, std::initializer_list<TEquality> on);
    void LeftJoin(const QString& table, std::initializer_list<TEquality> on);

    /// Compares the leading `nameColumns` with the path and sorts by the `sortColumns` of the levels that stay open.
    void RestrictToPath(const QStringList& path, const QStringList& nameColumns, const QStringList& sortColumns);
    /// Applies the profile's filter to the levels that the path leaves open.
    void RestrictToFilter(const TCatalogScope& scope, const QString& objectNameColumn);

    void AddRemarks(const QString& idColumn);
    void AddStatus(const QString& alias);
    void AddDataType(const QString& alias);
    void AddSystemFlag(const QString& ownerColumn, const QString& nameColumn);
    void AddSystemFlagAndFilter(const TCatalogScope& scope, const QString& ownerColumn, const QString& nameColumn);

    /// Moves the statement built so far into the union and starts the next one.
    void AddToUnion(bool all);
    const QString& GetUnionText() const { return unionText_; }

private:
    void Join(TJoinKind kind, const QString& table, std::initializer_list<TEquality> on);

    QString unionText_;
};

} // namespace morvane
