// The SQL Editor on a database reached through ODBC, whose server ends the session while the window is open.

#include "gui/grids/data_grid/grid_frame.h"
#include "gui/grids/data_grid/grid_views.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/model/test_dialect.h"
#include "settings/option_groups/dba_settings.h"
#include "support/gui_test.h"
#include "tools/data/data_frame.h"
#include "tools/sql/result_pane.h"
#include "tools/sql/sql_edit_frame.h"
#include "tools/sql/sql_editor_window.h"
#include "tools/sql/sql_tools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace morvane {
namespace {

class SqlEditorOverOdbc : public TGuiTest {
protected:
    static constexpr char kOwnDatabase[] = "morvane_lost_session";

    void SetUp() override {
        odbc_ = qEnvironmentVariable("MORVANE_TEST_PG_ODBC");
        url_ = qEnvironmentVariable("MORVANE_TEST_PG_URL");
        if (odbc_.isEmpty() || url_.isEmpty())
            GTEST_SKIP() << "needs scripts/test-servers";
        // A database of its own: ending its sessions and refusing its logins must not touch the tests that run beside.
        url_ = url_.left(url_.lastIndexOf('/')) + "/" + kOwnDatabase;
        odbc_.replace(QRegularExpression("Database=[^;]*"), QString("Database=") + kOwnDatabase);
        Psql(AdminUrl(), QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(kOwnDatabase));
        Psql(AdminUrl(), QString("CREATE DATABASE %1").arg(kOwnDatabase));
        RegisterSQLTools();
        database_ = manager_->CreateDatabase();
        database_->SetAlias("Remote");
        // The editor's own connections take this from the main one.
        database_->GetConnection().OnBeforeConnect = [this](TEngConnection& connection) {
            connection.Driver().Settings().OdbcConnectionString = odbc_;
            connection.SetKeepAlive(keepAlive_);
        };
        database_->Connect();
    }

    void TearDown() override {
        if (url_.isEmpty())
            return;
        Psql(AdminUrl(), AllowConnections(true));
        Psql(AdminUrl(), QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(kOwnDatabase));
    }

    /// The same server's maintenance database, from which logins to the test database can be refused.
    QString AdminUrl() const { return url_.left(url_.lastIndexOf('/')) + "/postgres"; }

    QString DatabaseName() const { return url_.mid(url_.lastIndexOf('/') + 1); }
    QString AllowConnections(bool on) const {
        return QString("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS %2").arg(DatabaseName(), on ? "true" : "false");
    }

    static QString Psql(const QString& url, const QString& sql) {
        QProcess psql;
        psql.start("psql", {"-XqAt", "-vON_ERROR_STOP=1", url, "-c", sql});
        EXPECT_TRUE(psql.waitForFinished(30000));
        EXPECT_EQ(psql.exitCode(), 0) << psql.readAllStandardError().toStdString();
        return QString::fromUtf8(psql.readAllStandardOutput()).trimmed();
    }

    struct TOpenedEditor {
        TfmSQLEditor& window;
        TfrmSQLEditor& frame;
        QAction& execute;
    };

    /// A SQL Editor of the form manager whose connections keep their link alive or not.
    TOpenedEditor OpenEditor(bool keepAlive) {
        keepAlive_ = keepAlive;
        auto& window = dynamic_cast<TfmSQLEditor&>(*tools_.OpenSQLEditor(*database_));
        Settle();
        return {window, *window.GetEditor(), *window.ObjectActions().Find("aExecute")};
    }

