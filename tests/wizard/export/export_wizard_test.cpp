/*
 * Drives the data export wizard through its pages, and its query dialog and command line frame,
 * and checks the files they write. The fixture supplies a table and a view, and its helpers reach
 * the source page and fill the modal dialogs for tables and queries. Tests then go on to the field
 * and file options, export, and compare the files with expected text, with a run of the saved
 * template or with what Python reads. Answers for file and message dialogs are queued in the
 * shared dialogs_ before the click that needs them, and the messages gather there until a test
 * clears them.
 */
#include "core/text/scramble.h"
#include "editor/sql/sql_edit.h"
#include "gui/grids/grid_presentation.h"
#include "gui/objects/select_objects.h"
#include "pages/export/export_destination.h"
#include "pages/export/export_fields.h"
#include "platform/files/file.h"
#include "support/wizard_support.h"
#include "wizard/common/command_line_builder.h"
#include "wizard/common/export_defaults.h"
#include "wizard/export/query_dialog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QProcess>

namespace morvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The constructor fills the database for each test anew, so tests may alter the table, drop its
// columns or change its rows.
class ExportWizard : public TWizardTest {
protected:
    ExportWizard() {
        database_.Execute("CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(30), secret VARCHAR(30))");
        database_.Execute("INSERT INTO people VALUES (1, 'Ada', 'hush')");
        database_.Execute("CREATE VIEW names AS SELECT name FROM people");
    }

    static void Next(const QWidget& wizard) { Click(wizard, "Next >"); }

    // Starts on the connection page and ends on the source page with CSV as the format and the
    // test folder as the target. It enters the connection again, so it also works after a failed
    // login.
    void GoToSources(QWidget& wizard) const {
        EnterConnection(wizard);
        Screenshot(wizard, "export_1");
        Next(wizard);
        Click(wizard, "Delimiter-separated values (CSV, DSV, TSV)");
        TypeInto(Child<QLineEdit>(wizard, "edDirectory"), folder_.Path());
        Screenshot(wizard, "export_2");
        Next(wizard);
    }

    static void AddObjects(const QWidget& wizard, const QStringList& names) {
        // The click does not return while the dialog is open. The first function therefore opens
        // it, and the second one works inside it and must close it with OK.
        DriveModal([&] { Click(wizard, "Add table or view..."); },
                   [&](QWidget& dialog) {
                       for (const QString& name : names)
                           EXPECT_TRUE(dynamic_cast<TfmSelectObjects&>(dialog).Choose(name)) << name;
                       Click(dialog, "OK");
                   });
    }

    // The button decides whether a query is added or the current one is changed; the dialog is
    // filled in the same way for both.
    static void WriteQuery(const QWidget& wizard, const QString& button, const QString& title, const QString& sql) {
        DriveModal([&] { Click(wizard, button); },
                   [&](QWidget& dialog) {
                       TypeInto(Child<QLineEdit>(dialog, "edTitle"), title);
                       Child<TfrmEdit>(dialog).SetText(sql);
                       Screenshot(dialog, "export_query");
                       Click(dialog, "OK");
                   });
    }

    static QStringList Column(const QWidget& wizard, const QString& name) {
        // The grid is looked up within its page and read through its controller, so the values can
        // be checked even when another page is showing.
        const TCoreGuiController& items =
            Child<TfrmCoreGridPresentation>(Child<QWidget>(wizard, "tsDataSourceOptions"), "frmDatasourceList")
                .Controller();
        QStringList values;
        for (int row = 0; row < items.rowCount(); ++row)
            values << items.index(row, items.ColumnIndex(name)).data().toString();
        return values;
    }
};

