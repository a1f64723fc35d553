#include "platform/system/clock.h"
#include "tools/reports/pdf_report_writer.h"
#include "tools/reports/report_support.h"

namespace morvane {
namespace {

using testing::HasSubstr;

class PdfReport : public testing::Test {
protected:
    QString Generate(TNvObject& source, const QString& name = "report") {
        report_.Source = &source;
        report_.Name = name;
        report_.Path = out_.Path();
        report_.QualifyByNameSpace = db_.Database().QualifyByNameSpace();
        EXPECT_TRUE(report_.Generate(writer_));
        return out_.Path(name + ".pdf");
    }

    // The PDF prints no footer, so no time; a fixed clock keeps two runs alike should that ever change.
    TClockOverride clock_{[] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4)); }};
    TOwned<TTestModule> module_ = CreateFreshTestModule();
    TASATestDatabase db_{QString(kReportedSchema) + "CREATE TABLE \"客户表\" (\"编号\" INTEGER NOT NULL)\nGO\n"};
    TScratchFolder out_;
    TDatabaseReport report_;
    TPDFReportWriter writer_;
};

TEST_F(PdfReport, IsSoundAndHoldsEveryNameAsText) {
    const QString file = Generate(db_.Database());
    KeepForLooking(file, "report.pdf");
    EXPECT_THAT(RunReader("qpdf", {"--check", file}).toStdString(), HasSubstr("No syntax or stream encoding errors"));
    const QString text = RunReader("pdftotext", {"-enc", "UTF-8", file, "-"});
    for (const char* name : {"客户表", "编号", "orders", "customers", "big_orders", "count_orders", "orders_check"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
    // Index pages are not printed; the start page is.
    EXPECT_TRUE(text.contains("Tables"));
}

/// Every word with the height of its box, in the order of the words; where on the pages they stand does not count.
QStringList WordHeights(const QString& boxes) {
    static const QRegularExpression word(R"re(yMin="([0-9.]+)"[^>]*yMax="([0-9.]+)">([^<]*)<)re");
    QStringList words;
    for (auto match = word.globalMatch(boxes); match.hasNext();) {
        const auto found = match.next();
        const double height = found.captured(2).toDouble() - found.captured(1).toDouble();
        words << found.captured(3) + '|' + QString::number(height, 'f', 1);
    }
    words.sort();
    return words;
}

TEST_F(PdfReport, SecondRunPrintsTheSameSizes) {
    const QString first = RunReader("pdftotext", {"-bbox", Generate(db_.Database(), "first"), "-"});
    const QString second = RunReader("pdftotext", {"-bbox", Generate(db_.Database(), "second"), "-"});
    const QStringList words = WordHeights(first);
    EXPECT_GT(words.size(), 100);
    EXPECT_EQ(words, WordHeights(second));
    EXPECT_EQ(report_.PageTitle->Font.Size, 16);
    EXPECT_EQ(report_.Table->Font.Size, 100);
}

TEST_F(PdfReport, ShortPagesShareAPdfPage) {
    TMetaTable* orders = db_.Table("orders");
    ASSERT_TRUE(orders);
    const int pages = RunReader("qpdf", {"--show-npages", Generate(*orders)}).trimmed().toInt();
    int written = 0;
    for (const auto& page : report_.Document.Pages)
        written += page->IsIndex ? 0 : 1;
    EXPECT_GT(written, 3);
    EXPECT_LT(pages, written);
}

TEST_F(PdfReport, NothingRunsPastTheRightMargin) {
    // A table whose columns ask for more than the page, as the foreign keys' do, shares the room instead.
    const QString file = Generate(db_.Database());
    RunReader("pdftoppm", {"-r", "72", "-png", file, out_.Path("page")});
    const QStringList pages = QDir(out_.Path()).entryList({"page*.png"});
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& name : pages) {
        const QImage page(out_.Path(name));
        const int margin = page.width() - MmToPoints(10) + 2;
        int inked = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = margin; x < page.width(); ++x)
                inked += qGray(page.pixel(x, y)) < 200 ? 1 : 0;
        EXPECT_EQ(inked, 0) << name.toStdString();
    }
}

} // namespace
} // namespace morvane