    QString odbc_;
    QString url_;
    bool keepAlive_ = true;
    TOwned<TDBACoreClassManager> manager_ = CreateTestClassManager();
    TOwned<TMetaDatabase> database_;
    TDBAFormManager tools_;
};

// Without keep-alive the link is checked at most every 20 seconds, which must not keep a known loss from being seen.
TEST_F(SqlEditorOverOdbc, ALostSessionCostsOneRunAndTheNextConnectsAgain) {
    GetDBAProperties().DBAConfirmations()->CommitTransaction = false;
    for (const bool keepAlive : {true, false}) {
        SCOPED_TRACE(keepAlive ? "keep-alive" : "checked now and then");
        auto [window, frame, execute] = OpenEditor(keepAlive);
        frame.SetText("SELECT * FROM generate_series(1, 3) AS n");
        execute.trigger();
        Settle();
        ASSERT_TRUE(frame.GetResult(0)->MessageText().startsWith("3 rows fetched"))
            << frame.GetResult(0)->MessageText();
        window.Commit();
        Settle();

        // The server ends every session of the database and lets no new one in.
        Psql(AdminUrl(), AllowConnections(false));
        Psql(AdminUrl(), QString("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = '%1'")
                             .arg(DatabaseName()));
        ASSERT_TRUE(execute.isEnabled());
        execute.trigger();
        Settle();
        EXPECT_FALSE(frame.GetResult(0)->MessageText().startsWith("3 rows fetched"));
        EXPECT_EQ(frame.ResultImage(0), riFailed) << frame.GetResult(0)->MessageText();
        EXPECT_FALSE(window.IsExecuting());

        // The failed statement told of the loss: the first run once logins are back connects afresh.
        Psql(AdminUrl(), AllowConnections(true));
        execute.trigger();
        Settle();
        EXPECT_TRUE(frame.GetResult(0)->MessageText().startsWith("3 rows fetched"))
            << frame.GetResult(0)->MessageText();
        EXPECT_FALSE(dialogs_.Messages.contains("The query execution is already in progress."));
        window.CloseWindow();
        Settle();
    }
}

TEST_F(SqlEditorOverOdbc, ARowPostedOnALostSessionIsRefusedAndKeptAndTheNextRunConnects) {
    GetDBAProperties().DBAConfirmations()->CommitTransaction = false;
    Psql(
        url_,
        "DROP TABLE IF EXISTS lost_session_rows; CREATE TABLE lost_session_rows (id int PRIMARY KEY, name varchar(10)); "
        "INSERT INTO lost_session_rows VALUES (1, 'a'), (2, 'b')");
    auto& window = dynamic_cast<TfmSQLEditor&>(*tools_.OpenSQLEditor(*database_));
    window.resize(800, 600);
    Settle();
    TfrmSQLEditor& frame = *window.GetEditor();
    frame.SetText("SELECT * FROM lost_session_rows ORDER BY id");
    window.ObjectActions().Find("aExecute")->trigger();
    Settle();
    ASSERT_TRUE(frame.GetActiveResult()->DataFrame());
    TfrmData& data = *frame.GetActiveResult()->DataFrame();
    TBandedTableView& view = data.GetGrid().TableView();

    // The server ends the window's session alone; logins are still taken.
    const QString session = frame.GetConnection()->QueryValue("SELECT pg_backend_pid()");
    ASSERT_EQ(Psql(AdminUrl(), QString("SELECT pg_terminate_backend(%1)").arg(session.toInt())), "t");
    data.GetGrid().FocusCell(0, 0);
    const QModelIndex index = view.currentIndex();
    view.edit(index);
    QWidget* editor = view.indexWidget(index);
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "10");
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    // Leaving the row posts it.
    data.GetGrid().FocusCell(1, 0);
    Settle();
    ASSERT_EQ(dialogs_.Messages.size(), 1) << dialogs_.Messages.join("|").toStdString();
    EXPECT_EQ(view.model()->index(0, 0).data().toString(), "10");
    EXPECT_TRUE(data.GetDataset()->DataSet().IsEditing());
    Screenshots(window, "sql_editor_odbc_post_lost");
    EXPECT_EQ(Psql(url_, "SELECT string_agg(id::text, ',' ORDER BY id) FROM lost_session_rows"), "1,2");

    // The refused post told of the loss, so the next run starts on a fresh session.
    dialogs_.Messages.clear();
    window.ObjectActions().Find("aExecute")->trigger();
    Settle();
    EXPECT_TRUE(frame.GetResult(0)->MessageText().startsWith("2 rows fetched")) << frame.GetResult(0)->MessageText();
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join("|").toStdString();
    window.CloseWindow();
    Settle();
    Psql(url_, "DROP TABLE lost_session_rows");
}

// The session that held the transaction is gone, and so is its work, though the new session cannot be made at once.
TEST_F(SqlEditorOverOdbc, ATransactionLostWhileLoginsAreRefusedFailsItsCommit) {
    GetDBAProperties().DBAConfirmations()->CommitTransaction = false;
    Psql(url_, "CREATE TABLE lost_work (id int)");
    for (const bool keepAlive : {true, false}) {
        SCOPED_TRACE(keepAlive ? "keep-alive" : "checked now and then");
        auto [window, frame, execute] = OpenEditor(keepAlive);
        for (const char* sql : {"BEGIN TRANSACTION", "INSERT INTO lost_work VALUES (1)"}) {
            frame.SetText(sql);
            execute.trigger();
            Settle();
        }
        ASSERT_TRUE(window.InTransaction());
        Psql(AdminUrl(), AllowConnections(false));
        Psql(AdminUrl(), QString("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = '%1'")
                             .arg(DatabaseName()));
        frame.SetText("SELECT count(*) FROM lost_work");
        // The first run meets the ended session, the second the refused login.
        for (int run = 0; run < 2; ++run) {
            execute.trigger();
            Settle();
            EXPECT_EQ(frame.ResultImage(0), riFailed) << frame.GetResult(0)->MessageText();
        }
        EXPECT_TRUE(frame.GetResult(0)->MessageText().contains("not currently accepting connections"))
            << frame.GetResult(0)->MessageText();
        Psql(AdminUrl(), AllowConnections(true));
        execute.trigger();
        Settle();
        EXPECT_TRUE(frame.GetResult(0)->MessageText().startsWith("1 row fetched")) << frame.GetResult(0)->MessageText();

        // The transaction is still the window's to end, and its commit cannot succeed.
        QAction& commit = *window.ObjectActions().Find("aCommit");
        ASSERT_TRUE(commit.isEnabled());
        window.resize(800, 600);
        Screenshots(window, "sql_editor_odbc_lost_transaction");
        commit.trigger();
        Settle();
        EXPECT_EQ(dialogs_.Messages, QStringList{"Connection lost"});
        EXPECT_FALSE(window.InTransaction());
        EXPECT_EQ(Psql(url_, "SELECT count(*) FROM lost_work"), "0");
        dialogs_.Messages.clear();
        window.CloseWindow();
        Settle();
    }
}

} // namespace
} // namespace morvane
