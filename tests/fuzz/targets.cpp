/*
 * Turns a target name into a function that feeds one file to one part of the program, together
 * with the seeds to mutate. CreateFuzzTarget picks the function and, for some targets, first
 * writes seeds of its own into the work folder. An EError that leaves such a function counts as a
 * refusal in the fuzzer's loop, while steps wrapped in Try are refused one by one and the rest of
 * the input still runs. Targets that run statements work on a database file that is replaced for
 * each input.
 */
#include "fuzz/targets.h"

#include "asa/connection/asa_connection_options.h"
#include "core/io/ini_file.h"
#include "core/localization/language_source.h"
#include "core/storage/xml_storage.h"
#include "driver/driver_connection.h"
#include "export/base/doc_ini_file.h"
#include "export/office/xls/xls_export.h"
#include "export/office/xls/xls_pictures.h"
#include "export/writers/rtf_export.h"
#include "gui/start_page/news_feed.h"
#include "import/import_engine.h"
#include "import/options/target_columns.h"
#include "import/readers/doc_import.h"
#include "jobs/application/data_module.h"
#include "jobs/blob/blob_job.h"
#include "jobs/dump/dump_job.h"
#include "jobs/export/export_template.h"
#include "jobs/import/import_template.h"
#include "metadata/connection/eng_query.h"
#include "metadata/data/dataset_metadata.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "platform/data/memory_table.h"
#include "platform/files/file.h"
#include "sqltext/dialects/dialect_writers.h"
#include "sqltext/format/sql_formatter.h"
#include "sqltext/script/statement_parser.h"
#include "tools/query_builder/diagram_storage.h"
#include "tools/query_builder/query_text.h"

#include <QBuffer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace morvane {
namespace {

constexpr int kMostRows = 2000;
/// A reader in a child process costs a fork for each sheet or table, and later rows test nothing new.
constexpr int kMostIsolatedRows = 200;

/// A refusal ends only this step.
void Try(const std::function<void()>& step) {
    // Handlers are tried in order, so a failed assertion is passed on to the fuzzer even if its
    // class derives from EError. With the two swapped it could be swallowed as a refusal.
    try {
        step();
    } catch (const EAssertionFailed&) {
        throw;
    } catch (const EError&) {
    }
}

bool IsReadInChildProcess(TImportType type) {
    return type == itXLS || ImportTypeIsAccess(type);
}

/// One sheet or table of each input: they are all read alike, and each costs the readers in a child process a fork.
void ReadSource(const QString& file) {
    TImportEngine engine;
    TImportSource source{ImportTypeOfFileName(file), file};
    const QStringList parts = engine.ListDataSources(source);
    // bounded(n) yields 0 to n - 1, so the empty list needs its own case. With several parts the
    // pick is random, and feeding the same file again may read another one.
    source.DataSource = parts.isEmpty() ? "/" : parts[QRandomGenerator::global()->bounded(parts.size())];
    const QStringList keys =
        file.endsWith(u".txt") ? QStringList{"0;5", "5;20", "400;3"} : engine.ReadSourceColumns(source, false);
    const std::unique_ptr<TDocImport> reader = engine.OpenReader(source);
    reader->BindColumns(keys);
    const int mostRows = IsReadInChildProcess(source.Type) ? kMostIsolatedRows : kMostRows;
    for (int row = 0; row < mostRows && reader->Next(); ++row) {
        for (qsizetype index = 0; index < keys.size(); ++index)
            reader->Value(index).ToText();
    }
}

// Converts each field of up to 2000 rows to text. A statement that the database refuses does not
// keep the caller from running its next one.
void FetchSome(const TMetaDatabase& database, const QString& select) {
    Try([&] {
        const auto query = database.OpenQuery(select);
        for (int row = 0; row < kMostRows && !query->Eof(); ++row, query->Next()) {
            for (int index = 0; index < query->FieldCount(); ++index)
                query->FieldAsString(index);
        }
    });
}

/// Loads templates against a built-in database with the tables that they name, whatever server they name. The
/// statements that they make run there, so each input gets a fresh copy of it.
class TTemplateReader {
public:
    // Runs the script once to fill pristine_ and disconnects before an input copies the file.
    // After that an input costs a file copy, not another run of the script.
    TTemplateReader(const QString& folder, const QString& script)
        : pristine_(folder + "/templates.db"), copy_(folder + "/template-copy.db") {
        options_->SetEngineName(kBuiltinEngineName);
        options_->SetAutoStartDatabase(true);
        options_->SetLogin("DBA");
        options_->SetPassword("sql");
        options_->SetDatabase(pristine_);
        const TOwned<TMetaDatabase> database = GetDBACoreClassManager().CreateDatabase();
        database->GetConnectionOptions().Assign(*options_);
        database->Connect();
        database->ExecScriptOnHost(QString::fromUtf8(ReadWholeFile(script)));
        database->Disconnect();
        // From here on the shared options name the copy, so each later Assign sends the templates'
        // statements there and leaves pristine_ as the script made it.
        options_->SetDatabase(copy_);
    }

