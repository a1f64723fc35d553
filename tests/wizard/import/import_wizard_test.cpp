/*
 * Drives the import wizard through its own widgets, page by page, and compares the rows that
 * arrive in the database with the source files. The usual path is connection, import type,
 * targets, sources, column maps and finish; an ODBC source adds a page of queries before the
 * sources. The tests share a database, a scratch folder and a dialogs_ object, which takes the
 * answers to message and file dialogs beforehand and collects the messages shown. Answers must
 * therefore be set before the click that needs them. Modal windows go through DriveModal, which
 * takes the action that opens the window and a handler that works in it.
 */
#include "editor/sql/sql_edit.h"
#include "gui/grids/grid_presentation.h"
#include "gui/objects/select_objects.h"
#include "pages/common/file_name_frames.h"
#include "pages/common/script_suite.h"
#include "pages/common/table_view.h"
#include "pages/import/import_source.h"
#include "pages/import/odbc_frames.h"
#include "support/wizard_support.h"
#include "widgets/labels.h"
#include "wizard/import/options_page.h"

#include <QMenu>
#include <QSpinBox>
#include <QToolButton>

namespace morvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// ChooseType clicks the option with this text, so it must equal the caption in the wizard to the
// letter.
constexpr char kCSV[] = "Delimiter-separated values (CSV, DSV, TSV)";

class ImportWizard : public TWizardTest {
protected:
    // The towns table has to come first because the foreign key of people refers to it. Tests that
    // refill both tables have to respect the same dependency.
    ImportWizard() {
        database_.Execute("CREATE TABLE towns (id INTEGER PRIMARY KEY, name VARCHAR(30))");
        database_.Execute("CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(30), town INTEGER, "
                          "FOREIGN KEY (town) REFERENCES towns (id))");
    }

    // Says nothing about whether the page really changed. Several tests rely on that: they call
    // Next where the wizard must refuse, then check the page or the message.
    static void Next(const QWidget& wizard) { Click(wizard, "Next >"); }
    static void Back(const QWidget& wizard) { Click(wizard, "< Back"); }

    // Expects a wizard on its connection page and stops on the type page without leaving it, so
    // that the caller can still set the options there. The scratch folder becomes the source
    // directory, which lets tests give bare names such as "other.csv" later.
    void ChooseType(QWidget& wizard, const QString& type) const {
        EnterConnection(wizard);
        Next(wizard);
        TypeInto(Child<QLineEdit>(wizard, "edDirectory"), folder_.Path());
        Click(wizard, type);
    }

    // The cast is to a reference, so a dialog of another class throws std::bad_cast instead of
    // being used by mistake. A name that the dialog does not offer fails the expectation and is
    // printed.
    static void AddTargets(const QWidget& wizard, const QStringList& names) {
        DriveModal([&] { Click(wizard, "Add..."); },
                   [&](QWidget& dialog) {
                       for (const QString& name : names)
                           EXPECT_TRUE(dynamic_cast<TfmSelectObjects&>(dialog).Choose(name)) << name;
                       Click(dialog, "OK");
                   });
    }

    // Several pages have a child called "frmItemList", so the search starts from the page now
    // shown. A reference obtained here belongs to that page; call this again after Next or Back.
    static TfrmCoreGridPresentation& Grid(const QWidget& wizard) {
        return Child<TfrmCoreGridPresentation>(Child<QWidget>(wizard, PageOf(wizard)), "frmItemList");
    }

    // Finds the column by its name, which keeps the tests independent of the order in which the
    // grid shows its columns.
    static QModelIndex Cell(const TfrmCoreGridPresentation& grid, int row, const QString& column) {
        return grid.Controller().index(row, grid.Controller().ColumnIndex(column));
    }

    // Writes through the model with the edit role, without opening an editor widget. A value that
    // the model rejects fails the test at once and names the column.
    static void Edit(const TfrmCoreGridPresentation& grid, int row, const QString& column, const QVariant& value) {
        EXPECT_TRUE(grid.Controller().setData(Cell(grid, row, column), value, Qt::EditRole)) << column;
    }

