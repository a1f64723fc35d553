/*
 * Takes the dump wizard from its field page to the finished script and reads the result from a
 * scratch folder or from the callback that stands in for the script editor. The fixture opens a
 * row stream on a test database and hands its dataset to the wizard, which steps on with aNext and
 * starts the dump with aReady. Where a run may leave a progress window waiting, it is started
 * inside DriveModal. The closing test opens the wizard and the other transfer dialogs through the
 * form manager instead.
 */
#include "gui/grids/gui_controller.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/progress/operation_progress.h"
#include "metadata/connection/eng_dataset.h"
#include "operations/source_objects.h"
#include "pages/blob/blob_parameters.h"
#include "pages/common/transfer_forms.h"
#include "pages/dump/dump_progress.h"
#include "pages/dump/get_dump_wizard.h"
#include "pages/export/data_export_dialog.h"
#include "pages/import/data_import_dialog.h"
#include "pages/page_test.h"
#include "platform/files/file.h"
#include "support/asa_database.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>

namespace morvane {
namespace {

class TGetDumpWizardTest : public TPageTest {
protected:
    // The first argument of the wizard matches the number of rows in the query, 2 here and 1 for
    // the notes table further down.
    TGetDumpWizardTest() {
        rows_ = OpenRowStream(db_.Connection(), "SELECT id, note FROM people ORDER BY id");
        wizard_ = std::make_unique<TfmGetDump>(2, folder_.Path("dumps"), 500, 500, db_.Table("people"),
                                               rows_->DataSet(), db_.Database(), "people");
        wizard_->resize(800, 600);
        ShowActive(*wizard_);
    }