TEST_F(ExportWizard, ExportsWhatItsTemplateExportsAndRemembersItsState) {
    const QString templateFile = folder_.Path("job.extx");
    // A table or view gives its full name to the file, a query its title. The order is that in
    // which the sources are added.
    const QStringList files = {"DBA.people.csv", "DBA.names.csv", "total.csv"};
    DriveWizard(wkExport, [&](QWidget& wizard) {
        EXPECT_EQ(wizard.windowTitle(), "Data Export Wizard for SQL Anywhere - New template");
        GoToSources(wizard);
        EXPECT_FALSE(Button(wizard, "Next >").isEnabled());
        EXPECT_FALSE(Button(wizard, "Export").isEnabled());
        AddObjects(wizard, {"DBA.people", "DBA.names"});
        // The query ends with a "go" line, which must neither count as an error nor reach the
        // exported data.
        WriteQuery(wizard, "Create query...", "total", "SELECT COUNT(*) AS n FROM people\r\ngo\r\n");
        Screenshot(wizard, "export_3");
        Next(wizard);
        EXPECT_EQ(Column(wizard, "file_name"), files);
        auto& fields = Child<TfrmExportFieldsProperties>(wizard);
        // The field list shows the first source here, DBA.people. A new caption changes the
        // heading in the file, while an unchecked field is left out with its values.
        fields.Fields().FindByName("name")->Caption = "Who";
        fields.SetFieldChecked(fields.Fields().FindByName("secret"), false);
        Screenshot(wizard, "export_4");
        Next(wizard);
        Screenshot(wizard, "export_5");
        // The file dialog takes its answer from this list, so the path has to be there before the
        // action is chosen.
        dialogs_.Texts = {templateFile};
        Choose(wizard, "aSaveTemplate");
        EXPECT_TRUE(wizard.windowTitle().endsWith(" - job.extx"));
        EXPECT_EQ(Kind(wkExport).Options->Templates.value(0), templateFile);
        Click(wizard, "Export");
        Click(wizard, "Close");
    });
    EXPECT_THAT(dialogs_.Messages, ElementsAre("Are you sure to exit Data Export Wizard for SQL Anywhere?"));
    const QByteArray people = folder_.Read(files[0]);
    EXPECT_TRUE(people.contains("Who") && people.contains("Ada") && !people.contains("hush")) << people.toStdString();

    QByteArrayList written;
    // The files of the wizard are kept in memory and removed, so the run of the template has to
    // write all three again.
    for (const QString& file : files) {
        written << folder_.Read(file);
        QFile::remove(folder_.Path(file));
    }
    ASSERT_EQ(RunTemplate(wkExport, templateFile), ecSuccess) << folder_.Read("job.log").toStdString();
    for (qsizetype index = 0; index < files.size(); ++index)
        EXPECT_EQ(folder_.Read(files[index]), written[index]);

    // Without a template the wizard falls back on its remembered state: the connection lets Next
    // pass, and format and folder are those of the last job.
    DriveWizard(wkExport, [&](QWidget& wizard) {
        Next(wizard);
        EXPECT_EQ(PageOf(wizard), "tsExportType");
        EXPECT_EQ(Child<TfrmExportType>(wizard).GetExportType(), extCSV);
        EXPECT_EQ(Child<TfrmMultiFileExportDefaults>(wizard).GetDirectory(), folder_.Path());
    });
    DriveWizard(
        wkExport,
        [&](QWidget& wizard) {
            // With a template the export can start from the page that opens first. The file is
            // removed beforehand, so equal content can only come from this run.
            QFile::remove(folder_.Path(files[0]));
            Click(wizard, "Export");
            EXPECT_EQ(folder_.Read(files[0]), people);
        },
        templateFile);
}

TEST_F(ExportWizard, FailuresShowTheirReasonAndKeepTheJob) {
    DriveWizard(wkExport, [&](QWidget& wizard) {
        EnterConnection(wizard);
        TypeInto(Child<QLineEdit>(wizard, "edPassword"), "wrong");
        Next(wizard);
        EXPECT_EQ(PageOf(wizard), "tsBegin");
        // Takes the messages out and leaves the list empty, so the later check for "nowhere"
        // cannot be met by the login error.
        EXPECT_EQ(std::exchange(dialogs_.Messages, {}).size(), 1);

        GoToSources(wizard);
        WriteQuery(wizard, "Create query...", "q", "SELECT * FROM nowhere");
        EXPECT_THAT(dialogs_.Messages.join(u' ').toStdString(), HasSubstr("nowhere"));
        EXPECT_FALSE(Button(wizard, "Next >").isEnabled());
        // The broken query has stayed in the list and is mended here, which opens the way on. The
        // next line then tries to add a second query under the same title.
        WriteQuery(wizard, "Edit query...", "q", "SELECT name FROM people");
        WriteQuery(wizard, "Create query...", "q", "SELECT id FROM people");
        EXPECT_EQ(dialogs_.LastMessage.Text, "There is a query named 'q' already.");

        Next(wizard);
        Child<TfrmExportFieldsProperties>(wizard).UncheckAll();
        Click(wizard, "Export");
        EXPECT_EQ(dialogs_.LastMessage.Text, "Include at least one field of 'q'.");
        Child<TfrmExportFieldsProperties>(wizard).CheckAll();

        // A folder with the name of the output file makes it impossible to open that file for
        // writing, whatever rights the user of the test has.
        QDir().mkpath(folder_.Path("q.csv"));
        Click(wizard, "Export");
        EXPECT_THAT(dialogs_.LastMessage.Text.toStdString(), HasSubstr("q.csv"));
        // After the failure the job must still be there to be corrected and run again.
        EXPECT_THAT(Column(wizard, "file_name"), ElementsAre("q.csv"));
        EXPECT_TRUE(Button(wizard, "Cancel").isEnabled());
    });
}

