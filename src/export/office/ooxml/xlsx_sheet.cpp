/*
 * Writes the rows of a sheet and the table of its texts side by side. For each row the caller
 * starts it, adds its cells from left to right and ends it, which flushes both spools. Cells are
 * put together as raw bytes: StartCell reserves the room and writes the beginning, and the method
 * that called it writes the rest and commits. A text cell holds only the number of its string, so
 * the two spools must advance together. Pack comes last, as the counts and the used range stand
 * before the rows in the finished parts.
 */
#include "export/office/ooxml/xlsx_sheet.h"

#include "export/base/export_routines.h"
#include "export/office/ooxml/ooxml_package.h"
#include "platform/data/value.h"
#include "platform/text/format.h"

#include <charconv>
#include <cmath>

namespace morvane {
namespace {

constexpr int kMaxColumns = 16'384;
constexpr int kMaxRows = 1'048'576;
/// Of an integer, or of a double as AppendDouble writes it.
constexpr int kMostNumberBytes = 32;

/// "A" to "Z", then "AA".
QByteArray ColumnLetters(int column) {
    // There is no letter for zero, hence the - 1: column 27 gives 27 / 26 - 1 = 0 for "A" and 27 %
    // 26 = 1 for "B", so "AB". Column 702 is "AAA".
    return (column < 26 ? QByteArray() : ColumnLetters(column / 26 - 1)) + char('A' + column % 26);
}

bool LooksLikeEscape(QStringView text) {
    // The range test comes first because isxdigit is undefined for values beyond an unsigned char.
    const auto isHex = [](QChar digit) { return digit.unicode() < 0x80 && std::isxdigit(digit.unicode()); };
    return text.size() >= 7 && text[1] == u'x' && text[6] == u'_' && std::ranges::all_of(text.sliced(2, 4), isHex);
}

/// What XML cannot hold is spelt "_xHHHH_", and so is the underscore of a text that looks like that.
void AddCellText(TOfficeXml& xml, QStringView text) {
    // Everything before `copied` has been written; clean stretches go out in one piece. "a_x0041_"
    // becomes "a_x005f_x0041_", where only the first underscore is escaped, so that a reader gets
    // the text back and not "aA".
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.utf16()[i];
        if (IsForbiddenInXml(unit) || (unit == u'_' && LooksLikeEscape(text.sliced(i)))) {
            xml.Text(text.sliced(copied, i - copied)).Text(Format("_x%.4x_", int(unit)));
            copied = i + 1;
        }
    }
    xml.Text(text.sliced(copied));
}

// Copies without a bounds check and returns the new end, so calls can be nested. The caller must
// have reserved enough room.
char* Put(char* out, QByteArrayView bytes) {
    return std::copy_n(bytes.data(), bytes.size(), out);
}

/// What AppendDouble writes of the decimal's double, when that is the decimal's own digits: with up to 15
/// significant digits each decimal has a double of its own, whose shortest text is the decimal. Null where the double
/// is written in scientific notation, from 10^15 and below 0.00001.
char* PutDecimal(char* out, std::string_view digits) {
    constexpr size_t kMostPlainWholeDigits = 15, kMostLeadingZeros = 4;
    const bool negative = digits.starts_with('-');
    const std::string_view number = digits.substr(negative);
    const size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    // Drops trailing zeros: "500" becomes "5". For "000" nothing is found, and npos + 1 wraps to
    // 0, which leaves the fraction empty and the point unwritten.
    fraction = fraction.substr(0, fraction.find_last_not_of('0') + 1);
    // "0.00001" has four zeros after the point and is still written here; "0.000001" has five and
    // gives null. Nothing has been put in the buffer by then.
    if (whole.size() > kMostPlainWholeDigits ||
        (whole == "0" && !fraction.empty() && fraction.find_first_not_of('0') > kMostLeadingZeros))
        return nullptr;
    out = Put(negative ? Put(out, "-") : out, {whole.data(), qsizetype(whole.size())});
    return fraction.empty() ? out : Put(Put(out, "."), {fraction.data(), qsizetype(fraction.size())});
}

/// What AppendDouble writes. Whole numbers, which most cells hold, take the shorter way of an integer, and decimals
/// that of their digits.
char* PutNumber(char* out, double number, const TDecimal* decimal, QString& scratch) {
    constexpr double kLargestPlain = 1e15;
    // Below 10^15 the conversion to an integer is exact. Zero is excluded, as an integer would
    // lose the sign of a negative zero; NaN and infinity fail the test as well.
    if (number != 0 && std::abs(number) < kLargestPlain && number == std::trunc(number))
        return std::to_chars(out, out + kMostNumberBytes, qint64(number)).ptr;
    if (char* end = decimal ? PutDecimal(out, decimal->Ascii()) : nullptr)
        return end;
    // The string is reused from cell to cell and keeps its capacity.
    scratch.resize(0);
    AppendDouble(scratch, number);
    return std::transform(scratch.cbegin(), scratch.cend(), out, [](QChar digit) { return char(digit.unicode()); });
}

} // namespace

TXlsxSheet::TXlsxSheet(int columnCount) {
    if (columnCount > kMaxColumns)
        throw EError(Format("An Excel sheet cannot have more than %d columns", kMaxColumns));
    // Even a sheet without columns gets the letter "A", which header and footer lines need.
    for (int column = 0; column < std::max(columnCount, 1); ++column)
        columnLetters_ += ColumnLetters(column);
}

bool TXlsxSheet::IsFull() const {
    return rowCount_ == kMaxRows;
}