    // Works on the finish page. A second call for the same wizard would click "Show log on error"
    // again, so call it once.
    void EnterLogFile(const QWidget& wizard) const {
        Child<TfrmFileName>(wizard, "frmLogFileName").SetText(folder_.Path("import.log"));
        Click(wizard, "Show log on error");
    }

    /// Up to the last page, with "towns" fed from the text.
    void PrepareTowns(QWidget& wizard, const QByteArray& csv) {
        // The sources page looks for a file named after its target, so this name spares the tests
        // an edit of the file cell. It is written before the wizard gets there, because that page
        // keeps Next disabled while an item has no file.
        folder_.Write("DBA.towns.csv", csv);
        ChooseType(wizard, kCSV);
        TypeInto(Child<QComboBox>(wizard, "edComma"), ",");
        Next(wizard);
        AddTargets(wizard, {"DBA.towns"});
        Next(wizard);
        Next(wizard);
        Click(wizard, "Auto fill all maps");
        Next(wizard);
        EnterLogFile(wizard);
    }

    // The handler runs inside DriveModal, so count is filled through the reference before the
    // function returns. It counts the rows of the view's model, not those of the target table.
    static int ViewedRowCount(const QWidget& wizard, const QString& picture) {
        int count = 0;
        DriveModal([&] { Click(wizard, "View data sources..."); },
                   [&](QWidget& dialog) {
                       count = Child<TTableView>(dialog).model()->rowCount();
                       Screenshot(dialog, picture);
                   });
        return count;
    }

    // The save action asks for a file name, and the queued path answers it. The page stays as it
    // was, so the caller can go on to run the import.
    void SaveTemplate(const QWidget& wizard) {
        dialogs_.Texts = {template_};
        Choose(wizard, "aSaveTemplate");
    }

    // Text joins fields with commas and rows with bars, as in "1,Leeds|4,York", and gives an empty
    // string for an empty table. Ordering by id makes the result independent of the order of
    // insertion.
    QString Towns() { return database_.Text("SELECT * FROM towns ORDER BY id"); }

    // Initialized from folder_, which is ready by then because it belongs to the base class and
    // bases are constructed before members.
    const QString template_ = folder_.Path("job.imtx");
};

