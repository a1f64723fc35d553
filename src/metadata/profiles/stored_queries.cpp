#include "metadata/profiles/stored_queries.h"

#include "metadata/database/saved_query.h"

namespace morvane {

QList<QObject*> TStoredQueries::StoredItems() const {
    copies_.Clear();
    for (const TMetaQuery* query : queries_.Items()) {
        TStoredQuery* copy = copies_.Add();
        copy->Name = query->GetName();
        copy->SQL = query->GetSQL();
    }
    return copies_.StoredItems();
}

void TStoredQueries::ReplaceStoredItems(int count, const std::function<void(QObject&, int)>& fill) {
    copies_.ReplaceStoredItems(count, fill);
    queries_.Clear();
    for (const TStoredQuery* copy : copies_)
        AddSavedQuery(queries_, copy->Name, copy->SQL);
}

void AddSavedQuery(TMetaQueries& queries, const QString& name, const QString& sql) {
    TMetaQuery* query = queries.AddNew(name);
    query->SetSQL(sql);
    query->MarkApplied();
}

} // namespace morvane
