#include "core/io/logger.h"
#include "import/strategies/bulk_strategy.h"
#include "import/table_import.h"
#include "import/values/source_value.h"
#include "sqltext/dialects/sql_server_writer.h"
#include "sqltext/dialects/sqlite_writer.h"
#include "support/test_support.h"

namespace morvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Notes what is asked of it, and fails on cue.
class TRecordingDatabase : public IImportDatabase {
public:
    void Execute(const QString& statement) override {
        Statements << statement;
        IsLost = IsLost || statement.contains("lost");
        if (IsLost || statement.contains("bad"))
            throw EError("refused");
        Calls << statement.section(u'(', -1).chopped(1);
        LastStatement = statement;
    }

    void BulkLoad(const TColumnDefs&, const QString&, const QString&, bool) override { throw EError("refused"); }

    bool LoadRows(const TColumnDefs&, const QString&, std::span<const TRow> rows) override {
        if (!TakesRows)
            return false;
        if (std::ranges::any_of(rows, [](const TRow& row) { return row[0] == TValue("bad"); }))
            throw EError("refused");
        Calls << QString("%1 rows").arg(rows.size());
        return true;
    }
    bool AutoCommit() override { return IsAutoCommit; }
    void SetAutoCommit(bool on) override { IsAutoCommit = on; }
    void Commit(TDurability durability) override {
        Calls << (durability == TDurability::Durable ? "COMMIT" : "COMMIT (deferred)");
    }
    void Rollback() override {}

    void CheckConnected() override {
        if (IsLost)
            throw EError("Connection lost");
    }

    QStringList Calls;
    /// Each statement that it was given, refused ones too.
    QStringList Statements;
    QString LastStatement;
    bool IsAutoCommit = true;
    bool IsLost = false;
    bool TakesRows = false;
};

class TableImport : public testing::Test {
protected:
    void Run(const QString& mask, TImportLoadMode mode = lmRowStatements) {
        TStreamLogger logger(folder_.Path("import.log"));
        RunTableImport(mode, engine_, {database_, *writer_, "T"}, logger, {{"V", ftString, "1", true}},
                       {itCSV, folder_.Path(mask)});
    }

    std::string Log() const { return folder_.Read("import.log").toStdString(); }

    TScratchFolder folder_;
    TImportEngine engine_;
    TRecordingDatabase database_;
    std::unique_ptr<TExtractImp> writer_ = std::make_unique<TExtractImp>();
};

TEST_F(TableImport, SkipsLimitsAndCommitsPerFile) {
    folder_.Write("a.csv", "head\n1\n\n2\n3\n4\n");
    folder_.Write("b.csv", "head\n5\n");
    engine_.Options() = {.SkipCount = 1, .ImportAll = false, .RecordCount = 3, .CommitCount = 2};
    Run("*.CSV");
    // Only the end of each file waits for the disk.
    EXPECT_THAT(database_.Calls, ElementsAre("'1'", "'2'", "COMMIT (deferred)", "'3'", "COMMIT", "'5'", "COMMIT"));
    EXPECT_TRUE(database_.IsAutoCommit);
    EXPECT_THAT(Log(), testing::ContainsRegex("Importing from .*a.csv to table T.*Started.*Finished\r\n"
                                              "Imported row count: 3\r\nError count: 0.*b.csv to table T"));
}

TEST_F(TableImport, ADamagedFileKeepsItsGoodRowsAndStillCountsAfterTheNext) {
    folder_.Write("a.csv", "1\n\"open\n");
    folder_.Write("b.csv", "2\n");
    int failedFiles = 0;
    engine_.OnFileFailed = [&] { ++failedFiles; };
    Run("*.csv");
    EXPECT_THAT(database_.Calls, ElementsAre("'1'", "COMMIT", "'2'", "COMMIT"));
    EXPECT_EQ(failedFiles, 1);
    ASSERT_EQ(engine_.ErrorList().size(), 1);
    EXPECT_THAT(Log(), HasSubstr("Error: Cannot read " + folder_.Path("a.csv").toStdString()));
}

