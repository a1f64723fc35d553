/*
 * Checks the bytes that the RTF, HTML, PDF and DBF writers produce for small in-memory tables.
 * Each test sets a writer's options, runs a table through Exported and compares fragments, or byte
 * ranges in the fixed layout of DBF; for RTF and HTML, Lines first turns line ends into | signs.
 */
#include "export/export_test_support.h"
#include "export/writers/dbf_export.h"
#include "export/writers/html_export.h"
#include "export/writers/pdf/pdf_export.h"
#include "export/writers/rtf_export.h"

namespace morvane {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

TEST(RtfExport, ListsEveryFontAndColourThatALaterRowUses) {
    TDocExportRTF writer;
    writer.Encoding = weUTF16;
    writer.Options.StripType = stRow;
    // The lists of fonts and colours stand ahead of the rows, so the second row's style must be
    // known before any row is written. Its red is entry 2, counted from 0, hence \cbpat2, and RTF
    // sizes are half points: 12 becomes \fs24.
    writer.Options.StripStyles = {{}, {.Font = {"Courier New", 12}, .BackgroundColor = clRed, .AllowHighlight = false}};
    EXPECT_THAT(Lines(Exported(writer, TMemoryTable({{"S", ftString, 9}}, {{"a"}, {"{\\\r\n\n"}}))),
                AllOf(StartsWith(R"({\rtf1\ansi\deff0\deftab720|{\fonttbl{\f0\fnil Arial;}{\f1\fnil Arial;})"
                                 R"({\f2\fnil Courier New;}}|{\colortbl\red0\green0\blue0;\red255\green255\blue255;)"
                                 R"(\red255\green0\blue0;}|\f0\fs20|\paperw11906|)"),
                      HasSubstr(R"(\cbpat1\qc{\highlight1\f0\fs20\cf0\b \u83?}\cell\row)"),
                      testing::EndsWith(R"(\cbpat2\ql{\f2\fs24\cf0 \u123?\\\par \line }\cell\row|\pard|})")));
}

TEST(RtfExport, CapsAFontSizeOfAStyleFileThatNoDocumentCanHold) {
    TDocExportRTF writer;
    writer.Options.StripType = stRow;
    writer.Options.StripStyles = {{.Font = {"Arial", 1 << 30}}};
    EXPECT_THAT(Lines(Exported(writer, NumberedTable(1))), HasSubstr(R"(\f0\fs3276\cf0)"));
}

TEST(HtmlExport, StylesOnlyTheCellsThatAHandlerChanges) {
    TDocExportHTML writer;
    writer.BoolAsCheckBox = true;
    writer.SetHTMLTemplate(htGray);
    // Records and columns count from 0, so only the first cell of the second row gets an inline
    // style; the cell above it keeps just its class.
    writer.OnGetCellParams = [](qint64 record, int column, const QString&, TCellParams& cell) {
        if (record == 1 && column == 0)
            cell = {ecaRight, {.Size = 12, .Style = {.Bold = true}}, clRed};
    };
    EXPECT_THAT(
        Lines(Exported(writer, TMemoryTable({{"S", ftString, 9}, {"B", ftBoolean}}, {{"< &\r\n", true}, {"", false}}))),
        AllOf(HasSubstr("charset=UTF-8"), HasSubstr(".TrOdd  {|            background-color: #eeeeee;"),
              HasSubstr(R"(<td class="TrOdd" align=Left>&lt;&#160;&amp;<br></td>)"),
              HasSubstr(R"(align=Center><Input type="checkbox" checked=""/>)"),
              HasSubstr(R"("TrRows" align=Right style="background-color: #ff0000; font-weight: bold">&nbsp</td>)")));
}

TEST(PdfExport, NumbersItsObjectsAndCutsTextsBeforeEscapingThem) {
    TDocExportPDF writer;
    writer.Options.DataFont.BaseFont = poCourier;
    // Four characters fit a line. The last piece, gh)j, fills them exactly and has five once
    // escaped, so counting after escaping would cut it too early.
    writer.ColumnsWidth = {"S=4"};
    const QByteArray file = Exported(writer, TMemoryTable({{"S", ftString, 10}}, {{"ab(de\\gh)j"}}));
    EXPECT_THAT(file.toStdString(),
                AllOf(StartsWith("%PDF-1.3\r1 0 obj\r<< /Length 2 0 R >>\rstream\r\n"), HasSubstr("749 Td (ab\\() Tj"),
                      HasSubstr("734 Td (de\\\\) Tj"), HasSubstr("719 Td (gh\\)j) Tj"),
                      HasSubstr("/MediaBox [0 0 594 840]\r/TrimBox [84 56 552 784]"),
                      HasSubstr("/Size 12\r/Root 11 0 R")));
}

TEST(DbfExport, GivesUpDecimalsBeforeItGivesUp) {
    // The last 8 bytes are the deletion flag, the 6 of the field and the end mark, which is
    // dropped.
    const auto record = [](double value) {
        TDocExportDBF writer;
        writer.ColumnsPrecision = {"price=6,2"};
        return Exported(writer, TMemoryTable({{"PRICE", ftFloat}}, {{value}})).right(8).chopped(1);
    };
    EXPECT_EQ(record(3.14159), "   3.14");
    // With two decimals -123.46 needs 7 characters, so one goes: -123.5. For 9999.99 one decimal
    // still gives the 7 of 10000.0, so both go.
    EXPECT_EQ(record(-123.46), " -123.5");
    EXPECT_EQ(record(9999.99), "  10000");
    EXPECT_EQ(ErrorOf([&] { record(1234567); }),
              "The value 1234567 of column PRICE in record 1 does not fit a DBF field of 6 characters");
}

TEST(DbfExport, KeepsNamesApartAndCharactersWhole) {
    TDocExportDBF writer;
    writer.Encoding = weUTF16;
    const QByteArray file = Exported(writer, TMemoryTable({{"CustomerAd", ftString, 3},
                                                           {"CustomerAddressLine", ftString, 1},
                                                           {"CustomerAddressCity", ftString, 1}},
                                                          {{"éé", "b", "c"}}));
    // Names are cut to 10 characters. Both long ones would become CUSTOMERAD, which the first
    // column already has, so they get ~1 and ~2.
    EXPECT_EQ(file.mid(32, 10) + file.mid(64, 10) + file.mid(96, 10), "CUSTOMERADCUSTOMER~1CUSTOMER~2");
    // Each character of a column may take four bytes of UTF-8, which is what a field of it makes room for.
    EXPECT_EQ(file.mid(4, 8).toHex(), "0100000081001500");
    // The header takes 0x81 = 129 bytes: 32, then 3 × 32, then the CR at 128. A record takes 0x15
    // = 21: the flag and fields of 12, 4 and 4, so the 4 bytes of éé are followed by 8 spaces.
    EXPECT_EQ(file.mid(128), "\r éé        b   c   \x1A");
}

} // namespace
} // namespace morvane
