/*
 * Checks a report definition on its own and then the pages made from it, with no window involved.
 * One shared sample report, a title, a page header, a master band and a detail band, goes through
 * saving and loading, and through PrepareReport with in-memory tables. The expected results are
 * the text lines of a page, so band order, master and detail links and page breaks can be read
 * straight from a string list. Python's XML parser and pdftotext read the written files as well,
 * so a mistake shared by the writer and the reader here would still show.
 */
#include "platform/data/memory_table.h"
#include "support/test_support.h"
#include "tools/designer/report_engine.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QProcess>

namespace morvane {
namespace {

// The top and height are the same for all fields made here, so two of them in one band print as
// one line. Lefts of 20 and 60 with a width of 30 cover 20 to 50 and 60 to 90, without overlap.
TReportObject Field(const QString& name, const QString& dataSet, const QString& field, double left) {
    TReportObject object;
    object.Kind = rkField;
    object.Name = name;
    object.DataSet = dataSet;
    object.Field = field;
    object.Bounds = {left, 1, 30, 6};
    return object;
}

/// A title, a header on every page, customers as master and their orders as detail.
TReportDefinition CustomerOrders() {
    TReportDefinition report;
    TReportObject title;
    title.Name = "Title";
    title.Text = "Customers & <orders>";
    title.Bold = true;
    title.FontSize = 14;
    report.AddBand(bkReportTitle).Objects.push_back(title);
    // Copied from the title, the header keeps its bold type and size 14; just the name and the
    // text change.
    TReportObject header = title;
    header.Name = "Header";
    header.Text = "Order list";
    report.AddBand(bkPageHeader).Objects.push_back(header);
    // The band is filled through the result of AddBand at once, so no reference to it is held when
    // the next call puts the master in front of it.
    report.AddBand(bkDetailData, "orders").Objects = {Field("OrderId", "orders", "ID", 20),
                                                      Field("Total", "orders", "TOTAL", 60)};
    // Added after its detail, the master still stands before it.
    report.AddBand(bkMasterData, "customers").Objects.push_back(Field("Name", "customers", "NAME", 0));
    report.Properties.push_back({"Author", "ann"});
    return report;
}

TEST(ReportDefinition, ReloadsWithTheSameBandsAndObjects) {
    const TReportDefinition report = CustomerOrders();
    ASSERT_EQ(report.Bands.size(), 4u);
    EXPECT_EQ(report.Bands[2].Kind, bkMasterData);
    EXPECT_EQ(report.Bands[3].Kind, bkDetailData);
    EXPECT_EQ(report.Bands[2].Name, "MasterData1");
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    report.Save(out);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    TReportDefinition loaded;
    loaded.Load(in);
    EXPECT_EQ(loaded.DataSetNames(), QStringList({"customers", "orders"}));
    // CustomerOrders sets no data sources, so those of the loaded report are dropped before the
    // two are compared.
    loaded.DataSources.clear();
    EXPECT_TRUE(loaded == report) << bytes.toStdString();

    // Another XML reader sees the same bands, in their order, and the title as it was typed.
    QProcess reader;
    reader.start("/usr/bin/python3",
                 {"-c", "import sys, xml.dom.minidom\n"
                        "doc = xml.dom.minidom.parse(sys.stdin)\n"
                        "print(' '.join(b.getAttribute('name') for b in doc.getElementsByTagName('band')))\n"
                        "print(doc.getElementsByTagName('text')[0].firstChild.data)"});
    ASSERT_TRUE(reader.waitForStarted(60000));
    reader.write(bytes);
    // The parser reads its input to the end; without this close it would wait for more until the
    // timeout.
    reader.closeWriteChannel();
    ASSERT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    // The output ends in a newline, so the split gives a third, empty entry, which mid leaves out.
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).split('\n').mid(0, 2),
              QStringList({"ReportTitle1 PageHeader1 MasterData1 DetailData1", "Customers & <orders>"}));

    QBuffer wrong;
    wrong.setData("<html/>");
    wrong.open(QIODevice::ReadOnly);
    EXPECT_THAT(ErrorOf([&] { loaded.Load(wrong); }), testing::HasSubstr("not a report"));

