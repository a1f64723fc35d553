/*
 * Puts each kind of database object through the same round trip: create it from metadata, apply
 * it, read it back over a new connection, change it step by step and drop it. The case lists say
 * which class to make, under which parent and with which edits, and the fixture ASAKinds finds the
 * list to add to. After each apply, the script that the edited object gave is compared with the
 * script of the reloaded one, so a case needs no expected SQL. The test then goes on with the
 * reloaded object, not with the one that it edited.
 */
#include "support/asa_database.h"

#include <QRegularExpression>

namespace morvane {
namespace {

// What the cases lean on. T is the parent of columns, keys, checks and triggers, P is what the
// foreign key refers to, ann is named by the login mapping and the remote login, and far is also
// the server in the proxy table's location. T has no primary key, which leaves room for the
// PrimaryKey case, and its ID is NOT NULL, as key columns must be.
const char* const kBase = R"(
CREATE TABLE P (ID INTEGER NOT NULL PRIMARY KEY)
GO
CREATE TABLE T (ID INTEGER NOT NULL, A INTEGER NULL, B VARCHAR(10) NULL)
GO
GRANT CONNECT TO ann IDENTIFIED BY secret
GO
CREATE SERVER far CLASS 'saodbc' USING 'dsn'
GO
CREATE EVENT nightly HANDLER BEGIN MESSAGE 'x'; END
GO
)";
// The text is it's C:\new. The quote has to be doubled in an SQL literal, and an unescaped \n
// would come back as a line break, so either slip shows when the scripts are compared.
const QString kHostile = "it's C:\\new";

using TEdit = std::function<void(TMetaObject&)>;

// Turns an edit of a concrete class into one that takes any TMetaObject, so that edits of
// different classes fit in one vector. The type_identity_t keeps T out of deduction, so a call has
// to name the class. The parameter is a plain function pointer, hence the lambdas cannot capture.
template <class T>
TEdit Edit(std::type_identity_t<void (*)(T&)> edit) {
    // A cast to a reference throws std::bad_cast when the object is not a T, so an edit under the
    // wrong class fails the test and is not skipped. The cast also reaches interfaces such as
    // IBodyContainer and ISecureObject.
    return [edit](TMetaObject& object) { edit(dynamic_cast<T&>(object)); };
}

// Says where to look for the list of a case; Parent() turns the value into an object.
enum TParent { ofDatabase, ofSchema, ofTable, ofServer, ofEvent };

// One test parameter. Title ends up in the test's name, so it must be unique within its suite and
// hold only letters, digits and underscores.
struct TKindCase {
    const char* Title;
    TParent Parent;
    // List() compares this with a list's item class for equality, so it must be exactly that class
    // and not a base of it. Index, UniqueKey and PrimaryKey share TASAIndex and differ only in
    // what Define sets.
    TNvClassRef Class;
    QString Name;
    // Runs once on the new object, after its name is set and before anything is applied.
    TEdit Define;
    /// Applied one after the other, each after a reload.
    std::vector<TEdit> Changes = {};
};

// GoogleTest finds this by argument-dependent lookup. PrintToStringParamName() relies on it for
// the last part of a test's name, as in Tables/ASAKinds.AreCreatedAlteredAndDropped/Table.
void PrintTo(const TKindCase& kind, std::ostream* out) {
    *out << kind.Title;
}

void Comment(TMetaObject& object) {
    object.SetComment(kHostile);
}

// The space forces the name to be quoted wherever a script uses it. Changes listed after a Rename
// work on the object under its new name.
void Rename(TMetaObject& object) {
    object.SetName("new name");
}

// Returns the item as its own type and by reference, so that calls such as SetNotNull() or
// SetDefault() can follow directly.
template <class TList>
auto& AddTyped(TList* list, const QString& name, const QString& type) {
    auto& item = *list->AddNew(name);
    item.GetDataType()->SetTypeText(type);
    return item;
}

// Apart from Table, these are children of T. The changes of a case add up: each starts from what
// the earlier ones left on the server, so their order matters.
std::vector<TKindCase> TableCases() {
    return {
        {"Table",
         ofSchema,
         TASATable::StaticClass(),
         "my table",
         Edit<TASATable>([](TASATable& table) {
             AddTyped(table.GetFields(), "N", "NUMERIC(10,0)").SetNotNull(true);
             AddTyped(table.GetFields(), "S", "VARCHAR(5)").SetComment(kHostile);
         }),
         {Comment, Rename, Edit<TASATable>([](TASATable& table) { AddTyped(table.GetFields(), "D", "DATE"); }),
          Edit<TASATable>([](TASATable& table) {
              // Two changes wait in one apply here, a new name and a column that becomes nullable.
              // Item 0 is N, which was created NOT NULL.
              table.SetName("third");
              table.GetFields()->GetItem(0)->SetNotNull(false);
          })}},
        {"Column",
         ofTable,
         TASAField::StaticClass(),
         "X",
         Edit<TASAField>([](TASAField& field) {
             // The changes remove the autoincrement default before the type becomes VARCHAR(30),
             // since a character column could not keep it. NOT NULL can be added at the end
             // because T holds no rows.
             field.GetDataType()->SetTypeText("BIGINT");
             field.SetDefaultKind(dkGlobalAutoIncrement);
             field.SetPartitionSize(1000);
         }),
         {Comment, Rename, Edit<TASAField>([](TASAField& field) { field.SetDefaultKind(dkNone); }),
          Edit<TASAField>([](TASAField& field) { field.GetDataType()->SetTypeText("VARCHAR(30)"); }),
          Edit<TASAField>([](TASAField& field) { field.GetDataType()->SetTypeText("UNSIGNED BIGINT"); }),
          Edit<TASAField>([](TASAField& field) { field.GetDataType()->SetTypeText("MONEY"); }),
          Edit<TASAField>([](TASAField& field) { field.SetNotNull(true); })}},
        {"ComputedColumn",
         ofTable,
         TASAField::StaticClass(),
         "C",
         Edit<TASAField>([](TASAField& field) {
             // The formula first reads A and then ID, two columns that T has from the start.
             field.SetTypeName("INTEGER");
             field.SetComputed(true);
             field.SetFormula("A");
         }),
         {Edit<TASAField>([](TASAField& field) { field.SetFormula("ID"); })}},
        {"Index",
         ofTable,
         TASAIndex::StaticClass(),
         "ix",
         Edit<TASAIndex>([](TASAIndex& index) {
             // B comes first and descending although T declares A before it, so a script that lost
             // the order or the direction of the parts would differ after the reload.
             index.GetParts()->AddNew("B")->SetSortOrder(soDescending);
             index.GetParts()->AddNew("A");
         }),
         {Comment, Rename, Edit<TASAIndex>([](TASAIndex& index) { index.SetUnique(true); }),
          Edit<TASAIndex>([](TASAIndex& index) { index.SetClustered(true); }),
          Edit<TASAIndex>([](TASAIndex& index) { index.SetNullsNotDistinct(true); })}},
        {"UniqueKey",
         ofTable,
         TASAIndex::StaticClass(),
         "uq",
         Edit<TASAIndex>([](TASAIndex& index) {
             // This flag alone makes the index a constraint; the class is the same as for a plain
             // index.
             index.SetUniqueConstraint(true);
             index.GetParts()->AddNew("ID");
         }),
         {Rename}},
        {"PrimaryKey", ofTable, TASAIndex::StaticClass(), "pk", Edit<TASAIndex>([](TASAIndex& index) {
             index.SetPrimaryKey(true);
             index.GetParts()->AddNew("ID");
         })},
        {"ForeignKey",
         ofTable,
         TASAForeignKey::StaticClass(),
         "fk",
         Edit<TASAForeignKey>([](TASAForeignKey& key) {
             // The table is looked up in the key's own database, so the key refers to the object
             // that belongs to the current connection.
             key.SetReferencedTable(key.GetDatabase()->FindTable("P"));
             // Pairs A of T with ID, the primary key of P. A is nullable, which the later change
             // of the delete rule to SET NULL needs.
             key.GetParts()->AddNew("A")->SetPairedColumnName("ID");
             key.SetUpdateRule(frCascade);
         }),
         {Comment, Edit<TASAForeignKey>([](TASAForeignKey& key) { key.SetDeleteRule(frSetNull); }),
          Edit<TASAForeignKey>([](TASAForeignKey& key) { key.GetMatchType()->SetValue(129); }),
          Edit<TASAForeignKey>([](TASAForeignKey& key) { key.SetCheckOnCommit(true); }),
          Edit<TASAForeignKey>([](TASAForeignKey& key) { key.SetNullable(false); }), Rename}},
        {"Check",
         ofTable,
         TASACheck::StaticClass(),
         "ck",
         Edit<TASACheck>([](TASACheck& check) { check.SetCondition("A > 0"); }),
         {Edit<TASACheck>([](TASACheck& check) { check.SetCondition("A > 1"); }), Rename}},
        {"Trigger",
         ofTable,
         TASATrigger::StaticClass(),
         "tr",
         Edit<TASATrigger>([](TASATrigger& trigger) {
             // The header has to fit the event: the column list belongs to an update of columns,
             // and the row name n, used by the condition, to a row trigger. The brackets in n.A >
             // (1) mean that the first closing bracket does not end the WHEN clause.
             trigger.SetEvents(tevUpdateColumns);
             trigger.SetLevel(tlRow);
             trigger.SetHeader({.NewName = "n", .WhenCondition = "n.A > (1)", .UpdateColumns = {"A", "B"}});
         }),
         {Comment, Edit<TASATrigger>([](TASATrigger& trigger) {
              // The events no longer include an update, so the empty header drops the column list
              // together with the row name and the condition. In the new body one END closes a
              // CASE and the word new stands outside the header, so neither can be taken for the
              // trigger's own syntax.
              trigger.SetEvents(tevInsert | tevDelete);
              trigger.SetHeader({});
              trigger.SetDefinition("BEGIN SELECT CASE WHEN (1 = 1) THEN 2 END, new AS x; END");
          }),
          Rename}},
    };
}

// Children of the default name space. Edits that several kinds share are written against a base
// class or an interface: query and otherQuery serve both kinds of view, and body serves procedures
// and functions.
std::vector<TKindCase> SchemaCases() {
    // Each query yields one column with a name of one letter. Describe() strips a bracketed list
    // such as (A) from a view's script, and its pattern matches a single character only, so a
    // longer column name would stay in and could break the comparison.
    const TEdit query = Edit<TMetaView>([](TMetaView& view) { view.SetDefinition("SELECT A FROM DBA.T"); });
    const TEdit otherQuery = Edit<TMetaView>([](TMetaView& view) { view.SetDefinition("SELECT B FROM DBA.T"); });
    const TEdit body = Edit<IBodyContainer>([](IBodyContainer& item) { item.SetDefinition("BEGIN RETURN 2; END"); });
    return {
        {"View",
         ofSchema,
         TASAView::StaticClass(),
         "V",
         query,
         {Comment, otherQuery, Rename, Edit<TASAView>([](TASAView& view) { view.SetSwitchedOn(false); })}},
        {"MaterializedView",
         ofSchema,
         TASAMView::StaticClass(),
         "M",
         query,
         {Comment, otherQuery, Edit<TASAMView>([](TASAMView& view) { view.SetUseInOptimization(false); })}},
        {"Procedure",
         ofSchema,
         TASAProcedure::StaticClass(),
         "proc1",
         Edit<TASAProcedure>([](TASAProcedure& procedure) {
             // The default is a quoted string of one character, so it still fits when a later
             // change turns the type from VARCHAR(9) into CHAR(3).
             AddTyped(procedure.GetParameters(), "p", "VARCHAR(9)").SetDefault("'x'");
             AddTyped(procedure.GetResultColumns(), "r", "NUMERIC(8,0)");
         }),
         {Comment, body, Rename, Edit<TASAProcedure>([](TASAProcedure& procedure) {
              procedure.GetParameters()->GetItem(0)->GetDataType()->SetTypeText("CHAR(3)");
          }),
          Edit<TASAProcedure>([](TASAProcedure& procedure) { AddTyped(procedure.GetParameters(), "q", "DATE"); })}},
        {"Function",
         ofSchema,
         TASAFunction::StaticClass(),
         "func1",
         Edit<TASAFunction>([](TASAFunction& function) {
             AddTyped(function.GetParameters(), "p", "INTEGER");
             function.GetReturnType()->SetTypeText("VARCHAR(7)");
         }),
         {Comment, body, Rename,
          Edit<TASAFunction>([](TASAFunction& function) { function.GetReturnType()->SetTypeText("INTEGER"); })}},
        {"Sequence",
         ofSchema,
         TASAGenerator::StaticClass(),
         "seq",
         Edit<TASAGenerator>([](TASAGenerator& sequence) {
             // Neither value is the usual 1, so a clause missing from the script would show after
             // the reload.
             sequence.SetStartValue(5);
             sequence.SetIncrement(2);
         }),
         {Comment, Edit<TASAGenerator>([](TASAGenerator& sequence) { sequence.SetCycle(true); }),
          Edit<TASAGenerator>([](TASAGenerator& sequence) { sequence.SetNoCache(true); }), Rename}},
        {"ProxyTable",
         ofSchema,
         TASARemoteTable::StaticClass(),
         "proxy",
         Edit<TASARemoteTable>([](TASARemoteTable& table) { table.SetLocation("far..DBA.T"); }),
         {Comment, Edit<TASARemoteTable>([](TASARemoteTable& table) { table.SetLocation("far..DBA.U"); }), Rename}},
    };
}

// Objects outside any schema. RemoteLogin goes under the server far and Schedule under the event
// nightly, both from kBase; the others hang on the database itself.
std::vector<TKindCase> DatabaseCases() {
    // The password holds a space and a quote, so the statement is accepted only if it is quoted
    // well. Its value is not compared, see Describe().
    const TEdit password = Edit<ISecureObject>([](ISecureObject& user) { user.GetPassword()->SetPassword("p w'1"); });
    return {
        {"Domain",
         ofDatabase,
         TASADomain::StaticClass(),
         "amount",
         Edit<TASADomain>([](TASADomain& domain) {
             // The default 1 meets the check @x > 0 and fits NUMERIC(9,2), so the clauses do not
             // contradict each other.
             domain.GetDataType()->SetTypeText("NUMERIC(9,2)");
             domain.SetNotNull(true);
             domain.SetDefaultValue("1");
             domain.SetCheckExpression("@x > 0");
         }),
         {Rename}},
        {"User", ofDatabase, TASAUser::StaticClass(), "bob smith", password, {Comment}},
        {"Dbspace",
         ofDatabase,
         TASATablespace::StaticClass(),
         "extra",
         Edit<TASATablespace>([](TASATablespace& dbspace) { dbspace.SetFileName(kHostile); }),
         {Edit<TASATablespace>([](TASATablespace& dbspace) { dbspace.SetFileName("other.db"); })}},
        {"LoginMapping",
         ofDatabase,
         TASALoginMapping::StaticClass(),
         "staff",
         Edit<TASALoginMapping>([](TASALoginMapping& mapping) { mapping.SetMappedUser("ann"); }),
         {Comment, Edit<TASALoginMapping>([](TASALoginMapping& mapping) { mapping.SetMappedUser("DBA"); })}},
        {"RemoteServer",
         ofDatabase,
         TASARemoteServer::StaticClass(),
         "near",
         Edit<TASARemoteServer>([](TASARemoteServer& server) { server.SetConnectionInfo(kHostile); }),
         {Edit<TASARemoteServer>([](TASARemoteServer& server) { server.SetReadOnly(true); })}},
        {"RemoteLogin",
         ofServer,
         TASARemoteLogin::StaticClass(),
         "ann",
         Edit<TASARemoteLogin>([](TASARemoteLogin& login) { login.SetRemoteUserName("there"); }),
         {Edit<TASARemoteLogin>([](TASARemoteLogin& login) { login.SetRemoteUserName("elsewhere"); })}},
        {"Event",
         ofDatabase,
         TASAEvent::StaticClass(),
         "ev",
         Edit<TASAEvent>([](TASAEvent& event) {
             // The schedules are added while the event is still new, so one apply has to create
             // the event and both of them.
             event.GetSchedules()->AddNew("first")->SetTimes({.StartTime = {1, 30}});
             event.GetSchedules()->AddNew("second")->SetTimes({.StartTime = {2, 0}});
         }),
         {Comment, Edit<TASAEvent>([](TASAEvent& event) { event.SetSwitchedOn(true); }),
          Edit<TASAEvent>([](TASAEvent& event) { event.SetDefinition("BEGIN MESSAGE 'y'; END"); }), Rename}},
        {"SystemEvent",
         ofDatabase,
         TASAEvent::StaticClass(),
         "ev",
         Edit<TASAEvent>([](TASAEvent& event) { event.SetEventType("Connect"); }),
         {Edit<TASAEvent>([](TASAEvent& event) { event.SetEventType("Disconnect"); }),
          Edit<TASAEvent>([](TASAEvent& event) { event.SetCondition("event_condition('ErrorNumber') > 1"); }),
          Edit<TASAEvent>([](TASAEvent& event) { event.SetLocation(TASAEventLocation::Remote); })}},
        {"Schedule",
         ofEvent,
         TASASchedule::StaticClass(),
         "often",
         Edit<TASASchedule>([](TASASchedule& schedule) {
             // Every 5 minutes between 8:00 and 17:00.
             schedule.SetTimes({.Recurring = true,
                                .StartTime = {8, 0},
                                .Between = true,
                                .EndTime = {17, 0},
                                .Repeats = true,
                                .IntervalUnit = TASAIntervalUnit::Minutes,
                                .RepeatAmount = 5});
         }),
         {Edit<TASASchedule>([](TASASchedule& schedule) {
              // Replaces the whole set of times. Members not named here go back to their defaults,
              // so Recurring, Between and Repeats are not carried over from Define. The date is a
              // real one, since 2024 is a leap year, and DaysOfMonth is a bit mask that joins the
              // last day with another bit.
              schedule.SetTimes({.StartTime = {9, 15},
                                 .HasStartDate = true,
                                 .StartDate = {2024, 2, 29},
                                 .OnDaysOfMonth = true,
                                 .DaysOfMonth = TASAScheduleTimes::kLastDayOfMonth | 1});
          }),
          Rename}},
    };
}

// GoogleTest builds a new fixture for each case, so db_ is set up from kBase again each time and
// no case sees what another one changed through it.
class ASAKinds : public testing::TestWithParam<TKindCase> {
protected:
    // Looks the parent up on each call and keeps no reference, because Reload() reconnects and
    // must then work with what the new connection provides.
    TMetaObject& Parent() {
        TASADatabase& database = db_.Database();
        switch (GetParam().Parent) {
        case ofSchema: return *database.GetDefaultNameSpace();
        case ofTable: return *db_.Table("T");
        // The list is filled before it is read. Item 0 is far, the one server that kBase creates;
        // a second one there could make this pick the wrong parent. The same goes for nightly
        // below.
        case ofServer: database.GetRemoteServers()->Refresh(rfDetails); return *database.GetRemoteServers()->GetItem(0);
        case ofEvent: database.GetEvents()->Refresh(rfDetails); return *database.GetEvents()->GetItem(0);
        default: return database;
        }
    }

