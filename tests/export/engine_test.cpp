/*
 * Runs the export engine over small tables into a scratch folder and checks the files, the events
 * and the errors. Export runs one document and gives its text with line ends as | signs. The
 * engine keeps its options and handlers between runs within a test, so later steps build on
 * earlier settings unless they are reset.
 */
#include "export/export_engine.h"

#include "export/export_test_support.h"
#include "platform/system/shell.h"

namespace morvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr int kDocumentTypes[] = {extWord, extRTF,  extHTML,  extPDF, extText, extCSV,
                                  extDIF,  extSYLK, extLaTeX, extXML, extDBF,  extJSON};

class Engine : public testing::Test {
protected:
    std::string Export(int type, TDataSet&& table, const QString& name = "out") {
        engine.ExportData(type, table, folder.Path(name));
        return Read(name);
    }
    std::string Read(const QString& name) const { return Lines(folder.Read(name)); }
    QStringList Files() const { return QDir(folder.Path()).entryList(QDir::Files); }

    TExportEngine engine;
    TScratchFolder folder;
};

TEST_F(Engine, SkipsAndLimitsRecords) {
    std::vector<qint64> skipped, exported;
    engine.OnSkippedRecord = [&](qint64 number) { skipped.push_back(number); };
    engine.OnExportedRecord = [&](qint64 number) { exported.push_back(number); };
    // Records 1 and 2 are skipped and the next 3 written. Skipped records are numbered from 1 in
    // the source, exported ones from 0 in the output. The folders of the name do not exist yet and
    // are made on the way.
    engine.Options = {.SkipRecCount = 2, .ExportRecCount = 3, .ExportMode = exmNumber};
    EXPECT_EQ(Export(extCSV, NumberedTable(10), "new/folder/out"), "\"N\"|3|4|5|");
    EXPECT_THAT(skipped, ElementsAre(1, 2));
    EXPECT_THAT(exported, ElementsAre(0, 1, 2));

    // exmAll ignores the limit of 3 but still skips two records: 3 to 6 remain.
    engine.Options.ExportMode = exmAll;
    EXPECT_EQ(Export(extCSV, NumberedTable(6)), "\"N\"|3|4|5|6|");
}

TEST_F(Engine, AnAbortedDocumentEqualsOneWithTheRecordsSoFar) {
    engine.GetHeaderFooterOptions().Footer = {"The end"};
    for (const int type : kDocumentTypes) {
        SCOPED_TRACE(GetExportTypeName(type).toStdString());
        // Clears every handler at once; otherwise the abort left by the previous type would cut
        // short the two reference documents.
        static_cast<TExportEvents&>(engine) = {};
        const std::string none = Export(type, NumberedTable(0));
        const std::string two = Export(type, NumberedTable(2));

        // Numbers start at 0, and the record in hand still reaches the document, so an abort at 1
        // leaves two records and the same footer.
        engine.OnExportedRecord = [&](qint64 number) { number == 1 ? engine.Abort() : void(); };
        EXPECT_EQ(Export(type, NumberedTable(5)), two);
        engine.OnBeginExport = [&] { engine.Abort(); };
        EXPECT_EQ(Export(type, NumberedTable(5)), none);
    }
}

TEST_F(Engine, OpensTheFileUnlessTheAbortStands) {
    const TShellOverride shell;
    QStringList opened;
    Shell().Open = [&](const QString& file) { return opened.append(QFileInfo(file).fileName()), true; };
    engine.Options.ShowFile = true;
    engine.OnExportedRecord = [&](qint64 number) { number == 0 ? engine.Abort() : void(); };
    EXPECT_EQ(Export(extCSV, NumberedTable(3), "stopped"), "\"N\"|1|");
    // Setting canContinue withdraws the abort: the remaining records follow and the file is
    // opened.
    engine.OnStopExport = [](bool& canContinue) { canContinue = true; };
    EXPECT_EQ(Export(extCSV, NumberedTable(3), "resumed"), "\"N\"|1|2|3|");
    EXPECT_THAT(opened, ElementsAre("resumed"));
}

TEST_F(Engine, RefusesWhatItCannotDo) {
    EXPECT_EQ(ErrorOf([&] { Export(18, NumberedTable(1)); }), "Unknown export type");
    EXPECT_EQ(ErrorOf([] { FileTypeToExportType(fileACCDB); }), "Cannot convert file type to export type");
    // A plain file stands where a folder is needed, so the path cannot be made.
    folder.Write("file", "");
    EXPECT_THAT(ErrorOf([&] { Export(extCSV, NumberedTable(1), "file/out"); }),
                HasSubstr("not found and cannot be created"));
    engine.Options.ExportEmpty = false;
    EXPECT_EQ(ErrorOf([&] { Export(extCSV, NumberedTable(0)); }), "Export source (DataSet) is empty");
    EXPECT_EQ(engine.Writer(), nullptr);
}

