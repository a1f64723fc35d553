/*
 * Drives the SQL dump wizard page by page against a small database and checks the scripts it
 * leaves in a folder. The fixture fills the database, and its helpers walk from the connection to
 * the items page and on to the options, after which a test clicks Ready and reads the result. Some
 * tests also save a template and run it without the wizard, which must give the same text.
 * Database, folder, template path and recorded dialogs are shared through the fixture. Long dumps
 * are cancelled by a timer that ticks while the click on Ready is still being handled.
 */
#include "pages/dump/dump_option_frames.h"
#include "support/source_list_wizard_support.h"
#include "wizard/common/export_defaults.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>

namespace morvane {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// The constructor runs anew for each test, so a test may drop the view or add tables without
// touching the data of the next one.
class DumpWizard : public TSourceListWizardTest {
protected:
    DumpWizard() {
        database_.Execute("CREATE TABLE people (id INTEGER PRIMARY KEY, name NVARCHAR(30), secret VARCHAR(30))");
        // The three Cyrillic letters of the second name serve the encoding tests: a UTF-8 script
        // keeps them, while the ANSI script loses exactly 3 characters.
        database_.Execute("INSERT INTO people VALUES (1, 'Ada', 'hush'), (2, 'Яна', NULL)");
        database_.Execute("CREATE VIEW ids AS SELECT id FROM people");
    }

    // Ends on the items page with DBA.people in row 0 and DBA.ids in row 1. The tests address the
    // grid by these row numbers, so the order of the two sources matters.
    void GoToItems(QWidget& wizard) const {
        EnterConnection(wizard);
        Screenshot(wizard, "dump_1");
        Next(wizard);
        // Without a source there is nothing to dump, so the wizard must not lead on before the
        // list has an entry.
        EXPECT_FALSE(Button(wizard, "Next >").isEnabled());
        AddSources(wizard, {"DBA.people", "DBA.ids"});
        Screenshot(wizard, "dump_2");
        Next(wizard);
    }

    // Expects the items page to be open and moves one page on to the last one. It does not click
    // Ready, which leaves the caller free to change further options first.
    void GoToOptions(const QWidget& wizard, TNvTextFileEncoding encoding) const {
        Next(wizard);
        TypeInto(Child<QLineEdit>(wizard, "edDirectory"), folder_.Path());
        Output(wizard).SetEncoding(encoding);
    }

    static TfrmMultiFileExportDefaults& Output(const QWidget& wizard) {
        return Child<TfrmMultiFileExportDefaults>(wizard);
    }

    /// The file's content, which is then deleted.
    std::string Take(const QString& name) const {
        // The content has to be read before the file goes. Removing it means that a later run must
        // write the file again, so a comparison cannot pass on a leftover.
        const std::string content = folder_.Read(name).toStdString();
        QFile::remove(folder_.Path(name));
        return content;
    }

