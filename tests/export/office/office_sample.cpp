// Writes sample documents for the tests that read them back with other programs:
//   office_sample <sample> <file> [<argument>...]
// The file's extension chooses the format.

#include "export/export_engine.h"
#include "export/office/xls/xls_export.h"
#include "platform/data/memory_table.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <iostream>

using namespace morvane;

namespace {

// Parse returns an optional-like result that is dereferenced without a check, so the text must be
// a valid decimal. Going through text keeps digits that a double literal would round away.
TValue Decimal(const char* text) {
    return *TDecimal::Parse(std::string_view(text));
}

// The first row pairs 9007199254740993, which is 2^53 + 1 and so the first whole number a double
// cannot hold, with a 30-digit decimal and the inexact sum 0.1 + 0.2. The second has the smallest
// 64-bit integer, a date before 1900, and a text that looks like the Office Open XML escape of "A"
// and must come back unread. The third gives one value for nine columns, and its text equals the
// NullString that Write sets, so a real text meets the placeholder for nulls.
TMemoryTable Hostile() {
    return TMemoryTable({{"text", ftWideString, 80},
                         {"big", ftLargeint},
                         {"exact", ftFMTBcd},
                         {"real", ftFloat},
                         {"moment", ftTimeStamp},
                         {"flag", ftBoolean},
                         {"small", ftInteger},
                         {"money", ftCurrency},
                         {"long", ftWideString, 60000}},
                        {{"\"q\", <&> \\ (é)😀中", 9007199254740993, Decimal("123456789012345678901234.567890"),
                          0.1 + 0.2, TTimestamp{{2008, 1, 1}, {12}}, true, -2147483647, Decimal("-1234.5678"), "x"},
                         {" a\tb\r\nc\nd ", std::numeric_limits<qint64>::min(), Decimal("1.50"), -1e-7,
                          TTimestamp{{1800, 1, 1}}, false, 0, Decimal("0"), "_x0041_\x01"},
                         {"null"}});
}

/// Texts of the given lengths, which end in a surrogate pair.
TMemoryTable LongTexts(const QStringList& lengths) {
    // The pair takes two UTF-16 units, hence length - 2: the argument 32768 gives 32766 letters
    // and the pair. A reader or writer that cuts such a text one unit short splits the pair.
    std::vector<TRow> rows;
    for (const QString& length : lengths)
        rows.push_back({QString(QString(length.toInt() - 2, u'ж') + "😀")});
    return TMemoryTable({{"text", ftWideString, 60000}}, rows);
}

// The names come in groups of three through integer division: rows 1 to 3 give (i + 2) / 3 = 1,
// rows 4 to 6 give 2. Subtotals by name thus have several rows to add up.
TMemoryTable Numbered(int count) {
    std::vector<TRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({i, "Group " + QString::number((i + 2) / 3), i * 1.5});
    return TMemoryTable({{"id", ftInteger}, {"name", ftWideString, 20}, {"amount", ftFloat}}, rows);
}

// Covers the four formats that share TOfficeExportOptions through pointers to that base, then XLS,
// whose options have types of their own. The first of the two strip styles stays at its defaults
// and only the second is coloured, so striped rows can be told apart.
void ApplyStyles(TExportEngine& engine) {
    for (TOfficeExportOptions* group :
         {&engine.GetXLSXOptions(), &engine.GetDOCXOptions(), &engine.GetODSOptions(), &engine.GetODTOptions()}) {
        group->CaptionStyle = {"Arial", 14, {.Bold = true}, clWhite, true, clNavy, caCenter};
        group->HeaderStyle.Alignment = caJustify;
        group->UseBorder = true;
        group->StripStyles = {stRow, {{}, {.AllowBackground = true, .BackgroundColor = clYellow}}};
    }
    engine.GetXLSOptions().StripType = stRow;
    engine.GetXLSOptions().StripStyles = {{}, {.Fill = {clrYellow, ptSolid}}};
}

// Fills the writer with extras that do not come from the data. The columns named here, "name" and
// "amount", exist only in the table of Numbered, and the format asks for "AMOUNT" in capitals, so
// it finds its column only if case is ignored.
void Decorate(TDocExportXLS& writer, const QStringList& pictures) {
    writer.StartDataCol = 1;
    writer.AutoCalcColWidth = true;
    writer.SubAggControlColumn = "name";
    writer.FieldFormats.push_back({{.FieldName = "AMOUNT"}, 0, aggSum});
    writer.Cells = {{.Col = 2, .Row = 2, .Value = "mine"}, {.Col = 6, .Row = 1, .CellType = ctNumeric, .Value = "2.5"}};
    writer.MergedCells = {{6, 1, 7, 1}, {}};
    writer.Hyperlinks = {{6, 2, "Site", "https://example.org/", "A tip"}, {6, 3, "File", "é.txt", {}, hlsLocalFile}};
    writer.Notes = {{3, 1, {"First line", "Second"}}};
    writer.Charts = {{"Amounts", xcsColumn, {{"Amount", "amount"}}, "name"}};
    // The size is read before the new image is added, so the images start at 21, 24, 27 and so on
    // and do not share a row.
    for (const QString& picture : pictures)
        writer.Images.push_back({writer.Pictures.Add({picture}), 1, 21 + 3 * int(writer.Images.size())});
    // value(0) gives an empty name when no picture was passed, where at(0) would be out of range.
    writer.Background.FileName = pictures.value(0);
}

// Items that meet the data: a link on a value, a note of blanks, merged ranges given backwards or past the last column.
void Overlay(TDocExportXLS& writer) {
    writer.Hyperlinks = {{2, 2, "Over a value", "https://example.org/a"},
                         {5, 3, "On its own", "https://example.org/b"}};
    writer.Notes = {{3, 1, {"   ", " "}}, {4, 1, {"Fine"}}};
    writer.MergedCells = {{7, 5, 6, 4}, {300, 1, 302, 2}};
}

// A sample name other than "hostile" and "long" gets the numbered table, with six rows unless the
// name is "rows", which needs the count as its first argument. The words "other", "empty" and
// "lines" are looked for anywhere among the arguments, so they can follow such a count.
void Write(const QString& sample, const QString& file, const QStringList& arguments) {
    TMemoryTable table = sample == u"hostile" ? Hostile()
                         : sample == u"long"  ? LongTexts(arguments)
                                              : Numbered(sample == u"rows" ? arguments.first().toInt() : 6);
    TExportEngine engine;
    engine.GetDataFormats().NullString = "null";
    engine.GetDataFormats().DateTimeFormat = "yyyy-mm-dd hh:nn:ss";
    engine.GetMDBOptions().TableName = arguments.contains(u"other") ? "Other" : "Rows";
    engine.GetMDBOptions().EmptyTargetTable = arguments.contains(u"empty");
    if (arguments.contains(u"lines"))
        engine.GetHeaderFooterOptions() = {{"Header"}, {"Footer"}};
    if (sample == u"styled")
        ApplyStyles(engine);

    // suffix() comes without its dot, which is put back here. The writer is given the table by
    // name, so the table has to stay in scope until Execute is done.
    const auto writer = engine.CreateWriter(GetExportTypeByExtension(u'.' + QFileInfo(file).suffix()), table, file);
    // The cast is to a reference and throws std::bad_cast for another writer class, so "decorated"
    // and "overlaid" need a file name that selects the XLS writer.
    if (sample == u"decorated")
        Decorate(dynamic_cast<TDocExportXLS&>(*writer), arguments);
    if (sample == u"overlaid")
        Overlay(dynamic_cast<TDocExportXLS&>(*writer));
    // The handler holds the local writer by reference. It runs inside Execute, while that variable
    // still exists.
    if (sample == u"aborted")
        writer->OnBeginExport = [&] { writer->Abort(); };
    writer->Execute();
    for (const QString& warning : writer->Warnings())
        std::cout << "Warning: " << warning.toStdString() << '\n';
}

} // namespace

// Needs the sample and the file name, as at() accepts no index past the end; mid(3) is simply
// empty when nothing follows them. An EError ends in exit code 1 with its text on stderr, apart
// from the warnings, which go to stdout.
int main(int argc, char** argv) {
    // The application object must exist before arguments() is called, which reads the command line
    // from it.
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    try {
        Write(arguments.at(1), arguments.at(2), arguments.mid(3));
    } catch (const EError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