    // Measures that no page can have are brought within bounds.
    QBuffer odd;
    odd.setData(
        R"(<report paper-width="1e300" paper-height="nan" margin="-5">)"
        R"(<band kind="MasterData" height="1e9"><text size="0" left="-3" width="inf">x</text></band></report>)");
    odd.open(QIODevice::ReadOnly);
    TReportDefinition bounded;
    bounded.Load(odd);
    // The huge width just has to stay within the limit, while nan and inf, which cannot be clamped
    // by size, must end as the fixed values 297 and 40.
    EXPECT_LE(bounded.PaperWidth, 5000);
    EXPECT_EQ(bounded.PaperHeight, 297);
    EXPECT_EQ(bounded.Margin, 0);
    ASSERT_EQ(bounded.Bands.size(), 1u);
    EXPECT_LE(bounded.Bands[0].Height, 5000);
    ASSERT_EQ(bounded.Bands[0].Objects.size(), 1u);
    EXPECT_EQ(bounded.Bands[0].Objects[0].FontSize, 1);
    EXPECT_EQ(bounded.Bands[0].Objects[0].Bounds.left(), 0);
    EXPECT_EQ(bounded.Bands[0].Objects[0].Bounds.width(), 40);
    // The refused load of the html text above left the report with the bands it had.
    EXPECT_EQ(loaded.Bands.size(), 4u);
}

TEST(ReportEngine, DetailRowsFollowTheirMaster) {
    TMemoryTable customers(
        {{"ID", ftInteger}, {"NAME", ftWideString, 20}},
        {{TValue(qint64(1)), TValue("Ann")}, {TValue(qint64(2)), TValue("Bob")}, {TValue(qint64(3)), TValue("Cid")}});
    TMemoryTable orders({{"ID", ftInteger}, {"CUSTOMER", ftInteger}, {"TOTAL", ftInteger}},
                        {{TValue(qint64(10)), TValue(qint64(1)), TValue(qint64(100))},
                         {TValue(qint64(11)), TValue(qint64(2)), TValue(qint64(200))},
                         {TValue(qint64(12)), TValue(qint64(1)), TValue(qint64(300))}});
    // The sources point to the tables instead of owning them, so both tables must outlive the call
    // that reads them. The link pairs ID of the customers with CUSTOMER of the orders.
    const std::vector<TReportDataSource> sources = {{"customers", &customers},
                                                    {"orders", &orders, {{"customers", {"ID"}, {"CUSTOMER"}}}}};
    const TPreparedReport prepared = PrepareReport(CustomerOrders(), sources);
    ASSERT_EQ(prepared.PageCount(), 1);
    // Ann has ID 1 and takes orders 10 and 12, passing over 11, which is Bob's. Cid has no orders
    // and is still printed.
    EXPECT_EQ(prepared.PageLines(0),
              QStringList({"Customers & <orders>", "Order list", "Ann", "10 100", "12 300", "Bob", "11 200", "Cid"}));
    const QImage page = prepared.Picture(0, 2);
    EXPECT_EQ(page.width(), 420);
    if (qEnvironmentVariableIsSet("MORVANE_SCREENSHOTS"))
        page.save(QDir(qEnvironmentVariable("MORVANE_SCREENSHOTS")).filePath("report_preview.png"));

    // Without the link every order follows every customer.
    const TPreparedReport unlinked = PrepareReport(CustomerOrders(), {{"customers", &customers}, {"orders", &orders}});
    // Three customers with the same three orders below them print order 10 three times.
    EXPECT_EQ(unlinked.PageLines(0).count("10 100"), 3);
}

TEST(ReportEngine, PagesBreakWithTheirHeader) {
    std::vector<TRow> rows;
    for (int index = 0; index < 60; ++index)
        rows.push_back({TValue(qint64(index)), TValue(QString("name %1").arg(index))});
    TMemoryTable customers({{"ID", ftInteger}, {"NAME", ftWideString, 20}}, rows);
    TReportDefinition report = CustomerOrders();
    report.AddBand(bkPageFooter).Objects.push_back({.Name = "Footer", .Text = "end of page"});
    // No source is given for the orders, so the detail band of the sample report has nothing to
    // read.
    const TPreparedReport prepared = PrepareReport(report, {{"customers", &customers}});
    ASSERT_EQ(prepared.PageCount(), 3);
    QStringList names;
    for (int page = 0; page < prepared.PageCount(); ++page) {
        QStringList lines = prepared.PageLines(page);
        EXPECT_EQ(lines.count("Order list"), 1) << page;
        EXPECT_EQ(lines.last(), "end of page") << page;
        names += lines.filter("name ");
    }
    // Sixty names in counting order across three pages mean that no row is lost, doubled or moved
    // at a page break.
    ASSERT_EQ(names.size(), 60);
    for (int index = 0; index < 60; ++index)
        EXPECT_EQ(names[index], QString("name %1").arg(index));

    // Printing puts the same pages on paper; a PDF printer stands in for one.
    const TScratchFolder out;
    {
        // The inner block destroys the writer before pdftotext opens the file.
        QPdfWriter printer(out.Path("printed.pdf"));
        prepared.Print(printer, out.Path("printed.pdf"));
    }
    QProcess reader;
    reader.start("pdftotext", {"-layout", out.Path("printed.pdf"), "-"});
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_EQ(text.count("end of page"), 3);
    EXPECT_TRUE(text.contains("name 59"));
}

} // namespace
} // namespace morvane
