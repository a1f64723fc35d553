// Files, logins and definitions in the built-in engine.

#include "driver/builtin/errors.h"
#include "support/builtin_database.h"

#include <QScopeGuard>
#include <clocale>
#include <sqlite3.h>

namespace morvane::builtin {
namespace {

// GoogleTest makes a new fixture for each test, so the tests can reuse names such as t and p
// without meeting the tables of another.
class BuiltinCatalog : public testing::Test {
protected:
    // Gives the native code of the failure, or 0 if the SQL ran, so a test can compare with a
    // given code or just ask for a failure.
    int CodeOf(const QString& sql) {
        return DriverCodeOf([&] { db.Execute(sql); });
    }

    // Starts from the settings of the fixture and lets the caller change them before connecting.
    // The connection is local, so it ends with the call, and the one in db stays open beside it.
    int ConnectCode(const std::function<void(TConnectionSettings&)>& change) {
        TDriverConnection connection(db.Settings());
        change(connection.Settings());
        return DriverCodeOf([&] { connection.Connect(); });
    }

    TBuiltinDatabase db;
};

TEST_F(BuiltinCatalog, ChecksTheFileAndTheLogin) {
    const TScratchFolder& folder = db.Folder();
    const QString foreign = folder.Write("foreign.db", QByteArray(5000, 'x'));
    EXPECT_EQ(ConnectCode([&](auto& s) { s.Database = foreign; }), kErrorInvalidDatabase);
    // Refusing a file that is no database must leave its bytes as they were.
    EXPECT_EQ(folder.Read("foreign.db"), QByteArray(5000, 'x'));
    // The properties have to be emptied: with those of the fixture a missing file is created,
    // which the next test relies on.
    EXPECT_EQ(ConnectCode([&](auto& s) { s.Database = folder.Path("none.db"), s.Properties = {}; }),
              kErrorDatabaseNotFound);
    EXPECT_EQ(ConnectCode([](auto& s) { s.Password = "SQL"; }), kErrorBadLogin);
    EXPECT_EQ(ConnectCode([](auto& s) { s.User = "SYS", s.Password = ""; }), kErrorBadLogin);

    // The question mark, the space and the percent sign have a meaning in a URI, so this shows
    // that the path is taken literally. The file does not exist yet; ASTART=yes lets the
    // connection create it, and the login given here becomes its first user, with DBA authority.
    TDriverConnection own({.EngineName = "Builtin",
                           .Database = folder.Path("o?n %.db"),
                           .User = "ann",
                           .Password = "open sesame",
                           .Properties = {"ASTART=yes"}});
    own.Connect();
    EXPECT_EQ(TextOfRows(own, "SELECT u.user_id FROM sysuser u JOIN sysuserauthority a ON a.user_id = u.user_id "
                              "WHERE auth = 'DBA' AND user_name = 'ANN'"),
              "101");
    own.Disconnect();
    // Read after the disconnect, when the connection has finished with the file.
    EXPECT_FALSE(folder.Read("o?n %.db").contains("open sesame"));

    // On Unix an open file can still be used once its name is gone, so without a check of the path
    // the engine would go on writing to a file that nobody can open again. Ping and the next
    // definition must both notice.
    QFile::remove(db.Settings().Database);
    EXPECT_FALSE(db.Connection().Ping());
    EXPECT_EQ(CodeOf("CREATE TABLE lost (a INT)"), kErrorStorage);
}

// Files written before keep their logins: a password is PBKDF2 with HMAC-SHA-256, its rounds stored beside it.
TEST_F(BuiltinCatalog, ReadsPasswordsHashedTheStandardWay) {
    const QString path = db.Folder().Path("standard.db");
    const auto logIn = [&](const QString& password) {
        return ConnectCode([&](auto& s) { s.Database = path, s.User = "ann", s.Password = password; });
    };
    // This first login creates the file and its user 101, whose row is overwritten below.
    ASSERT_EQ(logIn("open sesame"), 0);
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open(qUtf8Printable(path), &file), SQLITE_OK);
    // The first block of the published vector for "passwd" and "salt" in one round.
    EXPECT_EQ(sqlite3_exec(file,
                           "UPDATE passwords SET salt = CAST('salt' AS BLOB), rounds = 1, hash = "
                           "X'55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc' WHERE user_id = 101",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // An UPDATE that matches no row also returns SQLITE_OK, so the count proves that the stored
    // hash was replaced.
    EXPECT_EQ(sqlite3_changes(file), 1);
    sqlite3_close(file);
    // Passes only if the check takes the salt and the single round from the row, and not the
    // values used for new passwords.
    EXPECT_EQ(logIn("passwd"), 0);
    EXPECT_EQ(logIn("open sesame"), kErrorBadLogin);
}

// As on the server, a name matches in any case of any letter, and only a letter that folds to it.
TEST_F(BuiltinCatalog, FindsNamesInAnyCaseOfEveryLetter) {
    // The ö folds to Ö, while ß has no single capital here and stays the same in both spellings.
    // The dotless ı folds to neither i nor I, which is why the plain ID below is not found.
    db.Execute("CREATE TABLE größe (ıd INT, straße VARCHAR(10)); INSERT INTO größe VALUES (1, 'a')");
    EXPECT_EQ(db.Text("SELECT ıD, STRAßE FROM GRÖßE"), "1,a");
    EXPECT_EQ(db.Text("SELECT count(*) FROM SYS.SYSTAB WHERE table_name = 'GRÖßE'"), "1");
    EXPECT_EQ(CodeOf("SELECT ID FROM größe"), kErrorColumnNotFound);
    EXPECT_NE(CodeOf("CREATE TABLE GRÖßE (a INT)"), 0);

    // A file of an older build holds its catalog in the order of SQLite's own NOCASE; it is rebuilt once, and marked.
    db.Connection().Disconnect();
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open(qUtf8Printable(db.Settings().Database), &file), SQLITE_OK);
    // Counts the mark that says the file's names are already in the engine's own order: 1 after
    // the engine has been at the file, 0 once the test has made it look old.
    const auto marks = [&] {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(file, "SELECT count(*) FROM counters WHERE name = 'folded_names'", -1, &statement, nullptr);
        sqlite3_step(statement);
        const int count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        return count;
    };
    ASSERT_EQ(marks(), 1);
    // This connection comes straight from SQLite and does not have the engine's collation, so
    // REINDEX sorts by the built-in NOCASE, which folds ASCII letters only. With the mark deleted
    // as well, the file looks like one of an older build.
    ASSERT_EQ(sqlite3_exec(file, "DELETE FROM counters WHERE name = 'folded_names'; REINDEX NOCASE", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    EXPECT_EQ(marks(), 0);
    // Connecting has to find the mark missing, rebuild the indexes and set the mark; the lookup at
    // the end depends on the new order.
    db.Connection().Connect();
    EXPECT_EQ(marks(), 1);
    sqlite3_close(file);
    EXPECT_EQ(db.Text("SELECT STRAßE FROM GRÖßE"), "a");
}

// An older build told "größe" from "GRÖßE", so a file may hold both; folding them now must not lock it out.
TEST_F(BuiltinCatalog, AnOlderFileOfNamesThatNowFoldAlikeStillOpens) {
    // The engine now refuses two names that fold alike, so the second table starts out as probe
    // and is renamed behind the engine's back.
    db.Execute("CREATE TABLE größe (a INT); CREATE TABLE probe (a INT); INSERT INTO größe VALUES (1); "
               "INSERT INTO probe VALUES (2)");
    db.Connection().Disconnect();
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open(qUtf8Printable(db.Settings().Database), &file), SQLITE_OK);
    // Plain SQLite sees two different names here, as it folds ASCII only. The table and its row in
    // SYSTAB must change together, because the engine stores the rows of a table under its owner
    // and name and finds them through the catalog.
    ASSERT_EQ(sqlite3_exec(file,
                           "ALTER TABLE \"DBA.probe\" RENAME TO \"DBA.GRÖßE\"; "
                           "UPDATE \"SYS.SYSTAB\" SET table_name = 'GRÖßE' WHERE table_name = 'probe'; "
                           "DELETE FROM counters WHERE name = 'folded_names'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(file);
    // Compares the message and not the code, so a failure prints what the engine said.
    EXPECT_EQ(DriverMessageOf([&] { db.Connection().Connect(); }), "");
    // With both names in the file, the exact spelling decides: each query must reach its own
    // table.
    EXPECT_EQ(db.Text("SELECT a FROM größe"), "1");
    EXPECT_EQ(db.Text("SELECT a FROM \"GRÖßE\""), "2");
}

// The program runs in the user's locale, and in a Turkish one the C library takes "I" for no capital of "i".
TEST_F(BuiltinCatalog, FindsNamesOfIAndiInATurkishLocale) {
    // Copied into a string because the next setlocale call may overwrite the text that the pointer
    // refers to.
    const std::string previous = setlocale(LC_CTYPE, nullptr);
    if (!setlocale(LC_CTYPE, "tr_TR.UTF-8"))
        GTEST_SKIP() << "no Turkish locale";
    // The locale belongs to the whole process, so it has to be put back even when a statement
    // below throws; otherwise later tests would run in Turkish.
    const auto restore = qScopeGuard([&] { setlocale(LC_CTYPE, previous.c_str()); });
    db.Execute("CREATE TABLE items (id INT); INSERT INTO items VALUES (7)");
    EXPECT_EQ(db.Text("SELECT ID FROM ITEMS"), "7");
}

TEST_F(BuiltinCatalog, AlterTableKeepsRowsKeysAndViews) {
    // Row 3 is inserted and deleted so that the counter stands beyond the highest id left. The
    // single row in c refers to p, which lets the later steps see whether the foreign key still
    // works after p has been altered and renamed.
    db.Execute(
        "CREATE TABLE p (id INT DEFAULT AUTOINCREMENT, n NUMERIC(5,2) CHECK (n > 0), PRIMARY KEY NONCLUSTERED(id));"
        "CREATE TABLE c (p INT, CONSTRAINT fk FOREIGN KEY (p) REFERENCES p(id) ON UPDATE CASCADE ON DELETE CASCADE);"
        "CREATE VIEW v AS SELECT * FROM p; CREATE UNIQUE INDEX i ON p (n DESC) WITH NULLS NOT DISTINCT;"
        "INSERT INTO p (n) VALUES (1.25), (NULL), (3); DELETE FROM p WHERE id = 3; INSERT INTO c VALUES (1);"
        "ALTER TABLE p ADD t VARCHAR(3) NOT NULL DEFAULT 'x', ALTER n NUMERIC(5,1)");
    // The stored 1.25 is rounded to the new scale, 1.3, and the view's star takes in the column
    // added after the view was made.
    EXPECT_EQ(db.Text("SELECT * FROM v"), "1,1.3,x|2,NULL,x");
    // Something that exists stands against each of these: the NULL in row 2, the text 'x', the key
    // that c refers to, the row with id 1, the index on n, the one NULL that the index allows, and
    // the value 1.3, which is no id in p.
    for (const char* refused :
         {"ALTER TABLE p ALTER n NOT NULL", "ALTER TABLE p ALTER t INTEGER", "ALTER TABLE p DROP PRIMARY KEY",
          "ALTER TABLE p ADD CHECK (id > 1)", "ALTER TABLE p DROP n", "INSERT INTO p (n) VALUES (NULL)",
          "ALTER TABLE p ADD FOREIGN KEY (n) REFERENCES p"})
        EXPECT_NE(CodeOf(refused), 0) << refused;

    db.Execute("ALTER TABLE p RENAME id TO k; ALTER TABLE p RENAME n TO m; ALTER TABLE DBA.p RENAME q;"
               "INSERT INTO q (m) VALUES (7); UPDATE q SET k = 9 WHERE k = 1");
    // The new row gets 4 because 3 has been used, though its row is gone. The change of key 1 to 9
    // reached c through the renamed table, and c's single row joins with each of the three.
    EXPECT_EQ(db.Text("SELECT k, p FROM q, c ORDER BY k"), "2,9|4,9|9,9");
    // The check was written for n, so it must have followed the column to its new name m.
    EXPECT_EQ(CodeOf("UPDATE q SET m = 0 WHERE k = 2"), kErrorCheck);
    const QString status =
        "SELECT status FROM SYSOBJECT o JOIN SYSTAB t ON t.object_id = o.object_id WHERE table_name = 'v'";
    // The view still selects from p, and the rename has left no table of that name. The status
    // goes back to 1 below once a new p exists, even with other columns.
    EXPECT_EQ(db.Text(status), "2");
    // Dropping q takes the foreign key of c with it; otherwise 77, which matches no row, would be
    // refused.
    db.Execute("DROP TABLE q; CREATE TABLE p (a DATE); INSERT INTO c VALUES (77)");
    EXPECT_EQ(db.Text(status), "1");
    EXPECT_EQ(db.Text("SELECT p FROM c"), "9|77");
}

TEST_F(BuiltinCatalog, ADefinitionCommitsOnlyWhenItSucceeds) {
    db.Execute("CREATE TABLE t (a INT); BEGIN TRANSACTION INSERT INTO t VALUES (1)");
    // A definition that fails must not commit the open transaction, so the ROLLBACK below can
    // still remove row 1.
    EXPECT_EQ(CodeOf("CREATE TABLE u (a INT) NONSENSE"), kErrorSyntax);
    // Here the CREATE succeeds and commits row 2 with it, so the last ROLLBACK has nothing left to
    // undo.
    db.Execute("ROLLBACK BEGIN TRANSACTION INSERT INTO t VALUES (2); CREATE TABLE u (a INT); ROLLBACK");
    EXPECT_EQ(db.Text("SELECT a FROM t"), "2");
}

TEST_F(BuiltinCatalog, ACommaMayCloseTheElementsOfATable) {
    db.Execute("CREATE TABLE t (a INT, b VARCHAR(3), PRIMARY KEY (a), ); INSERT INTO t VALUES (1, 'x')");
    EXPECT_EQ(db.Text("SELECT * FROM t"), "1,x");
    // The key in front of the closing comma must still be in force and not be lost with the empty
    // element.
    EXPECT_EQ(CodeOf("INSERT INTO t VALUES (1, 'y')"), kErrorDuplicateKey);
    // Only one comma after a real element is accepted; a doubled one, a comma alone and an empty
    // list remain syntax errors.
    for (const char* wrong : {"CREATE TABLE u (a INT,, )", "CREATE TABLE u (, )", "CREATE TABLE u ()"})
        EXPECT_EQ(CodeOf(wrong), kErrorSyntax) << wrong;
}

// What the install and reload scripts of a server hold and the engine cannot run fails naming the kind of statement,
// and changes nothing.
TEST_F(BuiltinCatalog, AStatementOfAKindThatItRefusesIsNamed) {
    // These objects are named by some of the refused statements, so a refusal cannot be explained
    // by a missing table, function or procedure.
    db.Execute("CREATE TABLE t (a INT); INSERT INTO t VALUES (1);"
               "CREATE FUNCTION f_tax(amount NUMERIC(10,2)) RETURNS NUMERIC(10,2) BEGIN RETURN amount * 0.2 END;"
               "CREATE PROCEDURE p_hello() BEGIN SELECT 'hello' END");
    // Each statement is paired with a part of the message that it must cause. The last three are
    // of kinds that the engine does run, but no semicolon stands between them; there the message
    // names the second statement and its line, and a "\r\n" counts as one line break.
    const std::pair<const char*, const char*> cases[] = {
        {"CREATE REMOTE TYPE \"FILE\" ADDRESS ''", "SQL Remote: the statement 'CREATE REMOTE TYPE'"},
        {"GRANT REMOTE TO \"field\" TYPE \"FILE\" ADDRESS 'field' SEND EVERY '00:05'", "the statement 'GRANT REMOTE'"},
        {"GRANT CONSOLIDATE TO \"hq\" TYPE \"FILE\" ADDRESS 'hq'", "the statement 'GRANT CONSOLIDATE'"},
        {"GRANT PUBLISH TO \"hq\"", "the statement 'GRANT PUBLISH'"},
        {"CREATE SUBSCRIPTION TO \"orders\" ('east') FOR \"field\"", "the statement 'CREATE SUBSCRIPTION'"},
        {"CREATE SYNCHRONIZATION USER \"ml_user\" TYPE tcpip ADDRESS 'host=localhost'",
         "synchronization: the statement 'CREATE SYNCHRONIZATION USER'"},
        {"CREATE SERVICE \"hello\" TYPE 'RAW' AUTHORIZATION OFF USER DBA AS CALL p_hello()",
         "web services: the statement 'CREATE SERVICE'"},
        {"ALTER SERVICE \"hello\" TYPE 'HTML'", "the statement 'ALTER SERVICE'"},
        {"ALTER LOGIN POLICY \"root\" password_life_time=unlimited", "the statement 'ALTER LOGIN POLICY'"},
        {"ALTER TEXT CONFIGURATION \"default_char\" STOPLIST 'and the'", "the statement 'ALTER TEXT CONFIGURATION'"},
        {"INSTALL JAVA NEW FROM FILE 'Hello.class'", "the statement 'INSTALL JAVA'"},
        {"CREATE USER \"bob\" IDENTIFIED BY 'secret'", "the statement 'CREATE USER'"},
        {"ALTER USER \"bob\" IDENTIFIED BY 'other'", "the statement 'ALTER USER'"},
        {"DROP USER \"bob\"", "the statement 'DROP USER'"},
        {"CREATE ROLE \"clerks\"", "roles: the statement 'CREATE ROLE'"},
        {"GRANT ROLE \"clerks\" TO \"DBA\"", "the statement 'GRANT ROLE'"},
        {"GRANT SET USER TO \"DBA\"", "the statement 'GRANT SET USER'"},
        {"DROP LOGIN POLICY \"root\"", "the statement 'DROP LOGIN POLICY'"},
        {"DROP TEXT INDEX \"ti\" ON t", "the statement 'DROP TEXT INDEX'"},
        {"CREATE LDAP SERVER \"directory\"", "the statement 'CREATE LDAP SERVER'"},
        {"CREATE MIRROR SERVER \"m\" AS PRIMARY", "the statement 'CREATE MIRROR SERVER'"},
        {"CREATE SPATIAL REFERENCE SYSTEM \"flat\"", "the statement 'CREATE SPATIAL REFERENCE SYSTEM'"},
        {"CREATE CERTIFICATE \"c\" FROM 'c.pem'", "the statement 'CREATE CERTIFICATE'"},
        {"ALTER DATABASE UPGRADE", "the statement 'ALTER DATABASE'"},
        {"GRANT CONNECT TO \"DBA\" AT 1 IDENTIFIED BY ENCRYPTED '\\x2A\\x3B'", "the statement 'GRANT CONNECT ... AT'"},
        {"GRANT CONNECT TO \"app\" IDENTIFIED BY ENCRYPTED '\\x2A\\x3B'",
         "the statement 'GRANT CONNECT ... IDENTIFIED BY ENCRYPTED'"},
        {"ALTER FUNCTION \"DBA\".\"f_tax\" SET HIDDEN", "the statement 'ALTER FUNCTION ... SET HIDDEN'"},
        {"ALTER PROCEDURE p_hello SET HIDDEN", "the statement 'ALTER PROCEDURE ... SET HIDDEN'"},
        {"CREATE TABLE u (a INT)\r\nCREATE TABLE v (a INT)",
         "no ';' separates: put one before 'CREATE TABLE' on line 2"},
        {"INSERT INTO t VALUES (2) INSERT INTO t VALUES (3)", "put one before 'INSERT INTO' on line 1"},
        {"INSERT INTO t VALUES (2)\nCOMMIT", "put one before 'COMMIT' on line 2"},
    };
    // Counts objects and rows in one text, so a single comparison after the loop shows whether a
    // refused statement left something behind.
    const QString before = db.Text("SELECT COUNT(*) FROM SYSOBJECT UNION ALL SELECT COUNT(*) FROM t");
    for (const auto& [sql, named] : cases) {
        const auto message = [&]() -> std::string {
            try {
                db.Execute(sql);
            } catch (const EDriverError& error) {
                EXPECT_EQ(error.NativeCode(), kErrorUnsupported) << sql;
                return error.Message().toStdString();
            }
            // Returned when the statement ran, so the check below fails with a readable text.
            return "none";
        };
        EXPECT_THAT(message(), testing::HasSubstr(named)) << sql;
    }
    // This also covers the pairs without a semicolon: had the first INSERT run before the second
    // was refused, t would hold more than one row.
    EXPECT_EQ(db.Text("SELECT COUNT(*) FROM SYSOBJECT UNION ALL SELECT COUNT(*) FROM t"), before);
    // The refused SET HIDDEN must leave the function usable: 10 * 0.2 with two decimals.
    EXPECT_EQ(db.Text("SELECT f_tax(10)"), "2.00");
}

TEST_F(BuiltinCatalog, EveryKindIsReflectedInTheCatalog) {
    // One life of an object: the SQL that makes it, a query on the catalog with its expected rows,
    // and the statement that drops it. Create may hold several statements, but its first must be
    // the one that fails when the whole is run again.
    struct TCase {
        const char *Create, *Query, *Expected, *Drop;
    };
    // Days are stored as bits. In the event, Monday is 2 and Friday 32, which gives 34, and the
    // month days 0 and 1 give 2147483648 + 1. Queries over two catalog tables have no join
    // condition, so their results are right only while the other table holds a single matching
    // row; the drop after each case keeps it so.
    const TCase cases[] = {
        {"CREATE DOMAIN d AS NUMERIC(10,0) DEFAULT 1 NOT NULL CHECK (@v > 0)",
         "SELECT width, scale, nulls, \"default\", \"check\" FROM SYSUSERTYPE WHERE type_name = 'D'",
         "10,0,N,1,check(@v > 0)", "DROP DOMAIN d"},
        {"CREATE SEQUENCE DBA.s MINVALUE -5 NO CACHE; ALTER SEQUENCE s RESTART WITH 500 CYCLE",
         "SELECT start_with, min_value, cache, cycle FROM SYSSEQUENCE", "500,-5,0,1", "DROP SEQUENCE s"},
        {"CREATE PROCEDURE p(IN a INT DEFAULT 5, OUT b CHAR(2)) RESULT (r DATE) BEGIN IF a = 1 THEN SELECT CASE a WHEN 1 THEN 2 END; END IF; END;"
         "GRANT EXECUTE ON p TO PUBLIC",
         "SELECT parm_name, parm_type, parm_mode_out, \"default\" FROM SYSPROCPARM, SYSPROCPERM",
         "a,0,N,5|b,0,Y,NULL|r,1,Y,NULL", "DROP PROCEDURE p"},
        {"CREATE FUNCTION f() RETURNS INT BEGIN RETURN 1 END; ALTER FUNCTION f() RETURNS DATE BEGIN END",
         "SELECT parm_type, source FROM SYSPROCPARM, SYSPROCEDURE", "4,CREATE FUNCTION f() RETURNS DATE BEGIN END",
         "DROP FUNCTION f"},
        {"CREATE TRIGGER g AFTER INSERT, DELETE ORDER 2 ON t REFERENCING NEW AS n FOR EACH STATEMENT BEGIN END; COMMENT ON TRIGGER DBA.t.g IS 'it''s'",
         "SELECT event, trigger_time, trigger_order, remarks FROM SYSTRIGGER, SYSREMARK", "A,S,2,it's",
         "DROP TRIGGER DBA.t.g"},
        {"CREATE EVENT e SCHEDULE a BETWEEN '8:00' AND '18:00' EVERY 15 MINUTES ON ('MONDAY', 'Fri'), b START TIME '1:00' ON (0, 1) DISABLE HANDLER BEGIN END",
         "SELECT enabled, start_time, days_of_week, days_of_month FROM SYSEVENT, SYSSCHEDULE",
         "N,08:00:00,34,NULL|N,01:00:00,NULL,2147483649", "DROP EVENT e"},
        {"CREATE MATERIALIZED VIEW m AS SELECT a + 1 AS b FROM t; REFRESH MATERIALIZED VIEW m; DELETE FROM t",
         "SELECT COUNT(*) FROM SYSDEPENDENCY GROUP BY dep_object_id", "1", "DROP MATERIALIZED VIEW m"},
        {"CREATE DBSPACE x AS 'a.db'; ALTER DBSPACE x RENAME 'b.db'", "SELECT file_name FROM SYSFILE WHERE file_id > 0",
         "b.db", "DROP DBSPACE x"},
        {"CREATE MESSAGE 20001 AS 'hi'", "SELECT error, description FROM SYSUSERMESSAGE", "20001,hi",
         "DROP MESSAGE 20001"},
        {"CREATE SERVER r CLASS 'ODBC' USING 'dsn' READ ONLY; CREATE EXTERNLOGIN DBA TO r REMOTE LOGIN bob IDENTIFIED BY x",
         "SELECT srvreadonly, remote_login FROM SYSSERVER, SYSEXTERNLOGIN", "Y,bob", "DROP SERVER r"},
        {"CREATE EXISTING TABLE far AT 'r;;;far'", "SELECT remote_location FROM SYSPROXYTAB", "r;;;far",
         "DROP TABLE far"},
        {"GRANT KERBEROS LOGIN TO \"k@x\" AS USER DBA", "SELECT login_mode, login_id FROM SYSLOGINMAP", "2,k@x",
         "REVOKE KERBEROS LOGIN FROM \"k@x\""},
    };
    db.Execute("CREATE TABLE t (a INT); INSERT INTO t VALUES (1)");
    // Taken after t exists and before the first case, so that each drop can be checked to have
    // removed its objects from SYSOBJECT too.
    const QString objects = db.Text("SELECT COUNT(*) FROM SYSOBJECT");
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.Create);
        db.Execute(each.Create);
        EXPECT_EQ(db.Text(each.Query), each.Expected);
        // The second run must stop at its first statement, because the ones after it would change
        // the object that the first run made.
        EXPECT_EQ(CodeOf(each.Create), kErrorAlreadyExists);
        db.Execute(each.Drop);
        // An empty result means that the dependent rows went with the object, such as parameters,
        // schedules and remarks.
        EXPECT_EQ(db.Text(each.Query), "");
        EXPECT_EQ(db.Text("SELECT COUNT(*) FROM SYSOBJECT"), objects);
    }
}

TEST_F(BuiltinCatalog, ADomainGivesItsColumnsItsRules) {
    // The INSERT names b alone, so the value of a can come only from the default of the domain.
    db.Execute(
        "CREATE DOMAIN d INT NOT NULL DEFAULT 4 CHECK (VALUE > 0); CREATE TABLE t (a d, b INT); INSERT INTO t (b) VALUES (1)");
    EXPECT_EQ(db.Text("SELECT a FROM t"), "4");
    // VALUE in the domain's check stands for the column that uses it, and the rule holds for
    // updates as well as inserts.
    EXPECT_EQ(CodeOf("UPDATE t SET a = 0"), kErrorCheck);
    EXPECT_EQ(CodeOf("UPDATE t SET a = NULL"), kErrorNull);
    // The domain cannot go while a column of t still uses it.
    EXPECT_EQ(CodeOf("DROP DOMAIN d"), kErrorRefused);
}

TEST_F(BuiltinCatalog, PrivilegesAreEnforced) {
    // Bob gets his rights in two ways: INSERT on t is granted to him directly, while SELECT on v
    // comes through the group staff. The doubled quote in the password stands for one, so he logs
    // in with p"w.
    db.Execute("CREATE TABLE t (a INT); INSERT INTO t VALUES (1); CREATE VIEW v AS SELECT a FROM t;"
               "GRANT CONNECT TO bob IDENTIFIED BY \"p\"\"w\"; GRANT CONNECT TO staff; GRANT GROUP TO staff;"
               "GRANT MEMBERSHIP IN GROUP staff TO bob; GRANT SELECT ON v TO staff; GRANT INSERT ON t TO bob");
    TConnectionSettings settings = db.Settings();
    settings.User = "bob";
    settings.Password = "p\"w";
    TDriverConnection bob(settings);
    bob.Connect();
    bob.Execute("INSERT INTO DBA.t VALUES (2)");
    // Bob has no SELECT on t, so this shows that a view reads its table with the rights of its
    // owner. The 2 is the row that he has just inserted.
    EXPECT_EQ(TextOfRows(bob, "SELECT a FROM DBA.v"), "1|2");
    // Bob stays connected, so the INSERT refused below, which worked a moment ago, proves that
    // rights are looked up again and not kept from the login.
    db.Execute("REVOKE INSERT ON t FROM bob");
    for (const char* sql :
         {"SELECT * FROM DBA.t", "INSERT INTO DBA.t VALUES (2)", "DROP TABLE DBA.t", "CREATE TABLE own (a INT)",
          "GRANT DBA TO bob", "GRANT SELECT ON DBA.v TO PUBLIC", "GRANT CONNECT TO DBA IDENTIFIED BY x"})
        EXPECT_EQ(DriverCodeOf([&] { bob.Execute(sql); }), kErrorPermission) << sql;
    bob.Disconnect();
    db.Execute("REVOKE CONNECT FROM bob");
    // The settings are unchanged and worked before, so the refusal comes from the revoked login.
    EXPECT_EQ(DriverCodeOf([&] { bob.Connect(); }), kErrorBadLogin);
}

} // namespace
} // namespace morvane::builtin
