/*
 * Runs small files through the import readers and compares what comes out, as text, with what is
 * expected. Give writes a file to the scratch folder and points source_ at it, Columns asks the
 * engine for the column keys, and Records previews the source by those keys and joins each record
 * into one line. Options set on engine_ last for the whole test, while those set on source_ last
 * only until the next Give.
 */
#include "import/preview.h"
#include "import/readers/source_file.h"
#include "platform/data/memory_table.h"
#include "support/test_support.h"

namespace morvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Readers : public testing::Test {
protected:
    Readers() { engine_.CSVOptions().SetDelimiter(u','); }

    // Replaces the whole of source_, so an encoding or XML data location that a test wants must be
    // set again after each call. The import type follows from the extension of the file name.
    void Give(const QString& fileName, const QByteArray& content, const QString& dataSource = {}) {
        source_ = {ImportTypeOfFileName(fileName), folder_.Write(fileName, content), dataSource, {}, teUTF8};
    }

    QStringList Columns(bool hasHeaders = false) { return engine_.ReadSourceColumns(source_, hasHeaders); }

    /// Each record with its values joined by "|".
    QStringList Records(const QStringList& keys) { return Lines(*PreviewSourceData(engine_, source_, keys, INT_MAX)); }
    // Asks for the columns without headers, so a header line comes back as the first record.
    QStringList Records() { return Records(Columns()); }

    static QStringList Lines(TMemoryTable& table) {
        QStringList lines;
        for (table.First(); !table.Eof(); table.Next()) {
            QStringList values;
            for (int index = 0; index < table.FieldCount(); ++index)
                values << table.Field(index).AsString();
            lines << values.join(u'|');
        }
        return lines;
    }

    TScratchFolder folder_;
    TImportEngine engine_;
    TImportSource source_;
};

// Blank lines give no record, but a line holding only "" does, as "||". Line ends may be \r\n, \n
// or \r within one file. A quote inside an unquoted field, as in 5" disk, is plain text, and short
// rows are filled up to the three columns.
TEST_F(Readers, CsvQuotingLineBreaksAndShortRows) {
    Give("a.csv", "id,name,name\r\n1,\"a,\"\"b\"\"\r\nc\", d \n\n\r2,5\" disk\r\"\"\n3,,x");
    // A key is the column's number, "=" and its name. The second "name" stands in column 3 and so
    // becomes "name (3)", which keeps the names distinct.
    EXPECT_THAT(Columns(true), ElementsAre("1=id", "2=name", "3=name (3)"));
    EXPECT_THAT(Records(), ElementsAre("id|name|name", "1|a,\"b\"\r\nc| d ", "2|5\" disk|", "||", "3||x"));

    // The quote opened in record 2 takes in the rest of the file, so the error names the record
    // where it began. Without a quote character the same bytes are three ordinary records.
    Give("open.csv", "1,a\n2,\"b\n3,c\n");
    EXPECT_THAT(ErrorOf([&] { Records(); }), HasSubstr("open.csv: A quote in record 2 is not closed"));
    engine_.CSVOptions().SetQuoteChar({});
    EXPECT_THAT(Records(), ElementsAre("1|a", "2|\"b", "3|c"));
}

// A chunk of 64 KiB is 5041 records of 13 bytes and 3 bytes more, so each chunk ends 3 bytes
// further into a record than the one before. The 910000 bytes hold 13 full chunks, which is just
// enough to cut at each of the 13 positions: inside the emoji, between doubled quotes and between
// \r and \n.
TEST_F(Readers, CsvRecordsMayStraddleAnyChunk) {
    constexpr int kCount = 70000; // with 13 bytes a record, a chunk ends at each of its positions
    Give("a.csv", QByteArray("\"😀\"\"\",x1\r\n").repeated(kCount));
    EXPECT_EQ(Records().count("😀\"|x1"), kCount);
}

TEST_F(Readers, AByteOrderMarkOverridesTheEncoding) {
    for (const int codePage : {kCodePageUtf8, kCodePageUtf16, kCodePageUtf16BE, kCodePageUtf32}) {
        Give("a.csv", ByteOrderMark(codePage) + EncodeText(u"é,😀", codePage));
        // Set after Give, which chooses UTF-8. The encoding is wrong for all four files, so the
        // text can only come out right if the mark decides.
        source_.Encoding = teOEM;
        EXPECT_THAT(Records(), ElementsAre("é|😀")) << codePage;
    }
}