    // The base class is built before this member, so folder_ is ready when the path is formed.
    const QString template_ = folder_.Path("job.sdmpx");
};

TEST_F(DumpWizard, DumpsWhatItsTemplateDumpsAndRemembersItsState) {
    DriveWizard(wkSQLDump, [&](QWidget& wizard) {
        EXPECT_EQ(wizard.windowTitle(), "SQL Dump Wizard for ASA - New template");
        GoToItems(wizard);
        TypeIntoCell(Grid(wizard, "frmItems"), 0, "target_table_name", "staff");
        // The details grid lists the columns of DBA.people in table order: row 0 is id, row 1 is
        // name and row 2 is secret.
        Exclude(Grid(wizard, "frmDetails"), 2);
        TypeIntoCell(Grid(wizard, "frmDetails"), 1, "target", "who");
        Screenshot(wizard, "dump_3");
        GoToOptions(wizard, teUTF8);
        Click(wizard, "Use separate single-row INSERT statements");
        Click(wizard, "chAddCreateTableStatement");
        Screenshot(wizard, "dump_4");
        SaveTemplate(wizard, template_);
        Click(wizard, "Ready");
        EXPECT_TRUE(Button(wizard, "Close").isEnabled());
    });
    EXPECT_THAT(dialogs_.Messages, ElementsAre());
    EXPECT_FALSE(folder_.Read("job.sdmpx").contains("data_script_options"));
    const std::string people = Take("people.sql");
    const std::string ids = Take("ids.sql");
    // The key 2 can follow the column list directly only because each row has its own INSERT; in a
    // multi-row statement the first row would stand there. The search for "secret" covers the
    // whole script, so the excluded column must be missing from CREATE TABLE as well.
    EXPECT_THAT(people, AllOf(StartsWith("CREATE TABLE"), HasSubstr(R"(INSERT INTO "staff" ("id", "who") VALUES (2,)"),
                              HasSubstr("Яна"), Not(HasSubstr("secret"))));

    // The run without the wizard starts from the template alone. The log is read only if the
    // assertion fails, since googletest evaluates the streamed part just then.
    ASSERT_EQ(RunTemplate(wkSQLDump, template_), ecSuccess) << Take("job.log");
    EXPECT_EQ(Take("people.sql"), people);
    EXPECT_EQ(Take("ids.sql"), ids);

    // Opened without a template, the wizard has to bring back the connection by itself: Next gets
    // past the first page although nothing was typed.
    DriveWizard(wkSQLDump, [&](QWidget& wizard) {
        Next(wizard);
        EXPECT_EQ(PageOf(wizard), "tsDataSources");
        EXPECT_EQ(Output(wizard).GetDirectory(), folder_.Path());
        EXPECT_EQ(Output(wizard).GetEncoding(), teUTF8);
    });
    // Three steps lead from the connection over the sources and the items to the last page, where
    // Ready is clicked with the settings of the template unchanged.
    const auto runAgain = [](QWidget& wizard) {
        for (int page = 0; page < 3; ++page)
            Next(wizard);
        Click(wizard, "Ready");
    };
    DriveWizard(wkSQLDump, runAgain, template_);
    EXPECT_EQ(Take("people.sql"), people);
}

TEST_F(DumpWizard, WithItsDefaultsTheScriptsKeepEveryCharacter) {
    DriveWizard(wkSQLDump, [&](QWidget& wizard) {
        GoToItems(wizard);
        Next(wizard);
        // GoToOptions is not used here because it would set the encoding, and the default encoding
        // is what this test is about.
        TypeInto(Child<QLineEdit>(wizard, "edDirectory"), folder_.Path());
        EXPECT_EQ(Output(wizard).GetEncoding(), teUTF8);
        Click(wizard, "Ready");
    });
    EXPECT_THAT(dialogs_.Messages, ElementsAre());
    EXPECT_THAT(Take("people.sql"), HasSubstr("Яна"));
}

TEST_F(DumpWizard, AnotherDialectGetsNoCreateStatementAndLostCharactersAreReported) {
    DriveWizard(wkSQLDump, [&](QWidget& wizard) {
        GoToItems(wizard);
        GoToOptions(wizard, teAnsi);
        Click(wizard, "chAddCreateTableStatement");
        // One step down from the preselected dialect reaches MySQL, as the reopened template
        // confirms at the end. The CREATE box was ticked just before, so the script also proves
        // that a ticked but disabled box has no effect.
        QTest::keyClick(&Child<QComboBox>(wizard, "cbExtractImps"), Qt::Key_Down);
        EXPECT_FALSE(Button(wizard, "chAddCreateTableStatement").isEnabled());
        SaveTemplate(wizard, template_);
        Click(wizard, "Ready");
    });
    // All messages are joined, so the warning has to be the first of them. The count is 3 because
    // only the second row has letters that the ANSI file cannot hold.
    EXPECT_THAT(dialogs_.Messages.join(u'|').toStdString(), StartsWith("Warning: 3 character(s)"));
    const std::string people = Take("people.sql");
    EXPECT_THAT(people, AllOf(HasSubstr("`name`"), Not(HasSubstr("CREATE"))));
    ASSERT_EQ(RunTemplate(wkSQLDump, template_), ecSuccess) << Take("job.log");
    EXPECT_EQ(Take("people.sql"), people);

    DriveWizard(
        wkSQLDump, [](QWidget& wizard) { EXPECT_EQ(Child<TfrmExtractImps>(wizard).GetSelectedName(), "MySQL"); },
        template_);
}

TEST_F(DumpWizard, CancelStopsALongDumpAtTheEndOfAStatement) {
    // A billion rows cannot be written before the watcher gets its turn, so the dump is certain to
    // be still running when Cancel is clicked.
    database_.Execute("CREATE VIEW many AS SELECT row_num FROM sa_rowgenerator(1, 1000000000)");
    DriveWizard(wkSQLDump, [&](QWidget& wizard) {
        EnterConnection(wizard);
        Next(wizard);
        AddSources(wizard, {"DBA.many"});
        Next(wizard);
        GoToOptions(wizard, teUTF8);
        // The click on Ready does not return until the dump has ended, so the progress window can
        // only be reached from a timer that fires in between.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            // While the wizard itself is the active window the progress window is not up yet.
            // Waiting for the first written bytes makes sure that there is a script whose end can
            // be checked.
            QWidget* progress = QApplication::activeModalWidget();
            if (progress == &wizard || folder_.WrittenBytes() == 0)
                return;
            // The timer stops before the click, because a tick that arrives during the
            // confirmation would run this code a second time.
            watcher.stop();
            Screenshot(*progress, "dump_progress");
            dialogs_.Buttons = {"Yes"};
            Click(*progress, "Cancel");
        });
        watcher.start(1);
        Click(wizard, "Ready");
        EXPECT_TRUE(Button(wizard, "Cancel").isEnabled());
    });
    // A statement cut in the middle would not end with a semicolon. Taking the last 40 characters
    // keeps a failure message short, as the script may be very long.
    EXPECT_THAT(folder_.Read("many.sql").trimmed().right(40).toStdString(), testing::EndsWith(";"));
}

