/*
 * Runs the dumpers and extractors over small tables in memory and compares the exact text they
 * write. Numbers supplies the rows, Script drives a dumper through TDMLDataExtractorEx with or
 * without transaction blocks, and BulkFile drives the bulk extractor. All of them write into a
 * TOutput buffer, whose Brief form shortens a script enough to fit one expected string. Line ends,
 * terminators and the handling of empty input are therefore part of what is checked.
 */
#include "sqltext/dialects/dialect_writers.h"
#include "sqltext/extract/bulk_extractor.h"
#include "sqltext/extract/script_extractor.h"
#include "sqltext/test_rows.h"
#include "support/test_support.h"

#include <QBuffer>

namespace morvane {
namespace {

struct TOutput : QBuffer {
    // A QBuffer refuses writes until it is open, so the buffer opens itself and can be handed
    // straight to an extractor.
    TOutput() { open(WriteOnly); }
    /// The lines joined by "|", with each single-row INSERT cut down to its value.
    QString Brief() const { return QString(data()).replace("INSERT INTO T (A) VALUES (", "(").replace("\r\n", "|"); }
};

// Each value equals its row number, counted from 1, so the expected texts show directly which rows
// were written. A count of 0 gives a table without rows.
TTestRows Numbers(int count) {
    std::vector<TRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({i});
    return TTestRows({{"A", ftInteger}}, rows);
}

// A blockSize of 0 passes no transaction controller, so no transaction lines appear. The default
// stopAt of -1 matches no row number, and the dump runs to its end.
QString Script(TDataDumper&& dumper, int rowCount, int blockSize, qint64 stopAt = -1) {
    TOutput output;
    const TBlockTransactionController controller(blockSize);
    TDMLDataExtractorEx extractor(dumper, blockSize > 0 ? &controller : nullptr, teUTF8, output);
    extractor.OnProgress = [&](const QString&, qint64 rowNo, qint64, bool& stop) { stop = rowNo == stopAt; };
    TTestRows rows = Numbers(rowCount);
    extractor.Dump(rows.Source, "T");
    return output.Brief();
}

TEST(Dump, PlacesTransactionLines) {
    const TExtractImp writer;
    // Five rows in blocks of three give one block of 3 and a shorter one of 2, which is still
    // committed.
    EXPECT_EQ(Script(TInsertDataDumper(writer), 5, 3),
              "BEGIN TRANSACTION;|(1);|(2);|(3);|COMMIT;|BEGIN TRANSACTION;|(4);|(5);|COMMIT;|");
    // The row count is an exact multiple of the block size here: no empty second block may follow
    // the COMMIT.
    EXPECT_EQ(Script(TInsertDataDumper(writer), 2, 2), "BEGIN TRANSACTION;|(1);|(2);|COMMIT;|");
    // Without rows there is no BEGIN TRANSACTION either, so the script stays empty.
    EXPECT_EQ(Script(TInsertDataDumper(writer), 0, 3), "");
    EXPECT_EQ(Script(TInsertDataDumper(*CreateExtractImp("SQL Server")), 1, 3), "BEGIN TRANSACTION|GO|(1);|COMMIT|GO|");
}

TEST(Dump, GroupsRows) {
    const TExtractImp writer;
    EXPECT_EQ(Script(TMultiInsertDataDumper(writer, 2), 3, 0),
              "INSERT INTO T (A) VALUES|  (1),|  (2);|INSERT INTO T (A) VALUES|  (3);|");
    // The stop comes after row 2, when the group of nine is still open; the statement must
    // nevertheless get its semicolon.
    EXPECT_EQ(Script(TMultiInsertDataDumper(writer, 9), 5, 0, 2), "INSERT INTO T (A) VALUES|  (1),|  (2);|");
    // A block of one row cannot end inside a statement that holds two, so the single COMMIT waits
    // until the INSERT ALL is complete.
    EXPECT_EQ(Script(TMultiInsertDataDumper(*CreateExtractImp("Oracle"), 2), 2, 1),
              "INSERT ALL|  INTO T (A) VALUES (1)|  INTO T (A) VALUES (2)|SELECT * FROM DUAL;|COMMIT;|");

    TMultiInsertDataDumper filtered(writer, 2);
    // Rows 1, 3 and 5 are skipped. Only written rows count towards a group, so 2 and 4 fill one
    // statement, and the skipped last row opens no new one.
    filtered.OnFilterRow = [](qint64 rowNo, qint64, bool& skip) { skip = rowNo % 2 == 1; };
    EXPECT_EQ(Script(std::move(filtered), 5, 0), "INSERT INTO T (A) VALUES|  (2),|  (4);|");
}

TEST(Dump, TellsFieldsOfOneNameApart) {
    TTestRows rows({{"ID", ftInteger}, {"ID", ftInteger}}, {{1, 2}});
    QString values;
    // A lookup by name alone would find the first ID twice and give "1, 1".
    TExtractImp().FormatValueList(values, rows.Source);
    EXPECT_EQ(values, "1, 2");
}

TEST(Dump, RaisesForAMissingField) {
    TTestRows rows = Numbers(1);
    // The table has no such field, and the error has to name it.
    rows.Source.AddColumn("Absent", ftInteger, true, false, "B");
    const TExtractImp writer;
    EXPECT_THAT(ErrorOf([&] { TInsertDataDumper(writer).Dump(rows.Source, "T"); }), testing::HasSubstr("Absent"));
}

TEST(DataExtractor, CommitsByInterval) {
    const TExtractImp writer;
    const auto extract = [&](int rowCount, int interval, const QString& terminator) {
        TOutput output;
        TInsertDataExtractor extractor(writer, interval, terminator);
        // The star marks the moment of the callback: after the COMMIT line has been written, not
        // before.
        extractor.OnCommit = [&] { output.write("*"); };
        TTestRows rows = Numbers(rowCount);
        extractor.Extract(rows.Source, output, teUTF8, "T");
        return output.Brief();
    };
    // With an interval of 2, the third row is left over and gets a commit of its own at the end.
    EXPECT_EQ(extract(3, 2, ""), "(1);|(2);|COMMIT;|*(3);|COMMIT;|*");
    EXPECT_EQ(extract(2, 0, " "), "(1) |*(2) |*");
    EXPECT_EQ(extract(0, 2, ""), "");
}

// Returns the raw bytes instead of Brief, because quotes, line ends and bytes that are not valid
// text matter in a bulk file.
QByteArray BulkFile(TBulkInsertDataExtractor&& extractor, TTestRows&& rows, const QString& table = "T") {
    TOutput output;
    extractor.Extract(rows.Source, output, teUTF8, table);
    return output.data();
}

TEST(BulkFile, WritesOneLineForEachRow) {
    const TExtractImp writer;
    EXPECT_EQ(BulkFile(TBulkInsertDataExtractor(writer),
                       {{{"A", ftInteger}, {"B", ftString}, {"C", ftString}, {"D", ftFloat}, {"E", ftTime}},
                        {{1, "a\"b", {}, 2.5, TTime{1, 2, 3, 500000}}}}),
              "\"1\";\"a\"\"b\";\"\";\"2.5\";\"01:02:03.5\"\r\n");
    const auto bytesAndText = [] {
        // The explicit length of 3 keeps the zero byte, where a plain C string would end.
        return TTestRows({{"A", ftVarBytes}, {"B", ftMemo}, {"C", ftBlob}}, {{QByteArray("\xFF\0\\", 3), "Ж\"", {}}});
    };
    // Null is written as \N without quotes, which keeps it apart from an empty text.
    EXPECT_EQ(BulkFile(TBulkInsertDataExtractor(*CreateExtractImp("MySQL")), bytesAndText()),
              "\"\xFF\\0\\\\\";\"Ж\\\"\";\\N\r\n");
    // Here null is an empty field without quotes, and the bytes that cannot be printed become
    // octal, such as \377 for 0xFF.
    EXPECT_EQ(BulkFile(TBulkInsertDataExtractor(*CreateExtractImp("PostgreSQL")), bytesAndText()),
              "\"\\377\\000\\\\\";\"Ж\\\"\";\r\n");
}

TEST(BulkFile, KeepsValueFilesInsideTheBlobFolder) {
    const TScratchFolder folder;
    const auto oracle = CreateExtractImp("Oracle");
    TSequenceBlobFileNameGeneratorStrategy names;
    // The slash in the table name becomes an underscore, so "../EMP" cannot lead out of the
    // folder. The null in the second row takes no file number, which is why the third row gets
    // 2.bin.
    EXPECT_EQ(BulkFile(TBulkInsertDataExtractor(*oracle, folder.Path(), &names),
                       {{{"PHOTO", ftBlob}, {"N", ftInteger}}, {{QByteArray("a"), 1}, {{}, 2}, {QByteArray(1, 0), 3}}},
                       "../EMP"),
              "\".._EMP_PHOTO_values/1.bin\";\"1\"\r\n\"NULL\";\"2\"\r\n\".._EMP_PHOTO_values/2.bin\";\"3\"\r\n");
    EXPECT_EQ(folder.Read(".._EMP_PHOTO_values/2.bin"), QByteArray(1, 0));
}

TEST(BulkFile, LeavesNoHalfLineBehindABadValue) {
    TMemoryTable table({{"A", ftString}, {"B", ftString}}, {{"a", "1"}, {"b", "x"}});
    TDatasetExtractSource source(table);
    source.AddColumn("A", ftString, true, false, "A");
    // The table holds B as text but the source declares a number: "1" converts, "x" does not.
    source.AddColumn("B", ftInteger, true, false, "B");
    const TExtractImp writer;
    TOutput output;
    EXPECT_THROW(TBulkInsertDataExtractor(writer).Extract(source, output, teUTF8, "T"), EConvertError);
    // The "b" that precedes the bad value must not reach the output, so only the complete first
    // row remains.
    EXPECT_EQ(output.data(), "\"a\";\"1\"\r\n");
}

} // namespace
} // namespace morvane
