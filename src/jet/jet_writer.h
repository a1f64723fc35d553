/// Creates an Access (Jet 4) database, or adds to one that it made earlier.
#pragma once

#include "jet/jet_catalog.h"

#include <QStringList>
#include <memory>

class QFile;

namespace morvane {

class TOutputFile;

/// The name as one that Access takes: each of . ! ` [ ] and the control characters is "_", leading blanks go, and it
/// keeps at most 64 characters.
QString ToJetName(const QString& name);

/// One writer changes one table. It builds a new file, which takes the old one's place on Commit: until then, and
/// after any failure, the database stays as it was.
class TJetWriter {
public:
    /// A missing or empty file is a database without tables. One that another program made or changed raises, since it
    /// can hold indexes and queries that would go stale.
    explicit TJetWriter(const QString& path);
    ~TJetWriter();

    QStringList TableNames() const;
    /// Names ignore case, here and below.
    bool HasTable(const QString& name) const;
    void CreateTable(const QString& name, const std::vector<TJetColumn>& columns);
    void EmptyTable(const QString& name);

    /// Rows will bring values for these columns; the table's other columns are NULL. Ends creating and emptying.
    void BeginAppend(const QString& tableName, const QStringList& columnNames);
    /// Converts each value to its column's type; raises when it does not fit.
    void AppendRow(const TRow& values);
    void Commit();

private:
    struct TAppending;

    TJetTable& Table(const QString& name);
    void BeginFile();
    void WritePage(quint32 page, const QByteArray& content);

    QString path_;
    std::unique_ptr<QFile> oldFile_;
    TJetCatalog catalog_;
    std::unique_ptr<TOutputFile> file_;
    std::optional<TJetPages> pages_;
    std::unique_ptr<TAppending> appending_;
};

} // namespace morvane