// The names of an item come with its first report, which often falls within the window's refresh interval of the
// report before it; they must still be shown once the rows of that item are counted.
TEST_F(DumpWizard, ProgressNamesTheItemWhoseRowsItCounts) {
    database_.Execute("CREATE VIEW many AS SELECT row_num FROM sa_rowgenerator(1, 1000000000)");
    // Both texts are copied out of the labels, since they are compared after the wizard has been
    // left.
    QString source;
    QString target;
    DriveWizard(wkSQLDump, [&](QWidget& wizard) {
        EnterConnection(wizard);
        Next(wizard);
        AddSources(wizard, {"DBA.ids", "DBA.many"});
        Next(wizard);
        GoToOptions(wizard, teUTF8);
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            // A label without a number converts to 0 and so keeps the watcher waiting as well.
            QWidget* progress = QApplication::activeModalWidget();
            // The view "ids" has two rows, so a higher count is one of "many".
            if (progress == &wizard || Child<QLabel>(*progress, "laProcessedValue").text().toLongLong() <= 2)
                return;
            watcher.stop();
            source = Child<QLabel>(*progress, "laSource").text();
            target = Child<QLabel>(*progress, "laTarget").text();
            Screenshot(*progress, "dump_progress_second_item");
            dialogs_.Buttons = {"Yes"};
            Click(*progress, "Cancel");
        });
        watcher.start(1);
        Click(wizard, "Ready");
    });
    EXPECT_EQ(source, "DBA.many");
    EXPECT_THAT(target.toStdString(), testing::EndsWith("many.sql"));
}

// Each would write a statement without a name, or have the second item's script replace the first one's.
TEST_F(DumpWizard, ItemsWithoutTargetNamesOrWithOneFileAreRefusedByName) {
    DriveWizard(wkSQLDump, [&](QWidget& wizard) {
        GoToItems(wizard);
        TfrmCoreGridPresentation& items = Grid(wizard, "frmItems");
        // Tries to leave the page and expects to stay on it with the given text in the last
        // message. Each mistake is mended before the next one is made, so a message cannot stem
        // from an earlier one.
        const auto refused = [&](const char* text) {
            Next(wizard);
            EXPECT_EQ(PageOf(wizard), "tsDataSourceDumpProperties") << text;
            EXPECT_THAT(dialogs_.LastMessage.Text.toStdString(), HasSubstr(text));
        };
        // A single blank must count as no name at all.
        TypeIntoCell(Grid(wizard, "frmDetails"), 1, "target", " ");
        refused("The item DBA.people includes the column name, but gives it no target name");
        TypeIntoCell(Grid(wizard, "frmDetails"), 1, "target", "name");
        TypeIntoCell(items, 0, "target_table_name", "");
        refused("The item DBA.people has no target table name");
        TypeIntoCell(items, 0, "target_table_name", "people");
        // Copies the file name of row 0 into row 1, whatever default the wizard gave it.
        TypeIntoCell(items, 1, "target_file_name", Column(items, "target_file_name").first());
        refused("The items DBA.people and DBA.ids have one target file");
        TypeIntoCell(items, 1, "target_file_name", "ids.sql");
        Next(wizard);
        EXPECT_EQ(PageOf(wizard), "tsFinish");
    });
}

