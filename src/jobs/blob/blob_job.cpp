#include "jobs/blob/blob_job.h"

#include "core/io/char_stream.h"
#include "core/sql/sql_names.h"
#include "core/storage/storage_binder.h"
#include "core/system/application.h"
#include "core/text/strings.h"
#include "jobs/common/template_file.h"
#include "metadata/database/database.h"
#include "metadata/options/connection_options.h"
#include "metadata/tables/field_container.h"
#include "operations/blob_transfer.h"
#include "platform/text/format.h"
#include "sqltext/script/script_tokenizer.h"

namespace morvane {

namespace {

QString RootName(TBlobDirection direction) {
    return direction == TBlobDirection::Export ? "mv_blobs_export" : "mv_blobs_import";
}

/// An object's name is the database's choice, and must not lead out of the directory.
QString ReplaceNameTag(const QString& directory, const QString& tag, const QString& name) {
    const QString expanded = ReplaceMacro(directory, tag, name);
    if (expanded != directory)
        CheckPathPart(name);
    return expanded;
}

/// A filter is one condition: a semicolon in it would start a statement of its own.
void CheckSingleCondition(const QString& filter) {
    TWideStringCharStream stream(filter);
    TSybaseNvTokenizer tokenizer(stream, toSkipWhiteSpace | toSkipComments);
    while (!tokenizer.IsEof()) {
        if (tokenizer.NextToken().Text == u";")
            throw EError(Format("The filter \"%s\" is more than one condition", filter));
    }
}

// Long text is binary to the engine, but it belongs in a text file.
bool IsBlobColumn(const TMetaField& field) {
    return field.IsBinaryType() && !field.IsCharacterType();
}

// Each routine describes one element for both directions: `item` is a TOptionStorer or a TOptionRestorer.

constexpr auto BindBlobColumn = [](auto item, auto& column) {
    item.Bind("name", column.Name);
    item.Bind("file_name_template", column.FileNameTemplate);
    item.Bind("directory", column.Directory);
    item.Bind("included", column.Included);
};

void BindTable(auto item, auto& table) {
    item.BindAccess(
        "table_name", table, [](auto& self) { return self.GetTableName(); },
        [](auto& self, const auto& name) { self.SetTableName(name); });
    item.Child("columns", [&](auto columns) {
        columns.Children("column", table.Columns, BindBlobColumn,
                         [](auto& list, auto) { return list.Add(Create<TBlobItem>()); });
    });
    item.BindText("filter", table.Filter);
}

/// `add` makes a new table when restoring.
void BindTables(auto item, auto& tables, auto... add) {
    item.Bind("root_directory", tables.RootDirectory);
    item.Bind("directory_pattern", tables.DirectoryPattern);
    item.Children(
        "item", tables, [](auto table, auto& element) { BindTable(table, element); }, add...);
}

void BindBlobTemplate(auto root, auto& database, auto& job) {
    root.BindChild("connection_options", database.GetConnectionOptions());
    root.BindChild("items", job);
}

} // namespace

void TBlobItem::Store(TStorageItem& item) const {
    BindBlobColumn(TOptionStorer(item), *this);
}

void TBlobItem::Restore(const TStorageItem& item) {
    BindBlobColumn(TOptionRestorer(item), *this);
}

TBlobOperationItem::TBlobOperationItem(TSourceResolver resolver)
    : table_(Create<TMetaObjectReference>(std::move(resolver))) {}

TBlobOperationItem::TBlobOperationItem(TMetaFieldContainer& table, TSourceResolver resolver)
    : TBlobOperationItem(std::move(resolver)) {
    table_->SetObject(&table);
    for (const TMetaField* field : LoadedFields(table).Items()) {
        if (IsBlobColumn(*field))
            Columns.Add(Create<TBlobItem>(field->GetName()));
    }
}

TMetaFieldContainer* TBlobOperationItem::GetTable() const {
    return dynamic_cast<TMetaFieldContainer*>(table_->GetMetaObject());
}

QString TBlobOperationItem::GetSQLTableName() const {
    const TMetaFieldContainer* table = GetTable();
    return table ? table->GetDisplayNameFor(npQualified) : QuoteQualifiedName(GetTableName());
}

QString TBlobOperationItem::GetSelectStatement() const {
    if (IsEmptyText(Filter))
        return "SELECT * FROM " + GetSQLTableName();
    CheckSingleCondition(Filter);
    return "SELECT * FROM " + GetSQLTableName() + " WHERE " + Filter;
}

QStringList TBlobOperationItem::GetTemplateTags() const {
    QStringList tags;
    if (TMetaFieldContainer* table = GetTable()) {
        for (const TMetaField* field : LoadedFields(*table).Items()) {
            if (!field->IsBinaryType())
                tags << u'%' + field->GetName() + u'%';
        }
    }
    return tags;
}

bool TBlobOperationItem::IsComplete() const {
    for (const TBlobItem* column : Columns) {
        if (column->Included && column->FileNameTemplate.isEmpty())
            return false;
    }
    return true;
}

void TBlobOperationItem::SetDirectory(const QString& directory) {
    for (TBlobItem* column : Columns)
        column->Directory = directory;
}

// The table's name is given to the reference, which finds the table only when it is asked for.
void TBlobOperationItem::Store(TStorageItem& item) const {
    BindTable(TOptionStorer(item), *this);
}

void TBlobOperationItem::Restore(const TStorageItem& item) {
    Columns.Clear();
    BindTable(TOptionRestorer(item), *this);
}

TBlobOperationItems::TBlobOperationItems(TSourceResolver resolver)
    : RootDirectory(GetPersonalFolder()), resolver_(std::move(resolver)) {}

TBlobOperationItem* TBlobOperationItems::AddTable(TMetaFieldContainer& table) {
    return Add(Create<TBlobOperationItem>(table, resolver_));
}

bool TBlobOperationItems::IsComplete() const {
    for (const TBlobOperationItem* table : *this) {
        if (!table->IsComplete())
            return false;
    }
    return true;
}

void TBlobOperationItems::SetDirectory(const QString& directory) {
    for (TBlobOperationItem* table : *this)
        table->SetDirectory(directory);
}

QString TBlobOperationItems::ExpandDirectory(const TBlobOperationItem& table, const TBlobItem& column) const {
    if (column.Directory.isEmpty())
        return RootDirectory;
    const QString directory = ReplaceMacro(column.Directory, "root_dir", RootDirectory);
    return ReplaceNameTag(ReplaceNameTag(directory, "table_name", table.GetTableName()), "field_name", column.Name);
}

void TBlobOperationItems::Store(TStorageItem& item) const {
    BindTables(TOptionStorer(item), *this);
}

void TBlobOperationItems::Restore(const TStorageItem& item) {
    TUpdateScope update(*this);
    Clear();
    BindTables(TOptionRestorer(item), *this,
               [this](auto& tables, auto) { return tables.Add(Create<TBlobOperationItem>(resolver_)); });
}

void WriteBlobTemplate(const QString& fileName, TBlobDirection direction, const TMetaDatabase& database,
                       const TBlobOperationItems& job) {
    TStorageItem root(RootName(direction));
    BindBlobTemplate(TOptionStorer(root), database, job);
    WriteTemplateTree(fileName, root);
}

void ReadBlobTemplate(const QString& fileName, TBlobDirection direction, TMetaDatabase& database,
                      TBlobOperationItems& job) {
    BindBlobTemplate(TOptionRestorer(ReadTemplateTree(fileName, RootName(direction))), database, job);
}

void LoadBlobSourceTables(TMetaDatabase& database) {
    database.LoadDataContainers(rfDetails | rfChildren);
}

bool HasBlobColumns(TMetaFieldContainer& table) {
    return std::ranges::any_of(LoadedFields(table).Items(),
                               [](const TMetaField* field) { return IsBlobColumn(*field); });
}

} // namespace morvane
