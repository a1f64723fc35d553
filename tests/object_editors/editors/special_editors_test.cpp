/*
 * Exercises the editors that have pages or actions of their own: those of users, tables and the
 * database itself. A test opens the typed editor, triggers its actions or works a modal dialog
 * through a callback, and checks the effect where it counts: by logging in on a separate
 * connection, by querying the catalog, or by opening the editor again. The table editor reads its
 * start page and script choices from option objects shared by the whole process, so the tests that
 * depend on them set them before they open an editor.
 */
#include "editor_support.h"

#include "gui/grids/data_grid/grid_frame.h"
#include "gui/grids/data_grid/grid_views.h"
#include "gui/options/options_dialogs.h"
#include "gui/options/options_frame.h"
#include "metadata/security/user.h"
#include "object_editors/editors/sql_frame.h"
#include "settings/option_groups/dba_settings.h"
#include "tools/data/data_frame.h"
#include "widgets/action.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace morvane {
namespace {

class SpecialEditors : public TObjectEditorTest {
protected:
    /// Whether a connection of its own logs in with these credentials.
    bool LogsIn(const QString& user, const QString& password) const {
        // The options and the connection are built for this one attempt, so the session of the
        // fixture keeps its own login whatever the outcome.
        const auto options = Create<TASAConnectionOptions>();
        UseBuiltinDatabase(*options, db_.Path());
        options->SetLogin(user);
        options->SetPassword(password);
        auto connection = Create<TASAConnection>();
        connection->ApplyOptions(*options);
        try {
            connection->Connect();
        } catch (const EError&) {
            // A failure to connect for another reason would also end here. A false result
            // therefore means a wrong password only beside a true one for the same user, as in the
            // Compile test below.
            return false;
        }
        return true;
    }

    // The user is created by plain SQL, which the loaded model does not notice, so the user list
    // is refreshed before the lookup. The password is 'old' until a test compiles another.
    TMetaObject& Clerk() const {
        db_.Run("GRANT CONNECT TO clerk IDENTIFIED BY 'old'");
        db_.Database().GetUsers()->Refresh(rfDetails | rfChildren);
        return *db_.Database().GetUsers()->FindObject("clerk");
    }