TEST_F(DumpWizard, EditsOutlastFailuresAndGoWithTheirSource) {
    DriveWizard(wkSQLDump, [&](QWidget& wizard) {
        GoToItems(wizard);
        // The reference outlives the moves between pages and is read again after the source was
        // removed.
        const TfrmCoreGridPresentation& items = Grid(wizard, "frmItems");
        TypeIntoCell(items, 1, "target_file_name", "numbers.sql");
        TypeIntoCell(items, 0, "target_file_name", "staff.sql");
        Click(wizard, "< Back");
        Click(wizard, "< Back");
        TypeInto(Child<QLineEdit>(wizard, "edPassword"), "wrong");
        Next(wizard);
        EXPECT_EQ(PageOf(wizard), "tsBegin");
        EXPECT_THAT(dialogs_.LastMessage.Text.toStdString(), StartsWith("Failed to refresh source database: "));

        EnterConnection(wizard);
        Next(wizard);
        // The failed connection must not have emptied the source list.
        EXPECT_THAT(Column(Grid(wizard, "frmSources"), "name"), ElementsAre("DBA.people", "DBA.ids"));
        ClickCell(Grid(wizard, "frmSources"), 0, "name");
        Click(wizard, "Remove");
        Next(wizard);
        // Row 0 went together with its edit "staff.sql", and the edit of the other item moved up
        // with its item. The details must follow too: the view has just the column id, where the
        // table would show three.
        EXPECT_THAT(Column(items, "target_file_name"), ElementsAre("numbers.sql"));
        EXPECT_THAT(Column(Grid(wizard, "frmDetails"), "source"), ElementsAre("id"));

        GoToOptions(wizard, teUTF8);
        // The view vanishes after the wizard has read it, so the error can come up only in the run
        // itself. An enabled Cancel shows that the wizard is still at work on the job and not
        // finished.
        database_.Execute("DROP VIEW ids");
        Click(wizard, "Ready");
        EXPECT_THAT(dialogs_.LastMessage.Text.toStdString(), HasSubstr("ids"));
        EXPECT_TRUE(Button(wizard, "Cancel").isEnabled());
    });
}

