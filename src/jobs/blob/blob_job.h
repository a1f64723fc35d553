/// A BLOB job: tables, the columns of each with their files, and the templates (.bex and .bim).
#pragma once

#include "core/objects/core_object_list.h"
#include "core/storage/storage_item.h"
#include "operations/source_objects.h"

namespace morvane {

enum class TBlobDirection { Export, Import };

/// One BLOB column.
class TBlobItem : public TCoreObject, public IStorable {
public:
    MORVANE_CLASS(TBlobItem, TCoreObject)

    explicit TBlobItem(QString name = {}) : Name(std::move(name)) {}

    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

    QString Name;
    QString FileNameTemplate;
    /// May hold %root_dir%, %table_name% and %field_name%; empty stands for the root directory.
    QString Directory;
    bool Included = true;
};

using TBlobItems = TObjectListOf<TBlobItem>;

/// One table.
class TBlobOperationItem : public TCoreObject, public IStorable {
public:
    MORVANE_CLASS(TBlobOperationItem, TCoreObject)

    /// For Restore.
    explicit TBlobOperationItem(TSourceResolver resolver);
    /// With every binary column of the table.
    TBlobOperationItem(TMetaFieldContainer& table, TSourceResolver resolver);

    /// Null while the name does not resolve.
    TMetaFieldContainer* GetTable() const;
    QString GetTableName() const { return table_->GetObjectName(); }
    void SetTableName(const QString& name) { table_->SetObjectName(name); }
    QString GetSQLTableName() const;
    QString GetSelectStatement() const;
    /// "%name%" for every column that can stand in a file name.
    QStringList GetTemplateTags() const;
    /// Every included column has a file name template.
    bool IsComplete() const;
    void SetDirectory(const QString& directory);

    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

    TBlobItems Columns;
    /// A condition without the word WHERE.
    QString Filter;

private:
    TOwned<TMetaObjectReference> table_;
};

class TBlobOperationItems : public TObjectListOf<TBlobOperationItem>, public IStorable {
public:
    explicit TBlobOperationItems(TSourceResolver resolver);

    TBlobOperationItem* AddTable(TMetaFieldContainer& table);
    bool IsComplete() const;
    /// Of every column of every table.
    void SetDirectory(const QString& directory);
    /// The column's directory with its tags filled in.
    QString ExpandDirectory(const TBlobOperationItem& table, const TBlobItem& column) const;

    void Store(TStorageItem& item) const override;
    /// Replaces all tables. They need not be loaded yet.
    void Restore(const TStorageItem& item) override;

    QString RootDirectory;
    /// What the wizard last gave to SetDirectory.
    QString DirectoryPattern;

private:
    TSourceResolver resolver_;
};

void WriteBlobTemplate(const QString& fileName, TBlobDirection direction, const TMetaDatabase& database,
                       const TBlobOperationItems& job);
/// Does not connect.
void ReadBlobTemplate(const QString& fileName, TBlobDirection direction, TMetaDatabase& database,
                      TBlobOperationItems& job);

/// Loads the tables and views of a connected database with their columns.
void LoadBlobSourceTables(TMetaDatabase& database);
/// Whether the table has a column whose values a BLOB job moves.
bool HasBlobColumns(TMetaFieldContainer& table);

} // namespace morvane