// The wizard and the console say the same of a query that cannot run; a ";" that ends a query is no error.
// A query of a template may hold line breaks other than CR LF, in a literal too, which is what the file gets: the query
// dialog left with OK and no change gives it back as it was.
TEST_F(ExportWizard, TheQueryDialogKeepsTheLineBreaksOfAQuery) {
    // The text has a lone LF and a lone CR inside literals and another LF between its lines. An
    // editor that turns all of them into one kind of line break would change what the query
    // returns.
    const QString sql = "SELECT 'a\nb' AS v,\n 'c\rd'";
    TfmQuery dialog(nullptr, nullptr, "q", sql, [](const QString&) { return false; });
    EXPECT_EQ(dialog.SQL(), sql);
}

TEST_F(ExportWizard, AQueryThatCannotRunFailsTheRunAsItFailsTheConsole) {
    const QString templateFile = folder_.Path("failing.extx");
    DriveWizard(wkExport, [&](QWidget& wizard) {
        GoToSources(wizard);
        WriteQuery(wizard, "Create query...", "one", "SELECT name FROM people;");
        EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
        WriteQuery(wizard, "Create query...", "bad", "SELECT * FROM nowhere");
        // Clearing the list here makes the check after Export prove that the run reports the error
        // once more.
        EXPECT_THAT(std::exchange(dialogs_.Messages, {}).join(u' ').toStdString(), HasSubstr("nowhere"));
        Next(wizard);
        Next(wizard);
        dialogs_.Texts = {templateFile};
        Choose(wizard, "aSaveTemplate");
        Click(wizard, "Export");
        EXPECT_THAT(dialogs_.Messages.join(u' ').toStdString(), HasSubstr("nowhere"));
        EXPECT_TRUE(Button(wizard, "Cancel").isEnabled());
    });
    // The failure of one query does not hold back the other: the file of "one" is written all the
    // same.
    EXPECT_TRUE(folder_.Read("one.csv").contains("Ada"));
    // The console refuses the job with an exit code of its own, and its log names the missing
    // table as the wizard did.
    EXPECT_EQ(RunTemplate(wkExport, templateFile), ecBadTemplate);
    EXPECT_THAT(folder_.Read("job.log").toStdString(), HasSubstr("nowhere"));
}

// A comment after the closing ";" leaves it the last word of the statement.
TEST_F(ExportWizard, AQueryWhoseSemicolonIsFollowedByACommentExportsItsRows) {
    const QString templateFile = folder_.Path("commented.extx");
    DriveWizard(wkExport, [&](QWidget& wizard) {
        GoToSources(wizard);
        WriteQuery(wizard, "Create query...", "line", "SELECT name FROM people ;  -- every name\r\n");
        // Of the three semicolons only the middle one ends the statement; the first is in a
        // literal and the last in the comment. The exported value "Ada;" shows that the literal
        // was left alone.
        WriteQuery(wizard, "Create query...", "block", "SELECT name || ';' AS n FROM people; /* with ; */");
        EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
        Next(wizard);
        Next(wizard);
        dialogs_.Texts = {templateFile};
        Choose(wizard, "aSaveTemplate");
        Click(wizard, "Export");
        EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    });
    EXPECT_EQ(folder_.Read("line.csv"), "\"name\"\r\n\"Ada\"\r\n");
    EXPECT_EQ(folder_.Read("block.csv"), "\"n\"\r\n\"Ada;\"\r\n");
    // Without this the comparison after the template run could pass on the file of the wizard.
    QFile::remove(folder_.Path("line.csv"));
    ASSERT_EQ(RunTemplate(wkExport, templateFile), ecSuccess) << folder_.Read("job.log").toStdString();
    EXPECT_EQ(folder_.Read("line.csv"), "\"name\"\r\n\"Ada\"\r\n");
}