TEST_F(DumpWizard, OpeningAndSavingATemplateKeepsTheOptionsOfEachItem) {
    DriveWizard(wkSQLDump, [&](QWidget& wizard) {
        GoToItems(wizard);
        GoToOptions(wizard, teUTF8);
        Child<QComboBox>(wizard, "cbExtractImps").setCurrentText("PostgreSQL");
        SaveTemplate(wizard, template_);
    });
    // A template may give each item options of its own, and ask for a CREATE statement in another dialect.
    QString text = QString::fromUtf8(folder_.Read("job.sdmpx"));
    // The last "<Item " must lie behind the first one. With a single item both searches give the
    // same position, and with none both give -1, so the assertion stops the test before the text
    // is cut.
    const qsizetype second = text.lastIndexOf("<Item ");
    ASSERT_GT(second, text.indexOf("<Item "));
    QString item = text.sliced(second);
    // Changes the attributes of the second item alone. The pattern asks for =" right after the
    // name, so "CommitAfter" does not hit "CommitAfterEachStatement", and \b keeps a longer name
    // that merely ends alike from matching.
    for (const auto& [option, value] : {std::pair{"UseMultiInsert", "false"},
                                        {"InsertBy", "7"},
                                        {"CommitAfterEachStatement", "true"},
                                        {"CommitAfter", "3"},
                                        {"TargetFileEncoding", "2"},
                                        {"AddCreateTableStatement", "true"}})
        item.replace(QRegularExpression(QString(R"(\b%1="[^"]*")").arg(option)),
                     QString(R"(%1="%2")").arg(option, value));
    text = text.first(second) + item;
    folder_.Write("job.sdmpx", text.toUtf8());

    DriveWizard(
        wkSQLDump,
        [&](QWidget& wizard) {
            for (int page = 0; page < 3; ++page)
                Next(wizard);
            Choose(wizard, "aSaveTemplate");
            Click(wizard, "Ready");
        },
        template_);
    // Saving must reproduce the edited text exactly; options of the first item spread over the
    // second one would show here.
    EXPECT_EQ(QString::fromUtf8(folder_.Read("job.sdmpx")), text);
    EXPECT_THAT(dialogs_.Messages, ElementsAre());
    // The second item runs with its own options, and in another dialect without the CREATE statement.
    const QByteArray ids = folder_.Read("ids.sql");
    // This script is read as UTF-16, where two bytes make one unit, hence half the size. fromUtf16
    // drops a byte order mark if there is one, so the check can begin at the first statement.
    const QString idsText = QString::fromUtf16(reinterpret_cast<const char16_t*>(ids.data()), ids.size() / 2);
    EXPECT_THAT(idsText.toStdString(),
                AllOf(StartsWith("BEGIN TRANSACTION;\r\nINSERT INTO \"DBA\".\"ids\" (\"id\") VALUES (1);"),
                      Not(HasSubstr("CREATE"))));
    // The view has two rows and multi-row statements are off for this item, which gives two
    // INSERTs.
    EXPECT_EQ(idsText.count("INSERT"), 2);
    EXPECT_THAT(Take("people.sql"),
                StartsWith("INSERT INTO \"DBA\".\"people\" (\"id\", \"name\", \"secret\") VALUES\r\n"));
}

TEST_F(DumpWizard, NamesThatNeedQuotesStayWholeInEveryDialect) {
    // The names hold a dot, a double quote, a blank and a letter outside ASCII, each of which
    // breaks a name that is not quoted properly.
    database_.Execute(R"(CREATE TABLE "my.t" ("a.b" INTEGER, "q""x" NVARCHAR(10), "ä b" INTEGER))");
    database_.Execute(R"(INSERT INTO "my.t" VALUES (1, 'x', 2))");
    // The position in the list is the index in the dialect box. The inner quote is doubled only
    // where double quotes enclose the name; between backticks or brackets it stands once.
    const QStringList expected = {
        R"("DBA"."my.t" ("a.b", "q""x", "ä b"))", R"(`DBA`.`my.t` (`a.b`, `q"x`, `ä b`))",
        R"("DBA"."my.t" ("a.b", "q""x", "ä b"))", R"([DBA].[my.t] ([a.b], [q"x], [ä b]))",
        R"("DBA"."my.t" ("a.b", "q""x", "ä b"))", R"("DBA"."my.t" ("a.b", "q""x", "ä b"))",
        R"("DBA"."my.t" ("a.b", "q""x", "ä b"))",
    };
    for (int dialect = 0; dialect < expected.size(); ++dialect) {
        DriveWizard(wkSQLDump, [&](QWidget& wizard) {
            EnterConnection(wizard);
            Next(wizard);
            AddSources(wizard, {"DBA.my.t"});
            Next(wizard);
            EXPECT_THAT(Column(Grid(wizard, "frmItems"), "target_table_name"), ElementsAre(R"(DBA."my.t")"));
            GoToOptions(wizard, teUTF8);
            Click(wizard, "chAddCreateTableStatement");
            Child<QComboBox>(wizard, "cbExtractImps").setCurrentIndex(dialect);
            Click(wizard, "Ready");
        });
        const QString script = QString::fromStdString(Take("my.t.sql"));
        EXPECT_THAT(script.toStdString(), HasSubstr(("INTO " + expected[dialect]).toStdString())) << dialect;
        // The first dialect is played back into a fresh database, so its script has to create the
        // table itself. GO separates the statements and is no SQL, which is why the script is
        // split there.
        if (dialect == 0) {
            TBuiltinDatabase replica;
            for (const QString& statement : script.split("\r\nGO\r\n"))
                replica.Execute(statement);
            EXPECT_EQ(replica.Text(R"(SELECT "q""x", "ä b" FROM "my.t")"), "x,2");
        }
        if (dialect == expected.size() - 1) {
            QProcess sqlite;
            sqlite.start("sqlite3", {":memory:"});
            // The attached database gives the owner prefix DBA a meaning in SQLite, so the INSERT
            // can run as written.
            sqlite.write("ATTACH ':memory:' AS DBA; CREATE TABLE DBA.\"my.t\" (\"a.b\", \"q\"\"x\", \"ä b\");\n" +
                         script.toUtf8() + "\nSELECT * FROM DBA.\"my.t\";\n");
            // sqlite3 reads until its input ends; with the channel left open it would not exit and
            // the wait below would time out.
            sqlite.closeWriteChannel();
            ASSERT_TRUE(sqlite.waitForFinished());
            EXPECT_EQ(sqlite.readAllStandardOutput(), "1|x|2\n") << sqlite.readAllStandardError().toStdString();
        }
    }
    EXPECT_THAT(dialogs_.Messages, ElementsAre());
}

} // namespace
} // namespace morvane
