#include "asa/connection/asa_bulk_load.h"
#include "asa/connection/asa_connection.h"
#include "asa/connection/asa_connection_options.h"
#include "asa/sql/asa_extract_imp.h"
#include "core/io/logger.h"
#include "core/system/clipboard.h"
#include "import/clipboard_import.h"
#include "import/readers/doc_import.h"
#include "import/strategies/connection_database.h"
#include "import/table_import.h"
#include "support/test_support.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace morvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Sends each statement whole, as a database that reads only texts is sent it.
class TWholeStatementDatabase : public TConnectionImportDatabase {
public:
    using TConnectionImportDatabase::Execute;
    using TConnectionImportDatabase::TConnectionImportDatabase;
    void Execute(TSplicedStatement& statement) override { Execute(statement.Whole()); }
};

/// A database as a server is one: each block of a bulk load goes to it in a data file.
class TFileLoadedDatabase : public TConnectionImportDatabase {
public:
    using TConnectionImportDatabase::TConnectionImportDatabase;
    bool LoadRows(const TColumnDefs&, const QString&, std::span<const TRow>, std::span<const TCastRow>) override {
        return false;
    }
};

/// A database whose rows are cast where they are stored, as before they were cast on the reading thread.
class TUncastDatabase : public TConnectionImportDatabase {
public:
    using TConnectionImportDatabase::TConnectionImportDatabase;
    std::unique_ptr<TRowCaster> RowCaster(const TColumnDefs&, const QString&) override { return nullptr; }
};

/// A database that reads the INSERT of every row, as before rows were cast ahead for its prepared one; it counts the
/// rows that the database's own gets.
class TCountedCastDatabase : public TConnectionImportDatabase {
public:
    TCountedCastDatabase(TEngConnection& connection, bool casts)
        : TConnectionImportDatabase(connection), casts_(casts) {}
    std::unique_ptr<TRowCaster> InsertCaster(const QString& statement) override {
        return casts_ ? TConnectionImportDatabase::InsertCaster(statement) : nullptr;
    }
    bool InsertCast(const TCastRow& row) override { return TConnectionImportDatabase::InsertCast(row) && ++cast_; }
    int CastRows() const { return cast_; }

private:
    bool casts_;
    int cast_ = 0;
};

class DatabaseImport : public testing::Test {
protected:
    DatabaseImport() {
        const auto options = Create<TASAConnectionOptions>();
        options->SetEngineName(kBuiltinEngineName);
        options->SetDatabase(folder_.Path("target.db"));
        options->SetAutoStartDatabase(true);
        connection_->ApplyOptions(*options);
        connection_->Connect();
        connection_->Execute("CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(40))");
        engine_.CSVOptions().SetDelimiter(u',');
    }

    /// Without `keys`, the columns of the source map to those of the table in order.
    void Import(TImportLoadMode mode, const TImportSource& source, const QString& table = "T",
                IImportDatabase* database = nullptr, const QStringList& keys = {}) {
        TImportTargetColumns columns = ReadTargetColumns(*connection_, table);
        columns.MapByPosition(keys.isEmpty() ? engine_.ReadSourceColumns(source, false) : keys);
        TStreamLogger logger(folder_.Path("import.log"));
        RunTableImport(mode, engine_, {database ? *database : database_, writer_, table}, logger, columns, source);
    }

    TImportSource Csv(const QByteArray& content) const {
        return {.Type = itCSV, .FileName = folder_.Write("rows.csv", content), .Encoding = teUTF8};
    }

    std::vector<TRow> Rows(const QString& table = "T") {
        std::vector<TRow> rows;
        const std::unique_ptr<TCursor> cursor = connection_->Driver().Open("SELECT * FROM " + table + " ORDER BY ID");
        for (TRow row; cursor->Fetch(row);)
            rows.push_back(row);
        return rows;
    }

