#include "jobs/export/export_template.h"

#include "core/io/files.h"
#include "core/storage/storage_binder.h"
#include "core/text/lines.h"
#include "core/text/strings.h"
#include "export/export_storage.h"
#include "jobs/export/export_restorer.h"
#include "metadata/database/database.h"
#include "metadata/database/saved_query.h"
#include "metadata/options/connection_options.h"

namespace morvane {

namespace {

constexpr char kRootName[] = "mv_export";

constexpr char kConnectionChild[] = "connection";
constexpr char kQueriesChild[] = "queries";
constexpr char kItemsChild[] = "items";
constexpr char kEngineChild[] = "engine_options";

// Each routine describes its keys for both directions: `item` is a TOptionStorer or a TOptionRestorer. Restoring
// finds a field, an item's source and a query by the names that storing writes.

/// The most characters that a value takes in a fixed-width column: as many as a sheet's cell holds.
constexpr int kMostFieldWidth = 32767;

void BindField(auto element, auto& field) {
    element.BindName("name", field.Name());
    element.Bind("caption", field.Caption, field.Caption);
    element.BindCount("width", field.Width, field.Width, kMostFieldWidth);
    element.Bind("align", field.Alignment, field.Alignment, 2);
}

void BindItem(auto element, auto& item) {
    element.BindName(item.IsQuery() ? "query_name" : "object_name", item.GetDisplayName());
    element.BindName("file_name", item.FileName);
    element.Bind("encoding", item.Encoding, teAnsi, teMAC);
    element.BindAccess(
        "excluded_fields", item, [](auto& self) { return ToCommaText(self.ExcludedFields); },
        [](auto& self, const auto& text) { self.ExcludedFields = FromCommaText(text); });
    element.Bind("data_source", item.TableName);
    element.Bind("empty_target", item.EmptyTable);
    element.BindLinesUnlessEmpty("header", item.HeaderFooter.Header);
    element.BindLinesUnlessEmpty("footer", item.HeaderFooter.Footer);
    element.Child("fields", [&](auto fields) {
        fields.Children(
            "field", item.Fields(), [](auto child, auto& field) { BindField(child, field); },
            [](auto& list, auto child) { return list.FindByName(child.Key("name")); });
    });
}

/// `addItem(name, isQuery, fileName)` gives the item of a source, or null for one that is gone.
void BindItems(auto element, auto& items, auto addItem) {
    element.Children(
        "item", items, [](auto child, auto& item) { BindItem(child, item); },
        [&](auto&, auto child) {
            const bool isQuery = !child.Key("query_name").isEmpty();
            return addItem(child.Key(isQuery ? "query_name" : "object_name"), isQuery, child.Key("file_name"));
        });
}

/// A query of a template counts as applied, as if it had been read from the database.
void BindQueries(auto element, auto& queries) {
    element.Children(
        "query", queries.Items(),
        [](auto child, auto& query) {
            child.BindName("name", query.GetName());
            child.BindValue(
                "select_statement", query, [](auto& self) { return self.GetSQL(); },
                [](auto& self, const auto& sql) {
                    self.SetSQL(sql);
                    self.MarkApplied();
                });
        },
        [&](auto&, auto child) { return queries.AddNew(child.Key("name")); });
}

void BindJobKeys(auto root, auto& job) {
    root.Bind("target", job.ExportType);
    root.Bind("directory", job.Directory);
    root.Bind("default_encoding", job.DefaultEncoding, teAnsi, teMAC);
}

class TXMLMVExportRestorer : public TCustomMVExportRestorer {
public:
    TXMLMVExportRestorer(const QString& fileName, TMetaDatabase& database, TExportJob& job)
        : TCustomMVExportRestorer(database, job), root_(ReadTemplateTree(fileName, kRootName)), binder_(root_) {}

protected:
    void RestoreConnection(TConnectionOptions& options) override { binder_.BindChild(kConnectionChild, options); }

    void RestoreQueries() override {
        binder_.ChildOrEmpty(kQueriesChild, [&](auto queries) { BindQueries(queries, *Database().GetQueries()); });
    }

    void RestoreItems() override {
        binder_.ChildOrEmpty(kItemsChild, [&](auto items) {
            BindItems(items, Job().Items, [&](const QString& name, bool isQuery, const QString& fileName) {
                return AddItem(name, isQuery, fileName);
            });
        });
    }

    void RestoreOptions(TExportJob& job) override {
        binder_.ChildOrEmpty(kEngineChild, [&](auto engine) { BindExportEngine(engine, job.Engine); });
        BindJobKeys(binder_, job);
    }

private:
    const TStorageItem root_;
    TOptionRestorer binder_;
};

} // namespace

void SaveExportTemplate(const QString& fileName, const TMetaDatabase& database, const TExportJob& job) {
    TStorageItem root(kRootName);
    TOptionStorer binder(root);
    BindJobKeys(binder, job);
    binder.BindChild(kConnectionChild, database.GetConnectionOptions());
    binder.Child(kQueriesChild, [&](auto queries) { BindQueries(queries, *database.GetQueries()); });
    binder.Child(kItemsChild, [&](auto items) { BindItems(items, job.Items, nullptr); });
    binder.Child(kEngineChild, [&](auto engine) { BindExportEngine(engine, job.Engine); });
    WriteTemplateTree(fileName, root);
}

QStringList LoadExportTemplate(const QString& fileName, TMetaDatabase& database, TExportJob& job,
                               const TPrepareDatabase& prepareDatabase) {
    if (IsOldExportTemplate(fileName))
        return CreateINIExportRestorer(fileName, database, job)->Restore(prepareDatabase);
    return TXMLMVExportRestorer(fileName, database, job).Restore(prepareDatabase);
}

bool IsOldExportTemplate(const QString& fileName) {
    return SameText(GetFileExtension(fileName, true), u".ext");
}

void PrepareExportDatabase(TMetaDatabase& database) {
    database.Connect();
    database.LoadTablesAndViews(rfNames);
}

} // namespace morvane