// The wizard read the columns when the table was added; another connection may drop one before the run.
TEST_F(ExportWizard, AColumnDroppedMeanwhileFailsTheRunAndKeepsTheOldFile) {
    // Stands for the result of an earlier export, which a run that fails must not damage.
    folder_.Write("DBA.people.csv", "yesterday");
    DriveWizard(wkExport, [&](QWidget& wizard) {
        GoToSources(wizard);
        AddObjects(wizard, {"DBA.people"});
        Next(wizard);
        Next(wizard);
        // The view selects the column that is about to go, so it is dropped first.
        database_.Execute("DROP VIEW names");
        database_.Execute("ALTER TABLE people DROP name");
        Click(wizard, "Export");
        EXPECT_EQ(dialogs_.LastMessage.Text, "DBA.people has no column name");
        EXPECT_EQ(folder_.Read("DBA.people.csv"), "yesterday");
    });
}

TEST_F(ExportWizard, AccessSharesOneFileAndOtherFormatsKeepThemApart) {
    DriveWizard(wkExport, [&](QWidget& wizard) {
        // Goes back to the format page, changes the format and returns to the file options, which
        // lie two pages on. The loop also ends on the first page, so it cannot run forever if the
        // format page is missed.
        const auto switchTo = [&](TExportType type) {
            while (PageOf(wizard) != "tsExportType" && PageOf(wizard) != "tsBegin")
                Click(wizard, "< Back");
            Child<TfrmExportType>(wizard).SetExportType(type);
            Child<TfrmMultiFileExportDefaults>(wizard).SetDatabaseFileName("all.mdb");
            Screenshot(wizard, "export_type_" + QString::number(type));
            Next(wizard);
            Next(wizard);
        };
        GoToSources(wizard);
        AddObjects(wizard, {"DBA.people"});
        // The same table is added twice on purpose, which makes its default file names collide.
        AddObjects(wizard, {"DBA.people"});
        switchTo(extAccess);
        EXPECT_THAT(Column(wizard, "file_name"), ElementsAre("all.mdb", "all.mdb"));
        // The dot of the source name is replaced, since a table name in Access cannot hold one.
        EXPECT_EQ(Column(wizard, "datasource").first(), "DBA_people");
        QStringList opened;
        // Records the file instead of opening it. The comma runs the append first and then returns
        // true as the result.
        Shell().Open = [&](const QString& file) { return opened.append(file), true; };
        Next(wizard);
        Click(wizard, "Open files");
        Click(wizard, "Export");
        // Two sources went into one file, so it is opened once and not once per source.
        EXPECT_THAT(opened, ElementsAre(folder_.Path("all.mdb")));
        switchTo(extText);
        // With separate files the second one gets a number, otherwise it would overwrite the
        // first.
        EXPECT_THAT(Column(wizard, "file_name"), ElementsAre("DBA.people.txt", "DBA.people01.txt"));
    });
}

TEST_F(ExportWizard, TellsWhatAFileCouldNotHold) {
    // The doubled backslash leaves \x01 in the SQL text, where the database reads it as the
    // control character U+0001. XML 1.0 cannot hold that character.
    database_.Execute("UPDATE people SET secret = 'a\\x01b'");
    DriveWizard(wkExport, [&](QWidget& wizard) {
        GoToSources(wizard);
        AddObjects(wizard, {"DBA.people"});
        // The helper has chosen CSV, so the test returns to the format page to change it and then
        // passes the source page again.
        Click(wizard, "< Back");
        Child<TfrmExportType>(wizard).SetExportType(extDOCX);
        Next(wizard);
        Next(wizard);
        Click(wizard, "Export");
        EXPECT_EQ(dialogs_.LastMessage.Text,
                  "1 character(s) of column secret that XML cannot hold were written to DBA.people.docx as U+FFFD");
    });
}