    TScratchFolder folder_;
    TOwned<TASAConnection> connection_ = Create<TASAConnection>();
    TASAExecuteBulkInsertCommandStrategy loader_{*connection_};
    TConnectionImportDatabase database_{*connection_, &loader_};
    TASAExtractImp writer_;
    TImportEngine engine_;
};

class BothModes : public DatabaseImport, public testing::WithParamInterface<TImportLoadMode> {};

INSTANTIATE_TEST_SUITE_P(Import, BothModes, testing::Values(lmRowStatements, lmBulkLoader));

TEST_P(BothModes, ADuplicateKeyFailsOnlyItsRow) {
    qint64 inserted = 0;
    engine_.OnInsertedCount = [&](qint64 count, qint64, qint64) { inserted = count; };
    engine_.Options().SkipCount = 1;
    Import(GetParam(), Csv("id,name\n1,a\n2,b\n1,twin\n4,d\n5,e\n"));

    EXPECT_THAT(Rows(), ElementsAre(TRow{1, "a"}, TRow{2, "b"}, TRow{4, "d"}, TRow{5, "e"}));
    EXPECT_EQ(engine_.ErrorList().size(), 1);
    EXPECT_EQ(inserted, 5);
    EXPECT_TRUE(connection_->GetAutoCommit());
    EXPECT_THAT(folder_.Read("import.log").toStdString(),
                testing::ContainsRegex("Error while importing to table T:.*Statement: INSERT INTO T .*'twin'\\)\r\n"
                                       "Source record number: 4.*Imported row count: 4\r\nError count: 1"));
}

TEST_P(BothModes, HostileValuesArriveExactly) {
    connection_->Execute("CREATE TABLE H (ID BIGINT, \"a.b\" NVARCHAR(60), MEMO LONG VARCHAR, N NUMERIC(30,6), "
                         "D DOUBLE, B BIT NULL, TS TIMESTAMP, BIN LONG BINARY, LEFTOUT INTEGER DEFAULT 7)");
    Import(GetParam(),
           Csv("1,NULL,,,,,,\n9007199254740993,\" it's C:\\new,\"\"😀\"\"\r\n \",null?,123456789012345678901234.000001,"
               "0.30000000000000004,True,1800-01-01 00:00:00.000001,é\n"),
           "H");
    EXPECT_THAT(engine_.ErrorList(), IsEmpty());
    EXPECT_THAT(Rows("H"), ElementsAre(TRow{1, {}, {}, {}, {}, {}, {}, {}, 7},
                                       TRow{9007199254740993, " it's C:\\new,\"😀\"\r\n ", "null?",
                                            *TDecimal::Parse(u"123456789012345678901234.000001"), 0.1 + 0.2, true,
                                            TTimestamp{{1800, 1, 1}, {0, 0, 0, 1}}, QByteArray("é"), 7}));
}

