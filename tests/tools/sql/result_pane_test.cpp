/*
 * Runs statements through a result pane on a scratch database and checks what the pane shows and
 * which callbacks it fires. One fixture runs literal statements over a three-row table, the other
 * pages through a table of twelve rows. The callbacks append to string lists, so one comparison
 * proves what fired, in which order, and that nothing else did. The pane works on a connection
 * that it is handed, so each fixture sets up the database before the pane.
 */
#include "gui/frames/info_panel.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/scripts/sql_routines.h"
#include "metadata/tables/table.h"
#include "support/asa_connection.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/data/data_frame.h"
#include "tools/data/limit_navigator.h"
#include "tools/sql/result_pane.h"

#include <QTimer>

namespace morvane {
namespace {

class ResultPane : public TGuiTest {
protected:
    // The members below are built before this body runs, so the connection is open here. The three
    // rows are what the row counts in the tests rest on.
    ResultPane() {
        connection_->Execute("CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(20))");
        connection_->Execute("INSERT INTO T VALUES (1, 'a'), (2, 'b'), (3, 'c')");
        pane_.resize(800, 600);
        // The prefix records which callback fired, so a single list shows both kinds of event in
        // their order.
        pane_.OnExecuted = [this](const QString&, const QString& message) { events_ << "executed: " + message; };
        pane_.OnError = [this](const QString&, const QString& message) { events_ << "error: " + message; };
    }

    std::string Message() const { return pane_.MessageText().toStdString(); }