TEST_F(TableImport, WhatEndsTheRunIsListedAndRaised) {
    EXPECT_EQ(ErrorOf([&] { Run("*.csv"); }), "File " + folder_.Path("*.csv").toStdString() + " does not exist");
    EXPECT_EQ(engine_.ErrorList().size(), 1);

    folder_.Write("a.csv", "1\nlost\n3\n");
    EXPECT_EQ(ErrorOf([&] { Run("a.csv", static_cast<TImportLoadMode>(2)); }), "Unsupported import strategy");
    EXPECT_EQ(ErrorOf([&] { Run("a.csv"); }), "Connection lost");
    EXPECT_THAT(engine_.ErrorList(), ElementsAre("Connection lost"));
    EXPECT_THAT(Log(), HasSubstr("Imported row count: 0"));
    EXPECT_TRUE(database_.IsAutoCommit);
}

TEST_F(TableImport, ACancelEndsTheMaskUnlessItIsOverruled) {
    folder_.Write("a.csv", "1\nbad\n3\n");
    folder_.Write("b.csv", "4\n");
    engine_.OnRowFailed = [&] { engine_.Cancel(); };
    for (const TImportLoadMode mode : {lmRowStatements, lmBulkLoader}) {
        database_.Calls.clear();
        Run("*.csv", mode);
        EXPECT_THAT(database_.Calls, ElementsAre("'1'", "COMMIT")) << mode;
    }

    database_.Calls.clear();
    engine_.OnReaderCancel = [](bool& goOn) { goOn = true; };
    Run("*.csv");
    EXPECT_THAT(database_.Calls, ElementsAre("'1'", "'3'", "COMMIT", "'4'", "COMMIT"));
}

// Rows share the head of their statements; none may keep a piece of the one before.
TEST_F(TableImport, EachRowHasAWholeStatementOfItsOwn) {
    folder_.Write("a.csv", "a longer value\nbad\nz\n");
    Run("a.csv");
    const QString head = "INSERT INTO T (\"V\") VALUES ";
    EXPECT_THAT(database_.Statements, ElementsAre(head + "('a longer value')", head + "('bad')", head + "('z')"));
    EXPECT_THAT(Log(), HasSubstr("INSERT INTO T (\"V\") VALUES ('bad')\r\n"));
}

// A long text goes apart from the rest of its INSERT, which written out whole must be what the writer writes; one that
// needs an escape is written into its statement.
TEST_F(TableImport, ALongTextKeepsItsPlaceInItsStatement) {
    const QString plain(TSourceValue::kLongText, u'x');
    folder_.Write("a.csv", (plain + "\n" + plain + "'s\nbad" + plain + "\n").toUtf8());
    Run("a.csv");
    const QString head = "INSERT INTO T (\"V\") VALUES ('";
    EXPECT_TRUE(database_.Statements ==
                QStringList({head + plain + "')", head + plain + "''s')", head + "bad" + plain + "')"}));
    EXPECT_THAT(Log(), HasSubstr("Statement: " + (head + "bad" + plain).left(4000).toStdString() + "...\r\n"));
}

// A writer may escape a character by what stands next to it; the pieces in which a long text is judged must not part
// the two, or its statement would spell another value than the writer does.
TEST_F(TableImport, ALongTextIsWrittenAsTheWriterSpellsItAcrossItsPieces) {
    writer_ = std::make_unique<TMsExtractImp>();
    for (const qsizetype at : {qsizetype(1 << 16) - 1, qsizetype(1 << 16) - 2}) {
        const QString text = QString(at, u'x') + "\\\r\n" + QString(TSourceValue::kLongText, u'y');
        database_.Statements.clear();
        folder_.Write("a.csv", ('"' + text + "\"\n").toUtf8());
        Run("a.csv");
        QString literal;
        writer_->FormatValue(literal, TValue(text), ftString);
        ASSERT_EQ(database_.Statements.size(), 1);
        EXPECT_TRUE(database_.Statements[0] == "INSERT INTO T ([V]) VALUES (" + literal + ")") << at;
        EXPECT_NE(literal.size(), text.size() + 2);
    }
}

