/*
 * Tests the import of files into a small table, t, both through the dialog and by running the
 * engine without it. Dialog tests type a file name, move on by triggering named actions, and then
 * look at messages, enabled actions or the rows in t. Engine tests pair a TImportEngine with a
 * TDataImportRun, let Prepare stand in for the pages and call Execute themselves or through a
 * progress window. The fixture's database, folder and column mapping are shared by the steps of a
 * test, so rows left by one run would still be there for the next.
 */
#include "gui/manager/dba_form_manager.h"
#include "gui/progress/operation_progress.h"
#include "import/strategies/connection_database.h"
#include "pages/common/transfer_forms.h"
#include "pages/import/data_import_dialog.h"
#include "pages/import/import_dialogs.h"
#include "pages/import/import_progress.h"
#include "pages/page_test.h"
#include "platform/system/shell.h"
#include "support/asa_database.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>

namespace morvane {
namespace {

class TDataImportDialogTest : public TPageTest {
protected:
    TDataImportDialogTest() : columns_(ReadTargetColumns(db_.Connection(), "t")) {}

    /// The engine is told what the dialog's pages would tell it.
    void Prepare(TImportEngine& engine, TDataImportRun& run, const QString& mask) {
        // This comes before the columns are read below, because that call goes through the same
        // engine.
        engine.CSVOptions().SetDelimiter(',');
        // No log unless a test asks for one: a test of the log has to switch this on again after
        // Prepare.
        engine.Options().Logging = false;
        // The mask may be a wildcard, so one run can read several files; "*.csv" takes in both
        // a.csv and b.csv.
        run.Source = {.Type = itCSV, .FileName = folder_.Path(mask), .Encoding = teUTF8};
        // The columns come from a.csv whatever the mask is, so that file must be written before
        // Prepare is called. Mapping by position gives the first source column to id and the
        // second to name.
        columns_.MapByPosition(engine.ReadSourceColumns({.Type = itCSV, .FileName = folder_.Path("a.csv")}, false));
    }

    /// The dialog as it opens, with the file chosen.
    std::unique_ptr<TfmDataImport> OpenWithFile(const QString& file) {
        auto dialog = std::make_unique<TfmDataImport>(db_.Database(), "t", columns_, folder_.Path(""), false,
                                                      TBulkInsertAbility(), "DELETE FROM t");
        dialog->resize(800, 600);
        ShowActive(*dialog);
        Type(Child<QWidget>(*dialog, "tsBegin"), "edFileName", folder_.Path(file));
        return dialog;
    }

    /// On to the last page with every column mapped by `autoFill`, and no log written.
    static void MapAndGoToOptions(TfmDataImport& dialog, const QString& autoFill) {
        // The first step leaves the file page for the column page, where the auto fill actions
        // work; the second reaches the options.
        Trigger(dialog, "aNext");
        Trigger(dialog, autoFill);
        Trigger(dialog, "aNext");
        // A click toggles the box, so this relies on logging being switched on when the page
        // opens.
        Click(dialog, "Enable logging");
    }