    // Decodes the file as UTF-8, so a dump in another encoding has to be read as raw bytes. A file
    // that cannot be opened fails the test and gives an empty text.
    QString Dumped(const QString& name) const {
        QFile file(folder_.Path("dumps/" + name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return QString::fromUtf8(file.readAll());
    }

    // The default value contains the name of the table, to show that renaming leaves string
    // literals alone. The second row has a NULL note.
    TASATestDatabase db_{
        "CREATE TABLE people (id INTEGER PRIMARY KEY, note VARCHAR(40) DEFAULT 'people are here')\nGO\n"
        "INSERT INTO people VALUES (1, 'one'), (2, NULL)"};
    // Members are destroyed in reverse order: the wizard goes before the dataset it reads, and the
    // dataset before its database.
    std::unique_ptr<TEngDataset> rows_;
    std::unique_ptr<TfmGetDump> wizard_;
};

TEST_F(TGetDumpWizardTest, ARenamedTargetIsRenamedInTheCreateAndTheInserts) {
    Screenshots(*wizard_, "get_dump_begin");
    // Row 1 is the second field, note, and its target name becomes remark.
    SetCell(*wizard_, 1, 1, "remark");
    // The script names the table as the box does, and a default that spells the name otherwise stays as it was.
    Type(*wizard_, "edTableName", "PEOPLE");
    Trigger(*wizard_, "aNext");
    Child<QCheckBox>(*wizard_, "chCreateTable").setChecked(true);
    Click(*wizard_, "Save to file");
    Screenshots(*wizard_, "get_dump_finish");
    // A dump to a file leaves its progress window open until it is closed.
    DriveModal([&] { Trigger(*wizard_, "aReady"); }, [](QWidget&) {});
    const QString script = Dumped("people.sql");
    // A blank line ends the first statement, so section 0 is the CREATE TABLE alone and the INSERT
    // lines cannot satisfy the checks on it.
    const QString create = script.section("\r\n\r\n", 0, 0);
    EXPECT_TRUE(create.startsWith("CREATE TABLE PEOPLE (")) << create.toStdString();
    EXPECT_TRUE(create.contains("remark")) << create.toStdString();
    EXPECT_TRUE(create.contains("'people are here'")) << create.toStdString();
    EXPECT_FALSE(create.contains("note")) << create.toStdString();
    EXPECT_TRUE(script.contains("INSERT INTO PEOPLE (\"id\", \"remark\") VALUES (1, 'one');")) << script.toStdString();
}

// The new dump may take the place of the old file only once it is complete.
TEST_F(TGetDumpWizardTest, ADumpThatFailsLeavesTheFileOfTheRunBefore) {
    QDir().mkpath(folder_.Path("dumps"));
    ReplaceFile(folder_.Path("dumps/people.sql"), "the dump of yesterday");
    // Throwing from the progress callback breaks the dump off while it is running.
    wizard_->OnOuterProgress = [](qint64, qint64) { throw EError("The disk is full"); };
    Trigger(*wizard_, "aNext");
    Child<QCheckBox>(*wizard_, "chCreateTable").setChecked(true);
    Click(*wizard_, "Save to file");
    DriveModal([&] { Trigger(*wizard_, "aReady"); }, [](QWidget&) {});
    EXPECT_EQ(Dumped("people.sql"), "the dump of yesterday");
    // Hidden files are listed too, so a partly written file left beside the old one would be
    // noticed.
    EXPECT_EQ(QDir(folder_.Path("dumps")).entryList(QDir::Files | QDir::Hidden), QStringList{"people.sql"});
}

TEST_F(TGetDumpWizardTest, ACancelledDumpSaysSoAndSendsNothingToTheEditor) {
    bool sent = false;
    wizard_->SetScriptEditorOpener([&](const QString&) { sent = true; });
    // Stays empty if no progress frame is found, and then the check for "Aborted" fails.
    QString caption;
    // The user cancels in the progress window after the first rows.
    wizard_->OnOuterProgress = [](qint64, qint64) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* progress = dynamic_cast<TfmOperationProgress*>(window))
                progress->Cancel();
    };
    // No target is chosen: once an opener is set, the dump goes to the script editor unless a file
    // is asked for.
    Trigger(*wizard_, "aNext");
    DriveModal([&] { Trigger(*wizard_, "aReady"); }, [](QWidget&) {});
    // The wizard keeps its progress frame for the next run.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* progress = dynamic_cast<TfrmSQLDumpProgress*>(widget))
            caption = progress->Caption();
    EXPECT_FALSE(sent) << "a cancelled dump does not reach the script editor";
    EXPECT_EQ(caption, "Aborted");
    EXPECT_TRUE(wizard_->isVisible()) << "the wizard stays open";
}

// A new user's dump keeps every character; one that a chosen encoding lacks is reported, as the log of a console dump
// would report it.
TEST_F(TGetDumpWizardTest, WithItsDefaultsADumpKeepsEveryCharacterAndAChosenEncodingSaysWhatItLost) {
    db_.Run("CREATE TABLE notes (note NVARCHAR(20))\nGO\nINSERT INTO notes VALUES ('caf\u00e9 \u4e2d\u6587')");
    // Runs a complete dump in a wizard of its own and returns the messages shown meanwhile.
    // Without an encoding it also checks that the default is UTF-8.
    const auto dump = [&](std::optional<TNvTextFileEncoding> encoding) {
        const auto rows = OpenRowStream(db_.Connection(), "SELECT note FROM notes");
        TfmGetDump wizard(1, folder_.Path("dumps"), 500, 500, nullptr, rows->DataSet(), db_.Database(), "notes");
        ShowActive(wizard);
        Trigger(wizard, "aNext");
        Click(wizard, "Save to file");
        if (encoding)
            wizard.Output().SetEncoding(*encoding);
        else
            Screenshots(wizard, "get_dump_defaults");
        EXPECT_EQ(wizard.Output().GetEncoding(), encoding.value_or(teUTF8));
        // Created just before the run, so it collects the messages of the dump and not those of
        // the earlier pages.
        TScriptedDialogs dialogs;
        DriveModal([&] { Trigger(wizard, "aReady"); }, [](QWidget&) {});
        return dialogs.Messages;
    };
    EXPECT_EQ(dump({}), QStringList());
    EXPECT_TRUE(Dumped("notes.sql").contains(u"VALUES ('caf\u00e9 \u4e2d\u6587');"))
        << Dumped("notes.sql").toStdString();
    // ANSI has the accented letter but not the two Chinese characters, hence a count of 2. This
    // run writes to the same file as the one before.
    EXPECT_EQ(dump(teAnsi), QStringList(QStringLiteral("Warning: 2 character(s) that the encoding ANSI lacks were "
                                                       "written to ") +
                                        folder_.Path("dumps/notes.sql") + " as \"?\""));
    QFile ansi(folder_.Path("dumps/notes.sql"));
    ASSERT_TRUE(ansi.open(QIODevice::ReadOnly));
    // The literal is split between the question marks because two of them followed by an
    // apostrophe form a trigraph, which some compiler modes turn into "^". \xE9 is the single ANSI
    // byte of the accented letter.
    EXPECT_TRUE(ansi.readAll().contains("VALUES ('caf\xE9 ?"
                                        "?');"));
}

// Going on needs a table name that is not blank and at least one selected field. Each is taken
// away in turn and then put back.
TEST_F(TGetDumpWizardTest, ThePagesAskForWhatTheDumpNeeds) {
    Type(*wizard_, "edTableName", " ");
    EXPECT_FALSE(IsEnabled(*wizard_, "aNext"));
    Type(*wizard_, "edTableName", "people");
    wizard_->FieldController().SelectAll(false);
    EXPECT_FALSE(IsEnabled(*wizard_, "aNext"));
    wizard_->FieldController().SelectAll(true);
    Trigger(*wizard_, "aNext");

    EXPECT_FALSE(IsEnabled(*wizard_, "rbScriptEditor")) << "nothing opens the editor yet";
    QString sent;
    wizard_->SetScriptEditorOpener([&](const QString& script) { sent = script; });
    // The script editor is the target now, so the file name does not apply.
    EXPECT_FALSE(IsEnabled(*wizard_, "edFileName"));
    Choose(*wizard_, "cbExtractImps", "MySQL");
    EXPECT_FALSE(IsEnabled(*wizard_, "chCreateTable"));
    // Started without DriveModal, so a finished dump to the editor must not leave a modal window
    // waiting.
    Trigger(*wizard_, "aReady");
    // The MySQL dialect quotes names with backquotes, and the missing note is written as NULL
    // without quotes.
    EXPECT_TRUE(sent.contains("INSERT INTO `people` (`id`, `note`) VALUES (2, NULL);")) << sent.toStdString();
}

TEST_F(TGetDumpWizardTest, TheDatabaseToolsOpenTheTransferDialogs) {
    // Closes the fixture's wizard, so the one that the manager opens is the only one on the
    // dataset.
    wizard_.reset();
    TDBAFormManager forms;
    RegisterTransferForms(forms.Factories);
    // The manager can open these dialogs through the factories registered just above.
    ASSERT_TRUE(forms.CanExportDataSet() && forms.CanImportData() && forms.CanDumpDataSet());
    DriveModal(
        [&] {
            forms.DumpDataSet(rows_->DataSet(), {"people", &db_.Database(), db_.Table("people"), 2});
        },
        [](QWidget& window) {
            // The assertion leaves the callback if the window is of another type, so the
            // static_cast below is not reached.
            ASSERT_TRUE(dynamic_cast<TfmGetDump*>(&window));
            EXPECT_EQ(static_cast<TfmGetDump&>(window).TableName(), "people");
        });
    DriveModal(
        [&] {
            forms.ExportDataSet(rows_->DataSet(), {"people", 2, {"note"}, folder_.Path("")});
        },
        [](QWidget& window) { EXPECT_EQ(window.windowTitle(), "Data Export"); });
    ASSERT_TRUE(forms.CanTransferBLOBs());
    // Export and import take the same request and must both show the BLOB parameters.
    for (const bool import : {false, true}) {
        DriveModal(
            [&] {
                const TTransferBLOBsRequest request{nullptr, "note", folder_.Path("")};
                import ? forms.ImportBLOBsFromFiles(rows_->DataSet(), request)
                       : forms.ExportBLOBsToFiles(rows_->DataSet(), request);
            },
            [&](QWidget& window) {
                EXPECT_TRUE(window.findChild<TfrmTransferBLOBParameters*>()) << window.windowTitle().toStdString();
                Click(window, "Cancel");
            });
    }
}

} // namespace
} // namespace morvane
