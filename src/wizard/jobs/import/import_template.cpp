/*
 * Writes an import job to a template tree and rebuilds the job from one. Saving puts the source
 * type, defaults, connection, items and engine options under one root. Loading takes them back in
 * the order that the items need: the connection first, then the caller's prepareDatabase, then
 * defaults, source type and engine options, and the items last, since each is matched to a table
 * or view of the connected database. Each Store routine has a Restore twin that must use the same
 * element and attribute names.
 */
#include "wizard/jobs/import/import_template.h"

#include "core/io/files.h"
#include "core/text/conversions.h"
#include "metadata/database/database.h"
#include "metadata/options/connection_options.h"
#include "metadata/tables/field_container.h"
#include "transfer_pages/operations/source_objects.h"
#include "transfer_pages/operations/source_secrets.h"

namespace morvane {

namespace {

constexpr char kRootName[] = "mv_import";

// Pairs the element name of each script with its field. StoreOptions and RestoreOptions both walk
// this table, so a new script needs one row here and no code in either.
constexpr std::pair<const char*, QString TImportOptions::*> kScripts[] = {
    {"before_import", &TImportOptions::BeforeImportScript},
    {"after_import", &TImportOptions::AfterImportScript},
    {"before_import_each_table", &TImportOptions::BeforeEachTableScript},
    {"after_import_each_table", &TImportOptions::AfterEachTableScript}};

// A text of one character is taken as it stands, so "9" gives the digit itself; any other length,
// empty included, goes through TextToChar. The fallback takes the same road, as text from
// OptionalCharText, so it has to survive that round trip. Left out, it is the null QChar.
QChar ReadOptionalChar(const TPropertySuite& properties, const QString& name, QChar fallback = {}) {
    const QString text = properties.ReadString(name, OptionalCharText(fallback));
    return text.size() == 1 ? text.front() : TextToChar(text);
}

void StoreItem(const TImportItem& item, TStorageItem& element) {
    const TImportSource& source = item.Source();
    TPropertySuite& properties = element.Properties();
    properties.Add("target", item.DisplayName());
    properties.Add("file_name", source.FileName);
    // RestoreItem reads the data source and the password under the same type tests, so a change to
    // a test here needs the same change there. An empty password leaves no attribute behind.
    if (ImportTypeHasDataSources(source.Type))
        properties.Add("data_source", source.DataSource);
    if (ImportTypeIsAccess(source.Type) && !source.Password.isEmpty())
        properties.Add("password", ProtectSecret(source.Password));
    // Stored as the number of its UTF-16 code unit: a tab becomes 9 and a semicolon 59, and
    // RestoreItem casts the number back.
    properties.AddInteger("delimiter", item.Delimiter().unicode());
    properties.Add("quote_char", OptionalCharText(item.QuoteChar()));
    properties.AddInteger("encoding", source.Encoding);
    properties.AddBool("column_headers", item.ColumnHeaders());
    properties.AddInteger("xml_data_location", source.XMLDataLocation);
    properties.AddBool("empty_target", item.EmptiesTarget());
    item.DataFormats.Store(element.AddChild("data_formats"));
    item.Columns.Store(element.AddChild("columns"));
}

// The map comes last: most of the setters clear it.
void RestoreItem(TImportItem& item, const TStorageItem& element) {
    const TPropertySuite& properties = element.Properties();
    const TImportSource& source = item.Source();
    item.SetFileName(properties.ReadString("file_name"));
    if (ImportTypeIsAccess(source.Type))
        item.SetPassword(UnprotectSecret(properties.ReadString("password")));
    // From here to "empty_target" the item's present value serves as the default, so a template
    // that lacks one of these attributes keeps what the item already had.
    item.SetDelimiter(char16_t(properties.ReadInteger("delimiter", item.Delimiter().unicode())));
    item.SetQuoteChar(ReadOptionalChar(properties, "quote_char", item.QuoteChar()));
    item.SetEncoding(properties.ReadEnum("encoding", source.Encoding, teMAC));
    item.SetColumnHeaders(properties.ReadBool("column_headers", item.ColumnHeaders()));
    item.SetXMLDataLocation(properties.ReadEnum("xml_data_location", source.XMLDataLocation, tlSubNodes));
    item.SetEmptiesTarget(properties.ReadBool("empty_target", item.EmptiesTarget()));
    RestoreChild(item.DataFormats, element, "data_formats");
    if (ImportTypeHasDataSources(source.Type))
        item.SetDataSource(properties.ReadString("data_source"));
    RestoreChild(item.Columns, element, "columns");
}

void StoreOptions(const TImportOptions& options, TStorageItem& element) {
    StoreImportLogOptions(options, element);
    element.Properties().AddInteger("import_mode", options.UpdateMode);
    for (const auto& [name, script] : kScripts)
        AddTextChild(element, name, options.*script);
}

void RestoreOptions(TImportOptions& options, const TStorageItem& element) {
    RestoreImportLogOptions(options, element);
    options.UpdateMode = element.Properties().ReadEnum("import_mode", imInsert, imUpdateExisting);
    for (const auto& [name, script] : kScripts)
        options.*script = element.ReadChildValue(name);
}

// The names answered keep the order of the template, and a missing name that occurs twice is
// listed twice. Targets that exist are not compared with each other either: each element leads to
// its own AddTarget call.
QStringList RestoreItems(TImportItems& items, const TStorageItem& element, const TMetaDatabase& database) {
    TUpdateScope update(items);
    QStringList missing;
    for (const TStorageItem& child : element.Children()) {
        const QString name = child.Properties().ReadString("target");
        // The result of the lookup reaches IsImportTarget unchecked, so that test is all that
        // stands between a failed lookup and the dereference below.
        if (TMetaObject* target = FindTableOrView(database, name); IsImportTarget(target))
            RestoreItem(*items.AddTarget(*target), child);
        else
            missing << name;
    }
    return missing;
}

} // namespace

void StoreImportLogOptions(const TImportOptions& options, TStorageItem& item) {
    item.Properties().AddBool("logging_errors", options.Logging);
    item.Properties().Add("error_log_file_name", options.ErrorLogFileName);
    item.Properties().AddBool("show_errors", options.ShowErrors);
}

void RestoreImportLogOptions(TImportOptions& options, const TStorageItem& item) {
    const TPropertySuite& properties = item.Properties();
    options.Logging = properties.ReadBool("logging_errors", true);
    options.ErrorLogFileName = properties.ReadString("error_log_file_name", DefaultImportLogFileName());
    // ErrorLogFileName keeps its macros, and only that form is stored; LogFileName is the expanded
    // copy. So each load works out the name anew instead of reusing one that an earlier run had
    // fixed.
    options.LogFileName = ExpandTimeStampMacros(options.ErrorLogFileName);
    options.ShowErrors = properties.ReadBool("show_errors", true);
}

void StoreODBCOptions(const TImportEngine& engine, TStorageItem& item) {
    item.AddChild("connection_string", ProtectConnectionString(engine.ODBCConnection().ConnectionString()));
    item.Properties().Add("first_quote_char", OptionalCharText(engine.ODBCOptions().FirstQuoteChar));
    item.Properties().Add("last_quote_char", OptionalCharText(engine.ODBCOptions().LastQuoteChar));
}

void RestoreODBCOptions(TImportEngine& engine, const TStorageItem& item) {
    engine.ODBCConnection().SetConnectionString(UnprotectSecret(item.ReadChildValue("connection_string")));
    // No fallback is passed for the two quote characters, so an absent attribute does not keep the
    // engine's present character.
    engine.ODBCOptions().FirstQuoteChar = ReadOptionalChar(item.Properties(), "first_quote_char");
    engine.ODBCOptions().LastQuoteChar = ReadOptionalChar(item.Properties(), "last_quote_char");
}

void StoreImportEngineOptions(const TImportEngine& engine, TStorageItem& item) {
    engine.Replacements().Store(item.AddChild("replacements"));
    StoreODBCOptions(engine, item.AddChild("odbc_options"));
    StoreOptions(engine.Options(), item.AddChild("options"));
    TStorageItem& queries = item.AddChild("queries");
    for (const TODBCQuery& query : engine.ODBCOptions().Queries)
        queries.AddChild("query", query.SQL).Properties().Add("name", query.Name);
}

void RestoreImportEngineOptions(TImportEngine& engine, const TStorageItem& item) {
    // Clearing does not depend on the template: one without this child leaves the list empty, not
    // as it was. The queries below are treated alike.
    engine.Replacements().clear();
    engine.Replacements().Restore(item.ChildOrEmpty("replacements"));
    RestoreOptions(engine.Options(), item.ChildOrEmpty("options"));
    RestoreODBCOptions(engine, item.ChildOrEmpty("odbc_options"));
    engine.ODBCOptions().Queries.clear();
    for (const TStorageItem* query : ChildrenNamed(item.ChildOrEmpty("queries"), "query"))
        engine.ODBCOptions().Queries.append({query->Properties().ReadString("name"), query->Value()});
}

void SaveImportTemplate(const QString& fileName, const TMetaDatabase& database, const TImportJob& job) {
    TStorageItem root(kRootName);
    // The type belongs to the job as a whole, so it stands at the root and not in the items.
    // Loading sets it before it restores the items, because RestoreItem branches on it.
    root.Properties().AddInteger("source_type", job.Items.SourceType());
    root.Properties().AddBool("use_data_loader", job.Defaults.UseDataLoader);
    root.Properties().AddBool("auto_reorder_items", job.Defaults.AutoReorderItems);
    job.Defaults.Store(root.AddChild("defaults"));
    database.GetConnectionOptions().Store(root.AddChild("connection"));
    TStorageItem& items = root.AddChild("items");
    for (const TImportItem* item : job.Items)
        StoreItem(*item, items.AddChild("item"));
    StoreImportEngineOptions(job.Engine, root.AddChild("engine_options"));
    WriteTemplateTree(fileName, root);
}

QStringList LoadImportTemplate(const QString& fileName, TMetaDatabase& database, TImportJob& job,
                               const TPrepareDatabase& prepareDatabase) {
    // Read before anything is changed: if this throws, the job and the database are still as they
    // were.
    const TStorageItem root = ReadTemplateTree(fileName, kRootName);
    job.Items.Clear();
    RestoreChild(database.GetConnectionOptions(), root, "connection");
    // Runs with the template's connection options in place and before a target is looked up. Here
    // the caller connects and loads the names, as PrepareImportDatabase does.
    prepareDatabase();
    // A template that names no encoding was written for the code page of the locale.
    job.Defaults.SetEncoding(teAnsi);
    RestoreChild(job.Defaults, root, "defaults");
    // These two flags live at the root, outside "defaults", so they are set after that child has
    // been restored. When absent, both are true.
    job.Defaults.UseDataLoader = root.Properties().ReadBool("use_data_loader", true);
    job.Defaults.AutoReorderItems = root.Properties().ReadBool("auto_reorder_items", true);
    job.Items.SetSourceType(TImportType(root.Properties().ReadInteger("source_type")));
    RestoreImportEngineOptions(job.Engine, root.ChildOrEmpty("engine_options"));
    return RestoreItems(job.Items, root.ChildOrEmpty("items"), database);
}

// The connection must be open before names can be listed, and the connection options must be set
// before this is called.
void PrepareImportDatabase(TMetaDatabase& database) {
    database.Connect();
    database.LoadTablesAndViews(rfNames);
}

} // namespace morvane