    // The order matters: the connection opens a file in the folder, and the pane gets a raw
    // pointer to the connection. Destruction runs backwards, so the pane goes while its connection
    // still exists, and the folder goes last.
    TScratchFolder folder_;
    TOwned<TASAConnection> connection_ = ConnectToBuiltin(folder_.Path("test.db"));
    TfrmSQLResult pane_{nullptr, connection_.get()};
    QStringList events_;
};

TEST_F(ResultPane, TellsWhatAStatementDidAndShowsRowsOnlyForAResultSet) {
    // The cases share one table and run in order. The UPDATE changes names only, so the keys stay
    // 1 to 3: ID > 1 finds two rows, and ID > 5 finds none but still shows the grid.
    const struct {
        QString statement;
        bool isQuery;
        std::string message;
        bool grid;
    } cases[] = {
        {"UPDATE T SET NAME = 'x'", false, R"(Query OK, 3 rows affected \([0-9]+\.[0-9][0-9] sec\))", false},
        {"SELECT * FROM T WHERE ID > 1", true, R"(2 rows fetched \([0-9]+\.[0-9][0-9] sec\))", true},
        {"SELECT * FROM T WHERE ID > 5", true, R"(Empty set \([0-9]+\.[0-9][0-9] sec\))", true},
    };
    for (const auto& [statement, isQuery, message, grid] : cases) {
        SCOPED_TRACE(statement.toStdString());
        events_.clear();
        pane_.Run(statement, isQuery);
        // The elapsed time differs from run to run, hence a pattern. It has to match the whole
        // message, so stray text before or after fails too.
        EXPECT_THAT(Message(), testing::MatchesRegex(message));
        EXPECT_FALSE(pane_.MessageIsError());
        EXPECT_EQ(pane_.IsGridVisible(), grid);
        EXPECT_EQ(events_.size(), 1);
        EXPECT_TRUE(events_.value(0).startsWith("executed: "));
        if (grid && pane_.RecordCount() > 0)
            Screenshots(pane_, "result_pane");
    }
    // The pane still holds the last case, so this is the empty set's count and not the two rows of
    // the case before.
    EXPECT_EQ(pane_.RecordCount(), 0);
}

TEST_F(ResultPane, ShowsAServerErrorAloneAndFiresOnlyOnError) {
    // A good run first puts a grid on show; without it, the hidden grid checked below would prove
    // nothing.
    pane_.Run("SELECT * FROM T", true);
    events_.clear();
    pane_.Run("SELECT * FROM MISSING", true);
    EXPECT_TRUE(pane_.MessageIsError());
    EXPECT_FALSE(pane_.IsGridVisible());
    EXPECT_THAT(Message(), testing::HasSubstr("MISSING"));
    // ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(events_.size(), 1);
    EXPECT_TRUE(events_[0].startsWith("error: "));
}

TEST_F(ResultPane, AFailedConnectionIsAnErrorAndNoSuccess) {
    const auto options = Create<TASAConnectionOptions>();
    // The folder in this path does not exist, so no database can be opened there. Applying the
    // options still passes; the failure first appears in Run.
    UseBuiltinDatabase(*options, folder_.Path("no/such/folder/x.db"));
    const auto lost = Create<TASAConnection>();
    lost->ApplyOptions(*options);
    TfrmSQLResult pane(nullptr, lost.get());
    QStringList events;
    pane.OnExecuted = [&](const QString&, const QString&) { events << "executed"; };
    pane.OnError = [&](const QString&, const QString&) { events << "error"; };
    // A statement that the server refuses is only reported, as in the test above. A failed
    // connection is reported through OnError and also leaves Run as an exception.
    EXPECT_THROW(pane.Run("SELECT 1", true), EError);
    EXPECT_EQ(events, QStringList({"error"}));
    EXPECT_TRUE(pane.MessageIsError());
    EXPECT_TRUE(pane.IsMessageVisible());
    // The exception must not leave the pane marked as busy.
    EXPECT_FALSE(pane.IsExecuting());
}

TEST_F(ResultPane, OpensTheDetailsOfTheRowsShownUntilTheNextRun) {
    // Of the rows in D, 10 and 11 belong to key 1 of T and 12 belongs to key 2; key 3 has no
    // details.
    connection_->Execute("CREATE TABLE D (ID INTEGER PRIMARY KEY, T_ID INTEGER REFERENCES T (ID))");
    connection_->Execute("INSERT INTO D VALUES (10, 1), (11, 1), (12, 2)");
    pane_.Run("SELECT * FROM T", true);
    const TMasterDetailItem details{"D", "SELECT * FROM D", "T_ID", "T_ID", "ID"};
    pane_.OpenDetails({details});
    EXPECT_TRUE(pane_.HasRecordsets());
    ASSERT_TRUE(pane_.DataFrame());
    EXPECT_EQ(pane_.DataFrame()->GetDetailDatasetCount(), 1);
    EXPECT_EQ(pane_.ProgressText(), "");
    Screenshots(pane_, "result_pane_details");

    // The good item comes before the bad one, so one dataset is open when the call fails. The
    // count of 1 also shows that a new call replaces the details of the call before: adding to
    // them would give 2.
    EXPECT_THROW(pane_.OpenDetails({details, {"X", "SELECT * FROM MISSING", "ID", "ID", "ID"}}), EError);
    EXPECT_EQ(pane_.DataFrame()->GetDetailDatasetCount(), 1) << "those opened before the failure stay";
    // The same query again, yet the details are gone: a run drops them even if the master rows do
    // not change.
    pane_.Run("SELECT * FROM T", true);
    EXPECT_FALSE(pane_.HasRecordsets());
    EXPECT_EQ(pane_.DataFrame()->GetDetailDatasetCount(), 0);
}

TEST_F(ResultPane, PassesTheGridsEventsOnAndOffersImportOnlyToWhomTakesIt) {
    // The grid's commands ask the database tools' form manager what they may offer.
    const TDBAFormManager tools;
    pane_.show();
    pane_.Run("SELECT * FROM T", true);
    pane_.DataFrame()->UpdateFrameActions();
    // No OnImportData is set yet, so the command stays hidden. The actions are refreshed before
    // each look at their visibility.
    EXPECT_FALSE(pane_.DataFrame()->FrameActions().Find("aImportData")->isVisible());

    QStringList events;
    pane_.OnImportData = [&] { events << "import"; };
    pane_.OnBeforeViewStyleChange = [&] { events << "before style"; };
    pane_.OnAfterViewStyleChange = [&] { events << "after style"; };
    pane_.OnNoPrimaryKeyLink = [&](int link) { events << QString("link %1").arg(link); };
    pane_.Run("SELECT * FROM T", true);
    TfrmData& frame = *pane_.DataFrame();
    frame.UpdateFrameActions();
    EXPECT_TRUE(frame.FrameActions().Find("aImportData")->isVisible());
    // Calls the frame's callback directly instead of triggering the command, so what is tested is
    // the pane's forwarding alone.
    frame.OnImportData(frame);
    frame.SetViewStyle(true, true);
    frame.NoPrimaryKeyWarning().OnLinkClick(0, {});
    EXPECT_EQ(events, QStringList({"import", "before style", "after style", "link 0"}));

    EXPECT_EQ(pane_.GetDataGrid(), &frame.GetGrid());
    EXPECT_EQ(pane_.GetFilterText(), "");
    EXPECT_TRUE(pane_.KeepsColumnLayout());
}

TEST_F(ResultPane, TellsWhileTheGridFillsAndKeepsQuietOnSuccessWhenAsked) {
    QStringList texts;
    pane_.Run("SELECT * FROM T", true);
    // The pane's own handlers are kept and called first in the replacements below. The pane thus
    // does its work before the progress text is read.
    const auto before = pane_.DataFrame()->OnBeforeBind;
    const auto after = pane_.DataFrame()->OnAfterBind;
    pane_.DataFrame()->OnBeforeBind = [&](TfrmData& frame) {
        before(frame);
        texts << pane_.ProgressText();
    };
    pane_.DataFrame()->OnAfterBind = [&](TfrmData& frame) {
        after(frame);
        texts << pane_.ProgressText();
    };
    pane_.QuietInfo = true;
    pane_.Run("SELECT * FROM T", true);
    // One text from each handler: they were replaced after the first run, and the failing run
    // comes only after this check.
    EXPECT_EQ(texts, QStringList({"Fetching data", "Preparing view..."}));
    EXPECT_FALSE(pane_.IsMessageVisible());
    pane_.Run("SELECT * FROM MISSING", true);
    EXPECT_TRUE(pane_.IsMessageVisible()) << "errors still show";
}

TEST_F(ResultPane, CancelEndsALongQueryWithoutRows) {
    QStringList values;
    // 200 rows joined four times make 200^4, or 1.6 billion, combinations, which keeps the query
    // busy long enough to be cancelled.
    for (int i = 0; i < 200; ++i)
        values << QString("(%1)").arg(i);
    connection_->Execute("CREATE TABLE N (X INTEGER)");
    connection_->Execute("INSERT INTO N VALUES " + values.join(','));
    // A cancel that comes before the statement has started is lost, so it is repeated.
    QTimer canceller;
    // The timer fires from this thread's event loop, so the test relies on Run handling events
    // while the query is under way.
    QObject::connect(&canceller, &QTimer::timeout, [this] { pane_.Cancel(); });
    canceller.start(200);
    pane_.Run("SELECT COUNT(*) FROM N A, N B, N C, N D", true);
    EXPECT_EQ(Message(), "Data fetch canceled");
    EXPECT_FALSE(pane_.IsGridVisible());
    // A cancelled run is reported through OnExecuted and not as an error.
    EXPECT_EQ(events_, QStringList({"executed: Data fetch canceled"}));
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

class PagedResultPane : public TGuiTest {
protected:
    // Static, as the initialiser of db_ calls it. One arg() call fills both places of %1, so the
    // rows run from (1, 'n1') to (12, 'n12').
    static QString Script() {
        QStringList rows;
        for (int id = 1; id <= 12; ++id)
            rows << QString("(%1, 'n%1')").arg(id);
        return "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(20))\nGO\nINSERT INTO T VALUES " + rows.join(", ");
    }

    TASATestDatabase db_{Script()};
    TfrmSQLResult pane_{nullptr, &db_.Connection()};
};

TEST_F(PagedResultPane, ReadsATableAPageAtATimeOrAllOnOnePage) {
    pane_.resize(800, 600);
    int refetches = 0;
    pane_.OnBeforeRefetch = [&] { ++refetches; };
    TMetaTable& table = *db_.Table("T");
    // Twelve rows at five a page give pages at offsets 0, 5 and 10. The navigator counts the whole
    // table, the pane only the page on show.
    pane_.RunPaged(table, 5, false);
    ASSERT_TRUE(pane_.Navigator());
    EXPECT_EQ(pane_.Navigator()->GetRecordCount(), 12);
    EXPECT_EQ(pane_.RecordCount(), 5);
    EXPECT_TRUE(pane_.MessageText().startsWith("5 rows fetched")) << pane_.MessageText().toStdString();
    Screenshots(pane_, "result_pane_paged");

    // The last page starts at offset 10 and has the two rows left over. The first load and this
    // jump together give a single refetch.
    pane_.Navigator()->Last();
    EXPECT_EQ(refetches, 1);
    EXPECT_EQ(pane_.Navigator()->GetOffset(), 10);
    EXPECT_EQ(pane_.RecordCount(), 2);
    EXPECT_TRUE(pane_.MessageText().startsWith("2 rows fetched")) << "the page's own message alone";

    // With true, the page size of 5 no longer limits the rows, and the offset goes back from 10 to
    // 0.
    pane_.RunPaged(table, 5, true);
    EXPECT_EQ(pane_.Navigator()->GetOffset(), 0);
    EXPECT_EQ(pane_.RecordCount(), 12);
    EXPECT_FALSE(pane_.IsExecuting());
    EXPECT_EQ(pane_.ProgressText(), "");
}

} // namespace
} // namespace morvane
