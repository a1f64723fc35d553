/*
 * Tests the privilege grids from both sides: one grantee with all its objects, and one object with
 * all its grantees. The fixture builds a database with the table orders, the procedure tally and
 * the user clerk, and lets the form manager create the frames on a bare page. A test focuses a
 * cell, changes it by key, drop-down or setter, and then compares the cell with SYSTABLEPERM or
 * SYSPROCPERM. Settle runs between an action and its check wherever the interface has to catch up.
 * The later tests cover the kind filter, the pictures, the fixed name columns and the enabling of
 * actions.
 */
#include "gui/common/images.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/manager/immediate_behaviour.h"
#include "metadata/security/user.h"
#include "object_editors/privileges/grants_frames.h"
#include "settings/option_groups/gui_settings.h"
#include "support/asa_database.h"
#include "support/gui_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTreeView>

namespace morvane {
namespace {

class Grants : public TGuiTest {
protected:
    void SetUp() override {
        forms_.SetBehaviourManager(std::make_unique<TImmediateBehaviourManager>());
        // The factories must know the grants frames before a test asks the form manager to create
        // one.
        RegisterGrantsFrames(forms_.Factories);
        page_.resize(800, 600);
        db_.Database().LoadDataContainers(rfDetails | rfChildren);
        db_.Database().GetUsers()->RefreshWithKindFlags();
    }

    // Looked up anew on each call, so no reference is kept across a refresh. The clerk must be
    // loaded, as the result is dereferenced unchecked.
    TMetaObject& Clerk() const { return *As<TMetaObject>(db_.Database().GetUsers()->FindByName("clerk")); }

    /// The Grants page of the clerk's editor, as the form manager makes it.
    TfrmActiveGrants* OpenGranteePage() {
        TfrmActiveGrants* frame = forms_.CreateGranteeGrantsFrame(Clerk(), db_.Database(), &page_);
        page_.show();
        Settle();
        return frame;
    }

    /// The grid's columns as their captions.
    static QStringList Columns(const TfrmCustomGrants& frame) {
        QStringList captions;
        const QAbstractItemModel& model = *frame.View().model();
        for (int column = 0; column < model.columnCount({}); ++column) {
            // Hidden columns are skipped, so the result is what the user sees and not all that the
            // model holds.
            if (!frame.View().isColumnHidden(column))
                captions << model.headerData(column, Qt::Horizontal).toString();
        }
        return captions;
    }

    /// A cell's state as its caption, which an empty cell has as well; "--" where the object lacks the privilege.
    static QString State(const TfrmCustomGrants& frame, const TMetaObject& object, int privilege) {
        // The text goes from caption to state and back, which gives a blank cell a name: ""
        // becomes the not granted state and returns as "Non-granted", while "--" is passed through
        // before any conversion.
        const QString text = frame.CellText(frame.FindRow(&object), privilege);
        return text == TfrmCustomGrants::kNotApplicable
                   ? text
                   : TMetaGrant::GetStateCaption(TMetaGrant::StateFromCaption(text));
    }

    // Sends a real key event to the focused cell, so the grid's own key handling and the write to
    // the database are both under test.
    static void PressSpaceOn(TfrmCustomGrants& frame, const TMetaObject& object, int privilege) {
        frame.FocusCell(frame.FindRow(&object), privilege);
        QTest::keyClick(&frame.View(), Qt::Key_Space);
        Settle();
    }

    /// What the catalog says the clerk holds: the letter of SELECT on the table, and whether EXECUTE on the procedure.
    QString TableState() const {
        // Gives "Y" for a grant, "G" for one with grant option and "" when the clerk has no row
        // for the table. A row left behind after a revoke would show its letter here and fail the
        // test.
        return db_
            .Rows("SELECT p.selectauth FROM SYS.SYSTABLEPERM p JOIN SYS.SYSTAB t ON p.stable_id = t.table_id "
                  "JOIN SYS.SYSUSER u ON u.user_id = p.grantee WHERE t.table_name = 'orders' AND "
                  "u.user_name = 'clerk'")
            .join(',');
    }
    QString RoutineState() const {
        // COUNT returns one row even without a grant, so the answer is "0" and not an empty
        // string. It tells nothing about a grant option.
        return db_
            .Rows("SELECT COUNT(*) FROM SYS.SYSPROCPERM p JOIN SYS.SYSPROCEDURE r ON r.proc_id = p.proc_id "
                  "JOIN SYS.SYSUSER u ON u.user_id = p.grantee WHERE r.proc_name = 'tally' AND "
                  "u.user_name = 'clerk'")
            .join(',');
    }

