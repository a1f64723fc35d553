// Loads a template as the console does and saves it again, as the wizards would:
//   resave_template KIND IN OUT     KIND is export, import, dump, blob_export or blob_import
// Export and import templates connect to their database, so that their sources are found.

#include "asa/dialect/asa_class_manager.h"
#include "jobs/blob/blob_job.h"
#include "jobs/dump/dump_job.h"
#include "jobs/export/export_template.h"
#include "jobs/import/import_template.h"
#include "metadata/database/database.h"
#include "operations/source_objects.h"
#include "platform/errors.h"

#include <QCoreApplication>

#include <iostream>

using namespace morvane;

namespace {

void Resave(const QString& kind, const QString& in, const QString& out, TMetaDatabase& database) {
    if (kind == "export") {
        TExportJob job;
        LoadExportTemplate(in, database, job, [&] { PrepareExportDatabase(database); });
        SaveExportTemplate(out, database, job);
    } else if (kind == "import") {
        TImportJob job;
        LoadImportTemplate(in, database, job, [&] { PrepareImportDatabase(database); });
        SaveImportTemplate(out, database, job);
    } else if (kind == "dump") {
        TSQLDumpJob job(database);
        LoadSQLDumpTemplate(in, database, job);
        SaveSQLDumpTemplate(out, database, job);
    } else if (kind == "blob_export" || kind == "blob_import") {
        const TBlobDirection direction = kind == "blob_export" ? TBlobDirection::Export : TBlobDirection::Import;
        TBlobOperationItems job(TableOrViewResolver(database));
        ReadBlobTemplate(in, direction, database, job);
        WriteBlobTemplate(out, direction, database, job);
    } else {
        throw EError("Unknown kind of template: " + kind);
    }
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::cerr << "usage: resave_template KIND IN OUT\n";
        return 2;
    }
    const TOwned<TASAClassManager> manager = Create<TASAClassManager>();
    const TOwned<TMetaDatabase> database = manager->CreateDatabase();
    try {
        Resave(arguments[1], arguments[2], arguments[3], *database);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
