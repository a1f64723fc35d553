/*
 * Generates whole HTML reports from a real database into a scratch folder and checks the pages,
 * style sheet and pictures on disk. The fixture's Generate points the report at a source object
 * and lets the HTML writer produce the files, which the tests then read back as text. The choice
 * of object kinds stays in the report between runs, so one test can generate twice with different
 * choices.
 */
#include "tools/reports/html_report_writer.h"
#include "tools/reports/report_kind_list.h"
#include "tools/reports/report_support.h"

namespace morvane {
namespace {

using testing::HasSubstr;
using testing::Not;

// The report keeps a pointer to its source. It is declared after the database and so is destroyed
// before it.
class HtmlReport : public testing::Test {
protected:
    std::string Read(const QString& name) const { return out_.Read(name).toStdString(); }
    // Sets the source and the target anew on each call but leaves the kinds and the events of the
    // report as the test has set them. The result is that of the report itself, false for a
    // cancelled run.
    bool Generate(TNvObject& source) {
        report_.Source = &source;
        report_.Name = "start";
        report_.Path = out_.Path();
        report_.QualifyByNameSpace = db_.Database().QualifyByNameSpace();
        return report_.Generate(writer_);
    }

    TOwned<TTestModule> module_ = CreateFreshTestModule();
    TASATestDatabase db_{kReportedSchema};
    TScratchFolder out_;
    TDatabaseReport report_;
    THTMLReportWriter writer_;
};

TEST_F(HtmlReport, WritesLinkedPagesOfEveryKind) {
    ASSERT_TRUE(Generate(db_.Database()));
    KeepForLooking(out_.Path(), "html_report");
    const std::string css = Read("style.css");
    EXPECT_THAT(css, HasSubstr(".PageTitle {font-family: Courier New; font-size: 16pt;font-weight: bold; "
                               "color: #333399;}\r\n"));
    EXPECT_THAT(css, HasSubstr("a:hover {color: #3366FF;}"));
    EXPECT_THAT(css, HasSubstr("text-decoration: none;"));
    // Comparing with an empty list, and not just asking whether there are any, prints the broken
    // links when the check fails.
    EXPECT_EQ(BrokenLinks(out_.Path()), QStringList());

    const std::string start = Read("start.html");
    EXPECT_THAT(start, HasSubstr("charset=utf-8"));
    EXPECT_THAT(start, HasSubstr("href=\"style.css\""));
    for (const char* folder : {"Tables", "Views", "Procedures", "Users"}) {
        EXPECT_THAT(start, HasSubstr(QString("href=\"%1/Index.html\"").arg(folder).toStdString())) << folder;
        EXPECT_TRUE(QFileInfo::exists(out_.Path(QString(folder) + "/Index.html"))) << folder;
    }
    for (const char* picture : {"yes.gif", "prev.gif", "chapter.gif", "next.gif"})
        EXPECT_TRUE(QFileInfo::exists(out_.Path(QString("Images/") + picture))) << picture;

    const std::string index = Read("Tables/Index.html");
    // Index pages lie one folder below the start page, so their links have to go up one level,
    // while start.html names the style sheet directly.
    EXPECT_THAT(index, HasSubstr("href=\"../style.css\""));
    EXPECT_THAT(index, HasSubstr("href=\"../start.html\""));
    EXPECT_THAT(index, HasSubstr("What &lt;customers&gt; buy"));
    // The two checks belong together: the escaped form must be there, and the raw one must appear
    // nowhere, since a browser would take it for a tag.
    EXPECT_THAT(index, Not(HasSubstr("<customers>")));
    EXPECT_THAT(index, HasSubstr("</tr>\r\n"));
}

TEST_F(HtmlReport, ObjectPagesShowSubObjectsAndDefinition) {
    ASSERT_TRUE(Generate(db_.Database()));
    // The wildcards leave open what else the file name holds around the table's name. The size is
    // checked before the first entry is used.
    QStringList pages = QDir(out_.Path("Tables")).entryList({"*orders*.html"});
    ASSERT_EQ(pages.size(), 1);
    const std::string orders = Read("Tables/" + pages[0]);
    EXPECT_THAT(orders, HasSubstr("orders_check"));
    EXPECT_THAT(orders, HasSubstr("orders_total"));
    EXPECT_THAT(orders, HasSubstr("customers"));
    EXPECT_THAT(orders, HasSubstr("Definition:"));
    EXPECT_THAT(orders, HasSubstr("<div class=\"Definition\">"));
    // The quotes of the SQL definition must be escaped like any other text on the page.
    EXPECT_THAT(orders, HasSubstr("&quot;customer&quot;"));
    EXPECT_THAT(orders, HasSubstr("src=\"../Images/yes.gif\""));
}

TEST_F(HtmlReport, EmptyKindGetsNoIndexPage) {
    ASSERT_TRUE(Generate(db_.Database()));
    const std::string start = Read("start.html");
    // Events and remote servers are kinds of the dialect, but there are none.
    EXPECT_THAT(start, HasSubstr("<font  class=\"DatabaseName\">Events</font>&nbsp;<font  class=\"DatabaseName\">("
                                 "</font><font  class=\"DatabaseName\">0</font>"));
    // The kind is still listed with its count of 0, but without a link, because there is no page
    // to lead to.
    EXPECT_THAT(start, Not(HasSubstr("Events/Index.html")));
    const QStringList folders = QDir(out_.Path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_FALSE(folders.contains("Events"));
    EXPECT_FALSE(folders.contains("Remote servers"));
}

TEST_F(HtmlReport, KindTickedAgainComesBack) {
    TReportKindList kinds;
    kinds.SetSourceObject(&db_.Database());
    kinds.LoadChecks(report_.NoPageKinds, report_.ExcludedKinds);
    // A reference, so the rows read further down show the changes made by SetSelected and
    // SetIndivPage.
    const auto& rows = kinds.Rows();
    const auto tables = std::ranges::find(rows, QString("Tables"), &TReportKindRow::Caption);
    ASSERT_NE(tables, rows.end());
    // The setters take the position of a row, so the iterator is turned into an index.
    const int row = int(tables - rows.begin());
    EXPECT_TRUE(std::ranges::none_of(rows, [](const auto& kind) { return kind.Caption == "Saved queries"; }));

    // Leaving out a kind also takes away its individual pages, as there would be nothing to put on
    // them.
    kinds.SetSelected(row, false);
    EXPECT_FALSE(rows[row].IndivPage);
    // The ticks reach the report only through this call, so it has to come before Generate.
    kinds.StoreChecks(report_.NoPageKinds, report_.ExcludedKinds);
    ASSERT_TRUE(Generate(db_.Database()));
    // Also proves that the folder holds no such page yet, so the one found after the second run
    // must come from that run.
    EXPECT_FALSE(QFileInfo::exists(out_.Path("Tables/Index.html")));
    EXPECT_TRUE(QFileInfo::exists(out_.Path("Views/Index.html")));

    // The reverse direction: asking for individual pages selects the kind again, without a call of
    // SetSelected.
    kinds.SetIndivPage(row, true);
    EXPECT_TRUE(rows[row].Selected);
    kinds.StoreChecks(report_.NoPageKinds, report_.ExcludedKinds);
    ASSERT_TRUE(Generate(db_.Database()));
    EXPECT_TRUE(QFileInfo::exists(out_.Path("Tables/Index.html")));
    EXPECT_TRUE(Read("Tables/Index.html").find("customers") != std::string::npos);
}

TEST_F(HtmlReport, ReportOfOneObjectStartsOnItsPage) {
    TMetaTable* orders = db_.Table("orders");
    ASSERT_TRUE(orders);
    // The start page keeps its name but now shows the table itself. The links are checked again,
    // because a report of one object must not point to pages that only a report of the database
    // has.
    ASSERT_TRUE(Generate(*orders));
    const std::string start = Read("start.html");
    EXPECT_THAT(start, HasSubstr("Table &quot;orders&quot;"));
    EXPECT_EQ(BrokenLinks(out_.Path()), QStringList());
}

TEST_F(HtmlReport, CancelledRunWritesNoPage) {
    // Cancels at the first step. The style sheet is already written by then, but the start page is
    // not.
    report_.Events.OnStep = [this] { report_.SetCancelled(true); };
    EXPECT_FALSE(Generate(db_.Database()));
    EXPECT_TRUE(QFileInfo::exists(out_.Path("style.css")));
    EXPECT_FALSE(QFileInfo::exists(out_.Path("start.html")));
}

} // namespace
} // namespace morvane