// A value of megabytes goes from the reader to the table without a copy at each step; what arrives must still be
// exactly what the file holds.
TEST_P(BothModes, LongValuesArriveExactly) {
    connection_->Execute("CREATE TABLE L (ID INTEGER PRIMARY KEY, A LONG VARCHAR, B LONG VARCHAR)");
    const QString ascii(3 << 20, u'x');
    const QString mixed = QStringLiteral(u"Ωж王😀 \"a,b\"\r\n").repeated(1 << 18);
    const QByteArray quoted = '"' + QString(mixed).replace(u'"', "\"\"").toUtf8() + '"';
    // Every fifth character is a tab, which reaches the next multiple of 8.
    const QString tabbed = QStringLiteral(u"é王cd\t").repeated(1 << 18),
                  expanded = QStringLiteral(u"é王cd    ").repeated(1 << 18);
    const struct {
        const char* Name;
        TImportType Type;
        QByteArray Content;
        QStringList Keys;
        TRow Stored;
    } kCases[] = {
        {"CSV, plain", itCSV, "1," + ascii.toUtf8() + ",b\n", {"1", "2", "3"}, {1, ascii, "b"}},
        {"CSV, quoted, two long values",
         itCSV,
         "2," + quoted + ',' + ascii.toUtf8(),
         {"1", "2", "3"},
         {2, mixed, ascii}},
        {"CSV, one column twice", itCSV, "3," + quoted + "\r\n", {"1", "2", "2"}, {3, mixed, mixed}},
        {"fixed width, tabs",
         itFixedWidth,
         "4\t" + tabbed.toUtf8() + "end\n",
         {"0;8", "8;100000000", ""},
         {4, expanded + "end", {}}},
        {"fixed width, trimmed",
         itFixedWidth,
         "5" + QByteArray(9, ' ') + ascii.toUtf8() + "  tail",
         {"0;8", "8;3145732", "3145740;10"},
         {5, ascii, "tail"}},
    };
    for (const auto& tested : kCases) {
        connection_->Execute("DELETE FROM L");
        const QString file = folder_.Write(tested.Type == itCSV ? "long.csv" : "long.txt", tested.Content);
        Import(GetParam(), {.Type = tested.Type, .FileName = file, .Encoding = teUTF8}, "L", nullptr, tested.Keys);
        EXPECT_THAT(engine_.ErrorList(), IsEmpty()) << tested.Name;
        EXPECT_TRUE(Rows("L") == std::vector<TRow>{tested.Stored}) << tested.Name; // a difference would print megabytes
    }
}

// Rows whose long texts go to the built-in engine beside their INSERT are refused, logged and stored as the same rows
// sent as whole statements; the rows after a refused one keep their texts.
TEST_F(DatabaseImport, RowsOfLongTextsFailAndLogAsWholeStatements) {
    const QString text = QStringLiteral(u"Ωж王😀 \"x\"\r\n").repeated(1 << 17);
    const QByteArray quoted = '"' + QString(text).replace(u'"', "\"\"").toUtf8() + '"';
    const QByteArray csv =
        QByteArrayList{
            "4," + quoted + ",b,",                   // no value for a column that needs one, in the first row
            "1," + quoted + ",short,1",              // stored
            "1," + quoted + ",twin,2",               // a duplicate key
            "3," + quoted + ',' + quoted + ",3",     // too long for its column
            "5," + quoted + ",b,five",               // no number
            "6,\"it's " + quoted.sliced(1) + ",b,6", // a quote to escape
            "7," + quoted + ",b,7",
        }
            .join('\n');
    const auto run = [&](IImportDatabase* database) {
        connection_->Execute("DROP TABLE IF EXISTS R");
        connection_->Execute(
            "CREATE TABLE R (ID INTEGER PRIMARY KEY, A LONG VARCHAR, S VARCHAR(8), N INTEGER NOT NULL)");
        Import(lmRowStatements, Csv(csv), "R", database);
        QStringList log = QString::fromUtf8(folder_.Read("import.log")).split("\r\n");
        log.removeIf([](const QString& line) { return line.startsWith(u'['); }); // the time
        return std::tuple{engine_.ErrorList(), log, Rows("R")};
    };
    const auto spliced = run(nullptr);
    TWholeStatementDatabase whole(*connection_, &loader_);
    EXPECT_TRUE(spliced == run(&whole));
    EXPECT_EQ(std::get<0>(spliced).size(), 4);
    EXPECT_TRUE(std::get<2>(spliced) ==
                (std::vector<TRow>{{1, text, "short", 1}, {6, "it's " + text, "b", 6}, {7, text, "b", 7}}));
}

