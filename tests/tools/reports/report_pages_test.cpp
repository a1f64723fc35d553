/*
 * Runs the report wizard through the form manager and examines the files it leaves in a scratch
 * folder, or the wizard's own grid. The fixtures differ in their database: one has the common
 * schema, the other the same schema under a very long file path. Write fills in the wizard and
 * returns the folder, after which the tests read HTML with regular expressions or hand a PDF to
 * external programs. ShortPageName is also tested alone, with the same limit of 200 bytes as the
 * written pages.
 */
#include "gui/manager/dba_form_manager.h"
#include "settings/option_groups/gui_groups.h"
#include "settings/option_groups/gui_settings.h"
#include "support/gui_test.h"
#include "tools/reports/report_forms.h"
#include "tools/reports/report_support.h"
#include "tools/reports/report_wizard.h"
#include "widgets/edits.h"
#include "widgets/palettes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

namespace morvane {
namespace {

using testing::HasSubstr;
using testing::Not;

/// Reports written through the form manager's wizard, as a user starts them.
class ReportPages : public TGuiTest {
protected:
    void SetUp() override { RegisterReportForms(forms_.Factories); }

    /// Runs the wizard on the object into the folder, as HTML unless told otherwise, and gives the folder.
    QString Write(TNvObject& object, const QString& name, int format = 0) {
        // The wizard opens the finished report through this hook; answering true here keeps the
        // test from starting a viewer.
        Shell().Open = [](const QString&) { return true; };
        const QString folder = out_.Path(name);
        DriveModal([&] { forms_.ShowDatabaseReportWizard(object); },
                   [&](QWidget& window) {
                       auto& wizard = static_cast<TfmDatabaseReportWiz&>(window);
                       // The title also becomes the name of the start page or PDF, so Write(...,
                       // "deep") leaves deep/deep.html.
                       wizard.TitleBox().setText(name);
                       wizard.PathBox().setText(folder);
                       wizard.FormatBox().setCurrentIndex(format);
                       Click(window, "Next >");
                       Click(window, "Ready");
                   });
        return folder;
    }
    static QString ReadPage(const QString& folder, const QString& pattern) {
        const QStringList pages = QDir(folder).entryList({pattern});
        EXPECT_EQ(pages.size(), 1) << pattern.toStdString();
        // value(0) gives an empty name when nothing matched. The path is then the folder itself,
        // which cannot be opened as a file, so the caller gets empty text after the failed check
        // above.
        QFile file(QDir(folder).filePath(pages.value(0)));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    TScratchFolder out_;
    TDBAFormManager forms_;
};

class ReportOfTheDatabase : public ReportPages {
protected:
    TASATestDatabase db_{kReportedSchema};
};

TEST_F(ReportOfTheDatabase, DefinitionsColourTheDialectsKeywords) {
    const QString folder = Write(*db_.Table("orders"), "orders");
    const QString orders = ReadPage(folder, "orders.html");
    for (const char* word : {"CREATE", "TABLE", "NOT", "NULL", "REFERENCES"})
        EXPECT_THAT(orders.toStdString(), HasSubstr(std::string("<span class=\"code-keyword\">") + word + "</span>"))
            << word;
    EXPECT_THAT(orders.toStdString(), HasSubstr("<span class=\"code-data-type\">INTEGER</span>"));
    // The schema creates the table without quotes, yet the page shows the name quoted, with the
    // quotes escaped for HTML inside the span.
    EXPECT_THAT(orders.toStdString(), HasSubstr("<span class=\"code-identifier\">&quot;orders&quot;</span>"));
}

TEST_F(ReportOfTheDatabase, AnIndexPageNamesItsContainerOnce) {
    const QString folder = Write(db_.Database(), "whole");
    const QString index = ReadPage(folder + "/Indexes", "*orders_total*.html");
    // Before, the schema's label and link carried the table's name.
    static const QRegularExpression schema(R"re(Schema:</td>\s*<td[^>]*><a href="\.\./Schemas/[^"]+">([^<]*)</a>)re");
    // A page without such a row gives no match, and captured(1) is then empty, so a missing schema
    // fails here too.
    EXPECT_EQ(schema.match(index).captured(1), "DBA");
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

TEST_F(ReportOfTheDatabase, TheKindsOfADatabaseJustConnectedAreAllOffered) {
    // Reconnecting right before the wizard opens tests the state just after a connect. The kinds
    // are read on the wizard's first page, before Next, so they must be there as soon as it shows.
    db_.Database().Disconnect();
    db_.Database().Connect();
    QStringList kinds;
    DriveModal([&] { forms_.ShowDatabaseReportWizard(db_.Database()); },
               [&](QWidget& window) {
                   auto& wizard = static_cast<TfmDatabaseReportWiz&>(window);
                   for (const TReportKindRow& row : wizard.Types().Kinds().Rows())
                       kinds << row.Caption;
                   Click(window, "Cancel");
               });
    for (const char* kind : {"Tables", "Views", "Indexes", "Triggers", "Procedures", "Users"})
        EXPECT_TRUE(kinds.contains(kind)) << kind << " in " << kinds.join(", ").toStdString();
}

/// The built-in engine names a database by its file's path, and the path stands in every page name.
class ReportOfADeepDatabase : public ReportPages {
protected:
    // Ten folder names of 30 characters, two of 31, 11 slashes and the 8 of "/shop.db" make 381,
    // so the path passes 255 bytes wherever the scratch folder lies.
    static QString DeepFile() {
        QStringList folders;
        for (int level = 0; level < 12; ++level)
            folders << QString("folder-number-%1-of-a-deep-tree").arg(level);
        return folders.join('/') + "/shop.db";
    }
    TASATestDatabase db_{kReportedSchema, DeepFile()};
};

TEST_F(ReportOfADeepDatabase, PageNamesStayShortAndApart) {
    ASSERT_GT(db_.Path().toUtf8().size(), 255);
    const QString folder = Write(db_.Database(), "deep");
    ASSERT_TRUE(QFileInfo::exists(folder + "/deep.html"));
    EXPECT_EQ(BrokenLinks(folder), QStringList());
    QStringList names;
    for (QDirIterator pages(folder, {"*.html"}, QDir::Files, QDirIterator::Subdirectories); pages.hasNext();) {
        const QString name = pages.nextFileInfo().fileName();
        // The length is counted in UTF-8 bytes, not characters, because common Linux file systems
        // limit a file name to 255 bytes.
        EXPECT_LE(name.toUtf8().size(), 200) << name.toStdString();
        names << name;
    }
    EXPECT_GT(names.size(), 10);
    const QStringList tables = QDir(folder + "/Tables").entryList({"*.html"});
    // Shortening must not cut away the table's own name or make two tables share a file, so one
    // page is expected for each.
    EXPECT_EQ(tables.filter("customers").size(), 1) << tables.join(", ").toStdString();
    EXPECT_EQ(tables.filter("orders").size(), 1);
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

TEST(ReportPageNames, LongPartsAreCutWholeAndKeptApartByTheirEnds) {
    EXPECT_EQ(ShortPageName({"Table", "DBA", "orders"}, 7), "Table_DBA_orders_7");
    const QString wide(100, QChar(0x20AC)); // three bytes each
    // The 100 wide characters take 300 bytes, and the a or b that tells the names apart comes
    // after them, beyond the cut. The kept start is therefore the same in both, 13 characters or
    // 39 bytes, and the difference must show in what follows. A cut inside a character would
    // decode to the replacement character.
    const QString first = ShortPageName({"Table", wide + "a", wide}, 7),
                  second = ShortPageName({"Table", wide + "b", wide}, 7);
    EXPECT_NE(first, second);
    EXPECT_LE(first.toUtf8().size(), 200);
    EXPECT_FALSE(first.contains(QChar::ReplacementCharacter));
    EXPECT_TRUE(first.startsWith("Table_" + QString(13, QChar(0x20AC)) + '_'));
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

/// A report of a dialect that watches its events through the triggers.
class TCountingReport : public TDatabaseReport {
public:
    // Counts by event name. Reading a name that was not counted yields 0, so an event that did not
    // happen fails the test's check for more than 0.
    std::map<QString, int> Calls;

protected:
    void DoStage(int stage) override {
        ++Calls["stage"];
        TDatabaseReport::DoStage(stage);
    }
    void DoStep() override {
        ++Calls["step"];
        TDatabaseReport::DoStep();
    }
    void DoStart(int total) override {
        ++Calls["start"];
        TDatabaseReport::DoStart(total);
    }
    void DoRowDone() override { ++Calls["row"]; }
    void DoTableStart(int rows) override {
        ++Calls["table"];
        TDatabaseReport::DoTableStart(rows);
    }
};

TEST_F(ReportOfTheDatabase, ADerivedReportSeesEveryEventOfTheWizardsRun) {
    std::shared_ptr<TCountingReport> report;
    // Replaces the factory after SetUp has registered the forms. The test shares ownership of the
    // report, so the counts can still be read once the wizard has closed.
    forms_.Factories.CreateDatabaseReport = [&report] { return report = std::make_shared<TCountingReport>(); };
    const QString folder = Write(db_.Database(), "counted");
    ASSERT_TRUE(report);
    EXPECT_TRUE(QFileInfo::exists(folder + "/counted.html"));
    for (const char* event : {"stage", "step", "start", "row", "table"})
        EXPECT_GT(report->Calls[event], 0) << event;
}

TEST_F(ReportOfTheDatabase, TheKindsGridTakesTheGridColourAndMarksTheCurrentRow) {
    const QColor chosen(0x30, 0xA0, 0x60);
    GetGUIProperties().Grids()->GridColor = FromQColor(chosen);
    DriveModal([&] { forms_.ShowDatabaseReportWizard(db_.Database()); },
               [&](QWidget& window) {
                   auto& wizard = static_cast<TfmDatabaseReportWiz&>(window);
                   window.resize(800, 600);
                   wizard.TitleBox().setText("colours");
                   wizard.PathBox().setText(out_.Path());
                   Click(window, "Next >");
                   QTableWidget& grid = wizard.Types().Grid();
                   grid.setCurrentCell(2, 0);
                   Settle();
                   Screenshots(window, "report_wizard_kinds");
                   const QImage drawn = grid.viewport()->grab().toImage();
                   // Row 1 is not the current row, so no selection colour covers it, and the point
                   // near the right edge shows the cell's background. visualItemRect gives
                   // viewport coordinates, which is why the viewport is grabbed and not the whole
                   // grid with its headers.
                   const QRect box = grid.visualItemRect(grid.item(1, 2));
                   EXPECT_EQ(drawn.pixelColor(box.right() - 2, box.center().y()), chosen);
                   EXPECT_TRUE(grid.verticalHeader()->isVisible());
                   EXPECT_FALSE(grid.verticalHeaderItem(2)->text().isEmpty());
                   EXPECT_TRUE(grid.verticalHeaderItem(1)->text().isEmpty());
                   Click(window, "Cancel");
               });
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

TEST_F(ReportOfTheDatabase, APdfReportHasItsTitleAndDrawsItsPage) {
    const QString folder = Write(db_.Database(), "Shop structure", 1);
    const QString file = folder + "/Shop structure.pdf";
    EXPECT_THAT(RunReader("pdfinfo", {file}).toStdString(), testing::ContainsRegex("Title: +Shop structure\n"));
    const QString picture = out_.Path("page");
    // With -singlefile the page number is left out of the file name, so the picture of page 2 is
    // exactly page.png.
    RunReader("pdftoppm", {"-png", "-r", "80", "-f", "2", "-l", "2", "-singlefile", file, picture});
    const QImage page(picture + ".png");
    ASSERT_FALSE(page.isNull());
    KeepForLooking(picture + ".png", "pdf_report_page.png");
    // The page title's colour and the table header's background stand on the page.
    EXPECT_GT(CountColour(page, QColor(0x33, 0x33, 0x99)), 50);
    // CountColour accepts a pixel while its three channel differences add up to less than 24: for
    // this colour, 196, 214, 245, the pixel 204, 222, 252 differs by 23 and counts, while 204,
    // 222, 253 does not.
    EXPECT_GT(CountColour(page, QColor(0xC4, 0xD6, 0xF5)), 500);
}

} // namespace
} // namespace morvane
