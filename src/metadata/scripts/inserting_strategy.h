#pragma once

#include <QHash>
#include <QString>

namespace morvane {

class TDataSet;
class TField;
class TMetaDatabase;

/// Writes the current record of a dataset as an INSERT with backslash escapes, leaving out long binaries.
class TInsertingStrategy {
public:
    TInsertingStrategy(const TMetaDatabase& database, QString tableName)
        : database_(database), tableName_(std::move(tableName)) {}

    static bool IsWritten(const TField& field);
    static QString FormatValue(const TField& field);
    /// `targetNames` gives, by field name, the columns that are called otherwise.
    QString BuildStatement(const TDataSet& dataSet, const QHash<QString, QString>& targetNames = {}) const;

private:
    const TMetaDatabase& database_;
    QString tableName_;
};

} // namespace morvane