    // Must stay declared before columns_: members are initialised in this order, and the
    // constructor reads the columns of t through this connection. VARCHAR(3) is what makes a name
    // such as "overlong" fail, and the primary key rejects an id imported twice.
    TASATestDatabase db_{"CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(3))"};
    // Dialogs and runs are given this object before it is mapped and still see the later mapping,
    // so they work on this very object and it has to outlive them.
    TImportTargetColumns columns_;
};

// The mask matches both files. Row 2 fails because its name has eight characters where three fit,
// while rows 1 and 3 go in, so the failure in a.csv must survive the clean pass over b.csv.
TEST_F(TDataImportDialogTest, AFailedRowInAnyFileMakesTheRunUnsuccessful) {
    folder_.Write("a.csv", "1,one\n2,overlong\n");
    folder_.Write("b.csv", "3,ok\n");
    TImportEngine engine;
    TDataImportRun run(engine, db_.Connection(), columns_, "t");
    Prepare(engine, run, "*.csv");
    QStringList asked;
    // The comma expression records the error and then returns true, after which the import goes on
    // to the remaining rows.
    run.OnRowError = [&](const QString& error, bool&) { return asked.append(error), true; };
    run.Execute();
    EXPECT_FALSE(run.Succeeded()) << "the last file was fine, the first was not";
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(db_.Rows("SELECT id FROM t ORDER BY id"), QStringList({"1", "3"}));

    // Rows 1 and 3 are still in the table and would clash with the primary key. The same run is
    // then executed again, which shows that an earlier failure does not stick to it.
    db_.Run("DELETE FROM t");
    folder_.Write("a.csv", "1,one\n");
    run.Execute();
    EXPECT_TRUE(run.Succeeded());
}

// Starts from a dialog set to XLS, so that the switch to CSV can only come from the typed file
// name.
TEST_F(TDataImportDialogTest, TheFileChoosesTheTypeAndAMapLetsItRun) {
    folder_.Write("a.csv", "id,name\n7,abc\n");
    TfmDataImport dialog(db_.Database(), "t", columns_, folder_.Path(""), false, {}, "DELETE FROM t");
    dialog.resize(800, 600);
    ShowActive(dialog);
    Screenshots(dialog, "data_import_begin");
    // The logging options have a file name box too.
    QWidget& source = Child<QWidget>(dialog, "tsBegin");
    ASSERT_EQ(dialog.ImportType(), itXLS);
    Type(source, "edFileName", folder_.Path("a.csv"));
    EXPECT_EQ(dialog.ImportType(), itCSV);
    EXPECT_TRUE(dialogs_.Messages.isEmpty())
        << "no workbook reader looked at the text: " << dialogs_.Messages.join('\n').toStdString();
    // An extension that belongs to no type leaves the last type in place instead of going back to
    // XLS.
    Type(source, "edFileName", folder_.Path("a.unknown"));
    EXPECT_EQ(dialog.ImportType(), itCSV);
    Type(source, "edFileName", folder_.Path("a.csv"));
    // With a comma the header line "id,name" splits into two columns.
    Choose(dialog, "cbDelimiter", ",");

    Trigger(dialog, "aNext");
    Click(dialog, "File contains column headers");
    Screenshots(dialog, "data_import_columns");
    Trigger(dialog, "aNext");
    Screenshots(dialog, "data_import_options");
    EXPECT_FALSE(IsEnabled(dialog, "aReady")) << "nothing is mapped";
    // The mapping is made in the test's own object, behind the dialog's back. CollectSettings then
    // brings the state of the pages into the engine, where the ticked header box becomes a
    // SkipCount of 1.
    columns_.MapByPosition({"1", "2"});
    dialog.CollectSettings();
    EXPECT_EQ(dialog.Engine().Options().SkipCount, 1) << "the header row is skipped";
    EXPECT_TRUE(IsEnabled(dialog, "aReady"));
}

// The content of a.dbf is plain text, so a reader that opened it at this point would have
// something to complain about. One dialog takes both files in turn, which also covers the change
// from XML to DBF.
TEST_F(TDataImportDialogTest, EachFileOfAnotherTypeIsReadOnlyAsItsOwnType) {
    folder_.Write("a.xml", "<rows><row><id>7</id></row></rows>");
    folder_.Write("a.dbf", "not read before the next page");
    TfmDataImport dialog(db_.Database(), "t", columns_, folder_.Path(""), false, {}, "DELETE FROM t");
    dialog.resize(800, 600);
    ShowActive(dialog);
    QWidget& source = Child<QWidget>(dialog, "tsBegin");
    ASSERT_EQ(dialog.ImportType(), itXLS);
    for (const auto& [file, type] : {std::pair{"a.xml", itXML}, std::pair{"a.dbf", itDBF}}) {
        Type(source, "edFileName", folder_.Path(file));
        EXPECT_EQ(dialog.ImportType(), type) << file;
    }
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
}

TEST_F(TDataImportDialogTest, AFileOfAnotherTypeChosenInTheDialogOfTheFormManagerIsReadAsItsType) {
    folder_.Write("a.csv", "id,name\n7,abc\n");
    TDBAFormManager forms;
    // The manager creates its dialogs from these factories, so they are registered before
    // ImportData is called.
    RegisterTransferForms(forms.Factories);
    // The first function opens the modal window and blocks; the second is handed that window and
    // has to close it, or the first would not return.
    DriveModal(
        [&] {
            forms.ImportData({.Database = &db_.Database(),
                              .InitialFolder = folder_.Path(""),
                              .TargetName = "t",
                              .Connection = &db_.Connection()});
        },
        [&](QWidget& window) {
            // The window may be the import dialog itself or a frame around it, so both are tried.
            auto* shown = dynamic_cast<TfmDataImport*>(&window);
            TfmDataImport& dialog = shown ? *shown : Child<TfmDataImport>(window);
            ASSERT_EQ(dialog.ImportType(), itXLS);
            Type(Child<QWidget>(dialog, "tsBegin"), "edFileName", folder_.Path("a.csv"));
            EXPECT_EQ(dialog.ImportType(), itCSV);
            EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
            // Closing asks for confirmation, so the answer has to be ready before close is called.
            dialogs_.Buttons = {"Yes"};
            dialog.close();
        });
}

TEST_F(TDataImportDialogTest, ASourceGoneBeforeTheHeaderBoxIsShownAndTheDialogStillCloses) {
    folder_.Write("a.csv", "id,name\n7,abc\n");
    // Created with new and deleted at the end of the test, because its visibility is still checked
    // after ShowModal has returned. Closing must therefore only hide it.
    auto* dialog = new TfmDataImport(db_.Database(), "t", columns_, folder_.Path(""), false, {}, "DELETE FROM t");
    dialog->resize(800, 600);
    DriveModal([&] { dialog->ShowModal(); },
               [&](QWidget&) {
                   QWidget& source = Child<QWidget>(*dialog, "tsBegin");
                   Type(source, "edFileName", folder_.Path("a.unknown"));
                   Type(source, "edFileName", folder_.Path("a.csv"));
                   Choose(*dialog, "cbDelimiter", ",");
                   Trigger(*dialog, "aNext");
                   // The file goes away after the column page has been reached, so it is the click
                   // on the header box that reads it again and finds it gone.
                   ASSERT_TRUE(QFile::remove(folder_.Path("a.csv")));
                   Click(*dialog, "File contains column headers");
                   dialogs_.Buttons = {"Yes"};
                   dialog->close();
               });
    EXPECT_THAT(dialogs_.Messages, testing::Contains("File " + folder_.Path("a.csv") + " does not exist"));
    // The exit question comes last, so the missing file did not stop the dialog from closing. On
    // an empty list value() gives an empty string for index -1, and the check fails without a
    // crash.
    EXPECT_EQ(dialogs_.Messages.value(dialogs_.Messages.size() - 1), "Are you sure to exit Data import?");
    EXPECT_FALSE(dialog->isVisible());
    delete dialog;
}

TEST_F(TDataImportDialogTest, TheLogIsNamedByItsMacrosAndShownOnlyForFailedRows) {
    folder_.Write("a.csv", "1,one\n2,overlong\n");
    TImportEngine engine;
    TDataImportRun run(engine, db_.Connection(), columns_, "t");
    Prepare(engine, run, "a.csv");
    engine.Options().Logging = true;
    // The macro becomes a year of four digits, so the name looks like imp_2026.log.
    engine.Options().LogFileName = folder_.Path("imp_%ts:yyyy%.log");
    run.OpenLogOnError = true;
    run.OnRowError = [](const QString&, bool&) { return true; };
    TShellOverride shell;
    QStringList opened;
    // Records the file name in place of opening the log in another program.
    Shell().Open = [&](const QString& file) { return opened.append(file), true; };
    run.Execute();
    const QStringList logs = QDir(folder_.Path("")).entryList({"imp_*"}, QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(QRegularExpression("^imp_\\d{4}\\.log$").match(logs.front()).hasMatch()) << logs.front().toStdString();
    EXPECT_EQ(opened, QStringList{folder_.Path(logs.front())}) << "a failed row shows the log";

    // A cancel while the target is prepared holds for the rows, and leaves nothing in the log to show.
    opened.clear();
    db_.Run("DELETE FROM t");
    // The status handler is called from within Execute, before the first row is written, so the
    // cancel arrives while the target is still being prepared.
    run.OnStatus = [&](const QString& status) {
        if (status == "Preparing...")
            run.Cancel();
    };
    // The file still holds the overlong row. Had the rows been read after the cancel, that row
    // would have failed and opened the log again.
    run.Execute();
    EXPECT_FALSE(run.Succeeded());
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM t"), QStringList{"0"}) << "no row was imported after the cancel";
    EXPECT_TRUE(opened.isEmpty()) << "a cancel is no failure to be shown";
}

// The names of a document's nodes are column names, though no header row says so.
TEST_F(TDataImportDialogTest, AnXMLSourceIsMappedByTheNamesOfItsNodes) {
    folder_.Write("a.xml", "<rows><row><name>abc</name><id>7</id></row></rows>");
    const auto dialog = OpenWithFile("a.xml");
    Child<QComboBox>(*dialog, "cbDataSource").setEditText("/rows/row");
    Choose(*dialog, "cbDataLocation", "Subnodes");
    MapAndGoToOptions(*dialog, "aAutoFillByName");
    DriveModal([&] { Trigger(*dialog, "aReady"); }, [](QWidget&) {});
    EXPECT_EQ(db_.Rows("SELECT id, name FROM t"), QStringList{"7|abc"});
}

// The user sees what is read from while the target is made ready, not only once the first row is read.
TEST_F(TDataImportDialogTest, TheProgressShowsTheSourceWhileTheScriptBeforeTheImportRuns) {
    folder_.Write("a.csv", "1,one\n");
    const auto dialog = OpenWithFile("a.csv");
    Choose(*dialog, "cbDelimiter", ",");
    MapAndGoToOptions(*dialog, "aAutoFillByIndex");
    DriveModal([&] { Click(*dialog, "Customize scripts..."); },
               [&](QWidget& scripts) {
                   // The table is still empty when this script runs, so it changes no row and the
                   // imported name stays "one". The quoted word only serves to recognise the
                   // statement in the trace.
                   Child<TfrmImportCustomScripts>(scripts).SetBeforeImport("UPDATE t SET name = 'before'");
                   Click(scripts, "OK");
               });
    QString shownDuringScript;
    TDriverConnection& driver = db_.Connection().Driver();
    driver.IsTraceHeard = [] { return true; };
    driver.OnTrace = [&](const QString& statement, const QString&) {
        if (statement.contains("'before'"))
            for (QWidget* widget : QApplication::allWidgets()) {
                if (widget->objectName() == "laSource")
                    shownDuringScript = static_cast<QLabel*>(widget)->text();
            }
    };
    // The driver belongs to the fixture and outlives this test's locals, which the handler
    // captures by reference. Declared after them, the guard is destroyed first and unhooks the
    // handler in time.
    const auto unhook = qScopeGuard([&] {
        driver.OnTrace = nullptr;
        driver.IsTraceHeard = nullptr;
    });
    DriveModal([&] { Trigger(*dialog, "aReady"); }, [](QWidget&) {});
    EXPECT_EQ(db_.Rows("SELECT id, name FROM t"), QStringList{"1|one"});
    EXPECT_TRUE(shownDuringScript.endsWith("a.csv")) << shownDuringScript.toStdString();
}

TEST_F(TDataImportDialogTest, ACancelPressedWhileTheTableIsEmptiedOrTheScriptRunsImportsNoRow) {
    QString rows;
    for (int id = 1; id <= 50; ++id)
        rows += QString("%1,n%2\n").arg(id).arg(id % 10);
    folder_.Write("a.csv", rows.toUtf8());
    struct TCase {
        bool Empty;
        QString Script;
        QString ClickedDuring;
    };
    for (const TCase& test :
         {TCase{false, "UPDATE t SET name = 'one' WHERE id = 0\nGO\nUPDATE t SET name = 'two'", "'one'"},
          TCase{true, {}, "DELETE FROM t"}}) {
        SCOPED_TRACE(test.ClickedDuring.toStdString());
        TImportEngine engine;
        TDataImportRun run(engine, db_.Connection(), columns_, "t");
        Prepare(engine, run, "a.csv");
        run.EmptyStatement = "DELETE FROM t";
        engine.Options().EmptyTarget = test.Empty;
        engine.Options().BeforeImportScript = test.Script;
        TfrmImportProgress progress("Importing...");
        // Without a thread of its own the run shares this thread with the window, so a queued
        // click is handled only once the window processes events. The window uses progress and
        // run, which are declared first and so outlive it.
        TfmOperationProgress window(nullptr, progress, run, {.CanCancel = true, .Threaded = false});
        // The click waits in the queue while the statement holds the thread, as a user's would.
        TDriverConnection& driver = db_.Connection().Driver();
        driver.IsTraceHeard = [] { return true; };
        driver.OnTrace = [&](const QString& statement, const QString&) {
            if (statement.contains(test.ClickedDuring))
                QMetaObject::invokeMethod(&Child<QPushButton>(window, "buCancel"), &QPushButton::click,
                                          Qt::QueuedConnection);
        };
        const auto unhook = qScopeGuard([&] {
            driver.OnTrace = nullptr;
            driver.IsTraceHeard = nullptr;
        });
        dialogs_.Buttons = {"Yes"};
        EXPECT_EQ(window.Run(), TOperationOutcome::Cancelled);
        EXPECT_FALSE(run.Succeeded());
        // The table starts empty and a cancelled case leaves it so, which is why the next case
        // needs no cleanup.
        EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM t"), QStringList{"0"}) << "the cancel holds for every row";
    }
}

} // namespace
} // namespace morvane