void TXlsxSheet::StartRow(int cellCount) {
    // Checked before the count goes up, so a refused row leaves the sheet as it was.
    if (IsFull())
        throw EError(Format("An Excel sheet cannot have more than %d rows", kMaxRows));
    char digits[kMostNumberBytes];
    const char* digitsEnd = std::to_chars(digits, std::end(digits), ++rowCount_).ptr;
    // The digits are kept for the references of the row's cells, and after the last row for the
    // range in Pack.
    rowNumber_.resize(digitsEnd - digits);
    std::copy(std::cbegin(digits), digitsEnd, rowNumber_.data());
    column_ = 0;
    // `cellCount` must not exceed the number of columns given to the constructor, since Pack looks
    // up the letters of the widest row.
    widestRow_ = std::max(widestRow_, cellCount);
    char* out = Put(Put(rows_.Xml().Room(rowNumber_.size() + kMostNumberBytes + 24), "<row r=\""), rowNumber_);
    out = std::to_chars(Put(out, "\" spans=\"1:"), out + kMostNumberBytes + 16, std::max(cellCount, 1)).ptr;
    rows_.Xml().Commit(Put(out, "\">"));
}

// Leaves the quote of the style attribute open, so what the caller puts next must begin by closing
// it. The third cell of row 12 gets the reference "C12". The 16 spare bytes cover the fixed text
// written here.
char* TXlsxSheet::StartCell(qsizetype room, int xf) {
    const QByteArray& letters = columnLetters_.at(column_++);
    char* out = rows_.Xml().Room(room + letters.size() + rowNumber_.size() + kMostNumberBytes + 16);
    out = Put(Put(Put(Put(out, "<c r=\""), letters), rowNumber_), "\" s=\"");
    return std::to_chars(out, out + kMostNumberBytes, xf).ptr;
}

void TXlsxSheet::AddText(QStringView text, int xf) {
    constexpr QByteArrayView kEmpty = "\"/>\r\n";
    constexpr QByteArrayView kStart = "\" t=\"s\"><v>", kEnd = "</v>\r\n</c>\r\n";
    // Room for both endings together, so either one fits.
    char* out = StartCell(kEmpty.size() + kStart.size() + kMostNumberBytes + kEnd.size(), xf);
    if (text.isEmpty()) {
        rows_.Xml().Commit(Put(out, kEmpty));
        return;
    }
    out = Put(out, kStart);
    // Strings are numbered in the order they are spooled, without looking for equal ones. That is
    // why Pack can give the same figure for the total and the unique count.
    out = std::to_chars(out, out + kMostNumberBytes, stringCount_++).ptr;
    rows_.Xml().Commit(Put(out, kEnd));
    AddCellText(strings_.Xml().Raw("<si><t xml:space=\"preserve\">"), text);
    strings_.Xml().Raw("</t>\r\n</si>\r\n");
}

void TXlsxSheet::AddNumber(double number, int xf, const TDecimal* decimal) {
    constexpr QByteArrayView kStart = "\"><v>", kEnd = "</v>\r\n</c>\r\n";
    char* out = StartCell(kStart.size() + kMostNumberBytes + kEnd.size(), xf);
    out = PutNumber(Put(out, kStart), number, decimal, number_);
    rows_.Xml().Commit(Put(out, kEnd));
}

void TXlsxSheet::EndRow() {
    rows_.Xml().Raw("</row>\r\n").Flush();
    strings_.Xml().Flush();
}

void TXlsxSheet::Pack(TZipWriter& zip, const QString& sheetPart, const std::vector<int>& widths) {
    const QString spreadsheet = OoxmlName("/spreadsheetml/2006/main");
    TOfficeXml strings =
        StartOoxmlPart("sst", {{"xmlns", spreadsheet}, {"count", stringCount_}, {"uniqueCount", stringCount_}});
    strings_.Pack(zip, "xl/sharedStrings.xml", strings);

    TOfficeXml sheet = StartOoxmlPart(
        "worksheet", {{"xmlns", spreadsheet}, {"xmlns:r", OoxmlName("/officeDocument/2006/relationships")}});
    // Three columns and ten rows give "A1:C10". Before the first row `rowNumber_` is empty, and
    // "A1" is used instead.
    const QString lastCell = columnLetters_[widestRow_ - 1] + rowNumber_;
    sheet.Element("dimension", {{"ref", rowCount_ == 0 ? "A1" : "A1:" + lastCell}});
    sheet.Start("sheetViews")
        .Start("sheetView", {{"tabSelected", 1}, {"workbookViewId", "0"}})
        .Element("selection")
        .End()
        .End();
    sheet.Element("sheetFormatPr", {{"defaultRowHeight", 15}});
    // The format does not allow an empty list of columns. Its columns count from 1, the vector
    // from 0.
    if (!widths.empty()) {
        sheet.Start("cols");
        for (qint64 column = 1; column <= std::ssize(widths); ++column)
            sheet.Element("col", {{"min", column}, {"max", column}, {"width", widths[column - 1]}});
        sheet.End();
    }
    // The spooled rows go between the opened sheet data and the tail, whose first End closes it.
    // The format fixes the order: columns before the rows, print options, margins and header after
    // them.
    rows_.Pack(zip, sheetPart, sheet.Start("sheetData"), [](TOfficeXml& tail) {
        tail.End().Element("printOptions");
        tail.Element("pageMargins", {{"left", "0.7"},
                                     {"right", "0.7"},
                                     {"top", "0.75"},
                                     {"bottom", "0.75"},
                                     {"header", "0.3"},
                                     {"footer", "0.3"}});
        tail.Element("headerFooter");
    });
}

} // namespace morvane
