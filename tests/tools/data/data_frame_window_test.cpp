// The grid of rows as the SQL Editor shows it: the frame bound by the result pane, not by the test.
#include "gui/frames/info_panel.h"
#include "gui/grids/data_grid/grid_frame.h"
#include "gui/grids/data_grid/grid_views.h"
#include "gui/manager/dba_form_manager.h"
#include "platform/color.h"
#include "platform/system/registry.h"
#include "settings/option_groups/dba_groups.h"
#include "settings/option_groups/dba_settings.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/data/data_frame.h"
#include "tools/sql/result_pane.h"
#include "tools/sql/sql_edit_frame.h"
#include "tools/sql/sql_editor_window.h"
#include "tools/sql/sql_tools.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>
#include <QTabBar>
#include <QTableView>
#include <QTest>

namespace morvane {
namespace {

// Each test gets a fresh database of five rows, runs a statement through Run in a real SQL Editor
// window and then inspects the data frame that the result pane built for it. One window serves a
// whole test: the first Run creates it and later ones reuse it. The display settings reached
// through Options live outside the fixture, so a test that changes them has to put them back
// itself.
class DataFrameWindow : public TGuiTest {
protected:
    DataFrameWindow() {
        db_.Database().SetAlias("Shop");
        RegisterSQLTools();
    }

    // Goes through the frame's child actions by object name. An unknown name throws instead of
    // giving null, so callers can dereference the result at once.
    static QAction* Action(TfrmData& frame, const QString& name) {
        for (QAction* action : frame.findChildren<QAction*>())
            if (action->objectName() == name)
                return action;
        throw EError("no action " + name);
    }

    // Hands out the program-wide settings by reference, not a copy: what a test assigns here is
    // seen by later tests too, which is why the assignments below are paired with a scope guard.
    static TDBAGrids& Options() { return *GetDBAOptions().GetDBAProperties()->DBAGrids(); }

    // Puts the statement in the editor, executes it and returns the frame of the active result.
    // The tests finish with one frame before they run the next statement; keep to that, because
    // nothing here promises that an earlier frame outlives a new result.
    TfrmData& Run(const QString& sql) {
        if (!window_) {
            window_ = dynamic_cast<TfmSQLEditor*>(tools_.OpenSQLEditor(db_.Database()));
            window_->resize(800, 600);
        }
        window_->GetEditor()->SetText(sql);
        window_->Execute();
        Settle();
        // A statement that failed or returned no rows leaves no frame to return, so the
        // statement's text is thrown and the test stops at the cause.
        TfrmSQLResult* pane = window_->GetEditor()->GetActiveResult();
        if (!pane || !pane->DataFrame())
            throw EError("no rows for " + sql);
        return *pane->DataFrame();
    }

