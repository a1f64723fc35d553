/*
 * Runs export, dump, BLOB and import operations against a table of five rows and checks which
 * files and rows are left after a cancel, a script error or a source that does not fit. A test
 * fills a job, wraps it in an operation and either executes it directly or lets the fixture cancel
 * it from inside the progress callback. The sorter test at the end stands apart and needs no
 * database.
 */
#include "core/io/files.h"
#include "core/io/logger.h"
#include "jobs/blob/blob_operation.h"
#include "jobs/dump/dump_operation.h"
#include "jobs/export/export_operation.h"
#include "jobs/import/import_operation.h"
#include "jobs/import/topological_sorter.h"
#include "operations/blob_transfer.h"
#include "platform/files/file.h"
#include "support/asa_database.h"

namespace morvane {
namespace {

using testing::ElementsAre;

class OperationTest : public testing::Test {
protected:
    /// Cancels at the first report of that many rows.
    static void RunUntilRow(ICancellableOperation& operation, qint64 row) {
        // The handler stays installed after the run, so a later call has to replace it. A row that
        // is never reported, such as -1, gives a full run.
        operation.OnProgress = [row](ICancellableOperation& sender, qint64 position, const TPropertySuite*) {
            if (position == row)
                sender.Cancel();
        };
        operation.Execute();
    }

    QStringList Files() const { return ListFolder(out_, fekFiles); }

