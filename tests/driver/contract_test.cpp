// What every back end promises, checked on the built-in engine and, through ODBC, on PostgreSQL.

#include "driver/query_dataset.h"
#include "support/builtin_database.h"

#include <QRandomGenerator>
#include <future>

namespace morvane {
namespace {

// Runs one set of tests against two back ends, a fresh built-in database or a PostgreSQL server
// behind ODBC, chosen by the bool parameter of the fixture. SetUp opens the connection and creates
// the tables `kinds` and `item`, so a test starts from known rows. The value tests send the rows
// of HostileRows in by several routes and read them back for an exact comparison. The others drive
// the connection or a TQueryDataSet through errors, locks, cancellation and lost connections, then
// compare the table's text with what must be left.
TValue Decimal(const char* text) {
    return *TDecimal::Parse(std::string_view(text));
}

// The fixed seed makes each call return the same 20,971,520 bytes, so rows built by separate calls
// to HostileRows can be compared. The size is a multiple of four; otherwise the division would
// leave the last bytes unfilled.
QByteArray LargeBlob() {
    QByteArray bytes(20 << 20, 0);
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes;
}

/// Rows for the table `kinds`, with the values that are lost most easily.
std::vector<TRow> HostileRows() {
    // A leap day and a time with all six fractional digits in use: a route that rounds to
    // milliseconds would turn .123456 into .123 and fail the comparison.
    const TTimestamp moment{{2024, 2, 29}, {23, 59, 58, 123456}};
    const TValue null;
    // The values follow the column order of `kinds`, with the blob last, which ExpectHostileRows
    // relies on. The first decimal has 24 digits before the point and 6 after it, filling
    // NUMERIC(30,6) completely, so a detour through a double would change it.
    return {
        {1, Decimal("123456789012345678901234.567890"), std::numeric_limits<qint64>::max(), moment, moment.Date,
         moment.Time, 0.1, "C:\\new\\x41 it's\r\nЖ😀", QByteArray(1, 0)},
        {2, Decimal("-0.000001"), std::numeric_limits<qint64>::min(), null, null, null, -1e300, "", QByteArray("")},
        {3, null, null, null, null, null, null, null, null},
        {4, null, null, null, null, null, null, QStringLiteral("\uFEFF007"), LargeBlob()},
    };
}

// The parameter is false for the built-in engine and true for ODBC. GoogleTest builds a new
// fixture for each test, so settings changed by one test do not reach the next.
class Contract : public testing::TestWithParam<bool> {
protected:
    bool IsOdbc() const { return GetParam(); }

    void SetUp() override {
        if (IsOdbc()) {
            const QString server = qEnvironmentVariable("MORVANE_TEST_PG_ODBC");
            // Skipping here returns before `db` is set, and GoogleTest then leaves out the test
            // body, so no test meets the null connection.
            if (server.isEmpty())
                GTEST_SKIP() << "needs scripts/test-servers";
            // The search path goes into the connection settings rather than into a statement, so a
            // second connection made by Connect also finds the unqualified table names in
            // `contract`.
            settings.OdbcConnectionString =
                server + ";UseDeclareFetch=1;Fetch=500;ConnSettings={SET search_path = contract}";
        } else {
            settings = builtin.emplace().Settings();
        }
        db = Connect();
        // The server outlives the test, so what an earlier run left in the schema has to go first.
        // The connection already names `contract` in its search path, which PostgreSQL accepts
        // before the schema exists.
        if (IsOdbc())
            db->Execute("DROP SCHEMA IF EXISTS contract CASCADE; CREATE SCHEMA contract");
        db->Execute(
            QString("CREATE TABLE kinds (id INTEGER PRIMARY KEY, n NUMERIC(30,6), big BIGINT, ts TIMESTAMP, d DATE, "
                    "t TIME, f DOUBLE PRECISION, s VARCHAR(40), b %1)")
                .arg(IsOdbc() ? "BYTEA" : "LONG BINARY"));
        // The tests count on the default: an untouched table reads "1,a,7|2,b,7|3,c,7" through
        // Items.
        db->Execute("CREATE TABLE item (id INTEGER PRIMARY KEY, name VARCHAR(5), stock INTEGER DEFAULT 7)");
        db->Execute("INSERT INTO item (id, name) VALUES (1, 'a'), (2, 'b'), (3, 'c')");
    }

