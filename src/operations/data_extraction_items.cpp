/*
 * Writes the rows of database objects as SQL INSERT scripts, with an optional CREATE TABLE in
 * front, and stores the settings for doing so. An item resolves its source, streams the rows, and
 * passes them to the dumper and transaction controller that its options select. Its mappings
 * decide which fields are written and under what names, for the INSERT columns and the created
 * table alike. Store and Restore share one binding routine for each kind of object, so both use
 * the same keys. Check compares the items of a list with each other, while Extract deals with one
 * item alone.
 */
#include "operations/data_extraction_items.h"

#include "core/io/files.h"
#include "core/sql/sql_names.h"
#include "core/sql/sql_text.h"
#include "core/storage/storage_binder.h"
#include "core/text/lines.h"
#include "core/text/strings.h"
#include "metadata/data/dataset_metadata.h"
#include "metadata/database/database.h"
#include "platform/text/format.h"
#include "sqltext/extract/script_extractor.h"

#include <QFileInfo>
#include <QHash>

namespace morvane {

namespace {

constexpr int kUnknownSourceImage = 317;

/// The columns take the source's declared types, which the dataset only approximates, and then their target names.
void AdoptColumns(TMetaTable& table, TMetaObject* source, const TDataExtractionItem& item) {
    // A null source, or one without fields, gives a null container here, and the columns then keep
    // the types that the dataset reported.
    auto* container = dynamic_cast<TMetaFieldContainer*>(source);
    for (TMetaField* field : table.GetFields()->Items())
        if (const TMetaField* declared = container ? LoadedFields(*container).FindObject(field->GetName()) : nullptr)
            field->AssignDataType(*declared);
    // Renaming comes last: the loop above finds the declared fields by their source names, which
    // are gone after this call.
    RenameColumns(table, [&item](const QString& name) { return item.GetTargetColumnName(name); });
}

// Each routine describes one element for both directions: `item` is a TOptionStorer or a TOptionRestorer.

constexpr auto BindMapping = [](auto item, auto& mapping) {
    // The mapping is const when storing and mutable when restoring, which is why its type is left
    // open.
    item.Bind("SourceFieldName", mapping.SourceFieldName);
    item.Bind("TargetFieldName", mapping.TargetFieldName);
    item.Bind("Included", mapping.Included);
};

void BindMappings(auto item, auto& mappings) {
    item.Children("Mapping", mappings, BindMapping, [](auto& list, auto) { return list.AddMapping({}, {}); });
}

// The source comes first: naming it fills the mappings anew.
void BindExtraction(auto item, auto& extraction, auto& mappings) {
    item.BindAccess(
        "DataSourceName", extraction, [](auto& self) { return self.GetDataSourceName(); },
        [](auto& self, const auto& name) { self.SetDataSourceName(name); });
    item.Child("Mappings", [&](auto child) { BindMappings(child, mappings); });
    item.Bind("TargetFileName", extraction.TargetFileName);
    item.Bind("TargetTableName", extraction.TargetTableName);
    item.Bind("UseMultiInsert", extraction.UseMultiInsert);
    item.Bind("InsertBy", extraction.InsertBy);
    item.Bind("CommitAfterEachStatement", extraction.CommitAfterEachStatement);
    item.Bind("CommitAfter", extraction.CommitAfter);
    item.Bind("TargetFileEncoding", extraction.TargetFileEncoding, teAnsi, teMAC);
    item.Bind("AddCreateTableStatement", extraction.AddCreateTableStatement);
}

// Storing passes nothing for `add`; restoring passes the function that makes a new item for the
// list.
void BindExtractions(auto item, auto& extractions, auto... add) {
    item.Children(
        "Item", extractions, [](auto child, auto& extraction) { child.Bind(extraction); }, add...);
}

/// The name as it is shown, unless a dot or a quote in one of its parts would make it read as other parts.
QString UnambiguousName(const TMetaObject& object) {
    // A table called my.t shows as my.t, which splits into 2 parts, while its quoted name splits
    // into 1, so the quoted form is taken. A table called orders gives 1 and 1 and keeps its plain
    // name.
    const QString plain = object.GetDisplayName();
    const QString quoted = object.GetDisplayNameFor(npQualified);
    const bool reads = !plain.contains(u'"') && SplitNameParts(plain).size() == SplitNameParts(quoted).size();
    return reads ? plain : quoted;
}

} // namespace

// Works in two passes. If a is to become b and b to become a, the first pass notes b and a and
// gives the columns temporary names numbered 1 and 2; the second hands out the noted names.
// Renaming directly would give a the name b while the other column still had it.
void RenameColumns(TMetaTable& table, const std::function<QString(const QString& name)>& targetName) {
    const std::vector<TMetaField*> fields = table.GetFields()->Items();
    QStringList targetNames;
    for (TMetaField* field : fields) {
        // The present name must be read before the temporary one overwrites it.
        targetNames << targetName(field->GetName());
        // Two columns may swap their names, and the list takes no name twice.
        field->SetName(Format("\x01%d", targetNames.size()));
    }
    // Both passes walk the same copied vector, so the first noted name belongs to the first field.
    for (TMetaField* field : fields)
        field->SetName(targetNames.takeFirst());
}

QString CreateTableScriptNamed(const TMetaTable& table, const QString& quotedName) {
    const QString keyword = "TABLE ";
    QString script = table.GetCreateScriptEx({});
    // In a script that begins with CREATE TABLE, the keyword is found at 7 and is 6 characters
    // long with its space, so the search starts at 13, where the name stands.
    ReplaceFirstTextFrom(script, table.GetDisplayNameFor(npQualified), quotedName,
                         script.indexOf(keyword) + keyword.size());
    return script;
}

// The row count matters for multi-row statements alone; the single-row dumper does without it.
std::unique_ptr<TDataDumper> CreateDataDumper(const TExtractImp& writer, bool multiRow, int rowsPerStatement) {
    if (multiRow)
        return std::make_unique<TMultiInsertDataDumper>(writer, rowsPerStatement);
    return std::make_unique<TInsertDataDumper>(writer);
}

// The flags decide which number counts. Multi-row with a commit for each statement gives blocks of
// 1, even if commitAfter is 100. Single rows with commitAfter 100 give blocks of 100, whatever
// commitEachStatement says.
std::unique_ptr<TTransactionController> CreateDumpTransactionController(bool multiRow, bool commitEachStatement,
                                                                        int commitAfter) {
    if (multiRow && !commitEachStatement)
        return std::make_unique<TTransactionController>();
    return std::make_unique<TBlockTransactionController>(multiRow ? 1 : commitAfter);
}

void TDataExtractionFieldMapping::Store(TStorageItem& item) const {
    BindMapping(TOptionStorer(item), *this);
}

void TDataExtractionFieldMapping::Restore(const TStorageItem& item) {
    BindMapping(TOptionRestorer(item), *this);
}

// Appends without looking for an equal source name, so a duplicate is possible, and Find then
// answers the earlier one. The list owns the mapping; the pointer is for filling it in.
TDataExtractionFieldMapping* TDataExtractionFieldMappings::AddMapping(const QString& sourceName,
                                                                      const QString& targetName) {
    auto mapping = Create<TDataExtractionFieldMapping>();
    mapping->SourceFieldName = sourceName;
    mapping->TargetFieldName = targetName;
    return Add(std::move(mapping));
}

TDataExtractionFieldMapping* TDataExtractionFieldMappings::Find(const QString& sourceName) const {
    for (TDataExtractionFieldMapping* mapping : *this) {
        if (SameText(mapping->SourceFieldName, sourceName))
            return mapping;
    }
    return nullptr;
}

QString TDataExtractionFieldMappings::FindTargetName(const QString& sourceName) const {
    const TDataExtractionFieldMapping* mapping = Find(sourceName);
    // An unknown field, an excluded one and one whose target is only spaces all answer an empty
    // name. AddColumns and GetCreateTableScript take that as the sign to leave the field out.
    return mapping && mapping->Included ? mapping->TargetFieldName.trimmed() : QString();
}

void TDataExtractionFieldMappings::SetTargetName(const QString& sourceName, const QString& targetName) {
    // An existing mapping keeps its Included flag, so an excluded column stays excluded when it
    // gets a new name.
    if (TDataExtractionFieldMapping* mapping = Find(sourceName))
        mapping->TargetFieldName = targetName;
    else
        AddMapping(sourceName, targetName);
}

void TDataExtractionFieldMappings::Store(TStorageItem& item) const {
    BindMappings(TOptionStorer(item), *this);
}

// Restored mappings come after those that the item has.
void TDataExtractionFieldMappings::Restore(const TStorageItem& item) {
    TUpdateScope update(*this);
    BindMappings(TOptionRestorer(item), *this);
}

TDataExtractionItem::TDataExtractionItem(TSourceResolver resolver)
    : source_(Create<TMetaObjectReference>(std::move(resolver))) {}

TDataExtractionItem::TDataExtractionItem(TMetaObject& source, TSourceResolver resolver)
    : TDataExtractionItem(std::move(resolver)) {
    source_->SetObject(&source);
    // The mappings are still empty at this point, and an extraction would fail for want of columns
    // until FillMappings has run.
    TargetTableName = UnambiguousName(source);
    TargetFileName = MakeItemFileName(source.GetName(), ".sql", {});
}

int TDataExtractionItem::GetImageIndex() const {
    const TMetaObject* source = GetSource();
    return source ? source->GetImageIndex() : kUnknownSourceImage;
}

// Run again on a filled item, this resets the target names to the source names but leaves excluded
// fields excluded. Without a resolved source that has fields, it changes nothing.
void TDataExtractionItem::FillMappings() {
    if (auto* container = dynamic_cast<TMetaFieldContainer*>(GetSource())) {
        for (const TMetaField* field : LoadedFields(*container).Items())
            mappings_.SetTargetName(field->GetName(), field->GetName());
    }
}

// The order of steps matters: whatever can fail over the source or its columns runs before
// openTarget. The preamble then goes to the stream ahead of the rows.
qint64 TDataExtractionItem::Extract(const std::function<QIODevice&()>& openTarget, const TExtractImp& writer,
                                    const TEngDatasetMetadata& metadata, TEngConnection& connection) const {
    // Null both for a source that does not resolve and for an object that holds no rows to select.
    const auto* container = dynamic_cast<const IDataContainer*>(GetSource());
    if (!container)
        throw EError(MissingObjectMessage(GetDataSourceName()));
    const std::unique_ptr<TEngDataset> rows = OpenRowStream(connection, container->GetSelectAllStatement());
    TDatasetExtractSource source(rows->DataSet());
    AddColumns(source, rows->DataSet(), writer);
    // The CREATE TABLE text is built before the target is asked for, as an error in it must not
    // cost an earlier script either.
    const QString preamble =
        AddCreateTableStatement ? GetCreateTableScript(rows->DataSet(), metadata) + kLineBreak.repeated(3) : QString();

    QIODevice& stream = openTarget();
    TStreamWriter preambleWriter(&stream, false, TargetFileEncoding);
    preambleWriter.WriteText(preamble);
    // The extractor gets a reference to the dumper and a plain pointer to the controller, so both
    // owners are declared before it and outlive it.
    const std::unique_ptr<TDataDumper> dumper = CreateDataDumper(writer, UseMultiInsert, InsertBy);
    const std::unique_ptr<TTransactionController> controller =
        CreateDumpTransactionController(UseMultiInsert, CommitAfterEachStatement, CommitAfter);
    TDMLDataExtractorEx extractor(*dumper, controller.get(), TargetFileEncoding, stream);
    extractor.OnProgress = OnProgress;
    extractor.Dump(source, QuotedTargetName(writer, *metadata.GetDatabase()));
    // The preamble has a writer of its own, with its own count: 2 characters lost there and 3 in
    // the rows answer 5.
    return preambleWriter.LostCount() + extractor.LostCount();
}

// Older templates hold the source's name unquoted, where "my.t" could not be told from the table t of the owner my.
QString TDataExtractionItem::GetTargetName() const {
    const TMetaObject* source = GetSource();
    // A table name that still equals the source's name is replaced by the source's quoted,
    // qualified one. A name that differs, or one whose source does not resolve, is used as it
    // stands.
    return source && TargetTableName == GetDataSourceName() ? source->GetDisplayNameFor(npQualified) : TargetTableName;
}

// The name is written as the source database quotes it, or as the target does.
QString TDataExtractionItem::QuotedTargetName(const TExtractImp& writer, const TMetaDatabase& database) const {
    const TSQLMarkers markers = database.GetSQLMarkers();
    // A database may give an empty marker, and front() must not be called on an empty string; a
    // null character stands in for it.
    const auto first = [](const QString& text) { return text.isEmpty() ? QChar() : text.front(); };
    return RequoteQualifiedName(GetTargetName(), {first(markers.QuoteOpen), first(markers.QuoteClose)},
                                {writer.GetOpenQuote(), writer.GetCloseQuote()});
}

void TDataExtractionItem::AddColumns(TExtractSource& source, const TDataSet& rows, const TExtractImp& writer) const {
    // A column that the source lacks would be left out of every row without a word.
    for (const TDataExtractionFieldMapping* mapping : mappings_) {
        // Excluded mappings are not checked, so a column that has gone from the source stops the
        // extraction only while its mapping is included.
        if (mapping->Included && !mapping->SourceFieldName.isEmpty() && !rows.FindField(mapping->SourceFieldName))
            throw EError(MissingColumnMessage(GetDataSourceName(), mapping->SourceFieldName));
    }
    // Columns follow the order of the dataset, not that of the mappings: fields c, a with mappings
    // a, c are written as c, a. A field without a mapping is left out.
    for (int index = 0; index < rows.FieldCount(); ++index) {
        const TField& field = rows.Field(index);
        if (const QString target = GetTargetColumnName(field.FieldName()); !target.isEmpty())
            source.AddColumn(field.FieldName(), field.DataType(), true, false, writer.QuoteColumnName(target));
    }
    // An INSERT needs at least one column, so an item with none fails here, before its file is
    // opened.
    if (source.GetColumnCount() == 0)
        throw EError(NoColumnChosenMessage(GetDataSourceName()));
}

QString TDataExtractionItem::GetCreateTableScript(const TDataSet& rows, const TEngDatasetMetadata& metadata) const {
    // This is the same test that AddColumns applies, so the created table has just the columns
    // that the INSERT statements name.
    const auto isWritten = [this](const TField& field) { return !GetTargetColumnName(field.FieldName()).isEmpty(); };
    const TOwned<TMetaTable> table = metadata.CreateTableFromDataset(rows, GetTargetName(), {}, isWritten);
    AdoptColumns(*table, GetSource(), *this);
    return CreateTableScriptNamed(*table, metadata.GetDatabase()->QuoteIdentifier(GetTargetName()));
}

void TDataExtractionItem::Store(TStorageItem& item) const {
    // The binding routine is a free function, so the private mappings are handed to it beside the
    // item.
    BindExtraction(TOptionStorer(item), *this, mappings_);
}

void TDataExtractionItem::Restore(const TStorageItem& item) {
    BindExtraction(TOptionRestorer(item), *this, mappings_);
}

TDataExtractionItem* TDataExtractionItems::AddSource(TMetaObject& source) {
    // The item's constructor picks a file name without knowing the other items, so two sources
    // called orders in different schemas would get the same one. The names in use are gathered
    // here so that the new name avoids them.
    QStringList taken;
    for (const TDataExtractionItem* other : *this)
        taken << other->TargetFileName;
    auto item = Create<TDataExtractionItem>(source, resolver_);
    item->TargetFileName = MakeItemFileName(source.GetName(), ".sql", taken);
    item->FillMappings();
    return Add(std::move(item));
}

// Sources are compared by pointer. A null argument therefore finds the first item whose source
// does not resolve.
TDataExtractionItem* TDataExtractionItems::FindBySource(const TMetaObject* source) const {
    for (TDataExtractionItem* item : *this) {
        if (item->GetSource() == source)
            return item;
    }
    return nullptr;
}

// Stops at the first item that fails. It reads names and paths only, and neither resolves the
// sources nor opens a file.
void TDataExtractionItems::Check(const QString& directory) const {
    QHash<QString, const TDataExtractionItem*> files;
    for (const TDataExtractionItem* item : *this) {
        const QString name = item->GetDataSourceName();
        if (item->TargetTableName.trimmed().isEmpty())
            throw EError(Format("The item %s has no target table name", name));
        for (const TDataExtractionFieldMapping* mapping : item->Mappings()) {
            // Without this check such a column would vanish from the script in silence, since
            // FindTargetName answers an empty name for it. An excluded column may have a blank
            // target.
            if (mapping->Included && mapping->TargetFieldName.trimmed().isEmpty())
                throw EError(Format("The item %s includes the column %s, but gives it no target name", name,
                                    mapping->SourceFieldName));
        }
        if (item->TargetFileName.trimmed().isEmpty())
            throw EError(Format("The item %s has no target file name", name));
        // Absolute paths are compared, so two spellings of one file meet: with the directory
        // /dumps, the names orders.sql and /dumps/orders.sql count as the same file.
        const QString path = QFileInfo(ExpandRelativeFileName(directory, item->TargetFileName)).absoluteFilePath();
        // value() answers null for a path that is not in the table yet.
        if (const TDataExtractionItem* earlier = files.value(path))
            throw EError(Format("The items %s and %s have one target file, %s: each item needs a file of its own",
                                earlier->GetDataSourceName(), name, item->TargetFileName));
        files.insert(path, item);
    }
}

void TDataExtractionItems::Store(TStorageItem& item) const {
    BindExtractions(TOptionStorer(item), *this);
}

void TDataExtractionItems::Restore(const TStorageItem& item) {
    TUpdateScope update(*this);
    // The old items go first, because restoring appends to the list.
    Clear();
    // A new item starts with the list's resolver and no mappings; its source name is set when its
    // stored values are read.
    BindExtractions(TOptionRestorer(item), *this,
                    [this](auto& items, auto) { return items.Add(Create<TDataExtractionItem>(resolver_)); });
}

} // namespace morvane
