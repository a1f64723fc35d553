/*
 * Drives object editors through their pages, commands and dialogs, and checks the result in the
 * widgets, in the metadata and in the database's system tables. Tests mostly create objects by
 * plain SQL, bring the metadata up to date, open an editor and then trigger actions, click or
 * type. Frames of the dependency and permission pages exist only while their page is active, so
 * they are fetched again after a change of page. Rows on a Data page are read through Finished(),
 * which is called again after steps that reload them. Settings such as InitTab are set before the
 * editor that has to follow them is opened.
 */
#include "editor_support.h"

#include "editor/control/editor_control.h"
#include "editor/sql/sql_edit.h"
#include "gui/objects/items_frame.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/objects/pseudo_list.h"
#include "metadata/security/user.h"
#include "metadata/tables/index.h"
#include "metadata/tables/table.h"
#include "object_editors/editors/dependencies_frame.h"
#include "object_editors/editors/duplicate_dialog.h"
#include "object_editors/editors/sql_frame.h"
#include "object_editors/editors/sub_items_frame.h"
#include "settings/option_groups/dba_settings.h"
#include "widgets/action.h"

#include "core/system/clipboard.h"
#include "gui/grids/data_grid/grid_frame.h"
#include "gui/grids/data_grid/grid_views.h"
#include "tools/data/data_frame.h"
#include "tools/data/limit_navigator.h"
#include "tools/reports/report_forms.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace morvane {
namespace {

class EditorPages : public TObjectEditorTest {
protected:
    /// Rows 1 to `count` in orders, spelt by `row` with the id for %1, and the table's editor on its Data page.
    TfmTableEditor& EditOrders(int count, const QString& row) {
        QStringList rows;
        // arg() replaces all the places of %1 at once: "(%1, 'n%1', %1)" becomes (7, 'n7', 7) for
        // id 7.
        for (int id = 1; id <= count; ++id)
            rows << row.arg(id);
        // All rows go in one statement, so count must be at least 1; an empty list would leave
        // VALUES without a row.
        db_.Run("INSERT INTO orders VALUES " + rows.join(", "));
        // The setting decides the page on which the editor opens, so it has to be in place before
        // Edit().
        GetDBAProperties().Objects()->Tables()->InitTab = 2;
        return Edit<TfmTableEditor>(*db_.Table("orders"));
    }
};

QStringList Names(const TSilentPseudoObjectList& list) {
    QStringList names;
    for (const TMetaObject* object : list.Items())
        names << object->GetName();
    return names;
}

TEST_F(EditorPages, DependenciesBothWaysAndOnlyWhileTheirPageIsActive) {
    // big_orders stands in the middle of a chain: it reads orders and is read by biggest. Each
    // direction therefore has exactly one name, and mixing them up fails.
    db_.Run("CREATE VIEW big_orders AS SELECT id, amount FROM orders WHERE amount > 10\nGO\n"
            "CREATE VIEW biggest AS SELECT id FROM big_orders");
    TfmDBCompileObject& editor = Edit(Loaded("big_orders"));
    ASSERT_TRUE(editor.IsPageVisible(editor.DependenciesPage()));
    Show(editor, editor.DependenciesPage());
    ASSERT_NE(editor.DependenciesFrame(), nullptr);
    EXPECT_EQ(Names(editor.DependenciesFrame()->DependsOn()), QStringList{"orders"});
    EXPECT_EQ(Names(editor.DependenciesFrame()->ReferencedBy()), QStringList{"biggest"});
    Screenshots(area_, "editor_dependencies");

    Show(editor, editor.SQLPage());
    EXPECT_EQ(editor.DependenciesFrame(), nullptr) << "only the active page holds a frame";
    EXPECT_TRUE(editor.SQLFrame()->GetText().contains("big_orders"));
    Show(editor, editor.DependenciesPage());
    // The accessor gave null in between, so a frame pointer from the first visit must not be kept.
    ASSERT_NE(editor.DependenciesFrame(), nullptr);
    EXPECT_EQ(Names(editor.DependenciesFrame()->DependsOn()), QStringList{"orders"}) << "filled again";
}

TEST_F(EditorPages, TheLeftListScalesWithTheFrameAndKeepsFiftyPixels) {
    // The arguments are the left width, the old and the new frame width, and the handle. 300 of
    // 606 - 6 is one half, and half of 306 - 6 is 150. In the third case 100 of 600 is a sixth,
    // which gives 10 of 60 and is raised to 50.
    EXPECT_EQ(ScaledDependsOnWidth(300, 606, 306, 6), 150);
    EXPECT_EQ(ScaledDependsOnWidth(300, 606, 1206, 6), 600);
    EXPECT_EQ(ScaledDependsOnWidth(100, 606, 66, 6), 50) << "never below 50";

    // The same in the window, as it is made narrower.
    db_.Run("CREATE VIEW big_orders AS SELECT id, amount FROM orders WHERE amount > 10");
    TfmDBCompileObject& editor = Edit(Loaded("big_orders"));
    Show(editor, editor.DependenciesPage());
    auto& splitter = Child<QSplitter>(*editor.DependenciesFrame(), "spDependentObjects");
    // A quarter is far from an even split, so a resize that simply halved the room would fail
    // below. The two sizes and the handle add up to the full width, which keeps the splitter from
    // rescaling them.
    splitter.setSizes({splitter.width() / 4, splitter.width() - splitter.width() / 4 - splitter.handleWidth()});
    Settle();
    // The share is measured and not taken as 0.25, since the splitter may adjust the sizes it is
    // given. The handle is left out here and in the loop, because it does not scale.
    const double share = double(splitter.sizes().value(0)) / (splitter.width() - splitter.handleWidth());
    editor.SubWindow()->showNormal();
    for (const int width : {760, 700, 620}) {
        editor.SubWindow()->resize(width, 500);
        Settle();
        const int room = splitter.width() - splitter.handleWidth();
        const int left = splitter.sizes().value(0);
        // The tolerance leaves room for whole pixels: with 600 pixels of room, 0.02 allows the
        // left list to be 12 off.
        EXPECT_NEAR(double(left) / room, share, 0.02) << width << ": " << left << " of " << room;
        EXPECT_GE(left, 50);
    }
    editor.SubWindow()->resize(560, 500);
    Settle();
    // Two lists of 50 pixels and the handle have to fit, otherwise the next check would say
    // nothing about the limit.
    ASSERT_GT(splitter.width(), 100 + splitter.handleWidth());
    EXPECT_GE(splitter.sizes().value(0), 50) << "the left list keeps 50 pixels of " << splitter.width();
}

TEST_F(EditorPages, TheDependencyTreesShowTheKindBetweenSchemaAndObject) {
    db_.Run("CREATE VIEW big_orders AS SELECT id, amount FROM orders WHERE amount > 10\nGO\n"
            "CREATE VIEW biggest AS SELECT id FROM big_orders");
    TfmDBCompileObject& editor = Edit(Loaded("big_orders"));
    Show(editor, editor.DependenciesPage());
    // Climbs from the first match to the root and puts each caption in front, so the object comes
    // last. Without a match value(0) is null, the path stays empty and the comparison fails
    // without a crash.
    const auto path = [](const TfrmPresentation& view, const QString& name) {
        const QList<QTreeWidgetItem*> found = view.View()->findItems(name, Qt::MatchFixedString | Qt::MatchRecursive);
        QStringList levels;
        for (const QTreeWidgetItem* item = found.value(0); item; item = item->parent())
            levels.prepend(item->text(0));
        return levels.join(" > ");
    };
    EXPECT_EQ(path(editor.DependenciesFrame()->DependsOnPresentation(), "orders"), "DBA > Tables > orders");
    EXPECT_EQ(path(editor.DependenciesFrame()->ReferencedByPresentation(), "biggest"), "DBA > Views > biggest");
}

TEST_F(EditorPages, PermissionsActionsComeFromTheirFrame) {
    db_.Run("GRANT CONNECT TO clerk IDENTIFIED BY 'x'");
    // clerk was created by plain SQL, so the list of users is refreshed before FindObject() is
    // asked for it.
    db_.Database().GetUsers()->Refresh(rfDetails);
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    ASSERT_TRUE(editor.IsPageVisible(editor.PermissionsPage())) << "a table has privileges to grant";
    EXPECT_FALSE(editor.PrivilegeAction("acGrant")->isVisible()) << "none before the page is shown";
    Show(editor, editor.PermissionsPage());
    TfrmCustomGrants* grants = editor.PermissionsFrame();
    ASSERT_NE(grants, nullptr);
    const int row = grants->FindRow(db_.Database().GetUsers()->FindObject("clerk"));
    ASSERT_GE(row, 0);
    // The grant applies to the focused cell, so the row of clerk and a privilege column must be
    // focused before the action is enabled. The first privilege column is SELECT, as the query for
    // selectauth below confirms.
    grants->FocusCell(row, grants->PrivilegeColumns().front());
    Settle();
    TAction* grant = editor.PrivilegeAction("acGrant");
    ASSERT_TRUE(grant->isEnabled());
    Screenshots(area_, "editor_permissions");
    grant->trigger();
    Settle();
    // Reads the system tables and not the grid, so a grant that changed just the display would
    // fail.
    EXPECT_EQ(db_.Rows("SELECT p.selectauth FROM SYS.SYSTABLEPERM p JOIN SYS.SYSTAB t ON p.stable_id = t.table_id "
                       "JOIN SYS.SYSUSER u ON u.user_id = p.grantee WHERE t.table_name = 'orders' AND "
                       "u.user_name = 'clerk'"),
              QStringList{"Y"})
        << "the window's action ran the frame's grant";

    Show(editor, editor.SQLPage());
    EXPECT_EQ(editor.PermissionsFrame(), nullptr);
    EXPECT_FALSE(editor.PrivilegeAction("acGrant")->isEnabled());
}

TEST_F(EditorPages, AUserDroppedElsewhereLeavesThePermissionsPageOnRefresh) {
    db_.Run("GRANT CONNECT TO clerk IDENTIFIED BY 'x'");
    db_.Run("GRANT SELECT ON orders TO clerk");
    db_.Database().GetUsers()->Refresh(rfDetails);
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    Show(editor, editor.PermissionsPage());
    // Fetches the frame at every call, since a pointer kept across the refresh might be stale.
    // Field 1 of a record holds the user's name; without a frame the list is empty.
    const auto listed = [&editor] {
        QStringList names;
        TfrmCustomGrants* grants = editor.PermissionsFrame();
        for (qint64 row = 0; grants && row < grants->Rows().RecordCount(); ++row)
            names << grants->Rows().PeekRecord(row)->at(1).ToText();
        return names;
    };
    ASSERT_TRUE(listed().contains("clerk"));
    // The statement does not go through the editor, so clerk can leave the page only by the
    // refresh that follows.
    RunElsewhere("REVOKE CONNECT FROM clerk");
    editor.RefreshAction().trigger();
    Settle();
    EXPECT_FALSE(listed().contains("clerk")) << listed().join(", ").toStdString();
    // The edited table still exists, so losing a user from its grid is no reason for a message. An
    // editor of the user itself does report it, as a later test checks.
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join(" / ").toStdString();
}

TEST_F(EditorPages, VisitingThePrivilegePagesWritesNothing) {
    db_.Run("GRANT CONNECT TO clerk IDENTIFIED BY 'x'");
    // A privilege with grant option differs from a plain one, so a page that wrote back what it
    // shows could lose the option.
    db_.Run("GRANT SELECT ON orders TO clerk WITH GRANT OPTION");
    db_.Database().GetUsers()->Refresh(rfDetails);
    // Gives one text for each row of SYSTABLEPERM: the user's name, a colon and six flags. A
    // changed flag, a new row or a lost row all change the list, and the fixed order makes two
    // readings comparable.
    const char* held = "SELECT u.user_name || ':' || p.selectauth || p.insertauth || p.updateauth || p.deleteauth || "
                       "p.alterauth || p.referenceauth FROM SYS.SYSTABLEPERM p JOIN SYS.SYSUSER u "
                       "ON u.user_id = p.grantee ORDER BY 1";
    const QStringList before = db_.Rows(held);
    TfmDBCompileObject& table = Edit(*db_.Table("orders"));
    Show(table, table.PermissionsPage());
    Show(table, table.SQLPage());
    EXPECT_FALSE(table.IsModified());
    table.SubWindow()->close();
    Settle();
    // The grants are shown from the other side here: the user's editor lists objects, the table's
    // editor lists users. Neither view may write on being opened or left.
    auto& user = Edit<TfmUserEditor>(*db_.Database().GetUsers()->FindObject("clerk"));
    Show(user, user.GrantsPage());
    Show(user, user.SQLPage());
    EXPECT_FALSE(user.IsModified());
    user.SubWindow()->close();
    Settle();
    EXPECT_EQ(db_.Rows(held), before);
}

TEST_F(EditorPages, SubObjectListsOfATableShowOneTabEach) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    TfrmSubItems* items = editor.SubItemsFrame();
    ASSERT_NE(items, nullptr);
    ASSERT_GT(items->Tabs().count(), 1);
    EXPECT_EQ(items->Tabs().tabText(0), "Fields");
    // The three items are the columns id, note and amount.
    EXPECT_EQ(items->GetPresentation().GetItemCount(), 3);
    items->SelectTab(1);
    Settle();
    // Tab and list share an index, so tab 1 must present the second entry of Lists().
    EXPECT_EQ(items->GetPresentation().GetObjectList(), items->Lists()[1]);
    EXPECT_TRUE(editor.SubObjectGroup()->isVisibleTo(&editor)) << "the list's commands stand in the bar";