// Runs one import by hand, saves it as a template, runs the template without the wizard and
// expects the same rows. A further wizard then has to open with the earlier choices.
TEST_F(ImportWizard, ImportsWhatItsTemplateImportsAndRemembersItsState) {
    // The columns stand in another order than in the table, and one name holds the delimiter
    // inside quotes. A map by position or a plain split at commas would both give wrong rows.
    folder_.Write("DBA.people.csv", "town,name,id\n7,Ada,1\n8,\"Bo, Jr\",2\n");
    folder_.Write("places1.csv", "id|name\n7|Leeds\n");
    folder_.Write("places2.csv", "id|name\n8|York\n");
    // This row must vanish through "Empty targets before importing". The query below starts from
    // towns, so a leftover town would show up even with nobody living in it.
    database_.Execute("INSERT INTO towns VALUES (1, 'Old')");
    const QString everything =
        "SELECT p.id, p.name, t.name FROM towns t LEFT JOIN people p ON p.town = t.id ORDER BY t.id";

    DriveWizard(wkImport, [&](QWidget& wizard) {
        EXPECT_EQ(wizard.windowTitle(), "Data Import Wizard for SQL Anywhere - New template");
        ChooseType(wizard, kCSV);
        TypeInto(Child<QComboBox>(wizard, "edComma"), ",");
        Click(wizard, "Files contain column headers");
        Click(wizard, "Empty targets before importing");
        Screenshot(wizard, "import_2");
        Next(wizard);
        EXPECT_FALSE(Button(wizard, "Next >").isEnabled());
        AddTargets(wizard, {"DBA.people", "DBA.towns"});
        Screenshot(wizard, "import_3");
        Next(wizard);

        ASSERT_EQ(PageOf(wizard), "tsSources");
        EXPECT_EQ(Cell(Grid(wizard), 0, "file_name").data(), "DBA.people.csv");
        EXPECT_FALSE(Button(wizard, "Next >").isEnabled());
        // A name chosen in the file dialog gets room beside the two buttons of its cell.
        TfrmCoreGridPresentation& grid = Grid(wizard);
        dialogs_.Texts = {folder_.Write("towns_and_villages_of_the_north.csv", "id|name\n")};
        grid.PressCellButton(grid.Controller().ObjectAt(1), "file_name", 0);
        const QModelIndex chosen = Cell(grid, 1, "file_name");
        EXPECT_EQ(chosen.data(), "towns_and_villages_of_the_north.csv");
        EXPECT_GT(grid.View()->columnWidth(chosen.column()),
                  grid.View()->fontMetrics().horizontalAdvance(chosen.data().toString()) + 2 * 26);
        // The mask matches places1.csv and places2.csv, so a single item feeds both Leeds and York
        // into towns.
        Edit(Grid(wizard), 1, "file_name", "places*.csv");
        // Character 124 is the vertical bar that separates the fields of the two places files. It
        // overrides, for this item alone, the comma chosen on the type page.
        Edit(Grid(wizard), 1, "delimiter", "#124");
        Screenshot(wizard, "import_4");
        Next(wizard);

        // A map made in the editor must survive the move to another item.
        Choose(Child<QWidget>(wizard, "tsColumns"), "aAutoFillByIndex");
        // Refused, since the second item has no map yet. The wizard stays on the page, and the
        // message is checked next.
        Next(wizard);
        EXPECT_THAT(dialogs_.Messages, ElementsAre("Please fill in the column map for all the items."));
        Grid(wizard).SetCurrentObject(Grid(wizard).Controller().ObjectAt(1));
        Choose(Child<QWidget>(wizard, "tsColumns"), "aAutoFillByIndex");
        Next(wizard);
        ASSERT_EQ(PageOf(wizard), "tsFinish");
        Back(wizard);
        // Replaces the maps made by index. For Ada's line "7,Ada,1" a map by index would store 7
        // as the id, whereas the final check wants id 1 and town 7, so this menu entry has to
        // match columns by their names.
        Child<QToolButton>(wizard, "buAutoFillAll").menu()->actions().last()->trigger();
        Screenshot(wizard, "import_5");
        DriveModal([&] { Click(wizard, "Preview all results..."); },
                   [&](QWidget& dialog) {
                       EXPECT_EQ(dialog.findChildren<TTableView*>().size(), 2);
                       Screenshot(dialog, "import_preview");
                       Click(dialog, "Close");
                   });
        Next(wizard);

        EnterLogFile(wizard);
        Screenshot(wizard, "import_6");
        SaveTemplate(wizard);
        Click(wizard, "Ready");
        Click(wizard, "Close");
    });
    EXPECT_EQ(database_.Text(everything), "1,Ada,Leeds|2,Bo, Jr,York") << folder_.Read("import.log").toStdString();

    // Spoils the imported names, so that the comparison after the template run can succeed only if
    // that run really wrote the rows again.
    database_.Execute("UPDATE people SET name = 'changed'");
    ASSERT_EQ(RunTemplate(wkImport, template_), ecSuccess) << folder_.Read("job.log").toStdString();
    EXPECT_EQ(database_.Text(everything), "1,Ada,Leeds|2,Bo, Jr,York");

    // No template is passed and no connection is entered here; whatever the pages show was
    // remembered from the first wizard. The log file's field belongs to the finish page, yet it
    // can be read from the type page because the search covers the whole wizard.
    DriveWizard(wkImport, [&](QWidget& wizard) {
        Next(wizard);
        EXPECT_EQ(PageOf(wizard), "tsImportType");
        EXPECT_EQ(Child<TfrmImportType>(wizard).GetImportType(), itCSV);
        EXPECT_EQ(Child<QComboBox>(wizard, "edComma").currentText(), ",");
        EXPECT_EQ(Child<TfrmFileName>(wizard, "frmLogFileName").GetText(), folder_.Path("import.log"));
    });
}

