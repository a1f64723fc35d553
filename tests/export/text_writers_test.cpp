/*
 * Checks the bytes of the text formats: fixed-width text, CSV, DIF, SYLK, JSON, XML and LaTeX.
 * Small tables are compared with literal output. For CSV and JSON, a large table of awkward values
 * is also written in an 8-bit code page and again in Unicode ones, and the results must hold the
 * same text. Tables are handed over as temporaries, so tests that export twice build theirs in a
 * lambda or helper, and the forward-only ones fail if a writer tries to go back.
 */
#include "export/export_test_support.h"
#include "export/export_types.h"
#include "export/options/option_suite.h"
#include "export/writer_factories.h"
#include "export/writers/ascii_export.h"
#include "export/writers/json_export.h"
#include "export/writers/latex_export.h"
#include "export/writers/xml_export.h"
#include "export/writers/xml_names.h"
#include "platform/system/shell.h"
#include "platform/text/code_page.h"

namespace morvane {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// ANSI output keeps the byte order mark, which UTF-8 output starts with, out of the expectations.
struct TText : TDocExportASCII {
    explicit TText(TDocExportASCIIType form) {
        SetExportType(form);
        Encoding = weAnsi;
    }
};

/// Writes in any code page, so that the 8-bit way and the Unicode way can be held against each other.
template <class TWriter>
struct TInPage : TWriter {
    using TWriter::TWriter;
    // Takes the place of the page that Encoding would select and can be changed between runs of
    // the same writer.
    int Page = 1252;
    int OutputCodePage() const override { return Page; }
};

/// Values that a writer must quote or escape, each at several places of a block of units, and enough rows to fill more
/// than one block of the output.
TMemoryTable HostileTable(const QStringList& texts) {
    // One part is 21 units, so the value has 31500, which is within the field's size of 80000.
    QString huge;
    for (int part = 0; part < 1500; ++part)
        huge += "\"quoted\", and more;\r\n";
    std::vector<TRow> rows = {{{}, {}}, {huge, 0.5}};
    for (qsizetype index = 0; index < texts.size(); ++index) {
        // The places lie around the edges of blocks of eight units: 7 ends the first block, 8
        // starts the second, 15 ends it, and 17 falls in the third, shorter one.
        for (const qsizetype at : {0, 5, 7, 8, 15, 17})
            rows.push_back({QString("0123456789abcdefghij").insert(at, texts[index]), 1.25 * double(index) - 3});
    }
    for (int number = 0; number < 1500; ++number)
        rows.push_back({QString::number(number), number / 7.0});
    // The captions hold a quote, a comma and a semicolon too, so they need the same care as the
    // values.
    return TMemoryTable({{"S, \"1\"", ftString, 80000}, {"F;2", ftFloat}}, rows);
}

// The widest values stand in the last row, so the widths are known only once the table has been
// read, and it cannot be read again. The widths become 7 for "longest" and 9 for "1,234,567", in
// place of the given 1 and 5. With one space and CR LF a line has 19 bytes; the captions and 20001
// rows make 20002 lines, and the footer adds 5 bytes.
TEST(TextExport, AutomaticWidthsNeedOnlyOnePass) {
    std::vector<TRow> rows(20000, {"x", 1});
    rows.push_back({"longest", 1234567});
    TText writer(etTXT);
    writer.AutoCalcColWidth = true;
    writer.ColumnsWidth = {"S=1", "N=5"};
    writer.Footer = {"end"};
    const QByteArray text = Exported(writer, TForwardOnlyTable({{"S", ftString, 9}, {"N", ftInteger}}, rows));
    EXPECT_EQ(Lines(text.left(38)), "S               N|x               1|");
    EXPECT_EQ(Lines(text.right(24)), "longest 1,234,567|end|");
    EXPECT_EQ(text.size(), 20002 * 19 + 5);
}

// Widths count UTF-16 units, of which the emoji takes two. In a width of 2, "a" leaves room for
// only half of it, so a space is written instead, while in the second row the emoji fits and the
// "b" is cut.
TEST(TextExport, FixedWidthsCutButNeverInsideACharacter) {
    TText writer(etTXT);
    writer.Encoding = weUTF8;
    writer.TXTSpacing = 2;
    writer.ColumnsWidth = {"S=2", "N=4"};
    writer.ColumnsAlign = {"N=center"};
    EXPECT_EQ(Lines(Exported(writer, TMemoryTable({{"S", ftString, 9}, {"N", ftInteger}}, {{"a😀", 1}, {"😀b", {}}}))),
              "\xEF\xBB\xBFS    N  |a    1  |😀      |");
}

TEST(CsvExport, QuotesByTypeAndByContent) {
    // Builds a new table for each run, since Exported takes it as a temporary.
    const auto table = [] {
        return TMemoryTable({{"S", ftString, 9}, {"F", ftFloat}, {"B", ftBoolean}, {"D", ftBCD}},
                            {{"a\"b", 1234.5, true, *TDecimal::Parse(u"0.12345")}, {}});
    };
    TText writer(etCSV);
    // The blanks around the null text do not reach the file. The text is quoted in the string
    // column only, just as "1,234.50" is quoted only because it contains the delimiter.
    writer.Formats.NULLString = " - ";
    EXPECT_EQ(Lines(Exported(writer, table())), R"("S","F","B","D"|"a""b","1,234.50",true,0.12345|"-",-,-,-|)");
    // Without a quote character nothing is quoted or doubled, so the quote in the text is written
    // once.
    writer.CSV.QuoteChar = QChar();
    writer.CSV.Delimiter = u';';
    writer.Formats.DecimalSeparator = u',';
    writer.Formats.ThousandSeparator = QChar();
    EXPECT_EQ(Lines(Exported(writer, table())), R"(S;F;B;D|a"b;1234,50;true;0,12345|-;-;-;-|)");
}

TEST(CsvExport, TheWriterReadsTheOptionsOfTheSuite) {
    TExportOptionSuite options;
    // Turning off quoting of strings affects the values only; the captions still get the quote
    // character.
    options.CSVOptions.SetQuoteStrings(false);
    options.CSVOptions.SetQuoteChar(u'\'');
    options.CSVOptions.SetDelimiter(u';');
    const std::unique_ptr<TDocExport> writer = CreateWriterOfType(extCSV, options);
    auto& csv = dynamic_cast<TDocExportASCII&>(*writer);
    csv.Encoding = weAnsi;
    EXPECT_EQ(Lines(Exported(csv, TMemoryTable({{"S", ftString, 9}, {"N", ftInteger}}, {{"a b", 1}}))),
              "'S';'N'|a b;1|");
}

TEST(CsvExport, WritesWholeCodePointsInTheWideEncodings) {
    TText writer(etCSV);
    // Without captions and quotes only the value and the line end remain. U+1F600 is the pair D83D
    // DE00 in UTF-16, low byte first, and a single unit in UTF-32.
    writer.AllowCaptions = writer.CSV.QuoteStrings = false;
    for (const auto& [encoding, bytes] :
         {std::pair{weUTF16, "3dd800de0d000a00"}, {weUTF32, "00f601000d0000000a000000"}}) {
        writer.Encoding = encoding;
        EXPECT_EQ(Exported(writer, TMemoryTable({{"S", ftString, 9}}, {{"😀"}})).toHex(), bytes);
    }
}

// The cells of a Unicode file go straight into its bytes, those of an 8-bit file pass a line of text: the bytes must
// be the same text in every setting.
TEST(CsvExport, WritesTheSameTextInEveryEncodingAndSetting) {
    const QStringList texts = {"", ",", ";", "\"", "\"\"", "'", "\r\n", "\n", "\t", "é § «»", "\x01"};
    // The settings make the special characters collide with the texts or the numbers: a decimal
    // comma with the comma as delimiter forces quotes around numbers, and a null text that
    // contains quotes has to be escaped itself.
    const std::function<void(TDocExportASCII&)> settings[] = {
        [](TDocExportASCII&) {},
        [](TDocExportASCII& csv) {
            csv.CSV.Delimiter = u';';
            csv.CSV.QuoteChar = u'\'';
            csv.Formats.DecimalSeparator = u',';
        },
        [](TDocExportASCII& csv) { csv.CSV.QuoteChar = QChar(); },
        [](TDocExportASCII& csv) { csv.CSV.QuoteStrings = csv.CSVQuoteCaptions = false; },
        [](TDocExportASCII& csv) { csv.Formats.DecimalSeparator = u','; },
        [](TDocExportASCII& csv) {
            // Both characters lie outside ASCII, so they take two bytes in UTF-8, and both occur
            // in the texts.
            csv.CSV.Delimiter = u'§';
            csv.CSV.QuoteChar = u'«';
        },
        [](TDocExportASCII& csv) {
            csv.CSV.Delimiter = u'\t';
            csv.Formats.NULLString = "\"-\"";
        },
    };
    for (const auto& apply : settings) {
        TInPage<TText> writer(etCSV);
        writer.Header = {"first"};
        writer.Footer = {"last"};
        apply(writer);
        // The 8-bit run, decoded, is the reference for the Unicode runs. It can serve only if code
        // page 1252 holds every character of the texts, so a lost one stops the test here.
        const QString text = DecodeText(Exported(writer, HostileTable(texts)), writer.Page);
        ASSERT_EQ(writer.LostCharacterCount(), 0);
        for (const int codePage : {kCodePageUtf8, kCodePageUtf16, kCodePageUtf32BE}) {
            writer.Page = codePage;
            // Compared inside EXPECT_TRUE so that a failure does not print both files whole; the
            // message shows the first 300 units.
            EXPECT_TRUE(Exported(writer, HostileTable(texts)) == EncodeText(text, codePage))
                << codePage << " " << Lines(EncodeText(text.first(300), kCodePageUtf8));
        }
    }
    // The comparison above would pass if both ways were wrong alike, so the Unicode way is also
    // held against a literal.
    TInPage<TText> writer(etCSV);
    writer.Page = kCodePageUtf8;
    EXPECT_EQ(Lines(Exported(writer, TMemoryTable({{"S", ftString, 9}, {"N", ftInteger}}, {{"王\"😀", 1}}))),
              R"("S","N"|"王""😀",1|)");
    writer.AllowCaptions = false;
    // Half a surrogate pair has no encoding: it becomes U+FFFD and counts as one lost character,
    // and the quote right after it must still be doubled.
    EXPECT_EQ(Exported(writer, TMemoryTable({{"S", ftString, 9}}, {{QString("a") + QChar(0xD800) + "\""}})),
              "\"a\uFFFD\"\"\"\r\n");
    EXPECT_EQ(writer.LostCharacterCount(), 1);
}

// ExportRecCount lets one of the two rows into the DIF file, and the count under TUPLES follows
// it. In SYLK the captions take row Y1, so the data starts at Y2, and numbers are written as
// quoted text.
TEST(DifAndSylkExport, WriteTheirLayouts) {
    TText dif(etDIF), sylk(etSYLK);
    dif.ExportRecCount = 1;
    EXPECT_EQ(Lines(Exported(dif, LettersTable())),
              R"(TABLE|0,1|""|VECTORS|0,2|""|TUPLES|0,1|""|DATA|0,0|""|-1,0|BOT|1,0|"S"|1,0|"N"|)"
              R"(-1,0|BOT|1,0|"a"|0,1|V|-1,0|EOD|)");
    EXPECT_EQ(Lines(Exported(sylk, LettersTable())),
              R"(ID;PVASCIIEXPORT|C;X1;Y1;K"S"|C;X2;Y1;K"N"|C;X1;Y2;K"a"|C;X2;Y2;K"1"|C;X1;Y3;K"b"|C;X2;Y3;K"2"|E|)");
}

TEST(JsonExport, WritesOneItemPerLine) {
    TDocExportJSON writer;
    // Four blanks become one ">", so the marks before a line show how deep it is nested.
    EXPECT_EQ(Lines(Exported(writer, NumberedTable(2)).replace("    ", ">")),
              R"({|>"metadata": {|>>"fields": [|>>>{|>>>>"name": "N",|>>>>"type": "Integer"|>>>}|>>]|>},|)"
              R"(>"rowdata": {|>>"rows": [|>>>{|>>>>"N": "1"|>>>},|>>>{|>>>>"N": "2"|>>>}|>>]|>}|}|)");
}

TEST(JsonExport, WritesKeysAndValuesInTheFileEncoding) {
    const auto table = [] { return TMemoryTable({{"Ключ", ftString, 9}, {"N", ftInteger}}, {{"é\"\t😀", 1}, {{}, 2}}); };
    TDocExportJSON writer;
    writer.Encoding = weUTF8;
    // The UTF-8 output serves as the reference: re-encoded, it must equal the wide files byte for
    // byte.
    const QString text = QString::fromUtf8(Exported(writer, table()));
    EXPECT_THAT(Lines(text.toUtf8()), HasSubstr(R"("Ключ": "é\"\t😀",|                "N": "1"|)"));
    for (const auto& [encoding, codePage] : {std::pair{weUTF16, kCodePageUtf16}, {weUTF32, kCodePageUtf32}}) {
        writer.Encoding = encoding;
        EXPECT_EQ(Exported(writer, table()), EncodeText(text, codePage));
    }
    // ANSI output is pure ASCII: even the é that an ANSI page may hold is written as an escape,
    // and the emoji as the escapes of its two surrogates.
    writer.Encoding = weAnsi;
    EXPECT_THAT(Lines(Exported(writer, table())),
                HasSubstr(R"("\u041a\u043b\u044e\u0447": "\u00e9\"\t\ud83d\ude00",)"));
}

// A value is looked at eight units at a time, so what needs an escape stands beyond the first eight too.
TEST(JsonExport, EscapesWhatStandsDeepInALongValue) {
    const auto table = [] {
        // The quote is unit 10, in the second block of eight; the backslash and the control
        // character are units 19 and 22, in the third; the é is unit 33, in the fifth.
        return TMemoryTable({{"S", ftString, 60}}, {{"ABCDEFGHIJ\"KLMNOPQR\\ST\x01UVWXYZ1234\xC3\xA9"}});
    };
    TDocExportJSON writer;
    writer.Encoding = weUTF8;
    EXPECT_THAT(Exported(writer, table()).toStdString(),
                HasSubstr("\"S\": \"ABCDEFGHIJ\\\"KLMNOPQR\\\\ST\\u0001UVWXYZ1234\xC3\xA9\"\r\n"));
    writer.Encoding = weAnsi;
    EXPECT_THAT(Exported(writer, table()).toStdString(),
                HasSubstr("\"S\": \"ABCDEFGHIJ\\\"KLMNOPQR\\\\ST\\u0001UVWXYZ1234\\u00e9\"\r\n"));
}

// A Unicode file takes the values straight into its bytes, an 8-bit file escapes them as text first: with ASCII alone,
// both must write the same.
TEST(JsonExport, EscapesEveryUnitAlikeInEveryEncoding) {
    // The 128 ASCII units, at six places each, give 768 rows.
    QStringList texts;
    for (char16_t unit = 0; unit < 0x80; ++unit)
        texts.append(QChar(unit));
    TInPage<TDocExportJSON> writer;
    const QByteArray bytes = Exported(writer, HostileTable(texts));
    // A literal check of one row, as the comparisons below only show that the encodings agree.
    // Reading the bytes as Latin-1 is exact because they are ASCII.
    EXPECT_THAT(bytes.toStdString(), HasSubstr(R"("S, \"1\"": "01234\u001f56789abcdefghij",)"));
    for (const int codePage : {kCodePageUtf8, kCodePageUtf16, kCodePageUtf32BE}) {
        writer.Page = codePage;
        EXPECT_TRUE(Exported(writer, HostileTable(texts)) == EncodeText(QString::fromLatin1(bytes), codePage))
            << codePage;
    }
}

TEST(XmlExport, MakesNamesValidAndUnique) {
    // Invalid characters become underscores, and runs of them shrink to one. Names that then clash
    // get numbers, and in the third case the name that was valid from the start keeps its form. A
    // name with nothing usable becomes FIELD_ and a number, which skips FIELD_1 where a column
    // already has that name. A leading digit or the reserved "xmlns" gets an underscore in front.
    const std::pair<QStringList, QStringList> cases[] = {
        {{"First Name", "a_ b", "(x)", "a-1.b"}, {"First_Name", "a_b", "_x_", "a-1.b"}},
        {{"A B", "A#B"}, {"A_B1", "A_B"}},
        {{"A B", "A_B", "A_B"}, {"A_B1", "A_B", "A_B2"}},
        {{"####", "", "FIELD_1"}, {"FIELD_2", "FIELD_3", "FIELD_1"}},
        {{"123", "a:b", "xmlns", "é"}, {"_123", "a_b", "_xmlns", "FIELD_1"}}};
    for (const auto& [names, adjusted] : cases)
        EXPECT_EQ(BuildXMLNames(names), adjusted);
    // Element names keep letters that the code page has, so é stays in 1252 while Ж turns into an
    // underscore.
    EXPECT_EQ(BuildXMLElementNames({"Prénom", "a b", "Жx"}, 1252), QStringList({"Prénom", "a_b", "_x"}));
}

TEST(XmlExport, WritesATableDocumentWithItsSchema) {
    const TScratchFolder folder;
    TDocExportXML writer;
    // The document itself goes to the buffer; the name serves to form the table element, with its
    // blank replaced, and to place the schema beside it.
    writer.FileName = folder.Path("my table.xml");
    writer.DocumentType = xtAccess;
    writer.ExportXSDSchema = true;
    EXPECT_THAT(Lines(Exported(writer, NumberedTable(1))),
                HasSubstr(R"(Location="my table.xsd">|<my_table><N>1</N></my_table>|</dataroot>|)"));
    EXPECT_THAT(Lines(folder.Read("my table.xsd")),
                HasSubstr(R"(<xsd:element name="N" minOccurs="0" od:jetType="longinteger")"));
}

// Windows keeps 0x81 of code page 1252 for U+0081, but a parser takes "windows-1252" by its standard table, which has
// no 0x81: such a byte would leave the whole document unreadable, where a reference keeps it.
TEST(XmlExport, AnANSIDocumentIsReadByAParserOfItsOwn) {
    // The five control characters are those at the bytes that the standard table of 1252 leaves
    // unassigned, and Ж is not in that page either. The é does have a byte there.
    const QString value = QString::fromUtf8("é \u0081\u008D\u008F\u0090\u009D Ж");
    TDocExportXML writer;
    writer.Encoding = weAnsi;
    const TScratchFolder folder;
    const QString file = folder.Write("ansi.xml", Exported(writer, TMemoryTable({{"W", ftWideString, 20}}, {{value}})));
    // The parser writes UTF-8 straight to the output buffer, so the locale of the console does not
    // alter the value. A document it cannot parse raises an exception, which shows in the exit
    // code.
    const TProcessResult read =
        Shell().Run("/usr/bin/python3", {"-c",
                                         "import sys, xml.dom.minidom as m\n"
                                         "row = m.parse(sys.argv[1]).getElementsByTagName('ROW')[0]\n"
                                         "sys.stdout.buffer.write(row.getAttribute('W').encode('utf-8'))",
                                         file});
    EXPECT_EQ(read.ExitCode, 0) << read.Output.toStdString();
    EXPECT_EQ(read.Output, value);
}

TEST(LatexExport, EscapesCellsAndNamesTheEncodingOfItsBytes) {
    const auto table = [] { return TMemoryTable({{"a_b", ftString, 9}, {"N", ftInteger}}, {{"\\{é}<", 1}}); };
    TDocExportLaTeX writer;
    // Although UTF-16 is asked for, the bytes are UTF-8, and the inputenc line must name what is
    // really written.
    writer.Encoding = weUTF16;
    EXPECT_EQ(Lines(Exported(writer, table())),
              R"(\documentclass[a4paper]{article}|\usepackage[utf8]{inputenc}|\usepackage[english]{babel}|)"
              R"(\begin{document}||\par\bigskip|\begin{tabular}{|l|r|}|\hline|a\_b & N|\\|\hline|)"
              R"(\textbackslash{}\{é\}$<$ & 1|\\|\hline|\end{tabular}||\end{document}|)");
    writer.Options.LaTeXVersion = LaTeX209;
    EXPECT_THAT(Lines(Exported(writer, table())), StartsWith(R"(\documentstyle[a4paper]{article}|\begin{document})"));
}

} // namespace
} // namespace morvane