    db_.Run("CREATE TABLE items (id INT PRIMARY KEY)");
    db_.Load();
    // Puts another table into the same window. The items pointer stays in use afterwards, so the
    // frame must survive a change to an object of the same kind.
    editor.SetCurrentObject(db_.Table("items"));
    Settle();
    EXPECT_EQ(items->Tabs().currentIndex(), 1) << "the same lists keep the chosen tab";
    EXPECT_EQ(items->GetPresentation().GetObjectList(), items->Lists()[1]);
}

/// The captions of the items that the sub-object group shows.
QStringList ShownLinks(const QWidget& group) {
    QStringList shown;
    // Buttons without a default action are left out, and so are those whose action has no tag: an
    // unset property gives an invalid QVariant, whose toInt() is 0.
    for (const QToolButton* button : group.findChildren<QToolButton*>())
        if (button->defaultAction() && button->defaultAction()->property("tag").toInt() != 0 &&
            button->isVisibleTo(&group))
            shown << button->defaultAction()->text();
    return shown;
}

TEST_F(EditorPages, TheIndexesGroupOffersItsCommandsThoughTheKindHasNoPictures) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    TfrmSubItems& items = *editor.SubItemsFrame();
    items.SelectTab(1);
    Settle();
    ASSERT_EQ(items.Tabs().tabText(1), "Indexes");
    const QStringList indexes = ShownLinks(*editor.SubObjectGroup());
    // filter() matches a part of the caption, so the command word may be followed by other words.
    // A size of 1 rules out a missing command as well as a doubled one.
    for (const char* command : {"New", "Edit", "Drop", "Refresh"})
        EXPECT_EQ(indexes.filter(command).size(), 1) << command << " in " << indexes.join(", ").toStdString();
}