    void operator()(const QString& file) const {
        // QFile::copy does not overwrite, so the last copy has to go first; the empty suffix
        // stands for the database file itself. Side files left from the previous input would
        // belong to a database that no longer exists.
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(copy_ + suffix);
        if (!QFile::copy(pristine_, copy_))
            throw EFileError("Unable to copy " + pristine_);
        const TOwned<TMetaDatabase> database = GetDBACoreClassManager().CreateDatabase();
        const QString kind = QFileInfo(file).suffix();
        // The suffix alone selects the loader. What is left over goes to the blob loader, where
        // "bex" means export and any other suffix import.
        if (kind.startsWith(u"ext"))
            ReadExportTemplate(file, *database);
        else if (kind == u"imtx")
            ReadImportTemplate(file, *database);
        else if (kind == u"sdmpx")
            ReadDumpTemplate(file, *database);
        else
            ReadBlobTemplate(file, kind, *database);
    }

private:
    /// In place of the connection that the template restored.
    void Connect(TMetaDatabase& database) const {
        database.GetConnectionOptions().Assign(*options_);
        database.Connect();
    }

    void ReadExportTemplate(const QString& file, TMetaDatabase& database) const {
        TExportJob job;
        LoadExportTemplate(file, database, job, [&] {
            Connect(database);
            database.LoadTablesAndViews(rfNames);
        });
        // The statements are built outside the Try in FetchSome: an EError while building one ends
        // the input, one while running it ends only that fetch.
        for (const TExportItem* item : job.Items) {
            FetchSome(database, item->GetSelectStatement());
            FetchSome(database, item->GetRecordCountStatement());
        }
    }

    void ReadImportTemplate(const QString& file, TMetaDatabase& database) const {
        TImportJob job;
        LoadImportTemplate(file, database, job, [&] {
            Connect(database);
            database.LoadTablesAndViews(rfNames);
        });
        for (const TImportItem* item : job.Items) {
            item->ResolvedSource();
            for (const TImportTargetColumn& column : item->Columns.Mapped()) {
                QString value = "a b";
                column.Replacements.Apply(value);
            }
        }
    }

    void ReadDumpTemplate(const QString& file, TMetaDatabase& database) const {
        TSQLDumpJob job(database);
        LoadSQLDumpTemplate(file, database, job);
        // This loader takes no callback, so the options are replaced between loading the template
        // and preparing the database.
        database.GetConnectionOptions().Assign(*options_);
        PrepareSQLDumpDatabase(database);
        const TDBACoreClassManager& manager = GetDBACoreClassManager();
        std::unique_ptr<TExtractImp> writer = CreateExtractImp(job.StatementSyntax);
        if (!writer)
            writer = manager.CreateExtractImp(&database.GetConnection());
        const std::unique_ptr<TEngDatasetMetadata> metadata = manager.CreateDatasetMetadata(&database);
        for (const TDataExtractionItem* item : job.Items) {
            Try([&] {
                QBuffer script;
                item->Extract(
                    [&]() -> QIODevice& {
                        script.open(QIODevice::WriteOnly);
                        return script;
                    },
                    *writer, *metadata, database.GetConnection());
            });
        }
    }