TEST_F(Readers, FixedWidthTrimsAndExpandsTabs) {
    // A key is a start, counted from 0, and a width. The tab after "7" reaches to position 8, so
    // "end" falls into the third column. The line of blanks gives no record, and a start of 50,
    // past the end of the line, gives an empty value. The width of 2147483647 means the rest of
    // the line, and start plus width would not fit an int.
    Give("a.txt", " 12 é b   x\r\n   \n7\tend\n");
    EXPECT_THAT(Records({"0;4", "4;4", "8;2147483647", "50;3"}), ElementsAre("12|é b|x|", "7||end|"));
    EXPECT_THAT(ErrorOf([&] { Records({"name"}); }), HasSubstr("has no column \"name\""));
}

TEST_F(Readers, XmlPathsChooseTheRows) {
    Give(
        "a.xml",
        R"(<DATAPACKET><METADATA><F n="0"/></METADATA><ROWDATA><ROW a="1 &amp;&#10;"/><ROW b="2" a="3"/></ROWDATA></DATAPACKET>)",
        "/");
    // The attributes of the ROW elements are the columns, in the order in which they are first
    // met; the "n" under METADATA is not among them.
    EXPECT_THAT(Columns(), ElementsAre("a", "b"));
    EXPECT_THAT(Records({"b", "a"}), ElementsAre("|1 &\n", "2|3"));
    EXPECT_THAT(ErrorOf([&] { Records({"n"}); }), HasSubstr("has no column \"n\""));

    Give("b.xml", R"(<!DOCTYPE r [<!ENTITY e "é">]><r xmlns:p="u"><g><i k="1"><p:v>&e;<b>x</b></p:v></i></g>
        <x><i><w>no</w></i></x><g><i k="2"><w><![CDATA[<]]>&e;</w></i></g></r>)");
    // From here on the values come from child elements instead of attributes. Both paths leave out
    // the "i" under "x": the first by its parent, the second because it has no "k". A value joins
    // all text below its element, so &e; and <b>x</b> give "éx".
    source_.XMLDataLocation = tlSubNodes;
    for (const char* path : {"/r/g/i", "//i[@k]"}) {
        source_.DataSource = path;
        EXPECT_THAT(Columns(), ElementsAre("p:v", "w")) << path;
        EXPECT_THAT(Records(), ElementsAre("éx|", "|<é")) << path;
    }
    source_.DataSource = "/";
    EXPECT_THAT(Records(), ElementsAre("éx", "no", "<é"));
    // The first is no valid XPath at all. The others are valid but yield attributes, text nodes or
    // a number, none of which can be a row.
    for (const char* path : {"/r/[", "//i/@k", "//w/text()", "count(//i)"}) {
        source_.DataSource = path;
        EXPECT_THAT(ErrorOf([&] { Records(); }), HasSubstr("is not an XPath that selects elements")) << path;
    }
    // A path that selects nothing is no error. The key is given here, as there is no row to take
    // columns from.
    source_.DataSource = "//nothing";
    EXPECT_THAT(Records({"w"}), IsEmpty());

    Give("empty.xml", "<DATAPACKET><METADATA/><ROWDATA/></DATAPACKET>", "/");
    EXPECT_THAT(Records({"a"}), IsEmpty());
}

TEST_F(Readers, HostileXmlIsAnError) {
    // The file has to exist, or the documents naming it would fail merely because it is missing.
    const QByteArray secret = folder_.Write("secret", "<!ENTITY e 'hidden'>").toUtf8();
    // Each level repeats the one below ten times, so e11 would expand to 10^11 copies of a text of
    // 10 characters. The reading must end with an error instead of building it.
    QByteArray laughs = "<!ENTITY e0 'hahahahaha'>";
    for (int level = 1; level < 12; ++level)
        laughs += "<!ENTITY e" + QByteArray::number(level) + " '" +
                  ("&e" + QByteArray::number(level - 1) + ";").repeated(10) + "'>";
    const QByteArray documents[] = {
        "<!DOCTYPE r [<!ENTITY e SYSTEM '" + secret + "'>]><r><i><v>&e;</v></i></r>",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM '" + secret + "'> %p;]><r><i><v>&e;</v></i></r>",
        "<!DOCTYPE r SYSTEM '" + secret + "'><r><i><v>&e;</v></i></r>",
        "<!DOCTYPE r [" + laughs + "]><r><i><v>&e11;</v></i></r>",
        "<r><i><v>1</v></i><i><v>cut",
        "<?xml version='1.0' encoding='windows-1252'?><r><i><v>\x81</v></i></r>",
        "",
    };
    for (const QByteArray& document : documents) {
        for (const char* path : {"/r/i", "//i"}) {
            Give("a.xml", document, path);
            source_.XMLDataLocation = tlSubNodes;
            EXPECT_THAT(ErrorOf([&] { Records(); }), HasSubstr("a.xml: Invalid XML")) << path << document.toStdString();
        }
    }
}

