#include "fuzz/targets.h"

#include "import/import_engine.h"
#include "import/readers/doc_import.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "platform/driver/driver_connection.h"
#include "platform/files/file.h"
#include "sqltext/format/sql_formatter.h"
#include "sqltext/script/statement_parser.h"
#include "wizard/jobs/application/data_module.h"
#include "wizard/jobs/blob/blob_job.h"
#include "wizard/jobs/dump/dump_job.h"
#include "wizard/jobs/export/export_template.h"
#include "wizard/jobs/import/import_template.h"

#include <QFileInfo>

namespace morvane {
namespace {

constexpr int kMostRows = 2000;

/// A refusal ends only this step.
void Try(const std::function<void()>& step) {
    try {
        step();
    } catch (const EAssertionFailed&) {
        throw;
    } catch (const EError&) {
    }
}

void ReadSource(const QString& file) {
    TImportEngine engine;
    TImportSource source{ImportTypeOfFileName(file), file};
    const QStringList parts = engine.ListDataSources(source);
    for (const QString& part : parts.isEmpty() ? QStringList{"/"} : parts.mid(0, 4)) {
        source.DataSource = part;
        const QStringList keys =
            file.endsWith(u".txt") ? QStringList{"0;5", "5;20", "400;3"} : engine.ReadSourceColumns(source, false);
        const std::unique_ptr<TDocImport> reader = engine.OpenReader(source);
        reader->BindColumns(keys);
        for (int row = 0; row < kMostRows && reader->Next(); ++row) {
            for (qsizetype index = 0; index < keys.size(); ++index)
                reader->Value(index).ToText();
        }
    }
}

/// Templates name any server at all, so they are read without connecting.
void ReadTemplate(const QString& file) {
    const auto database = GetDBACoreClassManager().CreateDatabase();
    const QString kind = QFileInfo(file).suffix();
    const auto stayOffline = [] {};
    if (kind.startsWith(u"ext")) {
        TExportJob job;
        LoadExportTemplate(file, *database, job, stayOffline);
    } else if (kind == u"imtx") {
        TImportJob job;
        LoadImportTemplate(file, *database, job, stayOffline);
    } else if (kind == u"sdmpx") {
        TSQLDumpJob job(*database);
        LoadSQLDumpTemplate(file, *database, job);
    } else {
        TBlobOperationItems job(TableOrViewResolver(*database));
        ReadBlobTemplate(file, kind == u"bex" ? TBlobDirection::Export : TBlobDirection::Import, *database, job);
    }
}

QStringList StatementsOf(const QString& file) {
    QStringList statements = QString::fromUtf8(ReadWholeFile(file)).split("\nGO\n");
    // Hashing a password is slow on purpose: hundreds of copies of one GRANT would look like a hang.
    statements.removeDuplicates();
    return statements;
}

void ParseScript(const QString& file) {
    Try([&] {
        GetDBACoreClassManager().CreateStatementParser(nullptr)->ParseText(QString::fromUtf8(ReadWholeFile(file)));
    });
    for (QString& statement : StatementsOf(file))
        TDBASQLFormatter().FormatText(statement);
}

void RunScript(const QString& file, const QString& databaseFile) {
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(databaseFile + suffix);
    TDriverConnection connection({.EngineName = kBuiltinEngineName,
                                  .Database = databaseFile,
                                  .User = "DBA",
                                  .Password = "sql",
                                  .Properties = {"ASTART=YES"}});
    connection.Connect();
    for (const QString& statement : StatementsOf(file)) {
        Try([&] {
            const auto cursor = connection.Open(statement, {});
            TRow row;
            for (int count = 0; count < kMostRows && cursor->Fetch(row);)
                ++count;
        });
    }
}

} // namespace

TFuzzTarget CreateFuzzTarget(const QString& name, const QString& folder) {
    if (name == u"source")
        return ReadSource;
    if (name == u"database")
        return [folder](const QString& file) { RunScript(file, folder + "/fuzz.db"); };
    const std::shared_ptr<TdmMVCommon> module = StartDataModule(ASAConstants());
    return [module, read = name == u"template" ? ReadTemplate : ParseScript](const QString& file) { read(file); };
}

} // namespace morvane
