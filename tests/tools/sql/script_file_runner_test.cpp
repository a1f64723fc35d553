/*
 * Runs script files, plain or packed, straight through TScriptFileRunner without a dialog, and
 * checks its result, its error callback and the rows left behind. Most tests share a script of ten
 * statements with two known failures, so the expected counts and keys recur. Helpers write gzip
 * and zip files, run a file and read the keys back over a second connection, which makes each key
 * also a proof of a commit. The abort tests call Abort once from the error callback and once from
 * another thread.
 */
#include "platform/files/zip.h"
#include "support/asa_connection.h"
#include "tools/sql/script_file_runner.h"

#include <thread>
#include <zlib.h>

namespace morvane {
namespace {

// Ten statements, the third and the seventh of which fail.
QByteArray TenStatements() {
    QByteArray script = "CREATE TABLE T (ID INTEGER PRIMARY KEY)\nGO\n";
    // Statement 1 creates the table, so number i is inserted by statement i + 1. At 2 and 6 the
    // key is 1 again, which makes statements 3 and 7 fail and leaves the keys 1,3,4,5,7,8,9.
    for (int i = 1; i <= 9; ++i)
        script += "INSERT INTO T VALUES (" + QByteArray::number(i == 2 || i == 6 ? 1 : i) + ");\n";
    return script;
}

class ScriptFileRunner : public testing::Test {
protected:
    // Opens the file in append mode for each member, which gives one file of several gzip streams
    // in a row. The name must be new in the folder, or the data would be added to an older file.
    QString WriteGzip(const QString& name, const QList<QByteArray>& members) const {
        const QString path = folder_.Path(name);
        for (const QByteArray& member : members) {
            gzFile file = gzopen(QFile::encodeName(path).constData(), "ab");
            // EXPECT and not ASSERT, as ASSERT returns without a value and so does not compile in
            // a function that has a result.
            EXPECT_EQ(gzwrite(file, member.constData(), unsigned(member.size())), member.size());
            EXPECT_EQ(gzclose(file), Z_OK);
        }
        return path;
    }

    // The entries keep the order of the list. The archive is closed before its path is handed out,
    // so a reader finds it complete.
    QString WriteZip(const QString& name, const QList<std::pair<QString, QByteArray>>& entries) const {
        TZipWriter zip(folder_.Path(name));
        for (const auto& [entry, content] : entries)
            zip.Add(entry, content);
        zip.Close();
        return folder_.Path(name);
    }

    // A new runner for each call, on the shared connection. Messages and statement numbers add up
    // over the calls, so tests that run several files clear them in between.
    TScriptRunResult Run(const QString& path, bool stopOnError = false) {
        TScriptFileRunner runner(*connection_);
        runner.StopOnError = stopOnError;
        runner.OnError = [this](const QString& message, int statement) {
            messages_ << message;
            statements_ << statement;
        };
        return runner.Run(path);
    }

    // Through a connection of its own, which sees only what was committed.
    QString Keys() const {
        const auto other = ConnectToBuiltin(folder_.Path("test.db"));
        QStringList keys;
        other->ForEachRow("SELECT ID FROM T ORDER BY ID", [&](TEngQuery& row) { keys << row.FieldAsString(0); });
        return keys.join(',');
    }

    // The connection's file lies in the folder, so the folder has to be declared first and is
    // destroyed last.
    TScratchFolder folder_;
    TOwned<TASAConnection> connection_ = ConnectToBuiltin(folder_.Path("test.db"));
    QStringList messages_;
    QList<int> statements_;
};

TEST_F(ScriptFileRunner, RunsEveryStatementOfPlainAndPackedScriptsAndCountsTheFailures) {
    const QByteArray script = TenStatements();
    // The cut falls just before the sixth statement. A reader that stopped after the first gzip
    // stream would count one failure instead of two and leave only the keys 1, 3 and 4.
    const QByteArray half = script.left(script.indexOf("INSERT INTO T VALUES (5)"));
    // The zip also has an entry in a folder, which would drop T. The keys below are there only if
    // that entry is not run.
    const QStringList files = {folder_.Write("s.sql", script), WriteGzip("s.sql.gz", {half, script.mid(half.size())}),
                               WriteZip("s.zip", {{"b.sql", script}, {"folder/a.sql", "DROP TABLE T"}})};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // Each script creates T itself, so the table of the file before has to go; before the
        // first file there is none.
        if (file != files.first())
            connection_->Execute("DROP TABLE T");
        messages_.clear();
        statements_.clear();
        const TScriptRunResult result = Run(file);
        EXPECT_TRUE(result.Opened);
        EXPECT_FALSE(result.Failed);
        EXPECT_EQ(result.ErrorCount, 2);
        EXPECT_EQ(messages_.size(), 2);
        EXPECT_EQ(statements_, QList<int>({3, 7})) << "the failed statements, counted in the file";
        EXPECT_THAT(result.OutcomeText().toStdString(),
                    testing::MatchesRegex(R"(Completed with 2 error\(s\) \(..:..:..\)\.)"));
        EXPECT_EQ(Keys(), "1,3,4,5,7,8,9");
    }
}

TEST_F(ScriptFileRunner, ConnectsAConnectionThatWasLeftClosedAndCommitsEachStatement) {
    // As every run of the script window leaves its connection: closed, and without auto-commit.
    connection_->SetAutoCommit(false);
    // Neither the open connection nor auto-commit may be taken for granted by the runner. The keys
    // are read over another connection, so they show that it committed.
    connection_->Disconnect();
    const TScriptRunResult result = Run(folder_.Write("s.sql", TenStatements()));
    EXPECT_EQ(result.ErrorCount, 2);
    EXPECT_EQ(Keys(), "1,3,4,5,7,8,9");
    // The runner gives the connection back as it found it, closed.
    EXPECT_FALSE(connection_->IsConnected());
}

TEST_F(ScriptFileRunner, StopsAtTheFirstFailureWhenAsked) {
    // The third statement fails and ends the run. Key 1 from the second stays, as nothing that was
    // done before is undone.
    const TScriptRunResult result = Run(folder_.Write("s.sql", TenStatements()), true);
    EXPECT_TRUE(result.Failed);
    EXPECT_EQ(result.ErrorCount, 1);
    EXPECT_EQ(messages_.size(), 1);
    EXPECT_EQ(Keys(), "1");
}

TEST_F(ScriptFileRunner, EndsAsFailedWithTheOutcomeOfAFailureThatNoStatementHad) {
    // Three files that can be opened but not read as scripts: a zip whose only entry lies in a
    // folder, plain text under a gzip name, and a gzip file cut to its first 30 bytes.
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {WriteZip("empty.zip", {{"folder/a.sql", "SELECT 1"}}), "Archive file does not contain any files"},
        {folder_.Write("damaged.gz", "INSERT INTO T VALUES (1)"), "is not a gzip file, or is damaged"},
        {folder_.Write("cut.gz", folder_.Read(QFileInfo(WriteGzip("whole.gz", {TenStatements()})).fileName()).left(30)),
         "is not a gzip file, or is damaged"},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file.toStdString());
        messages_.clear();
        statements_.clear();
        const TScriptRunResult result = Run(file);
        EXPECT_TRUE(result.Opened);
        // The run asks not to stop on errors, yet it ends as failed: that option covers only the
        // failures of statements. With no statement to blame, the count stays 0 and the reason is
        // found in the outcome text.
        EXPECT_TRUE(result.Failed);
        EXPECT_EQ(result.ErrorCount, 0);
        EXPECT_TRUE(messages_.isEmpty()) << "no statement's failure";
        EXPECT_THAT(result.OutcomeText().toStdString(), testing::HasSubstr(message.toStdString()));
        EXPECT_FALSE(result.OutcomeText().startsWith("Completed"));
    }
}

