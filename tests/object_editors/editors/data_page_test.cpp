/*
 * Works the data page of the object editors through its own actions, grid and dialogs, and checks
 * what ends up in the database as well as what the page shows. The tests share one fixture,
 * DataPage, which registers the forms behind the page's actions and opens the editor on the orders
 * table. A test usually fills tables with SQL, sets the options, opens an editor, acts on it, and
 * calls Finished before it reads the pane, because rows arrive while the event loop runs. Options
 * are set before the editor opens. Modal windows are handled by callbacks given to DriveModal,
 * nested where one window opens another, and file dialogs are answered from dialogs_.Texts, which
 * has to be filled before the dialog appears.
 */
#include "editor_support.h"

#include "core/system/clipboard.h"
#include "gui/forms/nav_child.h"
#include "gui/frames/info_panel.h"
#include "gui/grids/data_grid/grid_frame.h"
#include "gui/grids/data_grid/grid_model.h"
#include "gui/grids/data_grid/grid_views.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/connection/connection_manager.h"
#include "metadata/host/host.h"
#include "metadata/profiles/profile.h"
#include "metadata/profiles/profile_storage.h"
#include "pages/common/transfer_forms.h"
#include "pages/dump/get_dump_wizard.h"
#include "pages/export/data_export_dialog.h"
#include "pages/export/export_option_frames.h"
#include "pages/import/data_import_dialog.h"
#include "settings/option_groups/dba_settings.h"
#include "support/test_support.h"
#include "tools/data/data_forms.h"
#include "tools/data/data_frame.h"
#include "tools/data/data_input_form.h"
#include "tools/data/limit_navigator.h"
#include "widgets/action.h"
#include "widgets/edits.h"
#include "widgets/labels.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QXmlStreamReader>

// The rows of an object on its editor's data page, and what the page's commands do with them.

namespace morvane {
namespace {

// Shared ground of the tests: a database in db_, the form manager in forms_, the answers and
// messages of the dialogs in dialogs_, and helpers that open the editors used most. The helpers
// rely on the settings made in SetUp, so a test that needs others changes them after SetUp and
// before it opens its editor.
class DataPage : public TObjectEditorTest {
protected:
    void SetUp() override {
        TObjectEditorTest::SetUp();
        // Both registrations come before an editor is opened, since the page's commands get their
        // import, export, dump and input windows through these factories.
        RegisterTransferForms(forms_.Factories);
        RegisterDataForms(forms_.Factories);
        // A table editor has to come up on its data page: EditOrders goes straight to Finished
        // without a Show, and the tests then read the grid.
        GetDBAProperties().Objects()->Tables()->InitTab = 2;
    }

    /// The editor of a procedure whose query runs until it is cancelled.
    TfmDBCompileObject& EditSlowProcedure() {
        // The 120 rows are crossed four times in the procedure below, so the count goes over 120 *
        // 120 * 120 * 120 = 207,360,000 combinations. That keeps the server busy long enough for a
        // timer to act in the middle of the run.
        QStringList values;
        for (int i = 0; i < 120; ++i)
            values << QString("(%1)").arg(i);
        db_.Run("CREATE TABLE n (x INT)\nGO\nINSERT INTO n VALUES " + values.join(',') +
                "\nGO\nCREATE PROCEDURE slow() RESULT (c INT) BEGIN SELECT COUNT(*) FROM n a, n b, n c, n d; END");
        // With the confirmation on, a question would stand in front of the run that the tests
        // trigger. The procedure is not run here: the callers trigger ExecuteAction once their
        // timers are ready.
        GetDBAProperties().DBAConfirmations()->ProcedureExecution = false;
        return Edit(Loaded("slow"));
    }

    // Opens the orders table (id, note, amount) and waits for its first rows, so a caller may use
    // the grid at once. Rows and options must be in place before the call, as the first read
    // already uses them.
    TfmTableEditor& EditOrders() {
        auto& editor = Edit<TfmTableEditor>(*db_.Table("orders"));
        Finished(editor);
        return editor;
    }

    /// Imports the file, which has a header line and commas between its fields, through the page's import dialog;
    /// before Ready, the options page may be looked at. The log stays off: it would go to the home folder.
    void ImportCsv(TfmTableEditor& editor, const QString& file,
                   const std::function<void(TfmDataImport&)>& onOptions = {}) {
        TAction* import = editor.DataAction("aImportData");
        // A failed ASSERT here leaves ImportCsv and not the test that called it; the caller goes
        // on to its own checks of the rows.
        ASSERT_TRUE(import && import->isEnabled() && import->isVisible());
        // Set inside the callback and checked at the end, so a command that opens no window fails
        // the test instead of passing unnoticed.
        bool shown = false;
        DriveModal([&] { import->trigger(); },
                   [&](QWidget& window) {
                       // The modal window may be the dialog itself or a window that holds it, and
                       // both are accepted.
                       auto* found = dynamic_cast<TfmDataImport*>(&window);
                       TfmDataImport& dialog = found ? *found : Child<TfmDataImport>(window);
                       shown = true;
                       // The answer must be waiting before the button is pressed, because the
                       // press opens the file dialog that takes it.
                       dialogs_.Texts = {file};
                       // The field is looked up inside tsBegin and not in the whole dialog, so an
                       // edFileName on another page cannot be taken for it.
                       Child<TButtonEdit>(Child<QWidget>(dialog, "tsBegin"), "edFileName").Button()->trigger();
                       Settle();
                       auto& delimiter = Child<QComboBox>(dialog, "cbDelimiter");
                       // The delimiter is picked by its text and not by a fixed position. If the
                       // list had no comma, findText would give -1 and the box would be left with
                       // no choice.
                       delimiter.setCurrentIndex(delimiter.findText(","));
                       Child<QAction>(dialog, "aNext").trigger();
                       Settle();
                       // A click toggles, so this step counts on the box being clear when the page
                       // opens. The header has to be known before the fields are matched by name
                       // below, as the names come from that line.
                       Click(Child<QCheckBox>(dialog, "chFileContainsHeader"));
                       Settle();
                       Child<QAction>(dialog, "aAutoFillByName").trigger();
                       Child<QAction>(dialog, "aNext").trigger();
                       Settle();
                       // Clicked only when it is checked, since a click on a clear box would turn
                       // the log on.
                       if (auto& logging = Child<QCheckBox>(dialog, "chEnableLogging"); logging.isChecked())
                           Click(logging);
                       // A failure returns from the callback before aReady, so no import is
                       // started while the log is still on.
                       ASSERT_FALSE(Child<QCheckBox>(dialog, "chEnableLogging").isChecked());
                       // The last moment at which the options can be looked at: every choice is
                       // made, and nothing has been written yet.
                       if (onOptions)
                           onOptions(dialog);
                       Child<QAction>(dialog, "aReady").trigger();
                       Settle();
                   });
        EXPECT_TRUE(shown);
    }