// The first wizard saves its template without running, so the row "3,Bath" can come only from the
// second one, which loads the XPath and the map and changes nothing.
TEST_F(ImportWizard, KeepsATypedXPathAndItsMapThroughATemplate) {
    folder_.Write("DBA.towns.xml", "<all><other/><towns><t id='3' name='Bath'/></towns></all>");
    DriveWizard(wkImport, [&](QWidget& wizard) {
        ChooseType(wizard, "XML");
        Next(wizard);
        AddTargets(wizard, {"DBA.towns"});
        Next(wizard);
        Edit(Grid(wizard), 0, "xpath", "/all/towns/t");
        Screenshot(wizard, "import_4_xml");
        Next(wizard);
        Click(wizard, "Auto fill all maps");
        Next(wizard);
        EnterLogFile(wizard);
        SaveTemplate(wizard);
    });
    DriveWizard(
        wkImport,
        [&](QWidget& wizard) {
            // Five steps lead from the connection page to the finish page: type, targets, sources,
            // columns, finish. A lost XPath or map would hold the wizard back before "Ready".
            for (int page = 0; page < 5; ++page)
                Next(wizard);
            Click(wizard, "Ready");
        },
        template_);
    EXPECT_EQ(Towns(), "3,Bath") << dialogs_.Messages.join(u'\n');
}

TEST_F(ImportWizard, DropsMapsWithTheirSourceAndItemsWithTheirConnection) {
    folder_.Write("other.csv", "5,Hull\n");
    DriveWizard(wkImport, [&](QWidget& wizard) {
        PrepareTowns(wizard, "1,Leeds\n");
        Back(wizard);
        Back(wizard);
        Edit(Grid(wizard), 0, "file_name", "other.csv");
        // The first Next reaches the columns page. The second must be refused, because the new
        // file name discarded the map that belonged to the old one.
        Next(wizard);
        Next(wizard);
        EXPECT_EQ(PageOf(wizard), "tsColumns");

        // Goes back from columns over sources, targets and type to the connection page. Entering
        // the connection again must empty the list of targets, even though the same helper fills
        // it in.
        for (int page = 0; page < 4; ++page)
            Back(wizard);
        EnterConnection(wizard);
        Next(wizard);
        Next(wizard);
        EXPECT_EQ(Grid(wizard).Controller().rowCount(), 0);
    });
}

TEST_F(ImportWizard, AsksAfterErrorsAndStopsOnAbort) {
    // Opens the script window by calling the link label's click handler directly. Script 0 is the
    // one that runs before the import; an empty text removes it again for the second run.
    const auto setBeforeScript = [](const QWidget& wizard, const QString& sql) {
        DriveModal([&] { Child<TLinkLabel>(Child<TfrmMVImportScripts>(wizard)).OnClick(); },
                   [&](QWidget& dialog) {
                       Child<TfrmScriptSuite>(dialog).SetScriptText(0, sql);
                       Screenshot(dialog, "import_scripts");
                       Click(dialog, "OK");
                   });
    };
    DriveWizard(wkImport, [&](QWidget& wizard) {
        // The id column is an integer, so the lines starting with x and y fail while 1 and 4 can
        // be stored.
        PrepareTowns(wizard, "1,Leeds\nx,Bad\ny,Worse\n4,York\n");
        setBeforeScript(wizard, "DELETE FROM nowhere");
        dialogs_.Buttons = {"Abort"};
        Click(wizard, "Ready");
        EXPECT_THAT(dialogs_.Messages.join(u'|').toStdString(), HasSubstr("Error while executing custom script: "));
        EXPECT_EQ(Towns(), "");
        // Button throws when no button has the caption. An aborted run must leave "Cancel" in
        // place, whereas a completed one offers "Close", as the first test uses.
        EXPECT_NO_THROW(Button(wizard, "Cancel"));

        setBeforeScript(wizard, "");
        dialogs_.Messages.clear();
        dialogs_.Buttons = {"Continue"};
        // Ticks the box in the error message along with "Continue". Two lines fail, yet a single
        // message may appear, so the answer has to hold for the second failure too.
        dialogs_.Tick = true;
        Click(wizard, "Ready");
        EXPECT_EQ(dialogs_.Messages.size(), 1) << dialogs_.Messages.join(u'\n');
        EXPECT_EQ(Towns(), "1,Leeds|4,York");
    });
}

