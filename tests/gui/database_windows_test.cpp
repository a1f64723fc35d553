/*
 * Runs the form manager and its child windows against a real test database and checks how windows
 * are shared, rebound, refused and closed, and how profiles, text commands, transfers and pending
 * changes are handled. Two fixtures each own a database and a TDBAFormManager: the first opens
 * windows through a factory registered as "test", the second creates its windows itself and passes
 * them to ShowWindow. The tests put lambdas into the manager's Factories slots and into
 * FindProfile to record what arrives there, and script the answers to prompts through dialogs_.
 * Windows close by way of the event loop, so the tests process events before they count windows.
 */
#include "core/system/clipboard.h"
#include "driver/query_dataset.h"
#include "gui/forms/clipboard_form.h"
#include "gui/forms/db_nav_child.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/manager/immediate_behaviour.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/profiles/profile.h"
#include "metadata/profiles/profile_options.h"
#include "metadata/profiles/profile_storage.h"
#include "metadata/tables/table.h"
#include "platform/data/memory_table.h"
#include "platform/system/registry.h"
#include "platform/system/shell.h"
#include "settings/option_groups/dba_settings.h"
#include "support/asa_database.h"
#include "support/gui_test.h"

#include <QApplication>

namespace morvane {
namespace {

/// A database window that may refuse a database.
class TTestDatabaseWindow : public TfmDBNavChild {
public:
    // The window takes its class manager from the global accessor, so the factory can create it
    // without arguments.
    TTestDatabaseWindow() : TfmDBNavChild(GetDBACoreClassManager()) {}

    // Compared by address in DatabaseChanging. With nullptr every bound database is accepted.
    const TMetaDatabase* refused = nullptr;
    // Counts the accepted changes. Opening a window on a database already makes it 1, and a
    // refused change leaves it as it was.
    int changes = 0;

protected:
    // GetDatabase() already returns the candidate here, not the database being left, so a refusal
    // makes the base class go back to the previous one.
    void DatabaseChanging(bool& allow) override { allow = GetDatabase() != refused; }
    void DatabaseChanged() override { ++changes; }
};

class DatabaseWindows : public TGuiTest {
protected:
    // Declared before forms_ and therefore destroyed after it, so the manager can still reach the
    // database while it is torn down.
    TASATestDatabase db_{"CREATE TABLE orders (id INT PRIMARY KEY)"};
    TDBAFormManager forms_;

    void SetUp() override {
        // Each call makes a fresh window. The key "test" is what Open passes on, and it comes back
        // as the WindowType of a desktop entry.
        forms_.Factories.DatabaseWindows["test"] = [] { return new TTestDatabaseWindow; };
    }

    void TearDown() override {
        // Windows left open by a test are closed while the manager and the database still exist,
        // since both are destroyed after TearDown.
        forms_.ForEachChild([](TfmChild& window) { window.CloseWindow(); });
        // Lets the events posted by the closing run before the fixture's members go.
        QApplication::processEvents();
    }

    // The cast holds because the one factory registered under "test" makes this type. A null
    // result stays null, which the first test checks.
    TTestDatabaseWindow* Open(TMetaDatabase& database, bool newInstance = false) {
        return static_cast<TTestDatabaseWindow*>(forms_.OpenDatabaseWindow("test", database, newInstance));
    }
};

TEST_F(DatabaseWindows, OpeningTwiceGivesOneWindowAndANewInstanceAnother) {
    TTestDatabaseWindow* first = Open(db_.Database());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDatabase(), &db_.Database());
    // Without newInstance the manager finds the window by kind and database, so the same pointer
    // comes back and the list does not grow.
    EXPECT_EQ(Open(db_.Database()), first);
    EXPECT_EQ(forms_.Windows().size(), 1);

    // newInstance skips that search, so a second window is made although one on this database is
    // open.
    TTestDatabaseWindow* second = Open(db_.Database(), true);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetDatabase(), &db_.Database());
    EXPECT_EQ(forms_.Windows().size(), 2);
    // The window's own command opens another one on its database, as the form manager's new instance does.
    first->ObjectActions().Find("aNewInstance")->trigger();
    // An ASSERT rather than an EXPECT, because the next line reads the last element of the list.
    ASSERT_EQ(forms_.Windows().size(), 3);
    // Windows are listed in the order of opening, so the last one is the one that the command
    // made.
    EXPECT_EQ(static_cast<TfmDBNavChild*>(forms_.Windows().back())->GetDatabase(), &db_.Database());