// The bulk loader hands a long text to the built-in database as its UTF-8. A block that the database refuses, and one
// for a database that only loads data files, get their texts back.
TEST_F(DatabaseImport, LongTextsComeBackToABlockThatIsNotLoaded) {
    connection_->Execute("CREATE TABLE L (ID INTEGER PRIMARY KEY, A LONG VARCHAR)");
    const QString text = QStringLiteral(u"Ωж王😀 x").repeated(1 << 18);
    Import(lmBulkLoader, Csv("1," + text.toUtf8() + "\n1,twin\n2," + text.toUtf8() + "\n"), "L");
    EXPECT_EQ(engine_.ErrorList().size(), 1);
    TFileLoadedDatabase server(*connection_, &loader_);
    Import(lmBulkLoader, Csv("3," + text.toUtf8() + "\n"), "L", &server);
    EXPECT_TRUE(Rows("L") == (std::vector<TRow>{{1, text}, {2, text}, {3, text}}));
}

TEST_P(BothModes, ALostConnectionEndsTheImport) {
    engine_.OnRowImported = [&] { connection_->Disconnect(); };
    EXPECT_EQ(ErrorOf([&] { Import(GetParam(), Csv("1,a\n2,b\n")); }), "Connection is not established");
    EXPECT_EQ(engine_.ErrorList().size(), 1);
}

TEST_F(DatabaseImport, ABlockHoldsFiveThousandRowsAndLeavesNoFile) {
    QByteArray csv;
    for (int id = 1; id <= 5001; ++id)
        csv += QByteArray::number(id) + ",x\n";
    QStringList loadedFiles;
    int commits = 0;
    connection_->Driver().OnTrace = [&](const QString& statement, const QString& error) {
        if (statement.startsWith("LOAD TABLE") && error.isEmpty())
            loadedFiles << statement.section(u'\'', 1, 1);
        commits += statement == "COMMIT";
    };
    connection_->Driver().IsTraceHeard = nullptr;
    // The built-in engine takes the rows of a block as they are.
    Import(lmBulkLoader, Csv(csv));
    const std::vector<TRow> loaded = Rows();
    EXPECT_EQ(loaded.size(), 5001U);
    EXPECT_EQ(commits, 2);
    EXPECT_THAT(loadedFiles, IsEmpty());

    connection_->Execute("DELETE FROM T");
    TFileLoadedDatabase server(*connection_, &loader_);
    Import(lmBulkLoader, Csv(csv), "T", &server);
    connection_->Driver().OnTrace = nullptr;
    EXPECT_EQ(Rows(), loaded);
    EXPECT_EQ(loadedFiles.size(), 2);
    for (const QString& file : loadedFiles)
        EXPECT_FALSE(QFileInfo(file).dir().exists()) << file;
}

TEST_F(DatabaseImport, RowsHandedOverStoreWhatADataFileStores) {
    connection_->Execute("CREATE TABLE V (ID INTEGER PRIMARY KEY, S VARCHAR(20), D DATE, TS TIMESTAMP, "
                         "N NUMERIC(10,3), F DOUBLE, B BIT, K INTEGER DEFAULT 7)");
    const TImportSource source = Csv("1,\"it's \\n\\\\ \"\"q\"\"\",2024-02-29,2024-02-29 23:59:59.123456,1.2345,0.1,1\n"
                                     "2,,,,,,\n"
                                     "3,Ζ é,1900-01-01,2000-01-01 00:00:00,-0.0005,1e300,0\n"
                                     "4,x,2024-01-02,2024-01-02 03:04:05,12345.678,123456.789012345678,1\n");
    const auto rowsOf = [&](IImportDatabase* database) {
        connection_->Execute("DELETE FROM V");
        Import(lmBulkLoader, source, "V", database);
        return Rows("V");
    };
    TFileLoadedDatabase server(*connection_, &loader_);
    const std::vector<TRow> handedOver = rowsOf(nullptr);
    ASSERT_EQ(handedOver.size(), 4U);
    EXPECT_EQ(handedOver, rowsOf(&server));
    EXPECT_EQ(handedOver[0][1].ToText(), "it's \\n\\\\ \"q\"");
    EXPECT_EQ(handedOver[0][7].ToText(), "7");
}

