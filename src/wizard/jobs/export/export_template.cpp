/*
 * Saves an export job with its connection and saved queries to an XML template, and restores it
 * from that or from the older INI form. Saving walks the job and the database directly. Loading
 * goes through a restorer: the base class runs the restore, and the XML class here supplies the
 * steps for connection, queries, items and options. The property names written by the storing
 * functions are the ones that the restorer reads, so both sides have to change together.
 */
#include "wizard/jobs/export/export_template.h"

#include "core/io/files.h"
#include "core/text/lines.h"
#include "core/text/strings.h"
#include "export/export_storage.h"
#include "metadata/database/database.h"
#include "metadata/database/saved_query.h"
#include "metadata/options/connection_options.h"
#include "wizard/jobs/export/export_restorer.h"

namespace morvane {

namespace {

constexpr char kRootName[] = "mv_export";

void StoreItem(const TExportItem& item, TStorageItem& element) {
    TPropertySuite& properties = element.Properties();
    // The name of the property records the kind of the item, and RestoreItems tells queries from
    // tables by which of the two is filled.
    properties.Add(item.IsQuery() ? "query_name" : "object_name", item.GetDisplayName());
    properties.Add("file_name", item.FileName);
    properties.AddInteger("encoding", item.Encoding);
    properties.Add("excluded_fields", ToCommaText(item.ExcludedFields));
    properties.Add("data_source", item.TableName);
    properties.AddBool("empty_target", item.EmptyTable);
    AddTextChild(element, "header", LinesToText(item.HeaderFooter.Header));
    AddTextChild(element, "footer", LinesToText(item.HeaderFooter.Footer));
    TStorageItem& fields = element.AddChild("fields");
    // The fields are stored by name, so a later restore does not depend on their order in the
    // table.
    for (const TExportField* field : item.Fields()) {
        TPropertySuite& stored = fields.AddChild("field").Properties();
        stored.Add("name", field->Name());
        stored.Add("caption", field->Caption);
        stored.AddInteger("width", field->Width);
        stored.AddInteger("align", field->Alignment);
    }
}

void RestoreItem(TExportItem& item, const TStorageItem& element) {
    const TPropertySuite& properties = element.Properties();
    item.HeaderFooter = {SplitLines(element.ReadChildValue("header")), SplitLines(element.ReadChildValue("footer"))};
    item.Encoding = properties.ReadEnum("encoding", teAnsi, teMAC);
    item.ExcludedFields = FromCommaText(properties.ReadString("excluded_fields"));
    item.TableName = properties.ReadString("data_source");
    item.EmptyTable = properties.ReadBool("empty_target");
    for (const TStorageItem* child : ChildrenNamed(element.ChildOrEmpty("fields"), "field")) {
        const TPropertySuite& stored = child->Properties();
        // A stored field that the item no longer has is skipped, and a field unknown to the
        // template keeps its settings. The current values also serve as fallbacks for single
        // properties that are absent.
        if (TExportField* field = item.Fields().FindByName(stored.ReadString("name"))) {
            field->Caption = stored.ReadString("caption", field->Caption);
            field->Width = stored.ReadInteger("width", field->Width);
            field->Alignment = stored.ReadEnum("align", field->Alignment, 2);
        }
    }
}

class TXMLMVExportRestorer : public TCustomMVExportRestorer {
public:
    TXMLMVExportRestorer(const QString& fileName, TMetaDatabase& database, TExportJob& job)
        : TCustomMVExportRestorer(database, job), root_(ReadTemplateTree(fileName, kRootName)) {}

protected:
    void RestoreConnection(TConnectionOptions& options) override { RestoreChild(options, root_, "connection"); }

    void RestoreQueries() override {
        // The queries become known to the restorer before an item can refer to one by name.
        for (const TStorageItem* query : ChildrenNamed(root_.ChildOrEmpty("queries"), "query"))
            AddQuery(query->Properties().ReadString("name"), query->ReadChildValue("select_statement"));
    }

    void RestoreItems() override {
        for (const TStorageItem* element : ChildrenNamed(root_.ChildOrEmpty("items"), "item")) {
            const TPropertySuite& properties = element->Properties();
            // An element with a non-empty "query_name" is a query; anything else is looked up by
            // "object_name".
            const bool isQuery = !properties.ReadString("query_name").isEmpty();
            const QString name = properties.ReadString(isQuery ? "query_name" : "object_name");
            // AddItem may return null, in which case the element's settings are dropped and the
            // loop goes on with the next one.
            if (TExportItem* item = AddItem(name, isQuery, properties.ReadString("file_name")))
                RestoreItem(*item, *element);
        }
    }

    void RestoreOptions(TExportJob& job) override {
        RestoreExportEngine(job.Engine, root_.ChildOrEmpty("engine_options"));
        job.ExportType = root_.Properties().ReadInteger("target");
        job.Directory = root_.Properties().ReadString("directory");
        job.DefaultEncoding = root_.Properties().ReadEnum("default_encoding", teAnsi, teMAC);
    }

private:
    // Kept for the restorer's whole life, because the steps read from it one after another.
    TStorageItem root_;
};

} // namespace

void SaveExportTemplate(const QString& fileName, const TMetaDatabase& database, const TExportJob& job) {
    TStorageItem root(kRootName);
    root.Properties().AddInteger("target", job.ExportType);
    root.Properties().Add("directory", job.Directory);
    root.Properties().AddInteger("default_encoding", job.DefaultEncoding);
    database.GetConnectionOptions().Store(root.AddChild("connection"));
    TStorageItem& queries = root.AddChild("queries");
    // The database's saved queries are written, not just those that the job exports.
    for (const TMetaQuery* query : database.GetQueries()->Items()) {
        TStorageItem& element = queries.AddChild("query");
        element.Properties().Add("name", query->GetName());
        element.AddChild("select_statement", query->GetSQL());
    }
    TStorageItem& items = root.AddChild("items");
    for (const TExportItem* item : job.Items)
        StoreItem(*item, items.AddChild("item"));
    StoreExportEngine(job.Engine, root.AddChild("engine_options"));
    WriteTemplateTree(fileName, root);
}

QStringList LoadExportTemplate(const QString& fileName, TMetaDatabase& database, TExportJob& job,
                               const TPrepareDatabase& prepareDatabase) {
    // The form is chosen by the file's extension alone, without looking at its content. Both
    // restorers are temporaries that live until Restore has returned its list.
    if (IsOldExportTemplate(fileName))
        return CreateINIExportRestorer(fileName, database, job)->Restore(prepareDatabase);
    return TXMLMVExportRestorer(fileName, database, job).Restore(prepareDatabase);
}

bool IsOldExportTemplate(const QString& fileName) {
    // Letter case does not matter, so "Job.EXT" counts as old too.
    return SameText(GetFileExtension(fileName, true), u".ext");
}

void PrepareExportDatabase(TMetaDatabase& database) {
    // The connection has to be open before the names can be read. Only names are asked for, which
    // keeps this step light on a large database.
    database.Connect();
    database.LoadTablesAndViews(rfNames);
}

} // namespace morvane