TEST_F(ExportWizard, OpensAnOldTemplateAndNeverSavesOverIt) {
    // The old format is a plain list of sections and keys. Password and database name come from
    // the running test database, so the wizard can connect with them; the first item is a table
    // and the second a query.
    const QByteArray old =
        "[Connect]\nHost=localhost\nLogin=DBA\nPassword=" + ScrambleText(database_.Settings().Password).toUtf8() +
        "\nDBName=" + database_.Settings().Database.toUtf8() +
        "\n[Connect\\ConnectionOptions]\nEngineName=builtin\n"
        "[Item_0]\nTableName=DBA.people\nFileName=staff.csv\n"
        "[Item_1]\nItemType=1\nTableName=total\nSQL=SELECT 1 AS n\nFileName=total.csv\n";
    const auto removeOneAndSave = [&](QWidget& wizard) {
        Next(wizard);
        Next(wizard);
        dialogs_.Buttons = {"Yes"};
        Click(wizard, "Remove");
        EXPECT_THAT(dialogs_.Messages, ElementsAre("Do you want to remove 'DBA.people'?"));
        Next(wizard);
        EXPECT_THAT(Column(wizard, "file_name"), ElementsAre("total.csv"));
        Next(wizard);
        // The first answer names the old file and must be turned down, so the second one is used.
        // Afterwards the old file still has its bytes, and the new one holds the remaining query.
        dialogs_.Texts = {folder_.Path("old.ext"), folder_.Path("old.extx")};
        Choose(wizard, "aSaveTemplate");
    };
    DriveWizard(wkExport, removeOneAndSave, folder_.Write("old.ext", old));
    EXPECT_EQ(folder_.Read("old.ext"), old);
    EXPECT_TRUE(folder_.Read("old.extx").contains("SELECT 1 AS n"));
}

// Python's own reader sees what the demo holds, although the user changed nothing but the format and the folder.
TEST_F(ExportWizard, AQueryOfTheDemoExportedWithEveryDefaultReadsBackInPython) {
    const QString script = QString::fromUtf8(ReadWholeFile(SourceFolder() + "/examples/shop.sql"));
    // With the multiline option ^ and $ match at line ends, so only a line that is just GO
    // separates statements. A blank piece, such as one after the last GO, is skipped.
    for (const QString& statement : script.split(QRegularExpression("^GO$", QRegularExpression::MultilineOption))) {
        if (!statement.trimmed().isEmpty())
            database_.Execute(statement);
    }
    DriveWizard(wkExport, [&](QWidget& wizard) {
        GoToSources(wizard);
        WriteQuery(wizard, "Create query...", "customers", "SELECT id, name, city FROM customers ORDER BY id");
        Next(wizard);
        Next(wizard);
        Click(wizard, "Export");
        Click(wizard, "Close");
    });
    // With -c the path arrives as sys.argv[1]. The empty newline argument leaves line breaks to
    // the csv module, so Python does not alter them beforehand.
    const TProcessResult read = Shell().Run(
        "/usr/bin/python3", {"-c",
                             "import csv, json, sys\n"
                             "print(json.dumps(list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))))",
                             folder_.Path("customers.csv")});
    ASSERT_EQ(read.ExitCode, 0) << read.Output;
    QStringList rows;
    for (const QJsonValue row : QJsonDocument::fromJson(read.Output.toUtf8()).array())
        rows << row.toVariant().toStringList().join(u'|');
    // The rows cover several scripts, an apostrophe and a comma inside a value, which splits the
    // row if it is not quoted. The last row ends with an empty city.
    EXPECT_THAT(rows, ElementsAre("id|name|city", "1|Maren Østby|Tromsø", "2|Café Lindenhof|Zürich",
                                  "3|Siobhán O'Rourke|Galway", "4|Łukasz Wróbel|Łódź", "5|Harper, Vale & Co.|Leeds",
                                  "6|Ελένη Παππά|Πάτρα", "7|森田 葵|金沢", "8|Tomás Ferreira|"));
}