    // Takes the first child list of the parent whose item class is that of the case. A case with a
    // parent that does not fit its class ends in the exception.
    TMetaObjectList& List() {
        for (TMetaObjectList* list : Parent().GetChildMetaLists())
            if (list->GetItemClass() == GetParam().Class)
                return *list;
        throw EError("No list for the kind");
    }

    // Gives null when the new connection does not know the name, which the test uses at its end to
    // prove the drop.
    TMetaObject* Reload(const QString& name) {
        db_.Reconnect();
        TMetaObjectList& list = List();
        list.Refresh(rfDetails | rfChildren);
        auto* object = dynamic_cast<TMetaObject*>(list.FindObject(name));
        // The list refresh finds the object; this one loads the object itself, so that its script
        // is complete before it is compared.
        if (object)
            object->RefreshWithDefaultFlags();
        return object;
    }

    /// The object's script, without its name, its layout and what only the server can know.
    static QString Describe(const TMetaObject& object) {
        // For a user only the comment counts. That its password is well formed shows merely in the
        // script being accepted.
        if (dynamic_cast<const TASAUser*>(&object))
            return object.GetComment();
        // Quotes go first, since a name may be quoted in one script and bare in the other, and the
        // name pattern below has to match either way.
        QString script = object.GetCreateScriptWithComments().remove('"');
        // Both sides put ? for the name, so scripts can agree across a rename. The word boundaries
        // protect longer words: for the column C, CREATE stays whole. The name goes into the
        // pattern unescaped, so a case must not use one with regular expression characters.
        script.replace(QRegularExpression("\\b" + object.GetOldName() + "\\b"), "?");
        if (dynamic_cast<const TMetaView*>(&object))
            script.remove(QRegularExpression(R"(\(\s*\w\s*\))"));
        // A stored event also spells out the clauses that it lacks.
        return script.simplified().remove(' ').remove("WHERENULL").remove("ALTEREVENT?DELETETYPEGO");
    }