    // Rows 1 to 5, with one byte in each binary column; tests tell an untouched row by that
    // length.
    TASATestDatabase db_{"CREATE TABLE t (id INTEGER PRIMARY KEY, a LONG BINARY, b VARBINARY(9))\nGO\n"
                         "INSERT INTO t SELECT row_num, 0x01, 0x02 FROM sa_rowgenerator(1, 5)"};
    TMetaTable& table_ = *db_.Table("t");
    TScratchFolder folder_;
    QString out_ = folder_.Path("out/");
};

TEST_F(OperationTest, ACancelledExportEndsItsFileAndStartsNoOther) {
    TExportJob job;
    job.ExportType = extCSV;
    job.Directory = out_;
    job.Items.AddFieldContainerItem("1.csv", table_);
    job.Items.AddFieldContainerItem("2.csv", table_);
    TMVExportOperation operation(db_.Connection(), job, GetNullLogger());
    QStringList events;
    operation.OnItemStarted = [&](TExportItem&, qint64 count) { events << QString::number(count); };
    operation.OnItemFinished = [&](TExportItem& item) { events << item.FileName; };
    operation.OnFinished = [&] { events << "end"; };
    RunUntilRow(operation, 2);
    // The 5 is the row count given when the first item starts. A second item would add another 5
    // and "2.csv". The cancelled item still gets its finish event, ahead of the end of the
    // operation.
    EXPECT_THAT(events, ElementsAre("5", "1.csv", "end"));
    // The cancel comes while row 2 is reported, and that row is still in the file, with its line
    // end.
    EXPECT_EQ(ReadWholeFile(out_ + "1.csv"), "\"id\"\r\n1\r\n2\r\n");
}

TEST_F(OperationTest, ACancelledDumpEndsWithItsCommit) {
    TSQLDumpJob job(db_.Database());
    job.Directory = out_;
    job.Items.AddSource(table_);
    // The same table twice, so that a second file would appear if the cancel stopped one item and
    // not the whole dump.
    job.Items.AddSource(table_);
    TMultiSourceSQLDumpOperation operation(db_.Database(), job, GetNullLogger());
    RunUntilRow(operation, 1);
    EXPECT_THAT(Files(), ElementsAre("t.sql"));
    EXPECT_EQ(ReadWholeFile(out_ + "t.sql").count("INSERT"), 1);
    EXPECT_TRUE(ReadWholeFile(out_ + "t.sql").contains("COMMIT"));
}

TEST_F(OperationTest, ACancelledBlobJobTouchesNoLaterColumn) {
    TBlobOperationItems job(TableOrViewResolver(db_.Database()));
    job.RootDirectory = out_;
    // Gives the names a1 to a5 and b1 to b5, so a file name shows both its column and its row.
    for (TBlobItem* column : job.AddTable(table_)->Columns)
        column->FileNameTemplate = column->Name + "%id%";
    TMVTransferBLOBOperation operation(db_.Connection(), job, TBlobDirection::Export);
    RunUntilRow(operation, 2);
    EXPECT_THAT(Files(), ElementsAre("a1", "a2"));
    // The same operation runs again, so the earlier cancel must not stick: 2 columns times 5 rows
    // make 10 files.
    RunUntilRow(operation, -1);
    EXPECT_EQ(Files().size(), 10);
}

TEST_F(OperationTest, AnEditableDatasetTakesTheDefaultFileWhereARowHasNone) {
    ReplaceFile(folder_.Path("2"), "own");
    ReplaceFile(folder_.Path("default"), "default");
    TQueryDataSet rows(&db_.Connection().Driver(), "SELECT * FROM t WHERE id < 3");
    rows.Open();
    TImportBLOBOperation(rows, "%id%", "a", folder_.Path({}), folder_.Path("default")).Execute();
    // Row 1 has no file named "1" and takes the 7 bytes of "default", row 2 takes the 3 bytes of
    // "own", and row 3 lies outside the dataset and keeps its single byte.
    EXPECT_THAT(db_.Rows("SELECT LENGTH(a) FROM t WHERE id < 4 ORDER BY id"), ElementsAre("7", "3", "1"));
}

TEST_F(OperationTest, ImportScriptsRunAfterACancelButNotAfterARefusedError) {
    ReplaceFile(folder_.Path("in.csv"), "6\n7\n8\n");
    TImportJob job;
    job.Defaults.UseDataLoader = false;
    job.Items.SetSourceType(itCSV);
    TImportItem* item = job.Items.AddTarget(table_);
    item->SetFileName(folder_.Path("in.csv"));
    item->MapByPosition();
    // Fails because there is no such table, which brings the run to the script error handler
    // before any row is read.
    job.Engine.Options().BeforeImportScript = "DROP TABLE nothing";
    job.Engine.Options().AfterImportScript = "DELETE FROM t WHERE id < 6";
    TMVImportOperation operation(db_.Database(), job, GetNullLogger());
    operation.MayOpenLog = false;

    operation.OnScriptError = [](const QString&, bool& goOn) { goOn = false; };
    operation.Execute();
    // Had the closing script run after the refusal, it would have deleted rows 1 to 5.
    EXPECT_EQ(db_.Rows("SELECT id FROM t").size(), 5);

    operation.OnScriptError = nullptr;
    RunUntilRow(operation, 1);
    // Without a handler the run goes on after the error. Row 6 is imported, the cancel keeps 7 and
    // 8 out, and the closing script still removes 1 to 5.
    EXPECT_THAT(db_.Rows("SELECT id FROM t"), ElementsAre("6"));
    EXPECT_EQ(operation.ErrorCount(), 1);
}

TEST_F(OperationTest, ASourceThatLacksAMappedColumnLeavesTheOldRows) {
    ReplaceFile(folder_.Path("in.xml"), R"(<rows><row key="6"/></rows>)");
    TImportJob job;
    job.Items.SetSourceType(itXML);
    TImportItem* item = job.Items.AddTarget(table_);
    item->SetFileName(folder_.Path("in.xml"));
    item->SetDataSource("/");
    // The target is to be emptied first, so the missing column has to be noticed before the
    // delete, or the old rows would be gone with nothing to replace them.
    item->SetEmptiesTarget(true);
    TMVImportOperation operation(db_.Database(), job, GetNullLogger());
    operation.MayOpenLog = false;

    item->Columns[0].MapValue = "id";
    operation.Execute();
    EXPECT_EQ(operation.ErrorCount(), 1);
    EXPECT_EQ(db_.Rows("SELECT id FROM t").size(), 5);

    item->Columns[0].MapValue = "key";
    operation.Execute();
    EXPECT_THAT(db_.Rows("SELECT id FROM t"), ElementsAre("6"));
}

TEST(TopologicalSorter, BreaksACycleAndKeepsTheEdgesAroundIt) {
    TTopologicalSorter sorter(6);
    for (const auto& [from, to] : {std::pair{1, 0}, {1, 2}, {2, 3}, {3, 1}, {4, 2}, {5, 5}})
        sorter.AddEdge(from, to);
    // The cycle 1, 2, 3 is broken by giving up the edge from 1 to 2. The others hold: 4 before 2,
    // 2 before 3, 3 before 1, 1 before 0. The edge from 5 to itself does not keep 5 out of the
    // result.
    EXPECT_THAT(sorter.Sort(), ElementsAre(4, 5, 2, 3, 1, 0));
}

} // namespace
} // namespace morvane
