/// A small dialect over the built-in database, which leaves every script to the generic classes.
#pragma once

#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"
#include "support/builtin_database.h"

namespace morvane {

TOwned<TDBACoreClassManager> CreateTestClassManager();

/// The lines, joined as generated scripts join them.
inline QString Lines(const QStringList& lines) {
    return lines.join("\r\n");
}

/// A connected database object over a fresh database.
class TModelTest : public testing::Test {
protected:
    TModelTest();

    TOwned<TMetaDatabase> CreateDatabase(const QString& host = kBuiltinEngineName) const;
    TMetaNameSpace& Schema() const { return *Database->GetDefaultNameSpace(); }
    void LoadAll() const { Database->LoadTablesAndViews(rfDetails | rfDeep); }
    /// Runs the statements behind the model's back, loads everything and gives the table.
    TMetaTable& Given(const QString& statements, const QString& tableName);
    static TMetaField& AddField(TMetaFieldContainer& table, const QString& name, const QString& type);

    TBuiltinDatabase Server;
    TOwned<TDBACoreClassManager> Manager = CreateTestClassManager();
    /// What the model sent to the database.
    QStringList Statements;
    /// What the loader swallowed.
    QStringList LoadErrors;
    TOwned<TMetaDatabase> Database;
};

} // namespace morvane