    // The object must exist in the loaded metadata; a table created later by SQL is found only
    // after another load.
    TMetaObject& Object(const QString& name) const { return *db_.Database().FindObject(name); }

    // Members are destroyed in reverse order, so the page goes first, then the form manager, and
    // the database they work on last.
    TASATestDatabase db_{"CREATE TABLE orders (id INT PRIMARY KEY)\nGO\nGRANT CONNECT TO clerk IDENTIFIED BY 'x'\nGO\n"
                         "CREATE PROCEDURE tally() BEGIN SELECT 1; END"};
    TDBAFormManager forms_;
    QWidget page_;
};

TEST_F(Grants, TheGranteePageOfAUserHasItsPrivilegesAndMarksWhatAnObjectLacks) {
    const auto frame = OpenGranteePage();
    EXPECT_EQ(Columns(*frame), QStringList({"Object", "Schema", "Select", "Insert", "Update", "Delete", "Alter",
                                            "References", "Execute"}));
    const int table = frame->FindRow(&Object("orders"));
    const int routine = frame->FindRow(&Object("tally"));
    ASSERT_GE(table, 0);
    ASSERT_GE(routine, 0);
    // The raw cell text is compared here, since "--" has to be told from a blank cell.
    EXPECT_EQ(frame->CellText(table, pvExecute), "--");
    EXPECT_EQ(State(*frame, Object("orders"), pvSelect), "Non-granted");
    EXPECT_EQ(frame->CellText(routine, pvSelect), "--");
    EXPECT_EQ(State(*frame, Object("tally"), pvExecute), "Non-granted");
    frame->FocusCell(table, pvSelect);
    // The actions are brought up to date by hand after the focus moves; the caption of
    // acEditObject then names the focused object.
    frame->UpdateFrameActions();
    EXPECT_TRUE(frame->FrameActions().Find("acEditObject")->text().contains("orders"));
    EXPECT_FALSE(frame->FrameActions().Find("acDeny")->isVisible()) << "the dialect has no DENY";
    // Each state with its own picture in the picture.
    frame->SetFocusedCellState(gsGranted);
    // The setter acts on the focused cell, so each focus move must come before its setter. The
    // picture ends up with Select granted and Update with grant option on orders, and Execute
    // granted on tally.
    frame->FocusCell(table, pvUpdate);
    frame->SetFocusedCellState(gsGrantOption);
    frame->FocusCell(routine, pvExecute);
    frame->SetFocusedCellState(gsGranted);
    Screenshots(page_, "grantee_grants");
}

TEST_F(Grants, SpaceCyclesATableCellThroughTheGrantOptionAndARoutineCellWithout) {
    const auto frame = OpenGranteePage();
    // Three presses make a full circle: no grant to Y, Y to G, and G back to no row at all, which
    // the catalog query reports as "".
    const struct {
        const char* Cell;
        const char* Catalog;
    } tableSteps[] = {{"Granted", "Y"}, {"Granted With Grant Option", "G"}, {"Non-granted", ""}};
    for (const auto& step : tableSteps) {
        PressSpaceOn(*frame, Object("orders"), pvSelect);
        EXPECT_EQ(State(*frame, Object("orders"), pvSelect), step.Cell);
        EXPECT_EQ(TableState(), step.Catalog) << step.Cell;
    }
    // A routine has only two states, so the second press already revokes and the count returns to
    // 0.
    for (const auto& [cell, catalog] : {std::pair("Granted", "1"), {"Non-granted", "0"}}) {
        PressSpaceOn(*frame, Object("tally"), pvExecute);
        EXPECT_EQ(State(*frame, Object("tally"), pvExecute), cell);
        EXPECT_EQ(RoutineState(), catalog) << cell;
    }
    PressSpaceOn(*frame, Object("orders"), pvExecute);
    EXPECT_EQ(frame->CellText(frame->FindRow(&Object("orders")), pvExecute), "--") << "a lacking privilege stays";
}

TEST_F(Grants, ARefusedGrantIsShownAndTheGridShowsTheCatalog) {
    const auto frame = OpenGranteePage();
    // Dropped behind the metadata's back: the grid still has the row and Object("orders") still
    // resolves, but the server has to refuse the grant.
    db_.Run("DROP TABLE orders");
    PressSpaceOn(*frame, Object("orders"), pvSelect);
    // An assertion that stops the test, because front() on an empty list would be undefined.
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_TRUE(dialogs_.Messages.front().contains("orders")) << dialogs_.Messages.front().toStdString();
    // The cell must fall back to what the database holds and not keep the state that was asked
    // for.
    EXPECT_EQ(State(*frame, Object("orders"), pvSelect), "Non-granted");
}

TEST_F(Grants, GrantOnAllChangesOnlyTheRowsThatHaveThePrivilege) {
    // A second table makes the column action distinguishable from a change to the focused cell
    // alone. It has to be loaded before the page opens.
    db_.Run("CREATE TABLE lines (id INT PRIMARY KEY)");
    db_.Database().LoadDataContainers(rfDetails | rfChildren);
    const auto frame = OpenGranteePage();
    frame->FocusCell(frame->FindRow(&Object("orders")), pvSelect);
    // The focused cell only selects the column; the state goes to each row that has that
    // privilege, so tally keeps its "--".
    frame->SetColumnState(gsGranted);
    EXPECT_EQ(frame->CellText(frame->FindRow(&Object("orders")), pvSelect), "Granted");
    EXPECT_EQ(frame->CellText(frame->FindRow(&Object("lines")), pvSelect), "Granted");
    EXPECT_EQ(frame->CellText(frame->FindRow(&Object("tally")), pvSelect), "--");
    // No filter on the grantee is needed, as the two tables' Select grants are the ones expected:
    // orders and lines make 2.
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM SYS.SYSTABLEPERM WHERE selectauth = 'Y'"), QStringList{"2"});
}

TEST_F(Grants, TheKindFilterShowsTheCheckedKinds) {
    const auto frame = OpenGranteePage();
    const QList<QCheckBox*> boxes = frame->KindBoxes();
    ASSERT_GE(boxes.size(), 2);
    // Rows 0 and 1 are top-level rows, one for each kind. Checking the first box hides the second
    // kind's row.
    boxes.front()->setChecked(true);
    EXPECT_FALSE(frame->View().isRowHidden(0, {}));
    EXPECT_TRUE(frame->View().isRowHidden(1, {}));
    // With no box checked the filter is off, so clearing the last one shows the other kinds again
    // and does not empty the grid.
    boxes.front()->setChecked(false);
    EXPECT_FALSE(frame->View().isRowHidden(1, {}));
}

TEST_F(Grants, TheObjectPageListsTheGranteesOfATable) {
    TfrmGrants& frame = *forms_.CreateObjectGrantsFrame(Object("orders"), &page_);
    const int clerk = frame.FindRow(&Clerk());
    ASSERT_GE(clerk, 0);
    // The six privileges of a table; Execute, the seventh column of the grantee page, is not among
    // them.
    EXPECT_EQ(frame.PrivilegeColumns().size(), 6u);
    frame.FocusCell(clerk, pvInsert);
    QTest::keyClick(&frame.View(), Qt::Key_Space);
    Settle();
    EXPECT_EQ(db_.Rows("SELECT insertauth FROM SYS.SYSTABLEPERM"), QStringList{"Y"});
    Screenshots(page_, "object_grants");
}

TEST_F(Grants, TheObjectPageGrantsARowAndAColumnAndARoutineRowNoGrantOption) {
    // A second grantee is needed to tell a column action from a row or cell action, and it must be
    // in the user list before the page is created.
    db_.Run("GRANT CONNECT TO typist IDENTIFIED BY 'y'");
    db_.Database().GetUsers()->RefreshWithKindFlags();
    TfrmGrants& table = *forms_.CreateObjectGrantsFrame(Object("orders"), &page_);
    page_.show();
    Settle();
    table.FocusCell(table.FindRow(&Clerk()), pvSelect);
    table.SetRowState(gsGranted);
    Settle();
    // The six letters are joined into one string, so a privilege that the row action missed shows
    // up by its position.
    EXPECT_EQ(db_.Rows("SELECT p.selectauth || p.insertauth || p.updateauth || p.deleteauth || p.alterauth || "
                       "p.referenceauth FROM SYS.SYSTABLEPERM p JOIN SYS.SYSUSER u ON u.user_id = p.grantee "
                       "WHERE u.user_name = 'clerk'"),
              QStringList{"YYYYYY"});
    const TMetaObject& typist = *As<TMetaObject>(db_.Database().GetUsers()->FindByName("typist"));
    table.FocusCell(table.FindRow(&typist), pvDelete);
    table.SetColumnState(gsGrantOption);
    Settle();
    // The two start from different states: the clerk goes from Y to G, while the typist had no
    // grant at all.
    EXPECT_EQ(db_.Rows("SELECT u.user_name || ':' || p.deleteauth FROM SYS.SYSTABLEPERM p JOIN SYS.SYSUSER u "
                       "ON u.user_id = p.grantee WHERE u.user_name IN ('clerk', 'typist') ORDER BY 1"),
              QStringList({"clerk:G", "typist:G"}))
        << "every grantee's cell of the column";

    TfrmGrants& routine = *forms_.CreateObjectGrantsFrame(Object("tally"), &page_);
    Settle();
    routine.FocusCell(routine.FindRow(&Clerk()), pvExecute);
    // The request is dropped as a whole: it is not weakened to a plain grant, so the count stays 0
    // and the cell stays blank.
    routine.SetRowState(gsGrantOption);
    Settle();
    EXPECT_EQ(RoutineState(), "0") << "a routine's privilege has no grant option to give";
    EXPECT_TRUE(routine.CellText(routine.FindRow(&Clerk()), pvExecute).isEmpty());
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

TEST_F(Grants, ACellsDropDownOffersTheStatesThatItsRowMayTake) {
    const auto frame = OpenGranteePage();
    // Collects the captions in the order offered. The drop-down below relies on that order, where
    // index 1 is Granted.
    const auto offered = [&](const TMetaObject& object, int privilege) {
        QStringList captions;
        for (const TPrivilegeState state : frame->OfferedStates(frame->FindRow(&object), privilege))
            captions << TMetaGrant::GetStateCaption(state);
        return captions;
    };
    EXPECT_EQ(offered(Object("orders"), pvSelect),
              QStringList({"Non-granted", "Granted", "Granted With Grant Option"}));
    EXPECT_EQ(offered(Object("tally"), pvExecute), QStringList({"Non-granted", "Granted"}))
        << "a routine takes no grant option";
    // A cell marked "--" offers no state at all, not even Non-granted.
    EXPECT_TRUE(offered(Object("orders"), pvExecute).isEmpty());

    // The drop-down as the user opens it with F2 on the focused cell.
    frame->FocusCell(frame->FindRow(&Object("orders")), pvUpdate);
    QTest::keyClick(&frame->View(), Qt::Key_F2);
    Settle();
    // The box is created as a child of the viewport when editing starts, so it can be found only
    // after F2 has been handled.
    auto& box = Child<QComboBox>(*frame->View().viewport(), "cbState");
    ASSERT_EQ(box.count(), 3);
    Screenshots(page_, "grantee_grants_drop_down");
    box.setCurrentIndex(1);
    // Qt emits activated only for a choice made by the user. Setting the index from code does not,
    // so the signal is sent by hand to stand in for the click.
    emit box.activated(1);
    Settle();
    EXPECT_EQ(State(*frame, Object("orders"), pvUpdate), "Granted");
    EXPECT_EQ(db_.Rows("SELECT updateauth FROM SYS.SYSTABLEPERM"), QStringList{"Y"}) << "the catalog agrees";
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

TEST_F(Grants, ARefreshKeepsTheFocusedRowAndTheSameSubjectKeepsTheGrid) {
    const auto frame = OpenGranteePage();
    frame->FocusCell(frame->FindRow(&Object("tally")), pvExecute);
    frame->Refresh();
    // The row is looked up again after the refresh, so the test holds the focus to the object and
    // not to a fixed row number.
    EXPECT_EQ(frame->FocusedRow(), frame->FindRow(&Object("tally")));
    EXPECT_EQ(frame->FocusedPrivilege(), pvExecute);
    const QAbstractItemModel* model = frame->View().model();
    // The spy is attached after Refresh, so it counts only the resets that SetObject causes.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    frame->SetObject(&Clerk());
    EXPECT_EQ(resets.count(), 0) << "the same subject again rebuilds nothing";
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// QIcon has no comparison of its own, so icons are rendered at one size and compared as images. A
// null icon gives a null image.
QImage Picture(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

TEST_F(Grants, EveryStateAndEveryActionHasAPictureOfItsOwn) {
    EXPECT_TRUE(MenuImage(TMetaGrant::GetStateImageIndex(gsNotGranted)).isNull()) << "a cell without a grant is blank";
    // Cell, row and column actions, each with the states Granted, With Grant Option, Revoke and Deny.
    const std::vector<std::vector<int>> images = {{210, 212, 213, 211}, {214, 215, 216, 217}, {218, 221, 220, 219}};
    // Each picture is compared with all those before it, which makes 66 pairs for the twelve
    // images. The order is kept: seen[0] is image 210 and seen[1] is image 212.
    std::vector<QImage> seen;
    for (const auto& group : images) {
        for (const int image : group) {
            const QImage picture = Picture(MenuImage(image));
            ASSERT_FALSE(picture.isNull()) << image;
            for (const QImage& other : seen)
                EXPECT_NE(picture, other) << image << " looks like another picture";
            seen.push_back(picture);
        }
    }
    // A cell shows the same picture as the action that sets its state: 210 for Granted and 212 for
    // the grant option.
    EXPECT_EQ(Picture(MenuImage(TMetaGrant::GetStateImageIndex(gsGranted))), seen[0]);
    EXPECT_EQ(Picture(MenuImage(TMetaGrant::GetStateImageIndex(gsGrantOption))), seen[1]);
}

TEST_F(Grants, TheNamesStayInViewWhileThePrivilegesScroll) {
    // The page is narrowed before the frame is made, so that the columns do not fit and focusing
    // Execute has to scroll.
    page_.resize(420, 300);
    const auto frame = OpenGranteePage();
    TFixedBandView& view = frame->View();
    QTreeView& band = view.FixedBand();
    const int routine = frame->FindRow(&Object("tally"));
    frame->FocusCell(routine, pvExecute);
    Settle();
    // Without scrolling, the checks below would prove nothing, so the test stops here.
    ASSERT_GT(view.horizontalScrollBar()->value(), 0) << "the last privilege lies beyond the view";
    EXPECT_TRUE(band.isVisible());
    EXPECT_EQ(band.geometry().left(), view.frameWidth());
    EXPECT_FALSE(band.isColumnHidden(0));
    // The band shares the grid's columns but hides the privileges, of which the last column is
    // one.
    EXPECT_TRUE(band.isColumnHidden(view.model()->columnCount() - 1));
    EXPECT_EQ(band.columnWidth(0), view.columnWidth(0));
    band.header()->resizeSection(0, 150);
    EXPECT_EQ(view.columnWidth(0), 150) << "the band's header resizes the names";
    // The band is exactly as wide as the names it shows: 150 for the first column, plus the second
    // only when the grid does not hide it.
    EXPECT_EQ(band.width(), 150 + (view.isColumnHidden(1) ? 0 : view.columnWidth(1)));
    // visualRect is relative to the viewport, which the band overlaps on the left, so a smaller
    // value would put the cell behind the band.
    EXPECT_GE(view.visualRect(view.currentIndex()).left(), band.width()) << "the focused cell is not under the names";
    EXPECT_EQ(band.currentIndex(), view.currentIndex()) << "both share one focus";

    // The focused row's indicator is painted in the highlight colour at the band's left.
    const QRect cell = band.visualRect(band.currentIndex().siblingAtColumn(0));
    // The current index lies in Execute, which the band hides, so the rectangle was taken from
    // column 0 of the same row.
    const QImage picture = band.viewport()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(2, cell.center().y()), band.palette().color(QPalette::Highlight));
    Screenshots(page_, "grantee_grants_scrolled");

    frame->KindBoxes().front()->setChecked(true);
    EXPECT_TRUE(band.isRowHidden(1, {})) << "the band hides what the grid hides";
}

TEST_F(Grants, TheDescribingCellsTakeTheGridColourOfTheSettings) {
    TAppGrids& grids = *GetGUIProperties().Grids();
    // The settings outlive this test, so the old colour is kept here and put back at the end.
    const TColor before = grids.GridColor;
    grids.GridColor = clYellow;
    const auto frame = OpenGranteePage();
    // The inner index is the first top-level row and the outer one its first child, so this is the
    // name cell of an object and not of a kind.
    const QModelIndex name = frame->View().model()->index(0, 0, frame->View().model()->index(0, 0, {}));
    EXPECT_EQ(name.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
    grids.GridColor = before;
}

TEST_F(Grants, GrantAllWithGrantOptionFollowsTheFocusedColumn) {
    const auto frame = OpenGranteePage();
    // Only the first case allows the grant option: a table lacks Execute, -1 is no privilege
    // column, and a routine's Execute takes no grant option. The plain acGrantAll stays enabled in
    // all four.
    const struct {
        const char* Object;
        int Privilege;
        bool GrantOption;
    } cases[] = {
        {"orders", pvSelect, true}, {"orders", pvExecute, false}, {"orders", -1, false}, {"tally", pvExecute, false}};
    for (const auto& step : cases) {
        frame->FocusCell(frame->FindRow(&Object(step.Object)), step.Privilege);
        frame->UpdateFrameActions();
        EXPECT_EQ(frame->FrameActions().Find("acGrantAllWGO")->isEnabled(), step.GrantOption)
            << step.Object << " " << step.Privilege;
        EXPECT_TRUE(frame->FrameActions().Find("acGrantAll")->isEnabled()) << step.Object << " " << step.Privilege;
    }
}

TEST_F(Grants, ADropDownClosedWithoutAChosenStateRevokes) {
    const auto frame = OpenGranteePage();
    // Starts from a real grant, so that the revoke at the end is visible in the catalog.
    PressSpaceOn(*frame, Object("orders"), pvSelect);
    ASSERT_EQ(TableState(), "Y");
    QTest::keyClick(&frame->View(), Qt::Key_F2);
    Settle();
    auto& box = Child<QComboBox>(*frame->View().viewport(), "cbState");
    EXPECT_TRUE(box.itemIcon(0).isNull()) << "Non-granted has no picture";
    EXPECT_FALSE(box.itemIcon(1).isNull());
    // Index -1 leaves the box without a choice, and Return then commits that empty state instead
    // of cancelling the edit.
    box.setCurrentIndex(-1);
    QTest::keyClick(&box, Qt::Key_Return);
    Settle(); // the editor commits and closes
    Settle(); // then the state is written
    EXPECT_EQ(State(*frame, Object("orders"), pvSelect), "Non-granted");
    EXPECT_EQ(TableState(), "") << "the catalog holds no grant";
}

} // namespace
} // namespace morvane