    // Files that the tests hand to the dialogs or get back from them. Write returns the full path
    // of the file, which can be passed on as a dialog's answer; Read takes the bare name.
    TScratchFolder folder_;
};

// Two lines are imported next to a row that is already there. The old row must survive, the new
// amounts must take the two decimals of the column (3 becomes 3.00), and the page must show three
// rows without a refresh by hand.
TEST_F(DataPage, ImportDataRunsTheImportDialogOnTheTableAndReadsTheRowsAgain) {
    db_.Run("INSERT INTO orders VALUES (1, 'kept', 1)");
    folder_.Write("new.csv", "id,note,amount\n2,first,2.50\n3,second,3\n");
    // The file dialog starts in the import folder of the database's profile.
    const TOwned<TMetaStorage> storage = Create<TMetaStorage>();
    TDBAProfile& profile = *storage->AddProfile();
    profile.GetProfileOptions().Dirs.ImportDir = folder_.Path();
    // Answers with this one profile for whichever database asks. It is set before the dialog
    // opens, because the file dialog takes its starting folder from it.
    forms_.FindProfile = [&](const TMetaDatabase&) { return &profile; };
    TfmTableEditor& editor = EditOrders();
    ImportCsv(editor, folder_.Path("new.csv"), [](TfmDataImport& dialog) {
        // A table has a statement that empties it, so the import may offer to.
        EXPECT_TRUE(Child<QWidget>(dialog, "chEmptyTarget").isEnabled());
        Screenshots(dialog, "data_page_import_options");
    });
    // Compared as QDir and not as text, so a different spelling of the same folder, such as a
    // trailing slash, makes no difference.
    EXPECT_EQ(QDir(dialogs_.LastFileRequest.InitialDir), QDir(folder_.Path()));
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    EXPECT_EQ(Catalog("SELECT id, note, amount FROM orders ORDER BY id"),
              QStringList({"1|kept|1.00", "2|first|2.50", "3|second|3.00"}));
    // One kept row and two imported ones. Finished waits for the new read first; without it the
    // count could still be that of the old rows.
    EXPECT_EQ(Finished(editor).RecordCount(), 3) << "the data is read again";
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// A timer does the user's part while the query runs. Its first turn during the run checks that the
// window refuses other work and then presses Esc; later turns press Esc again for as long as the
// query is still going.
TEST_F(DataPage, EscCancelsTheQueryThatThePageRuns) {
    TfmDBCompileObject& editor = EditSlowProcedure();
    // Esc goes where the user's focus is; a press that comes before the statement has started is lost.
    int pressed = 0;
    // The slot works on local variables by reference, so the timer is stopped below before they
    // are read for the checks.
    QTimer esc;
    QStringList refused;
    // A turn that comes before the statement has started, or after it has ended, does nothing. So
    // pressed counts only the presses made during the run.
    QObject::connect(&esc, &QTimer::timeout, [&] {
        if (!editor.Data().IsExecuting())
            return;
        if (pressed == 0) {
            // Meanwhile the window keeps its page, object and place, and Execute only says that the query runs.
            Settle();
            EXPECT_FALSE(editor.DatabaseSelector().isEnabled());
            EXPECT_FALSE(editor.ObjectSelector().isEnabled());
            editor.ExecuteAction().trigger();
            // Stored and then cleared, so that the two refusals are told apart: what is collected
            // after this belongs to the steps that follow.
            refused << "Execute: " + dialogs_.Messages.join(", ");
            dialogs_.Messages.clear();
            // The change of page must be turned down without a box. A message raised here would be
            // joined into the text collected after close() and break the comparison at the end.
            Show(editor, editor.PropertiesPage());
            EXPECT_EQ(editor.Pages().currentWidget(), &editor.DataPage());
            editor.SubWindow()->close();
            Settle();
            refused << "close: " + dialogs_.Messages.join(", ");
        }
        // Without an active window focusWidget gives null, and the key then goes to the editor
        // itself.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &editor, Qt::Key_Escape);
        ++pressed;
    });
    esc.start(100);
    editor.ExecuteAction().trigger();
    // Waits until Esc was pressed at least once and the query has ended. The cap of 3000 rounds of
    // 10 ms, about 30 seconds, turns a cancel that does not work into a failed check instead of a
    // test that hangs.
    for (int round = 0; (pressed == 0 || editor.Data().IsExecuting()) && round < 3000; ++round)
        QTest::qWait(10);
    esc.stop();
    Settle();
    EXPECT_GT(pressed, 0) << "the query did not run";
    EXPECT_FALSE(editor.Data().IsExecuting());
    // A cancelled run leaves a message in place of the grid, with no rows counted, even though the
    // procedure would have returned one.
    EXPECT_EQ(editor.Data().Pane()->MessageText(), "Data fetch canceled");
    EXPECT_EQ(editor.Data().Pane()->RecordCount(), 0);
    EXPECT_FALSE(editor.Data().Pane()->IsGridVisible());
    EXPECT_EQ(EditorCount(), 1) << "Esc ends the query, not the window";
    const QString running = "The query execution is already in progress.";
    EXPECT_EQ(refused, QStringList({"Execute: " + running, "close: " + running}));
    // The selectors were disabled during the run, and the end by Esc has to give them back just as
    // a normal end would.
    EXPECT_TRUE(editor.DatabaseSelector().isEnabled());
}

// The column layout is kept and brought back only while the setting is on.
TEST_F(DataPage, TheColumnLayoutIsNeitherKeptNorRestoredWithTheSettingOff) {
    auto& grids = *GetDBAProperties().Grids();
    // The setting is changed before the editor opens and stays as it is until close, so one value
    // covers both the reading and the keeping of that window's layout.
    const auto reopen = [&](bool save) {
        grids.SetSaveColumns(save);
        return &EditOrders().Data().Pane()->DataFrame()->GetGrid().TableView();
    };
    // Closes what is open and insists that nothing is left. A surviving editor would be handed out
    // again by the next reopen, and its width would say nothing about a stored layout.
    const auto close = [&] {
        for (TfmChild* each : forms_.Windows())
            each->SubWindow()->close();
        Settle();
        ASSERT_EQ(EditorCount(), 0);
    };
    // Three runs: with the setting on, width 141 is kept; with it off, the column must not come up
    // at 141, and 163 is set; with it on again, 141 must return. Seeing 163 there would mean that
    // the middle run was stored.
    reopen(true)->setColumnWidth(1, 141);
    close();
    auto* view = reopen(false);
    EXPECT_NE(view->columnWidth(1), 141) << "restored with the setting off";
    view->setColumnWidth(1, 163);
    close();
    EXPECT_EQ(reopen(true)->columnWidth(1), 141) << "the layout of the run with the setting off was kept";
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// Export data from the page opens the export dialog through the form manager, on the rows shown.
TEST_F(DataPage, ExportSettingsSavedToAFileComeBackInTheNextExportDialog) {
    db_.Run("INSERT INTO orders VALUES (1, 'a', 1.5), (2, 'b', 2)");
    // Two separate files: the settings of the export and the exported rows. The test checks that
    // the first is written without the second coming into being.
    const QString configuration = folder_.Path("orders.ecf");
    const QString target = folder_.Path("orders.csv");
    TfmTableEditor& editor = EditOrders();
    TAction& exportData = *editor.DataAction("aExportData");
    ASSERT_TRUE(exportData.isEnabled());
    // Opens the export dialog anew for each set of steps, so the second call starts from the
    // defaults and not from what the first one chose. If another window appears, the ASSERT leaves
    // the callback with shown still false, and the check at the end reports it.
    const auto drive = [&](const std::function<void(TfmDataExport&)>& steps) {
        bool shown = false;
        DriveModal([&] { exportData.trigger(); },
                   [&](QWidget& window) {
                       auto* dialog = dynamic_cast<TfmDataExport*>(&window);
                       ASSERT_TRUE(dialog) << window.windowTitle().toStdString();
                       shown = true;
                       steps(*dialog);
                   });
        EXPECT_TRUE(shown);
    };
    // The format is worked out from the typed name, so the change has to settle before the export
    // type is read.
    const auto destination = [](TfmDataExport& dialog, const QString& name) {
        TypeInto(Child<QWidget>(dialog, "edFileName"), name);
        Settle();
    };
    // The first dialog tries out the formats, picks CSV with a semicolon, saves that as settings,
    // and is cancelled without exporting.
    drive([&](TfmDataExport& dialog) {
        // Without an export folder in the profile the object's name stands alone.
        EXPECT_EQ(dialog.Destination(), "orders.xls");
        // The format follows the extension: .xlsx switches to extXLSX, .abc leaves it there, .csv
        // switches to extCSV. The .abc step comes after one that changed the format, so keeping it
        // differs from falling back to the extXLS of the start.
        destination(dialog, folder_.Path("orders.xlsx"));
        EXPECT_EQ(dialog.ExportType(), extXLSX);
        destination(dialog, folder_.Path("orders.abc"));
        EXPECT_EQ(dialog.ExportType(), extXLSX) << "an unknown extension keeps the format";
        destination(dialog, target);
        EXPECT_EQ(dialog.ExportType(), extCSV);
        Child<QAction>(dialog, "aNext").trigger();
        Settle();
        // The format's options open as a second modal window on top of the dialog, hence the
        // nested DriveModal. The semicolon is the value by which the exported file later shows
        // that the settings were loaded.
        DriveModal([&] { Child<TfrmExportFormatOptionsTitle>(dialog).Link()->Click(); },
                   [](QWidget& options) {
                       TypeInto(Child<QWidget>(options, "Delimiter"), ";");
                       Click(options, "OK");
                   });
        dialogs_.Texts = {configuration};
        Child<QAction>(dialog, "aSaveTemplate").trigger();
        Settle();
        // The save dialog must offer its own file type first and add ecf to a name typed without
        // an extension.
        EXPECT_EQ(dialogs_.LastFileRequest.Filter, "Export configuration files (*.ecf)|*.ecf|All Files (*.*)|*.*");
        EXPECT_EQ(dialogs_.LastFileRequest.DefaultExt, "ecf");
        // Cancel closes the dialog without an export, which the check on the target file below
        // relies on.
        Click(dialog, "Cancel");
    });
    ASSERT_TRUE(QFile::exists(configuration));
    const QByteArray stored = folder_.Read("orders.ecf");
    // Moves to the root element, whose name marks the file as export settings. The ASSERT also
    // stops the test if the stored text is not well-formed at its start.
    QXmlStreamReader reader(stored);
    ASSERT_TRUE(reader.readNextStartElement()) << reader.errorString().toStdString();
    EXPECT_EQ(reader.name(), u"export_data");
    EXPECT_FALSE(stored.contains("orders.csv")) << "the destination is not part of the settings";
    EXPECT_FALSE(QFile::exists(target));

    // The second dialog loads a broken file and then the good one, and exports with what it
    // loaded.
    drive([&](TfmDataExport& dialog) {
        // Write returns the path, so the broken file is created and queued as the dialog's answer
        // in one step.
        dialogs_.Texts = {folder_.Write("broken.ecf", "not xml")};
        Child<QAction>(dialog, "aLoadTemplate").trigger();
        Settle();
        // value(0) gives an empty text if no message came, so the check fails cleanly instead of
        // reading past the list. It also expects this to be the first message, which means that
        // the first dialog raised none.
        EXPECT_TRUE(dialogs_.Messages.value(0).contains("Invalid XML")) << dialogs_.Messages.join('\n').toStdString();
        EXPECT_EQ(dialog.ExportType(), extXLS) << "a broken file changes nothing";
        dialogs_.Texts = {configuration};
        Child<QAction>(dialog, "aLoadTemplate").trigger();
        Settle();
        EXPECT_EQ(dialog.ExportType(), extCSV);
        // The dialog started as orders.xls. Loading the settings switches the format to CSV and
        // changes the extension alone, as the settings hold no destination.
        EXPECT_EQ(dialog.Destination(), "orders.csv") << "the name stays, its extension follows the format";
        // The bare name is replaced by the full path in the scratch folder, so that the file is
        // written there.
        destination(dialog, target);
        Child<QAction>(dialog, "aNext").trigger();
        Child<QAction>(dialog, "aNext").trigger();
        Settle();
        Child<QAction>(dialog, "aReady").trigger();
        Settle();
    });
    // The empty part after the last line end is dropped, so the header and two rows give exactly
    // three lines.
    const QStringList lines = QString::fromUtf8(folder_.Read("orders.csv")).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    // Three fields have two delimiters between them. lines[1] is the first data row; lines[0] is
    // the header.
    EXPECT_EQ(lines[1].count(';'), 2) << "the delimiter of the loaded settings: " << lines[1].toStdString();
    // The success message is the last one, after that of the broken file. With an empty list the
    // index would be -1, for which value() gives an empty text.
    EXPECT_EQ(dialogs_.Messages.value(dialogs_.Messages.size() - 1),
              "Data has been exported to file '" + target + "' successfully.");
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// The commands that change rows are offered only where rows can be changed, and all only while rows are shown.
TEST_F(DataPage, TheDataCommandsFollowWhatTheObjectAllows) {
    db_.Run("CREATE VIEW totals AS SELECT COUNT(*) AS c FROM orders");
    // Names the actions that are both visible and enabled, in the order of the list, so one string
    // comparison catches an action that is missing as well as one too many. Settle comes first,
    // because the states follow a change of page through the event loop.
    const auto offered = [](TfmDBCompileObject& editor) {
        Settle();
        QStringList names;
        for (const char* name : {"aGenerateQuery", "aDataInput", "aExportData", "aGetDump", "aGetXMLDump",
                                 "aImportData", "aLoadData", "aPrintData"})
            if (const TAction* action = editor.DataAction(name); action->isVisible() && action->isEnabled())
                names << name;
        return names.join(' ');
    };
    TfmTableEditor& orders = EditOrders();
    // Asked relative to the editor, so the answer concerns the group itself and does not depend on
    // whether the window is on the screen.
    const auto group = [&] { return Child<TNavGroup>(orders, "nbgData").isVisibleTo(&orders); };
    // aGetXMLDump and aLoadData are in the list on purpose: they must stay hidden or disabled even
    // for a table whose rows are shown.
    EXPECT_EQ(offered(orders), "aGenerateQuery aDataInput aExportData aGetDump aImportData aPrintData");
    EXPECT_TRUE(group());
    Show(orders, orders.PropertiesPage());
    // Leaving the data page withdraws the whole set and hides the group that holds it.
    EXPECT_EQ(offered(orders), "");
    EXPECT_FALSE(group());

    TfmDBCompileObject& totals = Edit(Loaded("totals"));
    Show(totals, totals.DataPage());
    Finished(totals);
    // Compared with the table, the view lacks aDataInput and aImportData, the two that write rows.
    // Reading, dumping and printing remain.
    EXPECT_EQ(offered(totals), "aGenerateQuery aExportData aGetDump aPrintData");
}

// Follows the wizard from the page to a script file. The table's name is filled in from the
// object, and each row shown becomes one statement with quoted names and amounts written with two
// decimals.
TEST_F(DataPage, GetDumpWritesTheRowsShownAsInsertsIntoTheObject) {
    db_.Run("INSERT INTO orders VALUES (1, 'a', 1.5), (2, 'b', 2)");
    TfmTableEditor& editor = EditOrders();
    const QString target = folder_.Path("orders.sql");
    bool shown = false;
    ASSERT_TRUE(editor.DataAction("aGetDump")->isEnabled());
    DriveModal([&] { editor.DataAction("aGetDump")->trigger(); },
               [&](QWidget& window) {
                   auto* wizard = dynamic_cast<TfmGetDump*>(&window);
                   ASSERT_TRUE(wizard) << window.windowTitle().toStdString();
                   shown = true;
                   EXPECT_EQ(Child<QLineEdit>(*wizard, "edTableName").text(), "orders");
                   Child<QAction>(*wizard, "aNext").trigger();
                   Settle();
                   Click(*wizard, "Save to file");
                   // The field is looked up in the wizard's output part after the choice of a
                   // file, and GetFileName is then checked to show that the typed path has reached
                   // the wizard.
                   TypeInto(Child<QWidget>(wizard->Output(), "edFileName"), target);
                   Settle();
                   EXPECT_EQ(wizard->Output().GetFileName(), target);
                   // aReady brings up a modal window of its own, so it is driven from inside the
                   // wizard's callback; there is nothing to do in it.
                   DriveModal([&] { Child<QAction>(*wizard, "aReady").trigger(); }, [](QWidget&) {});
               });
    ASSERT_TRUE(shown) << dialogs_.Messages.join('\n').toStdString();
    const QString script = QString::fromUtf8(folder_.Read("orders.sql"));
    // Only lines with INSERT are compared, so other text in the script does not matter, and the
    // split takes both kinds of line end. The full script is printed if the check fails.
    EXPECT_EQ(QStringList(script.split(QRegularExpression("\r?\n")).filter("INSERT")),
              QStringList({"INSERT INTO \"orders\" (\"id\", \"note\", \"amount\") VALUES (1, 'a', 1.50);",
                           "INSERT INTO \"orders\" (\"id\", \"note\", \"amount\") VALUES (2, 'b', 2.00);"}))
        << script.toStdString();
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// Rows pasted into the grid go in one by one: a row that the database refuses is shown, and the others still go.
TEST_F(DataPage, RowsPastedIntoTheGridAreInsertedAndARefusedOneIsShown) {
    db_.Run("INSERT INTO orders VALUES (1, 'kept', 1)");
    TfmTableEditor& editor = EditOrders();
    TfrmData& frame = *editor.Data().Pane()->DataFrame();
    // Tab between fields and CRLF between rows. The middle row reuses id 1, which is taken, so row
    // 6 behind it shows that the paste goes on after a refusal.
    GetClipboard().SetAsText("5\tpasted\t1.50\r\n1\tclash\t2\r\n6\tagain\t2\r\n");
    // The paste shortcut is meant for the grid, so the grid gets the focus before the action's
    // state is checked and the keys are sent.
    frame.GetGrid().TableView().setFocus();
    Settle();
    TAction* paste = frame.FrameActions().Find("aImportFromClipboard");
    ASSERT_TRUE(paste && paste->isEnabled()) << "the grid offers to paste rows";
    QTest::keySequence(&frame.GetGrid().TableView(), QKeySequence::Paste);
    Settle();
    EXPECT_EQ(Catalog("SELECT id, note FROM orders ORDER BY id"), QStringList({"1|kept", "5|pasted", "6|again"}));
    // One refused row gives one message, and the two rows that went in give none.
    ASSERT_EQ(dialogs_.Messages.size(), 1) << dialogs_.Messages.join('\n').toStdString();
    EXPECT_EQ(dialogs_.LastMessage.Kind, mtError);
    EXPECT_EQ(Finished(editor).RecordCount(), 3) << "the data is read again";
    // The grid's own Import Data is the page's.
    TAction* import = Finished(editor).DataFrame()->FrameActions().Find("aImportData");
    ASSERT_TRUE(import && import->isEnabled());
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// The warning's link opens the dialog for a key, the dialog opens a picker for its columns, and OK
// in both creates the key. The test follows the three windows from the inside out and then checks
// the database and the new read.
TEST_F(DataPage, ThePrimaryKeyThatTheGridOffersIsCreatedAndTheWarningGoes) {
    db_.Run("CREATE TABLE loose (id INT NOT NULL, note VARCHAR(10))\nGO\nINSERT INTO loose VALUES (1, 'a')");
    // The table was created after the objects were read, so they are loaded again; otherwise Table
    // would not find loose.
    db_.Load();
    auto& editor = Edit<TfmTableEditor>(*db_.Table("loose"));
    TfrmData& frame = *Finished(editor).DataFrame();
    ASSERT_TRUE(frame.IsNoPrimaryKeyWarningShown());
    // Emitting the label's signal does what a click on the link would, without having to find the
    // link's place in the text.
    DriveModal([&] { Q_EMIT Child<QLabel>(frame.NoPrimaryKeyWarning()).linkActivated("0"); },
               [&](QWidget& dialog) {
                   DriveModal([&] { Child<TButtonEdit>(dialog, "vrColumns").Button()->trigger(); },
                              [](QWidget& picker) {
                                  auto& available = Child<QTreeWidget>(picker, "tlItems");
                                  // An exact match keeps the choice to the column id. front()
                                  // needs an entry to be there, so the picker has to list the
                                  // column.
                                  available.findItems("id", Qt::MatchExactly).front()->setSelected(true);
                                  Click(picker, "bToRight");
                                  Click(picker, "OK");
                              });
                   Click(dialog, "OK");
               });
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    // One row is expected in all, so the key must be the sole index on the table: a missing index
    // or a second one would fail the comparison.
    EXPECT_EQ(Catalog("SELECT i.index_category FROM SYS.SYSIDX i JOIN SYS.SYSTAB t ON i.table_id = t.table_id "
                      "WHERE t.table_name = 'loose'"),
              QStringList{"1"});
    // Taken again after Finished, because creating the key makes the page read its rows once more.
    // The warning must be gone and the row of the table still shown.
    TfrmData& again = *Finished(editor).DataFrame();
    EXPECT_FALSE(again.IsNoPrimaryKeyWarningShown()) << "the data is read again with the key";
    EXPECT_EQ(again.GetRecordCount(), 1);
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// The data input form of the page writes what was typed into its field, and nothing when nothing was typed.
TEST_F(DataPage, TheDataInputFormStoresWhatWasTypedAndNothingElse) {
    db_.Run("INSERT INTO orders VALUES (1, 'first', 1.5), (2, 'second', 2)");
    const QString select = "SELECT id, note, amount FROM orders ORDER BY id";
    const QStringList before = Catalog(select);
    TfmTableEditor& editor = EditOrders();
    // Opens the form, runs the steps and closes it from inside the callback, so every use ends
    // with the window gone. The last Settle lets what the closing sets off finish before the table
    // is read.
    const auto input = [&](const std::function<void(TfmcxDataInputForm&)>& steps) {
        bool shown = false;
        DriveModal([&] { editor.DataAction("aDataInput")->trigger(); },
                   [&](QWidget& window) {
                       auto* form = dynamic_cast<TfmcxDataInputForm*>(&window);
                       ASSERT_TRUE(form) << window.windowTitle().toStdString();
                       shown = true;
                       steps(*form);
                       Click(window, "Close");
                   });
        EXPECT_TRUE(shown);
        Settle();
    };
    // An empty set of steps: the rows must equal those read before the form was opened.
    input([](TfmcxDataInputForm&) {});
    EXPECT_EQ(Catalog(select), before) << "opened and closed";
    // The form starts on the first row, so the typed note lands in row 1. The post button stores
    // it before Close, and row 2 must come out unchanged.
    input([](TfmcxDataInputForm& form) {
        TypeInto(*form.Editor("note"), "typed");
        Click(form.PostButton());
    });
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    EXPECT_EQ(Catalog(select), QStringList({"1|typed|1.50", "2|second|2.00"}));
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// The layout of the grid belongs to the object that the window showed when it was changed, not to the next one.
TEST_F(DataPage, EachObjectOfTheWindowKeepsItsOwnColumnLayout) {
    db_.Run("CREATE TABLE other (id INT PRIMARY KEY, label VARCHAR(20))");
    db_.Load();
    // Switched on before the window opens, as both the restoring and the keeping of widths depend
    // on it.
    GetDBAProperties().Grids()->SetSaveColumns(true);
    TfmTableEditor& editor = EditOrders();
    // Fetched anew at each use, after waiting for the rows, so a width is not read from a view
    // that belonged to the object shown before.
    const auto view = [&]() -> QTableView& { return Finished(editor).DataFrame()->GetGrid().TableView(); };
    // Switches the object within the same window, as a user would in the selector. The names there
    // carry the owner, hence DBA. in front.
    const auto choose = [&](const QString& name) {
        ChooseInPopup(editor.ObjectSelector().Edit(), "DBA." + name);
        ASSERT_EQ(editor.GetCurrentObject(), db_.Table(name));
    };
    // The same column index gets 141 in orders and 77 in other. Going back and forth must bring
    // back 141 and then 77; a layout kept per window would show the last width for both.
    view().setColumnWidth(1, 141);
    choose("other");
    EXPECT_NE(view().columnWidth(1), 141) << "the next table has a layout of its own";
    view().setColumnWidth(1, 77);
    choose("orders");
    EXPECT_EQ(view().columnWidth(1), 141);
    choose("other");
    EXPECT_EQ(view().columnWidth(1), 77);
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// Without the shared connection the page reads on a connection of its own, which goes back when the page is left.
TEST_F(DataPage, TheConnectionOfThePageGoesBackWithIt) {
    TConnectionManager& connections = db_.Database().GetHost()->GetConnectionManager();
    // The test means nothing on a host without separate connections, so it stops here if that is
    // not supported.
    ASSERT_TRUE(db_.Database().GetHost()->SupportsSeparateConnections());
    for (const bool shared : {false, true}) {
        GetDBAProperties().DBAGrids()->UseSharedConnection = shared;
        TfmTableEditor& editor = EditOrders();
        // With its own connection the page adds one to the secondary connections; with the shared
        // one it adds none, and the pane's connection is the very object of the main connection.
        EXPECT_EQ(connections.GetSecondaryCount(), shared ? 0 : 1) << shared;
        EXPECT_EQ(editor.Data().Pane()->Connection() == &connections.MainConnection().Connection(), shared);
        // The connection must go back in two ways: when another page is shown, and below, after
        // the data page was opened once more, when the whole window closes on it.
        Show(editor, editor.PropertiesPage());
        EXPECT_EQ(connections.GetSecondaryCount(), 0) << shared;
        Show(editor, editor.DataPage());
        Finished(editor);
        editor.SubWindow()->close();
        Settle();
        EXPECT_EQ(connections.GetSecondaryCount(), 0) << shared;
    }
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// Rows that cannot be read leave the page empty with the database's word in the pane, and no box on top.
TEST_F(DataPage, AViewThatCannotBeReadLeavesThePageWithoutRows) {
    db_.Run("CREATE TABLE gone (id INT)\nGO\nCREATE VIEW stale AS SELECT id FROM gone");
    // The view is loaded while its table still exists and the table is dropped afterwards, so
    // opening the editor works and it is the reading of the rows that fails.
    TMetaObject& stale = Loaded("stale");
    db_.Run("DROP TABLE gone");
    TfmDBCompileObject& editor = Edit(stale);
    Show(editor, editor.DataPage());
    TfrmSQLResult& pane = Finished(editor);
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    EXPECT_EQ(editor.Pages().currentWidget(), &editor.DataPage());
    EXPECT_FALSE(pane.HasData());
    EXPECT_TRUE(pane.IsMessageVisible());
    // The text has to name the missing table, which shows that it comes from the database and is
    // not a general remark.
    EXPECT_TRUE(pane.MessageText().contains("gone")) << pane.MessageText().toStdString();
    EXPECT_EQ(editor.DataAction("aExportData")->isVisible(), false);
}

// Checks that the command ends in Qt's preview window. Closing it from the callback ends the modal
// run, and nothing is printed.
TEST_F(DataPage, PrintDataOpensItsPreview) {
    db_.Run("INSERT INTO orders VALUES (1, 'printed', 1)");
    TfmTableEditor& editor = EditOrders();
    bool shown = false;
    DriveModal([&] { editor.DataAction("aPrintData")->trigger(); },
               [&](QWidget& window) {
                   // The cast gives null for a window of another kind, so shown stays false and
                   // the last check fails.
                   shown = dynamic_cast<QPrintPreviewDialog*>(&window) != nullptr;
                   window.close();
               });
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// A table whose name is a keyword or holds a blank takes rows from every command of the page.
TEST_F(DataPage, ATableWhoseNameNeedsQuotesTakesPastedTypedAndImportedRows) {
    // One name is a keyword, the other holds a blank, and the whole chain of paste, typing and
    // import runs for both. Each step builds on the rows that the one before it left.
    for (const QString name : {"order", "order lines"}) {
        db_.Run("CREATE TABLE \"" + name + "\" (id INT PRIMARY KEY, note VARCHAR(20))");
        db_.Load();
        const QString select = "SELECT id, note FROM \"" + name + "\" ORDER BY id";
        auto& editor = Edit<TfmTableEditor>(*db_.Table(name));
        TfrmData& frame = *Finished(editor).DataFrame();
        GetClipboard().SetAsText("1\tpasted\r\n2\tagain\r\n");
        frame.GetGrid().TableView().setFocus();
        Settle();
        QTest::keySequence(&frame.GetGrid().TableView(), QKeySequence::Paste);
        Settle();
        EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
        EXPECT_EQ(Catalog(select), QStringList({"1|pasted", "2|again"})) << name.toStdString();
        // Emptied after each step, so a message is reported once, at the step that raised it, and
        // not again by the checks that follow.
        dialogs_.Messages.clear();

        // The paste makes the page read again, and the form is to open on the new rows.
        Finished(editor);
        DriveModal([&] { editor.DataAction("aDataInput")->trigger(); },
                   [&](QWidget& window) {
                       // A cast to a reference throws if another window opens, so the steps below
                       // never run on a wrong one.
                       auto& form = dynamic_cast<TfmcxDataInputForm&>(window);
                       TypeInto(*form.Editor("note"), "typed");
                       Click(form.PostButton());
                       Click(window, "Close");
                   });
        Settle();
        EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
        EXPECT_EQ(Catalog(select), QStringList({"1|typed", "2|again"})) << name.toStdString();
        dialogs_.Messages.clear();

        folder_.Write("rows.csv", "id,note\n3,imported\n");
        Finished(editor);
        ImportCsv(editor, folder_.Path("rows.csv"));
        EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
        EXPECT_EQ(Catalog(select), QStringList({"1|typed", "2|again", "3|imported"})) << name.toStdString();
        dialogs_.Messages.clear();
        // Closed before the next table is opened, so each round starts without an editor from the
        // last.
        editor.SubWindow()->close();
        Settle();
    }
}

// Disconnects the database from a timer while the procedure is still running. The editor has to
// outlive the call that disconnects, as its own run is still in progress, and must be gone once
// that run has ended.
TEST_F(DataPage, ADatabaseThatGoesWhileTheQueryRunsEndsTheRunAndTakesTheEditor) {
    TfmDBCompileObject& editor = EditSlowProcedure();
    // Turns null when the editor is destroyed. After the disconnect the plain reference may
    // dangle, so the timer and the checks ask this pointer instead.
    const QPointer<TfmDBCompileObject> alive(&editor);
    bool gone = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (gone || !alive || !alive->Data().IsExecuting())
            return;
        // Set before the call and not after it: if the disconnect handles events, the timer can
        // fire again inside it, and a second turn must not disconnect once more.
        gone = true;
        // A disconnect in the explorer forgets the objects, and their editors with them.
        db_.Database().Disconnect();
        EXPECT_TRUE(alive) << "deleted under the running query";
    });
    poll.start(50);
    editor.ExecuteAction().trigger();
    // Ends when both have happened: the disconnect was made and the editor was deleted. The cap of
    // about 30 seconds keeps a failure from hanging.
    for (int round = 0; (!gone || alive) && round < 3000; ++round)
        QTest::qWait(10);
    poll.stop();
    Settle();
    EXPECT_TRUE(gone) << "the query did not run";
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(EditorCount(), 0);
    // Leaves the database connected, as the test found it.
    db_.Database().Connect();
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// A page holds a tenth of the rows: the server sorts them all, and the header shows by which column.
TEST_F(DataPage, AClickOnAHeaderSortsEveryRowAndNotThePageAlone) {
    QStringList values;
    // The amount is 1000 - id, so ordering by amount runs against ordering by id and cannot be
    // mistaken for the rows' natural order. Notes are padded to four digits, n0001 for id 1, so
    // they sort as text in the order of the ids; id 500 alone has NULL.
    for (int id = 1; id <= 1000; ++id) {
        const QString note = id == 500 ? QString("NULL") : QString("'n%1'").arg(id, 4, 10, QChar('0'));
        values << QString("(%1, %2, %3)").arg(id).arg(note).arg(1000 - id);
    }
    db_.Run("INSERT INTO orders VALUES " + values.join(','));
    GetDBAProperties().DBAGrids()->LimitCount = 100;
    TfmTableEditor& editor = EditOrders();
    TfrmcxGrid& grid = editor.Data().Pane()->DataFrame()->GetGrid();
    // The ids of the first and last row of the page are enough to tell which stretch of the table
    // is shown.
    const auto ids = [&] {
        const int column = grid.Model().ColumnOfField("id");
        const int rows = grid.Model().rowCount();
        return std::pair(grid.Model().index(0, column).data().toString(),
                         grid.Model().index(rows - 1, column).data().toString());
    };
    // Clicks the header itself near the left end of the column, in viewport coordinates, so the
    // click counts as one on the title and not on the border to the next column. It waits for the
    // fetch and returns the direction that the header then shows.
    const auto click = [&](const QString& field) {
        TGridHeader& header = grid.TableView().Header();
        const int column = grid.Model().ColumnOfField(field);
        const QRect section(header.sectionViewportPosition(column), 0, header.sectionSize(column), header.height());
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(section.left() + 8, section.center().y()));
        Finished(editor);
        EXPECT_EQ(header.sortIndicatorSection(), grid.Model().ColumnOfField(field)) << "the mark stays after the fetch";
        return header.sortIndicatorOrder();
    };
    ASSERT_EQ(grid.Model().rowCount(), 100);
    EXPECT_EQ(click("amount"), Qt::AscendingOrder);
    // Ascending by amount starts at 0, which is id 1000, and the hundredth row has 99, which is id
    // 901. Sorting just the first page would have kept the ids between 1 and 100.
    EXPECT_EQ(ids(), std::pair(QString("1000"), QString("901")));
    EXPECT_EQ(click("amount"), Qt::DescendingOrder);
    // Descending starts at 999 for id 1 and reaches 900 at id 100; the next page goes on with 101
    // to 200.
    EXPECT_EQ(ids(), std::pair(QString("1"), QString("100")));
    auto* paging = editor.Data().Pane()->DataFrame()->PagingBar().findChild<TfrmLimitNavigator*>();
    ASSERT_TRUE(paging);
    Click(paging->NextButton());
    Finished(editor);
    EXPECT_EQ(ids(), std::pair(QString("101"), QString("200"))) << "the next page keeps the order";
    EXPECT_EQ(click("note"), Qt::AscendingOrder);
    // NULL of id 500 takes the first place, then n0001 to n0099 fill the other 99, so the page
    // ends at id 99. The page shown before was the second, so a new sort also goes back to the
    // start.
    EXPECT_EQ(ids(), std::pair(QString("500"), QString("99"))) << "NULL first, where the server puts it";
    Screenshots(editor, "data_page_sorted_pages");
}

// Refresh reads the rows that another user changed meanwhile, in the order that the header shows; a column that
// went meanwhile leaves the order and not the rows.
TEST_F(DataPage, ARefreshKeepsTheOrderOfThePages) {
    db_.Run("INSERT INTO orders VALUES (1, 'c', 5), (2, 'a', -3), (3, NULL, 0), (4, 'b', 7), (5, 'd', -1)");
    GetDBAProperties().DBAGrids()->LimitCount = 2;
    TfmTableEditor& editor = EditOrders();
    TfrmcxGrid& grid = editor.Data().Pane()->DataFrame()->GetGrid();
    // Joins the shown values of a field from top to bottom, so one string gives both the rows of
    // the page and their order.
    const auto column = [&](const QString& field) {
        QStringList values;
        for (int row = 0; row < grid.Model().rowCount(); ++row)
            values << grid.Model().index(row, grid.Model().ColumnOfField(field)).data().toString();
        return values.join(',');
    };
    grid.SortByColumn(grid.Model().ColumnOfField("amount"), Qt::DescendingOrder);
    Finished(editor);
    // The amounts are 5, -3, 0, 7 and -1, so the two highest belong to ids 4 and 1.
    ASSERT_EQ(column("id"), "4,1");
    RunElsewhere("UPDATE orders SET amount = 9 WHERE id = 2");
    editor.RefreshAction().trigger();
    Finished(editor);
    // Row 2 was not on the page at all before it got 9. It now comes first and pushes id 1 off,
    // which shows that the refresh runs the sorted query again and does not merely update the rows
    // it holds.
    EXPECT_EQ(column("id"), "2,4");
    EXPECT_EQ(column("amount"), "9.00,7.00");
    EXPECT_EQ(grid.TableView().Header().sortIndicatorSection(), grid.Model().ColumnOfField("amount"));
    EXPECT_EQ(grid.TableView().Header().sortIndicatorOrder(), Qt::DescendingOrder);
    RunElsewhere("ALTER TABLE orders DROP amount");
    editor.RefreshAction().trigger();
    Finished(editor);
    EXPECT_EQ(column("id"), "1,2");
    // The dropped column takes its arrow with it: -1 stands for no marked section, and the rows
    // come as 1 and 2 again.
    EXPECT_EQ(grid.TableView().Header().sortIndicatorSection(), -1);
    EXPECT_TRUE(editor.Data().Pane()->MessageText().contains("amount")) << "the reason stands below the rows";
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
}

// A procedure hands over all its rows at once, and its call takes no ORDER BY: the grid sorts them.
TEST_F(DataPage, TheResultsOfAProcedureSortByAHeaderClick) {
    db_.Run("INSERT INTO orders VALUES (1, 'b', 5), (2, 'c', -3), (3, 'a', 0)\nGO\n"
            "CREATE PROCEDURE listed() RESULT (id INT, note VARCHAR(20)) BEGIN SELECT id, note FROM orders; END");
    GetDBAProperties().DBAConfirmations()->ProcedureExecution = false;
    auto& editor = Edit(Loaded("listed"));
    // No Execute is triggered here: with the confirmation off, showing the page is enough to bring
    // the procedure's rows.
    Show(editor, editor.DataPage());
    TfrmSQLResult& pane = Finished(editor);
    TfrmcxGrid& grid = pane.DataFrame()->GetGrid();
    TGridHeader& header = grid.TableView().Header();
    const int note = grid.Model().ColumnOfField("note");
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(note) + 8, header.height() / 2));
    // The notes arrive as b, c, a, so a click that does nothing cannot pass for ascending order.
    Finished(editor);
    QStringList notes;
    for (int row = 0; row < grid.Model().rowCount(); ++row)
        notes << grid.Model().index(row, note).data().toString();
    EXPECT_EQ(notes, QStringList({"a", "b", "c"})) << pane.MessageText().toStdString();
    EXPECT_EQ(header.sortIndicatorSection(), note);
    // Leaves out the first letter, so that both Error and error are found.
    EXPECT_FALSE(pane.MessageText().contains("rror")) << pane.MessageText().toStdString();
}

// A column named like a keyword and one with letters outside ASCII, a blank and a sign have to
// reach the server's ORDER BY in a form that it accepts.
TEST_F(DataPage, ColumnsWhoseNamesNeedQuotesSortTheirPagesToo) {
    db_.Run("CREATE TABLE \"odd one\" (\"select\" INT PRIMARY KEY, \"Größe €\" VARCHAR(10))\nGO\n"
            "INSERT INTO \"odd one\" VALUES (1, 'c'), (2, 'a'), (3, 'b')");
    db_.Load();
    GetDBAProperties().DBAGrids()->LimitCount = 2;
    auto& editor = Edit<TfmTableEditor>(*db_.Table("odd one"));
    TfrmcxGrid& grid = Finished(editor).DataFrame()->GetGrid();
    // By the text column the order is a, b, c, so the page of two holds ids 2 and 3. Id 3 was not
    // on the first unsorted page, so sorting that page alone would have given 2 and 1. By select
    // the page holds 1 and 2.
    for (const auto& [field, first, second] : {std::tuple("Größe €", "2", "3"), std::tuple("select", "1", "2")}) {
        const int column = grid.Model().ColumnOfField(field);
        // Checked first, because an index of -1 would mean that the field's name was changed on
        // its way into the grid.
        ASSERT_GE(column, 0) << field;
        grid.SortByColumn(column, Qt::AscendingOrder);
        Finished(editor);
        ASSERT_EQ(grid.Model().rowCount(), 2) << field;
        EXPECT_EQ(grid.Model().index(0, 0).data().toString(), first) << field;
        EXPECT_EQ(grid.Model().index(1, 0).data().toString(), second) << field;
    }
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// Rows whose sorted values are equal come in no set order on a server, so a page cut between them would show some
// twice and others never; the row's key follows the clicked columns, and every row shows on exactly one page.
TEST_F(DataPage, EqualValuesInASortedColumnKeepOnePlaceAcrossThePages) {
    db_.Run(
        "INSERT INTO orders VALUES (1, 'a', 5), (2, 'b', 5), (3, 'c', 1), (4, 'd', 5), (5, 'e', 1), (6, 'f', 5), "
        "(7, 'g', 5)\nGO\n"
        "CREATE TABLE tags (code VARCHAR(10) NOT NULL, grp INT)\nGO\nCREATE UNIQUE INDEX tags_code ON tags (code)\nGO\n"
        "INSERT INTO tags VALUES ('k', 1), ('b', 1), ('x', 2), ('a', 1)");
    db_.Load();
    GetDBAProperties().DBAGrids()->LimitCount = 2;
    // Sorts descending, notes the query, then walks through the pages and collects the key of
    // every row shown. A row shown twice or left out changes the list.
    const auto pages = [&](auto& editor, const QString& sortBy, const QString& keyField, int count) {
        TfrmSQLResult& pane = Finished(editor);
        TfrmcxGrid& grid = pane.DataFrame()->GetGrid();
        grid.SortByColumn(grid.Model().ColumnOfField(sortBy), Qt::DescendingOrder);
        Finished(editor);
        // Read before the paging starts, so it is the query of the first sorted page.
        const QString sql = pane.Navigator()->GetSQL();
        QStringList keys;
        for (int page = 0; page < count; ++page) {
            for (int row = 0; row < grid.Model().rowCount(); ++row)
                keys << grid.Model().index(row, grid.Model().ColumnOfField(keyField)).data().toString();
            // The last round clicks once more after the final page; its keys have been collected
            // by then, so this adds nothing.
            Click(pane.DataFrame()->PagingBar().findChild<TfrmLimitNavigator*>()->NextButton());
            Finished(editor);
        }
        EXPECT_EQ(grid.TableView().Header().sortIndicatorSection(), grid.Model().ColumnOfField(sortBy))
            << "the key gets no mark";
        return std::pair(sql, keys);
    };
    auto& orders = Edit<TfmTableEditor>(*db_.Table("orders"));
    const auto [ordersSql, ids] = pages(orders, "amount", "id", 4);
    EXPECT_TRUE(ordersSql.endsWith("ORDER BY \"amount\" DESC, \"id\"")) << ordersSql.toStdString();
    // Amount 5 belongs to 1, 2, 4, 6 and 7, amount 1 to 3 and 5. In pages of two that is 1,2 then
    // 4,6 then 7,3 then 5: equal values are cut twice by a page end and still keep the order of
    // the ids.
    EXPECT_EQ(ids, QStringList({"1", "2", "4", "6", "7", "3", "5"}));
    orders.close();
    Settle();
    auto& tags = Edit<TfmTableEditor>(*db_.Table("tags"));
    const auto [tagsSql, codes] = pages(tags, "grp", "code", 2);
    EXPECT_TRUE(tagsSql.endsWith("ORDER BY \"grp\" DESC, \"code\""))
        << "a unique index stands in for the key: " << tagsSql.toStdString();
    // x is alone in group 2. The others share group 1 and follow by code as a, b, k, though they
    // were inserted as k, b, a.
    EXPECT_EQ(codes, QStringList({"x", "a", "b", "k"}));
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

/// The ids of the rows that the grid shows, in its order, joined by commas.
QString IdsShown(const TfrmcxGrid& grid) {
    // Reads the text that the grid displays and gives an empty string when no row is shown, which
    // the filter tests use as their sign for no match. Group rows are not skipped, so this is for
    // grids without groups.
    QStringList values;
    for (int row = 0; row < grid.Model().rowCount(); ++row)
        values << grid.Model().index(row, grid.Model().ColumnOfField("id")).data().toString();
    return values.join(',');
}

// A page holds some of the rows: the filter row asks the server for every row that passes, a plain word finds the
// texts that hold it, and paging moves through the rows that pass.
TEST_F(DataPage, TheFilterRowFiltersEveryRowOfTheTableAndPagingFollowsIt) {
    db_.Run("INSERT INTO orders VALUES (1, 'apple', 1), (2, 'banana', 2), (3, 'pineapple', 3), (4, 'cherry', 4), "
            "(5, NULL, 5), (6, 'grape', 6), (7, 'apple pie', 7), (8, 'crabapple', 8)");
    GetDBAProperties().DBAGrids()->LimitCount = 2;
    TfmTableEditor& editor = EditOrders();
    TfrmSQLResult& pane = Finished(editor);
    TfrmData& frame = *pane.DataFrame();
    TfrmcxGrid& grid = frame.GetGrid();
    const auto ids = [&] { return IdsShown(grid); };
    const auto filter = [&](const QString& text) {
        // Sets the text of the filter row directly and waits for the fetch that follows. The
        // typing by keys is covered by TypeFilter further below.
        grid.SetFilterRowText(grid.Model().ColumnOfField("note"), text);
        Finished(editor);
    };
    auto& paging = *frame.PagingBar().findChild<TfrmLimitNavigator*>();
    filter("apple");
    EXPECT_TRUE(pane.Navigator()->GetSQL().contains("WHERE (LOWER(\"note\") LIKE LOWER('%apple%'))"))
        << pane.Navigator()->GetSQL().toStdString();
    // The word is in rows 1, 3, 7 and 8. The first page shows 1 and 3 of 4, and the next one 7 and
    // 8, after which there is nothing to go on to.
    EXPECT_EQ(ids(), "1,3");
    EXPECT_EQ(frame.StatusText(0), "Records fetched: 2/4");
    EXPECT_EQ(grid.FilterRow().Text(grid.Model().ColumnOfField("note")), "apple") << "the filter stays as typed";
    EXPECT_TRUE(grid.HasFilter());
    ASSERT_TRUE(paging.NextButton().isEnabled());
    Click(paging.NextButton());
    Finished(editor);
    EXPECT_EQ(ids(), "7,8");
    EXPECT_FALSE(paging.NextButton().isEnabled()) << "the last page of the rows that pass";
    Screenshots(editor, "data_page_filtered_pages");

    grid.SortByColumn(grid.Model().ColumnOfField("amount"), Qt::DescendingOrder);
    Finished(editor);
    // Highest amount first within the same four rows gives 8, 7, 3, 1, of which the page shows
    // two.
    EXPECT_EQ(ids(), "8,7") << "a sort keeps the filter";
    filter("NULL");
    EXPECT_EQ(ids(), "5");
    // If the quote ended the literal, 'a' = 'a' would hold for each row and the page would fill.
    // As a plain text it is in no note, so the page stays empty and no error is reported.
    filter("x' OR 'a' = 'a");
    EXPECT_EQ(ids(), "") << "a quote in the value is a part of the value";
    EXPECT_FALSE(pane.MessageText().contains("rror")) << pane.MessageText().toStdString();
    filter("");
    // With the text gone all eight rows count again, and the sort by amount is still in force.
    EXPECT_EQ(ids(), "8,7");
    EXPECT_EQ(frame.StatusText(0), "Records fetched: 2/8");
    EXPECT_FALSE(grid.HasFilter());
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

/// The captions of the group rows, and the number of the other rows.
std::pair<QStringList, int> GroupsAndRecords(const TfrmcxGrid& grid) {
    QStringList groups;
    int records = 0;
    for (int row = 0; row < grid.Model().rowCount(); ++row) {
        const QModelIndex index = grid.Model().index(row, 0);
        // A group row has a level from 0 up and a record a negative one. The comparison is with 0
        // because a top group has level 0.
        if (index.data(TGridDataModel::GroupLevelRole).toInt() >= 0)
            groups << index.data().toString();
        else
            ++records;
    }
    return {groups, records};
}

// A group covers every row of the table and not those of one page: grouping reads them all, and says so.
TEST_F(DataPage, GroupingAPagedTableGroupsEveryRow) {
    db_.Run("INSERT INTO orders VALUES (1, 'b', 1), (2, 'a', 2), (3, 'b', 3), (4, 'a', 4), (5, 'b', 5)");
    GetDBAProperties().DBAGrids()->LimitCount = 2;
    TfmTableEditor& editor = EditOrders();
    TfrmSQLResult& pane = Finished(editor);
    TfrmcxGrid& grid = pane.DataFrame()->GetGrid();
    ASSERT_EQ(grid.Model().rowCount(), 2);
    // The first page held only ids 1 and 2. Grouping has to fetch the rest, so the check finds
    // five records: two in group a (2 and 4) and three in group b (1, 3 and 5).
    grid.GroupByColumn(grid.Model().ColumnOfField("note"));
    Finished(editor);
    const auto [groups, records] = GroupsAndRecords(grid);
    EXPECT_EQ(records, 5);
    EXPECT_EQ(grid.Model().GroupKeys().size(), 1u);
    ASSERT_EQ(groups.size(), 2) << groups.join('|').toStdString();
    EXPECT_TRUE(groups[0].contains("a") && groups[0].contains("2")) << groups[0].toStdString();
    EXPECT_TRUE(groups[1].contains("b") && groups[1].contains("3")) << groups[1].toStdString();
    EXPECT_TRUE(grid.TableView().isColumnHidden(grid.Model().ColumnOfField("note"))) << "it shows in the groups";
    // The limit is lifted for this read, and the status text tells the user why more rows than one
    // page are there.
    EXPECT_FALSE(pane.Navigator()->IsLimited());
    EXPECT_EQ(pane.DataFrame()->StatusText(3), "All rows are read to group them");
    Screenshots(editor, "data_page_grouped_rows");
}

// More rows than the grid shows in full mode: the group asked for them all, and groups need the full mode.
TEST_F(DataPage, GroupingAPagedTableOfManyRowsGroupsThemInFullMode) {
    db_.Run("INSERT INTO orders VALUES (1, 'b', 1), (2, 'a', 2), (3, 'b', 3), (4, 'a', 4), (5, 'b', 5)");
    GetDBAProperties().DBAGrids()->LimitCount = 2;
    // A limit of 3 lies below the five rows of the table, so their number alone would keep the
    // grid out of full mode. The old value is kept for the guard below.
    const int most = std::exchange(GetDBAProperties().DBAGrids()->MaxRowCountForFullMode, 3);
    // Puts the option back on every way out of the test, a failed ASSERT included, so later tests
    // see the usual value.
    const auto restore = qScopeGuard([&] { GetDBAProperties().DBAGrids()->MaxRowCountForFullMode = most; });
    TfmTableEditor& editor = EditOrders();
    TfrmSQLResult& pane = Finished(editor);
    TfrmcxGrid& grid = pane.DataFrame()->GetGrid();
    grid.GroupByColumn(grid.Model().ColumnOfField("note"));
    Finished(editor);
    EXPECT_FALSE(grid.IsGridMode());
    EXPECT_EQ(grid.Model().GroupKeys().size(), 1u);
    EXPECT_EQ(grid.Model().rowCount(), 7) << "two groups and five rows";
    EXPECT_EQ(pane.DataFrame()->StatusText(0), "Records fetched: 5/5");
    EXPECT_EQ(pane.DataFrame()->StatusText(3), "All rows are read to group them");
}

// Grouping reads every row again: the column that the pages were sorted by keeps its arrow, and the rows their order.
TEST_F(DataPage, GroupingASortedPagedTableKeepsTheSortArrow) {
    db_.Run("INSERT INTO orders VALUES (1, 'b', 1), (2, 'a', 2), (3, 'b', 3), (4, 'a', 4), (5, 'b', 5)");
    GetDBAProperties().DBAGrids()->LimitCount = 2;
    TfmTableEditor& editor = EditOrders();
    TfrmSQLResult& pane = Finished(editor);
    TfrmcxGrid& grid = pane.DataFrame()->GetGrid();
    // Stays usable after the grouping: the mark is compared with this same index below, although
    // the note column is hidden by then.
    const int amount = grid.Model().ColumnOfField("amount");
    grid.SortByColumn(amount, Qt::DescendingOrder);
    Finished(editor);
    grid.GroupByColumn(grid.Model().ColumnOfField("note"));
    Finished(editor);
    using TMarks = std::vector<std::pair<int, Qt::SortOrder>>;
    EXPECT_EQ(grid.TableView().Header().SortMarks(), TMarks({{amount, Qt::DescendingOrder}}));
    QStringList ids;
    // Group rows carry no id of their own, so only rows with a negative level are collected.
    for (int row = 0; row < grid.Model().rowCount(); ++row)
        if (grid.Model().index(row, 0).data(TGridDataModel::GroupLevelRole).toInt() < 0)
            ids << grid.Model().index(row, grid.Model().ColumnOfField("id")).data().toString();
    // The groups come as a and b, and within each the amounts fall: 4 and 2 in a, then 5, 3 and 1
    // in b. The amounts equal the ids here.
    EXPECT_EQ(ids.join(','), "4,2,5,3,1");
    Screenshots(editor, "data_page_grouped_sorted");
}

// Refresh reads the rows again, and a group must not shrink to the rows of one page.
TEST_F(DataPage, RefreshKeepsTheGroupsOfAPagedTableOverEveryRow) {
    db_.Run("INSERT INTO orders VALUES (1, 'b', 1), (2, 'a', 2), (3, 'b', 3), (4, 'a', 4), (5, 'b', 5)");
    GetDBAProperties().DBAGrids()->LimitCount = 2;
    TfmTableEditor& editor = EditOrders();
    TfrmSQLResult& pane = Finished(editor);
    TfrmcxGrid& grid = pane.DataFrame()->GetGrid();
    grid.GroupByColumn(grid.Model().ColumnOfField("note"));
    Finished(editor);
    // Moves row 5 from b to a on another connection. After the refresh a must hold 2, 4 and 5 and
    // b must hold 1 and 3, which takes a new read of the whole table and not just of a page of
    // two.
    RunElsewhere("UPDATE orders SET note = 'a' WHERE id = 5");
    editor.RefreshAction().trigger();
    Finished(editor);
    const auto [groups, records] = GroupsAndRecords(grid);
    EXPECT_EQ(records, 5);
    ASSERT_EQ(groups.size(), 2) << groups.join('|').toStdString();
    EXPECT_TRUE(groups[0].contains("a") && groups[0].contains("3")) << groups[0].toStdString();
    EXPECT_TRUE(groups[1].contains("b") && groups[1].contains("2")) << groups[1].toStdString();
    EXPECT_FALSE(pane.Navigator()->IsLimited());
    EXPECT_EQ(pane.DataFrame()->StatusText(3), "All rows are read to group them");
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

/// Types into the filter row's box over the column, key by key as the keyboard does, and ends with Enter.
void TypeFilter(TfrmcxGrid& grid, const QString& field, const QString& text) {
    const int column = grid.Model().ColumnOfField(field);
    // The visible boxes are gathered in the order of the columns, so the field's column number
    // picks its box. Direct children are enough, and hidden boxes are left out, because they would
    // shift the numbers. This holds as long as no column before the field is hidden.
    QList<QLineEdit*> boxes;
    for (QLineEdit* box : grid.FilterRow().findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (!box->isHidden())
            boxes << box;
    ASSERT_LT(column, boxes.size());
    QLineEdit& box = *boxes.at(column);
    box.setFocus();
    // Removes what an earlier call left; without it the new text would be added to the old. An
    // empty text therefore ends up as a cleared filter.
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Delete);
    for (const QChar character : text) {
        // The event carries the character as text with no key code, so Cyrillic letters go the
        // same way as ASCII ones.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&box, &press);
    }
    QTest::keyClick(&box, Qt::Key_Return);
    Settle();
}

// Enter in the filter row of a paged table fetches the rows again, and the grid builds its columns anew while the box
// that was typed into still reports its text.
TEST_F(DataPage, TextsTypedIntoTheFilterRowOfAPagedTableFindTheirRows) {
    RunElsewhere("CREATE TABLE probe (id INT PRIMARY KEY, name VARCHAR(40), d DATE, n INT)");
    // Each row serves one trap: a quote, a backslash, the wildcards % and _, brackets, Cyrillic,
    // NULL and the empty string. The four backslashes are two in the SQL, which the server stores
    // as one, so row 2 holds C:\new.
    RunElsewhere("INSERT INTO probe VALUES (1, 'O''Brien', '2026-01-02', -5), (2, 'C:\\\\new', '2026-01-03', 5), "
                 "(3, '50%', '2026-02-01', 0), (4, 'a_b', '2025-12-31', -10), (5, '[x]', NULL, NULL), "
                 "(6, 'Привет мир', '2026-01-02', 7), (7, NULL, '2026-01-02', 1), (8, '', '2026-01-02', 2), "
                 "(9, 'axb', '2026-01-02', 4)");
    GetDBAProperties().DBAGrids()->LimitCount = 3;
    auto& editor = Edit(Loaded("probe"));
    Show(editor, editor.DataPage());
    TfrmSQLResult& pane = Finished(editor);
    TfrmData& frame = *pane.DataFrame();
    TfrmcxGrid& grid = frame.GetGrid();
    const auto ids = [&] { return IdsShown(grid); };
    // Some cases need a reason. "a_b" finds 4 and 9, as _ also stands for the x in axb, while
    // "[x]" finds only 5, so brackets are plain characters. "<>NULL" passes eight of nine rows,
    // the empty string of row 8 included, and the page shows three. "<-4" takes -5 and -10, and
    // "-5" is a number and not a minus sign before a text.
    const struct {
        const char* Field;
        const char* Typed;
        const char* Ids;
        const char* Status;
    } cases[] = {{"name", "O'Brien", "1", "Records fetched: 1/1"},
                 {"name", "C:\\new", "2", "Records fetched: 1/1"},
                 {"name", "50%", "3", "Records fetched: 1/1"},
                 {"name", "a_b", "4,9", "Records fetched: 2/2"},
                 {"name", "[x]", "5", "Records fetched: 1/1"},
                 {"name", "Привет", "6", "Records fetched: 1/1"},
                 {"name", "NULL", "7", "Records fetched: 1/1"},
                 {"name", "<>NULL", "1,2,3", "Records fetched: 3/8"},
                 {"n", "-5", "1", "Records fetched: 1/1"},
                 {"n", "<-4", "1,4", "Records fetched: 2/2"},
                 {"d", ">2026-01-02", "2,3", "Records fetched: 2/2"},
                 {"d", "NULL", "5", "Records fetched: 1/1"}};
    for (const auto& each : cases) {
        const QString typed = QString::fromUtf8(each.Typed);
        TypeFilter(grid, each.Field, typed);
        Finished(editor);
        EXPECT_EQ(ids(), each.Ids) << each.Field << " " << each.Typed;
        EXPECT_EQ(frame.StatusText(0), each.Status) << each.Typed;
        // The box must still show the text as typed, although the columns were built anew by the
        // fetch that it caused.
        EXPECT_EQ(grid.FilterRow().Text(grid.Model().ColumnOfField(each.Field)), typed);
        // Cleared after each case, so the filters do not add up. The status then has to return to
        // three rows of nine.
        TypeFilter(grid, each.Field, "");
        Finished(editor);
        EXPECT_EQ(frame.StatusText(0), "Records fetched: 3/9") << "after " << each.Typed;
    }
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
}

// The server filters a paged table as the grid filters the rows it holds: without case unless the option says so.
TEST_F(DataPage, TheFilterRowOfAPagedTableFollowsTheCaseOption) {
    RunElsewhere("CREATE TABLE names (id INT PRIMARY KEY, name VARCHAR(20))");
    RunElsewhere("INSERT INTO names VALUES (1, 'Ann'), (2, 'ann'), (3, 'ПРИВЕТ мир'), (4, 'привет'), (5, 'Bob')");
    GetDBAProperties().DBAGrids()->LimitCount = 3;
    // The option outlives the test, so it is set to true on every way out, also when the second
    // round, which runs with false, stops early.
    const auto restore = qScopeGuard([] { GetDBAProperties().DBAGrids()->FilterCaseInsensitive = true; });
    for (const bool ignoreCase : {true, false}) {
        // Set before the editor of the round is opened, so that its first filter already follows
        // it.
        GetDBAProperties().DBAGrids()->FilterCaseInsensitive = ignoreCase;
        auto& editor = Edit(Loaded("names"));
        Show(editor, editor.DataPage());
        TfrmSQLResult& pane = Finished(editor);
        TfrmcxGrid& grid = pane.DataFrame()->GetGrid();
        const auto ids = [&] { return IdsShown(grid); };
        // Each entry has the typed text, the ids found without regard to case and those found with
        // it. "=ANN" finds Ann and ann, or nothing, as no row is written that way. ">=b" finds Bob
        // and the two Cyrillic rows; with case, the capital B comes before b and Bob drops out.
        // Three rows at most pass, which fits one page of three.
        for (const auto& [typed, both, exact] : {std::tuple("ann", "1,2", "2"), std::tuple("=ANN", "1,2", ""),
                                                 std::tuple("привет", "3,4", "4"), std::tuple(">=b", "3,4,5", "3,4")}) {
            TypeFilter(grid, "name", QString::fromUtf8(typed));
            Finished(editor);
            EXPECT_EQ(ids(), ignoreCase ? both : exact) << typed << " " << ignoreCase;
        }
        EXPECT_TRUE(pane.MessageText().isEmpty()) << pane.MessageText().toStdString();
        editor.close();
        Settle();
    }
}

// The server reads "\\n" in a literal as a line break: the query made from the filter finds the rows that the grid
// shows.
TEST_F(DataPage, AGeneratedQueryFindsTheRowsThatTheFilterShows) {
    RunElsewhere("CREATE TABLE paths (id INT PRIMARY KEY, \"my col\" VARCHAR(20))");
    // In the table, row 1 has a real backslash before new and row 2 a line break. The typed text
    // is C:\new, so row 1 alone may pass.
    RunElsewhere("INSERT INTO paths VALUES (1, 'C:\\\\new'), (2, 'C:\\nnew'), (3, 'O''Brien')");
    for (const bool paged : {true, false}) {
        // A page of 2 is smaller than the three rows, so the server does the filtering; with 1000
        // the grid holds the whole table and can filter by itself. The generated query has to
        // agree with the grid in both cases.
        GetDBAProperties().DBAGrids()->LimitCount = paged ? 2 : 1000;
        auto& editor = Edit(Loaded("paths"));
        Show(editor, editor.DataPage());
        TfrmcxGrid& grid = Finished(editor).DataFrame()->GetGrid();
        TypeFilter(grid, "my col", "C:\\new");
        Finished(editor);
        ASSERT_EQ(grid.Model().rowCount(), 1);
        EXPECT_EQ(grid.Model().index(0, grid.Model().ColumnOfField("id")).data().toString(), "1");
        const QString query = editor.Data().GetGeneratedQuery(Loaded("paths"));
        // The query is run with id in place of the star, so its result compares directly with the
        // id shown. If the backslash went into the literal undoubled, the server would look for a
        // line break followed by ew, and no row would be found. The copy keeps the original text
        // for the failure message.
        EXPECT_EQ(Catalog(QString(query).replace("*", "id")), QStringList({"1"})) << query.toStdString();
        editor.close();
        Settle();
    }
}

// The database tree reads a table's indexes without their columns: those of a unique index are read when the pages
// need them to keep rows of equal values in one place.
TEST_F(DataPage, AUniqueIndexWhoseColumnsAreNotReadYetStillOrdersThePages) {
    // The tables are made on another connection and opened through Loaded, without the full load
    // that the other paging test does. Tags has a unique index and marks a unique constraint, and
    // both must serve as the key.
    RunElsewhere("CREATE TABLE tags (code VARCHAR(10) NOT NULL, grp INT)");
    RunElsewhere("CREATE UNIQUE INDEX tags_code ON tags (code)");
    RunElsewhere("CREATE TABLE marks (code VARCHAR(10) NOT NULL, grp INT, CONSTRAINT marks_code UNIQUE (code))");
    GetDBAProperties().DBAGrids()->LimitCount = 2;
    for (const QString table : {"tags", "marks"}) {
        RunElsewhere("INSERT INTO " + table + " VALUES ('k', 1), ('b', 1), ('x', 2), ('a', 1)");
        auto& editor = Edit(Loaded(table));
        Show(editor, editor.DataPage());
        TfrmSQLResult& pane = Finished(editor);
        TfrmcxGrid& grid = pane.DataFrame()->GetGrid();
        grid.SortByColumn(grid.Model().ColumnOfField("grp"), Qt::DescendingOrder);
        Finished(editor);
        // Code has to follow the sorted column without DESC, which is possible only if the columns
        // of the index were read by the time the query was built.
        EXPECT_TRUE(pane.Navigator()->GetSQL().endsWith("ORDER BY \"grp\" DESC, \"code\""))
            << pane.Navigator()->GetSQL().toStdString();
        editor.close();
        Settle();
    }
}

} // namespace
} // namespace morvane
