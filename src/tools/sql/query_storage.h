/// Keeps the SQL Editor's queries of one database from one run of the program to the next.
#pragma once

#include <QStringList>
#include <vector>

namespace morvane {

/// A named query of the SQL Editor, as its tab shows it.
struct TEditorQuery {
    QString Name;
    QString Text;
};

/// The queries of one database alias: one registry value each, holding the text in UTF-8, or "$$$FILE$$$=" and the
/// path of a file of the alias's own that holds a text above 2048 bytes. Every write is checked.
class TSQLEditorQueryStorage {
public:
    explicit TSQLEditorQueryStorage(const QString& alias);

    /// The key of the SQL Editor's state of the alias.
    const QString& Key() const { return key_; }
    /// The folder of the alias's query files; another alias never shares it.
    const QString& Folder() const { return folder_; }

    /// In the order in which they were stored.
    QStringList QueryNames() const;
    /// Empty for a query that is not stored.
    QString ReadQuery(const QString& name) const;
    int ActiveQuery() const;

    /// Raises "Can't save query ..." when the query cannot be stored; what was stored before stays.
    void StoreQuery(const QString& name, const QString& text) const;
    /// Stores every query in order, then drops the values and files of queries that are no longer there. Gives the
    /// messages of the queries that could not be stored, whose earlier texts stay.
    QStringList SaveQueries(const std::vector<TEditorQuery>& queries, int activeQuery) const;
    void DeleteQuery(const QString& name) const;
    void RenameQuery(const QString& oldName, const QString& newName) const;

private:
    /// The file that a stored value names, when it lies in the alias's folder.
    QString OwnFile(const QString& value) const;
    QString NewQueryFile() const;
    void RemoveFileOf(const QString& value) const;

    QString key_;
    QString folder_;
};

} // namespace morvane