    /// Applies what is pending, and gives the object as a new connection finds it.
    TMetaObject* ApplyAndReload(TMetaObject& object) {
        // The name and the expected script are taken before the apply, from the pending state:
        // this is the name to search for afterwards.
        const QString name = object.GetName();
        const QString expected = Describe(object);
        // Adds the change script to the message of any failure up to the end of the method. It is
        // built now because nothing is pending once the changes are applied.
        SCOPED_TRACE(object.GetChangeScript());
        // ErrorOf() gives the text "(no error)" when nothing was thrown. Null then tells the
        // caller to stop.
        if (const std::string error = ErrorOf([&] { object.ApplyChanges(); }); error != "(no error)") {
            ADD_FAILURE() << error;
            return nullptr;
        }
        TMetaObject* loaded = Reload(name);
        if (loaded) {
            EXPECT_EQ(Describe(*loaded), expected);
            // A freshly loaded object must have nothing to apply. This also gives meaning to the
            // check in the test that a change makes the object modified.
            EXPECT_FALSE(loaded->IsModified());
            EXPECT_EQ(loaded->GetChangeScript(), "");
        }
        return loaded;
    }

    TASATestDatabase db_{kBase};
};

// Define and every change go through ApplyAndReload(), so each step is tested alone against the
// server.
TEST_P(ASAKinds, AreCreatedAlteredAndDropped) {
    auto* object = dynamic_cast<TMetaObject*>(List().AddNew());
    object->SetName(GetParam().Name);
    GetParam().Define(*object);
    // The assignment is intended: from here on object is the reloaded one, and a null stops the
    // test before it is used.
    ASSERT_TRUE(object = ApplyAndReload(*object));
    for (const TEdit& change : GetParam().Changes) {
        change(*object);
        // A change that sets what is already there fails here, so each edit has to differ from the
        // state that the ones before it left.
        EXPECT_TRUE(object->IsModified());
        ASSERT_TRUE(object = ApplyAndReload(*object));
    }
    // Copied before the drop, because Reload() needs the name when the object is gone.
    const QString name = object->GetName();
    EXPECT_TRUE(object->Drop());
    EXPECT_FALSE(Reload(name));
}

INSTANTIATE_TEST_SUITE_P(Tables, ASAKinds, testing::ValuesIn(TableCases()), testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Schemas, ASAKinds, testing::ValuesIn(SchemaCases()), testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Databases, ASAKinds, testing::ValuesIn(DatabaseCases()), testing::PrintToStringParamName());

} // namespace
} // namespace morvane
