/*
 * Drives the progress frames of an export, an import and a SQL dump by hand, with no transfer
 * running, and reads back what their labels show. Each test feeds its frame a row number, an
 * optional property suite and an elapsed time, then compares label texts looked up by name. The
 * screenshots are taken between the updates and the last checks.
 */
#include "core/storage/storage_item.h"
#include "pages/dump/dump_progress.h"
#include "pages/export/export_progress.h"
#include "pages/import/import_progress.h"
#include "pages/page_test.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using TTransferProgressTest = TPageTest;

TEST_F(TTransferProgressTest, AnExportShowsItsSpeedInWholeSeconds) {
    TfrmExportProgress frame("Exporting...");
    frame.SetSource("DBA.orders", 3);
    frame.SetTarget("/out/orders.csv");
    frame.UpdateProgress(700, nullptr, 600ms);
    EXPECT_EQ(Text(frame, "laSpeedValue"), "700 rows/sec");
    // The expected 1250 is 2500 / 2, so 2400 ms count as two whole seconds; the exact time would
    // give 1041. The 600 ms above count as one.
    frame.UpdateProgress(2500, nullptr, 2400ms);
    EXPECT_EQ(Text(frame, "laSpeedValue"), "1250 rows/sec");
    // A total of -1 means that it is not known, and the label shows the count alone.
    frame.SetRows(5, -1);
    EXPECT_EQ(Text(frame, "laExportedValue"), "5");
    frame.SetRows(5, 120);
    EXPECT_EQ(Text(frame, "laExportedValue"), "5 of 120");
    ShowActive(frame);
    EXPECT_EQ(Text(frame, "laTarget"), "/out/orders.csv");
    Screenshots(frame, "export_progress");
}

TEST_F(TTransferProgressTest, AnImportKeepsItsCountersAndItsFileName) {
    TfrmImportProgress frame("Importing...");
    ShowActive(frame);
    // Forty times "/folder" makes 280 characters, more than the label can show: it must cut within
    // the path and still end in the file name.
    frame.SetSource(QString("/folder").repeated(40) + "/orders.csv", itCSV);
    frame.SetTarget("DBA.orders", 3);
    TPropertySuite info;
    // Five billion does not fit into 32 bits, so the counter must stay 64 bits wide from the suite
    // to the label.
    info.WriteInteger("Processed", 5'000'000'000);
    frame.UpdateProgress(1, &info, 1s);
    // A report without a suite moves the time on but must leave the counters of the last suite
    // standing.
    frame.UpdateProgress(2, nullptr, 90min);
    Screenshots(frame, "import_progress");
    EXPECT_EQ(Text(frame, "laProcessedValue"), "5000000000");
    EXPECT_EQ(Text(frame, "laTimeValue"), "1:30:00");
    EXPECT_TRUE(Text(frame, "laSource").contains("...") && Text(frame, "laSource").endsWith("/orders.csv"));
    frame.Reset();
    EXPECT_EQ(Text(frame, "laProcessedValue"), "0");
}

TEST_F(TTransferProgressTest, ADumpTakesItsPlacesFromTheReports) {
    TfrmSQLDumpProgress frame("Generating SQL Dump...");
    ShowActive(frame);
    TPropertySuite info;
    info.WriteString("DataSourceName", "orders");
    info.WriteInteger("DataSourceImageIndex", 3);
    info.WriteString("TargetFileName", "/out/orders.sql");
    frame.UpdateProgress(7, &info, 1s);
    // The expected count stays 7, from the report that brought a suite; this one only brings the
    // time to 00:01:01.
    frame.UpdateProgress(9, nullptr, 61s);
    Screenshots(frame, "dump_progress");
    EXPECT_EQ((QStringList{Text(frame, "laSource"), Text(frame, "laTarget"), Text(frame, "laProcessedValue"),
                           Text(frame, "laTimeValue")}),
              (QStringList{"orders", "/out/orders.sql", "7", "00:01:01"}));
    frame.SetDataSourceVisible(false);
    EXPECT_FALSE(frame.IsDataSourceVisible() || Child<QLabel>(frame, "laSource").isVisible());
}

} // namespace
} // namespace morvane
