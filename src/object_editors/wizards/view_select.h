/// The SELECT statement of a new view over chosen columns of tables and views: joins along the foreign keys of the
/// table that refers to the most others, and a filter condition.
#pragma once

#include <QString>

#include <vector>

namespace morvane {

class TMetaField;

struct TViewSelectRequest {
    /// In the order chosen; each belongs to a table or view of one database.
    std::vector<TMetaField*> Columns;
    /// The relations become WHERE conditions, the other sources a list after FROM.
    bool GenerateWhere = false;
    /// The filter's condition as the filter builder writes it; empty for none.
    QString Filter;
    /// Texts of the view's kind before the select list and before FROM; empty in SQL Anywhere.
    QString SelectPrefix;
    QString BeforeFrom;
};

/// Raises for a request without columns.
QString BuildViewSelect(const TViewSelectRequest& request);

} // namespace morvane