TEST_F(EditorPages, ARoutineWithOneListShowsNoTabs) {
    db_.Run("CREATE PROCEDURE tally(IN n INT) BEGIN SELECT n; END");
    TfmDBCompileObject& editor = Edit(Loaded("tally"));
    ASSERT_NE(editor.SubItemsFrame(), nullptr);
    EXPECT_FALSE(editor.SubItemsFrame()->Tabs().isVisibleTo(editor.SubItemsFrame()));
    // The one item matches the one parameter of tally, so hiding the tabs does not hide the list.
    EXPECT_EQ(editor.SubItemsFrame()->GetPresentation().GetItemCount(), 1);
}

TEST_F(EditorPages, TableEditorOpensOnThePageThatTheSettingNames) {
    db_.Run("INSERT INTO orders VALUES (1, 'one', 1)");
    auto& tables = *GetDBAProperties().Objects()->Tables();
    tables.InitTab = 2;
    auto& onData = Edit<TfmTableEditor>(*db_.Table("orders"));
    EXPECT_EQ(onData.Pages().currentWidget(), &onData.DataPage());
    EXPECT_EQ(Finished(onData).RecordCount(), 1);
    Screenshots(area_, "table_editor_data");
    EXPECT_TRUE(onData.DataAction("aExportData")->isEnabled());
    // The editor is closed before the setting changes, so that the second Edit() opens a new
    // window and has to read InitTab again.
    onData.SubWindow()->close();
    Settle();

    tables.InitTab = 1;
    auto& onProperties = Edit<TfmTableEditor>(*db_.Table("orders"));
    EXPECT_EQ(onProperties.Pages().currentWidget(), &onProperties.PropertiesPage());
    EXPECT_FALSE(onProperties.DataAction("aExportData")->isEnabled()) << "only while data is shown";
}