    // The tests count on these numbers: five rows are above the limit of 3 that some of them set
    // for full mode, the names run in the same order as the keys, and TWO returns two rows and
    // then five. Being declared first, the database is destroyed after the form manager.
    TASATestDatabase db_{"CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(20))\nGO\n"
                         "INSERT INTO T VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd'), (5, 'e')\nGO\n"
                         "CREATE PROCEDURE TWO() BEGIN SELECT ID FROM T WHERE ID < 3; SELECT NAME FROM T; END"};
    TDBAFormManager tools_;
    // Null until the first Run, so a test has to call Run before it touches the window.
    TfmSQLEditor* window_ = nullptr;
};

TEST_F(DataFrameWindow, AStatementWithoutATableShowsItsRowsReadOnly) {
    TfrmData& frame = Run("SELECT * FROM T ORDER BY ID");
    EXPECT_EQ(frame.StatusText(0), "Records fetched: 5");
    EXPECT_FALSE(frame.GetReadOnly());
    EXPECT_EQ(Action(frame, "aEditBlob")->text(), "&Edit BLOB...");
    // No table stands behind a constant, so there is nowhere to write a change: the BLOB action
    // turns from Edit to View and Insert disappears.
    TfrmData& constants = Run("SELECT 1 AS ONE");
    EXPECT_TRUE(constants.GetReadOnly());
    EXPECT_EQ(Action(constants, "aEditBlob")->text(), "&View BLOB...");
    EXPECT_FALSE(Action(constants, "aInsert")->isVisible());
    auto* style = constants.findChild<QComboBox*>();
    ASSERT_TRUE(style);
    style->setCurrentIndex(1);
    EXPECT_TRUE(constants.IsCardView());
}

TEST_F(DataFrameWindow, TheGridHasStripesAndColoursOnlyAsTheSettingsSay) {
    // The table held the IDs 1 to 5, so ordered by ID this row comes sixth, which is row 5 of the
    // model.
    db_.Run("INSERT INTO T VALUES (6, NULL)");
    TfrmData& plain = Run("SELECT * FROM T ORDER BY ID");
    EXPECT_FALSE(plain.GetGrid().HasStripedRows());
    const QModelIndex null = plain.GetGrid().Model().index(5, plain.GetGrid().Model().ColumnOfField("NAME"));
    EXPECT_EQ(null.data(Qt::ForegroundRole).value<QColor>(), QApplication::palette().color(QPalette::PlaceholderText))
        << "the stored navy stands for the theme's grey";

    Options().StripedGrid = true;
    Options().NullColor = clRed;
    Options().GridColor = MakeColor(250, 240, 230);
    // A guard restores the settings even when an assertion leaves the test early. The values are
    // written out instead of saved beforehand, and clNavy has to stay the one that the first half
    // of this test starts from.
    const auto restore = qScopeGuard([] {
        Options().StripedGrid = false;
        Options().NullColor = clNavy;
        Options().GridColor = clWindow;
    });
    TfrmData& striped = Run("SELECT * FROM T ORDER BY ID");
    EXPECT_TRUE(striped.GetGrid().HasStripedRows());
    const QModelIndex again = striped.GetGrid().Model().index(5, striped.GetGrid().Model().ColumnOfField("NAME"));
    EXPECT_EQ(again.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(striped.GetGrid().TableView().palette().color(QPalette::Base), QColor(250, 240, 230));
    EXPECT_EQ(striped.GetGrid().TableView().palette().color(QPalette::Highlight),
              QApplication::palette().color(QPalette::Highlight))
        << "a theme colour stays the theme's";
}

// The columns of the fixed band stand in a view of their own, which is to look like the rest of the rows.
TEST_F(DataFrameWindow, AFixedColumnHasTheStripesOfTheOthers) {
    Options().StripedGrid = true;
    Options().StripesColor = clYellow;
    // The grid colour and the stripe colour differ strongly from each other and from a usual
    // theme, so a sampled pixel tells which of them painted the row.
    Options().GridColor = clLime;
    const auto restore = qScopeGuard([] {
        Options().StripedGrid = false;
        Options().StripesColor = clWindow;
        Options().GridColor = clWindow;
    });
    TfrmData& frame = Run("SELECT ID, NAME FROM T ORDER BY ID");
    window_->show();
    TfrmcxGrid& grid = frame.GetGrid();
    const int name = grid.Model().ColumnOfField("NAME");
    const int id = grid.Model().ColumnOfField("ID");
    // Fixing NAME moves it to the view returned by FixedView, while ID stays in the main view.
    grid.SetColumnFixed(name, true);
    Settle();
    TBandedTableView& view = grid.TableView();
    const QImage picture = view.grab().toImage();
    // The cell's rectangle is in the coordinates of its own viewport, but the picture was taken of
    // the whole view. mapTo translates between them, which works for the fixed view because it
    // lies inside the main one. The point sampled is three pixels in from the top right corner,
    // off the cell's edge.
    const auto background = [&](QTableView& part, int row, int column) {
        const QRect cell = part.visualRect(grid.Model().index(row, column));
        return picture.pixelColor(part.viewport()->mapTo(&view, cell.topRight() + QPoint(-3, 3)));
    };
    for (int row = 0; row < 2; ++row) {
        // Row 0 has the plain grid colour and row 1 the stripe, so two rows cover both cases.
        EXPECT_EQ(background(view, row, id), row == 0 ? QColor(Qt::green) : QColor(Qt::yellow)) << row;
        EXPECT_EQ(background(view.FixedView(), row, name), background(view, row, id)) << row;
    }
    Screenshots(*window_, "data_grid_fixed_column_striped");
}

TEST_F(DataFrameWindow, TheSimpleModeHintShowsAllItsLinksInASmallWindow) {
    const int limit = Options().MaxRowCountForFullMode;
    // Five rows exceed a limit of three, which puts the grid in simple mode.
    Options().MaxRowCountForFullMode = 3;
    const auto restore = qScopeGuard([limit] { Options().MaxRowCountForFullMode = limit; });
    TfrmData& frame = Run("SELECT * FROM T");
    ASSERT_TRUE(frame.IsSimpleModeHintShown());
    for (const QSize size : {QSize(800, 600), QSize(1280, 800)}) {
        window_->resize(size);
        ShowActive(*window_);
        const auto* text = frame.SimpleModeHint().findChild<QLabel*>();
        ASSERT_TRUE(text);
        // heightForWidth gives the height that the wrapped text needs at the label's present
        // width. A smaller label would cut off its last lines, and the narrower window is where
        // the text wraps most.
        EXPECT_GE(text->height(), text->heightForWidth(text->width())) << "cut at " << size.width();
        Screenshots(*window_, QString("sql_editor_simple_mode_%1").arg(size.width()));
    }
}

// Simple mode does not sort: a click on a header leaves its rows, and the header shows no order they lack.
TEST_F(DataFrameWindow, AHeaderClickInSimpleModeShowsNoOrder) {
    const int limit = Options().MaxRowCountForFullMode;
    Options().MaxRowCountForFullMode = 3;
    const auto restore = qScopeGuard([limit] { Options().MaxRowCountForFullMode = limit; });
    // Descending names begin with 'e', the row whose ID is 5. A sort by ID would bring 1 to the
    // top, so the first row shows whether the click sorted anything.
    TfrmData& frame = Run("SELECT * FROM T ORDER BY NAME DESC");
    ShowActive(*window_);
    TfrmcxGrid& grid = frame.GetGrid();
    ASSERT_TRUE(grid.IsGridMode());
    TGridHeader& header = grid.TableView().Header();
    const int id = grid.Model().ColumnOfField("ID");
    // Clicks eight pixels into the ID section at half height, in viewport coordinates, so that a
    // scrolled header would still be hit in the right place.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(id) + 8, header.height() / 2));
    Settle();
    // Qt uses -1 for a header without a sort indicator.
    EXPECT_EQ(header.sortIndicatorSection(), -1);
    EXPECT_EQ(grid.Model().index(0, id).data().toString(), "5");
}

TEST_F(DataFrameWindow, EachResultOfAProcedureHasItsTab) {
    TfrmData& frame = Run("CALL TWO()");
    ASSERT_EQ(frame.RecordsetTabs().count(), 2);
    EXPECT_FALSE(frame.RecordsetTabs().isHidden());
    EXPECT_EQ(frame.RecordsetTabs().tabText(0), "Recordset 1");
    EXPECT_EQ(frame.RecordsetTabs().tabText(1), "Recordset 2");
    for (const QSize size : {QSize(800, 600), QSize(1280, 1000)}) {
        window_->resize(size);
        ShowActive(*window_);
        // A layout short of space could squeeze the tab bar, so its height is compared with the
        // least it asks for at both window sizes.
        EXPECT_GE(frame.RecordsetTabs().height(), frame.RecordsetTabs().minimumSizeHint().height()) << size.width();
        EXPECT_GT(frame.RecordsetTabs().height(), 0);
        Screenshots(*window_, QString("sql_editor_recordsets_%1").arg(size.width()));
    }
    EXPECT_EQ(frame.StatusText(0), "Records fetched: 2");
    // The first recordset has the two rows with an ID below 3 and the second has all five names,
    // so the status text proves which one is shown. The grid has to follow the switch as well, or
    // it would edit the wrong recordset.
    frame.RecordsetTabs().setCurrentIndex(1);
    EXPECT_EQ(frame.StatusText(0), "Records fetched: 5");
    EXPECT_EQ(frame.GetGrid().GetDataSet(), frame.GetCurrentRecordset());
}

TEST_F(DataFrameWindow, ARefusedChangeIsShownOnceAndLeftForTheUserToMend) {
    TfrmData& frame = Run("SELECT * FROM T ORDER BY ID");
    auto& view = frame.GetGrid().TableView();
    frame.GetGrid().FocusCell(0, 0);
    const QModelIndex index = view.currentIndex();
    view.edit(index);
    QWidget* editor = view.indexWidget(index);
    ASSERT_TRUE(editor);
    // Selecting everything first makes the typed 2 replace the old 1 and not extend it to 12. Key
    // 2 already belongs to the second row, so the database has to refuse it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "2");
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    // Leaving the row posts it.
    frame.GetGrid().FocusCell(1, 0);
    Settle();
    // The row keeps what was typed, still being edited, so that the user can mend it or cancel.
    EXPECT_EQ(view.model()->index(0, 0).data().toString(), "2");
    EXPECT_TRUE(frame.GetDataset()->DataSet().IsEditing());
    ASSERT_EQ(dialogs_.Messages.size(), 1) << dialogs_.Messages.join("|").toStdString();
    EXPECT_TRUE(dialogs_.Messages[0].contains("not unique")) << dialogs_.Messages[0].toStdString();
    // Read from the table and not from the grid, which still shows the refused 2.
    EXPECT_EQ(db_.Rows("SELECT ID FROM T ORDER BY ID"), QStringList({"1", "2", "3", "4", "5"}));
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// The rows are sorted by several columns, and each of them shows its arrow, in its own direction.
TEST_F(DataFrameWindow, EachSortedColumnShowsItsArrow) {
    TfrmData& frame = Run("SELECT ID, NAME FROM T");
    window_->show();
    TfrmcxGrid& grid = frame.GetGrid();
    TGridHeader& header = grid.TableView().Header();
    // Cuts out the strip of 14 pixels left of the filter button, where the arrow is drawn. A
    // section at 100 that is 120 wide, with a button of 16, gives right = 204 and the strip from
    // 190 to 203. Pictures taken before and after a sort can then be compared directly.
    const auto mark = [&](int column) {
        Settle();
        const QImage picture = header.grab().toImage();
        const int right =
            header.sectionViewportPosition(column) + header.sectionSize(column) - header.FilterButtonWidth();
        return picture.copy(QRect(right - 14, 0, 14, header.height()));
    };
    const int id = grid.Model().ColumnOfField("ID");
    const int name = grid.Model().ColumnOfField("NAME");
    const QImage plainId = mark(id);
    const QImage plainName = mark(name);
    grid.SortByColumn(id, Qt::AscendingOrder);
    // The last argument adds the column to the present order; without it NAME would replace ID as
    // the only sorted column.
    grid.SortByColumn(name, Qt::DescendingOrder, true);
    EXPECT_NE(mark(id), plainId);
    EXPECT_NE(mark(name), plainName) << "the second column shows its arrow too";
    const QImage down = mark(name);
    const QImage up = mark(id);
    grid.SortByColumn(name, Qt::AscendingOrder, true);
    EXPECT_NE(mark(name), down) << "each arrow shows its own direction";
    // Turning the second column round must leave the first one's arrow pixel for pixel as it was.
    EXPECT_EQ(mark(id), up);
    Screenshots(*window_, "grid_sorted_by_two_columns");
}

// A light stripe in the dark scheme left the captions unreadable: the header keeps the scheme's own colours.
TEST_F(DataFrameWindow, StripedRowsLeaveTheHeaderInTheSchemesColours) {
    Options().StripedGrid = true;
    Options().StripesColor = MakeColor(255, 255, 160);
    // The loop switches the appearance scheme too, so the guard brings back the active one along
    // with the stripe settings.
    const auto restore = qScopeGuard([] {
        Options().StripedGrid = false;
        Options().StripesColor = clWindow;
        ApplyActiveAppearanceScheme();
    });
    for (const int scheme : {0, 1}) {
        ApplyAppearanceScheme(*GetGUIOptions().Appearance()->Schemes()->GetItem(scheme));
        TfrmData& frame = Run("SELECT ID, NAME FROM T");
        window_->show();
        Settle();
        TGridHeader& header = frame.GetGrid().TableView().Header();
        const QImage picture = header.grab().toImage();
        // Samples near the lower left corner of the first section, away from the caption's
        // letters.
        const QColor face = picture.pixelColor(header.sectionViewportPosition(0) + 3, header.height() - 4);
        const QColor button = header.palette().color(QPalette::Button);
        // Sums the differences of the three channels: (255, 255, 160) and (240, 240, 240) are 15 +
        // 15 + 80 = 110 apart.
        const auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        // Asks only which colour the face is nearer to, because a style may shade the button
        // colour and an exact match would then fail.
        EXPECT_LT(distance(face, button), distance(face, QColor(255, 255, 160)))
            << "scheme " << scheme << ": " << face.name().toStdString() << " against " << button.name().toStdString();
    }
    ApplyActiveAppearanceScheme();
    Screenshots(*window_, "grid_striped_header");
}

} // namespace
} // namespace morvane
