/*
 * Runs connections, script runners and datasets against a built-in database in a scratch folder.
 * The fixture creates table T, collects in sent_ the statements the monitor reports, and gives
 * each test a connection whose link can be cut. Tests then compare the errors raised, the
 * statements sent and the rows left in T, which shows whether work was lost, repeated or kept.
 */
#include "support/asa_connection.h"

#include "metadata/connection/dataset_opener.h"
#include "metadata/connection/sql_monitor.h"
#include "metadata/scripts/batch_sql.h"
#include "metadata/scripts/eng_batch.h"
#include "platform/system/clock.h"

#include <QTimer>

namespace morvane {
namespace {

using testing::ElementsAre;

/// Its link can be cut; the next connect mends it.
class TFragileConnection : public TASAConnection {
public:
    using TASAConnection::TASAConnection;

    bool LinkIsUp = true;
    int Pings = 0;

protected:
    // The answer comes from LinkIsUp alone, so clearing the flag is enough to make the connection
    // believe that its server is gone.
    bool Ping() override {
        ++Pings;
        return LinkIsUp;
    }
};

class ASAConnection : public testing::Test {
protected:
    // The table is created before the monitor becomes active, so sent_ starts empty and tests can
    // compare its whole content.
    ASAConnection() {
        connection_->Execute("CREATE TABLE T (ID INTEGER PRIMARY KEY)");
        connection_->OnBeforeConnect = [this](TEngConnection&) { connection_->LinkIsUp = true; };
        monitor_->OnSQL = [this](const QString& statement, const QString&) { sent_.append(statement); };
        monitor_->SetActive(true);
    }

    qint64 RowCount() { return connection_->QueryValueInt64("SELECT COUNT(*) FROM T"); }

