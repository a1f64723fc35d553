/*
 * Checks that awkward values reach a database table unchanged, both through INSERT literals and
 * through a bulk load file. One list of columns defines the memory table and the table T, so the
 * two always match. Each route copies the rows and then compares T with the memory table, value by
 * value.
 */
#include "asa/connection/asa_bulk_load.h"
#include "asa/sql/asa_extract_imp.h"
#include "asa/sql/asa_literals.h"
#include "platform/data/memory_table.h"
#include "sqltext/extract/bulk_extractor.h"
#include "support/asa_connection.h"

#include <QBuffer>

namespace morvane {
namespace {

struct THostileColumn {
    const char* Type;
    TFieldType FieldType;
    TRow Values;
};

// The values sit at the edges of their types: the smallest and largest BIGINT, a decimal of 30
// digits that a double could not hold, a leap day with microseconds, and a blob of 20 << 20 =
// 20,971,520 bytes.
std::vector<THostileColumn> HostileColumns() {
    // Texts that a careless writer would change: backslashes that look like escapes, a line break
    // and a comma inside a value, a quote, a character outside the basic plane, an empty text that
    // must not become NULL, a text that looks like a hex number, and an embedded zero character.
    const TRow texts{"C:\\new\\x41", "a\r\nb,c", "it's", "Ж😀", "", "0x41", QString("a") + QChar(0) + "b"};
    return {
        {"NUMERIC(30,6)", ftFMTBcd, {TValue("123456789012345678901234.567890").ToDecimal()}},
        {"BIGINT", ftLargeint, {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}},
        {"DOUBLE", ftFloat, {0.1 + 0.2, -1.5e300}},
        {"BIT", ftBoolean, {true, false}},
        {"TIMESTAMP", ftDateTime, {TTimestamp{{2024, 2, 29}, {23, 59, 58, 123456}}}},
        {"VARCHAR(30)", ftString, texts},
        {"LONG NVARCHAR", ftWideMemo, texts},
        {"VARBINARY(4)", ftVarBytes, {QByteArray(1, '\0'), QByteArray("")}},
        {"LONG BINARY", ftBlob, {QByteArray(20 << 20, '\xFE'), QByteArray(1, '\0')}},
    };
}

/// The same hostile rows in a memory table and, still empty, as the table T. Shorter columns end in NULLs.
class ASAData : public testing::Test {
protected:
    ASAData() {
        const std::vector<THostileColumn> columns = HostileColumns();
        QStringList definitions;
        for (const THostileColumn& column : columns) {
            const QString name = QString("C%1").arg(definitions.size());
            definitions.append(name + ' ' + column.Type + " NULL");
            rows_.AddField({name, column.FieldType});
            source_.AddColumn(name, column.FieldType, true, false, name);
        }
        connection_->Execute("CREATE TABLE T (ID INTEGER DEFAULT AUTOINCREMENT PRIMARY KEY, " + definitions.join(", ") +
                             ")");
        rows_.Open();
        // The longest list has seven values, so the eighth row is NULL in every column. A longer
        // list needs a higher bound here.
        for (size_t row = 0; row < 8; ++row) {
            rows_.Append();
            for (int i = 0; i < std::ssize(columns); ++i)
                rows_.SetValue(i, row < columns[i].Values.size() ? columns[i].Values[row] : TValue());
            rows_.Post();
        }
        rows_.First();
    }

    void ExpectTheSameRowsInTheTable() {
        rows_.First();
        connection_->ForEachRow("SELECT * FROM T ORDER BY ID", [&](const TEngQuery& row) {
            // T has its ID in front, so field i + 1 there belongs to column i of the memory table.
            for (int i = 0; i < rows_.FieldCount(); ++i)
                EXPECT_EQ(row.FieldValue(i + 1), rows_.Value(i)) << "column " << i << ", row " << row.RecNo();
            rows_.Next();
        });
        // Without this check a table with too few rows, even an empty one, would pass.
        EXPECT_TRUE(rows_.Eof());
    }

    void Load(const QByteArray& lines) {
        // The quote and the backslash in the file name test that the path, too, is quoted properly
        // in the load statement.
        TASAExecuteBulkInsertCommandStrategy(*connection_)
            .Execute(source_.Columns(), "T", teUTF8, folder_.Write("it's\\new.csv", lines));
    }

    TScratchFolder folder_;
    TOwned<TASAConnection> connection_ = ConnectToBuiltin(folder_.Path("t.db"));
    TASAExtractImp writer_;
    // Must stay above source_, which is built from a reference to it.
    TMemoryTable rows_;
    TDatasetExtractSource source_{rows_};
};

TEST_F(ASAData, HostileValuesSurviveLiterals) {
    TInsertDataDumper dumper(writer_);
    dumper.OnStatement = [&](const QString& statement) { connection_->Execute(statement); };
    dumper.Dump(source_, "T");
    ExpectTheSameRowsInTheTable();
    EXPECT_EQ(connection_->QueryValue("SELECT " + QuoteASAString("C:\\new's")), "C:\\new's");
}

TEST_F(ASAData, HostileValuesSurviveALoadFile) {
    QBuffer lines;
    lines.open(QIODevice::WriteOnly);
    TBulkInsertDataExtractor(writer_, {}, nullptr).Extract(source_, lines, teUTF8, "T");
    Load(lines.data());
    ExpectTheSameRowsInTheTable();
}

TEST_F(ASAData, AFailedLoadLeavesTheClientFileOptionAsItWas) {
    // Both starting values are needed: code that simply set the option to one fixed value
    // afterwards would pass with only one of them.
    for (const char* value : {"Off", "On"}) {
        connection_->SetOption("allow_read_client_file", value);
        // The first column is NUMERIC, so this text makes the load fail.
        EXPECT_THROW(Load("'not a number',,,,,,,,\r\n"), EDriverError);
        EXPECT_EQ(connection_->GetConnectionProperty("allow_read_client_file"), value);
    }
}

} // namespace
} // namespace morvane
