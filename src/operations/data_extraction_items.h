/// The sources of a SQL dump, each with its file, its column names and the form of its statements.
#pragma once

#include "core/io/encoding.h"
#include "core/objects/core_object_list.h"
#include "operations/source_objects.h"
#include "sqltext/extract/data_dumper.h"

class QIODevice;

namespace morvane {

class TEngDatasetMetadata;
class TMetaDatabase;
class TMetaTable;
class TTransactionController;

/// Gives each column the name that `targetName` answers for its present one. Two columns may swap their names.
void RenameColumns(TMetaTable& table, const std::function<QString(const QString& name)>& targetName);
/// The table's CREATE TABLE script under another name, which must be quoted already. Only the name after the keyword
/// changes: a column, a type or a default may spell the same.
QString CreateTableScriptNamed(const TMetaTable& table, const QString& quotedName);
/// Single-row statements, or statements of up to `rowsPerStatement` rows.
std::unique_ptr<TDataDumper> CreateDataDumper(const TExtractImp& writer, bool multiRow, int rowsPerStatement);
/// Multi-row statements are committed one by one or all at the end; single rows after every `commitAfter`.
std::unique_ptr<TTransactionController> CreateDumpTransactionController(bool multiRow, bool commitEachStatement,
                                                                        int commitAfter);

class TDataExtractionFieldMapping : public TCoreObject, public IStorable {
public:
    MORVANE_CLASS(TDataExtractionFieldMapping, TCoreObject)

    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

    QString SourceFieldName;
    QString TargetFieldName;
    bool Included = true;
};

/// Source names ignore case, and the first of two equal ones counts.
class TDataExtractionFieldMappings : public TObjectListOf<TDataExtractionFieldMapping>, public IStorable {
public:
    TDataExtractionFieldMapping* AddMapping(const QString& sourceName, const QString& targetName);
    /// Empty for a field that is not written.
    QString FindTargetName(const QString& sourceName) const;
    void SetTargetName(const QString& sourceName, const QString& targetName);

    void Store(TStorageItem& item) const override;
    /// Adds to the mappings that are there.
    void Restore(const TStorageItem& item) override;

private:
    TDataExtractionFieldMapping* Find(const QString& sourceName) const;
};

class TDataExtractionItem : public TCoreObject, public IStorable {
public:
    MORVANE_CLASS(TDataExtractionItem, TCoreObject)

    /// For Restore.
    explicit TDataExtractionItem(TSourceResolver resolver);
    /// Call FillMappings next.
    TDataExtractionItem(TMetaObject& source, TSourceResolver resolver);

    /// Null while the name does not resolve.
    TMetaObject* GetSource() const { return source_->GetMetaObject(); }
    QString GetDataSourceName() const { return source_->GetObjectName(); }
    void SetDataSourceName(const QString& name) { source_->SetObjectName(name); }
    int GetImageIndex() const;

    TDataExtractionFieldMappings& Mappings() { return mappings_; }
    const TDataExtractionFieldMappings& Mappings() const { return mappings_; }
    /// Maps every field of the source to its own name.
    void FillMappings();
    QString GetTargetColumnName(const QString& fieldName) const { return mappings_.FindTargetName(fieldName); }

    /// Writes the script. `openTarget` is asked only once the source has resolved, opened and shown a column to write,
    /// so that a bad item leaves an earlier script alone. Answers the number of characters that the encoding lacks.
    qint64 Extract(const std::function<QIODevice&()>& openTarget, const TExtractImp& writer,
                   const TEngDatasetMetadata& metadata, TEngConnection& connection) const;

    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

    /// Absolute, or relative to the dump's directory.
    QString TargetFileName;
    QString TargetTableName;
    bool UseMultiInsert = false;
    /// With UseMultiInsert: the rows of one statement, and whether each statement is committed.
    int InsertBy = 0;
    bool CommitAfterEachStatement = false;
    /// Without UseMultiInsert: the statements of one transaction.
    int CommitAfter = 0;
    TNvTextFileEncoding TargetFileEncoding = kNewItemEncoding;
    bool AddCreateTableStatement = false;
    TExtractProgressEvent OnProgress;

private:
    /// TargetTableName, or the source's quoted name where an older template holds it unquoted.
    QString GetTargetName() const;
    QString QuotedTargetName(const TExtractImp& writer, const TMetaDatabase& database) const;
    void AddColumns(TExtractSource& source, const TDataSet& rows, const TExtractImp& writer) const;
    QString GetCreateTableScript(const TDataSet& rows, const TEngDatasetMetadata& metadata) const;

    TOwned<TMetaObjectReference> source_;
    TDataExtractionFieldMappings mappings_;
};

class TDataExtractionItems : public TObjectListOf<TDataExtractionItem>, public IStorable {
public:
    explicit TDataExtractionItems(TSourceResolver resolver) : resolver_(std::move(resolver)) {}

    /// Appends an item with all fields mapped, and a file name that no other item has.
    TDataExtractionItem* AddSource(TMetaObject& source);
    TDataExtractionItem* FindBySource(const TMetaObject* source) const;
    /// Raises, naming the item, for one that would write a statement without a table or column name, or that would
    /// replace the file of an earlier item: relative file names lie in `directory`.
    void Check(const QString& directory) const;

    void Store(TStorageItem& item) const override;
    /// Replaces all items. Their sources need not be loaded yet.
    void Restore(const TStorageItem& item) override;

private:
    TSourceResolver resolver_;
};

} // namespace morvane