// Nothing listens on port 1, so each attempt to send shows as one message.
TEST_F(ImportWizard, SendsTheNoticeOnErrorsOnlyAndNeverWithoutALog) {
    DriveWizard(wkImport, [&](QWidget& wizard) {
        // Performs a run and returns how many messages it showed. Emptying towns first keeps the
        // repeated id 1 from violating the primary key, which would add an error to the count.
        const auto messagesOfARun = [&] {
            database_.Execute("DELETE FROM towns");
            dialogs_.Messages.clear();
            dialogs_.Buttons = {"Continue"};
            Click(wizard, "Ready");
            return dialogs_.Messages.size();
        };
        PrepareTowns(wizard, "1,Leeds\n");
        Click(wizard, "Send E-mail");
        Click(wizard, "Only on errors");
        DriveModal([&] { Click(wizard, "E-mail settings..."); },
                   [&](QWidget& dialog) {
                       TypeInto(Child<QLineEdit>(dialog, "edHost"), "127.0.0.1");
                       TypeInto(Child<QSpinBox>(dialog, "edPort"), "1");
                       Screenshot(dialog, "import_email");
                       Click(dialog, "OK");
                   });
        EXPECT_EQ(messagesOfARun(), 0);
        // Without its file the import fails. Two messages follow: one for the import error and one
        // for the notice that could not be sent. The run before had no error, so it sent nothing
        // and showed none.
        QFile::remove(folder_.Path("DBA.towns.csv"));
        EXPECT_EQ(messagesOfARun(), 2);
        // Switches logging off. The e-mail option then becomes disabled and must have no effect
        // although it was chosen before, which leaves just the message about the missing file.
        Click(wizard, "Enable logging");
        EXPECT_FALSE(Button(wizard, "Send E-mail").isEnabled());
        EXPECT_EQ(messagesOfARun(), 1);
    });
}

TEST_F(ImportWizard, ImportsFromANamedODBCQuery) {
    const auto addQuery = [](const QWidget& wizard, const QString& title, const QString& sql) {
        DriveModal([&] { Click(wizard, "Add query..."); },
                   [&](QWidget& dialog) {
                       TypeInto(Child<QLineEdit>(dialog, "edTitle"), title);
                       Child<TfrmEdit>(dialog).SetText(sql);
                       Click(dialog, "OK");
                   });
    };
    DriveWizard(wkImport, [&](QWidget& wizard) {
        ChooseType(wizard, "ODBC data source");
        EXPECT_FALSE(Button(wizard, "Next >").isEnabled());
        // The queries need no table in source.db, so nothing has to be put into it beforehand. The
        // password is there for the check of the saved template at the end of the test.
        Child<TfrmADOConnectionString>(wizard).SetConnectionString("Driver=SQLite3;PWD=hush;Database=" +
                                                                   folder_.Path("source.db"));
        Screenshot(wizard, "import_2_odbc");
        Next(wizard);
        AddTargets(wizard, {"DBA.towns"});
        Next(wizard);
        addQuery(wizard, "broken", "SELECT * FROM nowhere");
        addQuery(wizard, "new towns", "SELECT 9 AS id, 'Ely' AS name");
        // The page of queries has a grid under its own name, so the Grid helper does not serve
        // here. A query that cannot run is shown in another text colour than one that can.
        const auto& queries = Child<TfrmCoreGridPresentation>(wizard, "frmQueries");
        EXPECT_NE(Cell(queries, 0, "name").data(Qt::ForegroundRole), Cell(queries, 1, "name").data(Qt::ForegroundRole));
        Screenshot(wizard, "import_queries");
        Next(wizard);
        // The item must have picked the working query by itself, although the broken one is first
        // in the list.
        EXPECT_EQ(Cell(Grid(wizard), 0, "data_source").data(), "new towns");
        Next(wizard);
        Click(wizard, "Auto fill all maps");
        Next(wizard);
        EnterLogFile(wizard);
        SaveTemplate(wizard);
    });
    ASSERT_EQ(RunTemplate(wkImport, template_), ecSuccess) << folder_.Read("job.log").toStdString();
    EXPECT_EQ(Towns(), "9,Ely");
    // The template has just run successfully, and still the password must not be found in its
    // text.
    EXPECT_FALSE(folder_.Read("job.imtx").contains("hush"));
}

