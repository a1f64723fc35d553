/*
 * Checks that job templates for export, import, dump and BLOB transfer survive storage. A test
 * fills a job, saves it, loads it into a database object that starts out empty, saves that again
 * and compares the two files. Names, texts and separators are picked to be awkward for XML and for
 * lists. Further tests cover hidden passwords, encodings that a template leaves out, and a process
 * killed in the middle of a save.
 */
#include "core/storage/xml_storage.h"
#include "jobs/blob/blob_job.h"
#include "jobs/dump/dump_job.h"
#include "jobs/export/export_template.h"
#include "jobs/import/import_template.h"
#include "metadata/database/saved_query.h"
#include "platform/files/file.h"
#include "support/asa_database.h"
#include "support/kill_support.h"

namespace morvane {
namespace {

using testing::ElementsAre;

class TemplateTest : public testing::Test {
protected:
    /// Saving what was loaded must give the same file.
    void ExpectSameFiles() const {
        EXPECT_EQ(ReadWholeFile(first_).toStdString(), ReadWholeFile(second_).toStdString());
    }

    // The table's name holds quotes, a comma, a space and a dot, and one column's name holds a
    // comma, so a name that is stored without quoting would be split or misread.
    TASATestDatabase db_{
        R"(CREATE TABLE "a ""b"", c.d" (id INTEGER PRIMARY KEY, "x, y" VARCHAR(200), photo LONG BINARY))"};
    TMetaTable& table_ = *db_.Table(R"(a "b", c.d)");
    /// Knows nothing but what a template tells it.
    TOwned<TMetaDatabase> fresh_ = db_.Manager().CreateDatabase();
    TScratchFolder folder_;
    QString first_ = folder_.Path("first");
    QString second_ = folder_.Path("second");
};

TEST_F(TemplateTest, Export) {
    TExportJob job;
    job.ExportType = extJSON;
    job.Directory = "/out/森";
    job.Engine.Options.SkipRecCount = 3;
    TExportItem* item = job.Items.AddFieldContainerItem("a.json", table_);
    // The binary column is left out by default. The next line replaces that list, so photo is
    // exported and a name with a comma is stored as excluded.
    EXPECT_THAT(item->ExcludedFields, ElementsAre("photo"));
    item->ExcludedFields = {"x, y"};
    // An empty line in the middle must not be dropped, and the angle brackets need escaping in
    // XML.
    item->HeaderFooter.Header = {"one", "", "<two>"};
    item->Fields().GetItem(0)->Caption = "Key";
    TMetaQuery* query = db_.Database().GetQueries()->AddNew("q");
    // XML readers turn a raw CR LF into a plain LF, so the line break comes back unchanged only if
    // it is escaped.
    query->SetSQL("SELECT 1 AS a\r\nWHERE 1 < 2");
    job.Items.AddQueryItem("q.json", *query)->Encoding = teUTF16;
    SaveExportTemplate(first_, db_.Database(), job);

    TExportJob loaded;
    // The second pass loads over the first. If loading added items instead of replacing them, the
    // second file would hold four items and not two.
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_THAT(LoadExportTemplate(first_, *fresh_, loaded, [&] { PrepareExportDatabase(*fresh_); }),
                    ElementsAre());
    SaveExportTemplate(second_, *fresh_, loaded);
    ExpectSameFiles();
    // Equal files alone would not show a value that was already lost in the first save, so this
    // compares with the job itself.
    EXPECT_EQ(loaded.Items.GetItem(0)->HeaderFooter, item->HeaderFooter);
}

TEST_F(TemplateTest, ImportHidesPasswordsAndReplacesWhatWasLoadedBefore) {
    TImportJob job;
    job.Items.SetSourceType(itAccess);
    job.Defaults.EmailSettings.Password = "mail secret";
    job.Defaults.SendLog = slOnErrors;
    // Tabs and line breaks are the replacement's very content here. Stored raw in an XML
    // attribute, they would be read back as spaces.
    job.Engine.Replacements().append({"\t", "\r\n", true});
    job.Engine.ODBCOptions() = {u'[', u'\t', {{"q", "SELECT 1"}}};
    job.Engine.Options().AfterEachTableScript = "COMMIT";
    TImportItem* item = job.Items.AddTarget(table_);
    item->SetFileName("in/*.mdb");
    item->SetPassword("file secret");
    item->SetDataSource("Orders");
    item->SetQuoteChar(u'\t');
    item->SetEmptiesTarget(true);
    item->Columns[1].MapValue = "B";
    SaveImportTemplate(first_, db_.Database(), job);
    // Both passwords contain this word, so one search covers the mail and the file password.
    // Further down the file password has to come back in full.
    EXPECT_FALSE(ReadWholeFile(first_).contains("secret"));

    TImportJob loaded;
    const auto load = [&] { LoadImportTemplate(first_, *fresh_, loaded, [&] { PrepareImportDatabase(*fresh_); }); };
    load();
    load();
    SaveImportTemplate(second_, *fresh_, loaded);
    ExpectSameFiles();
    EXPECT_EQ(loaded.Items.GetItem(0)->Source().Password, "file secret");

    TStorageItem root = ReadTemplateTree(first_, "mv_import");
    // Stands for a template edited by hand: a password in plain text is taken as it is.
    root.FindChild("items")->FindChild("item")->Properties().WriteString("password", "PLAIN123");
    WriteTemplateTree(first_, root);
    load();
    EXPECT_EQ(loaded.Items.GetItem(0)->Source().Password, "PLAIN123");
}

TEST_F(TemplateTest, DumpItemsHaveFilesOfTheirOwnAndResolveLate) {
    TSQLDumpJob job(db_.Database());
    job.StatementSyntax = "Oracle";
    job.Items.AddSource(table_)->Mappings().GetItem(1)->Included = false;
    job.Items.AddSource(table_)->InsertBy = 7;
    // Both items dump the same table, and with one name the second would overwrite the first.
    EXPECT_NE(job.Items.GetItem(0)->TargetFileName, job.Items.GetItem(1)->TargetFileName);
    SaveSQLDumpTemplate(first_, db_.Database(), job);

    TSQLDumpJob loaded(*fresh_);
    LoadSQLDumpTemplate(first_, *fresh_, loaded);
    // The sources are not resolved yet at this point, and saving must still write them out as they
    // were loaded.
    SaveSQLDumpTemplate(second_, *fresh_, loaded);
    ExpectSameFiles();
    EXPECT_EQ(loaded.Items.GetItem(0)->GetSource(), nullptr);
    // Loading a dump template takes no callback to prepare the database, unlike export and import,
    // so the sources stay null until this call.
    PrepareSQLDumpDatabase(*fresh_);
    EXPECT_NE(loaded.Items.GetItem(0)->GetSource(), nullptr);
}

TEST_F(TemplateTest, Blobs) {
    TBlobOperationItems job(TableOrViewResolver(db_.Database()));
    TBlobOperationItem* table = job.AddTable(table_);
    // The tags can stand in file names, so the binary column is not among them.
    EXPECT_THAT(table->GetTemplateTags(), ElementsAre("%id%", "%x, y%"));
    // No file name template and no folder have been set so far. With both filled in below, the
    // loaded copy counts as complete.
    EXPECT_FALSE(job.IsComplete());
    table->Filter = "id < 5";
    table->Columns.GetItem(0)->FileNameTemplate = "%id%";
    job.SetDirectory("%root_dir%/%field_name%");
    WriteBlobTemplate(first_, TBlobDirection::Import, db_.Database(), job);

    TBlobOperationItems loaded(TableOrViewResolver(*fresh_));
    ReadBlobTemplate(first_, TBlobDirection::Import, *fresh_, loaded);
    WriteBlobTemplate(second_, TBlobDirection::Import, *fresh_, loaded);
    ExpectSameFiles();
    EXPECT_TRUE(loaded.IsComplete());
}

// Text that the locale's 8-bit page lacks must survive a job whose options were left alone, while a template
// written by hand without an encoding goes on being read in that page.
TEST_F(TemplateTest, NewItemsStartInUTF8AndStoredOnesKeepTheirEncoding) {
    TExportJob exportJob;
    TExportItem* exported = exportJob.Items.AddFieldContainerItem("a.csv", table_);
    TImportJob importJob;
    importJob.Items.SetSourceType(itCSV);
    TImportItem* imported = importJob.Items.AddTarget(table_);
    TSQLDumpJob dumpJob(db_.Database());
    TDataExtractionItem* dumped = dumpJob.Items.AddSource(table_);
    EXPECT_THAT((std::vector{exportJob.DefaultEncoding, exported->Encoding, importJob.Defaults.Encoding(),
                             imported->Source().Encoding, dumped->TargetFileEncoding}),
                testing::Each(teUTF8));

    // A value that is neither the start value of a new item nor the one for templates without an
    // encoding, so the result shows which of the three was used.
    exported->Encoding = exportJob.DefaultEncoding = teUTF16;
    imported->SetEncoding(teUTF16);
    dumped->TargetFileEncoding = teUTF16;
    // Saves and loads the three jobs in turn. They share one file, so each has to be loaded before
    // the next is saved.
    const auto loaded = [&](bool namingNone) {
        const auto save = [&](const auto& write) {
            write();
            if (namingNone) {
                // Takes out the whole attribute with the space before it, for example encoding="1"
                // or default_encoding="1", which leaves a template that names no encoding.
                const QRegularExpression names(R"( (default_)?(encoding|TargetFileEncoding)="\d")");
                folder_.Write("first", QString::fromUtf8(ReadWholeFile(first_)).remove(names).toUtf8());
            }
        };
        save([&] { SaveExportTemplate(first_, db_.Database(), exportJob); });
        TExportJob exportLoaded;
        LoadExportTemplate(first_, *fresh_, exportLoaded, [&] { PrepareExportDatabase(*fresh_); });
        save([&] { SaveImportTemplate(first_, db_.Database(), importJob); });
        TImportJob importLoaded;
        LoadImportTemplate(first_, *fresh_, importLoaded, [&] { PrepareImportDatabase(*fresh_); });
        save([&] { SaveSQLDumpTemplate(first_, db_.Database(), dumpJob); });
        TSQLDumpJob dumpLoaded(*fresh_);
        LoadSQLDumpTemplate(first_, *fresh_, dumpLoaded);
        return std::vector{exportLoaded.DefaultEncoding, exportLoaded.Items.GetItem(0)->Encoding,
                           importLoaded.Items.GetItem(0)->Source().Encoding,
                           dumpLoaded.Items.GetItem(0)->TargetFileEncoding};
    };
    EXPECT_THAT(loaded(false), testing::Each(teUTF16));
    // The jobs loaded into start with UTF-8, so loading has to set the 8-bit page itself when the
    // attribute is missing; leaving the field alone would not do.
    EXPECT_THAT(loaded(true), testing::Each(teAnsi));
}

TEST_F(TemplateTest, AKillWhileSavingLeavesTheOldOrTheNewFile) {
    // Long enough to take several writes.
    const auto save = [&](const QString& fileName, int number) {
        TExportJob job;
        TExportItem* item = job.Items.AddFieldContainerItem("a.csv", table_);
        // Four contents that differ in letter and length, from 100000 times a to 340000 times d,
        // so a cut or mixed file equals none of them.
        item->HeaderFooter.Header = {QString(100000 + number % 4 * 80000, QChar(u'a' + number % 4))};
        SaveExportTemplate(fileName, db_.Database(), job);
    };
    std::vector<QByteArray> versions;
    for (int number = 0; number < 4; ++number) {
        save(second_, number);
        versions.push_back(ReadWholeFile(second_));
    }
    // A whole file has to be there before the first kill, or a kill before any save finished would
    // leave nothing to compare.
    save(first_, 0);

    QSet<QByteArray> seen;
    const int saves = KillWhileSaving(
        30, std::chrono::milliseconds(200), [&](int number) { save(first_, number + 1); },
        [&] {
            const QByteArray left = ReadWholeFile(first_);
            EXPECT_THAT(versions, testing::Contains(left)) << left.size() << " bytes";
            seen += left;
        });
    EXPECT_GT(saves, 30);
    // More than one version must have been found, or the kills would have shown nothing about a
    // file being replaced.
    EXPECT_GT(seen.size(), 1);
    // What the killed processes left behind must not get in the way of a normal save.
    save(first_, 1);
    EXPECT_EQ(ReadWholeFile(first_), versions[1]);
}

} // namespace
} // namespace morvane