TEST_F(ScriptFileRunner, TellsAFileThatCannotBeOpenedAndAnAbortedRun) {
    const TScriptRunResult missing = Run(folder_.Path("missing.sql"));
    EXPECT_FALSE(missing.Opened);
    EXPECT_EQ(missing.OutcomeText(), "Cannot open specified file.");
    // A file that cannot be opened is told by the result alone; the error callback stays silent.
    EXPECT_TRUE(messages_.isEmpty());

    TScriptFileRunner runner(*connection_);
    runner.StopOnError = false;
    // The run ends after the statement that is under way when Abort comes.
    runner.OnError = [&](const QString&, int) { runner.Abort(); };
    // Statement 3 fails and its callback aborts, yet key 3 from statement 4 is there: that one was
    // already under way when the error was reported. Nothing after it runs.
    const TScriptRunResult aborted = runner.Run(folder_.Write("s.sql", TenStatements()));
    EXPECT_TRUE(aborted.Aborted);
    EXPECT_EQ(aborted.OutcomeText(), "Canceled.");
    EXPECT_EQ(Keys(), "1,3");
}

TEST_F(ScriptFileRunner, AbortCancelsAStatementThatWouldNeverEnd) {
    const QString script = folder_.Write("s.sql", "CREATE PROCEDURE endless() BEGIN DECLARE i INTEGER; SET i = 0;\n"
                                                  "  WHILE 1 = 1 LOOP SET i = i + 1; END LOOP;\nEND\nGO\n"
                                                  "CALL endless()\nGO\nCREATE TABLE T (ID INTEGER)\nGO\n");
    TScriptFileRunner runner(*connection_);
    runner.OnError = [this](const QString& message, int) { messages_ << message; };
    // Run holds this thread until the script ends, so Abort has to come from another one.
    std::thread aborter([&] {
        // Most likely within the endless call; an Abort before it would end the run as well.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        runner.Abort();
    });
    const TScriptRunResult result = runner.Run(script);
    // The thread uses the runner by reference and must end before the runner does. A std::thread
    // destroyed without a join would also end the program.
    aborter.join();
    EXPECT_TRUE(result.Aborted);
    // The cancelled call is no failure: it is neither counted nor reported.
    EXPECT_EQ(result.ErrorCount, 0);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
    EXPECT_THROW(connection_->Execute("SELECT * FROM T"), EError) << "the run ended at the cancelled statement";
}

TEST_F(ScriptFileRunner, ACommentThatIsNeverClosedFailsTheStatementWhereItStarts) {
    // The CREATE is statement 1 and the INSERT is 2, so the comment opens statement 3. It swallows
    // the second INSERT, and key 2 is never written.
    const TScriptRunResult result = Run(folder_.Write("s.sql", "CREATE TABLE T (ID INTEGER PRIMARY KEY)\nGO\n"
                                                               "INSERT INTO T VALUES (1);\n/* never closed\n"
                                                               "INSERT INTO T VALUES (2);\n"));
    EXPECT_EQ(result.ErrorCount, 1);
    EXPECT_EQ(statements_, QList<int>({3}));
    EXPECT_THAT(messages_.value(0).toStdString(), testing::HasSubstr("comment is not closed"));
    EXPECT_EQ(Keys(), "1");
}

} // namespace
} // namespace morvane
