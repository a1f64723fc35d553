#include "jobs/dump/dump_job.h"

#include "core/storage/storage_binder.h"
#include "jobs/common/template_file.h"
#include "metadata/database/database.h"
#include "metadata/options/connection_options.h"
#include "sqltext/dialects/dialect_writers.h"

namespace morvane {

namespace {

constexpr char kRootName[] = "root";

// `root` is a TOptionStorer or a TOptionRestorer.
void BindDumpTemplate(auto root, auto& database, auto& job) {
    root.BindChild("ConnectionOptions", database.GetConnectionOptions());
    root.BindChild("Items", job.Items);
    root.ChildOrEmpty("Output", [&](auto output) { output.Bind("Directory", job.Directory, job.Directory); });
    if (decltype(root)::Restoring || CreateExtractImp(job.StatementSyntax)) {
        root.ChildOrEmpty("data_script_options",
                          [&](auto options) { options.Bind("statement_syntax", job.StatementSyntax); });
    }
}

} // namespace

void SaveSQLDumpTemplate(const QString& fileName, const TMetaDatabase& database, const TSQLDumpJob& job) {
    TStorageItem root(kRootName);
    BindDumpTemplate(TOptionStorer(root), database, job);
    WriteTemplateTree(fileName, root);
}

void LoadSQLDumpTemplate(const QString& fileName, TMetaDatabase& database, TSQLDumpJob& job) {
    BindDumpTemplate(TOptionRestorer(ReadTemplateTree(fileName, kRootName)), database, job);
}

void PrepareSQLDumpDatabase(TMetaDatabase& database) {
    database.Connect();
    database.LoadDataContainers(rfDetails | rfChildren);
}

} // namespace morvane