    // A kind without a factory is reported by the query, and opening it gives nullptr instead of a
    // window.
    EXPECT_FALSE(forms_.CanOpenDatabaseWindow("unknown"));
    EXPECT_EQ(forms_.OpenDatabaseWindow("unknown", db_.Database()), nullptr);
}

TEST_F(DatabaseWindows, ARefusedChangeKeepsThePreviousDatabase) {
    TTestDatabaseWindow* window = Open(db_.Database());
    // The window ends up bound to this database, which goes out of scope before TearDown. That
    // relies on a destroyed database closing its windows, as ADestroyedDatabaseClosesItsWindows
    // checks.
    const TOwned<TMetaDatabase> other = db_.Manager().CreateDatabase();
    window->refused = other.get();
    window->SetCurrentDatabaseObject(other.get());
    EXPECT_EQ(window->GetDatabase(), &db_.Database());
    // The one change is the opening itself. The refused call must not reach DatabaseChanged.
    EXPECT_EQ(window->changes, 1);
    // With nothing refused, the same call as before now goes through.
    window->refused = nullptr;
    window->SetCurrentDatabaseObject(other.get());
    EXPECT_EQ(window->GetDatabase(), other.get());
}

TEST_F(DatabaseWindows, ASchemaOfADatabaseThatDoesNotQualifyByItBindsTheDatabase) {
    TTestDatabaseWindow* window = Open(db_.Database());
    TMetaObject* orders = db_.Table("orders");
    ASSERT_NE(orders, nullptr);
    // A table is passed, but the window binds a node above it: the schema, or the database itself.
    window->SetCurrentDatabaseObject(orders);
    const TMetaObject* bound = window->GetCurrentDatabaseObject();
    // Which of the two is bound depends on whether the database qualifies its names by schema, so
    // either is accepted. GetDatabase() must give the same database in both cases.
    EXPECT_TRUE(bound == &db_.Database() || dynamic_cast<const TMetaNameSpace*>(bound));
    EXPECT_EQ(window->GetDatabase(), &db_.Database());
}

TEST_F(DatabaseWindows, ADestroyedDatabaseClosesItsWindows) {
    TOwned<TMetaDatabase> other = db_.Manager().CreateDatabase();
    Open(*other);
    Open(db_.Database());
    // Destroys the database while a window is still bound to it. The window on the fixture's
    // database must not be affected.
    other.reset();
    // Without this the window may still be listed when the count is taken.
    QApplication::processEvents();
    ASSERT_EQ(forms_.Windows().size(), 1);
    EXPECT_EQ(static_cast<TfmDBNavChild*>(forms_.Windows().front())->GetDatabase(), &db_.Database());
}

TEST_F(DatabaseWindows, TheProfileGivesTheHintTheTabColourAndTheFolders) {
    TTestDatabaseWindow* window = Open(db_.Database());
    // FindProfile is not set yet, so the manager has no profile for the database and the hint
    // stays empty.
    EXPECT_EQ(window->GetWindowHint(), "") << "without a profile";
    EXPECT_EQ(forms_.GetProfileDirs(&db_.Database()), nullptr);

    // The storage has to outlive the uses of profile below, which is a reference to something it
    // handed out.
    const TOwned<TMetaStorage> storage = Create<TMetaStorage>();
    TDBAProfile& profile = *storage->AddProfile();
    // Set after the window was opened and still effective, so the hint and the colour are worked
    // out when asked for and not kept from the opening. The lambda gives the same profile for
    // every database.
    forms_.FindProfile = [&](const TMetaDatabase&) { return &profile; };
    EXPECT_EQ(window->GetWindowHint(), "") << "a profile without an alias adds no line";
    // The alias is what makes the hint line appear: "shop" becomes "Database: shop".
    profile.SetAlias("shop");
    profile.SetProfileTabColor(clRed);
    profile.GetProfileOptions().Dirs.ExportDir = "/exports";
    EXPECT_EQ(window->GetWindowHint(), "Database: shop");
    EXPECT_EQ(window->GetTabColor(), QColor(Qt::red));
    EXPECT_EQ(forms_.GetProfileDirs(&db_.Database())->ExportDir, "/exports");
}