    // Each call opens a separate session with the current `settings`, so a test may change them
    // and connect again, or hold two sessions that compete for the same rows.
    std::unique_ptr<TDriverConnection> Connect() const {
        auto connection = std::make_unique<TDriverConnection>(settings);
        connection->Connect();
        return connection;
    }

    // Gives the FROM part of a query whose column is called row_num on both back ends and runs
    // from 1 to `count`. The alias is what provides that name on PostgreSQL.
    QString Numbers(qint64 count) const {
        return QString(IsOdbc() ? "generate_series(1, %1) AS row_num" : "sa_rowgenerator(1, %1)").arg(count);
    }

    // Fields are joined by commas and rows by bars, with a null shown as NULL. The query runs on
    // `db`, so it sees that session's own uncommitted changes and is heard by its OnTrace.
    QString Items() { return TextOfRows(*db, "SELECT * FROM item ORDER BY id"); }

    void ExpectHostileRows() {
        EXPECT_EQ(RowsOf(*db, "SELECT * FROM kinds ORDER BY id"), HostileRows());
        // Without the long column, ODBC fetches in blocks.
        std::vector<TRow> rows = HostileRows();
        // The blob is the last value of a row, so dropping it leaves the eight columns selected
        // below.
        for (TRow& row : rows)
            row.pop_back();
        EXPECT_EQ(RowsOf(*db, "SELECT id, n, big, ts, d, t, f, s FROM kinds ORDER BY id"), rows);
    }

