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
        database_->GetConnection().OnBeforeConnect = [odbc = odbc_](TEngConnection& connection) {
            connection.Driver().Settings().OdbcConnectionString = odbc;
            connection.SetKeepAlive(true);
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
    TOwned<TDBACoreClassManager> manager_ = CreateTestClassManager();
    TOwned<TMetaDatabase> database_;
    TDBAFormManager tools_;
};

TEST_F(SqlEditorOverOdbc, ALostSessionFailsInThePaneAndALaterRunConnectsAgain) {
    GetDBAProperties().DBAConfirmations()->CommitTransaction = false;
    auto& window = dynamic_cast<TfmSQLEditor&>(*tools_.OpenSQLEditor(*database_));
    Settle();
    TfrmSQLEditor& frame = *window.GetEditor();
    frame.SetText("SELECT * FROM generate_series(1, 3) AS n");
    window.ObjectActions().Find("aExecute")->trigger();
    Settle();
    ASSERT_TRUE(frame.GetResult(0)->MessageText().startsWith("3 rows fetched")) << frame.GetResult(0)->MessageText();
    window.Commit();
    Settle();

    // The server ends every session of the database and lets no new one in.
    Psql(AdminUrl(), AllowConnections(false));
    Psql(AdminUrl(), QString("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = '%1'")
                         .arg(DatabaseName()));
    ASSERT_TRUE(window.ObjectActions().Find("aExecute")->isEnabled());
    window.ObjectActions().Find("aExecute")->trigger();
    Settle();
    EXPECT_FALSE(frame.GetResult(0)->MessageText().startsWith("3 rows fetched"));
    EXPECT_EQ(frame.ResultImage(0), riFailed) << frame.GetResult(0)->MessageText();
    EXPECT_FALSE(window.IsExecuting());

    Psql(AdminUrl(), AllowConnections(true));
    window.ObjectActions().Find("aExecute")->trigger();
    Settle();
    // The driver learns of the ended session only from the failed statement, so the check of this run finds the
    // link dead, closes it and reports it; the run after that connects afresh.
    if (frame.GetResult(0)->MessageText() == "Connection lost") {
        EXPECT_FALSE(window.IsExecuting());
        window.ObjectActions().Find("aExecute")->trigger();
        Settle();
    }
    EXPECT_TRUE(frame.GetResult(0)->MessageText().startsWith("3 rows fetched")) << frame.GetResult(0)->MessageText();
    EXPECT_FALSE(dialogs_.Messages.contains("The query execution is already in progress."));
    window.CloseWindow();
    Settle();
}

} // namespace
} // namespace morvane
