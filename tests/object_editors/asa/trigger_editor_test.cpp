/*
 * Edits the clauses of a trigger on the table orders through the Properties page and the body
 * editor, then compares the trigger's catalog row with what was chosen. EditWatch creates the
 * trigger, has the table read it and opens its editor; Choose and TickEvent work the grid's boxes,
 * and Stored reads the row back. The tests cover untouched triggers that must keep their text
 * exactly, clauses that exclude each other, limits, quoting of column names, and the question
 * asked when the trigger was changed elsewhere. Messages collected in dialogs_ are cleared between
 * checks that compare the whole list.
 */
#include "../editors/editor_support.h"

#include "asa/tables/asa_trigger.h"
#include "editor/control/editor_control.h"
#include "editor/sql/sql_edit.h"
#include "gui/frames/titles.h"
#include "metadata/tables/table.h"
#include "object_editors/asa/asa_trigger_properties.h"
#include "object_editors/editors/sql_frame.h"
#include "tools/sql/sql_edit_frame.h"
#include "widgets/action.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

// The clauses of a trigger, edited on its editor's Properties page and read back from the catalog.

namespace morvane {
namespace {

// The helpers agree on fixed names: the trigger is watch and its table is orders. A definition
// with another name would not be found by EditWatch or by Stored.
class TriggerEditor : public TObjectEditorTest {
protected:
    // The trigger is created by SQL, so the table's children must be refreshed before its list can
    // find it. The result of FindByName is dereferenced without a check, which makes the name
    // watch a precondition.
    TfmDBCompileObject& EditWatch(const QString& definition) {
        db_.Run(definition);
        TMetaTable& table = *db_.Table("orders");
        table.RefreshChildren();
        return Edit(*As<TMetaObject>(table.GetTriggers()->FindByName("watch")));
    }

    // The cast to a reference throws std::bad_cast if the editor shows a frame of another kind.
    static TfrmASATriggerProperties& Frame(TfmDBCompileObject& editor) {
        return dynamic_cast<TfrmASATriggerProperties&>(*editor.PropertiesFrame());
    }

    // The item must be spelled as the box lists it: findText gives -1 for an unknown text, and
    // setting that index would clear the choice.
    static void Choose(TfmDBCompileObject& editor, const QString& row, const QString& item) {
        auto& box = static_cast<QComboBox&>(*Frame(editor).Grid().Editor(row));
        box.setCurrentIndex(box.findText(item));
        Settle();
    }

    // The events are checkable entries in the menu of a tool button, found by their visible text.
    // setChecked changes nothing if the entry already has that state, and an event name that isn't
    // in the menu is passed over silently.
    static void TickEvent(TfmDBCompileObject& editor, const QString& event, bool on) {
        auto& button = static_cast<QToolButton&>(*Frame(editor).Grid().Editor("vrEvents"));
        for (QAction* action : button.menu()->actions())
            if (action->text() == event)
                action->setChecked(on);
        Settle();
    }

