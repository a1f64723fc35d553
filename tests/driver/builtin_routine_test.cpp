// Procedures and functions as the built-in engine runs them.

#include "driver/builtin/errors.h"
#include "driver/query_dataset.h"
#include "support/builtin_database.h"

namespace morvane::builtin {
namespace {

// Runs SQL that defines and calls functions and procedures, and checks what comes back as rows,
// output parameters, messages or errors. Google Test builds a new fixture for each test, so the
// table and its three sample routines are created again every time and a test may drop or redefine
// them freely. Tests reach the engine through the connection itself, through its cursors or
// through TQueryDataSet. Failures are compared by driver code or message text. Expected texts join
// the columns of a row with commas and the rows with bars.
class BuiltinRoutines : public testing::Test {
protected:
    BuiltinRoutines() {
        // Row 3 has a NULL price on purpose: COUNT(*) takes it in and SUM(price) passes over it,
        // so the totals below are 3 rows and 21.50.
        db.Execute("CREATE TABLE item (id INTEGER PRIMARY KEY, name VARCHAR(10), price NUMERIC(8,2));"
                   "INSERT INTO item VALUES (1, 'a', 1.50), (2, 'b', 20), (3, 'c', NULL)");
        db.Execute("CREATE FUNCTION square(x INTEGER) RETURNS INTEGER BEGIN RETURN x * x; END");
        // The result is NUMERIC(30) because 25! has 26 digits, more than a 64-bit integer can
        // hold. The test n <= 1 is what ends the recursion.
        db.Execute("CREATE FUNCTION fact(n INTEGER) RETURNS NUMERIC(30) BEGIN"
                   "  IF n <= 1 THEN RETURN 1; END IF;"
                   "  RETURN n * fact(n - 1);"
                   "END");
        // One RESULT clause serves two queries of different widths. The second query gives its
        // columns no alias, so the name 'total' can come only from this clause.
        db.Execute("CREATE PROCEDURE two() RESULT (name VARCHAR(10), total NUMERIC(10,2)) BEGIN"
                   "  SELECT name FROM item WHERE id < 3 ORDER BY id;"
                   "  SELECT COUNT(*), SUM(price) FROM item;"
                   "END");
    }

    // Gives 0 when the statement succeeds; the nesting tests rely on that to show that a routine
    // can still be called.
    int CodeOf(const QString& sql) {
        return DriverCodeOf([&] { db.Execute(sql); });
    }

    QString MessageOf(const QString& sql) {
        return DriverMessageOf([&] { db.Execute(sql); });
    }