TEST_F(ImportWizard, ImportsFromWorkbooksAccessFilesAndDBF) {
    if (SamplesFolder().isEmpty())
        GTEST_SKIP() << "The sample files are absent";
    const struct {
        QString Type;
        QString File;
        /// A position in the list of sheets or tables; negative for a type that has none.
        int DataSource;
        // Looked for as a part of the table's text, so the sample may hold many more rows than
        // this one.
        QString Row;
    } cases[] = {{"Microsoft Office Excel 97 - 2003", "deaths.xls", 1, "Vera Rubin,scientist"},
                 {"Microsoft Office Excel 2007 - 2016", "type-me.xlsx", 0, "cabbage"},
                 {"Microsoft Office Access", "many-columns.mdb", 0, "1,Project1"},
                 {"Microsoft Office Access 2007 - 2016", "typed-tables.accdb", 0, "abcdefg,hijklmnop"},
                 {"DBF", "dbase_83.dbf", -1, "87,2"}};
    // Two wide text columns take the first values of every sample, whatever their types were in
    // the source.
    database_.Execute("CREATE TABLE pairs (a VARCHAR(200), b VARCHAR(200))");
    for (const auto& source : cases) {
        SCOPED_TRACE(source.File.toStdString());
        database_.Execute("DELETE FROM pairs");
        DriveWizard(wkImport, [&](QWidget& wizard) {
            ChooseType(wizard, source.Type);
            Next(wizard);
            AddTargets(wizard, {"DBA.pairs"});
            Next(wizard);
            // A full path replaces the proposed name, because the samples lie outside the scratch
            // folder chosen as the directory.
            Edit(Grid(wizard), 0, "file_name", SamplesFolder() + u'/' + source.File);
            if (source.DataSource >= 0)
                Edit(Grid(wizard), 0, "data_source", source.DataSource);
            Screenshot(wizard, "import_4_" + source.File);
            Next(wizard);
            Click(wizard, "Auto fill all maps");
            Screenshot(wizard, "import_5_" + source.File);
            EXPECT_GT(ViewedRowCount(wizard, "import_view_" + source.File), 0);
            Next(wizard);
            Child<TfrmFileName>(wizard, "frmLogFileName").SetText(folder_.Path("import.log"));
            Click(wizard, "Ready");
        });
        EXPECT_THAT(database_.Text("SELECT * FROM pairs").toStdString(), HasSubstr(source.Row.toStdString()));
        EXPECT_THAT(dialogs_.Messages, testing::IsEmpty());
    }
}

