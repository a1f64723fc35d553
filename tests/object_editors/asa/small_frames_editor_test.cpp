/*
 * Opens database objects in their editors, changes rows of the property grid as a user would,
 * compiles, and compares the catalog before and after. A test creates its objects by SQL, has the
 * metadata lists read them, and hands the metadata object to Edit. Catalog gives one string for
 * each result row with the columns joined by '|', so a single comparison covers all the selected
 * clauses of an object. Message boxes are collected in dialogs_.Messages and answered from
 * dialogs_.Buttons, so the answers must be set before the action that asks, and the messages
 * cleared before a later check counts them again.
 */
#include "../editors/editor_support.h"

#include "asa/database/asa_database.h"
#include "asa/database/asa_message.h"
#include "editor/sql/sql_edit.h"
#include "metadata/database/name_space.h"
#include "metadata/schema/domain.h"
#include "metadata/schema/generator.h"
#include "metadata/security/user.h"
#include "object_editors/wizards/create_object_wizard.h"
#include "object_editors/wizards/creation_wizards.h"
#include "widgets/action.h"

#include <QCheckBox>
#include <QLineEdit>

// The small frames of the dialect on their editors' Properties page, read back from the catalog.

namespace morvane {
namespace {

// Adds the two sequence helpers to the common editor fixture. The view tests rely on a table
// orders with the columns id and amount, which they don't create themselves.
class SmallFramesInEditors : public TObjectEditorTest {
protected:
    /// Sequences are no data containers, so their list is read first.
    TMetaObject& Reloaded(const QString& name) const {
        // The objects were created by SQL behind the metadata's back, so the list must be read
        // again before Loaded can look the name up. Details and children are asked for, which
        // gives the editor a sequence with all its clauses. The view tests come through here too
        // and simply get the same read first.
        db_.Database().RefreshListsOfClasses({TMetaGenerator::StaticClass()}, rfDetails | rfChildren);
        return Loaded(name);
    }

