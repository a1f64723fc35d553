#pragma once

#include "driver/builtin/statements/statement.h"

namespace morvane::builtin {

/// Reads the value after DEFAULT. The special values come out in lower case, as the catalog has them.
QString ReadDefault(TTokenStream& tokens);

/// Reads the columns, keys and checks of CREATE TABLE and ALTER TABLE into a definition.
class TTableParser {
public:
    TTableParser(TStatement& statement, TTableDef& table)
        : statement_(statement), tokens_(statement.Tokens), catalog_(statement.Catalog), table_(table) {}

    /// Columns and table constraints in parentheses, and one of them.
    void ReadElements();
    void ReadElement();
    /// What follows a column's name. The type is optional when the column has one.
    void ReadColumnDefinition(const QString& name);
    /// Adds the keys that were read. They wait until now, since they may name columns and keys that follow them.
    void Finish();

    /// Reads "(column [ASC | DESC], ...)" into a new index, and adds it.
    TIndexDef& ReadIndex(const QString& name);
    /// Removes an index or key that no foreign key points at.
    void DropIndex(int indexId);

private:
    struct TKeyClause {
        TIndexDef Index;
        QStringList Columns = {};
        TOwnedName Parent = {};
        QStringList ParentColumns = {};
    };

    void ReadColumnType(TColumnDef& column);
    bool ReadColumnOption(TColumnDef& column);
    /// `column` is the one that it stands on, or null for a table constraint. False when none stands here.
    bool ReadConstraint(const TColumnDef* column);
    void ReadCheck(const QString& name, const TColumnDef* column);
    void ReadParts(TKeyClause& key);
    void ReadClustering(TIndexDef& index);
    void ReadReference(TKeyClause& key);
    QChar ReadAction();
    QString NewConstraintName(const QString& given, qint64 id);
    TIndexDef& Add(TKeyClause key);
    void Resolve(TKeyClause& key);

    TStatement& statement_;
    TTokenStream& tokens_;
    TCatalog& catalog_;
    TTableDef& table_;
    std::vector<TKeyClause> keys_;
};

} // namespace morvane::builtin
