/*
 * Writes Jet database files with TJetWriter and has them read back by the mdb-tools programs, by a
 * new writer or byte for byte. Most tests go through Write, which opens the file, creates a table,
 * appends its rows and commits. The later tests check that whatever is refused, be it a bad table
 * or a foreign file, leaves the bytes on disk unchanged.
 */
#include "jet/jet_writer.h"
#include "platform/files/file.h"
#include "platform/system/shell.h"
#include "support/test_support.h"

namespace morvane {
namespace {

using testing::HasSubstr;

class JetWriter : public testing::Test {
protected:
    // Opens a writer of its own each time, so a second call adds a table to the file that the
    // first one left. If a step throws, the writer goes away without Commit, which the failure
    // tests rely on.
    void Write(const QString& table, const std::vector<TJetColumn>& columns, const std::vector<TRow>& rows) const {
        TJetWriter writer(path);
        writer.CreateTable(table, columns);
        QStringList names;
        for (const TJetColumn& column : columns)
            names += column.Name;
        writer.BeginAppend(table, names);
        for (const TRow& row : rows)
            writer.AppendRow(row);
        writer.Commit();
    }

    static QString Dump(const QString& file, const QString& table) {
        return Shell().Run("mdb-export", {"--no-header", "--bin=hex", file, table}).Output;
    }

    TScratchFolder folder;
    // Initialized from folder, which therefore has to be declared before it.
    QString path = folder.Path("test.mdb");
};

TEST_F(JetWriter, AnEmptyDatabaseHasTheHeaderAndSystemTablesThatAccessWrites) {
    if (SamplesFolder().isEmpty())
        GTEST_SKIP() << "the folder of sample files is absent";
    const QString sample = SamplesFolder() + "/empty-jet4.mdb";
    const QByteArray theirs = ReadWholeFile(sample);
    // The first date of the last row on the page of system objects.
    const TJetCatalog catalog{.Created =
                                  qFromLittleEndian<double>(theirs.constData() + 17 * kJetPageSize + 0xD66 + 12)};
    // WriteStructure hands over each page with its number, which gives its place in the buffer. A
    // page that it does not hand over stays zero and shows up as a difference if the sample has
    // content there.
    QByteArray ours(theirs.size(), '\0');
    const quint32 pageCount = catalog.WriteStructure(
        [&](quint32 page, const QByteArray& content) { ours.replace(page * kJetPageSize, kJetPageSize, content); });
    folder.Write("test.mdb", ours);

    EXPECT_EQ(pageCount * kJetPageSize, theirs.size());
    // The first two pages must agree byte for byte; the tables after them are compared by what the
    // tools read from them. Hex keeps a mismatch readable.
    EXPECT_EQ(ours.first(2 * kJetPageSize).toHex(), theirs.first(2 * kJetPageSize).toHex());
    for (const QString table : {"MSysObjects", "MSysQueries", "MSysRelationships"})
        EXPECT_EQ(Dump(path, table), Dump(sample, table));
    // The rows of this table may come in another order than in the sample, so only the set of
    // lines counts.
    EXPECT_THAT(Dump(path, "MSysACEs").split(u'\n'),
                testing::UnorderedElementsAreArray(Dump(sample, "MSysACEs").split(u'\n')));
    const auto schema = [](const QString& file, const QString& table) {
        return Shell().Run("mdb-schema", {"--indexes", "--table", table, file, "postgres"}).Output;
    };
    for (const QString table : {"MSysObjects", "MSysACEs", "MSysQueries", "MSysRelationships"})
        EXPECT_EQ(schema(path, table), schema(sample, table));
    // The key of "MSysRelationships" in the index of names.
    EXPECT_TRUE(ours.contains(theirs.mid(7 * kJetPageSize + 480 + 130, 25)));
}

TEST_F(JetWriter, HoldsMoreTablesAndColumnsThanOnePageDescribes) {
    std::vector<TJetColumn> wide;
    TRow row;
    for (int i = 0; i < kJetMaxColumns; ++i) {
        wide.push_back({"memo column " + QString::number(i), TJetType::Memo});
        row.emplace_back(QString::number(i));
    }
    Write("wide", wide, {row});
    // A second writer opens the file with the wide table in it and adds 300 more, which makes the
    // 301 expected below.
    TJetWriter writer(path);
    for (int i = 0; i < 300; ++i)
        writer.CreateTable("a table's rather long name " + QString::number(i), {{"id"}});
    writer.Commit();

    EXPECT_EQ(TJetWriter(path).TableNames().size(), 301);
    EXPECT_EQ(Shell().Run("mdb-tables", {"-1", path}).Output.count(u'\n'), 301);
    // The values count from 0, so "254" at the end of the line shows that all 255 columns came
    // through.
    EXPECT_TRUE(Dump(path, "wide").endsWith("\"253\",\"254\"\n"));
}

TEST_F(JetWriter, AFailureLeavesTheFileAsItWas) {
    Write("first", {{"id"}}, {{1}});
    const QByteArray before = folder.Read("test.mdb");
    std::vector<TJetColumn> texts;
    for (const QChar name : QString("abcdefghi"))
        texts.push_back({name, TJetType::Text});

    // Each case breaks one limit: 2147483648 is one more than a 32-bit integer holds, "abc" is
    // longer than 2 characters, and nine texts of 255 characters fit their columns but not one
    // record. "a" and "A" count as the same name, and a name may not contain a dot.
    const std::tuple<std::vector<TJetColumn>, TRow, const char*> cases[] = {
        {{{"n"}}, {2147483648}, "Column [n]: 2147483648 is out of range"},
        {{{"t", TJetType::Text, 2}}, {"abc"}, "does not fit"},
        {texts, TRow(texts.size(), QString(255, u'x')), "Record is too large"},
        {std::vector<TJetColumn>(256), {}, "1 to 255 columns"},
        {{{"a"}, {"A"}}, {1, 2}, "more than once"},
        {{{"a.b"}}, {1}, "not a valid name"},
    };
    for (const auto& test : cases) {
        EXPECT_THAT(ErrorOf([&] { Write("second", std::get<0>(test), {std::get<1>(test)}); }),
                    HasSubstr(std::get<2>(test)));
        EXPECT_TRUE(folder.Read("test.mdb") == before);
    }
    // Starts with the page count already at its maximum, so the limit is reached without writing a
    // file of that size.
    TJetPages pages(kJetMaxPages, {});
    EXPECT_THAT(ErrorOf([&] { pages.Allocate(); }), HasSubstr("2 GB"));
}

TEST_F(JetWriter, RefusesAFileThatAnotherProgramMadeOrChanged) {
    Write("first", {{"id"}}, {{1}});
    const QByteArray ours = folder.Read("test.mdb");
    QByteArray changed = ours;
    ++changed[TJetCatalog::kFirstUserPage * kJetPageSize + 16]; // the table's row count
    // One byte raised by one, a missing last page and content that is no database must all be
    // noticed before anything is written.
    for (const QByteArray& content : {changed, ours.chopped(kJetPageSize), QByteArray("no database")}) {
        folder.Write("test.mdb", content);
        EXPECT_THAT(ErrorOf([&] { Write("second", {{"id"}}, {}); }), HasSubstr("another program"));
        EXPECT_TRUE(folder.Read("test.mdb") == content);
    }
}

} // namespace
} // namespace morvane