// Rows cast on the reading thread are stored, refused, logged and stopped at exactly as rows cast where they are
// stored: values that do not fit their column among good ones, in more than one run of a block, after so many rows
// that the reading thread reuses the buffers of earlier ones.
TEST_F(DatabaseImport, RowsCastAheadStoreAndFailAsRowsCastWhereTheyAreStored) {
    connection_->Execute("CREATE TABLE C (ID INTEGER PRIMARY KEY, S VARCHAR(5) NOT NULL, N NUMERIC(6,2), D DATE, "
                         "F DOUBLE, K INTEGER DEFAULT 7)");
    QByteArray csv;
    for (int id = 1; id <= 3000; ++id)
        csv += QByteArray::number(id) + ",s" + QByteArray::number(id % 1000) + "," + QByteArray::number(id) +
               ".255,2024-02-29," + QByteArray::number(id) + "e-3\n";
    csv += "3001,toolong,1,,\n3002,ok,12345.6,,\n3003,ok,x,,\n3004,ok,1,2024-02-30,\n3005,ok,1,,y\n3006,,1,,\n"
           "3007,Ζéü😀,-0.005,1900-01-01,1e300\n3008,ok,1,,\n";
    const TImportSource source = Csv(csv);
    const auto outcome = [&](IImportDatabase& database, bool stops) {
        connection_->Execute("DELETE FROM C");
        engine_.Reset();
        engine_.ClearErrorList();
        engine_.OnRowFailed = [&] {
            if (stops)
                engine_.Cancel();
        };
        Import(lmBulkLoader, source, "C", &database);
        // The log's time stamps may differ by a second between the two runs.
        static const QRegularExpression stamp(R"(\[[^\]\r\n]*[AP]M\])");
        return std::tuple(Rows("C"), engine_.ErrorList(), QString(folder_.Read("import.log")).replace(stamp, "[time]"));
    };
    TUncastDatabase uncast(*connection_, &loader_);
    for (const bool stops : {false, true}) {
        SCOPED_TRACE(stops ? "stops at the first refused row" : "goes on");
        const auto expected = outcome(uncast, stops);
        EXPECT_EQ(outcome(database_, stops), expected);
        EXPECT_EQ(std::get<0>(expected).size(), stops ? 3000U : 3002U);
    }
}

// Where the rows cast ahead give every column of the table, the built-in engine stores them many to a statement; a
// group that holds a refused row, or a row that was not cast, goes row by row, so that the same rows are stored,
// refused, logged and stopped at as when each row is stored on its own: a duplicate key, a NULL for a column that takes
// none and a value that does not cast, each in the middle of a group, and a last group that is not whole.
TEST_F(DatabaseImport, RowsStoredManyToAStatementFailAsRowsStoredOneByOne) {
    connection_->Execute("CREATE TABLE G (ID INTEGER PRIMARY KEY, S VARCHAR(5), N NUMERIC(6,2) NOT NULL)");
    QByteArray csv;
    for (int id = 1; id <= 2990; ++id) {
        const int key = id == 1013 ? 1000 : id;
        const QByteArray text = id == 2507 ? "toolong" : "s" + QByteArray::number(id % 1000);
        const QByteArray number = id == 2020 ? "" : QByteArray::number(id % 9999) + ".255";
        csv += QByteArray::number(key) + "," + text + "," + number + "\n";
    }
    const TImportSource source = Csv(csv);
    const auto outcome = [&](IImportDatabase& database, bool stops) {
        connection_->Execute("DELETE FROM G");
        engine_.Reset();
        engine_.ClearErrorList();
        engine_.OnRowFailed = [&] {
            if (stops)
                engine_.Cancel();
        };
        Import(lmBulkLoader, source, "G", &database);
        static const QRegularExpression stamp(R"(\[[^\]\r\n]*[AP]M\])");
        return std::tuple(Rows("G"), engine_.ErrorList(), QString(folder_.Read("import.log")).replace(stamp, "[time]"));
    };
    TUncastDatabase uncast(*connection_, &loader_);
    for (const bool stops : {false, true}) {
        SCOPED_TRACE(stops ? "stops at the first refused row" : "goes on");
        const auto expected = outcome(uncast, stops);
        EXPECT_EQ(outcome(database_, stops), expected);
        EXPECT_EQ(std::get<0>(expected).size(), stops ? 1012U : 2987U);
        EXPECT_EQ(std::get<1>(expected).size(), stops ? 1U : 3U);
    }
}

