/*
 * Drives the ASA property frames, dialogs and drop-down pickers against a connected database and
 * checks which rows take input, what the edited object holds and which SQL comes out. A typical
 * test creates objects by SQL, loads their metadata, opens a frame on one of them, changes rows
 * through their editors and calls ApplyToObject, which carries the input from the frame to the
 * object. Reaching the database is a further step, proved where needed by reconnecting and looking
 * the object up again. Modal dialogs run through DriveModal, which takes one callback that opens
 * the dialog and one that operates it.
 */
#include "asa/database/asa_database.h"
#include "asa/database/asa_name_space.h"
#include "asa/events/asa_event.h"
#include "asa/events/asa_schedule.h"
#include "asa/remote/asa_remote_server.h"
#include "asa/routines/asa_routine.h"
#include "asa/tables/asa_field.h"
#include "asa/tables/asa_trigger.h"
#include "editor/sql/sql_edit.h"
#include "gui/common/help.h"
#include "gui/frames/titles.h"
#include "metadata/database/name_space.h"
#include "metadata/database/process.h"
#include "metadata/routines/parameter.h"
#include "metadata/schema/generator.h"
#include "metadata/tables/table.h"
#include "object_editors/asa/asa_add_field.h"
#include "object_editors/asa/asa_database_properties.h"
#include "object_editors/asa/asa_event_properties.h"
#include "object_editors/asa/asa_properties_factory.h"
#include "object_editors/asa/asa_small_frames.h"
#include "object_editors/asa/asa_table_frames.h"
#include "object_editors/asa/asa_trigger_properties.h"
#include "object_editors/properties/data_type_editor.h"
#include "object_editors/properties/field_properties.h"
#include "object_editors/properties/process_properties.h"
#include "object_editors/properties/properties_support.h"
#include "widgets/edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace morvane {
namespace {

class ASAFrames : public TPropertyFrameTest {
protected:
    // The factories have to be registered before a test asks forms_ for a frame, because the tests
    // expect the concrete ASA frame classes. The derived fixtures inherit this step.
    void SetUp() override { TASAObjectPropertiesFactory::Register(forms_.Factories); }

    // Refreshes the children of orders on each call, so that a trigger just created by SQL is
    // found. The trigger watch must exist by then, because the lookup result is dereferenced
    // directly. After a reconnect, call this again instead of using an earlier reference.
    TASACustomTrigger& Trigger() const {
        TMetaTable& table = *db_.Table("orders");
        table.RefreshChildren();
        return *As<TASACustomTrigger>(table.GetTriggers()->FindByName("watch"));
    }

    /// Ticks or clears an item of a check-list row, as its drop-down does.
    static void TickEvent(TfrmGridObjectProperties& frame, const QString& event, bool on) {
        // The cast relies on the vrEvents editor being a tool button whose menu holds one
        // checkable action for an event.
        auto& button = static_cast<QToolButton&>(*frame.Grid().Editor("vrEvents"));
        for (QAction* action : button.menu()->actions()) {
            // The caption has to match exactly; one that fits no action leaves the row as it is,
            // without an error. setChecked sets a state and does not flip it, so asking for the
            // state that an action already has emits no toggled signal.
            if (action->text() == event)
                action->setChecked(on);
        }
        Settle();
    }

