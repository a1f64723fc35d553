/*
 * Follows an event from its editor to the system catalog and back. Each test creates the event
 * "nightly" by script, opens it through the fixture, changes it or leaves it alone, and compares
 * the catalog rows or the messages shown. Prompts are answered from a list that must be filled
 * before the command that raises them. Between an action and its check the tests let the window
 * system settle.
 */
#include "../editors/editor_support.h"

#include "asa/events/asa_event.h"
#include "asa/events/asa_schedule.h"
#include "object_editors/editors/sql_frame.h"
#include "widgets/action.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

// An event edited in its editor, read back from the catalog.

namespace morvane {
namespace {

class EventEditor : public TObjectEditorTest {
protected:
    TfmDBCompileObject& EditNightly() {
        // The event was created by a script behind the metadata's back, so the list is read anew
        // before the name is looked up, and deep enough to bring in what lies below each event.
        db_.Database().GetEvents()->Refresh(rfDetails | rfChildren | rfGrandChildren);
        return Edit(*As<TMetaObject>(db_.Database().GetEvents()->FindByName("nightly")));
    }

    // Gives one row for each schedule, ordered by schedule name so that two readings can be
    // compared as lists. The outer join still gives one row for an event without a schedule, with
    // its schedule columns null.
    QStringList Stored() const {
        return Catalog("SELECT e.enabled, e.location, e.event_type_id, s.sched_name, s.start_time, s.stop_time, "
                       "s.interval_amt, s.interval_units FROM SYS.SYSEVENT e LEFT JOIN SYS.SYSSCHEDULE s ON "
                       "s.event_id = e.event_id WHERE e.event_name = 'nightly' ORDER BY s.sched_name");
    }
};

TEST_F(EventEditor, AnUntouchedEventKeepsItsStateAndSchedules) {
    // The event is disabled and has two schedules of different kinds, one with an interval and one
    // with a single start time, so a default written in place of a stored value would show up in
    // the comparison.
    db_.Run("CREATE EVENT nightly SCHEDULE s1 BETWEEN '20:00' AND '22:00' EVERY 15 MINUTES DISABLE HANDLER BEGIN "
            "END\nGO\nALTER EVENT nightly ADD SCHEDULE s2 START TIME '1:00'");
    const QStringList before = Stored();
    ASSERT_EQ(before.size(), 2);
    TfmDBCompileObject& editor = EditNightly();
    EXPECT_FALSE(editor.IsModified());
    editor.SubWindow()->close();
    Settle();
    EXPECT_TRUE(dialogs_.Messages.isEmpty());
    EXPECT_EQ(Stored(), before);

    TfmDBCompileObject& again = EditNightly();
    Compile(again);
    EXPECT_EQ(Stored(), before) << "Compile sends what was there";
}

TEST_F(EventEditor, CompileAsksBeforeItOverwritesAHandlerChangedElsewhere) {
    db_.Run("CREATE EVENT nightly SCHEDULE s1 START TIME '1:00' HANDLER BEGIN END");
    const auto handler = [this] { return Catalog("SELECT source FROM SYS.SYSEVENT WHERE event_name = 'nightly'"); };
    TfmDBCompileObject& editor = EditNightly();
    ASSERT_NE(editor.BodyFrame(), nullptr);
    editor.BodyFrame()->SetText("BEGIN DECLARE mine INT; END");
    // The text is set by code and not typed, so the frame is marked as modified explicitly.
    editor.BodyFrame()->SetModified(true);
    Settle();
    // The other change is made after the editor has read the event, so the editor now holds an
    // outdated handler.
    RunElsewhere("ALTER EVENT nightly HANDLER BEGIN DECLARE theirs INT; END");
    const QStringList changed = handler();
    // The answer is queued before Compile is triggered, since the question comes up during the
    // trigger.
    dialogs_.Buttons = {"No"};
    editor.CompileAction().trigger();
    Settle();
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_TRUE(dialogs_.Messages.first().startsWith("Event 'nightly' has been changed in the database"))
        << dialogs_.Messages.first().toStdString();
    EXPECT_EQ(handler(), changed) << "No sends nothing";
    EXPECT_TRUE(editor.IsModified());

    // The first question is cleared and the same command is run again. The editor kept its text
    // after "No", so "Yes" can still write it.
    dialogs_.Messages.clear();
    dialogs_.Buttons = {"Yes"};
    editor.CompileAction().trigger();
    Settle();
    EXPECT_THAT(handler().value(0).toStdString(), testing::HasSubstr("mine")) << "Yes writes the editor's handler";
}

TEST_F(EventEditor, TheSchedulesOfferTheirCommandsInTheBar) {
    db_.Run("CREATE EVENT nightly SCHEDULE s1 START TIME '1:00' HANDLER BEGIN END");
    TfmDBCompileObject& editor = EditNightly();
    Settle();
    QStringList shown;
    // A button counts if nothing between it and the group hides it, even when the window as a
    // whole is not on screen. Buttons without an action are skipped, as they have no command text
    // to compare.
    for (const QToolButton* button : editor.SubObjectGroup()->findChildren<QToolButton*>())
        if (button->defaultAction() && button->isVisibleTo(editor.SubObjectGroup()))
            shown << button->defaultAction()->text();
    for (const char* command : {"New", "Edit", "Drop", "Refresh"})
        EXPECT_EQ(shown.filter(command).size(), 1) << command << " in " << shown.join(", ").toStdString();
}

TEST_F(EventEditor, TheRowsChosenAreTheEventsState) {
    db_.Run("CREATE EVENT nightly SCHEDULE s1 START TIME '1:00' HANDLER BEGIN END");
    TfmDBCompileObject& editor = EditNightly();
    TfrmGridObjectProperties& grid = Grid(editor);
    ASSERT_TRUE(grid.Grid().Value("vrEnabled").toBool());
    // The assertion above makes sure that the row starts as true, so a single click turns it to
    // false.
    Click(static_cast<QCheckBox&>(*grid.Grid().Editor("vrEnabled")));
    auto& location = static_cast<QComboBox&>(*grid.Grid().Editor("vrEventLocation"));
    location.setCurrentIndex(location.findText("Remote"));
    Settle();
    ASSERT_TRUE(editor.IsModified());
    Screenshots(area_, "event_editor");
    Compile(editor);
    // Sections 0 and 1 of the row are the enabled flag and the location, so "N|R" covers both
    // edits.
    EXPECT_EQ(Stored().value(0).section('|', 0, 1), "N|R");
    editor.SubWindow()->close();
    Settle();

    // The event is opened a second time after a refresh, so the values come from the database and
    // not from the closed editor.
    TfmDBCompileObject& again = EditNightly();
    EXPECT_EQ(static_cast<QComboBox&>(*Grid(again).Grid().Editor("vrEventLocation")).currentText(), "Remote");
    EXPECT_FALSE(Grid(again).Grid().Value("vrEnabled").toBool());
}

TEST_F(EventEditor, AScheduleWithoutANameIsAskedForOne) {
    db_.Run("CREATE EVENT nightly SCHEDULE s1 START TIME '1:00' HANDLER BEGIN END");
    TfmDBCompileObject& editor = EditNightly();
    // The list of schedules is brought up and the actions are updated before the command for a new
    // schedule is triggered.
    SubItems(editor, 0, nullptr);
    editor.ObjectActions().Update();
    bool stayed = false;
    DriveModal([&] { editor.SubItemAction("aAddSubItem")->trigger(); },
               [&](QWidget& dialog) {
                   Child<QLineEdit>(dialog, "edName").clear();
                   Settle();
                   Click(dialog, "OK");
                   stayed = dialog.isVisible();
                   // Cancel is needed only if the dialog refused OK. Without it the modal call
                   // would not return, and the outcome is kept in a variable to be checked
                   // afterwards.
                   if (stayed)
                       Click(dialog, "Cancel");
               });
    Settle();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(dialogs_.Messages.join(" / ").toStdString(), "Enter a name for the schedule.");
    EXPECT_EQ(Stored().size(), 1) << "no schedule went in";
}

} // namespace
} // namespace morvane
