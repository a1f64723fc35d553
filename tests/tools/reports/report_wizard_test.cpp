/*
 * Drives the report wizard from its first page to the end and checks both its controls and the
 * files it writes. In each test ShowDatabaseReportWizard opens the window and a second function,
 * given to DriveModal, fills it in and clicks the buttons. The title and folder come first,
 * because Next leads on to the grid of kinds, where Ready starts the writing. What the run left
 * behind is checked after the window has closed, through the scratch folder and the recorded calls
 * of Shell().Open.
 */
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/meta_tree_lists.h"
#include "support/gui_test.h"
#include "tools/reports/report_forms.h"
#include "tools/reports/report_support.h"
#include "tools/reports/report_wizard.h"
#include "widgets/edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

namespace morvane {
namespace {

class ReportWizard : public TGuiTest {
protected:
    // The index found in Rows() is used as a row of the grid, so the two must keep the same order.
    // An unknown caption fails the test and gives the number of rows, which is no valid row.
    int Row(TfmDatabaseReportWiz& wizard, const QString& caption) {
        const auto& rows = wizard.Types().Kinds().Rows();
        const auto found = std::ranges::find(rows, caption, &TReportKindRow::Caption);
        EXPECT_NE(found, rows.end()) << caption;
        return int(found - rows.begin());
    }
    // Changing the item's state makes the grid report a change as a click would, so the wizard's
    // rules between columns 1 and 2 run before this returns.
    static void Tick(QTableWidget& grid, int row, int column, bool on) {
        grid.item(row, column)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    static bool Ticked(QTableWidget& grid, int row, int column) {
        return grid.item(row, column)->checkState() == Qt::Checked;
    }

    void SetUp() override { RegisterReportForms(forms_.Factories); }

    TASATestDatabase db_{kReportedSchema};
    TScratchFolder out_;
    TDBAFormManager forms_;
    /// The report that the form manager made for the wizard.
    TDatabaseReport* report_ = nullptr;
};

TEST_F(ReportWizard, WritesTheReportWithTheKindsOfTheGridAndOpensIt) {
    QStringList opened;
    Shell().Open = [&opened](const QString& file) {
        opened << file;
        return true;
    };
    const QString folder = out_.Path("report");
    DriveModal([&] { forms_.ShowDatabaseReportWizard(db_.Database()); },
               [&](QWidget& window) {
                   auto& wizard = static_cast<TfmDatabaseReportWiz&>(window);
                   // Borrowed from the wizard, so it is used only while the window is open.
                   report_ = &wizard.Report();
                   EXPECT_EQ(wizard.ObjectSelector().GetSelectedObject(), &db_.Database());
                   window.resize(800, 600);
                   EXPECT_FALSE(Button(window, "Next >").isEnabled());
                   wizard.TitleBox().setText("structure");
                   // A title alone is not enough; Next needs the folder as well.
                   EXPECT_FALSE(Button(window, "Next >").isEnabled());
                   wizard.PathBox().setText(folder);
                   Settle();
                   EXPECT_TRUE(Button(window, "Next >").isEnabled());
                   Screenshots(window, "report_wizard_begin");
                   Click(window, "Next >");
                   EXPECT_EQ(report_->Name, "structure");
                   // The folder did not exist before; going on with Next creates it.
                   EXPECT_TRUE(QFileInfo(folder).isDir());

                   QTableWidget& grid = wizard.Types().Grid();
                   const int tables = Row(wizard, "Tables"), users = Row(wizard, "Users");
                   EXPECT_TRUE(std::ranges::none_of(wizard.Types().Kinds().Rows(),
                                                    [](const auto& row) { return row.Caption == "Saved queries"; }));
                   // Column 1 cannot stay ticked without column 2. Clearing column 2 for Tables
                   // therefore clears column 1 too, and ticking column 1 for Users brings back the
                   // column 2 cleared just before. The files show the result at the end: Users
                   // gets an index page and Tables gets none.
                   Tick(grid, tables, 2, false);
                   EXPECT_FALSE(Ticked(grid, tables, 1));
                   Tick(grid, users, 2, false);
                   Tick(grid, users, 1, true);
                   EXPECT_TRUE(Ticked(grid, users, 2));
                   Screenshots(window, "report_wizard_finish");
                   for (int row = 0; row < grid.rowCount(); ++row)
                       EXPECT_FALSE(grid.item(row, 0)->icon().isNull()) << grid.item(row, 0)->text().toStdString();
                   // The kinds' names stand on their grey, whatever the row.
                   Settle();
                   const QImage drawn = grid.viewport()->grab().toImage();
                   const QRect type = grid.visualItemRect(grid.item(users, 0));
                   EXPECT_EQ(drawn.pixelColor(type.right() - 4, type.center().y()), QColor(0xF2, 0xF2, 0xF2));
                   Click(window, "Ready");
               });
    EXPECT_EQ(opened, QStringList{folder + "/structure.html"});
    EXPECT_TRUE(QFileInfo::exists(folder + "/style.css"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/Users/Index.html"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/Tables/Index.html"));
    // With Tables left out, pages of other kinds that mention a table must not link to a page that
    // was not written.
    EXPECT_EQ(BrokenLinks(folder), QStringList());
    EXPECT_EQ(GetDBAProperties().Tools()->Reports()->LastReportName, "structure");
}

TEST_F(ReportWizard, AKindTickedAgainAfterAFailedRunComesBack) {
    Shell().Open = [](const QString&) { return true; };
    const QString folder = out_.Path("again");
    // A failed ASSERT inside the driving function leaves just that function, and the test body
    // goes on. This flag is set on its last line and so proves that both runs were gone through.
    bool closed = false;
    DriveModal([&] { forms_.ShowDatabaseReportWizard(db_.Database()); },
               [&](QWidget& window) {
                   auto& wizard = static_cast<TfmDatabaseReportWiz&>(window);
                   wizard.TitleBox().setText("again");
                   wizard.PathBox().setText(folder);
                   Click(window, "Next >");
                   QTableWidget& grid = wizard.Types().Grid();
                   const int tables = Row(wizard, "Tables");
                   Tick(grid, tables, 2, false);
                   // A folder where the start page should go makes the first run fail; the wizard stays.
                   ASSERT_TRUE(QDir().mkpath(folder + "/again.html"));
                   // The start page cannot be opened for writing because a folder has its name.
                   // The failure must show a message and keep the window open, since the second
                   // run uses the same wizard and has to write the kind that was unticked in the
                   // first.
                   Click(window, "Ready");
                   EXPECT_TRUE(window.isVisible());
                   EXPECT_FALSE(dialogs_.Messages.isEmpty());
                   EXPECT_FALSE(QFileInfo::exists(folder + "/Tables/Index.html"));
                   ASSERT_TRUE(QDir(folder + "/again.html").removeRecursively());
                   Tick(grid, tables, 2, true);
                   Tick(grid, tables, 1, true);
                   Click(window, "Ready");
                   closed = true;
               });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(QFileInfo::exists(folder + "/Tables/Index.html"));
    EXPECT_EQ(BrokenLinks(folder), QStringList());
}

TEST_F(ReportWizard, EditsTheStylesOfItsReportAndTicksEveryKindAtOnce) {
    DriveModal([&] { forms_.ShowDatabaseReportWizard(db_.Database()); },
               [&](QWidget& window) {
                   auto& wizard = static_cast<TfmDatabaseReportWiz&>(window);
                   wizard.TitleBox().setText("styles");
                   wizard.PathBox().setText(out_.Path());
                   Click(window, "Next >");
                   QString title;
                   // The editor is modal above a wizard that is itself modal, so a second
                   // DriveModal runs inside the first. The title is copied out while the editor is
                   // open and compared after it has closed.
                   DriveModal([&] { Click(window, "Edit Styles..."); },
                              [&](QWidget& editor) {
                                  title = editor.windowTitle();
                                  Click(editor, "Close");
                              });
                   EXPECT_EQ(title, "Report Style Editor");

                   QTableWidget& grid = wizard.Types().Grid();
                   // True when columns 1 and 2 have the wanted state in all rows. The row count at
                   // the end keeps an empty grid from passing.
                   const auto all = [&grid](bool on) {
                       for (int row = 0; row < grid.rowCount(); ++row) {
                           if (Ticked(grid, row, 1) != on || Ticked(grid, row, 2) != on)
                               return false;
                       }
                       return grid.rowCount() > 1;
                   };
                   grid.setCurrentCell(3, 0);
                   Click(window, "Clear All");
                   EXPECT_TRUE(all(false));
                   // Changing all ticks at once must not move the current row.
                   EXPECT_EQ(grid.currentRow(), 3);
                   Click(window, "Select All");
                   EXPECT_TRUE(all(true));
                   Click(window, "Cancel");
               });
}

TEST_F(ReportWizard, WritesPdfWhenAsked) {
    QStringList opened;
    Shell().Open = [&opened](const QString& file) {
        opened << file;
        return true;
    };
    // The wizard gets a single table here, not the whole database, and writes straight into the
    // existing scratch folder.
    DriveModal([&] { forms_.ShowDatabaseReportWizard(*db_.Table("orders")); },
               [&](QWidget& window) {
                   auto& wizard = static_cast<TfmDatabaseReportWiz&>(window);
                   wizard.TitleBox().setText("orders");
                   wizard.PathBox().setText(out_.Path());
                   wizard.FormatBox().setCurrentIndex(1);
                   Click(window, "Next >");
                   Click(window, "Ready");
               });
    // For PDF the file opened at the end is the document itself, where an HTML report opens its
    // start page.
    EXPECT_EQ(opened, QStringList{out_.Path("orders.pdf")});
    EXPECT_THAT(RunReader("pdftotext", {out_.Path("orders.pdf"), "-"}).toStdString(), testing::HasSubstr("orders"));
}

} // namespace
} // namespace morvane