    // The columns are event, time, order and source. The source comes last on purpose of use:
    // section('|', 3) takes everything from there to the end, so a '|' inside the trigger's text
    // does no harm to the other columns.
    QStringList Stored() const {
        return Catalog("SELECT event, trigger_time, trigger_order, source FROM SYS.SYSTRIGGER WHERE trigger_name = "
                       "'watch'");
    }
};

// The header renames both rows of the table, so completion in the body has to know fresh and stale
// from the header and can't rely on the usual words NEW and OLD.
TEST_F(TriggerEditor, ARowAliasAndADotInTheBodyListTheTablesColumns) {
    TfmDBCompileObject& editor = EditWatch("CREATE TRIGGER watch BEFORE UPDATE ON orders REFERENCING NEW AS fresh "
                                           "OLD AS stale FOR EACH ROW BEGIN END");
    ASSERT_NE(editor.BodyFrame(), nullptr);
    ASSERT_NE(editor.BodyFrame()->EditFrame(), nullptr);
    TfrmEdit& body = editor.BodyFrame()->EditFrame()->Editor();
    auto& list = Child<QTreeWidget>(body, "CompletionList");
    // Each call starts from the same body with the caret in the gap after SET, types the word with
    // its dot and asks for completion with Ctrl+Space. The result is the list's title followed by
    // the column names, or an empty list when no completion window appears.
    const auto offered = [&](const QString& typed) {
        body.SetText("BEGIN\n  SET  = 1;\nEND");
        body.Editor().SetCaretPos({7, 2});
        QTest::keyClicks(&body.Editor(), typed);
        QTest::keyClick(&body.Editor(), Qt::Key_Space, Qt::ControlModifier);
        Settle();
        QStringList names;
        if (list.isVisible()) {
            names << Child<QLabel>(body, "laCompletionTitle").text();
            for (int row = 0; row < list.topLevelItemCount(); ++row)
                names << list.topLevelItem(row)->text(1);
            // Closes the list so that the next call starts with it hidden; otherwise a leftover
            // list could be taken for an answer to "other.".
            QTest::keyClick(&body.Editor(), Qt::Key_Escape);
        }
        return names;
    };
    const QStringList columns = {"Fields of table DBA.orders", "id", "note", "amount"};
    EXPECT_EQ(offered("fresh."), columns);
    EXPECT_EQ(offered("STALE."), columns) << "the alias as the header names it, in any case";
    EXPECT_EQ(offered("other."), QStringList()) << "another word is no row of the table";
}

TEST_F(TriggerEditor, SubjectTypeAndEventsAreInViewAt800By600) {
    TfmDBCompileObject& editor = EditWatch("CREATE TRIGGER watch AFTER INSERT ON orders FOR EACH ROW BEGIN END");
    for (const char* row : {"vrSubject", "vrType", "vrEvents"}) {
        QWidget* box = Frame(editor).Grid().Editor(row);
        ASSERT_NE(box, nullptr) << row;
        EXPECT_TRUE(box->isVisible()) << row;
        // isVisible stays true for a box that is scrolled out or clipped by its parent. Comparing
        // the visible region with the full rectangle also catches a box that is only partly in
        // view.
        EXPECT_EQ(box->visibleRegion().boundingRect(), box->rect()) << row << " is cut off";
    }
}

TEST_F(TriggerEditor, AnUntouchedTriggerKeepsItsTextByteForByte) {
    // The first text has a column list, aliases in the order OLD, NEW, a WHEN clause and CRLF line
    // ends; the second has two events and an ORDER. A statement rebuilt from the rows could easily
    // differ from either in layout, which the comparison of the source would show.
    const QString definitions[] = {
        "CREATE TRIGGER watch BEFORE UPDATE OF note ON orders REFERENCING OLD AS was NEW AS "
        "fresh FOR EACH ROW WHEN (fresh.amount > 0) BEGIN\r\n  SET fresh.note = was.note;\r\nEND",
        "CREATE TRIGGER watch BEFORE INSERT, DELETE ORDER 3 ON orders FOR EACH ROW BEGIN END"};
    for (const QString& definition : definitions) {
        // Both definitions create watch, so the trigger of the previous pass has to go first.
        db_.Run("DROP TRIGGER IF EXISTS watch");
        TfmDBCompileObject& editor = EditWatch(definition);
        const QStringList before = Stored();
        ASSERT_EQ(before.size(), 1);
        // Goes from the properties to the SQL text and back, because a change of page is where
        // clauses could be written into the text and read again.
        for (QWidget* page : {&editor.PropertiesPage(), &editor.SQLPage(), &editor.PropertiesPage()})
            Show(editor, *page);
        EXPECT_FALSE(editor.IsModified());
        editor.ObjectActions().Update();
        EXPECT_FALSE(editor.CompileAction().isEnabled()) << "nothing to send";
        editor.CompileAction().trigger();
        Settle();
        EXPECT_EQ(Stored(), before) << definition.toStdString();

        // A tick set and taken back changes nothing either.
        if (definition.contains("INSERT, DELETE")) {
            // Adds Update to Insert and Delete and takes it away again. IsModified must turn
            // false, so the state has to come from comparing the values and not from noting that a
            // row was touched.
            TickEvent(editor, "Update", true);
            EXPECT_TRUE(editor.IsModified());
            TickEvent(editor, "Update", false);
            EXPECT_FALSE(editor.IsModified()) << "the tick was taken back";
            EXPECT_FALSE(editor.CompileAction().isEnabled());
            editor.CompileAction().trigger();
            Settle();
        }
        EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
        EXPECT_EQ(Stored(), before) << "the stored text stays as it was written";
        editor.SubWindow()->close();
        Settle();
        EXPECT_TRUE(dialogs_.Messages.isEmpty()) << "nothing to ask on close";
        EXPECT_EQ(Stored(), before);
    }
}

// Changes four clauses at once and sends them in one Compile: the time, an added event, the order
// and an alias for the new row.
TEST_F(TriggerEditor, TheChosenClausesAreTheTriggersClauses) {
    TfmDBCompileObject& editor = EditWatch("CREATE TRIGGER watch BEFORE INSERT ON orders FOR EACH ROW BEGIN END");
    Choose(editor, "vrType", "After");
    TickEvent(editor, "Delete", true);
    auto& order = static_cast<QSpinBox&>(*Frame(editor).Grid().Editor("vrOrder"));
    order.setValue(3);
    TypeInto(*Frame(editor).Grid().Editor("vrNewName"), "fresh");
    Settle();
    ASSERT_TRUE(editor.IsModified());
    Screenshots(area_, "trigger_editor");
    Compile(editor);
    const QString stored = Stored().value(0);
    // Fields 1 and 2 of the row are the time and the order, so "A|3" stands for AFTER and ORDER 3.
    EXPECT_EQ(stored.section('|', 1, 2), "A|3") << stored.toStdString();
    const QString source = stored.section('|', 3);
    // Insert was there and Delete was ticked, so both must be named. The expected text includes
    // the line break and indent before ORDER, so a change in the layout of the header shows up
    // here as well.
    EXPECT_THAT(source.toStdString(), testing::HasSubstr("AFTER INSERT, DELETE\r\n  ORDER 3"));
    EXPECT_THAT(source.toStdString(), testing::HasSubstr("NEW AS fresh"));
}

// The trigger begins as BEFORE, and nobody picks After. Choosing Statement has to settle the time
// by itself and disable its row, since the database takes no BEFORE trigger for a statement.
TEST_F(TriggerEditor, AStatementTriggerIsAfterWhateverWasChosen) {
    TfmDBCompileObject& editor = EditWatch("CREATE TRIGGER watch BEFORE DELETE ON orders FOR EACH ROW BEGIN END");
    Choose(editor, "vrSubject", "Statement");
    EXPECT_FALSE(Frame(editor).Grid().IsRowEnabled("vrType"));
    Compile(editor);
    const QString stored = Stored().value(0);
    EXPECT_EQ(stored.section('|', 1, 1), "S") << "the catalog's letter of an AFTER trigger for each statement";
    EXPECT_THAT(stored.section('|', 3).toStdString(), testing::HasSubstr("FOR EACH STATEMENT"));
}

TEST_F(TriggerEditor, UpdateFieldsStandsAloneAmongTheEvents) {
    TfmDBCompileObject& editor =
        EditWatch("CREATE TRIGGER watch AFTER INSERT, DELETE ON orders FOR EACH ROW BEGIN END");
    // The value is compared for equality with one event, so Insert and Delete must really be gone
    // from it. The newest tick wins, here against two older ones and further down against the
    // column list itself.
    TickEvent(editor, "Update Fields", true);
    EXPECT_EQ(Frame(editor).Grid().Value("vrEvents").toInt(), tevUpdateColumns) << "no event that would be left out";
    EXPECT_EQ(dialogs_.Messages, QStringList{"\"Update Fields\" cannot be combined with other events in one "
                                             "trigger, so Insert, Delete is no longer ticked."})
        << "the ticks that go are named";
    dialogs_.Messages.clear();
    EXPECT_TRUE(Frame(editor).Grid().IsRowEnabled("vrUpdateOfFields"));
    // The stray blanks around the names are deliberate: " note ,amount " must come out as two
    // trimmed and quoted names.
    TypeInto(*Frame(editor).Grid().Editor("vrUpdateOfFields"), " note ,amount ");
    Compile(editor);
    QString stored = Stored().value(0);
    EXPECT_EQ(stored.section('|', 0, 0), "C");
    EXPECT_THAT(stored.toStdString(), testing::HasSubstr("AFTER UPDATE OF \"note\", \"amount\""));

    // The same rule the other way round: ticking Insert removes Update Fields, and with it the row
    // for the columns is disabled again.
    TickEvent(editor, "Insert", true);
    EXPECT_EQ(Frame(editor).Grid().Value("vrEvents").toInt(), tevInsert) << "another event ends the column list's turn";
    EXPECT_EQ(dialogs_.Messages, QStringList{"\"Update Fields\" cannot be combined with other events in one "
                                             "trigger, so Update Fields is no longer ticked."});
    dialogs_.Messages.clear();
    EXPECT_FALSE(Frame(editor).Grid().IsRowEnabled("vrUpdateOfFields"));
    Compile(editor);
    stored = Stored().value(0);
    EXPECT_EQ(stored.section('|', 0, 0), "I") << stored.toStdString();
}

TEST_F(TriggerEditor, CompileAsksBeforeItOverwritesAChangeMadeElsewhere) {
    TfmDBCompileObject& editor = EditWatch("CREATE TRIGGER watch BEFORE INSERT ON orders FOR EACH ROW BEGIN END");
    auto& order = static_cast<QSpinBox&>(*Frame(editor).Grid().Editor("vrOrder"));
    order.setValue(3);
    Settle();
    // The foreign change touches both the events and the body, while the editor has only a new
    // order pending. The two don't overlap, and the question has to come all the same.
    RunElsewhere("ALTER TRIGGER watch BEFORE INSERT, DELETE ON orders FOR EACH ROW BEGIN DECLARE x INT; END");
    const QStringList changed = Stored();
    dialogs_.Buttons = {"No"};
    editor.CompileAction().trigger();
    Settle();
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_TRUE(dialogs_.Messages.first().startsWith("Trigger 'watch' has been changed in the database"))
        << dialogs_.Messages.first().toStdString();
    EXPECT_EQ(Stored(), changed) << "No sends nothing";
    // The pending order must survive the No, because the second attempt below sends it without any
    // new input.
    EXPECT_TRUE(editor.IsModified());

    dialogs_.Messages.clear();
    dialogs_.Buttons = {"Yes"};
    editor.CompileAction().trigger();
    Settle();
    // Yes replaces the whole trigger, not just the order: the foreign DELETE event is gone and the
    // row reads INSERT, BEFORE, 3.
    EXPECT_EQ(Stored().value(0).section('|', 0, 2), "I|B|3") << "Yes writes what the editor shows";
}

TEST_F(TriggerEditor, ATriggerWithoutAnEventIsRefusedBeforeItReachesTheDatabase) {
    TfmDBCompileObject& editor = EditWatch("CREATE TRIGGER watch BEFORE INSERT ON orders FOR EACH ROW BEGIN END");
    const QStringList before = Stored();
    // Insert is the only event, so unticking it leaves none. The editor counts as modified, which
    // lets Compile get as far as the check that refuses it.
    TickEvent(editor, "Insert", false);
    ASSERT_TRUE(editor.IsModified());
    editor.CompileAction().trigger();
    Settle();
    EXPECT_EQ(dialogs_.Messages, QStringList{"Tick at least one of the events Insert, Update, Delete or Update "
                                             "Fields: a trigger without an event never fires."});
    EXPECT_EQ(Stored(), before);
    EXPECT_FALSE(Frame(editor).IsValid()) << "the properties dialog offers no OK either";
}

TEST_F(TriggerEditor, TheFieldListOffersFieldsAndSelected) {
    TfmDBCompileObject& editor =
        EditWatch("CREATE TRIGGER watch BEFORE UPDATE OF note ON orders FOR EACH ROW BEGIN END");
    QStringList titles;
    // The titles are gathered while the dialog is open, and it is left with Cancel, so the
    // trigger's column list isn't changed. They are trimmed because only the words matter.
    DriveModal([&] { Frame(editor).EditUpdateColumns(); },
               [&](QWidget& dialog) {
                   dialog.resize(800, 600);
                   Screenshots(dialog, "trigger_update_of_fields");
                   for (const TfrmTitle* title : dialog.findChildren<TfrmTitle*>())
                       titles << title->Title().trimmed();
                   Click(dialog, "Cancel");
               });
    EXPECT_TRUE(titles.contains("Fields")) << titles.join(", ").toStdString();
    EXPECT_TRUE(titles.contains("Selected")) << titles.join(", ").toStdString();
}

// The added columns carry the characters that make a list of names hard to split: a comma, a
// blank, letters beyond ASCII, and a double quote that SQL writes as two.
TEST_F(TriggerEditor, ColumnNamesWithCommasBlanksAndOtherLettersKeepTheirShape) {
    db_.Run("ALTER TABLE orders ADD \"x,y\" INT, ADD \"Größe\" INT, ADD \"a b\" INT, ADD \"say \"\"hi\"\"\" INT");
    // The columns were added by SQL, so the table is read again before the editor is opened on its
    // trigger.
    db_.Table("orders")->Refresh(rfDetails | rfChildren);
    TfmDBCompileObject& editor =
        EditWatch("CREATE TRIGGER watch AFTER UPDATE OF \"x,y\", \"Größe\" ON orders FOR EACH ROW BEGIN END");
    auto& order = static_cast<QSpinBox&>(*Frame(editor).Grid().Editor("vrOrder"));
    // Changing only the order makes Compile write the header while nobody has touched the column
    // list, so "x,y" must pass through as one name.
    order.setValue(2);
    Settle();
    Compile(editor);
    EXPECT_THAT(Stored().value(0).toStdString(), testing::HasSubstr("UPDATE OF \"x,y\", \"Größe\"\r\n  ORDER 2"))
        << "only the order changed";

    // What is typed into the row: quotes keep a name whole, a bare name stands as typed.
    const std::pair<QString, QString> typed[] = {
        {"\"x,y\" , note", "UPDATE OF \"x,y\", \"note\""},
        {" \"a b\",Größe ", "UPDATE OF \"a b\", \"Größe\""},
        {"\"say \"\"hi\"\"\"", "UPDATE OF \"say \"\"hi\"\"\""},
    };
    for (const auto& [text, clause] : typed) {
        // Typed keys carry no letters beyond ASCII, so the text is put in as a paste would.
        QWidget& row = *Frame(editor).Grid().Editor("vrUpdateOfFields");
        // The row's editor may be a line edit itself or a box that contains one, so both shapes
        // are accepted.
        auto* line = qobject_cast<QLineEdit*>(&row) ? qobject_cast<QLineEdit*>(&row) : row.findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        line->setFocus();
        line->setText(text);
        Settle();
        Compile(editor);
        EXPECT_THAT(Stored().value(0).toStdString(), testing::HasSubstr(clause.toStdString())) << text.toStdString();
    }
}

TEST_F(TriggerEditor, TheOrderStaysWithinWhatTheCatalogHolds) {
    // This number is one more than a signed 32-bit integer holds, so it must be refused before it
    // could wrap into something valid.
    EXPECT_THROW(db_.Run("CREATE TRIGGER big AFTER INSERT ORDER 2147483648 ON orders FOR EACH ROW BEGIN END"),
                 std::exception);
    // One above the limit. A try block is used in place of EXPECT_THROW because the text of the
    // error is checked too, and reaching ADD_FAILURE means that the statement went through.
    try {
        db_.Run("CREATE TRIGGER big AFTER INSERT ORDER 32768 ON orders FOR EACH ROW BEGIN END");
        ADD_FAILURE() << "ORDER 32768 was taken";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("32767")) << "the refusal names the limit";
    }
    EXPECT_TRUE(Catalog("SELECT trigger_name FROM SYS.SYSTRIGGER WHERE trigger_name = 'big'").isEmpty());