TEST_F(DatabaseWindows, ADesktopEntryGoesToTheProfileWithTheWindowsKind) {
    TTestDatabaseWindow* window = Open(db_.Database());
    // The entry is stored in a profile, so without one there is nothing to create it in.
    EXPECT_EQ(window->CreateDesktopItem(), nullptr) << "without a profile";
    const TOwned<TMetaStorage> storage = Create<TMetaStorage>();
    TDBAProfile& profile = *storage->AddProfile();
    forms_.FindProfile = [&](const TMetaDatabase&) { return &profile; };
    const TDBAProfileWindow* item = window->CreateDesktopItem();
    ASSERT_NE(item, nullptr);
    // CreateDesktopItem has added the entry to the profile's own list, and item points to that
    // entry.
    EXPECT_EQ(profile.GetProfileOptions().Desktop.GetCount(), 1);
    EXPECT_EQ(item->WindowType, "test");
    EXPECT_EQ(item->Parameter, "");
}

TEST_F(DatabaseWindows, TheTransferDialogsStartInTheProfilesFoldersUnlessGivenOne) {
    QStringList folders;
    // Each of the three slots notes the folder that the manager worked out, not the one the caller
    // passed. Returning true reports the transfer as done.
    forms_.Factories.ExportDataSet = [&](TDataSet&, const TExportDataSetRequest& request) {
        folders << request.InitialFolder;
        return true;
    };
    forms_.Factories.ImportData = [&](const TImportDataRequest& request) {
        folders << request.InitialFolder;
        return true;
    };
    forms_.Factories.DumpDataSet = [&](TDataSet&, const TDumpDataSetRequest& request) {
        folders << request.InitialFolder;
        return true;
    };
    // Runs the three transfers in a fixed order (export, import, dump), so the position in folders
    // tells which one wrote an entry.
    const auto all = [&](const QString& given) {
        TMemoryTable rows;
        // InitialFolder comes before Database here and after it in the other two requests, because
        // designated initialisers must follow the order in which the fields are declared.
        forms_.ExportDataSet(rows, {.InitialFolder = given, .Database = &db_.Database()});
        forms_.ImportData({.Database = &db_.Database(), .InitialFolder = given});
        forms_.DumpDataSet(rows, {.Database = &db_.Database(), .InitialFolder = given});
    };
    // An empty folder means that the caller gave none. With no profile to fall back on, it stays
    // empty.
    all({});
    EXPECT_EQ(folders, QStringList({"", "", ""})) << "without a profile";
    const TOwned<TMetaStorage> storage = Create<TMetaStorage>();
    TDBAProfile& profile = *storage->AddProfile();
    // A reference, so the folders set below go straight into the profile's options.
    TDBAProfileDirs& dirs = profile.GetProfileOptions().Dirs;
    dirs.ExportDir = "/exports";
    dirs.ImportDir = "/imports";
    dirs.DumpDir = "/dumps";
    forms_.FindProfile = [&](const TMetaDatabase&) { return &profile; };
    // Drops the three empty entries of the first round, so that the final comparison sees six.
    folders.clear();
    all({});
    all("/chosen");
    // The first three come from the profile, each from the folder of its own kind. In the second
    // round the given "/chosen" wins over the profile in all three.
    EXPECT_EQ(folders, QStringList({"/exports", "/imports", "/dumps", "/chosen", "/chosen", "/chosen"}));
}