// A new source starts in UTF-8, but a table whose language driver byte names code page 1252 holds its letters in that
// page, the five bytes that it leaves undefined too.
TEST_F(ImportWizard, ADBFTableIsReadInThePageThatItNamesByDefault) {
    // Builds the smallest useful DBF table by hand: a 32-byte header, one field descriptor of 32
    // bytes, a terminator and one record. The header gives its own length as 32 + 32 + 1 = 65 and
    // the record length as 1 + 10 = 11, the extra byte being the deletion mark.
    QByteArray dbf(32, '\0');
    dbf[0] = 0x03; // dBase III
    dbf[4] = 1;    // records
    dbf[8] = 32 + 32 + 1;
    dbf[10] = 1 + 10;
    dbf[29] = 0x03; // the language driver of code page 1252
    QByteArray field(32, '\0');
    field.replace(0, 4, "NAME");
    field[11] = 'C';
    field[16] = 10;
    // The leading space marks the record as not deleted, and exactly ten bytes of text follow to
    // fill the field. If the text changes, its length must still agree with field[16] and dbf[10].
    dbf += field + '\x0D' + QByteArray(" a\x81\x8D\x8F\x90\x9D\xE9\x80zz") + '\x1A';
    const QString file = folder_.Write("t.dbf", dbf);
    database_.Execute("CREATE TABLE pairs (a VARCHAR(200), b VARCHAR(200))");
    DriveWizard(wkImport, [&](QWidget& wizard) {
        ChooseType(wizard, "DBF");
        Next(wizard);
        AddTargets(wizard, {"DBA.pairs"});
        Next(wizard);
        Edit(Grid(wizard), 0, "file_name", file);
        Next(wizard);
        Click(wizard, "Auto fill all maps");
        Next(wizard);
        Child<TfrmFileName>(wizard, "frmLogFileName").SetText(folder_.Path("import.log"));
        Click(wizard, "Ready");
    });
    // Byte E9 becomes é and 80 becomes the euro sign, while the five undefined bytes keep their
    // numbers as control characters. No encoding is chosen anywhere in the test, so the page has
    // to come from the file's header.
    EXPECT_EQ(database_.Text("SELECT a FROM pairs"), QString::fromUtf8("a\u0081\u008D\u008F\u0090\u009Dé€zz"));
    EXPECT_THAT(dialogs_.Messages, testing::IsEmpty());
}

TEST_F(ImportWizard, KeepsTheRangesOfFixedWidthText) {
    // Each data line is eight characters wide, three for the id and five for the name, so York is
    // padded with a space. The result must be 1 and "York", without the leading zeros and the
    // padding.
    folder_.Write("DBA.towns.txt", "id name\r\n001Leeds\r\n002York \r\n");
    DriveWizard(wkImport, [&](QWidget& wizard) {
        ChooseType(wizard, "Text file (Fixed-width columns)");
        Click(wizard, "Files contain column headers");
        Next(wizard);
        AddTargets(wizard, {"DBA.towns"});
        Next(wizard);
        Screenshot(wizard, "import_4_fixed");
        Next(wizard);
        // Before the columns are defined this click yields a message instead of a window, hence no
        // DriveModal around it.
        Click(wizard, "View data sources...");
        EXPECT_THAT(dialogs_.Messages, ElementsAre("You should define source columns for target table DBA.towns"));

        DriveModal([&] { Click(wizard, "Define columns..."); },
                   [&](QWidget& dialog) {
                       QAbstractItemModel& model = Child<TfrmCoreGridPresentation>(dialog).Controller();
                       // Each row takes a start counted from zero and a width. Row 0 covers
                       // characters 0 to 2 and row 1 characters 3 to 7, so "001Leeds" splits into
                       // 001 and Leeds.
                       model.setData(model.index(0, 1), 0);
                       model.setData(model.index(0, 2), 3);
                       model.setData(model.index(1, 1), 3);
                       model.setData(model.index(1, 2), 5);
                       Screenshot(dialog, "import_builder");
                       Click(dialog, "OK");
                   });
        Click(wizard, "Auto fill all maps");
        // Leaving the page and returning must not lose the ranges. The view then has to show two
        // rows, the header line not being counted.
        Back(wizard);
        Next(wizard);
        Screenshot(wizard, "import_5_fixed");
        EXPECT_EQ(ViewedRowCount(wizard, "import_view_fixed"), 2);
        Next(wizard);
        EnterLogFile(wizard);
        Click(wizard, "Ready");

        // The way back to the file's name stays open when the file is gone.
        QFile::remove(folder_.Path("DBA.towns.txt"));
        Back(wizard);
        Back(wizard);
        EXPECT_EQ(PageOf(wizard), "tsSources");
    });
    EXPECT_EQ(Towns(), "1,Leeds|2,York");
}