    // The limit itself must be accepted and shown, which together with the refusal of 32768 fixes
    // the border from both sides.
    TfmDBCompileObject& editor =
        EditWatch("CREATE TRIGGER watch AFTER INSERT ORDER 32767 ON orders FOR EACH ROW BEGIN END");
    auto& order = static_cast<QSpinBox&>(*Frame(editor).Grid().Editor("vrOrder"));
    EXPECT_EQ(order.value(), 32767);
    EXPECT_EQ(order.maximum(), 32767) << "the row offers no order that the catalog cannot hold";
}

TEST_F(TriggerEditor, AStatementLevelTriggerIsStoredAsWrittenOrRefused) {
    // A refusal alone isn't enough: the query after the loop makes sure that no trigger was stored
    // in some altered form.
    for (const char* timing : {"BEFORE", "RESOLVE"}) {
        EXPECT_THROW(
            db_.Run(QString("CREATE TRIGGER once %1 INSERT ON orders FOR EACH STATEMENT BEGIN END").arg(timing)),
            std::exception)
            << timing;
    }
    EXPECT_TRUE(Catalog("SELECT trigger_name FROM SYS.SYSTRIGGER WHERE trigger_name = 'once'").isEmpty());

    TfmDBCompileObject& editor = EditWatch("CREATE TRIGGER watch AFTER INSERT ON orders FOR EACH STATEMENT BEGIN END");
    EXPECT_EQ(Frame(editor).Grid().Value("vrSubject").toInt(), tlStatement);
    // The alias gives Compile something to write. The rewritten trigger must still be one for each
    // statement, so the level has to come from what the editor loaded and not from a default.
    TypeInto(*Frame(editor).Grid().Editor("vrNewName"), "fresh");
    Settle();
    Compile(editor);
    const QString stored = Stored().value(0);
    EXPECT_EQ(stored.section('|', 1, 1), "S") << stored.toStdString();
    EXPECT_THAT(stored.toStdString(), testing::HasSubstr("FOR EACH STATEMENT"));
}

} // namespace
} // namespace morvane