    void ReadBlobTemplate(const QString& file, const QString& kind, TMetaDatabase& database) const {
        TBlobOperationItems job(TableOrViewResolver(database));
        // The qualifier is needed: inside the class the member of the same name hides the free
        // function, and the call would not compile without it.
        morvane::ReadBlobTemplate(file, kind == u"bex" ? TBlobDirection::Export : TBlobDirection::Import, database,
                                  job);
        Connect(database);
        LoadBlobSourceTables(database);
        job.IsComplete();
        for (const TBlobOperationItem* table : job) {
            if (!table->GetTable())
                continue;
            table->GetTemplateTags();
            FetchSome(database, table->GetSelectStatement());
            for (const TBlobItem* column : table->Columns)
                job.ExpandDirectory(*table, *column);
        }
    }

    const TOwned<TASAConnectionOptions> options_ = Create<TASAConnectionOptions>();
    const QString pristine_;
    const QString copy_;
};

QStringList StatementsOf(const QString& file) {
    // The separator is exact: GO in capitals, alone between two line feeds. Statements A, B, A
    // become A, B, as the first of each is kept in its place. A file that ends with a separator
    // yields an empty last statement.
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
    // The same file serves all inputs, so it is removed with its side files first. Otherwise the
    // tables of one input would change how the next behaves, and a fault could not be repeated
    // from its input alone.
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

/// The columns of a target table that a map file names.
TImportTargetColumns TargetColumns() {
    // WriteColumnMap relies on this order: its indexes 0, 2 and 3 are order_id, sku and note.
    return {{"order_id", ftInteger}, {"line_no", ftInteger}, {"sku", ftString}, {"note", ftMemo}};
}

void ReadColumnMap(const QString& file) {
    TImportTargetColumns columns = TargetColumns();
    columns.LoadFromFile(file);
    for (const TImportTargetColumn& column : columns.Mapped()) {
        QString value = "Tromsø, 12.50";
        column.Replacements.Apply(value);
    }
    columns.MapByName(columns.Names());
}

QString WriteColumnMap(const QString& folder) {
    TImportTargetColumns columns = TargetColumns();
    columns[0].MapValue = "1";
    columns[0].KeyColumn = true;
    columns[2].MapValue = "Code";
    columns[2].Replacements = {{"-", "", false}, {"x", "X", true}};
    columns[3].MapValue = "3";
    columns[3].EmptyAsNull = false;
    const QString file = folder + "/seed.cmf";
    columns.SaveToFile(file);
    return file;
}

/// Runs a small export with the styles of the file as the stripes of its rows.
void ReadStyles(const QString& file) {
    // The rows hold text outside ASCII, the braces and backslash that are syntax in RTF, an empty
    // text, a negative number and a very large one.
    TMemoryTable table({{"S", ftString, 20}, {"N", ftInteger}, {"F", ftFloat}},
                       {{"Ærø", 1, 1.5}, {"{\\}", 2, -0.25}, {"", 3, 1e300}});
    const auto run = [&](TDocExport& writer) {
        QBuffer output;
        output.open(QIODevice::ReadWrite);
        table.First();
        writer.DataSet = &table;
        writer.CreateWriterAndRun(output);
    };
    TDocExportRTF rtf;
    LoadRTFStyles(file, rtf.Options.StripStyles);
    rtf.Options.StripType = stRow;
    run(rtf);
    TDocExportXLS xls;
    LoadXLSStyles(file, xls.StripStyles);
    // Stripes by column here and by row above, so both kinds get the styles of the file.
    xls.StripType = stCol;
    run(xls);
}

QStringList WriteStyles(const QString& folder) {
    const QString rtfFile = folder + "/seed.rst", xlsFile = folder + "/seed.xst";
    TrtfStyles rtf(2);
    rtf[1] = {.Font = {"Courier New", 12, {.Bold = true}, clRed}, .BackgroundColor = clBlue, .Alignment = talFill};
    SaveRTFStyles(rtfFile, rtf);
    TxlsFormats xls(2);
    ResetCaptionFormat(xls[1]);
    SaveXLSStyles(xlsFile, xls);
    return {rtfFile, xlsFile};
}

void ReadDiagram(const QString& file) {
    TStorageItem item;
    // Refusals by the restorer or the generator leave this function and count; only the parser's
    // are caught below, as SQL made from a mutated diagram need not parse.
    TRealXMLRestorer(file).Restore(item);
    const QString sql = GenerateSQL(RestoreDiagram(item));
    Try([&] { ParseQuery(sql); });
}

QStringList WriteDiagrams(const QString& folder) {
    const QStringList queries = {
        "SELECT c.name, COUNT(*) AS orders FROM customers c LEFT OUTER JOIN orders o ON o.customer_id = c.id "
        "WHERE c.country IN ('NO', 'CH') GROUP BY c.name HAVING COUNT(*) > 1 ORDER BY 2 DESC",
        "SELECT DISTINCT p.sku, p.price * 2 AS twice FROM products p, order_lines l WHERE l.sku = p.sku AND "
        "p.price > (SELECT AVG(price) FROM products) UNION SELECT sku, 0 FROM order_lines"};
    QStringList files;
    for (const QString& query : queries) {
        TStorageItem item("diagram");
        StoreDiagram(ParseQuery(query), item);
        // The size is taken before the name is appended, so the files are seed0.vqb and seed1.vqb.
        // back() below is then the name just added.
        files << folder + QString("/seed%1.vqb").arg(files.size());
        TXMLStorer(files.back()).Store(item);
    }
    return files;
}

/// Looks up every text of a language file, as the forms that it translates would.
void ReadLanguage(const QString& file) {
    ReadLanguageName(file);
    TLanguageSource source;
    source.SetLanguages({{"Fuzzed", file}});
    source.SetActiveLanguage(0);
    // The file is loaded a second time as sections and keys, to learn what to ask the source for.
    const TIniFile texts = TIniFile::Load(file);
    for (const QString& section : texts.SectionNames()) {
        source.HasSection(section);
        for (const QString& key : texts.Keys(section))
            source.Find(section, key);
    }
}

/// The pictures that an XLS export puts on its sheets and behind them, known by their extension. Both decode alike,
/// but for PNG files.
void ReadPicture(const QString& file) {
    const TxlsGraphic picture{file};
    LoadBlip(picture);
    TBiffRecords records;
    AddBackground(records, picture);
}

void ReadNewsFeed(const QString& file) {
    ParseRssFeed(ReadWholeFile(file));
}

} // namespace

// The order of the tests matters: the targets above StartDataModule return without starting it. A
// name that matches none of the tests ends up as the script target.
TFuzzTarget CreateFuzzTarget(const QString& name, const QString& folder, QStringList seeds) {
    if (name == u"source")
        return {ReadSource, seeds};
    if (name == u"database")
        return {[folder](const QString& file) { RunScript(file, folder + "/fuzz.db"); }, seeds};
    if (name == u"columns")
        return {ReadColumnMap, seeds << WriteColumnMap(folder)};
    if (name == u"styles")
        return {ReadStyles, seeds << WriteStyles(folder)};
    if (name == u"language")
        return {ReadLanguage, seeds};
    if (name == u"news")
        return {ReadNewsFeed, seeds};
    if (name == u"pictures")
        return {ReadPicture, seeds};
    const std::shared_ptr<TdmMVCommon> module = StartDataModule(ASAConstants());
    // Puts a share of the module into the function that the target holds. Without it the last
    // shared pointer would go at the return, and the module with it, before the first input is
    // read.
    const auto keep = [module](const std::function<void(const QString&)>& read) {
        return [module, read](const QString& file) { read(file); };
    };
    if (name == u"diagram")
        return {keep(ReadDiagram), seeds << WriteDiagrams(folder)};
    if (name == u"template") {
        // Matches the end of the name only: db.sql is taken out, db.sql.imtx stays a seed. All
        // scripts leave the seeds, but only the first is run.
        const QStringList scripts = seeds.filter(QRegularExpression("\\.sql$"));
        for (const QString& script : scripts)
            seeds.removeAll(script);
        // Copies of the function share one reader, so the pristine database is built once, before
        // the first input.
        const auto reader = std::make_shared<const TTemplateReader>(folder, scripts.value(0));
        return {keep([reader](const QString& file) { (*reader)(file); }), seeds};
    }
    return {keep(ParseScript), seeds};
}

} // namespace morvane