TEST_F(DatabaseWindows, AnEmptySlotDisablesItsCommandAndAFilledOneGetsTheArguments) {
    // No slot is filled yet, so the queries answer false and the commands return false or nullptr
    // without failing.
    EXPECT_FALSE(forms_.CanOpenSQLEditor());
    EXPECT_FALSE(forms_.CanPerformTextCommand(TDBAFormManager::tcSQLEditor));
    EXPECT_FALSE(forms_.PerformTextCommand("SELECT 1", TDBAFormManager::tcScriptWindow, &db_.Database()));
    EXPECT_EQ(forms_.OpenQueryBuilder(db_.Database()), nullptr);
    EXPECT_FALSE(forms_.CanExportDataSet());
    EXPECT_EQ(forms_.CreateDataFrame(nullptr), nullptr);

    QStringList calls;
    forms_.Factories.OpenSQLEditor = [&](TMetaDatabase&, const QString& text) {
        calls << "editor " + text;
        // The slot has to return a window. Open gives the same shared test window here and in the
        // script slot, so no further factory is needed.
        return Open(db_.Database());
    };
    forms_.Factories.OpenScriptText = [&](TMetaDatabase&, const QString& text, bool modified) {
        // The flag is formatted as a number, so a modified text ends in 1: "script SELECT 1 1" is
        // the text "SELECT 1" followed by the flag.
        calls << QString("script %1 %2").arg(text).arg(modified);
        return Open(db_.Database());
    };
    // This slot returns nothing, so the true expected for tcExecute comes from the manager and not
    // from the slot.
    forms_.Factories.ExecuteOnHost = [&](TMetaDatabase&, const QString& text) { calls << "run " + text; };
    for (const auto command :
         {TDBAFormManager::tcSQLEditor, TDBAFormManager::tcScriptWindow, TDBAFormManager::tcExecute})
        EXPECT_TRUE(forms_.PerformTextCommand("SELECT 1", command, &db_.Database()));
    EXPECT_EQ(calls, QStringList({"editor SELECT 1", "script SELECT 1 1", "run SELECT 1"}));
    // A filled slot is not enough: the slot takes the database by reference, so the command is
    // refused when there is none.
    EXPECT_FALSE(forms_.PerformTextCommand("SELECT 1", TDBAFormManager::tcExecute, nullptr));
}