// Row statements cast ahead for the prepared INSERT store, refuse, log and stop exactly as the statements that each row
// would be: values of every kind beside their edges, texts that need escapes, and refused rows among good ones.
TEST_F(DatabaseImport, RowStatementsCastAheadStoreAndFailAsTheirStatements) {
    connection_->Execute("CREATE TABLE R (ID INTEGER PRIMARY KEY, S VARCHAR(6) NOT NULL, N NUMERIC(8,2), D DATE, "
                         "TS TIMESTAMP, F DOUBLE, M LONG VARCHAR, K INTEGER DEFAULT 7)");
    QByteArray csv;
    for (int id = 1; id <= 1200; ++id)
        csv += QByteArray::number(id) + ",s" + QByteArray::number(id % 1000) + "," + QByteArray::number(id) +
               ".255,2024-02-29,2024-02-29 23:59:59.123456," + QByteArray::number(id) + "e-3,m\n";
    csv += "1201,\"it's\",-0.005,0001-01-01,9999-12-31 23:59:59.999999,-0.0,\"a\\\\b \"\"q\"\"\"\n"
           "1202,Ζéü😀,12,1900-01-01,1970-01-01 00:00:00,1e300,\"two\r\nlines\"\n"
           "1203,toolong,1,,,,\n1204,ok,1234567.8,,,,\n1205,ok,x,,,,\n1206,ok,1,2024-02-30,,,\n1207,,1.5,,,,\n"
           "1,twin,1.5,,,,\n1208,ok,-1,2000-01-01,2000-01-01 00:00:00.5,123456.789012345678,é\n"
           "1209,ok,,,,5,\n1210,ok,0.1,,,0.30000000000000004,\n";
    const TImportSource source = Csv(csv);
    const auto outcome = [&](TCountedCastDatabase& database, bool stops) {
        connection_->Execute("DELETE FROM R");
        engine_.Reset();
        engine_.ClearErrorList();
        engine_.OnRowFailed = [&] {
            if (stops)
                engine_.Cancel();
        };
        Import(lmRowStatements, source, "R", &database);
        QStringList values; // tells 0 from -0, and a double from a decimal
        for (const TRow& row : Rows("R"))
            for (const TValue& value : row)
                values << QString::number(int(value.Kind())) + ':' + value.ToText();
        static const QRegularExpression stamp(R"(\[[^\]\r\n]*[AP]M\])");
        return std::tuple(values, engine_.ErrorList(), QString(folder_.Read("import.log")).replace(stamp, "[time]"));
    };
    for (const bool stops : {false, true}) {
        SCOPED_TRACE(stops ? "stops at the first refused row" : "goes on");
        TCountedCastDatabase statements(*connection_, false), cast(*connection_, true);
        const auto expected = outcome(statements, stops);
        EXPECT_EQ(outcome(cast, stops), expected);
        EXPECT_EQ(std::get<1>(expected).size(), stops ? 1U : 6U);
        EXPECT_GE(cast.CastRows(), 1200);
    }

    // A listener of the SQL monitor hears every row's INSERT.
    int inserts = 0;
    connection_->Driver().OnTrace = [&](const QString& statement, const QString&) {
        inserts += statement.startsWith("INSERT INTO R ");
    };
    connection_->Driver().IsTraceHeard = nullptr;
    connection_->Execute("DELETE FROM R");
    Import(lmRowStatements, Csv("1,a,,,,,,\n2,b,,,,,,\n"), "R");
    connection_->Driver().OnTrace = nullptr;
    EXPECT_EQ(inserts, 2);
}

