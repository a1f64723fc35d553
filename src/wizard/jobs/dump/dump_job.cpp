/*
 * Saves a SQL dump job with its connection options to a template and loads it back. Loading fills
 * in the options and the job but does not connect; PrepareSQLDumpDatabase does that and then loads
 * the tables.
 */
#include "wizard/jobs/dump/dump_job.h"

#include "metadata/database/database.h"
#include "metadata/options/connection_options.h"
#include "sqltext/dialects/dialect_writers.h"
#include "wizard/jobs/common/template_file.h"

namespace morvane {

namespace {

// Without the "mv_" prefix, this name lets ReadTemplateTree turn away the templates of the jobs
// that do carry it.
constexpr char kRootName[] = "root";

} // namespace

void SaveSQLDumpTemplate(const QString& fileName, const TMetaDatabase& database, const TSQLDumpJob& job) {
    TStorageItem root(kRootName);
    database.GetConnectionOptions().Store(root.AddChild("ConnectionOptions"));
    job.Items.Store(root.AddChild("Items"));
    root.AddChild("Output").Properties().Add("Directory", job.Directory);
    // A syntax for which no writer can be created is not stored, and loading such a template gives
    // an empty syntax.
    if (CreateExtractImp(job.StatementSyntax))
        root.AddChild("data_script_options").Properties().Add("statement_syntax", job.StatementSyntax);
    WriteTemplateTree(fileName, root);
}

void LoadSQLDumpTemplate(const QString& fileName, TMetaDatabase& database, TSQLDumpJob& job) {
    const TStorageItem root = ReadTemplateTree(fileName, kRootName);
    RestoreChild(database.GetConnectionOptions(), root, "ConnectionOptions");
    RestoreChild(job.Items, root, "Items");
    // The job's present directory is the fallback, whereas the syntax below falls back to empty
    // text and so does not keep its old value.
    job.Directory = root.ChildOrEmpty("Output").Properties().ReadString("Directory", job.Directory);
    job.StatementSyntax = root.ChildOrEmpty("data_script_options").Properties().ReadString("statement_syntax");
}

void PrepareSQLDumpDatabase(TMetaDatabase& database) {
    database.Connect();
    database.LoadDataContainers(rfDetails | rfChildren);
}

} // namespace morvane