TEST_F(EditorPages, TheDataPageOfALongTablePagesThroughItAndMarksItsKey) {
    // The pages hold 1000 rows, so 2500 rows make three: 1 to 1000, 1001 to 2000 and 2001 to 2500.
    // The last page thus starts at id 2001 and has 500 rows.
    auto& editor = EditOrders(2500, "(%1, 'n%1', %1)");
    TfrmData& data = *Finished(editor).DataFrame();
    ASSERT_TRUE(data.PagingBar().isVisible());
    auto& paging = *data.PagingBar().findChild<TfrmLimitNavigator*>();
    EXPECT_EQ(data.StatusText(0), "Records fetched: 1000/2500");
    EXPECT_TRUE(paging.LastButton().isEnabled());
    EXPECT_FALSE(paging.PriorButton().isEnabled());

    QTest::mouseClick(&paging.LastButton(), Qt::LeftButton);
    TfrmSQLResult& pane = Finished(editor);
    TfrmData& last = *pane.DataFrame();
    EXPECT_EQ(last.StatusText(0), "Records fetched: 500/2500");
    EXPECT_EQ(last.GetGrid().TableView().model()->index(0, 0).data().toString(), "2001");
    EXPECT_FALSE(paging.NextButton().isEnabled());
    EXPECT_TRUE(paging.FirstButton().isEnabled());
    // The model of the table reaches the grid: the key column wears its mark, the others none.
    const QAbstractItemModel& model = *last.GetGrid().TableView().model();
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(model.headerData(1, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
    // A click on a caption sorts all the rows, not the last page alone, from the first page on, and marks that
    // column's header.
    auto& header = last.GetGrid().TableView().Header();
    // The click lands a few pixels inside the section, because at its very edge the header would
    // take it for the start of a column resize.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(1) + 8, header.height() / 2));
    Finished(editor);
    EXPECT_EQ(header.sortIndicatorSection(), 1);
    // The notes sort as text, so n1 is followed by n10 and not by n2. Sorting the last page alone
    // would have put n2001 first.
    EXPECT_EQ(model.index(0, 1).data().toString(), "n1");
    EXPECT_EQ(model.index(1, 1).data().toString(), "n10");
    EXPECT_EQ(last.StatusText(0), "Records fetched: 1000/2500");
    Screenshots(area_, "table_editor_paged_last");
    area_.resize(1280, 800);
    Settle();
    Screenshots(area_, "table_editor_paged_last_1280");
    area_.resize(800, 600);

    // Fetching all lifts the limit of a page, so the count of fetched rows reaches the total.
    QTest::mouseClick(&paging.FetchAllButton(), Qt::LeftButton);
    EXPECT_EQ(Finished(editor).DataFrame()->StatusText(0), "Records fetched: 2500/2500");
}

// A cell's editor left by going to another page of rows or of the editor: an untouched cell stores nothing, a
// typed one stores what was typed.
TEST_F(EditorPages, ACellLeftForAnotherPageStoresWhatWasTypedAndNothingElse) {
    // NULL and a fraction are values that an editor could alter by writing back an empty text or a
    // rounded number. With 1100 rows there is a second page to go to.
    auto& editor = EditOrders(1100, "(%1, NULL, %1.25)");
    // Opens the editor of a cell and leaves it open, since going away is what has to store it. A
    // null text means that the cell stays untouched. The lambda returns nothing, as ASSERT_TRUE
    // requires; a failure leaves the lambda alone, not the test.
    const auto type = [&](int row, int column, const QString* text) {
        TfrmcxGrid& grid = Finished(editor).DataFrame()->GetGrid();
        TBandedTableView& view = grid.TableView();
        grid.FocusCell(row, column);
        view.edit(view.currentIndex());
        auto* edit = qobject_cast<QLineEdit*>(view.indexWidget(view.currentIndex()));
        ASSERT_TRUE(edit);
        if (text)
            edit->setText(*text);
    };
    const QStringList before = Catalog("SELECT * FROM orders ORDER BY id");
    // Both ways end on the first page of rows again, so the next round finds the same cells. They
    // are also used by index further down: 0 changes the page of rows, 1 the page of the editor.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the next page of rows",
         [&] {
             auto& paging = *Finished(editor).DataFrame()->PagingBar().findChild<TfrmLimitNavigator*>();
             QTest::mouseClick(&paging.NextButton(), Qt::LeftButton);
             Finished(editor);
             QTest::mouseClick(&paging.FirstButton(), Qt::LeftButton);
             Finished(editor);
         }},
        {"the Properties page", [&] {
             Show(editor, editor.PropertiesPage());
             Show(editor, editor.DataPage());
         }}};
    for (const auto& [way, leave] : ways) {
        // Columns 1 and 2 are note and amount; the key in column 0 is left alone.
        for (int column = 1; column <= 2; ++column) {
            type(0, column, nullptr);
            leave();
            EXPECT_EQ(Catalog("SELECT * FROM orders ORDER BY id"), before) << "untouched, left for " << way;
        }
    }
    // The accented letter makes sure that text beyond ASCII arrives unchanged.
    const QString typed = QString::fromUtf8("typed \u00e9");
    // Rows count from 0, so row 1 is the order with id 2, and row 2 below is the one with id 3.
    type(1, 1, &typed);
    ways[0].second();
    EXPECT_EQ(Catalog("SELECT note FROM orders WHERE id = 2"), QStringList{typed}) << ways[0].first;
    // What was typed before going to another page of the editor is still the row's, and goes with it.
    type(2, 1, &typed);
    // Visiting Properties comes first and the change of rows second. The check waits for both,
    // because the typed text may still be pending after the first step.
    ways[1].second();
    ways[0].second();
    EXPECT_EQ(Catalog("SELECT note FROM orders WHERE id = 3"), QStringList{typed}) << ways[1].first;
}