    // The name counter is fixed in the query, so a test must call its sequence that; with another
    // name the list comes back empty. The columns stand in the order start, increment, minimum,
    // maximum, cache, cycle, and CYCLE reads as 1.
    QStringList Sequence() const {
        return Catalog("SELECT start_with, increment_by, min_value, max_value, cache, cycle FROM SYS.SYSSEQUENCE "
                       "WHERE sequence_name = 'counter'");
    }
};

// Nearly every clause is written out in the CREATE statement, so one that the editor lost, such as
// CACHE 20, would show up as a changed column. The first Compile runs with nothing typed and the
// second with two rows typed, both in the same editor.
TEST_F(SmallFramesInEditors, ASequenceKeepsWhatWasNotTouchedAndTakesWhatWasTyped) {
    db_.Run("CREATE SEQUENCE counter START WITH 5 INCREMENT BY 2 MINVALUE 1 MAXVALUE 1000 CACHE 20 CYCLE");
    const QStringList before = Sequence();
    // Pins the row itself, because the later comparison with before would also hold if both reads
    // came back empty.
    ASSERT_EQ(before, QStringList{"5|2|1|1000|20|1"});
    TfmDBCompileObject& editor = Edit(Reloaded("counter"));
    EXPECT_FALSE(editor.IsModified());
    Compile(editor);
    EXPECT_EQ(Sequence(), before) << "Compile without a change";

    // Two rows are changed in one go and the other four must survive. The row "5|2|1|1000|20|1"
    // becomes "5|3|1|1000|0|1": the emptied cache row means no cache, which the catalog stores as
    // 0.
    TypeInto(*Grid(editor).Grid().Editor("vrIncrement"), "3");
    TypeInto(*Grid(editor).Grid().Editor("vrCacheSize"), "");
    Settle();
    ASSERT_TRUE(editor.IsModified());
    Screenshots(area_, "sequence_editor");
    Compile(editor);
    EXPECT_EQ(Sequence(), QStringList{"5|3|1|1000|0|1"}) << "the increment typed, and no cache";
}

// The check option is part of the view's SELECT text, so the row can only report it. That is why
// the box must be ticked and yet disabled, and why the clause has to be found in the stored
// definition after Compile.
TEST_F(SmallFramesInEditors, AnExistingViewShowsItsCheckOptionFromItsDefinition) {
    db_.Run("CREATE VIEW cheap AS SELECT id, amount FROM orders WHERE amount < 10 WITH CHECK OPTION");
    TfmDBCompileObject& editor = Edit(Reloaded("cheap"));
    auto& check = static_cast<QCheckBox&>(*Grid(editor).Grid().Editor("vrWithCheckOption"));
    EXPECT_TRUE(check.isChecked());
    EXPECT_FALSE(Grid(editor).Grid().IsRowEnabled("vrWithCheckOption")) << "the view's text holds it";
    Compile(editor);
    // SYSVIEW is matched to the view's name through SYSTAB by object id. If no row came back,
    // value(0) would give an empty string, so the check would fail instead of reading past the end
    // of the list.
    EXPECT_THAT(Catalog("SELECT v.view_def FROM SYS.SYSVIEW v JOIN SYS.SYSTAB t ON t.object_id = "
                        "v.view_object_id WHERE t.table_name = 'cheap'")
                    .value(0)
                    .toStdString(),
                testing::HasSubstr("WITH CHECK OPTION"))
        << "Compile keeps it";
}

// The clause is known in two places, the copied definition text and the check option row. The test
// counts it rather than looking for it, since a search would also be satisfied by a clause written
// twice.
TEST_F(SmallFramesInEditors, ACopyOfAViewWithCheckOptionWritesTheClauseOnce) {
    db_.Run("CREATE VIEW cheap AS SELECT id, amount FROM orders WHERE amount < 10 WITH CHECK OPTION");
    TfmDBCompileObject& editor = Edit(Reloaded("cheap"));
    QString script;
    // The first lambda opens the dialog, and the second works on it while it is open. The script
    // is taken before OK is clicked, because the dialog's edit control can't be relied on once the
    // dialog closes.
    DriveModal([&] { editor.DuplicateAction().trigger(); },
               [&](QWidget& dialog) {
                   script = Child<TfrmEdit>(dialog).GetText();
                   Click(dialog, "OK");
               });
    Settle();
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    EXPECT_EQ(script.count("WITH CHECK OPTION"), 1) << script.toStdString();
    // No name is typed in the dialog, so the copy is looked up under the name it is offered, cheap
    // with 01 appended.
    const QStringList copies = Catalog("SELECT v.view_def FROM SYS.SYSVIEW v JOIN SYS.SYSTAB t ON t.object_id = "
                                       "v.view_object_id WHERE t.table_name = 'cheap01'");
    ASSERT_EQ(copies.size(), 1) << "the copy is made";
    EXPECT_EQ(copies[0].count("WITH CHECK OPTION"), 1) << copies[0].toStdString();
}

TEST_F(SmallFramesInEditors, AnExistingDomainTakesANewTypeAndKeepsItsDefault) {
    db_.Run("CREATE DOMAIN price NUMERIC(12,2) DEFAULT 0");
    // Reads the name of the base type and the default, so NUMERIC(12,2) DEFAULT 0 gives
    // "numeric|0"; width and scale play no part here. The column name default is quoted because it
    // is an SQL keyword.
    const auto domain = [this] {
        return Catalog("SELECT d.domain_name, u.\"default\" FROM SYS.SYSUSERTYPE u JOIN SYS.SYSDOMAIN d "
                       "ON d.domain_id = u.domain_id WHERE u.type_name = 'price'");
    };
    ASSERT_EQ(domain(), QStringList{"numeric|0"});
    // Reloaded reads the sequences only, so the domains need a read of their own. FindObject's
    // result is dereferenced at once, which makes this read a precondition of the next line.
    db_.Database().RefreshListsOfClasses({TMetaDomain::StaticClass()}, rfDetails | rfChildren);
    TfmDBCompileObject& editor = Edit(*db_.Database().FindObject("price"));
    TfrmGridObjectProperties& frame = Grid(editor);
    ASSERT_TRUE(frame.Grid().IsRowEnabled("vrDataType"));
    ChooseInPopup(frame, "vrDataType", "integer");
    EXPECT_TRUE(editor.IsModified());
    Screenshots(area_, "domain_editor");
    // Only the type was picked. The default has to be carried over from what the editor loaded, or
    // the second column would no longer be 0.
    Compile(editor);
    EXPECT_EQ(domain(), QStringList{"integer|0"});

    // A domain that a column uses cannot be made anew: the database says so and keeps the domain as it was.
    db_.Run("CREATE TABLE goods (id INT PRIMARY KEY, p price)");
    // The table now has a column of type price, and the same editor is used for a second change.
    // The first change shows that the type can be replaced as long as nothing uses the domain.
    ChooseInPopup(frame, "vrDataType", "bigint");
    // The action is triggered directly, as in the other tests that expect a refusal or a question,
    // and the messages are looked at afterwards.
    editor.CompileAction().trigger();
    Settle();
    EXPECT_THAT(dialogs_.Messages.join(" / ").toStdString(), testing::HasSubstr("in use"));
    EXPECT_EQ(domain(), QStringList{"integer|0"});
}

// All the refused entries run through one editor, followed by an entry that is accepted. This
// shows both that each message names the right row and that a refusal leaves nothing behind that
// would block or alter the next Compile.
TEST_F(SmallFramesInEditors, ASequenceRefusesANumberThatWouldBeDroppedOrThatTheServerRefuses) {
    db_.Run("CREATE SEQUENCE counter START WITH 5 INCREMENT BY 2 MINVALUE 1 MAXVALUE 1000 CACHE 20 CYCLE");
    const QStringList before = Sequence();
    TfmDBCompileObject& editor = Edit(Reloaded("counter"));
    // Each case gives the row, the text typed into it and the exact message. The value 2000 is a
    // proper whole number and is refused only because the sequence was created with MAXVALUE 1000.
    const struct {
        const char* Row;
        const char* Typed;
        const char* Message;
    } cases[] = {
        {"vrCacheSize", "0", "Cache size: \"0\" is not a number of values above 0; leave it empty for no cache."},
        {"vrCacheSize", "abc", "Cache size: \"abc\" is not a number of values above 0; leave it empty for no cache."},
        {"vrCacheSize", "-5", "Cache size: \"-5\" is not a number of values above 0; leave it empty for no cache."},
        {"vrIncrement", "12x", "Increment by: \"12x\" is not a whole number."},
        {"vrIncrement", "0", "Increment by: 0 would never change the value."},
        {"vrValue", "2000", "Value: 2000 lies outside the minimum and maximum values."},
    };
    for (const auto& each : cases) {
        QLineEdit& row = static_cast<QLineEdit&>(*Grid(editor).Grid().Editor(each.Row));
        // The text is put back at the end of each pass so that the next case sees only its own
        // mistake. If "-5" stayed in the cache row, the case that types "12x" into the increment
        // row would start with two bad rows.
        const QString kept = row.text();
        TypeInto(row, each.Typed);
        Settle();
        ASSERT_TRUE(editor.IsModified()) << each.Row;
        if (QString(each.Typed) == "0")
            Screenshots(area_, "sequence_editor_cache_zero");
        // The refusal must come from the editor itself: one message, the same catalog row as
        // before, and the typed text still pending so that the user can correct it.
        editor.CompileAction().trigger();
        Settle();
        EXPECT_EQ(dialogs_.Messages, QStringList{each.Message}) << each.Row << " " << each.Typed;
        dialogs_.Messages.clear();
        EXPECT_EQ(Sequence(), before) << "nothing was sent for " << each.Typed;
        EXPECT_TRUE(editor.IsModified()) << "the row keeps what was typed";
        TypeInto(row, kept);
    }
    // With the original texts back in place, one valid entry is sent. Only the fifth column moves,
    // from 20 to 30, so none of the refused texts has reached the statement.
    TypeInto(*Grid(editor).Grid().Editor("vrCacheSize"), "30");
    Settle();
    Compile(editor);
    EXPECT_EQ(Sequence(), QStringList{"5|2|1|1000|30|1"});
}

// Covers the three ways a return type can be named: a domain as it was created, the same domain in
// capitals, and a type of the dialect. The row must be editable for all of them, and merely
// opening the editor must not count as a change.
TEST_F(SmallFramesInEditors, AFunctionsReturnTypeIsEditableByTheRuleOfParameters) {
    // GO separates the statements, and the domain comes first because two of the functions name
    // it.
    db_.Run("CREATE DOMAIN price NUMERIC(12,2)\nGO\n"
            "CREATE FUNCTION cost() RETURNS price BEGIN RETURN 1; END\nGO\n"
            "CREATE FUNCTION shouted() RETURNS PRICE BEGIN RETURN 1; END\nGO\n"
            "CREATE FUNCTION count_of() RETURNS INT BEGIN RETURN 1; END");
    // Tells a domain from a type of the dialect. The LEFT JOIN keeps the row when no user type is
    // attached and COALESCE turns the missing name into "-", so an INT gives {"-"}, while an empty
    // list would mean that the function itself was not found.
    const auto returned = [this](const char* function) {
        return Catalog(QString("SELECT COALESCE(t.type_name, '-') FROM SYS.SYSPROCPARM p JOIN SYS.SYSPROCEDURE r ON "
                               "r.proc_id = p.proc_id LEFT JOIN SYS.SYSUSERTYPE t ON t.type_id = p.user_type WHERE "
                               "r.proc_name = '%1' AND p.parm_type = 4")
                           .arg(function));
    };
    EXPECT_EQ(returned("cost"), QStringList{"price"});
    // The type's name may change whether it names a domain or a type of the dialect.
    for (const char* name : {"cost", "shouted", "count_of"}) {
        TfmDBCompileObject& editor = Edit(Loaded(name));
        EXPECT_TRUE(Grid(editor).Grid().IsRowEnabled("vrReturnDataType")) << name;
        EXPECT_FALSE(editor.IsModified()) << name;
        // Each editor is closed before the next is opened, so count_of starts below with a fresh
        // editor.
        editor.SubWindow()->close();
        Settle();
    }
    EXPECT_EQ(returned("cost"), QStringList{"price"}) << "a look changes nothing";

    TfmDBCompileObject& editor = Edit(Loaded("count_of"));
    // Goes there and back in one editor: the catalog reads "-" at first, "price" after the first
    // Compile and "-" again after the second. The way back shows that the link to the domain is
    // removed and not just left in place.
    ChooseInPopup(Grid(editor), "vrReturnDataType", "price");
    Settle();
    Compile(editor);
    EXPECT_EQ(returned("count_of"), QStringList{"price"}) << "a domain picked in the list is what the function returns";
    ChooseInPopup(Grid(editor), "vrReturnDataType", "INTEGER");
    Settle();
    Compile(editor);
    EXPECT_EQ(returned("count_of"), QStringList{"-"}) << "and it can go back to a type of the dialect";
}

// Starts from NUMERIC(12,4) and follows the pair of size and precision: size 3 gives 3 and 3, size
// 10 gives 10 and 4, and a typed precision of 12 gives 10 and 10.
TEST_F(SmallFramesInEditors, TheReturnTypesPrecisionFollowsItsSize) {
    db_.Run("CREATE FUNCTION cost() RETURNS NUMERIC(12,4) BEGIN RETURN 1; END");
    TfmDBCompileObject& editor = Edit(Loaded("cost"));
    TPropertyGrid& grid = Grid(editor).Grid();
    TypeInto(*grid.Editor("vrReturnDataTypeSize"), "3");
    Settle();
    EXPECT_EQ(grid.Value("vrReturnDataTypePrecision").toInt(), 3) << "a precision above the size is cut to it";
    // The cut to 3 must not replace the precision that was loaded. If it did, widening the size to
    // 10 would leave 3 here, and a user who types a size digit by digit would lose the precision
    // on the way.
    TypeInto(*grid.Editor("vrReturnDataTypeSize"), "10");
    Settle();
    EXPECT_EQ(grid.Value("vrReturnDataTypePrecision").toInt(), 4) << "the precision that was there comes back";
    TypeInto(*grid.Editor("vrReturnDataTypePrecision"), "12");
    Settle();
    EXPECT_EQ(grid.Value("vrReturnDataTypePrecision").toInt(), 10) << "nor does a typed one pass the size";
    Compile(editor);
    EXPECT_EQ(Catalog("SELECT p.width, p.scale FROM SYS.SYSPROCPARM p JOIN SYS.SYSPROCEDURE r ON r.proc_id = "
                      "p.proc_id WHERE r.proc_name = 'cost' AND p.parm_type = 4"),
              QStringList{"10|10"});
}

TEST_F(SmallFramesInEditors, AMessageIsListedCreatedAndEditedInItsFrame) {
    // The wizards have to be registered before forms_ is asked to create an object, since
    // CreateNewObject is expected to open one of them.
    RegisterCreationWizards(forms_.Factories);
    db_.Run("CREATE MESSAGE 20001 AS 'first'");
    // The message was made by SQL, so the connection is renewed to have the metadata read it. The
    // database is asked for after Reconnect and not kept from before.
    db_.Reconnect();
    auto& database = *As<TASADatabase>(&db_.Database());
    ASSERT_NE(database.GetMessages(), nullptr) << "the database has a list of messages";
    EXPECT_NE(database.GetMessages()->FindObject("20001"), nullptr);
    const auto stored = [this] { return Catalog("SELECT error, description FROM SYS.SYSUSERMESSAGE ORDER BY error"); };

    ASSERT_TRUE(forms_.CanCreateNewObject(database, TASAMessage::StaticClass()));
    DriveModal([&] { forms_.CreateNewObject(database, TASAMessage::StaticClass()); },
               [&](QWidget& window) {
                   // The cast to a reference throws std::bad_cast if another window opens, so the
                   // test can't go on with the wrong dialog.
                   auto& wizard = dynamic_cast<TfmCreateMetaObjectWizard&>(window);
                   wizard.NameEdit().setText("20002");
                   wizard.NextAction()->trigger();
                   Settle();
                   ASSERT_NE(wizard.PropertyFrame(), nullptr);
                   // The apostrophe checks the quoting of the text: it has to be escaped in the
                   // statement and must arrive in the catalog as the single character that was
                   // typed.
                   TypeInto(*wizard.PropertyFrame()->Grid().Editor("vrMessageText"), "it's new");
                   // Next is pressed until the wizard reports its last page, so the test doesn't
                   // depend on how many pages follow the properties.
                   while (!wizard.IsLastPage()) {
                       wizard.NextAction()->trigger();
                       Settle();
                   }
                   wizard.ReadyAction()->trigger();
                   Settle();
               });
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    // The extra parentheses are needed because the preprocessor splits macro arguments at a comma
    // inside braces. Lists with one entry do without them.
    EXPECT_EQ(stored(), (QStringList{"20001|first", "20002|it's new"}));

    TfmDBCompileObject& editor = Edit(*database.GetMessages()->FindObject("20001"));
    // The number identifies the message, so it is fixed once the message exists and only the text
    // can be edited. The check after Compile reads both messages, to show that 20002 was left
    // alone.
    EXPECT_FALSE(Grid(editor).Grid().IsRowEnabled("vrMessageUid"));
    TypeInto(*Grid(editor).Grid().Editor("vrMessageText"), "changed");
    Compile(editor);
    EXPECT_EQ(stored(), (QStringList{"20001|changed", "20002|it's new"}));
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// A message opened before its text was read shows that text, sends nothing untouched, and asks over a change elsewhere.
TEST_F(SmallFramesInEditors, AMessageOpenedBeforeItsTextWasReadKeepsItAndAsksOverAChangeElsewhere) {
    db_.Run("CREATE MESSAGE 20001 AS 'first'");
    db_.Reconnect();
    auto& database = *As<TASADatabase>(&db_.Database());
    const auto stored = [this] { return Catalog("SELECT error, description FROM SYS.SYSUSERMESSAGE ORDER BY error"); };
    // The object is taken as Reconnect left it, with no read of its details in between, so the
    // text expected in the row below has to be fetched on the way into the editor.
    TfmDBCompileObject& editor = Edit(*database.GetMessages()->FindObject("20001"));
    EXPECT_EQ(Grid(editor).Grid().Value("vrMessageText").toString(), "first");
    // The enabled state is worked out on Update, so it must be refreshed before it is read. The
    // action is then triggered in spite of being disabled, and the catalog shows that nothing went
    // out.
    editor.ObjectActions().Update();
    EXPECT_FALSE(editor.CompileAction().isEnabled());
    editor.CompileAction().trigger();
    Settle();
    EXPECT_EQ(stored(), QStringList{"20001|first"});

    // Dropping and creating the message anew keeps its number and changes its text, so the editor
    // still holds "first" while the catalog has "elsewhere". Typing "mine" then sets up the
    // conflict.
    RunElsewhere("DROP MESSAGE 20001");
    RunElsewhere("CREATE MESSAGE 20001 AS 'elsewhere'");
    TypeInto(*Grid(editor).Grid().Editor("vrMessageText"), "mine");
    Settle();
    dialogs_.Buttons = {"No"};
    editor.CompileAction().trigger();
    Settle();
    EXPECT_EQ(dialogs_.Messages.size(), 1) << dialogs_.Messages.join('\n').toStdString();
    EXPECT_EQ(stored(), QStringList{"20001|elsewhere"}) << "No sends nothing";
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// Objects opened while they were listed by name alone: the editor reads their details first, so that an untouched
// Compile sends nothing and a change made elsewhere is asked about.
TEST_F(SmallFramesInEditors, AnObjectOpenedBeforeItsDetailsWereReadKeepsThemAndAsksOverAChangeElsewhere) {
    // One case for each kind of object. Create builds it, Row and Shown are the grid row and the
    // text expected in it, and a null Elsewhere leaves out the second half of the test.
    struct TCase {
        const char* Name;
        const char* Create;
        const char* Row;
        const char* Shown;
        /// The change made elsewhere and over which the comment typed here would go; none where the kind has no
        /// comment.
        const char* Elsewhere;
        // Where Elsewhere is set, the query must select the comment as its last column, because
        // the checks below cut it out with section('|', -1).
        const char* Catalog;
    };
    const TCase cases[] = {
        {"counter", "CREATE SEQUENCE counter START WITH 5 INCREMENT BY 2", "vrIncrement", "2",
         "COMMENT ON SEQUENCE counter IS 'elsewhere'",
         "SELECT s.increment_by, r.remarks FROM SYS.SYSSEQUENCE s LEFT JOIN SYS.SYSREMARK r ON r.object_id = "
         "s.object_id WHERE s.sequence_name = 'counter'"},
        {"price", "CREATE DOMAIN price NUMERIC(12,2) DEFAULT 0", "vrDefaultValue", "0", nullptr,
         "SELECT t.width, t.scale, t.\"default\" FROM SYS.SYSUSERTYPE t WHERE t.type_name = 'price'"},
        {"ann", "GRANT CONNECT TO ann IDENTIFIED BY 'secret1'\nGO\nCOMMENT ON USER ann IS 'first'", "vrComment",
         "first", "COMMENT ON USER ann IS 'elsewhere'",
         "SELECT u.user_name, r.remarks FROM SYS.SYSUSER u LEFT JOIN SYS.SYSREMARK r ON r.object_id = u.object_id "
         "WHERE u.user_name = 'ann'"},
    };
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.Name);
        db_.Run(each.Create);
        db_.Reconnect();
        auto& database = *As<TASADatabase>(&db_.Database());
        TMetaNameSpace& owner = *database.GetDefaultNameSpace();
        const std::initializer_list<TMetaObjectList*> lists{owner.GetGenerators(), database.GetDomains(),
                                                            database.GetUsers()};
        TMetaObject* object = nullptr;
        // Reads names only, so that the details stay unread. All three lists are refreshed, the
        // first match is kept and later lists can't replace it.
        for (TMetaObjectList* list : lists) {
            list->Refresh(rfNames);
            object = object ? object : As<TMetaObject>(list->FindByName(each.Name));
        }
        ASSERT_NE(object, nullptr);
        // The precondition of the whole test: with a fully loaded object, the checks below would
        // pass without the editor having read anything itself.
        ASSERT_FALSE(object->IsFullyLoaded()) << "listed by name alone";
        const QStringList before = Catalog(each.Catalog);
        TfmDBCompileObject& editor = Edit(*object);
        EXPECT_EQ(Grid(editor).Grid().Value(each.Row).toString(), each.Shown) << "the details are shown";
        editor.ObjectActions().Update();
        EXPECT_FALSE(editor.CompileAction().isEnabled()) << "an untouched editor has nothing to send";
        editor.CompileAction().trigger();
        Settle();
        EXPECT_EQ(Catalog(each.Catalog), before);

        if (each.Elsewhere) {
            RunElsewhere(each.Elsewhere);
            // The state after the foreign change is the one that No has to preserve; before is out
            // of date from here on.
            const QStringList changed = Catalog(each.Catalog);
            TypeInto(*Grid(editor).Grid().Editor("vrComment"), "mine");
            Settle();
            dialogs_.Buttons = {"No"};
            editor.CompileAction().trigger();
            Settle();
            EXPECT_EQ(dialogs_.Messages.size(), 1) << dialogs_.Messages.join('\n').toStdString();
            EXPECT_EQ(Catalog(each.Catalog), changed) << "No sends nothing";
            dialogs_.Messages.clear();
            // The comment "mine" is still pending after No, so the same action can be triggered
            // again. For the user, "ann|elsewhere" now becomes "ann|mine".
            dialogs_.Buttons = {"Yes"};
            editor.CompileAction().trigger();
            Settle();
            EXPECT_EQ(Catalog(each.Catalog).value(0).section('|', -1), "mine") << "Yes sends the comment";
            dialogs_.Messages.clear();
            // After a successful Compile the editor has to compare against what it wrote itself.
            // If it kept the older state, its own "mine" would look like a change made elsewhere
            // and a question would come up.
            TypeInto(*Grid(editor).Grid().Editor("vrComment"), "mine again");
            Settle();
            Compile(editor);
            EXPECT_EQ(Catalog(each.Catalog).value(0).section('|', -1), "mine again") << "its own change is no question";
        }
        // The next case uses another object, so the editor is closed and the messages it may have
        // left are dropped.
        editor.SubWindow()->close();
        Settle();
        dialogs_.Messages.clear();
    }
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// A message's name is its number: the wizard offers the next free one, which the database takes as it stands.
TEST_F(SmallFramesInEditors, ANewMessageIsOfferedTheNextFreeNumber) {
    RegisterCreationWizards(forms_.Factories);
    db_.Run("CREATE MESSAGE 20005 AS 'first'");
    db_.Reconnect();
    auto& database = *As<TASADatabase>(&db_.Database());
    QString offered;
    DriveModal([&] { forms_.CreateNewObject(database, TASAMessage::StaticClass()); },
               [&](QWidget& window) {
                   auto& wizard = dynamic_cast<TfmCreateMetaObjectWizard&>(window);
                   // Read before Next and left untouched, so the number in the catalog is the one
                   // offered: with 20005 present that is 20006. It is kept in a variable of the
                   // test because the wizard is closed by the time it is checked.
                   offered = wizard.NameEdit().text();
                   wizard.NextAction()->trigger();
                   Settle();
                   ASSERT_NE(wizard.PropertyFrame(), nullptr);
                   TypeInto(*wizard.PropertyFrame()->Grid().Editor("vrMessageText"), "second");
                   while (!wizard.IsLastPage()) {
                       wizard.NextAction()->trigger();
                       Settle();
                   }
                   wizard.ReadyAction()->trigger();
                   Settle();
               });
    EXPECT_EQ(offered, "20006");
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    EXPECT_EQ(Catalog("SELECT error, description FROM SYS.SYSUSERMESSAGE ORDER BY error"),
              (QStringList{"20005|first", "20006|second"}));
}

} // namespace
} // namespace morvane
