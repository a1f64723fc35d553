#include "jobs/import/import_template.h"

#include "core/io/files.h"
#include "core/storage/storage_binder.h"
#include "core/text/conversions.h"
#include "metadata/database/database.h"
#include "metadata/options/connection_options.h"
#include "metadata/tables/field_container.h"
#include "operations/source_objects.h"
#include "operations/source_secrets.h"

namespace morvane {

namespace {

constexpr char kRootName[] = "mv_import";
constexpr char kDefaultsChild[] = "defaults";
constexpr char kConnectionChild[] = "connection";
constexpr char kItemsChild[] = "items";
constexpr char kEngineChild[] = "engine_options";

constexpr std::pair<const char*, QString TImportOptions::*> kScripts[] = {
    {"before_import", &TImportOptions::BeforeImportScript},
    {"after_import", &TImportOptions::AfterImportScript},
    {"before_import_each_table", &TImportOptions::BeforeEachTableScript},
    {"after_import_each_table", &TImportOptions::AfterEachTableScript}};

// Each routine describes its keys for both directions: `item` is a TOptionStorer or a TOptionRestorer.

QChar OptionalChar(const QString& text) {
    return text.size() == 1 ? text.front() : TextToChar(text);
}

/// A character that may be missing, through a getter and a setter as for BindAccess.
void BindOptionalChar(auto item, const QString& key, auto& object, auto get, auto set, QChar fallback = {}) {
    item.BindAccess(
        key, object, [&](auto& self) { return OptionalCharText(get(self)); },
        [&](auto& self, const auto& text) { set(self, OptionalChar(text)); }, OptionalCharText(fallback));
}

// Most of the setters forget the column map, so it comes last, and the data source after the formats.
void BindItem(auto element, auto& item) {
    const TImportSource& source = item.Source();
    const bool hasDataSources = ImportTypeHasDataSources(source.Type);
    element.BindName("target", item.DisplayName());
    element.BindAccess(
        "file_name", item, [](auto& self) { return self.Source().FileName; },
        [](auto& self, const auto& name) { self.SetFileName(name); });
    QString dataSource = source.DataSource;
    if (hasDataSources)
        element.Bind("data_source", dataSource);
    if (ImportTypeIsAccess(source.Type) && (decltype(element)::Restoring || !source.Password.isEmpty())) {
        element.BindAccess(
            "password", item, [](auto& self) { return ProtectSecret(self.Source().Password); },
            [](auto& self, const auto& text) { self.SetPassword(UnprotectSecret(text)); });
    }
    element.BindAccess(
        "delimiter", item, [](auto& self) { return int(self.Delimiter().unicode()); },
        [](auto& self, auto code) { self.SetDelimiter(char16_t(code)); }, int(item.Delimiter().unicode()));
    BindOptionalChar(
        element, "quote_char", item, [](auto& self) { return self.QuoteChar(); },
        [](auto& self, auto quote) { self.SetQuoteChar(quote); }, item.QuoteChar());
    element.BindAccess(
        "encoding", item, [](auto& self) { return self.Source().Encoding; },
        [](auto& self, auto encoding) { self.SetEncoding(encoding); }, source.Encoding, teMAC);
    element.BindAccess(
        "column_headers", item, [](auto& self) { return self.ColumnHeaders(); },
        [](auto& self, auto on) { self.SetColumnHeaders(on); }, item.ColumnHeaders());
    element.BindAccess(
        "xml_data_location", item, [](auto& self) { return self.Source().XMLDataLocation; },
        [](auto& self, auto location) { self.SetXMLDataLocation(location); }, source.XMLDataLocation, tlSubNodes);
    element.BindAccess(
        "empty_target", item, [](auto& self) { return self.EmptiesTarget(); },
        [](auto& self, auto on) { self.SetEmptiesTarget(on); }, item.EmptiesTarget());
    element.BindChild("data_formats", item.DataFormats);
    if constexpr (decltype(element)::Restoring) {
        if (hasDataSources)
            item.SetDataSource(dataSource);
    }
    element.BindChild("columns", item.Columns);
}

/// `missing` collects the targets that the database lacks.
void BindItems(auto element, auto& items, const TMetaDatabase& database, QStringList& missing) {
    element.Children(
        "item", items, [](auto child, auto& item) { BindItem(child, item); },
        [&](auto& list, auto child) -> TImportItem* {
            const QString name = child.Key("target");
            if (TMetaObject* target = FindTableOrView(database, name); IsImportTarget(target))
                return list.AddTarget(*target);
            missing << name;
            return nullptr;
        });
}

void BindLogKeys(auto item, auto& options) {
    item.Bind("logging_errors", options.Logging, true);
    item.Bind("error_log_file_name", options.ErrorLogFileName, DefaultImportLogFileName());
    if constexpr (decltype(item)::Restoring)
        options.LogFileName = ExpandTimeStampMacros(options.ErrorLogFileName);
    item.Bind("show_errors", options.ShowErrors, true);
}

void BindOptions(auto element, auto& options) {
    BindLogKeys(element, options);
    element.Bind("import_mode", options.UpdateMode, imInsert, imUpdateExisting);
    for (const auto& [name, script] : kScripts)
        element.BindText(name, options.*script);
}

void BindODBCKeys(auto element, auto& engine) {
    element.BindValue(
        "connection_string", engine,
        [](auto& self) { return ProtectConnectionString(self.ODBCConnection().ConnectionString()); },
        [](auto& self, const auto& text) { self.ODBCConnection().SetConnectionString(UnprotectSecret(text)); });
    auto& odbc = engine.ODBCOptions();
    BindOptionalChar(
        element, "first_quote_char", odbc, [](auto& self) { return self.FirstQuoteChar; },
        [](auto& self, auto quote) { self.FirstQuoteChar = quote; });
    BindOptionalChar(
        element, "last_quote_char", odbc, [](auto& self) { return self.LastQuoteChar; },
        [](auto& self, auto quote) { self.LastQuoteChar = quote; });
}

void BindEngineOptions(auto element, auto& engine) {
    if constexpr (decltype(element)::Restoring)
        engine.Replacements().clear();
    element.BindChild("replacements", engine.Replacements());
    element.ChildOrEmpty("odbc_options", [&](auto child) { BindODBCKeys(child, engine); });
    element.ChildOrEmpty("options", [&](auto child) { BindOptions(child, engine.Options()); });
    element.ChildOrEmpty("queries", [&](auto queries) {
        queries.Children("query", engine.ODBCOptions().Queries, [](auto child, auto& query) {
            child.BindOwnValue(query.SQL);
            child.Bind("name", query.Name);
        });
    });
}

void BindJobKeys(auto root, auto& job) {
    root.BindAccess(
        "source_type", job.Items, [](auto& self) { return int(self.SourceType()); },
        [](auto& self, auto type) { self.SetSourceType(TImportType(type)); });
    root.Bind("use_data_loader", job.Defaults.UseDataLoader, true);
    root.Bind("auto_reorder_items", job.Defaults.AutoReorderItems, true);
}

} // namespace

void BindImportLogOptions(TOptionStorer item, const TImportOptions& options) {
    BindLogKeys(item, options);
}

void BindImportLogOptions(TOptionRestorer item, TImportOptions& options) {
    BindLogKeys(item, options);
}

void BindODBCOptions(TOptionStorer item, const TImportEngine& engine) {
    BindODBCKeys(item, engine);
}

void BindODBCOptions(TOptionRestorer item, TImportEngine& engine) {
    BindODBCKeys(item, engine);
}

// The connection is restored first, and the database prepared, before the items can find their targets; the
// engine's options come before the items, which read their sources through it.
void SaveImportTemplate(const QString& fileName, const TMetaDatabase& database, const TImportJob& job) {
    TStorageItem root(kRootName);
    TOptionStorer binder(root);
    BindJobKeys(binder, job);
    binder.BindChild(kDefaultsChild, job.Defaults);
    binder.BindChild(kConnectionChild, database.GetConnectionOptions());
    QStringList missing;
    binder.Child(kItemsChild, [&](auto items) { BindItems(items, job.Items, database, missing); });
    binder.Child(kEngineChild, [&](auto engine) { BindEngineOptions(engine, job.Engine); });
    WriteTemplateTree(fileName, root);
}

QStringList LoadImportTemplate(const QString& fileName, TMetaDatabase& database, TImportJob& job,
                               const TPrepareDatabase& prepareDatabase) {
    const TStorageItem root = ReadTemplateTree(fileName, kRootName);
    TOptionRestorer binder(root);
    job.Items.Clear();
    binder.BindChild(kConnectionChild, database.GetConnectionOptions());
    prepareDatabase();
    // A template that names no encoding was written for the code page of the locale.
    job.Defaults.SetEncoding(teAnsi);
    binder.BindChild(kDefaultsChild, job.Defaults);
    BindJobKeys(binder, job);
    binder.ChildOrEmpty(kEngineChild, [&](auto engine) { BindEngineOptions(engine, job.Engine); });
    TUpdateScope update(job.Items);
    QStringList missing;
    binder.ChildOrEmpty(kItemsChild, [&](auto items) { BindItems(items, job.Items, database, missing); });
    return missing;
}

void PrepareImportDatabase(TMetaDatabase& database) {
    database.Connect();
    database.LoadTablesAndViews(rfNames);
}

} // namespace morvane