TEST_F(EditorPages, ATableWithoutPrimaryKeyIsWarnedOfAndACancelledKeyChangesNothing) {
    db_.Run("CREATE TABLE loose (id INT)\nGO\nINSERT INTO loose VALUES (1)");
    db_.Load();
    GetDBAProperties().Objects()->Tables()->InitTab = 2;
    auto& editor = Edit<TfmTableEditor>(*db_.Table("loose"));
    TfrmSQLResult& pane = Finished(editor);
    ASSERT_NE(pane.DataFrame(), nullptr);
    EXPECT_TRUE(pane.DataFrame()->IsNoPrimaryKeyWarningShown());
    Screenshots(area_, "table_editor_no_key");
    // The frame offers the new key through this handler, so it must be set for a table without
    // one.
    ASSERT_TRUE(pane.DataFrame()->OnCreatePrimaryKey);
    // The call blocks while its dialog is open, so the second function works on the window and
    // presses Cancel. The call then returns false.
    DriveModal([&] { EXPECT_FALSE(editor.Data().CreatePrimaryKey(*db_.Table("loose"))); },
               [&](QWidget& window) {
                   Screenshots(window, "table_editor_new_key");
                   Click(window, "Cancel");
               });
    // Asks the metadata and not the database: an index prepared for the dialog could stay in the
    // list though no statement was ever sent.
    EXPECT_EQ(db_.Table("loose")->GetIndexes()->GetCount(), 0) << "no new index is left behind";
}

TEST_F(EditorPages, DetailsShowTheRowsOfTheTablesThatReferenceTheTable) {
    // lines refers to orders and nothing refers to lines. That gives one table with details to
    // show and one without.
    db_.Run("CREATE TABLE lines (id INT PRIMARY KEY, order_id INT REFERENCES orders (id))\nGO\n"
            "INSERT INTO orders VALUES (1, 'one', 1)\nGO\nINSERT INTO lines VALUES (10, 1), (11, 1)");
    db_.Load();
    auto& tables = *GetDBAProperties().Objects()->Tables();
    tables.InitTab = 2;
    auto& lines = Edit<TfmTableEditor>(*db_.Table("lines"));
    Finished(lines);
    EXPECT_FALSE(lines.ShowDetailsAction().isVisible()) << "nothing references the lines";

    auto& orders = Edit<TfmTableEditor>(*db_.Table("orders"));
    TfrmSQLResult& pane = Finished(orders);
    EXPECT_FALSE(pane.DataFrame()->IsNoPrimaryKeyWarningShown()) << "the orders have a key";
    ASSERT_TRUE(orders.ShowDetailsAction().isEnabled());
    orders.ShowDetailsAction().trigger();
    Settle();
    // One table references orders, so there is one set of details, whatever the number of its
    // rows.
    ASSERT_EQ(pane.DataFrame()->GetDetailDatasetCount(), 1);
    Screenshots(area_, "table_editor_details");
    // The same action shows and hides the details, so a second trigger must bring the count back
    // to 0.
    orders.ShowDetailsAction().trigger();
    Settle();
    EXPECT_EQ(pane.DataFrame()->GetDetailDatasetCount(), 0) << "the command hides them again";

    orders.SubWindow()->close();
    Settle();
    // Set after the first editor has closed, so the new one must show the details by itself,
    // without the action.
    tables.ShowDetailsByDefault = true;
    auto& again = Edit<TfmTableEditor>(*db_.Table("orders"));
    EXPECT_EQ(Finished(again).DataFrame()->GetDetailDatasetCount(), 1);
}

TEST_F(EditorPages, AColumnLayoutSurvivesLeavingThePageAndReopeningTheEditor) {
    GetDBAProperties().Objects()->Tables()->InitTab = 2;
    GetDBAProperties().Grids()->SetSaveColumns(true);
    auto& editor = Edit<TfmTableEditor>(*db_.Table("orders"));
    TfrmcxGrid& grid = Finished(editor).DataFrame()->GetGrid();
    grid.TableView().setColumnWidth(1, 141);
    // The grid's page is left before the window closes, so the width must be saved on leaving the
    // page and not just on closing a window that shows the grid.
    Show(editor, editor.PropertiesPage());
    editor.SubWindow()->close();
    Settle();
    ASSERT_EQ(EditorCount(), 0);

    auto& again = Edit<TfmTableEditor>(*db_.Table("orders"));
    EXPECT_EQ(Finished(again).DataFrame()->GetGrid().TableView().columnWidth(1), 141);
}

TEST_F(EditorPages, WithoutTheDropQuestionATableGoesAtOnce) {
    // With this setting off the drop must run without a message. The table then has to be gone
    // from the system tables, and its editor closed with it.
    GetDBAProperties().Confirmations()->DropObject = false;
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    editor.DropAction().trigger();
    Settle();
    EXPECT_TRUE(dialogs_.Messages.isEmpty());
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM SYS.SYSTAB WHERE table_name = 'orders'"), QStringList{"0"});
    EXPECT_EQ(EditorCount(), 0);
}

TEST_F(EditorPages, WithoutTheDropQuestionADatabaseIsAskedAboutAllTheSame) {
    GetDBAProperties().Confirmations()->DropObject = false;
    auto& editor = Edit<TfmDBEditor>(db_.Database());
    ASSERT_TRUE(editor.DropAction().isEnabled());
    // The answer No is prepared in advance. The recorded message proves that the question came up
    // in spite of the setting, and the open connection proves that the answer was followed.
    dialogs_.Buttons = {"No"};
    editor.DropAction().trigger();
    Settle();
    EXPECT_EQ(dialogs_.Messages, QStringList{db_.Database().GetDescriptionText(acConfirmDrop)});
    EXPECT_TRUE(db_.Database().IsConnected());
    EXPECT_EQ(EditorCount(), 1);
}

TEST_F(EditorPages, AnExistingDatabaseKeepsItsNameAndFile) {
    const QString name = db_.Database().GetName();
    auto& editor = Edit<TfmDBEditor>(db_.Database());
    // A new name lies ready for any prompt, so a rename that got through would show in the checks
    // below.
    dialogs_.Texts = {name + ".moved"};
    editor.RenameAction().trigger();
    Settle();
    EXPECT_FALSE(editor.RenameAction().isEnabled()) << "no statement renames the file that is connected";
    EXPECT_EQ(db_.Database().GetName(), name);
    // The database's name equals its file here, so one value checks both: the metadata's name
    // above, and the file that the server reports.
    EXPECT_EQ(db_.Rows("SELECT db_property('File')"), QStringList{name});
}