    // Picks an item of a combo box row by its text. findText gives -1 for an item that is not
    // offered, and setting that index clears the selection, so a misspelt item appears as an empty
    // row and not as an error.
    static void Choose(TfrmGridObjectProperties& frame, const QString& row, const QString& item) {
        auto& box = static_cast<QComboBox&>(*frame.Grid().Editor(row));
        box.setCurrentIndex(box.findText(item));
        Settle();
    }
};

// Takes one column list through all its stages: read from the catalog, extended in the picker,
// kept while events are ticked and cleared, applied to the trigger and read back after a
// reconnect.
TEST_F(ASAFrames, TheUpdateOfListSurvivesAChangeOfEvents) {
    db_.Run("CREATE TRIGGER watch AFTER UPDATE OF note ON orders REFERENCING NEW AS fresh FOR EACH ROW BEGIN END");
    TASACustomTrigger& trigger = Trigger();
    const auto frame = OpenFrame<TfrmASATriggerProperties>(trigger);
    EXPECT_EQ(Text(*frame, "vrUpdateOfFields"), "note");
    EXPECT_EQ(Text(*frame, "vrNewName"), "fresh");
    EXPECT_TRUE(frame->Grid().IsRowEnabled("vrUpdateOfFields"));

    // EditUpdateColumns opens a modal picker, so the picker has to be operated from the second
    // callback while the first is still running.
    DriveModal(
        [&] { frame->EditUpdateColumns(); },
        [](QWidget& picker) {
            // front() needs a match, so amount must be a column of orders that is not chosen yet.
            // Only note is chosen at this point, and moving amount over appends it, which gives
            // "note, amount".
            Child<QTreeWidget>(picker, "tlItems").findItems("amount", Qt::MatchExactly).front()->setSelected(true);
            Click(picker, "bToRight");
            Click(picker, "OK");
        });
    EXPECT_EQ(Text(*frame, "vrUpdateOfFields"), "note, amount");
    EXPECT_EQ(trigger.GetHeader().UpdateColumns, QStringList{"note"}) << "the dialog writes the working copy only";

    // The events change while the list already holds two columns. A frame that rebuilt the list
    // from the trigger would fall back to "note", since the trigger itself has not been written
    // yet.
    TickEvent(*frame, "Insert", true);
    EXPECT_EQ(Text(*frame, "vrUpdateOfFields"), "note, amount");
    TickEvent(*frame, "Insert", false);
    EXPECT_EQ(Text(*frame, "vrUpdateOfFields"), "note, amount");
    TickEvent(*frame, "Update Fields", true);
    EXPECT_EQ(Text(*frame, "vrUpdateOfFields"), "note, amount");
    Screenshots(*frame, "trigger_properties");

    // ApplyToObject moves the working copy into the trigger, and ApplyObject then takes the change
    // to the database. Reconnecting and calling Trigger() again make the last check read the
    // catalog and not the object edited above.
    frame->ApplyToObject();
    forms_.GetBehaviourManager().ApplyObject(trigger);
    db_.Reconnect();
    EXPECT_EQ(Trigger().GetHeader().UpdateColumns, QStringList({"note", "amount"}));
}

TEST_F(ASAFrames, TheTriggerRowsFollowTheWorkingCopy) {
    db_.Run("CREATE TRIGGER watch BEFORE INSERT ON orders FOR EACH ROW BEGIN END");
    const auto frame = OpenFrame<TfrmASATriggerProperties>(Trigger());
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrUpdateOfFields"));
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrRemoteName"));
    // The trigger was created as BEFORE, so the After found next can only come from the change of
    // subject. Statement also closes the timing row, and going back to Row opens it again.
    Choose(*frame, "vrSubject", "Statement");
    EXPECT_EQ(frame->Mediator().GetTimingText(), "After");
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrType"));
    Choose(*frame, "vrSubject", "Row");
    EXPECT_TRUE(frame->Grid().IsRowEnabled("vrType"));
    TickEvent(*frame, "Update Fields", true);
    // The names are typed with stray blanks, and the header is read only after one more change of
    // events. The two names must therefore come out trimmed and also survive that change.
    TypeInto(*frame->Grid().Editor("vrUpdateOfFields"), " note ,  amount ");
    TickEvent(*frame, "Insert", false);
    EXPECT_EQ(frame->Mediator().Header().UpdateColumns, QStringList({"note", "amount"})) << "names are kept trimmed";
    // Insert was cleared just before, so this takes away the last event and leaves the trigger
    // without any, which makes the input incomplete.
    TickEvent(*frame, "Update Fields", false);
    EXPECT_FALSE(frame->IsInputComplete()) << "a trigger needs an event";
}

// Adds a database object that the fixture owns, separate from the connected one behind db_.
// GoogleTest builds a fixture for each test, so each test starts with a fresh object, while
// repeated calls of NewDatabase() within a test give the same one. That lets a test apply one
// frame and open a second on the result.
class ASADatabaseFrame : public ASAFrames {
protected:
    TOwned<TMetaDatabase> new_ = db_.Manager().CreateDatabase();
    TASADatabase& NewDatabase() const { return *As<TASADatabase>(new_.get()); }
};

TEST_F(ASADatabaseFrame, StrongEncryptionWritesItsClauseWithTheKey) {
    NewDatabase().SetName("/tmp/sales.db");
    const auto frame = OpenFrame<TfrmASADatabaseProperties>(NewDatabase());
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrEncKey"));
    Choose(*frame, "vrEncryptionType", "Strong");
    // Choosing Strong opens the key row but also makes a key compulsory. The frame is invalid from
    // here until the key and its confirmation have both been typed and agree.
    EXPECT_TRUE(frame->Grid().IsRowEnabled("vrEncKey"));
    EXPECT_FALSE(frame->IsValid()) << "strong encryption without a key is refused";
    TypeInto(*frame->Grid().Editor("vrEncKey"), "s3cret");
    TypeInto(*frame->Grid().Editor("vrEncKeyConfirm"), "s3cret");
    EXPECT_EQ(static_cast<QLineEdit&>(*frame->Grid().Editor("vrEncKey")).echoMode(), QLineEdit::Password);
    EXPECT_TRUE(frame->IsValid());
    Screenshots(*frame, "database_properties");
    frame->ApplyToObject();
    EXPECT_TRUE(NewDatabase().GenerateScript().contains("ENCRYPTED TABLE KEY 's3cret' ALGORITHM 'AES'"))
        << NewDatabase().GenerateScript().toStdString();

    // The second frame is built from the object alone, which by now holds the key, as the script
    // above shows. The blank row therefore means that the stored key is deliberately not loaded
    // into the editor.
    const auto again = OpenFrame<TfrmASADatabaseProperties>(NewDatabase());
    EXPECT_EQ(Text(*again, "vrEncKey"), "") << "a key is never shown again";
}

TEST_F(ASADatabaseFrame, AlgorithmAndTargetShowOnlyWhileTheTypeUsesThem) {
    NewDatabase().SetName("/tmp/sales.db");
    const auto frame = OpenFrame<TfrmASADatabaseProperties>(NewDatabase());
    // Reads the text that the combo box displays and not a stored value, because a choice that is
    // out of use has to vanish from view without being lost.
    const auto shown = [&](const char* row) {
        return static_cast<QComboBox&>(*frame->Grid().Editor(row)).currentText();
    };
    EXPECT_EQ(shown("vrEncAlgorithm"), "");
    EXPECT_EQ(shown("vrEncriptionTarget"), "");
    Choose(*frame, "vrEncryptionType", "Simple");
    EXPECT_EQ(shown("vrEncAlgorithm"), "") << "simple encryption has no algorithm";
    EXPECT_EQ(shown("vrEncriptionTarget"), "Selected tables");
    Choose(*frame, "vrEncryptionType", "Strong");
    EXPECT_EQ(shown("vrEncAlgorithm"), "AES");
    // The target is changed from "Selected tables" to "Whole Database" under Strong, disappears
    // under Off and has to return under Simple. A frame that reset the target together with the
    // type would show "Selected tables" at the end.
    Choose(*frame, "vrEncriptionTarget", "Whole Database");
    Choose(*frame, "vrEncryptionType", "Off");
    EXPECT_EQ(shown("vrEncAlgorithm"), "");
    EXPECT_EQ(shown("vrEncriptionTarget"), "");
    Choose(*frame, "vrEncryptionType", "Simple");
    EXPECT_EQ(shown("vrEncriptionTarget"), "Whole Database") << "the choice comes back with the type";
}

TEST_F(ASADatabaseFrame, DifferingConfirmationsAreRefused) {
    const auto frame = OpenFrame<TfrmASADatabaseProperties>(NewDatabase());
    Choose(*frame, "vrEncryptionType", "Strong");
    TypeInto(*frame->Grid().Editor("vrEncKey"), "s3cret");
    TypeInto(*frame->Grid().Editor("vrEncKeyConfirm"), "secret");
    EXPECT_FALSE(frame->IsValid());
    // The frame already says Strong here, so finding Off on the object afterwards shows that the
    // refusal comes before the encryption type is written.
    EXPECT_THROW(frame->ApplyToObject(), EError);
    EXPECT_EQ(NewDatabase().Options.EncryptionType, TASAEncryptionType::Off);

    // The differing keys typed above stop counting once the type is Off: the last check of this
    // test accepts the frame although neither key row has been typed again.
    Choose(*frame, "vrEncryptionType", "Off");
    for (const char* row : {"vrEncAlgorithm", "vrEncKey", "vrEncriptionTarget"})
        EXPECT_FALSE(frame->Grid().IsRowEnabled(row)) << row;
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrMirrorTransactionLog"));
    TypeInto(*frame->Grid().Editor("vrTransactionLog"), "sales.log");
    EXPECT_TRUE(frame->Grid().IsRowEnabled("vrMirrorTransactionLog")) << "a mirror needs a log";
    // The password row depends on the user name as the mirror row depends on the log name: it
    // opens only once the other row has text. The password then follows the rule of the key, so
    // "a" alone is refused and "a" typed twice is accepted.
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrDBAPassword"));
    TypeInto(*frame->Grid().Editor("vrDBAUserName"), "owner");
    EXPECT_TRUE(frame->Grid().IsRowEnabled("vrDBAPassword"));
    TypeInto(*frame->Grid().Editor("vrDBAPassword"), "a");
    EXPECT_FALSE(frame->IsValid());
    TypeInto(*frame->Grid().Editor("vrDBAPasswordConfirm"), "a");
    EXPECT_TRUE(frame->IsValid());
}

TEST_F(ASADatabaseFrame, AnExistingDatabaseIsShownOnlyAlsoWhileDisconnected) {
    // The connected pass has to come first, because the second pass disconnects and nothing in the
    // loop connects again.
    for (const bool connected : {true, false}) {
        if (!connected)
            db_.Database().Disconnect();
        const auto frame = OpenFrame<TfrmASADatabaseProperties>(db_.Database());
        // Taken before the frame is touched, as the value to compare with after applying.
        const int pageSize = As<TASADatabase>(&db_.Database())->Options.PageSize;
        EXPECT_TRUE(frame->Grid().VisibleEditableRows().empty()) << connected;
        EXPECT_FALSE(frame->Grid().IsRowVisible("vrEncKey"));
        EXPECT_FALSE(frame->Grid().IsRowVisible("vrDBAUserName"));
        // No row takes input here, so the value is set through the grid, past the editor.
        // ApplyToObject must leave an existing database alone even when a row holds a different
        // value.
        frame->Grid().SetValue("vrPageSize", 3);
        frame->ApplyToObject();
        EXPECT_EQ(As<TASADatabase>(&db_.Database())->Options.PageSize, pageSize) << "the file keeps its page size";
    }
}

TEST_F(ASADatabaseFrame, AReopenedNewDatabaseIsAcceptedUnchangedAndKeepsItsKey) {
    NewDatabase().SetName("/tmp/sales.db");
    {
        // The enclosing block destroys this frame before the next one opens, so the second frame
        // can draw only on what ApplyToObject left in the object.
        const auto frame = OpenFrame<TfrmASADatabaseProperties>(NewDatabase());
        Choose(*frame, "vrEncryptionType", "Strong");
        TypeInto(*frame->Grid().Editor("vrEncKey"), "s3cret");
        TypeInto(*frame->Grid().Editor("vrEncKeyConfirm"), "s3cret");
        frame->ApplyToObject();
    }
    const auto again = OpenFrame<TfrmASADatabaseProperties>(NewDatabase());
    // The key rows open blank although the object holds a key, so blank has to mean unchanged. If
    // blank were taken as input, the frame would be refused for want of a key, or applying it
    // would wipe 's3cret'. Typing in the key row ends this state, and the confirmation counts
    // again.
    EXPECT_TRUE(again->IsValid()) << again->TitleFrame()->Description().toStdString();
    EXPECT_NO_THROW(again->ApplyToObject());
    EXPECT_TRUE(NewDatabase().GenerateScript().contains("KEY 's3cret'")) << "the key stays";
    TypeInto(*again->Grid().Editor("vrEncKey"), "other");
    EXPECT_FALSE(again->IsValid()) << "a new key is typed twice";
}

TEST_F(ASADatabaseFrame, AReopenedNewDatabaseKeepsItsDAVPasswordUnchanged) {
    NewDatabase().SetName("/tmp/sales.db");
    {
        const auto frame = OpenFrame<TfrmASADatabaseProperties>(NewDatabase());
        TypeInto(*frame->Grid().Editor("vrDBAUserName"), "owner");
        // The quote inside the password also tests the escaping: p'w has to reach the script with
        // its quote doubled, as 'p''w'.
        TypeInto(*frame->Grid().Editor("vrDBAPassword"), "p'w");
        TypeInto(*frame->Grid().Editor("vrDBAPasswordConfirm"), "p'w");
        frame->ApplyToObject();
    }
    const auto again = OpenFrame<TfrmASADatabaseProperties>(NewDatabase());
    // The password follows the rule of the encryption key: rows left blank keep the stored value,
    // and the first text typed into the password row calls for a confirmation.
    EXPECT_TRUE(again->IsValid()) << again->TitleFrame()->Description().toStdString();
    EXPECT_NO_THROW(again->ApplyToObject());
    EXPECT_TRUE(NewDatabase().GenerateScript().contains("DBA USER 'owner'\r\n  DBA PASSWORD 'p''w'"))
        << NewDatabase().GenerateScript().toStdString();
    TypeInto(*again->Grid().Editor("vrDBAPassword"), "other");
    EXPECT_FALSE(again->IsValid()) << "a new password is typed twice";
}

TEST_F(ASADatabaseFrame, AUCACollationTakesTheEncodingTyped) {
    NewDatabase().SetName("/tmp/sales.db");
    const auto frame = OpenFrame<TfrmASADatabaseProperties>(NewDatabase());
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrEncoding"));
    Choose(*frame, "vrCharCollation", "Standard default UCA collation");
    // ASSERT ends the test here if the row is still closed, so nothing is typed into an editor
    // that the collation did not open.
    ASSERT_TRUE(frame->Grid().IsRowEnabled("vrEncoding"));
    TypeInto(*frame->Grid().Editor("vrEncoding"), "UTF-8");
    Screenshots(*frame, "database_properties_uca");
    frame->ApplyToObject();
    // The expected text fixes the layout as well as the values: ENCODING follows COLLATION
    // directly, on a line of its own, after CR LF and an indent of two spaces.
    EXPECT_TRUE(NewDatabase().GenerateScript().contains("COLLATION 'UCA'\r\n  ENCODING 'UTF-8'"))
        << NewDatabase().GenerateScript().toStdString();
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

class ASAFactory : public ASAFrames {
protected:
    // Loads the data containers, refreshes the generators by class in a step of their own and then
    // looks the name up. The caller does not own the object. Create it by SQL before calling this,
    // or the lookup finds nothing.
    TMetaObject& Loaded(const QString& name) const {
        TMetaDatabase& database = db_.Database();
        database.LoadDataContainers(rfDetails | rfChildren);
        database.RefreshListsOfClasses({TMetaGenerator::StaticClass()}, rfDetails | rfChildren);
        TMetaObject* object = database.FindObject(name);
        // Throwing names the missing object and ends the test. GoogleTest's fatal assertions
        // cannot be used here, because they return without a value and this function has to return
        // a reference.
        if (!object)
            throw EError("Not loaded: " + name);
        return *object;
    }
};

TEST_F(ASAFactory, EachKindGetsItsFrame) {
    db_.Run("CREATE VIEW plain AS SELECT id FROM orders\nGO\nCREATE MATERIALIZED VIEW stored AS SELECT id FROM orders\n"
            "GO\nCREATE SEQUENCE counter");
    const auto frameOf = [this](const QString& name) {
        // Without a parent widget the unique_ptr is the only owner. The frame is returned as the
        // general base class, so the casts below prove which concrete class the factory chose;
        // another class gives null and fails the check.
        std::unique_ptr<TfrmCustomObjectProperties> frame(forms_.CreateObjectPropertiesFrame(Loaded(name), nullptr));
        frame->resize(800, 600);
        Screenshots(*frame, name + "_properties");
        return frame;
    };
    EXPECT_TRUE(dynamic_cast<TfrmASAViewProperties*>(frameOf("plain").get()));
    EXPECT_TRUE(dynamic_cast<TfrmASAMViewProperties*>(frameOf("stored").get()));
    EXPECT_TRUE(dynamic_cast<TfrmASAGeneratorProperties*>(frameOf("counter").get()));
    EXPECT_TRUE(dynamic_cast<TfrmASATableProperties*>(frameOf("orders").get()));
}

TEST_F(ASAFactory, AnEmptyCacheSizeMeansNoCache) {
    db_.Run("CREATE SEQUENCE counter CACHE 20");
    auto& sequence = *As<TMetaGenerator>(&Loaded("counter"));
    const auto frame = OpenFrame<TfrmASAGeneratorProperties>(sequence);
    EXPECT_EQ(Text(*frame, "vrCacheSize"), "20");
    // Clears the 20 that the frame read from the catalog. Applying the blank row has to set the
    // NoCache flag, which the change script then writes as NO CACHE.
    TypeInto(*frame->Grid().Editor("vrCacheSize"), "");
    frame->ApplyToObject();
    EXPECT_TRUE(sequence.GetNoCache());
    EXPECT_TRUE(sequence.GetChangeScript().contains("NO CACHE")) << sequence.GetChangeScript().toStdString();
    Screenshots(*frame, "sequence_properties");
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

TEST_F(ASAFrames, AnIndexOffersNullsNotDistinctOnlyWhileUnique) {
    db_.Run("CREATE INDEX ix_note ON orders (note)");
    // The reconnect comes before the lookup, so that the index list is read with ix_note in it.
    db_.Reconnect();
    const auto frame = OpenFrame<TfrmASAIndexProperties>(*db_.Table("orders")->GetIndexes()->FindByName("ix_note"));
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrNullsNotDistinct"));
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrTablespace")) << "the dbspace of an existing index is shown only";
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrPrimary")) << "the table has its primary key already";
    Click(*frame->Grid().Editor("vrUnique"));
    EXPECT_TRUE(frame->Grid().IsRowEnabled("vrNullsNotDistinct"));
    // Sets the dependent flag while Unique is on and then clears Unique. The check that follows
    // reads the value and not the enabled state, because a closed row could still hold true.
    Click(*frame->Grid().Editor("vrNullsNotDistinct"));
    Click(*frame->Grid().Editor("vrUnique"));
    EXPECT_FALSE(frame->Grid().Value("vrNullsNotDistinct").toBool()) << "clearing Unique clears it";
    Screenshots(*frame, "asa_index_properties");
}

TEST_F(ASAFrames, APrimaryKeyIndexExcludesBothUniqueFlags) {
    // memo is created without a primary key, because the Primary row is closed on a table that
    // already has one, as the test on orders shows.
    db_.Run("CREATE TABLE memo (n INT NOT NULL)");
    db_.Reconnect();
    TNvObject& index = *db_.Table("memo")->GetIndexes()->AddNew();
    index.SetName("pk_memo");
    const auto frame = OpenFrame<TfrmASAIndexProperties>(index);
    // Unique is ticked first so that ticking Primary has something to clear. Afterwards both
    // unique rows have to be false and closed to input.
    Click(*frame->Grid().Editor("vrUnique"));
    Click(*frame->Grid().Editor("vrPrimary"));
    for (const char* row : {"vrUnique", "vrUniqueConstraint"}) {
        EXPECT_FALSE(frame->Grid().Value(row).toBool()) << row;
        EXPECT_FALSE(frame->Grid().IsRowEnabled(row)) << row;
    }
}

TEST_F(ASAFrames, AForeignKeyShowsItsMatchTypeAndNullability) {
    db_.Run("CREATE TABLE lines (id INT PRIMARY KEY, order_id INT NOT NULL, "
            "CONSTRAINT fk_order FOREIGN KEY (order_id) REFERENCES orders (id))");
    db_.Reconnect();
    const auto frame =
        OpenFrame<TfrmASAForeignKeyProperties>(*db_.Table("lines")->GetForeignKeys()->FindByName("fk_order"));
    // The key joins lines.order_id to orders.id, so the differing names show that each row reads
    // its own side of the key.
    EXPECT_EQ(Text(*frame, "vrColumns"), "order_id");
    EXPECT_EQ(Text(*frame, "vrForeignColumns"), "id");
    EXPECT_TRUE(frame->Grid().HasRow("vrMatchType"));
    EXPECT_TRUE(frame->IsValid());
    Screenshots(*frame, "asa_foreign_key_properties");
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

class ASAEvents : public ASAFrames {
protected:
    // Refreshes the events down to their grandchildren on each call, which brings in the schedules
    // as well. The event nightly must already exist. Tests call this again after a change to see
    // the current state.
    TASAEvent& Event() const {
        db_.Database().GetEvents()->Refresh(rfDetails | rfChildren | rfGrandChildren);
        return *As<TASAEvent>(db_.Database().GetEvents()->FindByName("nightly"));
    }
};

TEST_F(ASAEvents, TheEventFrameShowsLocationTypeAndState) {
    db_.Run("CREATE EVENT nightly SCHEDULE s1 START TIME '1:00' DISABLE HANDLER BEGIN END");
    TASAEvent& event = Event();
    const auto frame = OpenFrame<TfrmASAEventProperties>(event);
    EXPECT_FALSE(frame->Grid().Value("vrEnabled").toBool());
    EXPECT_EQ(static_cast<QComboBox&>(*frame->Grid().Editor("vrEventType")).currentText(), "")
        << "a scheduled event has no system event";
    // The event was created with DISABLE, so one click enables it. The word DISABLE does not
    // contain ENABLE, so the check on the change script cannot pass because of the old state.
    Click(*frame->Grid().Editor("vrEnabled"));
    frame->ApplyToObject();
    EXPECT_TRUE(event.GetChangeScript().contains("ENABLE")) << event.GetChangeScript().toStdString();
    Screenshots(*frame, "event_properties");
}

TEST_F(ASAEvents, TheScheduleDialogWritesTheWindowRepetitionAndDays) {
    db_.Run("CREATE EVENT nightly SCHEDULE s1 START TIME '1:00' HANDLER BEGIN END");
    TASAEvent& event = Event();
    TMetaObject* schedule = nullptr;
    // CreateNewObject returns only after the dialog has closed, so its result is caught by
    // reference and tested once DriveModal is done.
    DriveModal([&] { schedule = forms_.CreateNewObject(event, TASASchedule::StaticClass(), nullptr, {}); },
               [](QWidget& window) {
                   EXPECT_FALSE(Child<QWidget>(window, "seRepeatTimes").isEnabled());
                   TypeInto(Child<QLineEdit>(window, "edName"), "late");
                   Click(Child<QRadioButton>(window, "rbBetween"));
                   Child<QTimeEdit>(window, "teStartIntervalBegin").setTime(QTime(20, 0));
                   Child<QTimeEdit>(window, "teStartIntervalEnd").setTime(QTime(22, 0));
                   Click(Child<QCheckBox>(window, "cbRepeatEvery"));
                   Child<QSpinBox>(window, "seRepeatTimes").setValue(15);
                   // Index 1 stands for minutes: together with the 15 set above it gives EVERY 15
                   // MINUTES in the schedule text.
                   Child<QComboBox>(window, "cbRepeatInterval").setCurrentIndex(1);
                   Click(Child<QCheckBox>(window, "cbTriggersOn"));
                   for (const char* day : {"Sunday", "Friday"})
                       Click(Button(Child<QWidget>(window, "pnlDaysOfWeek"), day));
                   Screenshots(window, "schedule_dialog");
                   Click(window, "OK");
               });
    ASSERT_TRUE(schedule);
    const QString text = As<TASASchedule>(schedule)->GetScheduleText();
    // Only the start of the time literal is compared, so the check holds whether or not seconds
    // follow the minutes.
    EXPECT_TRUE(text.contains("BETWEEN '20:00")) << text.toStdString();
    EXPECT_TRUE(text.contains("EVERY 15 MINUTES")) << text.toStdString();
    EXPECT_TRUE(text.contains("ON ('SUNDAY', 'FRIDAY')")) << text.toStdString();
    db_.Database().GetEvents()->Refresh(rfDetails | rfChildren | rfGrandChildren);
    EXPECT_TRUE(Event().GetSchedules()->FindByName("late")) << "the event was altered in the database";

    // Days of the month, with a switch to the week and back: both keep their ticks, and the clause follows the
    // chosen kind only while "Triggers on" is ticked.
    const auto addMonthly = [&](const QString& name, bool keepTriggersOn) {
        // Stays null if the dialog creates nothing, and the lambda then returns an empty text. The
        // count at the end of the test shows whether each object was really made.
        TMetaObject* added = nullptr;
        DriveModal([&] { added = forms_.CreateNewObject(Event(), TASASchedule::StaticClass(), nullptr, {}); },
                   [&](QWidget& window) {
                       TypeInto(Child<QLineEdit>(window, "edName"), name);
                       Click(Child<QCheckBox>(window, "cbTriggersOn"));
                       auto& kind = Child<QComboBox>(window, "cbeTriggersOn");
                       kind.setCurrentIndex(1);
                       for (const char* day : {"1", "31"})
                           Click(Button(Child<QWidget>(window, "pnlDaysOfMonth"), day));
                       kind.setCurrentIndex(0);
                       EXPECT_FALSE(Child<QWidget>(window, "pnlDaysOfMonth").isVisible());
                       kind.setCurrentIndex(1);
                       EXPECT_TRUE(Button(Child<QWidget>(window, "pnlDaysOfMonth"), "31").isChecked());
                       // Clears the box ticked at the start, after 1 and 31 have been chosen. The
                       // day buttons keep their ticks, yet no day may reach the clause.
                       if (!keepTriggersOn)
                           Click(Child<QCheckBox>(window, "cbTriggersOn"));
                       Click(window, "OK");
                   });
        return added ? As<TASASchedule>(added)->GetScheduleText() : QString();
    };
    const QString monthly = addMonthly("monthly", true);
    EXPECT_TRUE(monthly.contains("ON (1, 31)")) << monthly.toStdString();
    const QString daily = addMonthly("daily", false);
    EXPECT_FALSE(daily.contains("ON (")) << daily.toStdString();

    DriveModal([&] { forms_.CreateNewObject(Event(), TASASchedule::StaticClass(), nullptr, {}); },
               [](QWidget& window) { Click(window, "Cancel"); });
    // The four are s1 from the SQL above, then late, monthly and daily. A schedule kept after
    // Cancel would make five.
    EXPECT_EQ(Event().GetSchedules()->GetCount(), 4) << "a cancelled schedule is not kept";
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

TEST_F(ASAFrames, AutoincrementMakesTheKeyAndAFormulaMakesTheColumnComputed) {
    db_.Run("CREATE TABLE memo (n INT, note VARCHAR(20))");
    db_.Reconnect();
    TMetaFields& fields = *db_.Table("memo")->GetFields();
    DriveModal([&] { forms_.Factories.Properties.AddFieldDialog(*db_.Table("memo"), nullptr); },
               [&](QWidget& window) {
                   TypeInto(Child<QLineEdit>(window, "edFieldName"), "n2");
                   ChooseInPopup(Child<TPopupEdit>(window, "prxpeFieldDataType"), "INTEGER");
                   // The new field is already in the table's list while the dialog is open, under
                   // the name just typed. That is why its state can be checked after each click,
                   // without waiting for OK.
                   auto& n = *As<TASAField>(fields.FindByName("n2"));
                   auto& kinds = Child<QComboBox>(window, "cbDefaultValueKind");
                   EXPECT_TRUE(kinds.isEnabled());
                   EXPECT_EQ(kinds.findText("AutoIncrement"), -1) << "counters are the check box's";
                   // The counter takes the place of a default value: ticking it ticks the primary
                   // key box, empties and closes the list of default kinds and sets the field's
                   // kind to dkAutoIncrement.
                   Click(Child<QCheckBox>(window, "cbAutoincrement"));
                   EXPECT_TRUE(Child<QCheckBox>(window, "chPrimary").isChecked());
                   EXPECT_FALSE(kinds.isEnabled());
                   EXPECT_EQ(kinds.count(), 0);
                   EXPECT_EQ(n.GetDefaultKind(), dkAutoIncrement);
                   Click(Child<QCheckBox>(window, "cbAutoincrement"));
                   EXPECT_EQ(n.GetDefaultKind(), dkNone);
                   // Ticked once more so that the change to VARCHAR has a counter to remove. The
                   // previous click had already put the kind back to dkNone.
                   Click(Child<QCheckBox>(window, "cbAutoincrement"));
                   ChooseInPopup(Child<TPopupEdit>(window, "prxpeFieldDataType"), "VARCHAR");
                   EXPECT_FALSE(Child<QCheckBox>(window, "cbAutoincrement").isChecked());
                   EXPECT_EQ(n.GetDefaultKind(), dkNone) << "a text column counts nothing";
                   EXPECT_THAT(n.GetCreateScript().toStdString(), testing::Not(testing::HasSubstr("AUTOINCREMENT")));
                   ChooseInPopup(Child<TPopupEdit>(window, "prxpeFieldDataType"), "INTEGER");
                   Click(Child<QCheckBox>(window, "chPrimary"));
                   // The computed state follows the formula text at once: "1 + 1" turns it on and
                   // an empty text turns it off.
                   TypeInto(Child<QLineEdit>(window, "edFormula"), "1 + 1");
                   EXPECT_TRUE(n.IsComputed());
                   Screenshots(window, "asa_add_field");
                   TypeInto(Child<QLineEdit>(window, "edFormula"), "");
                   EXPECT_FALSE(n.IsComputed());
                   Click(window, "Cancel");
               });
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

TEST_F(ASAFactory, PickingAnotherReturnTypeLetsSizeAndPrecisionFollowIt) {
    db_.Run("CREATE FUNCTION twice(a INT) RETURNS INT BEGIN RETURN a * 2; END");
    auto& function = *As<TASAFunction>(&Loaded("twice"));
    const auto frame = OpenFrame<TfrmASAFunctionProperties>(function);
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrReturnDataTypePrecision"));
    // The function returns INT, so the precision row starts closed. NUMERIC has to open the
    // precision and size rows in the frame that is already showing.
    ChooseInPopup(*frame, "vrReturnDataType", "NUMERIC");
    EXPECT_TRUE(frame->Grid().IsRowEnabled("vrReturnDataTypeSize"));
    EXPECT_TRUE(frame->Grid().IsRowEnabled("vrReturnDataTypePrecision"));
    Screenshots(*frame, "function_properties");
}

TEST_F(ASAFactory, TheDataTypeEditorOfAParameterFollowsTheTypeAndThatOfAColumnIsShownOnly) {
    db_.Run("CREATE PROCEDURE tally(IN label VARCHAR(20)) BEGIN SELECT label; END");
    auto& routine = *As<TMetaCustomProcedure>(&Loaded("tally"));
    auto& label = *As<TMetaParameter>(routine.GetParameters()->FindByName("label"));
    // The editor is opened on the data type object of the parameter and not on the parameter
    // itself. It writes as the user picks: label reads INTEGER further down although ApplyToObject
    // is never called.
    std::unique_ptr<TfrmCustomObjectProperties> frame(
        forms_.CreateObjectPropertiesFrame(*label.GetDataType(), nullptr));
    ASSERT_TRUE(dynamic_cast<TfrmDataTypeEditor*>(frame.get()));
    frame->resize(800, 600);
    EXPECT_EQ(Child<QLabel>(*frame, "pnlPreview").text(), "VARCHAR(20)");
    EXPECT_TRUE(Child<QSpinBox>(*frame, "edSize").isEnabled());
    ChooseInPopup(Child<TPopupEdit>(*frame, "peFieldType"), "INTEGER");
    EXPECT_FALSE(Child<QSpinBox>(*frame, "edSize").isEnabled()) << "an integer has no size";
    EXPECT_EQ(Child<QLabel>(*frame, "pnlPreview").text(), "INTEGER");
    EXPECT_EQ(label.GetDataTypeText(), "INTEGER");
    Screenshots(*frame, "data_type_editor");

    // note is a varchar column, a type that has a size, and yet both editors are closed. What
    // decides here is that the type belongs to a column, not which type it is.
    auto& note = *As<TMetaField>(db_.Table("orders")->GetFields()->FindByName("note"));
    std::unique_ptr<TfrmCustomObjectProperties> column(
        forms_.CreateObjectPropertiesFrame(*note.GetDataType(), nullptr));
    EXPECT_FALSE(Child<TPopupEdit>(*column, "peFieldType").isEnabled()) << "a column's type is edited in its frame";
    EXPECT_FALSE(Child<QSpinBox>(*column, "edSize").isEnabled());
}

TEST_F(ASAFactory, TheVariablesListShowsTheNameAndTheValue) {
    QStringList captions;
    // Comparing whole lists checks the order and number of the columns along with their captions.
    for (const TItemColumn& column : forms_.Factories.Properties.VariablesController()->Columns())
        captions << column.Caption;
    EXPECT_EQ(captions, QStringList({"Name", "Value"}));
}

TEST_F(ASAFactory, AProcessIsShownOnlyAndWithoutOneANoteShows) {
    TfrmProcessProperties& frame = *forms_.Factories.ProcessPropertiesFrame(nullptr);
    // The frame has no parent, so this pointer deletes it. Locals are destroyed in reverse order,
    // so process goes before the frame does; the later SetProcess(nullptr) has made the frame let
    // go of it by then.
    const std::unique_ptr<QWidget> owned(&frame);
    frame.resize(800, 600);
    // isVisibleTo tells whether the label would show if the frame did. The frame has not been
    // shown yet, so isVisible would be false here whatever the label's own state.
    EXPECT_TRUE(Child<QLabel>(frame, "laObjectNotSelected").isVisibleTo(&frame));
    const auto process = Create<TMetaProcess>();
    frame.SetProcess(process.get());
    EXPECT_FALSE(Child<QLabel>(frame, "laObjectNotSelected").isVisibleTo(&frame));
    const auto& grid = Child<TfrmProcessBasicProperties>(frame);
    EXPECT_TRUE(grid.Grid().VisibleEditableRows().empty());
    EXPECT_TRUE(grid.Grid().IsRowVisible("vrClientHost"));
    Screenshots(frame, "process_properties");
    QStringList titles;
    for (const TfrmTitled* part : frame.findChildren<TfrmTitled*>())
        if (part->TitleFrame()->isVisibleTo(&frame))
            titles << part->TitleFrame()->Title();
    // Sorted so that the comparison does not depend on the order in which the child widgets are
    // found.
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Last SQL", "Process"})) << "each part is captioned";
    frame.SetProcess(nullptr);
    EXPECT_TRUE(Child<QLabel>(frame, "laObjectNotSelected").isVisibleTo(&frame));

    // The process goes while it is shown: the note comes back and its statement goes.
    auto gone = Create<TMetaProcess>();
    frame.SetProcess(gone.get());
    ASSERT_FALSE(Child<QLabel>(frame, "laObjectNotSelected").isVisibleTo(&frame));
    // The process is destroyed without a SetProcess(nullptr) first, so the frame has to notice the
    // deletion itself. If it kept the pointer, GetProcess would hand out a dangling address.
    gone.reset();
    EXPECT_TRUE(Child<QLabel>(frame, "laObjectNotSelected").isVisibleTo(&frame));
    EXPECT_EQ(frame.GetProcess(), nullptr);
    ASSERT_NE(frame.Editor(), nullptr);
    EXPECT_TRUE(frame.Editor()->GetText().isEmpty());
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

TEST_F(ASAFrames, AColumnAddedThroughItsDialogIsCreatedInTheDatabase) {
    TMetaTable& orders = *db_.Table("orders");
    // A true result means that the dialog was accepted. Nothing else is applied before the
    // reconnect, so finding qty afterwards shows that the dialog's own OK created the column in
    // the database.
    DriveModal([&] { EXPECT_TRUE(forms_.Factories.Properties.AddFieldDialog(orders, nullptr)); },
               [](QWidget& window) {
                   TypeInto(Child<QLineEdit>(window, "edFieldName"), "qty");
                   ChooseInPopup(Child<TPopupEdit>(window, "prxpeFieldDataType"), "INTEGER");
                   Click(window, "OK");
               });
    db_.Reconnect();
    EXPECT_TRUE(db_.Table("orders")->GetFields()->FindByName("qty"));
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

TEST_F(ASAFactory, AParameterAddedThroughItsDialogJoinsTheRoutine) {
    db_.Run("CREATE PROCEDURE tally() BEGIN SELECT 1; END");
    auto& routine = *As<TMetaCustomProcedure>(&Loaded("tally"));
    DriveModal([&] { EXPECT_TRUE(forms_.Factories.Properties.AddParameterDialog(routine, nullptr)); },
               [](QWidget& window) {
                   EXPECT_FALSE(Button(window, "OK").isEnabled()) << "no name yet";
                   TypeInto(Child<QLineEdit>(window, "edParamName"), "amount");
                   EXPECT_EQ(FindHelpContext(&window), 20103);
                   ChooseInPopup(Child<TPopupEdit>(window, "prxpeDataType"), "INTEGER");
                   Screenshots(window, "add_parameter");
                   Click(window, "OK");
               });
    // Read from the routine in memory and from the script it generates. Unlike the column test
    // above, this one does not reconnect, so it says nothing about the database.
    EXPECT_TRUE(routine.GetParameters()->FindByName("amount"));
    EXPECT_TRUE(routine.GenerateScript().contains("amount")) << routine.GenerateScript().toStdString();
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

/// A new object of each small kind, in the list that the dialect keeps it in, shows its frame's rows.
TEST_F(ASAFactory, EachSmallKindShowsItsRowsForANewObject) {
    TASADatabase& database = db_.Database();
    // The server has to exist and be refreshed into its list before the cases are built, because
    // the list of remote logins hangs below that server.
    db_.Run("CREATE SERVER remote CLASS 'SAODBC' USING 'dsn'");
    database.RefreshChildren();
    auto& schema = *As<TASANameSpace>(database.GetNameSpaces()->FindByName("DBA"));
    // List is where the new object is added, Row is the row that must be visible and open, and
    // Picture names the screenshot and labels a failure.
    const struct {
        TNvObjectList* List;
        const char* Row;
        const char* Picture;
    } cases[] = {
        {database.GetLoginMappings(), "vrMappedToUserName", "login_mapping_properties"},
        {database.GetRemoteServers(), "vrConnectionInformation", "remote_server_properties"},
        {database.GetVariables(), "vrValue", "variable_properties"},
        {database.GetTableSpaces(), "vrFileName", "dbspace_properties"},
        {database.GetDomains(), "vrCheckExpression", "domain_properties"},
        {schema.GetRemoteTables(), "vrLocationString", "remote_table_properties"},
        {As<TASARemoteServer>(database.GetRemoteServers()->FindByName("remote"))->GetRemoteLogins(), "vrRemoteUserName",
         "remote_login_properties"},
    };
    for (const auto& each : cases) {
        // Ends the test before AddNew is called on a null list, naming the row of the case at
        // fault.
        ASSERT_TRUE(each.List) << each.Row;
        TNvObject* object = each.List->AddNew();
        object->AssignDefaultName();
        // No frame class is given, so the factory's choice for the object is what gets tested.
        const auto frame = OpenFrame(*object);
        EXPECT_TRUE(frame->Grid().IsRowVisible(each.Row)) << each.Picture;
        EXPECT_TRUE(frame->Grid().IsRowEnabled(each.Row)) << each.Picture << ": a new object takes input";
        Screenshots(*frame, each.Picture);
    }
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

TEST_F(ASAFrames, ANewTablePicksItsDbspaceFromATreeThatReadsTheCatalogAgain) {
    TMetaNameSpace& schema = *As<TMetaNameSpace>(db_.Database().GetNameSpaces()->FindByName("DBA"));
    // AddNew makes a table that is not in the database yet, which is what opens its dbspace row.
    // The same row is closed for orders at the end of the test.
    TNvObject& table = *schema.GetTables()->AddNew();
    table.SetName("fresh");
    const auto frame = OpenFrame<TfrmASATableProperties>(table);
    EXPECT_TRUE(frame->Grid().IsRowEnabled("vrTableSpace")) << "a new table takes a dbspace";
    // The dbspace is created after the frame has opened, so nothing the frame has read can contain
    // it. Only a fresh read of the catalog, after the click on the button, can offer archive.
    db_.Run("CREATE DBSPACE archive AS 'archive.db'");
    frame->show();
    Click(Child<QToolButton>(*frame, "vrTableSpaceButton"));
    ChooseInPopup(*frame, "vrTableSpace", "archive");
    EXPECT_EQ(Text(*frame, "vrTableSpace"), "archive");
    // Opens the drop-down a second time, now that the row has a value, to check that the tree
    // selects that value's item.
    frame->Grid().PopupEdit("vrTableSpace").ShowPopup();
    EXPECT_EQ(frame->Grid().Popup("vrTableSpace")->findChild<QTreeWidget*>()->currentItem()->text(0), "archive")
        << "the tree opens on the row's dbspace";
    Screenshots(*frame->Grid().Popup("vrTableSpace")->window(), "dbspace_picker");
    frame->Grid().ClosePopup("vrTableSpace");
    frame->ApplyToObject();
    EXPECT_EQ(As<TASATable>(&table)->Tablespace, "archive");
    EXPECT_FALSE(OpenFrame<TfrmASATableProperties>(*db_.Table("orders"))->Grid().IsRowEnabled("vrTableSpace"))
        << "the dbspace of an existing table is shown only";
}

TEST_F(ASAFrames, AColumnTypeIsPickedFromTheTreeOfTypesAndDomains) {
    db_.Run("CREATE DOMAIN price NUMERIC(12,2)\nGO\nCREATE DOMAIN cost NUMERIC(12,2)");
    db_.Reconnect();
    auto& note = *As<TMetaField>(db_.Table("orders")->GetFields()->FindByName("note"));
    const auto frame = OpenFrame<TfrmFieldProperties>(note);
    frame->show();
    frame->Grid().PopupEdit("vrType").ShowPopup();
    auto& tree = *frame->Grid().Popup("vrType")->findChild<QTreeWidget*>();
    EXPECT_EQ(tree.currentItem()->text(0).toLower(), "varchar") << "the drop-down opens on the column's type";
    // MatchRecursive also searches below the top level of the tree, and MatchFixedString ignores
    // case, so neither the grouping nor the spelling of the types matters.
    EXPECT_FALSE(tree.findItems("price", Qt::MatchRecursive | Qt::MatchFixedString).isEmpty());
    Screenshots(*frame->Grid().Popup("vrType")->window(), "type_picker");
    frame->Grid().ClosePopup("vrType");

    // A domain's own frame offers the other domains, but never the domain itself.
    const auto domain = OpenFrame(*db_.Database().GetDomains()->FindByName("price"));
    domain->show();
    domain->Grid().PopupEdit("vrDataType").ShowPopup();
    const auto& types = *domain->Grid().Popup("vrDataType")->findChild<QTreeWidget*>();
    // price and cost have the same definition, so a tree that offers cost but not price has left
    // out just the domain being edited, and not domains as a whole.
    EXPECT_TRUE(types.findItems("price", Qt::MatchRecursive | Qt::MatchFixedString).isEmpty());
    EXPECT_FALSE(types.findItems("cost", Qt::MatchRecursive | Qt::MatchFixedString).isEmpty());
    EXPECT_FALSE(types.findItems("numeric", Qt::MatchRecursive | Qt::MatchFixedString).isEmpty());
    domain->Grid().ClosePopup("vrDataType");
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

/// Rows that an existing object of a small kind shows but does not let change.
TEST_F(ASAFactory, AnExistingObjectKeepsTheRowsThatOnlyANewOneMayChange) {
    TASADatabase& database = db_.Database();
    db_.Run("CREATE SERVER remote CLASS 'SAODBC' USING 'dsn'");
    database.RefreshChildren();
    const struct {
        TNvObject* Object;
        std::vector<const char*> Rows;
    } cases[] = {
        {database.GetTableSpaces()->FindByName("SYSTEM"), {"vrFileName"}},
        {database.GetRemoteServers()->FindByName("remote"),
         {"vrRemoteServerType", "vrConnectionInformation", "vrReadonly"}},
    };
    for (const auto& each : cases) {
        // A lookup that finds nothing gives null, and the test has to stop before that is
        // dereferenced for the frame.
        ASSERT_TRUE(each.Object);
        const auto frame = OpenFrame(*each.Object);
        for (const char* row : each.Rows) {
            EXPECT_TRUE(frame->Grid().IsRowVisible(row)) << row;
            EXPECT_FALSE(frame->Grid().IsRowEnabled(row)) << row;
        }
    }
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

TEST_F(ASAFactory, ATriggerOnAViewKeepsItsTypeAndOrder) {
    db_.Run("CREATE VIEW plain AS SELECT id FROM orders\nGO\n"
            "CREATE TRIGGER redirect INSTEAD OF INSERT ON plain FOR EACH ROW BEGIN END");
    auto& view = *As<TMetaObject>(&Loaded("plain"));
    view.RefreshChildren();
    TNvObject* trigger = nullptr;
    // The owner is a view, so the trigger is looked for among all its children and not in a
    // table's trigger list. The pointer refers to an object that the view holds and must not be
    // deleted here.
    view.ForEachChild([&trigger](TMetaObject& child) {
        if (child.GetName() == u"redirect")
            trigger = &child;
    });
    ASSERT_TRUE(trigger);
    const auto frame = OpenFrame<TfrmASATriggerProperties>(*trigger);
    // The trigger is INSTEAD OF INSERT on a view: its timing and order are shown but closed, while
    // its events can still be changed.
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrType"));
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrOrder"));
    EXPECT_TRUE(frame->Grid().IsRowEnabled("vrEvents"));
}

} // namespace
} // namespace morvane
