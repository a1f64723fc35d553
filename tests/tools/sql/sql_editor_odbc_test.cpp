// The SQL Editor on a database reached through ODBC, whose server ends the session while the window is open.

#include "gui/manager/dba_form_manager.h"
#include "gui/settings/dba_settings.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/model/test_dialect.h"
#include "support/gui_test.h"
#include "tools/sql/result_pane.h"
#include "tools/sql/sql_edit_frame.h"
#include "tools/sql/sql_editor_window.h"
#include "tools/sql/sql_tools.h"

#include <QProcess>

namespace morvane {
namespace {

class SqlEditorOverOdbc : public TGuiTest {
protected:
    void SetUp() override {
        odbc_ = qEnvironmentVariable("MORVANE_TEST_PG_ODBC");
        url_ = qEnvironmentVariable("MORVANE_TEST_PG_URL");
        if (odbc_.isEmpty() || url_.isEmpty())
            GTEST_SKIP() << "needs scripts/test-servers";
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
        if (!url_.isEmpty())
            Psql(AdminUrl(), AllowConnections(true));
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
        keepAlive_ = keepAlive;
        auto& window = dynamic_cast<TfmSQLEditor&>(*tools_.OpenSQLEditor(*database_));
        Settle();
        TfrmSQLEditor& frame = *window.GetEditor();
        QAction& execute = *window.ObjectActions().Find("aExecute");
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

} // namespace
} // namespace morvane