    // Must stay declared before `db`: members are destroyed in reverse order, so the connection
    // closes while its database still exists.
    std::optional<TBuiltinDatabase> builtin;
    TConnectionSettings settings;
    std::unique_ptr<TDriverConnection> db;
};

TEST_P(Contract, ValuesSurviveParametersAndPost) {
    for (const TRow& row : HostileRows())
        EXPECT_EQ(db->Execute("INSERT INTO kinds VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", row), 1);
    ExpectHostileRows();

    db->Execute("DELETE FROM kinds");
    // Ids 1 to 3 exist and 4 does not, so the loop below takes both ways through Post: three edits
    // and one append. The old texts make the edits replace text with null as well as null with
    // text.
    db->Execute("INSERT INTO kinds (id, s) VALUES (1, 'old'), (2, NULL), (3, 'old')");
    TQueryDataSet data(db.get(), "SELECT * FROM kinds ORDER BY id");
    data.Open();
    for (const TRow& row : HostileRows()) {
        data.Locate({"id"}, {row[0]}) ? data.Edit() : data.Append();
        for (int i = 0; i < data.FieldCount(); ++i)
            data.SetValue(i, row[i]);
        data.Post();
    }
    ExpectHostileRows();
}

TEST_P(Contract, ValuesSurviveLiteralsAndLoadFiles) {
    if (IsOdbc())
        GTEST_SKIP() << "the literals are SQL Anywhere's";
    // One text serves two syntaxes. '#' marks a null and a real line feed ends a row, so neither
    // may occur inside a value; the `\n` in the raw string is still a backslash and a letter, left
    // for the database to decode.
    const QByteArray rows =
        "1,123456789012345678901234.567890,9223372036854775807,'2024-02-29 23:59:58.123456','2024-02-29',"
        R"('23:59:58.123456',0.1,'C:\\new\\x41 it''s\x0D\nЖ😀',0x00)"
        "\n2,-0.000001,-9223372036854775808,#,#,#,-1E300,'',''\n3,#,#,#,#,#,#,#,#\n"
        "4,#,#,#,#,#,#,'\uFEFF007',0x" +
        LargeBlob().toHex();
    // Each line feed closes one row and opens the next, so "\n2,-0.000001" becomes "),
    // (2,-0.000001" and all four rows go in with a single INSERT.
    db->Execute("INSERT INTO kinds VALUES (" + QString::fromUtf8(rows).replace('#', "NULL").replace('\n', "), (") +
                ')');
    ExpectHostileRows();
    // In the file a null is a field with nothing in it, so '#' is removed instead of replaced by a
    // word. The option has to be set before the LOAD in the same batch, as it permits reading a
    // file on the client's side.
    db->Execute("DELETE FROM kinds; SET TEMPORARY OPTION allow_read_client_file = 'On';"
                "LOAD TABLE kinds USING CLIENT FILE '" +
                builtin->Folder().Write("rows", QByteArray(rows).replace('#', "")) + "'");
    ExpectHostileRows();
}

TEST_P(Contract, AnEmptyResultDescribesItsColumns) {
    // The table has no rows here, so types and sizes must come from the description of the
    // statement and cannot be inferred from values.
    const auto cursor = db->Open("SELECT s AS label, n, big, ts, b, id + 1 AS next FROM kinds");
    const std::vector<TFieldDef>& columns = cursor->Columns();
    ASSERT_EQ(columns.size(), 6);
    EXPECT_TRUE(IsStringType(columns[0].DataType));
    // The alias becomes the name, while the origin still leads to column `s` of `kinds`; the size
    // 40 is that of its VARCHAR(40).
    EXPECT_EQ(std::tie(columns[0].Name, columns[0].Size, columns[0].OriginOwner, columns[0].OriginTable,
                       columns[0].OriginColumn),
              std::tuple(QString("label"), 40, QString(IsOdbc() ? "contract" : "DBA"), QString("kinds"), QString("s")));
    EXPECT_EQ(std::tie(columns[1].DataType, columns[1].Precision, columns[1].Scale), std::tuple(ftFMTBcd, 30, 6));
    EXPECT_EQ(std::tie(columns[2].DataType, columns[3].DataType, columns[4].DataType),
              std::tuple(ftLargeint, ftDateTime, ftBlob));
    EXPECT_EQ(columns[5].OriginTable, "");
    EXPECT_TRUE(std::ranges::any_of(db->Tables(), [](const TTableName& table) { return table.Name == "kinds"; }));
}

TEST_P(Contract, AStatementWithoutAResultRunsOnceAndIsTraced) {
    QStringList traced;
    db->OnTrace = [&](const QString& sql, const QString& error) {
        // Six characters are enough to tell the statements apart, and "!" marks one that was
        // reported with an error.
        traced.append(sql.left(6) + (error.isEmpty() ? "" : "!"));
    };
    // Open reports the lack of a result after the UPDATE has taken effect. Stock 8 for item 1
    // below shows one run: none would leave 7, and a retry would give 9.
    EXPECT_EQ(DriverCodeOf([&] { db->Open("UPDATE item SET stock = stock + 1 WHERE id = 1"); }), kErrorNoResultSet);
    EXPECT_THROW(db->Execute("DELETE FROM item WHERE id = 9; DELETE FROM missing"), EDriverError);
    // This query is traced too, which is why the list checked next ends with "SELECT".
    EXPECT_EQ(Items(), "1,a,8|2,b,7|3,c,7");
    EXPECT_EQ(traced, (QStringList{"UPDATE", "DELETE!", "SELECT"}));
}

// The long texts of a statement may stand apart from it; it runs, fails and is heard as it would written out whole.
TEST_P(Contract, ASplicedStatementIsTheWholeOfIt) {
    db->Execute("CREATE TABLE memo (id INTEGER PRIMARY KEY, a VARCHAR(20), b VARCHAR(20))");
    const auto statement = [](int id, const QString& a, const QString& b) {
        const QString head = QString("INSERT INTO memo (id, a, b) VALUES (%1, '").arg(id);
        // Both offsets count in the short text, before anything is inserted. The five characters
        // `',  '` lie between the two places, so for id 1, whose head has 40 characters, the texts
        // go in at 40 and 45, each just inside its quotes.
        return TSplicedStatement{head + "',  '')", {{head.size(), a}, {head.size() + 5, b}}};
    };
    // The first INSERT names its table for those that follow; a doubled quote is one in the literal.
    for (TSplicedStatement spliced :
         {statement(1, "first", ""), statement(2, "Ωж王😀", "b"), statement(3, "it''s", "c")})
        EXPECT_EQ(db->Execute(spliced), 1);
    // Id 2 is taken, so the insert fails on the primary key. The statement must still yield its
    // full text afterwards.
    TSplicedStatement twin = statement(2, "twin", "Ω");
    EXPECT_THROW(db->Execute(twin), EDriverError);
    EXPECT_EQ(twin.Whole(), "INSERT INTO memo (id, a, b) VALUES (2, 'twin',  'Ω')");

    QStringList traced;
    db->OnTrace = [&](const QString& sql, const QString&) { traced.append(sql); };
    TSplicedStatement heard = statement(4, "heard", "d");
    // Taken before the run, so the expected text does not depend on what Execute does to the
    // statement.
    const QString whole = heard.Whole();
    db->Execute(heard);
    EXPECT_EQ(traced, QStringList{whole});
    TSplicedStatement again = statement(4, "again", "e");
    EXPECT_THROW(db->Execute(again), EDriverError);
    EXPECT_EQ(again.Whole(), "INSERT INTO memo (id, a, b) VALUES (4, 'again',  'e')");
    EXPECT_EQ(TextOfRows(*db, "SELECT * FROM memo ORDER BY id"), "1,first,|2,Ωж王😀,b|3,it's,c|4,heard,d");
}

TEST_P(Contract, SeveralResultsAndNamedParameters) {
    // The changed option applies to a new connection, so `db` is replaced. Where the text does not
    // occur, replace changes nothing.
    settings.OdbcConnectionString.replace("UseDeclareFetch=1", "UseDeclareFetch=0");
    db = Connect();
    TQueryDataSet data(db.get(),
                       "SELECT name, ':no' AS name FROM item /* :nor */ WHERE id BETWEEN :Id AND :id + 1 -- :this");
    // The markers inside the literal and the two comments do not count, and :Id and :id are one
    // parameter because case is ignored. With the value 2 the range is 2 to 3, hence two records.
    ASSERT_EQ(data.Params().size(), 1);
    data.ParamByName("ID") = 2;
    data.Open();
    EXPECT_EQ(data.RecordCount(), 2);
    EXPECT_EQ(data.FieldByName(u"name_1").AsString(), ":no");

    data.SetSQL("SELECT id FROM item; DELETE FROM item WHERE id = 1; SELECT name, id FROM item ORDER BY id");
    data.Open();
    // The dataset keeps the first result, read before the DELETE, with three rows. The DELETE adds
    // no dataset of its own, and the last SELECT no longer finds item 1, so its first name is "b".
    const auto further = data.FetchAdditionalResults();
    EXPECT_EQ(data.RecordCount(), 3);
    ASSERT_EQ(further.size(), 1);
    EXPECT_EQ(further[0]->Value(0), TValue("b"));
}

TEST_P(Contract, OutParametersComeBackFromACall) {
    const QString body = IsOdbc() ? "LANGUAGE plpgsql AS $$ BEGIN"
                                    "  SELECT COUNT(*), total + SUM(stock) INTO n, total FROM item WHERE id >= low;"
                                    "  label := 'from ' || low;"
                                    "END $$"
                                  : "BEGIN"
                                    "  SELECT COUNT(*), total + SUM(stock) INTO n, total FROM item WHERE id >= low;"
                                    "  SET label = 'from ' || low;"
                                    "END";
    db->Execute("CREATE PROCEDURE stats(IN low INTEGER, OUT n BIGINT, INOUT total NUMERIC(10,2), "
                "OUT label VARCHAR(20)) " +
                body);
    using enum TParameterDirection;
    // One entry for each marker, in order. With low = 2 two items remain, so n is 2 and the total
    // is 0.50 + 7 + 7 = 14.50.
    std::vector<TDirectedParameter> parameters{{2, In}, {{}, Out}, {Decimal("0.50"), InOut}, {{}, Out}};
    EXPECT_EQ(db->Call("CALL stats(?, ?, ?, ?)", parameters), nullptr);
    EXPECT_EQ(parameters[0].Value, TValue(2)) << "an in parameter stays as it was";
    EXPECT_EQ(parameters[1].Value, TValue(2));
    EXPECT_EQ(parameters[2].Value.ToText(), "14.50");
    EXPECT_EQ(parameters[3].Value, TValue("from 2"));

    // The SQL tools reach the same through a dataset's parameters.
    TQueryDataSet call(db.get(), "CALL stats(:low, :n, :total, :label)");
    call.ParamByName("low") = 1;
    // A driver that cannot describe its markers binds an in-out one as the type of the value that goes in.
    call.ParamByName("total") = Decimal("1.00");
    // The markers are numbered from 0 in order of appearance, and the directions must be set
    // before ExecSQL. With low = 1 all three items count: n is 3 and the total 1.00 + 21 = 22.00.
    call.Params()[1].Direction = pdOutput;
    call.Params()[2].Direction = pdInputOutput;
    call.Params()[3].Direction = pdOutput;
    call.ExecSQL();
    EXPECT_EQ(call.ParamByName("n").ToInteger(), 3);
    EXPECT_EQ(call.ParamByName("total").ToText(), "22.00");
}

TEST_P(Contract, StatementsRunWhileACursorStreams) {
    TQueryDataSet data(db.get(), "SELECT row_num FROM " + Numbers(2500));
    data.SetUniDirectional(true);
    data.Open();
    qint64 count = 0;
    for (data.First(); !data.Eof(); data.Next()) {
        ASSERT_EQ(data.Value(0), TValue(++count));
        // True at rows 1, 1001 and 2001, so three updates raise each stock from 7 to 10 while the
        // cursor is still being read.
        if (count % 1000 == 1)
            db->Execute("UPDATE item SET stock = stock + 1");
    }
    EXPECT_EQ(data.RecordCount(), 2500);
    EXPECT_EQ(Items(), "1,a,10|2,b,10|3,c,10");
}

// A dataset that passes over its rows once may have them fetched ahead: a connection lost on the way still ends the
// pass with a failure, after rows that came in order, and never as an end.
TEST_P(Contract, AOnePassThatLosesItsConnectionFailsAfterTheRowsBefore) {
    TQueryDataSet data(db.get(), "SELECT row_num, 'row ' || row_num FROM " + Numbers(20000));
    data.SetUniDirectional(true);
    data.Open();
    qint64 count = 0;
    bool failed = false;
    try {
        for (; !data.Eof(); data.Next()) {
            ASSERT_EQ(data.Value(0), TValue(++count));
            ASSERT_EQ(data.Value(1), TValue("row " + QString::number(count)));
            if (count == 1500)
                db->Disconnect();
        }
    } catch (const EDriverError&) {
        failed = true;
    }
    EXPECT_TRUE(failed);
    // Rows fetched before the disconnection may still be delivered, so the count can pass 1500,
    // but reaching 20000 would mean that the loss went unnoticed.
    EXPECT_GE(count, 1500);
    EXPECT_LT(count, 20000);
    if (!IsOdbc()) {
        // Asking again after the failure must fail again rather than report an end.
        EXPECT_THROW(data.Next(), EDriverError);
    }
}

TEST_P(Contract, OthersSeeAChangeOnlyAfterCommitAndMeetItsLock) {
    const auto other = Connect();
    // Both sessions run on this one thread, so an UPDATE waiting for the lock of `db` would keep
    // the COMMIT below from being reached. The settings turn that wait into an error.
    other->Execute(IsOdbc() ? "SET lock_timeout = 50" : "SET TEMPORARY OPTION blocking = Off");
    const QString count = "SELECT COUNT(*) FROM item";
    db->Execute("BEGIN TRANSACTION");
    db->Execute("DELETE FROM item WHERE id = 1");
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(TextOfRows(*other, count), "3");
    EXPECT_EQ(DriverCodeOf([&] { other->Execute("UPDATE item SET stock = 0"); }), kErrorLocked);
    db->Execute("COMMIT");
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(TextOfRows(*other, count), "2");

    // From two rows, the first DELETE is rolled back, the second is committed and leaves item 3,
    // and the third is lost with the connection because nothing commits it. The other session
    // therefore counts 1.
    db->SetAutoCommit(false);
    db->Execute("DELETE FROM item");
    db->Rollback();
    db->Execute("DELETE FROM item WHERE id = 2");
    db->Commit();
    db->Execute("DELETE FROM item");
    db->Disconnect();
    EXPECT_EQ(TextOfRows(*other, count), "1");
}

TEST_P(Contract, ALongQueryIsCancelledFromAnotherThread) {
    const QString endless = IsOdbc() ? "SELECT pg_sleep(600)" : "SELECT COUNT(*) FROM " + Numbers(2000000000);
    // The async policy matters: a deferred task would never become ready under wait_for, and the
    // loop below would not end.
    auto running = std::async(std::launch::async, [&] { return DriverCodeOf([&] { RowsOf(*db, endless); }); });
    // Cancel is repeated every 50 milliseconds because a single call could come before the query
    // has started.
    while (running.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        db->Cancel();
    EXPECT_EQ(running.get(), kErrorCancelled);
    EXPECT_EQ(Items(), "1,a,7|2,b,7|3,c,7");
}

TEST_P(Contract, ADatabaseThatGoesAwayIsNeverTakenForAnEnd) {
    // Has to be asked on `db` itself, since the number identifies the server process of the
    // session that asks.
    const QString process = IsOdbc() ? TextOfRows(*db, "SELECT pg_backend_pid()") : QString();
    db->StartTransaction();
    db->Execute("DELETE FROM item");
    const auto cursor = db->Open("SELECT row_num FROM " + Numbers(50000));
    EXPECT_TRUE(db->Ping());
    if (IsOdbc())
        Connect()->Execute("SELECT pg_terminate_backend(" + process + ", 10000)");
    else
        db->Disconnect();
    // Some rows may still arrive first. If Fetch returned false instead of throwing, the loop
    // would end quietly and the check would fail.
    EXPECT_THROW(for (TRow row; cursor->Fetch(row);){}, EDriverError);
    EXPECT_FALSE(db->Ping());
    // The DELETE went down with the session, so a Commit that returned normally would report work
    // that is not there. The last check finds all three rows again.
    EXPECT_THROW(db->Commit(), EDriverError);
    db->Disconnect();
    db->Connect();
    EXPECT_EQ(Items(), "1,a,7|2,b,7|3,c,7");
}

TEST_P(Contract, EditingHitsExactlyOneRowOrStaysInEdit) {
    TQueryDataSet data(db.get(), "SELECT id, name AS label, stock, id + 1 AS next FROM item ORDER BY id");
    data.Open();
    data.Append();
    // Id 3 already exists, so Post fails on the key and the new row stays open; changing the id to
    // 4 is then enough to post it.
    data.SetValue(0, 3);
    EXPECT_THROW(data.Post(), EDriverError);
    EXPECT_EQ(data.State(), dsInsert);
    data.SetValue(0, 4);
    data.Post();
    // Stock was never set in the dataset, so the 7 is the column default, read back from the
    // database.
    EXPECT_EQ(data.Value(2), TValue(7));
    data.First();
    data.Delete();
    // Item 1 has just been deleted, so the dataset stands on item 2, which now disappears behind
    // its back. The UPDATE finds no row, and Post must report that instead of passing it off as
    // saved.
    db->Execute("DELETE FROM item WHERE id = 2");
    data.Edit();
    data.SetValue(1, "gone");
    EXPECT_THROW(data.Post(), EDataSetError);
    EXPECT_EQ(data.State(), dsEdit);
    data.Cancel();
    data.Next();
    data.Refresh();
    // Items 3 and 4 remain, and Refresh keeps the position on item 3, where Next had moved.
    EXPECT_EQ(std::tuple(data.RecordCount(), data.Value(0)), std::tuple(2, TValue(3)));

    db->Execute("INSERT INTO item (id, name) VALUES (5, 'c')");
    data.SetSQL("SELECT name, stock FROM item ORDER BY id");
    data.Open();
    // Without the id, the first row ('c', 7) fits items 3 and 5 alike, so the deletion is refused
    // and both survive.
    EXPECT_THROW(data.Delete(), EDataSetError);
    // Moves to item 4, whose name is null. The edit reaches it even so, which a plain `name =
    // NULL` condition could not do.
    data.Next();
    data.Edit();
    data.SetValue(1, 0);
    data.Post();
    EXPECT_EQ(Items(), "3,c,7|4,NULL,0|5,c,7");
}

TEST_P(Contract, ADetailFollowsItsMaster) {
    db->Execute("INSERT INTO kinds (id, big) VALUES (10, 1), (11, 2), (12, 2)");
    TQueryDataSet master(db.get(), "SELECT * FROM item ORDER BY id"), detail(db.get(), "SELECT id, big FROM kinds");
    // The detail query has no condition of its own; the link of master `id` to detail `big`
    // narrows it. Ids 1, 2 and 3 of the master therefore show one, two and no rows.
    detail.SetMasterSource(&master);
    detail.SetMasterFields("id");
    detail.SetLinkedFields("\"big\"");
    master.Open();
    detail.Open();
    EXPECT_EQ(detail.RecordCount(), 1);
    master.Next();
    EXPECT_EQ(detail.RecordCount(), 2);
    master.Next();
    EXPECT_TRUE(detail.IsEmpty());
    detail.Append();
    // Only the id is filled in; `big` receives 3 from the master's current row, as the query below
    // confirms.
    detail.SetValue(0, 13);
    detail.Post();
    EXPECT_EQ(TextOfRows(*db, "SELECT big FROM kinds WHERE id = 13"), "3");
}

// Bool yields false and true, and the lambda turns them into the suffixes Builtin and Odbc, so a
// failure names its back end.
INSTANTIATE_TEST_SUITE_P(Driver, Contract, testing::Bool(),
                         [](const auto& info) { return info.param ? "Odbc" : "Builtin"; });

} // namespace
} // namespace morvane