    // Members are destroyed from the last to the first. The connection therefore goes before the
    // monitor it points to, the monitor before the list its handler appends to, and the folder
    // with the database file goes last.
    TScratchFolder folder_;
    QStringList sent_;
    TOwned<TEngSQLMonitor> monitor_ = Create<TEngSQLMonitor>();
    TOwned<TFragileConnection> connection_ = ConnectToBuiltin<TFragileConnection>(folder_.Path("t.db"), monitor_.get());
};

TEST(ASAConnectionOptions, BecomeDriverSettings) {
    const auto options = Create<TASAConnectionOptions>();
    const auto connection = Create<TASAConnection>();
    const auto linksFor = [&](const QString& host, int port) {
        options->SetHost(host);
        options->SetPort(port);
        connection->ApplyOptions(*options);
        return connection->Driver().Settings().Property("CommLinks");
    };
    EXPECT_EQ(linksFor("srv", 2638), "'TCPIP{HOST=srv; PORT=2638}'");
    EXPECT_EQ(connection->GetPort(), 2638);
    // Port 0 leaves the PORT part out. A local host, in whatever case it is written here, gives no
    // links at all.
    EXPECT_EQ(linksFor("srv", 0), "'TCPIP{HOST=srv}'");
    EXPECT_EQ(linksFor("LocalHost", 2638), "");
}

TEST(ASAConnectionOptions, KeepEachValueOfTheConnectionStringToItself) {
    const auto options = Create<TASAConnectionOptions>();
    options->SetEngineName("sales");
    options->SetLogin("DBA");
    options->SetDatabase("demo");
    EXPECT_EQ(options->GetConnectionString(), "CommLinks=tcpip;ENG=sales;uid=DBA;pwd=qvk;DBN=demo");
    // A password may hold any character; it must not end the value and start a key of its own.
    options->SetPassword("p;DBF=/tmp/other.db");
    // A value with a special character is wrapped in braces and a closing brace inside it is
    // doubled, so my}engine becomes {my}}engine}.
    options->SetEngineName("my}engine");
    EXPECT_EQ(options->GetConnectionString(),
              "CommLinks=tcpip;ENG={my}}engine};uid=DBA;pwd={p;DBF=/tmp/other.db};DBN=demo");
}

TEST(ASAConnectionOptions, KeepTheirOwnKeysInStorage) {
    const auto options = Create<TASAConnectionOptions>();
    EXPECT_EQ(options->GetSummary(), "/2638:DAV@");
    options->SetEngineName("engine");
    options->SetAutoStopDatabase(true);
    options->SetIsWindowsAuth(true);
    TStorageItem item;
    options->Store(item);

    const auto restored = Create<TASAConnectionOptions>();
    restored->Restore(item);
    EXPECT_EQ(restored->EngineName(), "engine");
    // AutoStartDatabase was not set, so it would turn true here if it shared a storage key with
    // one of the two flags that were.
    EXPECT_TRUE(restored->AutoStopDatabase() && restored->IsWindowsAuth() && !restored->AutoStartDatabase());
}

TEST_F(ASAConnection, LearnsAboutItsServer) {
    EXPECT_EQ(connection_->ServerVersion().ToString(), "16.0");
    EXPECT_TRUE(connection_->IsServerVersionSupported());
    EXPECT_TRUE(connection_->IsUTF8());
    EXPECT_TRUE(connection_->IsDBA());
    EXPECT_EQ(connection_->GetConnectionProperty("blocking"), "Off");
}

// The opening script is part of Connect: its error reaches the caller, and the connection must not
// stay half open.
TEST_F(ASAConnection, IsLeftClosedWhenTheOpeningScriptFails) {
    connection_->Disconnect();
    connection_->AfterConnectSQL = "SELECT * FROM MISSING";
    EXPECT_THROW(connection_->Connect(), EDriverError);
    EXPECT_FALSE(connection_->IsConnected());
}

// The error of the closing script is still raised, but it must not keep the connection open.
TEST_F(ASAConnection, ClosesAlthoughTheClosingScriptFails) {
    connection_->BeforeDisconnectSQL = "SELECT * FROM MISSING";
    EXPECT_THROW(connection_->Disconnect(), EDriverError);
    EXPECT_FALSE(connection_->IsConnected());
}

TEST_F(ASAConnection, ReportsADeadLinkAndThenRefusesWork) {
    // This script would add row 9 on closing. The empty sent_ below shows that neither it nor the
    // DELETE was sent over the dead link.
    connection_->BeforeDisconnectSQL = "INSERT INTO T VALUES (9)";
    connection_->LinkIsUp = false;
    EXPECT_EQ(ErrorOf<ELostConnection>([&] { connection_->Execute("DELETE FROM T"); }), "Connection lost");
    EXPECT_TRUE(sent_.isEmpty());

    // With no handler asking for a reconnect the connection stays down. ExecSQL answers false,
    // while Commit and the script runner throw.
    EXPECT_FALSE(connection_->ExecSQL("DELETE FROM T"));
    EXPECT_THROW(connection_->Commit(), EInvalidConnectionState);
    EXPECT_THROW(TNvBatchSQL(*connection_).Execute("DELETE FROM T"), EInvalidConnectionState);
}

TEST_F(ASAConnection, ReconnectsWhenAskedButNeverPassesLostWorkAsCommitted) {
    connection_->OnConnectionLost = [](TEngConnection&, bool& reconnect) { reconnect = true; };
    connection_->StartTransaction();
    connection_->Execute("INSERT INTO T VALUES (1)");
    connection_->LinkIsUp = false;
    // The reconnect is granted, but row 1 belonged to the transaction that ended with the old
    // link. Commit has to throw, or the caller would take the row for stored.
    EXPECT_THROW(connection_->Commit(), ELostConnection);
    EXPECT_EQ(RowCount(), 0);

    // No transaction is open this time, so nothing earlier can be lost. The insert goes through on
    // the renewed link and the caller sees no error.
    connection_->LinkIsUp = false;
    connection_->Execute("INSERT INTO T VALUES (2)");
    EXPECT_EQ(RowCount(), 1);
}

TEST_F(ASAConnection, NeverCommitsTheRestOfATransactionThatWentDownWithTheLink) {
    connection_->OnConnectionLost = [](TEngConnection&, bool& reconnect) { reconnect = true; };
    connection_->StartTransaction();
    connection_->Execute("INSERT INTO T VALUES (1)");
    connection_->LinkIsUp = false;
    EXPECT_THROW(connection_->Execute("INSERT INTO T VALUES (2)"), ELostConnection);
    // This insert runs on the new link without an error, yet it still belongs to the broken
    // transaction. Commit must refuse it, or row 3 would be stored without row 1.
    connection_->Execute("INSERT INTO T VALUES (3)");
    EXPECT_THROW(connection_->Commit(), ELostConnection);
    EXPECT_EQ(RowCount(), 0);

    // A new StartTransaction ends the refusal, and row 4 is the only one in the table.
    connection_->StartTransaction();
    connection_->Execute("INSERT INTO T VALUES (4)");
    connection_->Commit();
    EXPECT_EQ(RowCount(), 1);
}

TEST_F(ASAConnection, StopsReconnectingWhenTheHandlerSaysSo) {
    int attempts = 0;
    // Replaces the fixture's handler, which would mend the link, so that each attempt to connect
    // fails.
    connection_->OnBeforeConnect = [](TEngConnection&) { throw EError("no route"); };
    connection_->OnConnectionLost = [](TEngConnection&, bool& reconnect) { reconnect = true; };
    // Asks for another try after the first and second failure and declines after the third, hence
    // exactly three attempts.
    connection_->OnReconnectError = [&](TEngConnection&, const QString&, bool& retry) { retry = ++attempts < 3; };
    connection_->LinkIsUp = false;
    EXPECT_THROW(connection_->CheckConnection(), ELostConnection);
    EXPECT_EQ(attempts, 3);
}

TEST_F(ASAConnection, PingsOnlyNowAndThenWithoutKeepAlive) {
    QDateTime now = QDateTime::currentDateTime();
    const TClockOverride clock([&] { return now; });
    connection_->SetKeepAlive(false);
    connection_->Pings = 0;
    // The steps add up, so the queries run at 0, 5 and 25 seconds on the overridden clock. Two
    // pings are expected for these three queries.
    for (const int seconds : {0, 5, 20}) {
        now = now.addSecs(seconds);
        RowCount();
    }
    EXPECT_EQ(connection_->Pings, 2);
}

TEST_F(ASAConnection, AMonitorHearsOnlyWhileActiveAndNeverAPassword) {
    monitor_->SetActive(false);
    connection_->Execute("GRANT CONNECT TO quiet IDENTIFIED BY 'hush'");
    EXPECT_TRUE(sent_.isEmpty());
    monitor_->SetActive(true);
    connection_->Execute("GRANT CONNECT TO loud IDENTIFIED BY 'hush'");
    // The trailing word makes the statement fail, but the monitor hears it all the same. The
    // password must be masked there too, with the rest of the text kept.
    EXPECT_THROW(connection_->Execute("GRANT CONNECT TO loud IDENTIFIED BY 'hush' oops"), EDriverError);
    EXPECT_THAT(sent_,
                ElementsAre("GRANT CONNECT TO loud IDENTIFIED BY ***", "GRANT CONNECT TO loud IDENTIFIED BY *** oops"));
}

TEST_F(ASAConnection, BatchReportsEachStatementAndStopsAtTheFailure) {
    TEngBatch batch(connection_.get());
    // The part with only a remark gets no event and no index, so the second INSERT has index 1. It
    // repeats key 1 and fails, and the INSERT of 3 is not reached.
    batch.SetSQL(
        "INSERT INTO T VALUES (1)\nGO\n-- only a remark\ngo\nINSERT INTO T VALUES (1)\nGO\nINSERT INTO T VALUES (3)");
    QStringList events;
    batch.OnStatement = [&](int index, const QString&) { events.append(QString("done %1").arg(index)); };
    batch.OnStatementError = [&](int index, const EError&, const QString&) {
        events.append(QString("error %1").arg(index));
    };
    EXPECT_THROW(batch.ExecuteScript(), EDriverError);
    // OnStatement is also called for the statement that fails, ahead of its error.
    EXPECT_THAT(events, ElementsAre("done 0", "done 1", "error 1"));
    EXPECT_EQ(RowCount(), 1);

    // On the second run both inserts of key 1 fail as duplicates, but the script goes on and adds
    // row 3, which makes two rows.
    batch.SetStopOnError(false);
    batch.ExecuteScript();
    EXPECT_EQ(RowCount(), 2);
}

TEST_F(ASAConnection, RunsAScriptFileUntilItIsToldToStop) {
    TNvBatchSQL runner(*connection_);
    // The stop depends on a Cyrillic letter in the first statement. If the file were decoded
    // wrongly, the letter would not match, the second INSERT would run and the count would be 2.
    runner.OnStatementDone = [](const QString& statement, bool& stop) { stop = statement.contains(u'Ж'); };
    // The file starts with a UTF-8 byte order mark and has CRLF line ends. Neither may end up in
    // the way of the first INSERT or of GO.
    const QString path =
        folder_.Write("s.sql", "\xEF\xBB\xBFINSERT INTO T VALUES (1) -- Ж\r\nGO\r\nINSERT INTO T VALUES (2)");
    runner.ExecuteFile('"' + path + '"');
    EXPECT_EQ(RowCount(), 1);
}

TEST_F(ASAConnection, DatasetRunsAStatementOnceAndRecordsItsFailure) {
    TEngDataset dataset(connection_.get());
    dataset.SetSQL("INSERT INTO T VALUES (1)");
    dataset.Execute(TExecuteMode::OpenOrExecute);
    EXPECT_FALSE(dataset.HasError());
    // The repeated key fails, but Execute does not throw: the dataset keeps the error until
    // RaiseError. Two statements sent for two calls show that the failed one was not tried again.
    dataset.Execute(TExecuteMode::OpenOrExecute);
    EXPECT_THROW(dataset.RaiseError(), EExecQueryError);
    EXPECT_EQ(sent_.size(), 2);

    connection_->LinkIsUp = false;
    dataset.Execute(TExecuteMode::OpenOrExecute);
    EXPECT_THROW(dataset.RaiseError(), ELostConnection);
}

TEST_F(ASAConnection, DatasetCanBeEditedWhenItShowsOneTable) {
    connection_->Execute("CREATE TABLE U (N INTEGER)");
    TEngDataset dataset(connection_.get());
    // A computed column does not prevent editing as long as the rows come from a single table. Two
    // tables, or none, do.
    const std::pair<const char*, bool> cases[] = {
        {"SELECT ID + 1 AS X, ID FROM T", true}, {"SELECT ID, N FROM T, U", false}, {"SELECT 1 AS X", false}};
    for (const auto& [sql, editable] : cases) {
        dataset.SetSQL(sql);
        dataset.Open();
        dataset.RaiseError();
        EXPECT_EQ(CanEditDataset(dataset), editable) << sql;
    }
}

TEST_F(ASAConnection, DatasetRefusesAValueForAnExpression) {
    TEngDataset dataset(connection_.get());
    dataset.SetSQL("SELECT ID + 1 AS X, ID FROM T");
    dataset.Open();
    dataset.DataSet().Append();
    // Field 0 is the expression X, which has no column to write to. Field 1 is the ID itself, so
    // the new row can still be posted.
    EXPECT_THROW(dataset.GetField(0).SetValue(5), EDataSetError);
    dataset.GetField(1).SetValue(5);
    dataset.DataSet().Post();
    EXPECT_EQ(RowCount(), 1);
}

TEST_F(ASAConnection, CancelledQueryRunsOnceWhileEventsGoOn) {
    TEngDataset dataset(connection_.get());
    // Counting two billion rows takes far longer than the 20 ms of the timer. Cancel is called
    // from that timer, so Open has to keep events running while it waits.
    dataset.SetSQL("SELECT COUNT(*) FROM sa_rowgenerator(1, 2000000000)");
    TDatasetOpener opener;
    int finished = 0;
    opener.OnFinished = [&] { ++finished; };
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { opener.Cancel(); });
    timer.start(20);
    opener.Open(dataset, TExecuteMode::OpenOrExecute, true);
    timer.stop();
    EXPECT_TRUE(opener.WasCancelled() && dataset.HasError());
    // A single statement sent means that the cancelled query was not started again.
    EXPECT_EQ(sent_.size(), 1);

    // The same opener and dataset must be usable after a cancel. OnFinished counts the cancelled
    // run as well, which makes two.
    dataset.SetSQL("SELECT 1");
    opener.Open(dataset, TExecuteMode::OpenOrExecute, true);
    EXPECT_TRUE(dataset.IsActive() && !opener.WasCancelled() && !opener.IsBusy());
    EXPECT_EQ(finished, 2);
}

} // namespace
} // namespace morvane
