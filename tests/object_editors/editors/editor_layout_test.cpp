/*
 * Checks the layout of object editor windows: that buttons and property fields show whole, and
 * that a split dragged with the mouse comes back when the same object is edited again. The tests
 * open an editor through the fixture, bring up the part to be measured and compare widget
 * rectangles or splitter sizes. Both splitter tests share a helper that sends mouse events to a
 * handle, so the drag takes Qt's own path through the splitter. They close the first window before
 * opening the second, because the placement has to outlive it.
 */
#include "editor_support.h"
#include "metadata/tables/table.h"
#include "object_editors/editors/sql_frame.h"
#include "widgets/property_grid.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>

namespace morvane {
namespace {

class EditorLayout : public TObjectEditorTest {};

/// Whether the widget shows whole inside the window.
bool ShowsWhole(const QWidget& widget, const QWidget& window) {
    // mapTo() needs the window to be an ancestor of the widget. A widget that just touches the
    // edge from inside still counts as whole.
    const QRect inWindow(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    return widget.isVisibleTo(&window) && window.rect().contains(inWindow);
}

TEST_F(EditorLayout, ThePermissionsBarShowsItsCommandsUncut) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    Show(editor, editor.PermissionsPage());
    const QWidget& bar = *Child<QScrollArea>(editor, "sbNavBar").viewport();
    int shown = 0;
    for (const QToolButton* button : editor.findChildren<QToolButton*>()) {
        const QAction* action = button->defaultAction();
        if (!action || !action->objectName().startsWith("acGrant") || !button->isVisibleTo(&editor))
            continue;
        ++shown;
        // A button can lie within the bar and still cut its caption, so its width is held against
        // its size hint as well.
        EXPECT_GE(button->width(), button->sizeHint().width()) << action->text().toStdString();
        EXPECT_TRUE(ShowsWhole(*button, bar)) << action->text().toStdString() << " is cut at the bar's edge";
    }
    // The loop passes when no button matches, so the count proves that commands were measured.
    EXPECT_GE(shown, 3) << "the grant commands of the focused cell, row and column";
    Screenshots(area_, "object_editor_permissions");
}

TEST_F(EditorLayout, TheTriggerEditorShowsSubjectTypeAndEvents) {
    db_.Run("CREATE TRIGGER watch AFTER INSERT ON orders FOR EACH ROW BEGIN END");
    db_.Load();
    TMetaTable& orders = *db_.Table("orders");
    // The trigger was created by plain SQL, so the table's children are read again before
    // FindByName() looks for it.
    orders.RefreshChildren();
    TfmDBCompileObject& editor = Edit(*As<TMetaObject>(orders.GetTriggers()->FindByName("watch")));
    // The window leaves a maximized state first, so that the size set next takes effect.
    editor.SubWindow()->showNormal();
    editor.SubWindow()->resize(800, 600);
    Show(editor, editor.PropertiesPage());
    auto& grid = dynamic_cast<TfrmGridObjectProperties&>(*editor.PropertiesFrame()).Grid();
    for (const char* row : {"vrSubject", "vrType", "vrEvents"}) {
        ASSERT_TRUE(grid.IsRowVisible(row)) << row;
        const QWidget& field = *grid.Editor(row);
        EXPECT_TRUE(ShowsWhole(field, *grid.viewport())) << row << " lies outside the grid's view";
        EXPECT_TRUE(ShowsWhole(field, editor)) << row << " lies outside the window";
    }
    // The part scrolls at this size: it ends below a whole row, and shows none cut at its edge.
    const QRect view = grid.viewport()->rect();
    for (const QWidget* field : grid.widget()->findChildren<QWidget*>()) {
        if (!field->objectName().startsWith("vr") || !field->isVisibleTo(grid.widget()))
            continue;
        const QRect at(field->mapTo(grid.viewport(), QPoint(0, 0)), field->size());
        // A field must be wholly inside or wholly outside. In a view with rows 0 to 299, a field
        // from 290 to 309 fails, while one from 305 on passes as scrolled away.
        EXPECT_TRUE(view.contains(at) || !view.intersects(at))
            << field->objectName().toStdString() << " is cut at the edge of the part";
    }
    Screenshots(area_, "object_editor_trigger_800");
}

/// Drags the handle above the part by the distance, as the mouse does.
void DragHandleAbove(QSplitter& splitter, QWidget& part, int distance) {
    // QSplitter numbers a handle by the widget that follows it, so the part's own index gives the
    // handle above it. The part must not be the first, whose handle is hidden.
    QSplitterHandle& handle = *splitter.handle(splitter.indexOf(&part));
    const QPoint start = handle.rect().center();
    // The buttons are those held after the event: left for press and move, none for the release.
    const auto send = [&handle](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, handle.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&handle, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(0, distance), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(0, distance), Qt::NoButton);
    Settle();
}

TEST_F(EditorLayout, TheSplitKeepsItsPlacementAfterTheWindowCloses) {
    db_.Run("CREATE VIEW recent AS SELECT id, note FROM orders");
    TMetaObject& view = Loaded("recent");
    TfmDBCompileObject& first = Edit(view);
    ASSERT_NE(first.BodyFrame(), nullptr);
    auto& splitter = Child<QSplitter>(first.PropertiesPage());
    QWidget& properties = *first.PropertiesFrame();
    const int before = properties.height();
    // Moving the handle up by 40 takes height from the properties above the body.
    DragHandleAbove(splitter, *first.BodyFrame(), -40);
    const int moved = properties.height();
    ASSERT_LT(moved, before - 20) << "the drag moves the split";
    first.SubWindow()->close();
    Settle();
    // With no editor left, the next Edit() must build a new window and cannot return the old one.
    ASSERT_EQ(EditorCount(), 0);

    TfmDBCompileObject& again = Edit(view);
    EXPECT_EQ(again.PropertiesFrame()->height(), moved);
    Screenshots(area_, "compile_object_split_restored");
}

TEST_F(EditorLayout, AListBelowTheBodyThatTheUserClosedStaysClosedInTheNextWindow) {
    db_.Run("CREATE VIEW recent AS SELECT id, note FROM orders");
    TMetaObject& view = Loaded("recent");
    TfmDBCompileObject& first = Edit(view);
    ASSERT_NE(first.BodyFrame(), nullptr);
    ASSERT_NE(first.SubItemsFrame(), nullptr);
    auto& splitter = Child<QSplitter>(first.PropertiesPage());
    // The distance goes far past the end of the list, where QSplitter collapses a part to 0 and
    // does not stop at its minimum height.
    DragHandleAbove(splitter, *first.SubItemsFrame(), 1000);
    ASSERT_EQ(splitter.sizes().value(splitter.indexOf(first.SubItemsFrame())), 0) << "the drag closes the list";
    // Taken after the list has closed, so it includes the height that the body gained.
    const int body = first.BodyFrame()->height();
    first.SubWindow()->close();
    Settle();

    TfmDBCompileObject& again = Edit(view);
    const auto& reopened = Child<QSplitter>(again.PropertiesPage());
    EXPECT_EQ(reopened.sizes().value(reopened.indexOf(again.SubItemsFrame())), 0);
    EXPECT_EQ(again.BodyFrame()->height(), body);
}

} // namespace
} // namespace morvane