TEST_F(DatabaseWindows, ATextCommandSavesToTheChosenFileStartingInTheScriptFolder) {
    TScratchFolder folder;
    // The scripted answer to the file dialog. The folder is a scratch one, so nothing is left
    // among the user's files.
    dialogs_.Texts = {folder.Path("out.sql")};
    // Saving needs no database, unlike running the text. Without one there is no profile either,
    // hence the empty start folder below.
    ASSERT_TRUE(forms_.PerformTextCommand("SELECT 1", TDBAFormManager::tcSaveToFile, nullptr));
    QFile file(folder.Path("out.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Just the end is compared, so bytes written ahead of the text would not fail the test.
    EXPECT_TRUE(file.readAll().endsWith("SELECT 1"));
    EXPECT_EQ(dialogs_.LastFileRequest.InitialDir, "");

    const TOwned<TMetaStorage> storage = Create<TMetaStorage>();
    TDBAProfile& profile = *storage->AddProfile();
    profile.GetProfileOptions().Dirs.ScriptDir = folder.Path("scripts");
    forms_.FindProfile = [&](const TMetaDatabase&) { return &profile; };
    dialogs_.Texts = {folder.Path("second.sql")};
    // The database is passed this time, because the script folder is looked up through its
    // profile.
    ASSERT_TRUE(forms_.PerformTextCommand("SELECT 2", TDBAFormManager::tcSaveToFile, &db_.Database()));
    // The dialog starts in the profile's folder although the chosen file lies elsewhere. The
    // folder is a suggestion and does not limit the choice.
    EXPECT_EQ(dialogs_.LastFileRequest.InitialDir, folder.Path("scripts"));
    EXPECT_EQ(dialogs_.LastFileRequest.DefaultExt, "sql");
}

// "?" in a saved script names another object than the one it was written for, so the user is told.
TEST_F(DatabaseWindows, ASavedTextTellsOfTheCharactersThatItsEncodingLacks) {
    TScratchFolder folder;
    dialogs_.Texts = {folder.Path("view.sql")};
    dialogs_.Encoding = teOEM;
    // ö and ß exist in the OEM code page used here and € does not, so exactly one character is
    // lost. The save still succeeds.
    ASSERT_TRUE(forms_.PerformTextCommand("SELECT * FROM \"Größe €\"", TDBAFormManager::tcSaveToFile, nullptr));
    // value(0) gives an empty string when no message was shown, so a missing warning fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(dialogs_.Messages.value(0), "Warning: 1 character(s) that the encoding OEM lacks were written to " +
                                              folder.Path("view.sql") + " as \"?\"");
    // Another program decodes the file as code page 437, so the check does not depend on the
    // encoding code that wrote it.
    const TProcessResult read = Shell().Run(
        "/usr/bin/python3",
        {"-c", "import sys; sys.stdout.write(open(sys.argv[1], encoding='cp437').read())", folder.Path("view.sql")});
    EXPECT_EQ(read.Output, "SELECT * FROM \"Größe ?\"");

    // Messages pile up across calls, so the earlier warning has to go before the list is expected
    // to be empty.
    dialogs_.Messages.clear();
    dialogs_.Texts = {folder.Path("whole.sql")};
    // UTF-8 can hold every character of the text, so the same statement is saved without a
    // warning.
    dialogs_.Encoding = teUTF8;
    ASSERT_TRUE(forms_.PerformTextCommand("SELECT * FROM \"Größe €\"", TDBAFormManager::tcSaveToFile, nullptr));
    EXPECT_TRUE(dialogs_.Messages.isEmpty());
}

TEST_F(DatabaseWindows, ParametersAreAskedOnlyWhenAllowedAndRemembered) {
    // The remembered name is in upper case while the statement says :a. The value must be found
    // all the same.
    std::vector<TQueryParam> params, remembered = {{"A", qint64(5)}};
    // With parameters switched off, CheckParams lets the statement through unread: it returns true
    // and leaves params empty.
    GetDBAProperties().Tools()->AllowParams = false;
    EXPECT_TRUE(forms_.CheckParams("SELECT :a, :b", params, remembered));
    EXPECT_TRUE(params.empty());

    GetDBAProperties().Tools()->AllowParams = true;
    std::vector<QString> asked;
    bool confirm = true;
    // Plays the user: notes each name with the value offered for it, then answers with the name
    // and an exclamation mark.
    forms_.Factories.InputParams = [&](std::vector<TQueryParam>& given, QWidget*) {
        for (TQueryParam& param : given) {
            asked.push_back(param.Name + "=" + param.Value.ToText());
            param.Value = param.Name + "!";
        }
        return confirm;
    };
    // :a occurs twice but is asked once. It is offered with the remembered 5, while :b has no
    // earlier value and is offered empty.
    EXPECT_TRUE(forms_.CheckParams("SELECT :a, :b, :a", params, remembered));
    EXPECT_EQ(asked, (std::vector<QString>{"a=5", "b="}));
    // The answer for a replaces the old value in place and b is appended, which makes two entries
    // and not three.
    ASSERT_EQ(remembered.size(), 2);
    EXPECT_EQ(remembered[0].Value.ToText(), "a!");
    EXPECT_EQ(remembered[1].Name, "b");

    // From here the slot reports a cancel. CheckParams then returns false and c is not added to
    // what is remembered.
    confirm = false;
    EXPECT_FALSE(forms_.CheckParams("SELECT :c", params, remembered));
    EXPECT_EQ(remembered.size(), 2);
    // The setting lies behind a global accessor and not in the fixture, so it is switched off
    // again here.
    GetDBAProperties().Tools()->AllowParams = false;
}

TEST_F(DatabaseWindows, ADropIsConfirmedWithTheCascadeChoiceWhereTheDatabaseHasIt) {
    bool cascade = true;
    // With no object there is nothing to drop, and the answer is a refusal, not a crash.
    EXPECT_FALSE(forms_.ConfirmDrop(nullptr, true, cascade));
    TMetaTable* orders = db_.Table("orders");
    // The second argument says whether to ask. When it is false the drop counts as confirmed and
    // no dialog appears.
    EXPECT_TRUE(forms_.ConfirmDrop(orders, false, cascade)) << "asked only when the setting says so";
    EXPECT_TRUE(dialogs_.Messages.isEmpty());

    // The dialog has OK and Cancel where it offers the cascade choice, and Yes and No where it is
    // a plain question. The scripted button must match the one shown.
    dialogs_.Buttons = {orders->SupportsCascadeDrop() ? "OK" : "Yes"};
    dialogs_.Tick = true;
    EXPECT_TRUE(forms_.ConfirmDrop(orders, true, cascade));
    EXPECT_EQ(dialogs_.LastMessage.Text, orders->GetDescriptionText(acConfirmDrop));
    // The tick counts only where the table supports a cascading drop. Elsewhere cascade comes back
    // false, although the variable started as true.
    EXPECT_EQ(cascade, orders->SupportsCascadeDrop());
    dialogs_.Buttons = {orders->SupportsCascadeDrop() ? "Cancel" : "No"};
    EXPECT_FALSE(forms_.ConfirmDrop(orders, true, cascade));
}

TEST_F(DatabaseWindows, XmlIsIndentedForTheEditorAndCompactedAfter) {
    QString seen;
    // The slot sees the text as the editor would and changes the 1 to a 2. Its true stands for an
    // accepted edit.
    forms_.Factories.EditText = [&](QString& text, const QString&, bool, int) {
        seen = text;
        text.replace("1", "2");
        return true;
    };
    QString xml = "<a><b>1</b></a>";
    EXPECT_TRUE(forms_.EditXMLText(xml, true, {}, false, true));
    // The caller's single line reaches the editor with one element per line and two spaces per
    // level. The next check shows that this white space is gone again in the result.
    EXPECT_EQ(seen, "<a>\n  <b>1</b>\n</a>");
    EXPECT_EQ(xml, "<a><b>2</b></a>");
    // The slot returns true here as well, so the false comes from the read-only flag in the
    // manager.
    EXPECT_FALSE(forms_.EditXMLText(xml, true, {}, true)) << "a read-only text stays";
    EXPECT_EQ(xml, "<a><b>2</b></a>");
}

// The same fixture with a behaviour manager that carries out changes on the server at once,
// instead of collecting them.
class ImmediateBehaviour : public DatabaseWindows {
protected:
    void SetUp() override {
        // The base step registers the "test" factory, which Open depends on.
        DatabaseWindows::SetUp();
        forms_.SetBehaviourManager(std::make_unique<TImmediateBehaviourManager>());
    }
};

TEST_F(ImmediateBehaviour, AnAppliedObjectIsInTheDatabaseAtOnce) {
    TBehaviourManager& behaviour = forms_.GetBehaviourManager();
    TMetaTable* orders = db_.Table("orders");
    EXPECT_TRUE(behaviour.CanShowData(*orders));
    EXPECT_TRUE(behaviour.CanShowPermissions(*orders));
    EXPECT_TRUE(behaviour.CanShowDependencies(*orders));

    // AddNew on the list that holds orders makes a table that exists in the metadata but not yet
    // on the server, hence the two refusals below.
    auto* table = As<TMetaTable>(orders->GetOwnerList()->AddNew());
    table->SetName("lines");
    table->GetFields()->AddNew()->SetName("id");
    EXPECT_FALSE(behaviour.CanShowData(*table)) << "a new table has no rows to show";
    EXPECT_FALSE(behaviour.CanShowDependencies(*table));
    // Creates the table on the server. Until then a query on lines would fail.
    behaviour.ObjectChanged(*table);
    // Asks the server itself: an existing empty table gives one row with 0.
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM lines"), QStringList{"0"});
    EXPECT_EQ(behaviour.CreateResultPane(nullptr, table, nullptr), nullptr) << "no pane is registered";
}

TEST_F(ImmediateBehaviour, EnsureLoadedReadsWhatIsMissing) {
    // Runs straight on the server, past the metadata, so the table list already loaded does not
    // know the new table.
    db_.Run("CREATE TABLE later (id INT)");
    TMetaTables* tables = db_.Table("orders")->GetDatabase()->GetTablesOfDefaultNameSpace();
    EXPECT_EQ(db_.Table("later"), nullptr);
    // Reads the list again. Looking a table up by name does not do so by itself, as the nullptr
    // before shows.
    forms_.GetBehaviourManager().RefreshDetails(*tables);
    EXPECT_NE(db_.Table("later"), nullptr);
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

/// A window on one table, which settles pending changes as the test says.
class TTestObjectWindow : public TfmDBObject {
public:
    TTestObjectWindow() : TfmDBObject(GetDBACoreClassManager()) {
        // Makes tables the objects that this window needs. A database without tables is refused
        // for that reason.
        ObjectSelector().AddObjectClass(TMetaTable::StaticClass());
        resize(800, 600);
    }

    // Read each time the window leaves a changed object or closes, so a test can switch it while
    // the window is open.
    TPendingChangesAction pending = pcaApply;
    // Counts each new object, including the one set by Open.
    int changes = 0;

protected:
    void ObjectChanged() override { ++changes; }
    TPendingChangesAction PendingChangesAction(TMetaObject&) override { return pending; }
    // Appended to the section of the database alias when the state is stored, which is why it
    // starts with a backslash.
    QString GetWindowStorageName() const override { return "\\Tools\\TableWindow"; }
};

class ObjectWindows : public TGuiTest {
protected:
    // GO separates the two statements into batches of their own.
    TASATestDatabase db_{"CREATE TABLE orders (id INT PRIMARY KEY)\nGO\nCREATE TABLE lines (id INT)"};
    TDBAFormManager forms_;

    void SetUp() override { forms_.SetBehaviourManager(std::make_unique<TImmediateBehaviourManager>()); }

    void TearDown() override {
        forms_.ForEachChild([](TfmChild& window) { window.CloseWindow(); });
        QApplication::processEvents();
    }

    // Creates the window without a factory and binds the object before showing it. The manager
    // closes it later, so the tests no longer use the returned reference once they have closed the
    // window and processed events.
    TTestObjectWindow& Open(TMetaObject& object) {
        auto* window = new TTestObjectWindow;
        window->SetCurrentObject(&object);
        forms_.ShowWindow(*window);
        return *window;
    }
};

TEST_F(ObjectWindows, TheWindowFollowsItsObjectAndItsSelectorsShowIt) {
    TTestObjectWindow& window = Open(*db_.Table("orders"));
    EXPECT_EQ(window.GetDatabase(), &db_.Database());
    EXPECT_EQ(window.ObjectSelector().GetSelectedObject(), db_.Table("orders"));
    EXPECT_EQ(window.ObjectSelector().Edit().DisplayText(), db_.Table("orders")->GetDisplayName());
    EXPECT_NE(window.DatabaseSelector().GetSelectedObject(), nullptr);
    // The tree of the selector is used through its popup: open it, focus a node, then close it
    // with true to accept that node.
    window.ObjectSelector().Edit().ShowPopup();
    EXPECT_TRUE(window.ObjectSelector().TreeList().FocusObject(db_.Table("lines"))) << "the tree offers the tables";
    Screenshots(window, "object_window");
    // Accepting the focused node makes lines the window's object, just as a direct
    // SetCurrentObject would.
    window.ObjectSelector().Edit().ClosePopup(true);
    EXPECT_EQ(window.GetCurrentObject(), db_.Table("lines"));
    // One change from Open with orders, one from the choice of lines.
    EXPECT_EQ(window.changes, 2);
}

TEST_F(ObjectWindows, ANodeWithoutObjectsIsRefusedAndTheWindowKeepsItsDatabase) {
    TTestObjectWindow& window = Open(*db_.Table("orders"));
    // A new database has no tables, so the window finds nothing in it to show.
    const TOwned<TMetaDatabase> empty = db_.Manager().CreateDatabase();
    // The second round shows that a refusal leaves no trace: the same node is refused again with
    // its own message, instead of passing as already selected.
    for (int attempt = 0; attempt < 2; ++attempt) {
        window.SetCurrentDatabaseObject(empty.get());
        // Messages are not cleared between the rounds, so round 0 reads the first one and round 1
        // the second.
        EXPECT_EQ(dialogs_.Messages.value(attempt),
                  "This node contains no required objects. Previous node will be selected.");
        EXPECT_EQ(window.GetDatabase(), &db_.Database());
        EXPECT_EQ(window.GetCurrentObject(), db_.Table("orders"));
        // The selector must go back as well, or it would offer the empty database while the window
        // shows the old one.
        EXPECT_EQ(window.ObjectSelector().RootObject(), window.GetCurrentDatabaseObject());
    }
}

TEST_F(ObjectWindows, TheSelectorOffersWhatTheEnvironmentShowsAndPastesGoUnderTheObject) {
    TTestObjectWindow& window = Open(*db_.Table("orders"));
    db_.Table("lines")->SetEnabled(false);
    // The tree is built beforehand, so the disabled table disappears only when the selector loads
    // again.
    window.ObjectSelector().Reload();
    EXPECT_FALSE(window.ObjectSelector().TreeList().FocusObject(db_.Table("lines"))) << "a disabled object is hidden";
    EXPECT_TRUE(window.ObjectSelector().TreeList().FocusObject(db_.Table("orders")));

    TClipboard& clipboard = GetClipboard();
    // The clipboard has to be opened and cleared before data is put on it, and closed before the
    // window can look at it.
    clipboard.Open();
    clipboard.Clear();
    // The object travels as its path in UTF-8, not as a pointer. Here it is a column of lines, to
    // be pasted into the window on orders.
    clipboard.SetBuffer(kObjectClipboardFormat,
                        db_.Table("lines")->GetFields()->GetFirstItem()->GetObjectPath().toUtf8());
    clipboard.Close();
    EXPECT_TRUE(window.HasObjectOnClipboard());
    EXPECT_TRUE(window.CanPaste()) << "a column can be pasted into the window's table";
}

TEST_F(ObjectWindows, DroppingTheObjectClosesItsWindow) {
    Open(*db_.Table("orders"));
    Open(*db_.Table("lines"));
    // Drops the table on the server and in the metadata. The window bound to it goes too, and the
    // one on lines stays.
    forms_.GetBehaviourManager().DropObject(*db_.Table("orders"), false);
    QApplication::processEvents();
    ASSERT_EQ(forms_.Windows().size(), 1);
    EXPECT_EQ(static_cast<TfmDBObject*>(forms_.Windows().front())->GetCurrentObject(), db_.Table("lines"));
}

TEST_F(ObjectWindows, PendingChangesAreAppliedOrReadAgainAsTheWindowSays) {
    TMetaTable* orders = db_.Table("orders");
    TMetaTable* lines = db_.Table("lines");
    TTestObjectWindow& window = Open(*orders);
    // Changes the metadata alone. The server learns of the new name when the window leaves the
    // object.
    orders->SetName("purchases");
    // Leaving orders asks PendingChangesAction, which says pcaApply, so the rename is carried out
    // before lines is shown.
    window.SetCurrentObject(lines);
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM purchases"), QStringList{"0"}) << "the rename was applied";

    // From now on a pending change is thrown away, and the object is read from the server again.
    window.pending = pcaReread;
    lines->SetName("declined");
    window.SetCurrentObject(orders);
    EXPECT_EQ(lines->GetName(), "lines") << "what the user declined is read again, not applied";
    // The server still knows the table by its old name, so the declined rename was not sent.
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM lines"), QStringList{"0"});

    orders->SetName("declined_at_close");
    // Closing settles pending changes like a change of object. The window is still set to
    // pcaReread, so the name falls back to "purchases", which the first step stored.
    window.CloseWindow();
    QApplication::processEvents();
    EXPECT_EQ(orders->GetName(), "purchases");
}

TEST_F(ObjectWindows, StateIsKeptPerAliasAndWindow) {
    // A backslash separates levels in a registry path, so one inside an alias is spelled out to
    // keep the alias a single level.
    EXPECT_EQ(AliasStorageSection("a\\b"), "a$BACKSLASH$b");
    // A long alias is cut: 300 characters become 254, which fits the length limit of a registry
    // key name.
    EXPECT_EQ(AliasStorageSection(QString(300, 'x')).size(), 254);
    db_.Database().SetAlias("shop\\main");
    TTestObjectWindow& window = Open(*db_.Table("orders"));
    // The state is written when the window closes, so the key is looked for after that.
    window.close();
    QApplication::processEvents();
    // The path is put together from the common root, the escaped alias "shop$BACKSLASH$main" and
    // the window's own storage name.
    const TRegistryKey key(GetChildWindowsKey() + "\\shop$BACKSLASH$main\\Tools\\TableWindow");
    EXPECT_TRUE(key.Exists());
}

} // namespace
} // namespace morvane
