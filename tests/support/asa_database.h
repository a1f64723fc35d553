/// The SQL Anywhere dialect with a database object on a fresh built-in database.
#pragma once

#include "asa/dialect/asa_class_manager.h"
#include "asa/dialect/asa_objects.h"
#include "support/asa_connection.h"

#include <QFileInfo>

namespace morvane {

/// Makes the dialect the current one while it lives, so there is one at a time.
class TASATestDatabase {
public:
    /// Connects, runs the script (statements separated by GO) and loads the tables and views. The file may stand in
    /// folders of its own below the scratch folder.
    explicit TASATestDatabase(const QString& script = {}, const QString& file = "test.db") : file_(file) {
        QDir().mkpath(QFileInfo(Path()).absolutePath());
        UseBuiltinDatabase(database_->GetConnectionOptions(), Path());
        database_->Connect();
        Run(script);
        Load();
    }

    QString Path() const { return folder_.Path(file_); }
    TASAClassManager& Manager() const { return *manager_; }
    TASADatabase& Database() const { return *As<TASADatabase>(database_.get()); }
    TEngConnection& Connection() const { return database_->GetConnection(); }
    /// Null unless it is loaded.
    TMetaTable* Table(const QString& name) const { return database_->FindTable(name); }

    void Run(const QString& script) const { database_->ExecScriptOnHost(script); }
    /// Tables and views with their columns and keys.
    void Load() const { database_->LoadTablesAndViews(rfDetails | rfChildren | rfGrandChildren); }

    /// Forgets every object, and loads the tables and views anew.
    void Reconnect() const {
        database_->Disconnect();
        database_->Connect();
        Load();
    }

    /// Another database object on the same file, connected, as the explorer makes one; a test may take it away as a
    /// drop or a disconnect there does.
    TOwned<TMetaDatabase> OpenAgain(const QString& alias) const {
        TOwned<TMetaDatabase> database = manager_->CreateDatabase();
        UseBuiltinDatabase(database->GetConnectionOptions(), Path());
        database->SetAlias(alias);
        database->Connect();
        return database;
    }

    /// Each row as its values joined by "|".
    QStringList Rows(const QString& select) const {
        QStringList rows;
        for (const auto query = database_->OpenQuery(select); !query->Eof(); query->Next()) {
            QStringList values;
            for (int index = 0; index < query->FieldCount(); ++index)
                values << query->FieldAsString(index);
            rows << values.join('|');
        }
        return rows;
    }

private:
    TScratchFolder folder_;
    QString file_;
    TOwned<TASAClassManager> manager_ = Create<TASAClassManager>();
    TOwned<TMetaDatabase> database_ = manager_->CreateDatabase();
};

} // namespace morvane