TEST_F(Engine, AFullDiskRaisesAndNeverHidesAnEarlierError) {
    for (const int type : kDocumentTypes) {
        SCOPED_TRACE(GetExportTypeName(type).toStdString());
        // On Linux /dev/full can be opened but fails each write for lack of space.
        const auto run = [&] {
            TForwardOnlyTable table = NumberedTable(3);
            engine.ExportData(type, table, "/dev/full");
        };
        engine.OnExportedRecord = nullptr;
        EXPECT_THAT(ErrorOf<EFileError>(run), HasSubstr("/dev/full"));
        // The full device can raise its own error while the document is being ended; the first
        // error is the one that has to reach the caller.
        engine.OnExportedRecord = [](qint64) { throw EError("The connection is lost"); };
        EXPECT_EQ(ErrorOf(run), "The connection is lost");
    }
}

TEST_F(Engine, ColumnsOfOneNameKeepTheirOwnValuesAndCaptions) {
    // Options are matched by name and order of appearance: the first id entry serves the first id
    // column, the second the next one, and gone matches no column without shifting them. An entry
    // that is itself a column name, a=b, is not split at its equals sign.
    engine.GetFieldOptions().AddField("id", "first", 0, 5);
    engine.GetFieldOptions().AddField("gone", "", 0, 5);
    engine.GetFieldOptions().AddField("id", "second", 0, 5);
    engine.GetFieldOptions().Fields << "a=b"
                                    << "note=alias";
    const auto table = [] {
        return TMemoryTable({{"id", ftInteger}, {"id", ftInteger}, {"a=b", ftInteger}, {"note", ftMemo}},
                            {{1, 2, 3, "x"}});
    };
    EXPECT_EQ(Export(extCSV, table()), R"("first","second","a=b","note"|1,2,3,"x"|)");
    EXPECT_THAT(Export(extXML, table()), HasSubstr(R"(<ROW id="1" id1="2" a_b="3" alias="x"/>)"));
    EXPECT_THAT(Export(extJSON, table()), HasSubstr(R"("id1": "2")"));

    // Without listed fields the captions fall back to the column names, and the memo column is
    // left out.
    engine.GetFieldOptions().Clear();
    EXPECT_EQ(Export(extCSV, table()), R"("id","id","a=b"|1,2,3|)");
}

TEST_F(Engine, CountsTheCharactersThatAreLost) {
    // The emoji is two UTF-16 units but one lost character, and the question mark in the text
    // itself is not counted: Ж and the emoji make 2.
    const std::pair<int, int> cases[] = {{extCSV, 2}, {extPDF, 2},  {extDBF, 2},
                                         {extXML, 0}, {extHTML, 0}, {extJSON, 0}};
    // Code page 1252 has "é" but neither "Ж" nor "😀"; text formats lose them, markup writes them as references.
    engine.Options.TextFileEncoding = teAnsi;
    for (const auto& [type, lost] : cases) {
        Export(type, TMemoryTable({{"S", ftString, 9}}, {{"é Ж😀?"}}));
        EXPECT_EQ(engine.LostCharacterCount(), lost) << type;
    }
}

TEST_F(Engine, SplitsHtmlIntoLinkedPagesOnlyWhenAsked) {
    THTMLExportOptions& html = engine.GetHTMLOptions();
    html.MaxRecords = 2;
    EXPECT_THAT(Export(extHTML, NumberedTable(5), "out.html"), HasSubstr(">5</td>"));
    EXPECT_THAT(Files(), ElementsAre("out.html"));

    html.UseMultiFile = html.GenerateIndex = true;
    html.CSSUsingType = usExternal;
    // Five records at two a page make three pages, and out.html becomes the index.
    EXPECT_THAT(Export(extHTML, NumberedTable(5), "out.html"),
                HasSubstr(R"(<LI>|<a href="out03.html">out03.html</a>|</UI>)"));
    EXPECT_THAT(Files(), ElementsAre("Export.css", "out.html", "out01.html", "out02.html", "out03.html"));

    // The bar of the last page: its own number is bold without a link, and Next leads round to the
    // first page.
    const std::string bar = R"(<Table Border="0" Cellpadding="4" Cellspacing="1">|  <tr>|)"
                            R"(    <td><a href="out.html">Index</a></td>|    <td><a href="out01.html">First</a></td>|)"
                            R"(    <td><a href="out02.html">Prior</a></td>|    <td><a href="out01.html">01</a></td>|)"
                            R"(    <td><a href="out02.html">02</a></td>|    <td><b>03</b></td>|)"
                            R"(    <td><a href="out01.html">Next</a></td>|    <td><a href="out03.html">Last</a></td>|)"
                            R"(  </tr>|</Table>|)";
    const std::string last = Read("out03.html");
    EXPECT_THAT(last, HasSubstr("<BODY>|" + bar + "<br>|<Table Border=\"1\""));
    EXPECT_THAT(last,
                testing::EndsWith("\"TrOdd\" align=Right>5</td>|  </tr>|</Table>|<br>|" + bar + "</BODY>|</HTML>|"));
    EXPECT_THAT(last, Not(HasSubstr(">4</td>")));
}

} // namespace
} // namespace morvane