TEST_F(ExportWizard, KeepsTheFileNamesOfATemplateOfAnyFormat) {
    const QString templateFile = folder_.Path("job.extx");
    DriveWizard(wkExport, [&](QWidget& wizard) {
        GoToSources(wizard);
        AddObjects(wizard, {"DBA.people"});
        Next(wizard);
        Next(wizard);
        dialogs_.Texts = {templateFile};
        Choose(wizard, "aSaveTemplate");
    });
    const QString saved = folder_.Read("job.extx");
    // Each round edits a fresh copy of the saved text, so the formats do not build on one another.
    // The file name stays "DBA.people.csv" under all four: a template keeps its names when opened,
    // while a change of format in the wizard gives new ones.
    for (const TExportType type : {extPDF, extJSON, extDBF, extText}) {
        const QString target = QString(" target=\"%1\"").arg(type);
        folder_.Write("job.extx", QString(saved).replace(QRegularExpression(R"( target="\d+")"), target).toUtf8());
        const auto check = [&](QWidget& wizard) {
            EXPECT_EQ(Child<TfrmExportType>(wizard).GetExportType(), type);
            EXPECT_THAT(Column(wizard, "file_name"), ElementsAre("DBA.people.csv")) << type;
        };
        DriveWizard(wkExport, check, templateFile);
    }
}

TEST_F(ExportWizard, CancelStopsALongExportAtTheEndOfARow) {
    DriveWizard(wkExport, [&](QWidget& wizard) {
        GoToSources(wizard);
        WriteQuery(wizard, "Create query...", "many", "SELECT row_num FROM sa_rowgenerator(1, 1000000000)");
        dialogs_.Buttons = {"Yes"};
        // Export blocks until the run ends, so Cancel has to be clicked from a timer. It waits for
        // the progress window and the first written bytes, and stops before clicking so that no
        // tick comes twice.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            QWidget* progress = QApplication::activeModalWidget();
            if (progress == &wizard || folder_.WrittenBytes() == 0)
                return;
            watcher.stop();
            Screenshot(*progress, "export_progress");
            Click(*progress, "Cancel");
        });
        watcher.start(1);
        Click(wizard, "Export");
        // The heading is piece 0 and the text after the final line break is an empty last piece.
        // With 5 rows there are 7 pieces, and piece 5 must hold the number 5; a row cut short
        // would not fit this.
        const QByteArrayList lines = folder_.Read("many.csv").split('\n');
        ASSERT_GT(lines.size(), 2);
        EXPECT_EQ(QString(lines[lines.size() - 2]).remove(QRegularExpression("\\D")).toInt(), lines.size() - 2);
        EXPECT_TRUE(Button(wizard, "Export").isEnabled() && Button(wizard, "Cancel").isEnabled());
    });
}

TEST_F(ExportWizard, BatchFilePassesOddNamesAndTheExitCode) {
    // The program prints its arguments, each followed by a bar, and exits with 3. Its own name
    // holds a blank and "$1", which a careless script would split or replace.
    const QString program = folder_.Write("job $1", "#!/bin/sh\nprintf '%s|' \"$@\"; exit 3\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    // Quotes, a dollar sign, backticks and a backslash keep a special meaning between double
    // quotes in a shell, so the script has to escape them.
    TfrmMVCommandLineBuilder frame({program, "export", R"(a "b" $HOME `id` \.extx)", "my log"}, {});
    ShowActive(frame);
    Screenshot(frame, "command_line");
    dialogs_.Texts = {folder_.Path("run.sh")};
    Click(frame, "Save to batch file...");

    QProcess script;
    script.start(folder_.Path("run.sh"), QStringList());
    ASSERT_TRUE(script.waitForFinished());
    // Three bars mean three arguments: none was split at a blank, and nothing was expanded or
    // executed.
    EXPECT_EQ(script.readAllStandardOutput(), R"(export|a "b" $HOME `id` \.extx|my log|)");
    EXPECT_EQ(script.exitCode(), 3);

    // The click turns logging off, so the log name disappears and the command ends with the quoted
    // template.
    Click(frame, "Enable Logging");
    EXPECT_TRUE(Child<QPlainTextEdit>(frame).toPlainText().endsWith(".extx\""));
}

} // namespace
} // namespace morvane
