#pragma once

#include "core/settings/setting_group.h"

namespace morvane {

class TMetaQueries;

class TStoredQuery : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString SQL MEMBER SQL)
public:
    MORVANE_CLASS(TStoredQuery, TSettingGroup)

    QString Name;
    QString SQL;
};

/// Shows a database's saved queries to the property storages.
class TStoredQueries : public QObject, public IStoredCollection {
public:
    explicit TStoredQueries(TMetaQueries& queries) : queries_(queries) {}

    QList<QObject*> StoredItems() const override;
    void ReplaceStoredItems(int count, const std::function<void(QObject&, int)>& fill) override;

private:
    TMetaQueries& queries_;
    mutable TCollection<TStoredQuery> copies_;
};

/// Appends a query that counts as saved.
void AddSavedQuery(TMetaQueries& queries, const QString& name, const QString& sql);

} // namespace morvane