TEST_F(ImportWizard, ResetsItemsToTheDefaultsAndImportsInTheChosenOrder) {
    // The town is left empty, so this row refers to no town and can be imported before the towns
    // are.
    folder_.Write("DBA.people.csv", "1,Ada,\n");
    folder_.Write("DBA.towns.csv", "7,Leeds\n");
    DriveWizard(wkImport, [&](QWidget& wizard) {
        ChooseType(wizard, kCSV);
        TypeInto(Child<QComboBox>(wizard, "edComma"), ",");
        Next(wizard);
        AddTargets(wizard, {"DBA.people", "DBA.towns"});
        Next(wizard);
        // Joins the delimiters of both items into one string: ",TAB" means that just the first
        // item was reset, and ",," that both were.
        const auto delimiters = [&]() -> QString {
            return Cell(Grid(wizard), 0, "delimiter").data().toString() +
                   Cell(Grid(wizard), 1, "delimiter").data().toString();
        };
        Edit(Grid(wizard), 0, "delimiter", ";");
        Edit(Grid(wizard), 1, "delimiter", "TAB");
        Click(wizard, "Reset to defaults");
        EXPECT_EQ(delimiters(), ",TAB");
        dialogs_.Buttons = {"Yes"};
        Click(wizard, "Reset all to defaults");
        EXPECT_EQ(delimiters(), ",,");
        Next(wizard);
        Click(wizard, "Auto fill all maps");
        Next(wizard);
        EnterLogFile(wizard);

        // The foreign key would put the towns first.
        Click(wizard, "Reorder targets manually");
        Click(wizard, "Ready");
        QByteArray log = folder_.Read("import.log");
        // The manual order starts out as the order in which the targets were added, people before
        // towns.
        EXPECT_LT(log.indexOf("people"), log.indexOf("towns"));

        DriveModal([&] { Click(wizard, "Reorder..."); },
                   [&](QWidget& dialog) {
                       Click(dialog, "Move Down");
                       Screenshot(dialog, "import_reorder");
                       Click(dialog, "OK");
                   });
        // The second run inserts the same keys, so both tables are emptied, the referring one
        // first. The log is removed as well, since the first mention of each table must come from
        // the new run.
        database_.Execute("DELETE FROM people");
        database_.Execute("DELETE FROM towns");
        QFile::remove(folder_.Path("import.log"));
        Click(wizard, "Ready");
        log = folder_.Read("import.log");
        EXPECT_LT(log.indexOf("towns"), log.indexOf("people"));
        Back(wizard);
        Next(wizard);
        EXPECT_EQ(PageOf(wizard), "tsFinish");
    });
    EXPECT_EQ(Towns(), "7,Leeds");
}

TEST_F(ImportWizard, CountsAndCanBeCancelledDuringALongImport) {
    constexpr int kRows = 200'000;
    QByteArray csv;
    for (int id = 1; id <= kRows; ++id)
        csv += QByteArray::number(id) + ",Town\n";
    DriveWizard(wkImport, [&](QWidget& wizard) {
        PrepareTowns(wizard, csv);
        dialogs_.Buttons = {"Yes"};
        QTimer watcher;
        // The click on "Ready" below does not return until the import ends, so the timer has to be
        // started before it and does its work from within the running event loop.
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            QWidget* progress = QApplication::activeModalWidget();
            // Waits until the progress window has replaced the wizard as the modal window and its
            // counter has left 0, which proves both that counting works and that the import is
            // under way.
            if (progress == &wizard || Child<QLabel>(*progress, "laProcessedValue").text() == "0")
                return;
            // Stopped before anything else, so that events handled during the screenshot or the
            // click cannot enter this handler a second time.
            watcher.stop();
            Screenshot(*progress, "import_progress");
            Click(*progress, "Cancel");
        });
        watcher.start(1);
        Click(wizard, "Ready");
        // Fewer rows than the file has show that the import was really cut short. Both buttons
        // must then be usable again for another attempt.
        EXPECT_LT(database_.Text("SELECT COUNT(*) FROM towns").toInt(), kRows);
        EXPECT_TRUE(Button(wizard, "Ready").isEnabled() && Button(wizard, "Cancel").isEnabled());
    });
}

} // namespace
} // namespace morvane