// Another program may truncate, replace the content of or append to a source while an import reads it.
TEST_F(Readers, AFileThatChangesWhileItIsReadEndsTheReadingWithItsName) {
    const QByteArray rows = QByteArray("1,a row of the source\n").repeated(20000);
    // The size also selects the change: up to the original size the file is cut to it, and above
    // that it is written anew. The 10 only marks that case; the new content is 7 bytes longer.
    const QList<std::pair<qint64, const char*>> cases = {
        {rows.size() / 2, "ended after"}, {0, "ended after"}, {rows.size() + 10, "was changed while it was read"}};
    for (const auto& [size, message] : cases) {
        const QString path = folder_.Write("a.csv", rows);
        TSourceFile file(path);
        // Takes the first 64 KiB of the 440000 bytes, so that the change comes in the middle of
        // the reading.
        EXPECT_EQ(file.ReadChunk().size(), 64 << 10);
        QFile changed(path);
        ASSERT_TRUE(changed.resize(size > rows.size() ? 0 : size));
        if (size > rows.size()) {
            ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
            changed.write(rows + "2,more\n");
            changed.close();
        }
        const std::string error = ErrorOf([&] {
            while (!file.ReadChunk().isEmpty()) {
            }
        });
        EXPECT_THAT(error, HasSubstr(message)) << size;
        EXPECT_THAT(error, HasSubstr(path.toStdString())) << size;
    }
    // A file read whole as it stands is no error.
    TSourceFile file(folder_.Write("b.csv", rows));
    qint64 read = 0;
    // An empty chunk is the end of the file.
    while (const qsizetype size = file.ReadChunk().size())
        read += size;
    EXPECT_EQ(read, rows.size());
}

// Brackets in a mask stand for themselves: read as a set of characters, "[1]" would match c1.csv.
// Case does not matter, and the folder d[1].csv is left out although its name fits.
TEST_F(Readers, MasksMatchRegularFilesInNameOrder) {
    for (const char* name : {"b[1].CSV", "A[1].csv", "c1.csv"})
        folder_.Write(name, "");
    QDir(folder_.Path()).mkdir("d[1].csv");
    EXPECT_THAT(FindSourceFiles(folder_.Path("?[1].csv")),
                ElementsAre(folder_.Path("A[1].csv"), folder_.Path("b[1].CSV")));
}

TEST_F(Readers, ResultPreviewConvertsAndReportsFailingRows) {
    Give("a.csv", "id,day\n1,2024-03-05\nx,\n3,\n4,\n");
    engine_.Options().SkipCount = 1;
    // "Note" names no source column and stays empty in each row.
    const TImportTargetColumns columns{{"Day", ftDate, "2"}, {"Note", ftString}, {"Id", ftInteger, "1"}};
    const auto preview = [&] {
        return Lines(*PreviewImportResult(engine_, source_, columns, engine_.DataFormats(), 3));
    };

    // With no handler for failed rows the first failure is raised. The number counts the skipped
    // header, so "x" is in record 3.
    EXPECT_THAT(ErrorOf(preview), HasSubstr("for column Id\r\nSource record number: 3"));
    engine_.OnRowFailed = [] {};
    // With a handler the failing row is left out and the preview goes on. The limit of 3 counts
    // that row too, so record "4" is not reached.
    EXPECT_THAT(preview(), ElementsAre("2024-03-05||1", "||3"));
    engine_.OnRowFailed = [&] { engine_.Cancel(); };
    // A cancel from the handler ends the preview but keeps the rows before the failure.
    EXPECT_THAT(preview(), ElementsAre("2024-03-05||1"));
}

} // namespace
} // namespace morvane
