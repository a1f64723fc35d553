/*
 * Runs the BLOB export and import wizards against a database and a folder, from the connection
 * page to the finished files or rows. The fixture creates the tables, and its helpers walk to the
 * last page and fill in the file name and directory patterns, so a test adds only what it is
 * about. Several tests save the settings as a template, alter files, rows or tables, and then use
 * the template to see that it carries the whole job. DriveWizard and DriveModal take the steps to
 * perform as a callback, because a modal window holds up the code that opened it.
 */
#include "editor/sql/sql_edit.h"
#include "gui/frames/info_panel.h"
#include "support/source_list_wizard_support.h"
#include "wizard/common/side_image.h"

#include <QAbstractItemView>
#include <QLabel>

namespace morvane {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class BlobWizard : public TSourceListWizardTest {
protected:
    BlobWizard() {
        database_.Execute("CREATE TABLE docs (id INTEGER PRIMARY KEY, body LONG BINARY, thumb LONG BINARY)");
        // The three rows differ in what they can yield: row 1 has both values, row 2 only a body,
        // the single byte 0x62 or "b", and row 3 has neither.
        database_.Execute("INSERT INTO docs VALUES (1, 0x6100ff, 0x74), (2, 0x62, NULL), (3, NULL, NULL)");
        database_.Execute("CREATE TABLE notes (id INTEGER PRIMARY KEY, scan LONG BINARY)");
    }

    void GoToItems(QWidget& wizard, const QStringList& tables) const {
        EnterConnection(wizard);
        Next(wizard);
        Screenshot(wizard, "blob_2");
        AddSources(wizard, tables);
        Next(wizard);
    }

    /// Opens the drop-down and clicks an entry.
    static void PickTag(QComboBox& box, const QString& tag) {
        // The list must be open before an entry is made current, and Return then takes it as a
        // user would. The last Settle lets the tag reach the text before the caller types on
        // behind it.
        box.showPopup();
        Settle();
        box.view()->setCurrentIndex(box.model()->index(box.findText(tag), 0));
        QTest::keyClick(box.view(), Qt::Key_Return);
        Settle();
    }

    /// The files of the column "body" are to be <folder>/body/doc_<id>.bin.
    void ConfigureBody(QWidget& wizard) const {
        TfrmCoreGridPresentation& fields = Grid(wizard, "frmDetails");
        EXPECT_THAT(Column(fields, "field_name"), ElementsAre("body", "thumb"));
        // The editor stays open and is used on: "doc_", the picked %id% and ".bin" together make
        // doc_%id%.bin. The cast to a reference throws if the cell's editor is not a combo box.
        auto& box = dynamic_cast<QComboBox&>(TypeIntoCell(fields, 0, "file_name_template", "doc_"));
        PickTag(box, "%id%");
        QTest::keyClicks(&box, ".bin");
        DriveModal([&] { Child<TfrmModernInfoPanel>(Child<QWidget>(wizard, "tsFinish")).OnLinkClick(0, {}); },
                   [&](QWidget& dialog) {
                       TypeInto(Child<QLineEdit>(dialog, "edRootDirectory"), folder_.Path());
                       auto& pattern = Child<QComboBox>(dialog, "cbDirectoryPattern");
                       // The pattern becomes %root_dir%/%field_name%, which for the column "body"
                       // is the folder "body" below the root.
                       PickTag(pattern, "%root_dir%");
                       QTest::keyClicks(&pattern, "/");
                       PickTag(pattern, "%field_name%");
                       Screenshot(dialog, "blob_directories");
                       Click(dialog, "OK");
                   });
        EXPECT_THAT(Column(fields, "file_name_template"), ElementsAre("doc_%id%.bin", ""));
        // The "thumb" row is still included but has no file name template, and that blocks the
        // run. Excluding row 1 removes the obstacle, so callers can press "Ready" afterwards.
        EXPECT_FALSE(Button(wizard, "Ready").isEnabled());
        Exclude(fields, 1);
    }