TEST_F(EditorPages, ReportStructureOpensTheReportWizardOnTheObject) {
    // The forms for reports are registered with the factories before the action is triggered,
    // since the wizard has to be created from there.
    RegisterReportForms(forms_.Factories);
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    Settle();
    ASSERT_TRUE(editor.ReportAction().isEnabled());
    bool shown = false;
    DriveModal([&] { editor.ReportAction().trigger(); },
               [&](QWidget& window) {
                   shown = true;
                   window.close();
               });
    // The flag is set inside the dialog's function, so it stays false when no window opens.
    EXPECT_TRUE(shown);
}

TEST_F(EditorPages, AnEditorClosesWhenItsObjectIsDroppedElsewhere) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    ASSERT_TRUE(editor.SubObjectGroup()->isVisibleTo(&editor));
    // The drop does not come from the editor's own command, so the editor has to learn of it and
    // close. Its reference must not be used after this.
    forms_.GetBehaviourManager().DropObject(*db_.Table("orders"), false);
    Settle();
    EXPECT_EQ(EditorCount(), 0);
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM SYS.SYSTAB WHERE table_name = 'orders'"), QStringList{"0"});
}

TEST_F(EditorPages, RowsPastedIntoTheGridOfATableAreInserted) {
    GetDBAProperties().Objects()->Tables()->InitTab = 2;
    auto& editor = Edit<TfmTableEditor>(*db_.Table("orders"));
    TfrmSQLResult& pane = Finished(editor);
    ASSERT_NE(pane.DataFrame(), nullptr);
    // Tabs part the cells and CR LF ends a row. The last line end must not count as a third, empty
    // row, which the record count of 2 checks.
    GetClipboard().SetAsText("5\tpasted\t1.50\r\n6\tagain\t2\r\n");
    ASSERT_TRUE(pane.DataFrame()->OnImportFromClipboard) << "the grid's paste command is the editor's";
    // Calls the handler directly, with the frame whose grid receives the rows.
    pane.DataFrame()->OnImportFromClipboard(*pane.DataFrame());
    EXPECT_EQ(Finished(editor).RecordCount(), 2) << "the data is read again";
    EXPECT_EQ(db_.Rows("SELECT id, note FROM orders ORDER BY id"), QStringList({"5|pasted", "6|again"}));
}

TEST_F(EditorPages, UserEditorShowsOwnObjectsAndKeepsANewPasswordPending) {
    db_.Run("GRANT CONNECT TO clerk IDENTIFIED BY 'old'\nGO\nCREATE TABLE clerk.notes (id INT)");
    // The children are refreshed too, because the table clerk.notes is as new as the user who owns
    // it.
    db_.Database().GetUsers()->Refresh(rfDetails | rfChildren);
    TMetaObject& clerk = *db_.Database().GetUsers()->FindObject("clerk");
    auto& editor = Edit<TfmUserEditor>(clerk);
    ASSERT_TRUE(editor.IsPageVisible(editor.OwnObjectsPage()));
    EXPECT_TRUE(editor.IsPageVisible(editor.GrantsPage()));
    EXPECT_FALSE(editor.IsPageVisible(editor.DependenciesPage())) << "the catalog keeps none for users";
    Show(editor, editor.OwnObjectsPage());
    ASSERT_NE(editor.OwnObjects(), nullptr);
    // Compares pointers: the page must present the user's own list and not a copy, which would not
    // follow later changes.
    EXPECT_EQ(editor.OwnObjects()->GetObjectList(), As<TMetaUser>(&clerk)->GetOwnObjects());
    Screenshots(area_, "user_editor_objects");
    Show(editor, editor.GrantsPage());
    ASSERT_NE(editor.GrantsFrame(), nullptr);
    // The rows of this grid are objects, while on a table's permission page they are users.
    // FindRow() therefore takes the table here.
    EXPECT_GE(editor.GrantsFrame()->FindRow(db_.Table("orders")), 0) << "the user's privileges on each object";
    Screenshots(area_, "user_editor_grants");

    Show(editor, editor.PropertiesPage());
    ASSERT_TRUE(editor.ChangePasswordAction().isEnabled());
    DriveModal([&] { editor.ChangePassword(); },
               [](QWidget& window) {
                   // All entries of the dialog get the same text, so those that have to agree do.
                   for (QLineEdit* entry : window.findChildren<QLineEdit*>())
                       TypeInto(*entry, "secret");
                   Click(window, "OK");
               });
    EXPECT_TRUE(editor.IsModified()) << "the password waits for Compile";
    Screenshots(area_, "user_editor");
    ASSERT_TRUE(editor.IsPageVisible(editor.SQLPage()));
    Show(editor, editor.SQLPage());
    ASSERT_NE(editor.SQLFrame(), nullptr);
    const QString sql = editor.SQLFrame()->GetText();
    EXPECT_TRUE(sql.contains("IDENTIFIED BY ***")) << sql.toStdString();
    EXPECT_FALSE(sql.contains("secret")) << "a pending password is not shown";
    Show(editor, editor.PropertiesPage());
    // The script on the SQL page holds *** in place of the password, so Compile cannot just send
    // that text. The empty list of messages shows that the statement went through.
    editor.CompileAction().trigger();
    Settle();
    EXPECT_FALSE(editor.IsModified()) << "Compile sends the new password";
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
}