    TBuiltinDatabase db;
};

TEST_F(BuiltinRoutines, FunctionsWorkInAnyExpression) {
    // The cases put a call in the select list, WHERE, ORDER BY, another call and an aggregate.
    // SUM(square(id)) is 1 + 4 + 9 = 14. A NULL argument gives NULL through x * x, and the text
    // '4' is converted to the declared INTEGER.
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT square(3) AS R", "9"},
        {"SELECT name FROM item WHERE square(id) > 3 ORDER BY square(id) DESC", "c|b"},
        {"SELECT square(square(2)), fact(20), fact(25)", "16,2432902008176640000,15511210043330985984000000"},
        {"SELECT CASE WHEN square(NULL) IS NULL THEN 'null' END, dba.square('4')", "null,16"},
        {"SELECT SUM(square(id)) FROM item", "14"},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(db.Text(sql), expected) << sql;

    db.Execute("INSERT INTO item (id, name) VALUES (square(3), 'nine')");
    // 9! is 362880, which still fits the six whole digits of NUMERIC(8,2); 10! would not.
    db.Execute("UPDATE item SET price = fact(id) WHERE id = 9");
    EXPECT_EQ(db.Text("SELECT name, price FROM item WHERE id = 9"), "nine,362880.00");
}

TEST_F(BuiltinRoutines, ANewDefinitionIsWhatTheNextCallRuns) {
    // The text of the query stays the same while the function changes under it, so a result or a
    // parsed body kept from an earlier call would show up as a stale number.
    EXPECT_EQ(db.Text("SELECT square(3)"), "9");
    db.Execute("ALTER FUNCTION square(x INTEGER) RETURNS INTEGER BEGIN RETURN x + x; END");
    EXPECT_EQ(db.Text("SELECT square(3)"), "6");
    db.Execute("CREATE OR REPLACE FUNCTION square(x INTEGER) RETURNS INTEGER BEGIN RETURN x - 1; END");
    EXPECT_EQ(db.Text("SELECT square(3)"), "2");
    db.Execute("DROP FUNCTION square");
    db.Execute("CREATE FUNCTION square(x INTEGER) RETURNS INTEGER BEGIN RETURN 0; END");
    EXPECT_EQ(db.Text("SELECT square(3)"), "0");
    db.Execute("DROP FUNCTION square");
    EXPECT_TRUE(MessageOf("SELECT square(3)").contains("'square'")) << "a dropped function is not called";

    // A block inside a body has its own variables, and sees those of the blocks around it.
    db.Execute("CREATE FUNCTION nested(x INTEGER) RETURNS INTEGER BEGIN"
               "  DECLARE total INTEGER = x;"
               "  IF x > 0 THEN"
               "    BEGIN DECLARE inner_part INTEGER = 10; SET total = total + inner_part; END;"
               "  END IF;"
               "  RETURN total;"
               "END");
    // For 1 the inner block adds its 10 to the outer total, giving 11. For -1 the block is skipped
    // and total keeps its initial value.
    EXPECT_EQ(db.Text("SELECT nested(1), nested(-1)"), "11,-1");
}

TEST_F(BuiltinRoutines, CallGivesEveryResultSetInTurn) {
    const auto cursor = db.Connection().Open("CALL two()");
    QStringList first;
    // Fetch returns false at the end of the current result set only; NextResult then moves the
    // same cursor on to the following one.
    for (TRow row; cursor->Fetch(row);)
        first.append(row[0].ToText());
    EXPECT_EQ(first, QStringList({"a", "b"}));
    ASSERT_TRUE(cursor->NextResult());
    // The columns are those of the current result set, so they have to be read again after
    // NextResult.
    EXPECT_EQ(cursor->Columns().at(1).Name, "total");
    TRow row;
    ASSERT_TRUE(cursor->Fetch(row));
    EXPECT_EQ(row[0].ToText() + ' ' + row[1].ToText(), "3 21.50");
    EXPECT_FALSE(cursor->Fetch(row));
    EXPECT_FALSE(cursor->NextResult());
}

TEST_F(BuiltinRoutines, ADatasetReachesTheNextResultOfACall) {
    TQueryDataSet dataset(&db.Connection(), "CALL two()");
    dataset.Open();
    EXPECT_EQ(dataset.RecordCount(), 2);
    EXPECT_EQ(dataset.Value(0).ToText(), "a");
    // The dataset itself holds the first result set, and the later ones come back as datasets of
    // their own. Only one is left here, the row with the count and the sum.
    const auto more = dataset.FetchAdditionalResults();
    ASSERT_EQ(more.size(), 1u);
    more[0]->First();
    EXPECT_EQ(more[0]->Value(1).ToText(), "21.50");
}

TEST_F(BuiltinRoutines, OutParametersComeBack) {
    // The parameter total is read and written by the same SELECT INTO: its incoming value is added
    // to the sum before the result replaces it.
    db.Execute("CREATE PROCEDURE stats(IN low INTEGER, OUT n INTEGER, INOUT total NUMERIC(10,2) DEFAULT 0) BEGIN"
               "  SELECT COUNT(*), total + SUM(price) INTO n, total FROM item WHERE id >= low;"
               "END");
    // With low = 2 the rows 2 and 3 count, so n is 2 and total is 100 + 20 = 120.00. The results
    // are written back into this vector, at the positions of the placeholders.
    std::vector<TDirectedParameter> parameters{
        {2, TParameterDirection::In}, {{}, TParameterDirection::Out}, {100, TParameterDirection::InOut}};
    // SELECT ... INTO fills variables and produces no result set, so there is no cursor to return.
    EXPECT_EQ(db.Connection().Call("CALL stats(?, ?, ?)", parameters), nullptr);
    EXPECT_EQ(parameters[1].Value.ToInteger(), 2);
    EXPECT_EQ(parameters[2].Value.ToText(), "120.00");

    // Arguments given by name may come in another order than declared, and only the placeholder
    // needs an entry in the vector. The omitted total falls back to its DEFAULT.
    std::vector<TDirectedParameter> named{{{}, TParameterDirection::Out}};
    db.Connection().Call("CALL stats(n = ?, low = 1)", named);
    EXPECT_EQ(named[0].Value.ToInteger(), 3);

    TQueryDataSet call(&db.Connection(), "CALL stats(:low, :n, :total)");
    call.ParamByName("low") = 3;
    call.ParamByName("total") = 1;
    // Directions are set by position, in the order the names appear in the statement. Without them
    // the dataset would have no mark of which values to take back after the call.
    call.Params()[1].Direction = pdOutput;
    call.Params()[2].Direction = pdInputOutput;
    call.ExecSQL();
    EXPECT_EQ(call.ParamByName("n").ToInteger(), 1);
    EXPECT_TRUE(call.ParamByName("total").IsNull()) << "the one price is NULL";
    EXPECT_EQ(call.ParamByName("low").ToInteger(), 3);
}

TEST_F(BuiltinRoutines, BodiesRunTheirStatements) {
    // With count = 4 the loop raises i to 5 before LEAVE ends it, so four rows are added, 101 to
    // 104, and the UPDATE after the loop writes 5 as the price of the even ones. Row 101 is
    // deleted afterwards, which leaves added at 4.
    db.Execute("CREATE PROCEDURE add_items(IN count INTEGER, OUT added INTEGER) BEGIN"
               "  DECLARE i INTEGER = 0;"
               "  DECLARE label VARCHAR(10);"
               "  SET added = 0;"
               "  lp: WHILE i < 100 LOOP"
               "    SET i = i + 1;"
               "    IF i > count THEN LEAVE lp;"
               "    ELSEIF MOD(i, 2) = 0 THEN SET label = 'even';"
               "    ELSE SET label = 'odd';"
               "    END IF;"
               "    INSERT INTO item (id, name) VALUES (100 + i, label || i);"
               "    SET added = added + 1;"
               "  END LOOP lp;"
               "  UPDATE item SET price = i WHERE id > 100 AND name LIKE 'even%';"
               "  DELETE FROM item WHERE id = 101;"
               "  MESSAGE 'added ', added TO CLIENT;"
               "END");
    // The OUT value of the inner call lands in the local variable n, which the next SELECT then
    // returns. LIST(name) sees the rows that the inner procedure has just written.
    db.Execute("CREATE PROCEDURE outer_call() BEGIN"
               "  DECLARE n INTEGER;"
               "  CALL add_items(4, n);"
               "  SELECT n AS added, (SELECT LIST(name) FROM item WHERE id > 100) AS names;"
               "  CALL two();"
               "END");
    const auto cursor = db.Connection().Open("CALL outer_call");
    TRow row;
    ASSERT_TRUE(cursor->Fetch(row));
    EXPECT_EQ(row[0].ToInteger(), 4);
    EXPECT_TRUE(cursor->NextResult()) << "the result sets of a nested call reach the client too";
    EXPECT_EQ(db.Text("SELECT id, name, price FROM item WHERE id > 100 ORDER BY id"),
              "102,even2,5.00|103,odd3,NULL|104,even4,5.00");
    // Taking the messages also empties the list, which is why the second call finds nothing.
    EXPECT_EQ(db.Connection().TakeMessages(), QStringList{"added 4"});
    EXPECT_TRUE(db.Connection().TakeMessages().isEmpty());
}

TEST_F(BuiltinRoutines, FailuresNameTheirCause) {
    // These two definitions are accepted although their bodies hold statements that the engine
    // cannot run; the error comes from the call and names both the statement and the routine.
    db.Execute("CREATE PROCEDURE looping() BEGIN FOR f AS c CURSOR FOR SELECT id FROM item DO END FOR; END");
    db.Execute("CREATE PROCEDURE defining() BEGIN DECLARE x INT; CREATE TABLE t (a INT); END");
    // SIGNAL leaves the body before RAISERROR is reached, so the argument chooses the error.
    // RAISERROR puts the argument in place of %1! and its number reaches the caller negated, 17001
    // as -17001.
    db.Execute("CREATE PROCEDURE raising(IN what VARCHAR(10)) BEGIN"
               "  DECLARE bad EXCEPTION FOR SQLSTATE '99001';"
               "  IF what = 'signal' THEN SIGNAL bad; END IF;"
               "  RAISERROR 17001 'Item %1! is wrong', what;"
               "END");
    // No condition ends this recursion, so the engine's own limit on nested calls has to stop it
    // with an error.
    db.Execute("CREATE FUNCTION endless(n INTEGER) RETURNS INTEGER BEGIN RETURN endless(n + 1); END");
    EXPECT_EQ(MessageOf("CALL looping()"),
              "The built-in database does not support the statement 'FOR' in the body of 'looping'");
    EXPECT_EQ(MessageOf("CALL defining()"),
              "The built-in database does not support the statement 'CREATE' in the body of 'defining'");
    EXPECT_EQ(MessageOf("CALL raising('x')"), "Item x is wrong");
    EXPECT_EQ(CodeOf("CALL raising('x')"), -17001);
    EXPECT_EQ(CodeOf("CALL raising('signal')"), kErrorSignaled);
    EXPECT_EQ(CodeOf("SELECT endless(1)"), kErrorNestedTooDeeply);

    // Kinds are not interchangeable: a procedure inside an expression and a function after CALL
    // are both refused. Too many and too few arguments share one code.
    const std::pair<const char*, int> cases[] = {
        {"CALL nothing()", kErrorNotFound},        {"CALL two(1)", kErrorParameterCount},
        {"SELECT square()", kErrorParameterCount}, {"SELECT two()", kErrorRefused},
        {"CALL square(1)", kErrorRefused},         {"SELECT square('x')", kErrorConversion},
    };
    for (const auto& [sql, code] : cases)
        EXPECT_EQ(CodeOf(sql), code) << sql;
}

// A body nested past the limit would fail at every call, so its definition is refused, naming the limit.
TEST_F(BuiltinRoutines, ABodyNestedTooDeeplyIsRefusedWhenItIsDefined) {
    const struct {
        const char* name;
        QString open, close;
    } cases[] = {
        {"ifs", "IF 1 = 1 THEN ", " END IF;"},
        {"blocks", "BEGIN ", " END;"},
        {"loops", "WHILE 1 = 0 LOOP ", " END LOOP;"},
    };
    for (const auto& [name, open, close] : cases) {
        SCOPED_TRACE(name);
        // Wraps one SELECT in the given number of nested constructs; CREATE and ALTER share the
        // text, so both face the same count.
        const auto define = [&](const char* verb, int depth) {
            return QString("%1 PROCEDURE %2() BEGIN %3 SELECT 1; %4 END")
                .arg(verb, name, open.repeated(depth), close.repeated(depth));
        };
        const std::string refused =
            QString("The body of '%1' is nested too deeply: more than 60 levels").arg(name).toStdString();
        EXPECT_THAT(MessageOf(define("CREATE", 10000)).toStdString(), testing::HasSubstr(refused));
        // A refused CREATE leaves no routine behind, so the name is still unknown.
        EXPECT_EQ(CodeOf(QString("CALL %1()").arg(name)), kErrorNotFound);
        // 59 wrappers pass and 60 are refused as more than 60 levels, so one level beyond the
        // repeated ones counts towards the limit.
        db.Execute(define("CREATE", 59));
        EXPECT_THAT(MessageOf(define("ALTER", 60)).toStdString(), testing::HasSubstr(refused));
        // The refused ALTER must leave the earlier procedure as it was: it still runs, and the
        // catalogue still holds the text of the accepted CREATE.
        EXPECT_EQ(CodeOf(QString("CALL %1()").arg(name)), 0);
        EXPECT_EQ(db.Text(QString("SELECT proc_defn FROM SYSPROCEDURE WHERE proc_name = '%1'").arg(name)),
                  define("CREATE", 59));
    }
    // The deep RETURN stands in a branch that is never taken, so its refusal can come only from
    // looking at the whole body at definition. The call that is accepted returns 2.
    const auto returning = [](int depth) {
        return QString("CREATE OR REPLACE FUNCTION deep() RETURNS INT BEGIN IF 1 = 0 THEN RETURN %1 1 %2; END IF; "
                       "RETURN 2; END")
            .arg(QString("(").repeated(depth), QString(")").repeated(depth));
    };
    EXPECT_THAT(MessageOf(returning(61)).toStdString(),
                testing::HasSubstr("The body of 'deep' is nested too deeply: more than 60 levels"));
    db.Execute(returning(50));
    EXPECT_EQ(db.Text("SELECT deep()"), "2");
}

// The statement that runs a step counts its own levels: a query is one more, the list of VALUES none. A definition
// is refused exactly where its call would fail, and the deepest step that runs is taken.
TEST_F(BuiltinRoutines, ADefinitionIsRefusedJustWhereItsCallWouldFail) {
    db.Execute("CREATE TABLE kept (k VARCHAR(20), v NUMERIC(10))");
    // Each number is the deepest nesting that the step still takes; one more must be refused. A
    // subquery costs two levels against a plain SET, 57 instead of 59, and the argument of a call
    // costs one.
    const struct {
        const char* step;
        int deepest;
    } cases[] = {
        {"SET x = %1;", 59},
        {"SELECT %1 INTO x;", 58},
        {"IF %1 > 0 THEN SET x = 1; END IF;", 59},
        {"INSERT INTO kept VALUES ('values', %1);", 59},
        {"INSERT INTO kept SELECT 'select', %1;", 58},
        {"SET x = (SELECT %1);", 57},
        {"SET x = COALESCE(%1, 0);", 58},
    };
    // Parentheses open on the left only: a depth of 2 gives ((1 + 1) + 1), so the value is the
    // depth plus one.
    const auto nested = [](int depth) { return QString("(").repeated(depth) + "1" + QString(" + 1)").repeated(depth); };
    for (const auto& [step, deepest] : cases) {
        SCOPED_TRACE(step);
        const auto define = [&](int depth) {
            return QString("CREATE OR REPLACE PROCEDURE deep() BEGIN DECLARE x NUMERIC(10); %1 END")
                .arg(QString(step).arg(nested(depth)));
        };
        EXPECT_THAT(MessageOf(define(deepest + 1)).toStdString(),
                    testing::HasSubstr("The body of 'deep' is nested too deeply: more than 60 levels"));
        db.Execute(define(deepest));
        // Running the deepest accepted body shows that the count made at definition is no laxer
        // than the one made while running.
        EXPECT_EQ(CodeOf("CALL deep()"), 0);
    }
    // Queries side by side are no deeper for their number.
    db.Execute("CREATE OR REPLACE PROCEDURE deep() BEGIN INSERT INTO kept (SELECT 'union', 1" +
               QString(" UNION ALL SELECT 'union', 1").repeated(70) + "); END");
    EXPECT_EQ(CodeOf("CALL deep()"), 0);
    // One SELECT and its 70 repetitions give 71 rows, as UNION ALL keeps duplicates. The filter
    // leaves out the rows that the earlier cases put into the same table.
    EXPECT_EQ(db.Text("SELECT COUNT(*) FROM kept WHERE k = 'union'"), "71");
}

TEST_F(BuiltinRoutines, AnExpressionTooLongOrDeepFailsAtOnce) {
    // A chain without parentheses has a limit of its own, on operators in a row, apart from the
    // one on nesting.
    const QString sum = "SELECT 1" + QString("+1").repeated(1000000);
    EXPECT_THAT(MessageOf(sum).toStdString(), testing::HasSubstr("more than 1000 operators in a row"));
    const QString nested = "SELECT " + QString("(").repeated(10000) + "1" + QString(")").repeated(10000);
    EXPECT_THAT(MessageOf(nested).toStdString(), testing::HasSubstr("nested too deeply"));
    EXPECT_NO_THROW(db.Execute("SELECT 1" + QString("+1").repeated(16)));
}

TEST_F(BuiltinRoutines, CallsRunInTheCallersTransaction) {
    db.Execute("CREATE PROCEDURE put(IN id INTEGER) BEGIN INSERT INTO item (id, name) VALUES (id, 'put'); END");
    db.Connection().SetAutoCommit(false);
    db.Execute("CALL put(50)");
    // The row vanishes with the rollback, so a call neither commits nor opens a transaction that
    // outlives it.
    db.Connection().Rollback();
    EXPECT_EQ(db.Text("SELECT COUNT(*) FROM item WHERE id = 50"), "0");
    db.Execute("CALL put(51)");
    // The failing call undoes only itself: the row from the first put(51) stays in the open
    // transaction and is committed below.
    EXPECT_EQ(CodeOf("CALL put(51)"), kErrorDuplicateKey);
    db.Connection().Commit();
    EXPECT_EQ(db.Text("SELECT COUNT(*) FROM item WHERE id = 51"), "1");
}

TEST_F(BuiltinRoutines, OnlyTheGrantedMayRunARoutine) {
    db.Execute("GRANT CONNECT TO bob IDENTIFIED BY pw");
    TConnectionSettings settings = db.Settings();
    settings.User = "bob";
    settings.Password = "pw";
    TDriverConnection bob(settings);
    bob.Connect();
    // The owner is spelt out because bob is not the owner of the function. He connects before the
    // grant and stays connected, so the new right must take effect on a session already open.
    EXPECT_EQ(DriverCodeOf([&] { bob.Execute("SELECT DBA.square(2)"); }), kErrorPermission);
    db.Execute("GRANT EXECUTE ON square TO bob");
    EXPECT_EQ(TextOfRows(bob, "SELECT DBA.square(2)"), "4");
}

} // namespace
} // namespace morvane::builtin