    QStringList BodyFiles() const { return QDir(folder_.Path("body")).entryList(QDir::Files); }
};

TEST_F(BlobWizard, ExportsWhatItsTemplateExports) {
    const QString templateFile = folder_.Path("job.bex");
    DriveWizard(wkBlobsExport, [&](QWidget& wizard) {
        EXPECT_EQ(wizard.windowTitle(), "BLOB Export Wizard for ASA - New template");
        GoToItems(wizard, {"DBA.docs"});
        ConfigureBody(wizard);
        Screenshot(wizard, "blob_3");
        SaveTemplate(wizard, templateFile);
        Click(wizard, "Ready");
    });
    EXPECT_THAT(dialogs_.Messages, ElementsAre());
    const auto checkAndRemoveFiles = [this] {
        // Two files for three rows, as the body of row 3 is NULL.
        EXPECT_THAT(BodyFiles(), ElementsAre("doc_1.bin", "doc_2.bin"));
        EXPECT_EQ(folder_.Read("body/doc_1.bin"), QByteArray::fromHex("6100ff"));
        // Removed so that the check after the template run cannot pass on files left by the
        // wizard.
        QDir(folder_.Path("body")).removeRecursively();
    };
    checkAndRemoveFiles();
    ASSERT_EQ(RunTemplate(wkBlobsExport, templateFile), ecSuccess) << folder_.Read("job.log").toStdString();
    checkAndRemoveFiles();
}

TEST_F(BlobWizard, ImportsTheFilteredRowsAsItsTemplateDoes) {
    const QString templateFile = folder_.Path("job.bim");
    QDir().mkpath(folder_.Path("body"));
    // There are files for rows 1 and 3 but none for row 2, so the filter and a missing file can be
    // told apart in the result.
    folder_.Write("body/doc_1.bin", "one");
    folder_.Write("body/doc_3.bin", "three");
    const auto tryFilter = [this](QWidget& dialog, const QString& condition) {
        Child<TfrmEdit>(dialog).SetText(condition);
        Click(dialog, "Test condition");
        // Returned as a std::string, which the string matchers below can work on.
        return dialogs_.LastMessage.Text.toStdString();
    };
    DriveWizard(wkBlobsImport, [&](QWidget& wizard) {
        GoToItems(wizard, {"DBA.docs"});
        TfrmCoreGridPresentation& tables = Grid(wizard, "frmItems");
        DriveModal([&] { tables.PressCellButton(tables.CurrentObject(), "filter"); },
                   [&](QWidget& dialog) {
                       // There is nothing to test as long as no condition has been entered.
                       EXPECT_FALSE(Button(dialog, "Test condition").isEnabled());
                       EXPECT_THAT(tryFilter(dialog, "absent = 1"),
                                   AllOf(StartsWith("The filter condition is incorrect.\n\n"), HasSubstr("absent")));
                       // Rows 2 and 3 satisfy the condition, hence the count of 2.
                       EXPECT_EQ(tryFilter(dialog, "id > 1"),
                                 "The filter condition is correct.\nThere are 2 record(s) in table DBA.docs");
                       Screenshot(dialog, "blob_filter");
                       Click(dialog, "OK");
                   });
        ConfigureBody(wizard);
        Screenshot(wizard, "blob_import_3");
        SaveTemplate(wizard, templateFile);
        Click(wizard, "Ready");
    });
    const auto bodies = [this] { return database_.Rows("SELECT body FROM docs ORDER BY id"); };
    // Row 1 keeps its bytes because "id > 1" leaves it out although doc_1.bin exists. Row 2 keeps
    // "b" for want of a file, and row 3 receives the content of doc_3.bin.
    const std::vector<TRow> expected = {{QByteArray::fromHex("6100ff")}, {QByteArray("b")}, {QByteArray("three")}};
    EXPECT_EQ(bodies(), expected);
    // Undoes the wizard's import, so that the last comparison holds only if the template run
    // imports row 3 again.
    database_.Execute("UPDATE docs SET body = NULL WHERE id = 3");
    ASSERT_EQ(RunTemplate(wkBlobsImport, templateFile), ecSuccess) << folder_.Read("job.log").toStdString();
    EXPECT_EQ(bodies(), expected);
}

TEST_F(BlobWizard, ALongRunCountsAndCanBeCancelled) {
    constexpr int kRows = 100000;
    // Generates the ids 4 to 100000, which with the three rows of the fixture makes 100000 rows,
    // enough for the run to be caught while it is under way.
    database_.Execute(QString("INSERT INTO docs SELECT row_num, 0x78, NULL FROM sa_rowgenerator(4, %1)").arg(kRows));
    DriveWizard(wkBlobsExport, [&](QWidget& wizard) {
        GoToItems(wizard, {"DBA.docs"});
        ConfigureBody(wizard);
        QTimer watch;
        // The click on "Ready" does not return until the run is over, so a timer has to look for
        // the progress window from within. It waits while the wizard is still the active modal
        // window or no file has been counted; the order of the two tests matters, as the label is
        // looked up only in the other window.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* window = QApplication::activeModalWidget();
            if (window == &wizard || Child<QLabel>(*window, "laFiles").text().toInt() == 0)
                return;
            // Stopped before anything that may process events, or the timer could fire again and
            // press "Cancel" twice.
            watch.stop();
            EXPECT_EQ(Child<QLabel>(*window, "laField").text(), "body");
            Screenshot(*window, "blob_progress");
            // The answer to the question has to be ready before the click that raises it.
            dialogs_.Buttons = {"Yes"};
            Click(*window, "Cancel");
        });
        watch.start(1);
        Click(wizard, "Ready");
    });
    // Files written before the cancellation remain, and fewer than 50000 of them show that the run
    // ended early.
    EXPECT_THAT(BodyFiles().size(), AllOf(testing::Gt(0), testing::Lt(kRows / 2)));
}