// Rows go to a database that takes them as they are in runs, committed once a block is full. From a refused run on,
// the rest of the block goes row by row when the block ends, and the next block starts where it would have.
TEST_F(TableImport, TheBulkLoaderReplaysTheBlockFromARefusedRunAndCommitsEachBlock) {
    constexpr int kRun = TBulkLoadStrategy::kRowsPerRun;
    constexpr int kBlock = TBulkLoadStrategy::kRowsPerBlock;
    constexpr int kRows = kBlock + 2 * kRun;
    constexpr int kBad = kRun + 2;
    QByteArray content;
    for (int row = 1; row <= kRows; ++row)
        content += (row == kBad ? QByteArray("bad") : QByteArray::number(row)) + '\n';
    folder_.Write("a.csv", content);
    database_.TakesRows = true;
    engine_.Options().CommitCount = 0;
    Run("a.csv", lmBulkLoader);

    const QString run = QString("%1 rows").arg(kRun);
    QStringList expected{run};
    for (int row = kRun + 1; row <= kBlock; ++row)
        if (row != kBad)
            expected << QString("'%1'").arg(row);
    expected << "COMMIT (deferred)" << run << run << "COMMIT";
    EXPECT_EQ(database_.Calls, expected);
    EXPECT_EQ(engine_.ErrorList().size(), 1);
    EXPECT_THAT(Log(), HasSubstr(QString("Source record number: %1\r\n").arg(kBad).toStdString()));
    EXPECT_THAT(Log(), HasSubstr(QString("Imported row count: %1\r\n").arg(kRows - 1).toStdString()));
}

// The rows that the database refuses are named when their block ends, after those of the block that could not be
// converted, and a stop at one of them leaves the rest of the block out.
TEST_F(TableImport, TheBulkLoaderNamesRefusedRowsAtTheEndOfTheirBlock) {
    constexpr int kRun = TBulkLoadStrategy::kRowsPerRun;
    constexpr int kBad = kRun + 10, kUnconverted = 2 * kRun + 10, kRows = 3 * kRun;
    QByteArray content;
    for (int row = 1; row <= kRows; ++row)
        content += (row == kBad ? QByteArray("bad") : QByteArray::number(row)) + ',' +
                   (row == kUnconverted ? "x" : "1") + '\n';
    folder_.Write("a.csv", content);
    database_.TakesRows = true;
    engine_.Options().CommitCount = 0;
    bool stop = false;
    engine_.OnRowFailed = [&] {
        if (stop)
            engine_.Cancel();
    };
    const auto run = [&] {
        database_.Calls.clear();
        TStreamLogger logger(folder_.Path("import.log"));
        RunTableImport(lmBulkLoader, engine_, {database_, *writer_, "T"}, logger,
                       {{"V", ftString, "1", true}, {"N", ftInteger, "2", true}}, {itCSV, folder_.Path("a.csv")});
    };
    const auto position = [&](int record) {
        return Log().find(QString("Source record number: %1\r\n").arg(record).toStdString());
    };
    run();
    ASSERT_NE(position(kBad), std::string::npos);
    EXPECT_LT(position(kUnconverted), position(kBad));
    EXPECT_EQ(database_.Calls.front(), QString("%1 rows").arg(kRun));
    EXPECT_EQ(database_.Calls.size(), 1 + (kRows - kRun - 2) + 1);
    EXPECT_THAT(Log(), HasSubstr(QString("Imported row count: %1\r\n").arg(kRows - 2).toStdString()));

    // Stopped at the unconverted row, the block still names its refused row, and stores what came before that.
    stop = true;
    run();
    EXPECT_LT(position(kUnconverted), position(kBad));
    EXPECT_THAT(Log(), HasSubstr(QString("Imported row count: %1\r\n").arg(kBad - 1).toStdString()));
}

TEST_F(TableImport, UpsertsOnlyWhereTheWriterHasThem) {
    folder_.Write("a.csv", "1\n");
    engine_.Options().UpdateMode = imUpdateExisting;
    Run("a.csv");
    EXPECT_EQ(database_.LastStatement, "INSERT INTO T (\"V\") VALUES ('1')");
    writer_ = std::make_unique<TSlExtractImp>();
    Run("a.csv");
    EXPECT_THAT(database_.LastStatement.toStdString(), HasSubstr("REPLACE"));
    EXPECT_THAT(engine_.ErrorList(), IsEmpty());
}

} // namespace
} // namespace morvane