// Another INSERT on the connection between rows takes the place of the prepared one; the rows cast for that go as
// their statements, into their own table.
TEST_F(DatabaseImport, RowsCastForAnInsertThatIsNoLongerPreparedGoAsStatements) {
    connection_->Execute("CREATE TABLE R (ID INTEGER PRIMARY KEY, S VARCHAR(10))");
    int record = 0;
    engine_.OnRowImported = [&] {
        if (++record == 2)
            connection_->Execute("INSERT INTO T (ID, NAME) VALUES (1, 'other')");
    };
    TCountedCastDatabase cast(*connection_, true);
    Import(lmRowStatements, Csv("1,a\n2,b\n3,c\n"), "R", &cast);
    EXPECT_THAT(Rows("R"), ElementsAre(TRow{1, "a"}, TRow{2, "b"}, TRow{3, "c"}));
    EXPECT_THAT(Rows(), ElementsAre(TRow{1, "other"}));
    EXPECT_EQ(cast.CastRows(), 1);
}

TEST_F(DatabaseImport, ReadsTablesAndNamedQueriesOverOdbc) {
    TADOConnectionWrapper& odbc = engine_.ODBCConnection();
    odbc.SetConnectionString("Driver=SQLite3;Database=" + folder_.Path("source.db"));
    odbc.Execute("CREATE TABLE \"odd; name\" (ID INTEGER, NAME VARCHAR(20))");
    odbc.Execute("INSERT INTO \"odd; name\" VALUES (1, 'é'), (2, NULL)");
    odbc.Close();
    engine_.ODBCOptions().Queries = {{"More", "SELECT ID + 10, 'q' FROM \"odd; name\" WHERE ID = 1"}};

    EXPECT_THAT(engine_.ListDataSources({itODBC}), ElementsAre("More", "odd; name"));
    Import(lmRowStatements, {.Type = itODBC, .DataSource = "odd; name"});
    Import(lmBulkLoader, {.Type = itODBC, .DataSource = "More"});
    EXPECT_THAT(Rows(), ElementsAre(TRow{1, "é"}, TRow{2, {}}, TRow{11, "q"}));
    EXPECT_THAT(ErrorOf([&] { engine_.OpenReader({.Type = itODBC, .DataSource = "x; DROP TABLE y"}); }),
                HasSubstr("has no table"));
}

class TFixedClipboard : public IClipboardService {
public:
    QStringList Formats() const override { return {"text/plain"}; }
    QByteArray Data(const QString&) const override { return "id\tName\r\n1\t\"a\tb\"\r\nx\tbad\r\n3\r\n"; }
    void SetContent(const QMap<QString, QByteArray>&) override {}
};

TEST_F(DatabaseImport, PastesRowsByPosition) {
    auto previous = GetClipboard().SetService(std::make_unique<TFixedClipboard>());
    TImportFromClipboardOperation paste({database_, writer_, "T"}, ReadTargetColumns(*connection_, "T"));
    QStringList events;
    paste.OnRowProgress = [&](qint64 position, qint64 total) { events << QString("%1/%2").arg(position).arg(total); };
    paste.OnError = [&](const QString& text) {
        events << text.section("\r\n", -1);
        return true;
    };
    paste.Execute();
    GetClipboard().SetService(std::move(previous));

    EXPECT_THAT(events, ElementsAre("1/3", "2/3", "Source record number: 3", "3/3"));
    EXPECT_THAT(Rows(), ElementsAre(TRow{1, "a\tb"}, TRow{3, {}}));
}

} // namespace
} // namespace morvane