TEST_F(EditorPages, DuplicateRunsTheCopysScriptAndCancelLeavesNothing) {
    TMetaTable& orders = *db_.Table("orders");
    QString copyName;
    // Cancel must make DuplicateObject() return false. The proposed name is carried out of the
    // dialog, because the window is gone when the lists are searched for it.
    DriveModal([&] { EXPECT_FALSE(DuplicateObject(orders)); },
               [&](QWidget& window) {
                   auto& dialog = dynamic_cast<TfmDuplicateSelected&>(window);
                   copyName = dialog.ObjectName().text();
                   EXPECT_EQ(dialog.windowTitle(), "Duplicate Table 'orders'");
                   EXPECT_EQ(dialog.GetHelpContext(), 20011);
                   EXPECT_FALSE(dialog.Definition().Editor().LinksActive()) << "the copy's names are no links";
                   EXPECT_EQ(dialog.GetDestination(), &db_.Database());
                   EXPECT_NE(dialog.ObjectName().text(), "orders");
                   // The copy already stands in the database's list of tables while the dialog is
                   // open, though nothing has been created yet. That is why Cancel has to take it
                   // out again.
                   EXPECT_EQ(db_.Database().FindTable(dialog.ObjectName().text()), dialog.GetCopy());
                   Click(window, "Cancel");
               });
    // The pattern also finds a copy whose name starts with orders, so a count of 1 leaves just the
    // original.
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM SYS.SYSTAB WHERE table_name LIKE 'orders%'"), QStringList{"1"});
    ASSERT_FALSE(copyName.isEmpty());
    EXPECT_EQ(db_.Database().FindTable(copyName), nullptr) << "the copy leaves its list";

    DriveModal([&] { EXPECT_TRUE(DuplicateObject(orders)); },
               [&](QWidget& window) {
                   auto& dialog = dynamic_cast<TfmDuplicateSelected&>(window);
                   TypeInto(dialog.ObjectName(), "archive");
                   EXPECT_TRUE(dialog.Definition().GetText().contains("archive")) << "a new name writes a new script";
                   Screenshots(window, "duplicate_dialog");
                   Click(window, "OK");
               });
    // Three columns are what orders has, so the new table is a full copy of the structure and not
    // an empty shell under the new name.
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM SYS.SYSTABCOL c JOIN SYS.SYSTAB t ON c.table_id = t.table_id "
                       "WHERE t.table_name = 'archive'"),
              QStringList{"3"});
}

TEST_F(EditorPages, AProcedureScriptDeclaresNoResultSetOnlyWhereItsTextDoes) {
    db_.Run("CREATE PROCEDURE listing() BEGIN SELECT id, note FROM orders; END\nGO\n"
            "CREATE PROCEDURE quiet() NO RESULT SET BEGIN UPDATE orders SET note = note; END");
    // Pairs each procedure with whether its script must contain the clause: listing returns rows
    // and must not have it, quiet declares it.
    for (const auto& [name, declared] : {std::pair<QString, bool>{"listing", false}, {"quiet", true}}) {
        TfmDBCompileObject& editor = Edit(Loaded(name));
        Show(editor, editor.SQLPage());
        ASSERT_NE(editor.SQLFrame(), nullptr);
        // The script is taken while the procedure still exists, since the procedure is dropped
        // before the script runs.
        const QString script = editor.SQLFrame()->GetText();
        EXPECT_EQ(script.contains("NO RESULT SET"), declared) << script.toStdString();
        // The script is what a copy runs: the rows come back from it as from the original.
        db_.Run("DROP PROCEDURE " + name);
        db_.Run(script);
        editor.SubWindow()->close();
        Settle();
    }
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM SYS.SYSPROCEDURE WHERE proc_name IN ('listing', 'quiet')"),
              QStringList{"2"});
    // The stored definition is read as well, so the clause must be missing from what the database
    // kept and not just from the editor's text.
    EXPECT_EQ(Catalog("SELECT proc_defn FROM SYS.SYSPROCEDURE WHERE proc_name = 'listing'")
                  .value(0)
                  .contains("NO RESULT SET"),
              false);
}

TEST_F(EditorPages, ADuplicateThatTheDatabaseRefusesKeepsTheDialogOpen) {
    TMetaTable& orders = *db_.Table("orders");
    DriveModal([&] { EXPECT_FALSE(DuplicateObject(orders)); },
               [&](QWidget& window) {
                   auto& dialog = dynamic_cast<TfmDuplicateSelected&>(window);
                   // The name orders is taken, so the database must refuse this script.
                   dialog.Definition().SetText("CREATE TABLE orders (id INT)");
                   Click(window, "OK");
                   // These checks run inside the dialog's function, while the window still exists.
                   // The Cancel that follows ends the dialog and makes the call return false.
                   EXPECT_TRUE(window.isVisible()) << "the error leaves the dialog open";
                   EXPECT_FALSE(dialogs_.Messages.isEmpty());
                   Click(window, "Cancel");
               });
}

TEST_F(EditorPages, ACopyOfThePrimaryKeyInItsOwnTableIsRefusedBeforeAnyDialog) {
    db_.Run("CREATE UNIQUE INDEX by_note ON orders (note)");
    TMetaTable& orders = *db_.Table("orders");
    // by_note was created by plain SQL, so the table's children are read again. The list then
    // holds two indexes, the primary key and by_note.
    orders.RefreshChildren();
    TMetaIndex* key = orders.GetPrimaryKeyIndex();
    ASSERT_NE(key, nullptr);
    TfmDBObjectEditor& editor = Edit<TfmDBObjectEditor>(*key);
    QStringList opened;
    QTimer poll;
    // A dialog opened by mistake would block trigger() for good. The timer still fires in the
    // dialog's event loop, notes the title and closes the window, so the test fails with a name
    // and does not hang.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            opened << window->windowTitle();
            window->close();
        }
    });
    poll.start(1);
    editor.DuplicateAction().trigger();
    Settle();
    poll.stop();
    EXPECT_TRUE(opened.isEmpty()) << opened.join(", ").toStdString();
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_EQ(dialogs_.Messages[0].toStdString(),
              ("The table orders already has the primary key " + key->GetName() + ".").toStdString());
    // Both counts must stay at 2: the metadata's list, where a prepared copy could remain, and the
    // system tables, where a created one would show.
    EXPECT_EQ(orders.GetIndexes()->GetCount(), 2) << "no copy is left in the list";
    EXPECT_EQ(Catalog("SELECT COUNT(*) FROM SYS.SYSIDX i JOIN SYS.SYSTAB t ON i.table_id = t.table_id "
                      "WHERE t.table_name = 'orders'"),
              QStringList{"2"});

    // Another index of the table becomes a copy of its own kind.
    dialogs_.Messages.clear();
    // The counterpart of the refusal: an index that is not the primary key gets as far as the
    // dialog, and no message appears.
    DriveModal([&] { forms_.DuplicateObject(As<TMetaObject>(orders.GetIndexes()->FindByName("by_note"))); },
               [&](QWidget& window) { Click(window, "Cancel"); });
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
}