    // The first callback opens the dialog and the second works on it while it is modal. All line
    // edits get the same text, so an entry and its repetition agree. OK only hands the password to
    // the editor; Compile sends it.
    static void TypePassword(TfmUserEditor& editor, const QString& password) {
        DriveModal([&] { editor.ChangePasswordAction().trigger(); },
                   [&](QWidget& window) {
                       for (QLineEdit* entry : window.findChildren<QLineEdit*>())
                           TypeInto(*entry, password);
                       Click(window, "OK");
                   });
    }
};

TEST_F(SpecialEditors, CompileSendsTheNewPasswordAndNothingElseChangesIt) {
    TMetaObject& clerk = Clerk();
    auto& editor = Edit<TfmUserEditor>(clerk);
    ASSERT_TRUE(editor.ChangePasswordAction().isVisible());
    EXPECT_FALSE(editor.IsModified()) << "opening changes nothing";
    // Compile without a change comes first: if the editor sent the text displayed in the password
    // row, clerk could no longer log in with 'old'.
    editor.CompileAction().trigger();
    Settle();
    EXPECT_TRUE(LogsIn("clerk", "old")) << "a Compile without a change keeps the password";

    TypePassword(editor, "Secret1");
    ASSERT_TRUE(editor.IsModified());
    EXPECT_TRUE(LogsIn("clerk", "old")) << "the new password waits for Compile";
    editor.CompileAction().trigger();
    Settle();
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    EXPECT_FALSE(editor.IsModified());
    EXPECT_TRUE(LogsIn("clerk", "Secret1")) << "the password that was typed, case and all";
    // Proves that the password was replaced, together with the successful login before it.
    EXPECT_FALSE(LogsIn("clerk", "old"));

    editor.CompileAction().trigger();
    Settle();
    EXPECT_TRUE(LogsIn("clerk", "Secret1")) << "a second Compile does not send the password again";
}

TEST_F(SpecialEditors, ACancelledPasswordDialogLeavesTheUserUnchanged) {
    auto& editor = Edit<TfmUserEditor>(Clerk());
    // The dialog is left through Cancel without typing, and the Compile that follows must find
    // nothing to send.
    DriveModal([&] { editor.ChangePasswordAction().trigger(); }, [](QWidget& window) { Click(window, "Cancel"); });
    EXPECT_FALSE(editor.IsModified());
    editor.CompileAction().trigger();
    Settle();
    EXPECT_TRUE(LogsIn("clerk", "old"));
}

TEST_F(SpecialEditors, TableEditorWithoutAChoiceOpensOnThePageLastLeft) {
    auto& tables = *GetDBAProperties().Objects()->Tables();
    // With 0 the editor opens on the page last left for the table. The tests also use 2, which
    // opens the data page, and 3, which opens the properties page.
    tables.InitTab = 0;
    auto& editor = Edit<TfmTableEditor>(*db_.Table("orders"));
    EXPECT_EQ(editor.Pages().currentWidget(), &editor.PropertiesPage());
    // The window is closed while the SQL page is current, and that is the page the next editor of
    // this table has to start with.
    Show(editor, editor.SQLPage());
    editor.SubWindow()->close();
    Settle();
    auto& again = Edit<TfmTableEditor>(*db_.Table("orders"));
    EXPECT_EQ(again.Pages().currentWidget(), &again.SQLPage()) << "the page stored for the table";
    again.SubWindow()->close();
    Settle();

    // The page last left is still the SQL page, so seeing the properties page now can only come
    // from this choice.
    tables.InitTab = 3;
    auto& third = Edit<TfmTableEditor>(*db_.Table("orders"));
    EXPECT_EQ(third.Pages().currentWidget(), &third.PropertiesPage());
    EXPECT_EQ(third.ObjectActions().Find("aConfigure")->text(), "Configure table editor");
    EXPECT_FALSE(third.ShowDetailsAction().isVisible()) << "no data is shown";
}

TEST_F(SpecialEditors, ConfigureOpensTheTableEditorsPageAndItsChoicesCount) {
    auto& tables = *GetDBAProperties().Objects()->Tables();
    // The dialog flips check boxes by clicking them, so both flags need known values first: the
    // details go from false to true, the DROP option from true to false.
    tables.InitTab = 0;
    tables.ShowDetailsByDefault = false;
    GetDBAProperties().Objects()->IncDropSQL = true;
    auto& editor = Edit<TfmTableEditor>(*db_.Table("orders"));
    TAction& configure = *editor.ObjectActions().Find("aConfigure");
    // The state of an action is computed on Update, so it is brought up to date before visibility
    // and availability are read.
    editor.ObjectActions().Update();
    ASSERT_TRUE(configure.isVisible() && configure.isEnabled());
    // No page has this number, so the comparison after the dialog also fails if the callback never
    // ran.
    int shownPage = -1;
    DriveModal([&] { configure.trigger(); },
               [&](QWidget& window) {
                   auto& dialog = dynamic_cast<TfmCommonOptions&>(window);
                   shownPage = dialog.GetSubPage();
                   TfrmGridOptionsPage* page = nullptr;
                   // Several pages of the dialog may share this class, so the page is picked by
                   // its number. A failing ASSERT below leaves the callback only, not the test.
                   for (TfrmGridOptionsPage* each : dialog.findChildren<TfrmGridOptionsPage*>())
                       if (each->PageId() == 4010)
                           page = each;
                   ASSERT_NE(page, nullptr);
                   EXPECT_TRUE(page->isVisible());
                   Screenshots(window, "options_table_editor");
                   auto& initTab = static_cast<QComboBox&>(*page->Grid().Editor("cbInitTab"));
                   initTab.setCurrentIndex(2);
                   Click(static_cast<QCheckBox&>(*page->Grid().Editor("chShowDetailsByDefault")));
                   Click(static_cast<QCheckBox&>(*page->Grid().Editor("chIncDropSQL")));
                   Settle();
                   Click(window, "OK");
               });
    // Checks after the dialog has closed that OK carried the choices into the shared option
    // objects: combo index 2 arrives as InitTab 2.
    EXPECT_EQ(shownPage, 4010) << "the dialog opens at the table editor's page";
    EXPECT_EQ(tables.InitTab, 2);
    EXPECT_TRUE(tables.ShowDetailsByDefault);
    EXPECT_FALSE(GetDBAProperties().Objects()->IncDropSQL);
    editor.SubWindow()->close();
    Settle();

    // A new editor is opened because the start page is applied on opening. The same window then
    // shows that the DROP option reached the generated script.
    auto& again = Edit<TfmTableEditor>(*db_.Table("orders"));
    EXPECT_EQ(again.Pages().currentWidget(), &again.DataPage()) << "the page chosen in the options";
    Show(again, again.SQLPage());
    EXPECT_FALSE(again.SQLFrame()->GetText().contains("DROP TABLE")) << "the script options reach the SQL page";
    tables.InitTab = 0;
    tables.ShowDetailsByDefault = false;
    GetDBAProperties().Objects()->IncDropSQL = true;
}

// The foreign key column is called order_ref and the key it refers to id. Pairing the columns by
// equal names would link lines.id with orders.id and find nothing, as no line has the number 1 or
// 2.
TEST_F(SpecialEditors, DetailsFollowTheKeyWhoseColumnsAreNamedOtherwise) {
    db_.Run("CREATE TABLE lines (id INT PRIMARY KEY, order_ref INT REFERENCES orders (id))\nGO\n"
            "INSERT INTO orders VALUES (1, 'one', 1), (2, 'two', 2)\nGO\n"
            "INSERT INTO lines VALUES (10, 1), (11, 1), (20, 2)");
    db_.Load();
    GetDBAProperties().Objects()->Tables()->InitTab = 2;
    auto& editor = Edit<TfmTableEditor>(*db_.Table("orders"));
    TfrmSQLResult& pane = Finished(editor);
    ASSERT_TRUE(editor.ShowDetailsAction().isVisible());
    editor.ShowDetailsAction().trigger();
    Settle();
    TfrmcxGrid& master = pane.DataFrame()->GetGrid();
    std::vector<TfrmcxGrid*> grids;
    // The details grid lies inside the master grid, and findChildren does not return the widget it
    // is called on, so exactly one hit is expected.
    for (QWidget* child : master.findChildren<QWidget*>())
        if (auto* grid = dynamic_cast<TfrmcxGrid*>(child))
            grids.push_back(grid);
    ASSERT_EQ(grids.size(), 1u);
    // The reference is read again after the master row changes, so the details have to be refilled
    // in this same model.
    const QAbstractItemModel& lines = *grids.front()->TableView().model();
    EXPECT_EQ(lines.rowCount(), 2) << "the lines of the first order";
    master.TableView().setCurrentIndex(master.TableView().model()->index(1, 0));
    Settle();
    ASSERT_EQ(lines.rowCount(), 1) << "the lines of the second order";
    EXPECT_EQ(lines.index(0, 0).data().toString(), "20");
    Screenshots(area_, "table_editor_details_renamed");
}

TEST_F(SpecialEditors, TheDatabaseEditorShowsTheCreationOptionsOnlyAndAppliesNothing) {
    // Read before the editor exists and compared after it has closed. The ORDER BY keeps the two
    // lists comparable entry by entry.
    const QStringList options = Catalog("SELECT o.\"option\", o.setting FROM SYS.SYSOPTION o ORDER BY 1");
    db_.Database().RefreshWithKindFlags();
    auto& editor = Edit<TfmDBEditor>(db_.Database());
    auto& frame = dynamic_cast<TfrmGridObjectProperties&>(*editor.PropertiesFrame());
    EXPECT_TRUE(frame.Grid().VisibleEditableRows().empty()) << "an existing database is shown only";
    EXPECT_FALSE(frame.Grid().IsRowVisible("vrDBAUserName"));
    EXPECT_EQ(frame.Grid().Value("vrDatabaseFile").toString(), db_.Path());
    editor.RefreshAction().trigger();
    Settle();
    // The frame is fetched again instead of using the reference from before Refresh, so the test
    // does not depend on the editor keeping the same frame object.
    auto& refreshed = dynamic_cast<TfrmGridObjectProperties&>(*editor.PropertiesFrame());
    EXPECT_EQ(refreshed.Grid().Value("vrDatabaseFile").toString(), db_.Path()) << "after Refresh";
    for (const char* row : {"vrEncAlgorithm", "vrEncriptionTarget"})
        EXPECT_EQ(static_cast<QComboBox&>(*refreshed.Grid().Editor(row)).currentText(), "")
            << row << ": nothing that an unencrypted database would use";
    Screenshots(area_, "database_editor_properties");
    EXPECT_FALSE(editor.IsModified());
    editor.CompileAction().trigger();
    Settle();
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    editor.SubWindow()->close();
    Settle();
    EXPECT_TRUE(dialogs_.Messages.isEmpty());
    EXPECT_EQ(Catalog("SELECT o.\"option\", o.setting FROM SYS.SYSOPTION o ORDER BY 1"), options);
}

// The first window that a user opens on a fresh connection may be the database's own editor.
TEST_F(SpecialEditors, TheDatabaseEditorOpenedFirstShowsTheStoredOptions) {
    auto& editor = Edit<TfmDBEditor>(db_.Database());
    const QStringList rows{"vrDatabaseFile",  "vrTransactionLog",  "vrEncryptionType", "vrBlankPadding",
                           "vrCaseSensitive", "vrChecksumEnabled", "vrPageSize",       "vrCharCollation"};
    // Asks the editor for its frame on every call, because the second call comes after a Refresh.
    // Each value carries its row name, so a mismatch tells which option differs.
    const auto shown = [&] {
        auto& frame = dynamic_cast<TfrmGridObjectProperties&>(*editor.PropertiesFrame());
        QStringList values;
        for (const QString& row : rows)
            values << row + "=" + frame.Grid().Value(row).toString();
        return values;
    };
    // Nothing refreshes the database beforehand, unlike in the test above, so the editor itself
    // has to see to it that the values are loaded. They are recorded before Refresh could fill a
    // gap.
    const QStringList first = shown();
    EXPECT_EQ(first.value(0), "vrDatabaseFile=" + db_.Path());
    Screenshots(area_, "database_editor_opened_first");
    editor.RefreshAction().trigger();
    Settle();
    EXPECT_EQ(first, shown()) << "what Refresh reads was there from the start";
    EXPECT_FALSE(editor.IsModified());
}

TEST_F(SpecialEditors, ThePropertiesDialogOfADatabaseOpenedFirstShowsTheStoredOptions) {
    // Filled inside the callback, as the dialog can be read only while it is open. It stays empty
    // if the row was never reached, and then the comparison with the path fails.
    QString shown;
    DriveModal([&] { forms_.EditObjectProperties(db_.Database()); },
               [&](QWidget& dialog) {
                   shown = Child<QLineEdit>(dialog, "vrDatabaseFile").text();
                   Click(dialog, "Cancel");
               });
    EXPECT_EQ(shown, db_.Path());
}

TEST_F(SpecialEditors, AGrantFromTheUsersGrantsPageReachesTheCatalogAndARevokeTakesItBack) {
    TfmUserEditor& editor = Edit<TfmUserEditor>(Clerk());
    Show(editor, editor.GrantsPage());
    TfrmCustomGrants* grants = editor.GrantsFrame();
    ASSERT_NE(grants, nullptr);
    const int row = grants->FindRow(db_.Table("orders"));
    ASSERT_GE(row, 0);
    // Reads the SELECT flag that the catalog holds for clerk on orders. The result is an empty
    // list when there is no permission row at all.
    const auto selectAuth = [&] {
        return Catalog("SELECT p.selectauth FROM SYS.SYSTABLEPERM p JOIN SYS.SYSTAB t ON p.stable_id = t.table_id "
                       "JOIN SYS.SYSUSER u ON u.user_id = p.grantee WHERE t.table_name = 'orders' AND "
                       "u.user_name = 'clerk'");
    };
    // The grant applies to the focused cell, so the table's row and the SELECT column have to be
    // chosen before the action is read.
    grants->FocusCell(row, pvSelect);
    Settle();
    TAction* grant = editor.PrivilegeAction("acGrant");
    ASSERT_NE(grant, nullptr);
    ASSERT_TRUE(grant->isEnabled());
    grant->trigger();
    Settle();
    EXPECT_EQ(selectAuth(), QStringList{"Y"});
    // The row is looked up again, since its number from before the grant may no longer fit if the
    // list was rebuilt.
    grants->FocusCell(grants->FindRow(db_.Table("orders")), pvSelect);
    Settle();
    TAction* revoke = editor.PrivilegeAction("acRevoke");
    ASSERT_NE(revoke, nullptr);
    ASSERT_TRUE(revoke->isEnabled());
    revoke->trigger();
    Settle();
    // Both outcomes mean that the right is gone: the permission row may vanish, or stay with the
    // flag at N.
    EXPECT_TRUE(selectAuth().isEmpty() || selectAuth() == QStringList{"N"}) << selectAuth().join(',').toStdString();
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
}

} // namespace
} // namespace morvane