TEST_F(BlobWizard, OffersTheTablesWithABlobColumnAndKeepsItsBannerOnEveryPage) {
    database_.Execute("CREATE TABLE plain (id INTEGER PRIMARY KEY, memo LONG VARCHAR)");
    for (const TWizardKind kind : {wkBlobsExport, wkBlobsImport}) {
        DriveWizard(kind, [&](QWidget& wizard) {
            // Looked up once and used again after the page changes, so it must be the same widget
            // throughout.
            const auto& banner = Child<TfrmMorvaneImage>(wizard);
            EXPECT_TRUE(banner.isVisible());
            EnterConnection(wizard);
            Next(wizard);
            DriveModal([&] { Click(wizard, "Add data sources..."); },
                       [&](QWidget& dialog) {
                           auto& select = dynamic_cast<TfmSelectObjects&>(dialog);
                           // A LONG VARCHAR column does not qualify a table; the LONG BINARY
                           // column of "notes" does.
                           EXPECT_FALSE(select.Choose("DBA.plain"));
                           EXPECT_TRUE(select.Choose("DBA.notes"));
                           Click(dialog, "OK");
                       });
            Next(wizard);
            EXPECT_TRUE(banner.isVisible());
            EXPECT_GT(Grid(wizard, "frmDetails").width(), banner.width());
        });
    }
}

TEST_F(BlobWizard, ATemplateLosesOnlyTheTablesThatAreGone) {
    const QString templateFile = folder_.Path("job.bex");
    DriveWizard(wkBlobsExport, [&](QWidget& wizard) {
        GoToItems(wizard, {"DBA.docs", "DBA.notes"});
        // The details grid follows the current row of the items grid. Row 1 is DBA.notes, so the
        // template typed next belongs to its column "scan" and not to a column of "docs".
        ClickCell(Grid(wizard, "frmItems"), 1, "data_source_name");
        TypeIntoCell(Grid(wizard, "frmDetails"), 0, "file_name_template", "%id%.png");
        SaveTemplate(wizard, templateFile);
    });
    database_.Execute("DROP TABLE docs");
    const auto check = [](QWidget& wizard) {
        // No connection is entered here, so it has to come from the loaded template.
        Next(wizard);
        EXPECT_THAT(Column(Grid(wizard, "frmSources"), "name"), ElementsAre("DBA.notes"));
        Next(wizard);
        EXPECT_THAT(Column(Grid(wizard, "frmItems"), "data_source_name"), ElementsAre("DBA.notes"));
        EXPECT_THAT(Column(Grid(wizard, "frmDetails"), "file_name_template"), ElementsAre("%id%.png"));
        // The remaining table is complete by itself, so losing "docs" must not block the run.
        EXPECT_TRUE(Button(wizard, "Ready").isEnabled());
    };
    DriveWizard(wkBlobsExport, check, templateFile);
}

// Outside the test because the message handler cannot capture and still be a plain function
// pointer.
QStringList warnings;

// Enter ends the edit as the delegate does it, and the view is not told a second time of an editor that is gone.
TEST_F(BlobWizard, EnterInTheDirectoryAndFileNameCellsKeepsTheTextWithoutAWarning) {
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    DriveWizard(wkBlobsExport, [&](QWidget& wizard) {
        GoToItems(wizard, {"DBA.docs"});
        TfrmCoreGridPresentation& fields = Grid(wizard, "frmDetails");
        QTest::keyClick(&TypeIntoCell(fields, 0, "directory_name", "pictures"), Qt::Key_Return);
        Settle();
        auto& box = dynamic_cast<QComboBox&>(TypeIntoCell(fields, 1, "file_name_template", "%id%.png"));
        // The key goes to the line edit inside the combo box, which is where the typed text is.
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
        Settle();
        EXPECT_EQ(Column(fields, "directory_name").first(), "pictures");
        EXPECT_EQ(Column(fields, "file_name_template").last(), "%id%.png");
        // Return must end only the cell edit; it may not also move the wizard off its page.
        EXPECT_EQ(PageOf(wizard), "tsFinish");
    });
    qInstallMessageHandler(previous);
    // Other messages may occur, so only those that contain "editor" count.
    EXPECT_THAT(warnings.filter("editor"), ElementsAre());
}

} // namespace
} // namespace morvane
