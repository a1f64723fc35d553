/*
 * Writes one worksheet to the workbook's stream: Begin, then WriteDataRow for each record while
 * IsFull is false, then Finish. Here row_ is the next row to fill, and records gather in out_
 * until Flush moves them to the stream. Column widths and the used area are not known until the
 * end, so Begin writes a first version of their records, and Finish goes back to overwrite it.
 * Exported values give way to the sheet's own cells, and a hyperlink's title is written last,
 * where no value has taken the cell.
 */
#include "export/office/xls/xls_sheet_writer.h"

#include "export/base/export_font.h"
#include "export/base/export_messages.h"
#include "export/base/export_routines.h"
#include "export/base/text_metrics.h"
#include "export/office/package/zipped_document.h"
#include "export/office/spreadsheet_values.h"
#include "export/office/xls/xls_links.h"
#include "export/office/xls/xls_pictures.h"
#include "platform/system/clock.h"
#include "platform/text/format.h"

#include <cmath>

namespace morvane {
namespace {

constexpr int kMaxRows = 65536, kMaxColumns = 256;
// Excel counts a 29 February 1900, so the days before 1 March are one lower there.
constexpr int kFirstOfMarch1900 = 61;

QByteArray PageText(const QString& text) {
    const QStringView kept = LeftWholeCharacters(text, 255);
    // An empty text gives a record without a body, not one with a length of 0.
    if (kept.isEmpty())
        return {};
    // Latin-1 takes one byte a character. Whatever it cannot hold is lost in the conversion, so
    // the comparison fails and the text goes out as UTF-16.
    const QByteArray narrow = kept.toLatin1();
    TByteBuilder data;
    return QLatin1String(narrow) == kept ? data.U16(kept.size()).U8(0).Raw(narrow)
                                         : data.U16(kept.size()).U8(1).Utf16(kept);
}

QString CodeOfMask(TDocExportColType type, const QString& mask, const TDocExportFormats& formats) {
    return SpreadsheetFormatCode({.ColType = type, .Format = mask}, formats);
}

// Aggregates the rows from firstRow to the one above the formula: with firstRow 1 and row 5, rows
// 1 to 4 counted from 0. The function numbers follow the order of TxlsAggregate, from 4 for the
// sum to 7 for the maximum, so reordering that enum would change the formulas. The stored result
// is zero, and the flag has it calculated on loading.
QByteArray AggregateFormula(int row, int col, int xf, int firstRow, TxlsAggregate aggregate) {
    constexpr int kCalculateOnLoad = 2, kArea = 0x25, kFunction = 0x42, kRelative = 0xC000, kSumFunction = 4;
    const QByteArray tokens = TByteBuilder()
                                  .U8(kArea)
                                  .U16(firstRow, row - 1, col | kRelative, col | kRelative)
                                  .U8(kFunction, 1)
                                  .U16(kSumFunction + aggregate - aggSum);
    return TByteBuilder().U16(row, col, xf).Zeros(8).U16(kCalculateOnLoad).U32(0).U16(tokens.size()).Raw(tokens);
}

template <class T>
T ConvertedOr(T (TValue::*convert)() const, const TValue& value, T fallback) {
    // Only a failed conversion gives the fallback; other exceptions go on to the caller.
    try {
        return (value.*convert)();
    } catch (const EConvertError&) {
        return fallback;
    }
}

} // namespace

TxlsSheetWriter::TxlsSheetWriter(TxlsWorkbook& workbook, int index, const TxlsSheet& sheet,
                                 const TDocExportColumns& columns, const TDocExportXLS& owner)
    : workbook_(workbook), index_(index), sheet_(sheet), columns_(columns), owner_(owner),
      footerCount_(sheet.FooterRows > 0 ? sheet.FooterRows : int(sheet.Footer.size())),
      groupColumn_(columns.IndexOfName(sheet.SubAggControlColumn)) {
    if (sheet.StartDataCol + columns.Count() > kMaxColumns)
        throw ExlsFileError(Format("An Excel 97-2003 sheet cannot have more than %d columns", kMaxColumns));
    // Both sets count from 0, as row_ does, and must be filled before the first cell is written.
    for (const TxlsCell& cell : sheet.Cells) {
        if (cell.IsValid())
            userCells_ += {cell.Row - 1, cell.Col - 1};
    }
    for (const TxlsHyperlink& link : sheet.Hyperlinks) {
        if (link.IsValid())
            linkCells_ += {link.Row - 1, link.Col - 1};
    }
    for (const TDocExportColumn& column : columns) {
        const TxlsFieldFormat* format = FieldFormatOf(column);
        // Begin and IsFull reserve a row by this flag, so it has to be settled here.
        hasAggregates_ |= format && format->Aggregate != aggNone;
        const int width = format && format->Width > 0 ? format->Width : column.Width;
        // An automatic width starts at 0 and is raised by MeasureWidth. Every column gets its
        // entry now, because the number of entries must not change after Begin.
        extent_.ColumnWidths[sheet.StartDataCol + column.Index] =
            sheet.AutoCalcColWidth ? 0 : width + 1 + 1.0 / XlsDigitWidth();
    }
    BuildLooks();
}

const TxlsFieldFormat* TxlsSheetWriter::FieldFormatOf(const TDocExportColumn& column) const {
    // The first format that names the column wins, whatever the case of the letters.
    const auto found = std::ranges::find_if(sheet_.FieldFormats, [&](const TxlsFieldFormat& format) {
        return format.FieldName.compare(column.Name, Qt::CaseInsensitive) == 0;
    });
    return found == sheet_.FieldFormats.end() ? nullptr : &*found;
}

// Works out the looks of the columns once, so that data rows need no lookup of their own unless a
// handler changes a cell. The five lookups come first because the table's Save ties its styles to
// formats 16 to 20, the first that it gives out.
void TxlsSheetWriter::BuildLooks() {
    // The built-in styles refer to these five formats by their positions.
    for (const TDocExportColType type : {ectCurrency, ectDateTime, ectFloat, ectInteger, ectTime})
        workbook_.Formats.GetXFIndex(CodeOfMask(type, sheet_.Formats.FormatOf(type), sheet_.Formats), nullptr);

    const TxlsFormats& strips = sheet_.StripStyles;
    looks_.resize(sheet_.StripType == stRow ? std::max<size_t>(strips.size(), 1) : 1);
    for (qint64 line = 0; line < std::ssize(looks_); ++line) {
        for (const TDocExportColumn& column : columns_) {
            const auto strip = StripIndex(sheet_.StripType, strips.size(), line, column.Index);
            // A strip replaces the column's own format entirely; the two are not merged.
            const TxlsFormat* own = strip ? &strips[*strip] : FieldFormatOf(column);
            const TxlsFormat& format = own ? *own : sheet_.Options.DataFormat;
            // Without its format a date would show as a number.
            const bool general = !own && format.IsDefault() && !column.IsDateOrTime();
            const QString code = general ? QString() : SpreadsheetFormatCode(column, sheet_.Formats);
            looks_[line].push_back({code, format, workbook_.Formats.GetXFIndex(code, &format)});
        }
    }
}

void TxlsSheetWriter::Flush() {
    workbook_.SheetStream->Write(out_);
    out_.resize(0);
}

void TxlsSheetWriter::WriteSettings() {
    using enum TBiff;
    out_.Bof(TBiffSubstream::Worksheet).Words(CalcMode, 1).Words(CalcCount, 100).Words(RefMode, 1).Words(Iteration, 0);
    out_.Add(Delta, TByteBuilder().Put(0.001)).Words(SaveRecalc, 1).Words(PrintHeaders, 0).Words(PrintGridLines, 0);
    out_.Words(GridSet, 1).Words(Guts, 0, 0, 0, 0).Words(DefColWidth, sheet_.DefColWidth);
    // The height is in twentieths of a point: 12.75 gives 255.
    out_.Words(DefaultRowHeight, 0, int(sheet_.DefRowHeight * 20)).Words(WsBool, 0x04C1);
    out_.Add(Header, PageText(sheet_.Options.PageHeader)).Add(Footer, PageText(sheet_.Options.PageFooter));
    out_.Words(HCenter, 0).Words(VCenter, 0);
    AddBackground(out_, sheet_.Background);
}

/// Written at the start, and again in the same place when widths and extent are known.
TBiffRecords TxlsSheetWriter::ColumnsAndDimensions() const {
    TBiffRecords records;
    // Each column gives a record of fixed size, so the second version is exactly as long as the
    // first. One more entry in between would make it overwrite the start of the rows.
    for (const auto& [col, width] : extent_.ColumnWidths) {
        // Widths are in 1/256 of a character, so 11.5 gives 2944, and must fit 16 bits.
        const qint64 units = std::clamp<qint64>(std::llround(width * 256), 0, 0xFFFF);
        records.Add(TBiff::ColInfo, TByteBuilder().U16(col, col, units, TxlsFormatTable::kDefaultXF, 0).U8(0));
    }
    const QRect& cells = extent_.Cells;
    // The bounds end one past the last cell: rows 0 to 4 are written as 0 and 5.
    return records.Add(TBiff::Dimensions,
                       TByteBuilder().U32(cells.top(), cells.bottom() + 1).U16(cells.left(), cells.right() + 1, 0));
}

void TxlsSheetWriter::Begin() {
    // A HeaderRows above the number of lines leaves blank rows, and a lower one cuts lines off.
    const int headerCount = sheet_.HeaderRows > 0 ? sheet_.HeaderRows : int(sheet_.Header.size());
    if (headerCount + footerCount_ + 1 + hasAggregates_ > kMaxRows)
        throw ExlsFileError(DocExportLoadStr(emSheetFull));
    WriteSettings();
    // The position is true only when nothing waits in out_; otherwise Finish would seek to the
    // wrong place.
    Flush();
    columnsPosition_ = workbook_.SheetStream->pos();
    out_.Raw(ColumnsAndDimensions());
    WriteLines(sheet_.Header, headerCount, sheet_.Options.HeaderFormat, owner_.OnGetHeaderParams);
    if (sheet_.AllowCaptions)
        WriteCaptions();
    // The first group starts below the captions, so that no formula takes them in.
    groupStart_ = row_;
}

bool TxlsSheetWriter::IsFull() const {
    // Counts the next record, the group row that it may force, the aggregates and the footer. With
    // all of them and 2 footer lines that is 5, so the sheet is full from row_ 65532 on.
    // WriteDataRow does not check this itself.
    const int rowsToCome = 1 + (groupColumn_ >= 0) + hasAggregates_ + footerCount_;
    return row_ + rowsToCome > kMaxRows || recordCount_ == kMaxRows - 1;
}

void TxlsSheetWriter::Track(int row, int col, const TxlsFont& font) {
    extent_.Cells |= QRect(col, row, 1, 1);
    // Row heights are gathered just for a sheet with images, since of the code here only the
    // drawing is given them.
    if (!sheet_.Images.empty() && (font.Size != TxlsFont().Size || font.Style != TxlsFontStyle())) {
        // Excel makes a row about this much higher than its largest font.
        int& twips = extent_.RowHeights[row];
        twips = std::max(twips, int(WrittenFontSize(font.Size) * 20 * 1.275));
    }
}

// False leaves the cell to WriteUserCells, which writes it later; a cell must not get two records.
// It looks at the current row, so call it before row_ moves on.
bool TxlsSheetWriter::Claim(int col, const TxlsFont& font) {
    if (userCells_.contains({row_, col}))
        return false;
    Track(row_, col, font);
    return true;
}

void TxlsSheetWriter::MeasureWidth(int column, const QString& text, const TxlsFont& font) {
    if (!sheet_.AutoCalcColWidth)
        return;
    double& width = extent_.ColumnWidths[sheet_.StartDataCol + column];
    // The added "0" leaves a digit's room beside the text. If a digit is 7 wide, a text that
    // measures 50 with it gives 8. The width never shrinks.
    width = std::max(width, std::ceil(double(DisplayTextWidth(QString(text + u'0'), font.ToFont())) / XlsDigitWidth()));
}

int TxlsSheetWriter::GeneralXF(const TxlsFormat& format) {
    // An unchanged format is passed as null and so shares the default cell format, without a
    // record of its own.
    return workbook_.Formats.GetXFIndex({}, format.IsDefault() ? nullptr : &format);
}

// A cell has one record. A link on a cell that holds a value keeps the value under it, and one on an empty cell writes
// its title there in place of the blank.
void TxlsSheetWriter::NoteValueAt(int row, int col) {
    if (linkCells_.contains({row, col}))
        linkedValues_.insert({row, col});
}

void TxlsSheetWriter::AddLabel(int row, int col, const QString& text, int xf) {
    if (text.isEmpty() && linkCells_.contains({row, col}))
        return;
    if (text.isEmpty()) {
        // These records are put together by hand, so the second number must match the bytes that
        // follow: 6 for row, column and format, and 10, 14 or 8 where a string index, a double or
        // two bytes come after them.
        out_.U16(TBiff::Blank, 6, row, col, xf);
        return;
    }
    NoteValueAt(row, col);
    out_.U16(TBiff::LabelSst, 10, row, col, xf).U32(workbook_.Strings.AddString(text));
}

void TxlsSheetWriter::AddNumber(int row, int col, double number, int xf) {
    NoteValueAt(row, col);
    out_.U16(TBiff::Number, 14, row, col, xf).Put(number);
}

void TxlsSheetWriter::AddBoolean(int row, int col, bool value, int xf) {
    NoteValueAt(row, col);
    out_.U16(TBiff::BoolErr, 8, row, col, xf).U8(value, 0);
}

void TxlsSheetWriter::WriteLines(const QStringList& lines, int count, const TxlsFormat& usual,
                                 const TxlsEvents::TCellEvent& event) {
    // Tabs part a line into cells from column 0, not from StartDataCol: "Total", two tabs and "5"
    // fill columns 0 and 2. Lines past the end of the list count as empty, but still take a row.
    for (int line = 0; line < count; ++line, ++row_) {
        const QStringList pieces = lines.value(line).split(u'\t');
        for (int col = 0; col < (event ? kMaxColumns : std::min<qsizetype>(pieces.size(), kMaxColumns)); ++col) {
            QString text = pieces.value(col);
            TxlsFormat format = usual;
            if (event)
                event(index_, text, format, row_, col);
            if (!text.isEmpty() && Claim(col, format.Font))
                AddLabel(row_, col, text, GeneralXF(format));
        }
    }
}

// Fills the current row without moving row_, which the caller does once the other columns are
// written.
void TxlsSheetWriter::WriteBeforeData() {
    for (int col = 0; owner_.OnGetBeforeDataParams && col < sheet_.StartDataCol; ++col) {
        QString text;
        TxlsFormat format = sheet_.Options.DataFormat;
        owner_.OnGetBeforeDataParams(index_, text, format, row_, col);
        if (!text.isEmpty() && Claim(col, format.Font))
            AddLabel(row_, col, text, GeneralXF(format));
    }
}

void TxlsSheetWriter::WriteCaptions() {
    WriteBeforeData();
    for (const TDocExportColumn& column : columns_) {
        const int col = sheet_.StartDataCol + column.Index;
        QString text = column.Caption;
        TxlsFormat format = sheet_.Options.CaptionsFormat;
        if (owner_.OnGetCaptionParams)
            owner_.OnGetCaptionParams(index_, text, format, column.Index);
        if (!text.isEmpty() && Claim(col, format.Font)) {
            AddLabel(row_, col, text, GeneralXF(format));
            MeasureWidth(column.Index, text, format.Font);
        }
    }
    // The row is used up even if every caption is empty.
    ++row_;
}

void TxlsSheetWriter::BreakGroup(const TDocExportRow& row) {
    // Groups go by the text as it was before WriteDataCell lets the handlers change it.
    const QString& text = row[groupColumn_].Data;
    // The first record has no group before it to close. If a group fills rows 1 to 3, row_ is 4
    // here: that row is left free for the formula, which WriteAggregates adds later, and the next
    // group starts at 5.
    if (recordCount_ > 0 && text != groupText_) {
        groups_.push_back({groupStart_, row_});
        groupStart_ = ++row_;
    }
    groupText_ = text;
}

void TxlsSheetWriter::WriteDataRow(TDocExportRow& row) {
    if (groupColumn_ >= 0)
        BreakGroup(row);
    WriteBeforeData();
    // The count is still that of the records before this one, so the first record takes the first
    // strip.
    const std::vector<TCellLook>& looks = looks_[size_t(recordCount_) % looks_.size()];
    for (TDocExportCol& cell : row)
        WriteDataCell(cell, looks[cell.ColumnIndex]);
    // The first record sets both ends, and later ones move only the last. Group rows in between
    // are part of the range.
    extent_.DataRows = {recordCount_++ == 0 ? row_ : extent_.DataRows.first, row_};
    ++row_;
    Flush();
}

void TxlsSheetWriter::WriteDataCell(TDocExportCol& cell, const TCellLook& usual) {
    const int col = sheet_.StartDataCol + cell.ColumnIndex;
    if (owner_.OnGetExportText)
        owner_.OnGetExportText(cell.ColumnIndex, cell.Data);
    if (owner_.OnAdvancedGetExportText)
        owner_.OnAdvancedGetExportText(index_, cell.Data, cell.ColumnIndex);

    std::optional<TValue> changedValue;
    if (owner_.OnAdvancedGetExportData) {
        // Where a cell has a text but a null value, the handler gets the text, so that it does not
        // take the cell for empty.
        const TValue before = cell.Value().IsNull() && !cell.IsNull() ? cell.Data : cell.Value();
        owner_.OnAdvancedGetExportData(index_, changedValue.emplace(before), cell.ColumnIndex);
        // The text follows the value only if the handler changed it; otherwise changes made by the
        // text handlers stay.
        if (*changedValue != before)
            cell.Data = changedValue->IsNull() ? sheet_.Formats.NULLString : changedValue->ToText();
    }
    std::optional<TCellLook> changedLook;
    if (owner_.OnGetDataParams) {
        // The handler works on a copy, as the usual look is shared by other records.
        TCellLook& look = changedLook.emplace(usual);
        owner_.OnGetDataParams(index_, look.code, look.format, row_, col);
        // A handler that clears the code gets the column's usual one back, not "General".
        look.xf = workbook_.Formats.GetXFIndex(look.code.isEmpty() ? usual.code : look.code, &look.format);
    }

    const TCellLook& look = changedLook ? *changedLook : usual;
    // Claimed after the handlers, whose font counts for the row height. They are called even if
    // one of the sheet's own cells then takes the place.
    if (Claim(col, look.format.Font)) {
        WriteValue(cell, changedValue ? *changedValue : cell.Value(), look.xf);
        MeasureWidth(cell.ColumnIndex, cell.Data, look.format.Font);
    }
}

void TxlsSheetWriter::WriteValue(const TDocExportCol& cell, const TValue& value, int xf) {
    const TDocExportColumn& column = columns_[cell.ColumnIndex];
    const int col = sheet_.StartDataCol + cell.ColumnIndex;
    // Nulls go out as their text, or as a blank cell if it is empty, before the column's type is
    // looked at.
    if (cell.Data.isEmpty() || cell.IsNull())
        return AddLabel(row_, col, cell.Data, xf);
    if (column.ColType == ectBoolean)
        return AddBoolean(row_, col,
                          cell.Data.compare(sheet_.Formats.BooleanTrue, Qt::CaseInsensitive) == 0 || value == true, xf);

    std::optional<double> number;
    // A date that does not convert, has a serial of 1 or less, or whose format shows milliseconds
    // stays a text. Otherwise 28 February 1900 goes from 60 to 59, while 1 March stays at 61.
    if (!column.IsDateOrTime())
        number = SpreadsheetNumber(value, column);
    else if (const double serial = ConvertedOr(&TValue::ToDouble, value, 0.0);
             serial > 1 && !column.Format.contains(u".zzz"))
        number = serial < kFirstOfMarch1900 ? serial - 1 : serial;
    number ? AddNumber(row_, col, *number, xf) : AddLabel(row_, col, cell.Data, xf);
}

void TxlsSheetWriter::WriteAggregates() {
    // Closes the last group, whose formula goes in the current row. Each formula covers its own
    // group, so with a control column none spans the whole sheet.
    groups_.push_back({groupStart_, row_});
    for (const TDocExportColumn& column : columns_) {
        const int col = sheet_.StartDataCol + column.Index;
        const TxlsFieldFormat* field = FieldFormatOf(column);
        QString text;
        QString code = SpreadsheetFormatCode(column, sheet_.Formats);
        TxlsFormat format = sheet_.Options.AggregateFormat;
        if (owner_.OnGetAggregateParams)
            owner_.OnGetAggregateParams(index_, text, code, format, column.Index);

        // Over no rows the formula would refer to its own cell.
        if (field && field->Aggregate != aggNone && recordCount_ > 0) {
            const int xf = code.isEmpty() ? GeneralXF(format) : workbook_.Formats.GetXFIndex(code, &format);
            for (const TGroup& group : groups_) {
                NoteValueAt(group.formulaRow, col);
                out_.Add(TBiff::Formula, AggregateFormula(group.formulaRow, col, xf, group.first, field->Aggregate));
            }
            Track(row_, col, format.Font);
        } else if (!text.isEmpty()) {
            // The handler's text shows only in columns that get no formula.
            AddLabel(row_, col, text, GeneralXF(format));
            Track(row_, col, format.Font);
        }
    }
    ++row_;
}

void TxlsSheetWriter::WriteUserCells() {
    for (const TxlsCell& cell : sheet_.Cells) {
        if (!cell.IsValid())
            continue;
        const int row = cell.Row - 1, col = cell.Col - 1;
        const auto xf = [&](TDocExportColType type, const QString& mask = {}) {
            // The format is passed even when it is the default one, so such a cell does not fall
            // back to the plain format.
            return workbook_.Formats.GetXFIndex(CodeOfMask(type, mask, sheet_.Formats), &cell.Format);
        };
        switch (cell.CellType) {
        case ctBoolean: AddBoolean(row, col, ConvertedOr(&TValue::ToBoolean, cell.Value, false), xf(ectBoolean)); break;
        case ctDateTime: {
            const TTimestamp now = TTimestamp::FromQt(Now());
            // A null value gives today's date alone, while one that does not convert gives the
            // date and time of now.
            const TTimestamp moment =
                cell.Value.IsNull() ? TTimestamp{now.Date} : ConvertedOr(&TValue::ToTimestamp, cell.Value, now);
            AddNumber(row, col, moment.Serial(), xf(ectDateTime, cell.DateTimeFormat));
            break;
        }
        case ctNumeric:
            AddNumber(row, col, ConvertedOr(&TValue::ToDouble, cell.Value, 0.0), xf(ectFloat, cell.NumericFormat));
            break;
        case ctString: AddLabel(row, col, cell.Value.ToText(), xf(ectString)); break;
        }
    }
}

void TxlsSheetWriter::Finish() {
    if (hasAggregates_)
        WriteAggregates();
    WriteLines(sheet_.Footer, footerCount_, sheet_.Options.FooterFormat, owner_.OnGetFooterParams);
    WriteUserCells();
    AddMergedCells(out_, sheet_.MergedCells);
    for (const TxlsHyperlink& link : sheet_.Hyperlinks) {
        // Footer and user cells must be written by now, since they add to linkedValues_; a title
        // written over a value would be a second record for its cell.
        if (link.IsValid() && !linkedValues_.contains({link.Row - 1, link.Col - 1})) {
            const TxlsFormat format = link.Format.value_or(sheet_.Options.HyperlinkFormat);
            AddLabel(link.Row - 1, link.Col - 1, link.Title, GeneralXF(format));
            Track(link.Row - 1, link.Col - 1, format.Font);
        }
    }
    out_.Add(TBiff::Window2, TByteBuilder().U16(index_ == 0 ? 0x06B6 : 0x04B6).Zeros(16));
    out_.Add(TBiff::Selection, TByteBuilder().U8(3).U16(0, 0, 0, 1).Zeros(7));
    AddHyperlinks(out_, sheet_.Hyperlinks);
    // The drawing reads the extent, so it comes after the last cell is tracked.
    workbook_.Drawings.AddSheetDrawing(out_, {sheet_, index_, columns_, extent_, workbook_.Formats});
    out_.Add(TBiff::Eof);
    Flush();

    TOutputFile& stream = *workbook_.SheetStream;
    const qint64 end = stream.pos();
    stream.seek(columnsPosition_);
    stream.Write(ColumnsAndDimensions());
    // Back to the end, so that whatever is written next does not land on this sheet's rows.
    stream.seek(end);
}

} // namespace morvane