TEST_F(EditorPages, TheSelectorOfATriggersEditorOffersTheTriggersUnderTheTables) {
    // The triggers belong to two tables, so a selector that listed just those of the edited
    // trigger's table would miss DBA.items.stamp.
    db_.Run("CREATE TRIGGER watch AFTER INSERT ON orders FOR EACH ROW BEGIN END\nGO\n"
            "CREATE TABLE items (id INT PRIMARY KEY)\nGO\n"
            "CREATE TRIGGER stamp AFTER UPDATE ON items FOR EACH ROW BEGIN END");
    db_.Load();
    TMetaTable& orders = *db_.Table("orders");
    orders.RefreshChildren();
    // The triggers are children of their tables, so both tables are refreshed before the selector
    // is filled.
    db_.Table("items")->RefreshChildren();
    TfmDBCompileObject& editor = Edit(*As<TMetaObject>(orders.GetTriggers()->FindByName("watch")));
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join(" / ").toStdString();
    TfrmSelectMetaObject& selector = editor.ObjectSelector();
    EXPECT_EQ(selector.GetSelectedObject(), editor.GetCurrentObject());
    QStringList offered;
    // Walks the whole tree and keeps the selectable items, so nodes that merely group others are
    // left out.
    for (QTreeWidgetItemIterator each(selector.TreeList().Tree()); *each; ++each)
        if ((*each)->flags() & Qt::ItemIsSelectable)
            offered << (*each)->text(0);
    // Asks for a superset, so further triggers in the list do no harm. The names read owner, table
    // and trigger.
    EXPECT_THAT(offered, testing::IsSupersetOf({"DBA.orders.watch", "DBA.items.stamp"}))
        << offered.join(", ").toStdString();
}

TEST_F(EditorPages, AUserDroppedElsewhereClosesItsEditorOnRefreshOfAnyPage) {
    // Each entry names the page to show before the refresh; null stays on the page where the
    // editor opened.
    const std::function<QWidget*(TfmUserEditor&)> pages[] = {
        [](TfmUserEditor&) -> QWidget* { return nullptr; },
        [](TfmUserEditor& editor) { return &editor.PermissionsPage(); },
        [](TfmUserEditor& editor) { return &editor.GrantsPage(); },
    };
    for (const auto& pageOf : pages) {
        // The round before has dropped clerk, so the user is created again and the list refreshed.
        db_.Run("GRANT CONNECT TO clerk IDENTIFIED BY 'x'");
        db_.Database().GetUsers()->Refresh(rfDetails);
        auto& user = Edit<TfmUserEditor>(*db_.Database().GetUsers()->FindObject("clerk"));
        // The Permissions tab of the Properties page, or a page of privileges.
        SubItems(user, 0, nullptr);
        QWidget* page = pageOf(user);
        if (page && user.IsPageVisible(*page))
            Show(user, *page);
        // The caption is read now, because the editor may be gone when a failure message needs it.
        const QString shown = user.Pages().tabText(user.Pages().currentIndex());
        // The user is dropped over a connection of its own, so the editor's metadata still lists
        // clerk until the refresh.
        const auto other = ConnectToBuiltin(db_.Path());
        other->Execute("REVOKE CONNECT FROM clerk");
        // QPointer turns null when the window is deleted. The check can thus accept a deleted
        // window as well as a hidden one without touching freed memory.
        const QPointer<QWidget> window = user.SubWindow();
        user.RefreshAction().trigger();
        Settle();
        EXPECT_TRUE(window.isNull() || !window->isVisible()) << shown.toStdString() << ": the editor stays";
        // Joining the whole list makes a second message fail the test too, not just a wrong one.
        EXPECT_EQ(dialogs_.Messages.join(" / ").toStdString(), "User 'clerk' no longer exists in the database.")
            << shown.toStdString();
        EXPECT_EQ(db_.Database().GetUsers()->FindObject("clerk"), nullptr);
        // Cleared so that the next round compares its own message alone. A window that stayed open
        // is closed for the same reason, so that no editor of the old user is left.
        dialogs_.Messages.clear();
        if (window)
            window->close();
        Settle();
    }
}

TEST_F(EditorPages, AUsersGroupsAreCaptionedAsTheUsersMembership) {
    db_.Run("GRANT CONNECT TO clerk IDENTIFIED BY 'x'");
    db_.Database().GetUsers()->Refresh(rfDetails);
    auto& user = Edit<TfmUserEditor>(*db_.Database().GetUsers()->FindObject("clerk"));
    ASSERT_NE(user.SubItemsFrame(), nullptr);
    QStringList tabs;
    // The captions are gathered first, so the wanted one may stand at any position and a failure
    // prints them all.
    for (int tab = 0; tab < user.SubItemsFrame()->Tabs().count(); ++tab)
        tabs << user.SubItemsFrame()->Tabs().tabText(tab);
    EXPECT_TRUE(tabs.contains("User - Member of")) << tabs.join(", ").toStdString();
}

} // namespace
} // namespace morvane
