/*
 * Describes which binary columns of which tables are exported to or imported from files, and saves
 * that description as a template. A job holds one entry per table, and each entry holds one entry
 * per binary column with its file name template and directory. Tables are kept as references that
 * a resolver turns into metadata objects, so a restored entry may have a name but no object yet.
 * Select statements and directories are built on demand from these entries, and that is when
 * filters and object names are checked.
 */
#include "wizard/jobs/blob/blob_job.h"

#include "core/io/char_stream.h"
#include "core/sql/sql_names.h"
#include "core/system/application.h"
#include "core/text/strings.h"
#include "metadata/database/database.h"
#include "metadata/options/connection_options.h"
#include "metadata/tables/field_container.h"
#include "platform/text/format.h"
#include "sqltext/script/script_tokenizer.h"
#include "transfer_pages/operations/blob_transfer.h"
#include "wizard/jobs/common/template_file.h"

namespace morvane {

namespace {

// The two names differ so that ReadTemplateTree refuses an export template when an import is
// loaded, and the other way round.
QString RootName(TBlobDirection direction) {
    return direction == TBlobDirection::Export ? "mv_blobs_export" : "mv_blobs_import";
}

/// An object's name is the database's choice, and must not lead out of the directory.
QString ReplaceNameTag(const QString& directory, const QString& tag, const QString& name) {
    const QString expanded = ReplaceMacro(directory, tag, name);
    // The name is checked only if it was really put into the path. A directory without the tag is
    // used as it stands, whatever the object is called.
    if (expanded != directory)
        CheckPathPart(name);
    return expanded;
}

/// A filter is one condition: a semicolon in it would start a statement of its own.
void CheckSingleCondition(const QString& filter) {
    TWideStringCharStream stream(filter);
    TSybaseNvTokenizer tokenizer(stream, toSkipWhiteSpace | toSkipComments);
    while (!tokenizer.IsEof()) {
        // Whole tokens are compared, not characters, so the semicolon in "name = 'a;b'" is part of
        // a string and passes, while "id = 1; select 2" is refused. A lone semicolon at the end is
        // refused as well.
        if (tokenizer.NextToken().Text == u";")
            throw EError(Format("The filter \"%s\" is more than one condition", filter));
    }
}

// Long text is binary to the engine, but it belongs in a text file.
bool IsBlobColumn(const TMetaField& field) {
    return field.IsBinaryType() && !field.IsCharacterType();
}

} // namespace

void TBlobItem::Store(TStorageItem& item) const {
    item.Properties().Add("name", Name);
    item.Properties().Add("file_name_template", FileNameTemplate);
    item.Properties().Add("directory", Directory);
    item.Properties().AddBool("included", Included);
}

void TBlobItem::Restore(const TStorageItem& item) {
    Name = item.Properties().ReadString("name");
    FileNameTemplate = item.Properties().ReadString("file_name_template");
    Directory = item.Properties().ReadString("directory");
    Included = item.Properties().ReadBool("included");
}

TBlobOperationItem::TBlobOperationItem(TSourceResolver resolver)
    : table_(Create<TMetaObjectReference>(std::move(resolver))) {}

TBlobOperationItem::TBlobOperationItem(TMetaFieldContainer& table, TSourceResolver resolver)
    : TBlobOperationItem(std::move(resolver)) {
    table_->SetObject(&table);
    for (const TMetaField* field : LoadedFields(table).Items()) {
        // Columns that do not hold binary data get no entry, so a table without such columns ends
        // up with an empty list.
        if (IsBlobColumn(*field))
            Columns.Add(Create<TBlobItem>(field->GetName()));
    }
}

TMetaFieldContainer* TBlobOperationItem::GetTable() const {
    // Null when the reference yields no object or one without fields. The methods that use the
    // table must allow for this.
    return dynamic_cast<TMetaFieldContainer*>(table_->GetMetaObject());
}

QString TBlobOperationItem::GetSQLTableName() const {
    const TMetaFieldContainer* table = GetTable();
    // Without a resolved object the stored name is quoted instead, so a statement can still be
    // built for a restored item.
    return table ? table->GetDisplayNameFor(npQualified) : QuoteQualifiedName(GetTableName());
}

QString TBlobOperationItem::GetSelectStatement() const {
    if (IsEmptyText(Filter))
        return "SELECT * FROM " + GetSQLTableName();
    // Restore takes the filter from the template as it is, so the check is made here, each time a
    // statement is built.
    CheckSingleCondition(Filter);
    return "SELECT * FROM " + GetSQLTableName() + " WHERE " + Filter;
}

QStringList TBlobOperationItem::GetTemplateTags() const {
    QStringList tags;
    if (TMetaFieldContainer* table = GetTable()) {
        for (const TMetaField* field : LoadedFields(*table).Items()) {
            // A file name can be made only from values that read as text, so a table with "id" and
            // a binary "photo" offers just "%id%". Long text counts as binary here and is left out
            // too, unlike in IsBlobColumn.
            if (!field->IsBinaryType())
                tags << u'%' + field->GetName() + u'%';
        }
    }
    return tags;
}

bool TBlobOperationItem::IsComplete() const {
    for (const TBlobItem* column : Columns) {
        // Excluded columns may lack a template. A table without columns counts as complete.
        if (column->Included && column->FileNameTemplate.isEmpty())
            return false;
    }
    return true;
}

void TBlobOperationItem::SetDirectory(const QString& directory) {
    for (TBlobItem* column : Columns)
        column->Directory = directory;
}

void TBlobOperationItem::Store(TStorageItem& item) const {
    item.Properties().Add("table_name", GetTableName());
    TStorageItem& columns = item.AddChild("columns");
    for (const TBlobItem* column : Columns)
        column->Store(columns.AddChild("column"));
    AddTextChild(item, "filter", Filter);
}

void TBlobOperationItem::Restore(const TStorageItem& item) {
    // Only the name is set; the object is looked up through the reference when GetTable is called.
    // The saved columns replace the present ones and are not compared with the table's real
    // fields.
    table_->SetObjectName(item.Properties().ReadString("table_name"));
    Filter = item.ReadChildValue("filter");
    Columns.Clear();
    for (const TStorageItem* column : ChildrenNamed(item.ChildOrEmpty("columns"), "column"))
        Columns.Add(Create<TBlobItem>())->Restore(*column);
}

TBlobOperationItems::TBlobOperationItems(TSourceResolver resolver)
    : RootDirectory(GetPersonalFolder()), resolver_(std::move(resolver)) {}

TBlobOperationItem* TBlobOperationItems::AddTable(TMetaFieldContainer& table) {
    // The resolver is copied into each new item, because later tables and Restore need it again.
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
    // An empty column directory means the root itself, with no subdirectory for the table or the
    // field.
    if (column.Directory.isEmpty())
        return RootDirectory;
    // The root is a path and may contain separators, so it is inserted without the check that the
    // two names get. With root "/data", table "orders" and column "photo",
    // "%root_dir%/%table_name%/%field_name%" becomes "/data/orders/photo". The root goes in first,
    // so name tags inside it are replaced too.
    const QString directory = ReplaceMacro(column.Directory, "root_dir", RootDirectory);
    return ReplaceNameTag(ReplaceNameTag(directory, "table_name", table.GetTableName()), "field_name", column.Name);
}

void TBlobOperationItems::Store(TStorageItem& item) const {
    item.Properties().Add("root_directory", RootDirectory);
    item.Properties().Add("directory_pattern", DirectoryPattern);
    for (const TBlobOperationItem* table : *this)
        table->Store(item.AddChild("item"));
}

void TBlobOperationItems::Restore(const TStorageItem& item) {
    RootDirectory = item.Properties().ReadString("root_directory");
    DirectoryPattern = item.Properties().ReadString("directory_pattern");
    TUpdateScope update(*this);
    // The template replaces the list; tables added earlier do not survive a restore.
    Clear();
    for (const TStorageItem* table : ChildrenNamed(item, "item"))
        Add(Create<TBlobOperationItem>(resolver_))->Restore(*table);
}

void WriteBlobTemplate(const QString& fileName, TBlobDirection direction, const TMetaDatabase& database,
                       const TBlobOperationItems& job) {
    TStorageItem root(RootName(direction));
    database.GetConnectionOptions().Store(root.AddChild("connection_options"));
    job.Store(root.AddChild("items"));
    WriteTemplateTree(fileName, root);
}

void ReadBlobTemplate(const QString& fileName, TBlobDirection direction, TMetaDatabase& database,
                      TBlobOperationItems& job) {
    const TStorageItem root = ReadTemplateTree(fileName, RootName(direction));
    // Only the options are restored; connecting and loading the tables is left to the caller.
    RestoreChild(database.GetConnectionOptions(), root, "connection_options");
    RestoreChild(job, root, "items");
}

void LoadBlobSourceTables(TMetaDatabase& database) {
    database.LoadDataContainers(rfDetails | rfChildren);
}

bool HasBlobColumns(TMetaFieldContainer& table) {
    return std::ranges::any_of(LoadedFields(table).Items(),
                               [](const TMetaField* field) { return IsBlobColumn(*field); });
}

} // namespace morvane
