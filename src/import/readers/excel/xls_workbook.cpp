/*
 * Reads the cells of one worksheet from a BIFF8 file. ReadGlobals first gathers what the sheets
 * share: names, offsets, strings and formats. TStoredCells then starts at a sheet's offset and
 * turns its records into cells, looking up strings and styles in those globals by index.
 * OpenXlsSheet runs through the sheet once just to check the row order and, when rows go
 * backwards, returns TSortedCells instead, because the import takes a change of row for the end of
 * a record.
 */
#include "import/readers/excel/xls_workbook.h"

#include "import/readers/excel/biff_stream.h"
#include "import/readers/excel/number_formats.h"
#include "platform/text/packed_texts.h"

#include <bit>
#include <deque>

namespace morvane {

namespace {

enum TRecordType : quint16 {
    rtFormula = 0x0006,
    rtEof = 0x000A,
    rtDateMode = 0x0022,
    rtFilePass = 0x002F,
    rtBoundSheet = 0x0085,
    rtMulRk = 0x00BD,
    rtRichString = 0x00D6,
    rtXf = 0x00E0,
    rtSst = 0x00FC,
    rtLabelSst = 0x00FD,
    rtNumber = 0x0203,
    rtLabel = 0x0204,
    rtBoolErr = 0x0205,
    rtString = 0x0207,
    rtRk = 0x027E,
    rtFormat = 0x041E,
    rtBof = 0x0809,
};

enum TFormulaResult : quint8 { frText, frBoolean, frError, frEmpty };

constexpr quint16 kBiff8Version = 0x0600;
constexpr quint8 kWorksheet = 0;
constexpr quint16 kResultIsNoNumber = 0xFFFF;

/// What the workbook keeps for all of its sheets.
struct TWorkbookGlobals {
    QStringList SheetNames;
    std::vector<quint32> SheetOffsets;
    TSpilledTexts Strings;
    TWorkbookNumberFormats Formats;
};

void ReadSheetEntry(TBiffStream& stream, TWorkbookGlobals& globals) {
    const auto offset = stream.Read<quint32>();
    stream.Skip(1); // visibility
    // Names and offsets are parallel lists: a sheet of another kind enters neither, so that an
    // index from IndexOfSheet fits both.
    if (stream.Read<quint8>() != kWorksheet)
        return;
    globals.SheetOffsets.push_back(offset);
    globals.SheetNames << stream.ReadString(stream.Read<quint8>());
}

void ReadSharedStrings(TBiffStream& stream, TSpilledTexts& strings) {
    stream.Skip(4); // how often they are used
    // A count larger than the data ends with the data; EmitSharedString refuses indexes past what
    // was read.
    for (auto count = stream.Read<quint32>(); count > 0 && stream.Remaining() > 0; --count)
        strings.Append(stream.ReadString(stream.Read<quint16>()));
}

TWorkbookGlobals ReadGlobals(const QString& fileName) {
    TBiffStream stream(fileName);
    // Excel 5 and 95 open with the same record number, so the version must be checked too.
    if (stream.NextRecord() != rtBof || stream.Read<quint16>() != kBiff8Version)
        throw EError("The workbook is older than Excel 97; save it in a newer format");

    TWorkbookGlobals globals;
    for (;;) {
        switch (stream.NextRecord()) {
        case rtEof: return globals;
        case rtFilePass: FailAsEncryptedWorkbook();
        case rtBoundSheet: ReadSheetEntry(stream, globals); break;
        case rtSst: ReadSharedStrings(stream, globals.Strings); break;
        case rtDateMode: globals.Formats.SetUses1904(stream.Read<quint16>() != 0); break;
        // The format id follows the two-byte font index. Cells name a style by the position of its
        // XF record, so each one must be added, in file order.
        case rtXf: globals.Formats.AddCellStyle(NumberAt<quint16>(stream.Take(4), 2)); break;
        case rtFormat: {
            const auto formatId = stream.Read<quint16>();
            globals.Formats.DefineFormat(formatId, stream.ReadString(stream.Read<quint16>()));
            break;
        }
        }
    }
}

/// The short form of a number: 30 bits of an integer or of a double, optionally in hundredths.
double RkNumber(qint32 rk) {
    // Bit 1 marks an integer and bit 0 hundredths: 4939 is 1234 * 4 + 3, so it gives 1234 / 100 =
    // 12.34. The shift keeps the sign. Without bit 1, the upper 30 bits are those of a double
    // whose lower 34 are zero: 0x3FF00000 gives 1.0.
    const double number = rk & 2 ? rk >> 2 : std::bit_cast<double>(static_cast<quint64>(rk & ~3) << 32);
    return rk & 1 ? number / 100 : number;
}

/// The cells of a sheet in the order of their records.
class TStoredCells : public ISheetCells {
public:
    TStoredCells(const QString& fileName, std::shared_ptr<const TWorkbookGlobals> globals, qint64 offset)
        : stream_(fileName, offset), globals_(std::move(globals)) {
        if (stream_.NextRecord() != rtBof)
            FailAsDamagedSource();
    }

    bool Read(TSheetCell& cell) override {
        // One record may hold several cells or none, so records are read until a cell is queued or
        // the sheet's own end brings the depth to 0.
        while (ready_.empty() && depth_ > 0) {
            // A chart on the sheet is a nested part, with cells of its own.
            const quint16 type = stream_.NextRecord();
            // The chart's start record raises the depth to 2, which hides its records; its end
            // record restores 1 and reaches ReadRecord, which ignores it.
            depth_ += (type == rtBof) - (type == rtEof);
            if (depth_ == 1)
                ReadRecord(type);
        }
        if (ready_.empty())
            return false;
        cell = std::move(ready_.front());
        ready_.pop_front();
        return true;
    }

private:
    void ReadRecord(quint16 type) {
        switch (type) {
        case rtNumber: ReadPlace(); return EmitNumber(stream_.Read<double>());
        case rtRk: ReadPlace(); return EmitNumber(RkNumber(stream_.Read<qint32>()));
        case rtMulRk: ReadPlace(); return ReadNumberRun();
        case rtLabelSst: ReadPlace(); return EmitSharedString(stream_.Read<quint32>());
        case rtBoolErr: ReadPlace(); return ReadBooleanOrError();
        case rtFormula: ReadPlace(); return ReadFormulaResult();
        case rtLabel:
        case rtRichString: ReadPlace(); [[fallthrough]];
        case rtString: return Emit(stream_.ReadString(stream_.Read<quint16>())); // alone, the last formula's result
        }
    }

    void ReadPlace() {
        row_ = stream_.Read<quint16>();
        column_ = stream_.Read<quint16>();
        style_ = stream_.Read<quint16>();
    }

    void ReadNumberRun() {
        constexpr qsizetype kStyleAndNumberSize = 6;
        EmitNumber(RkNumber(stream_.Read<qint32>()));
        // The record closes with the last column's number, two bytes, too few for another cell. A
        // run of three has 14 bytes left here, then 8, then 2.
        while (stream_.Remaining() >= kStyleAndNumberSize) {
            ++column_;
            style_ = stream_.Read<quint16>();
            EmitNumber(RkNumber(stream_.Read<qint32>()));
        }
    }

    void ReadBooleanOrError() {
        // For an error this byte is its code, and the flag after it makes the cell NULL.
        const bool value = stream_.Read<quint8>() != 0;
        Emit(stream_.Read<quint8>() != 0 ? TValue() : TValue(value));
    }

    void ReadFormulaResult() {
        const QByteArrayView result = stream_.Take(sizeof(double));
        // 0xFFFF in the top two bytes would be a NaN, so it marks a result of another kind, named
        // in byte 0. For text nothing is emitted yet: it comes in a later rtString record, which
        // has no place of its own and takes the one left here. An empty result gives no cell.
        if (NumberAt<quint16>(result, 6) != kResultIsNoNumber)
            EmitNumber(NumberAt<double>(result));
        else if (result[0] == frBoolean)
            Emit(result[2] != 0);
        else if (result[0] == frError)
            Emit({});
    }

    void EmitSharedString(size_t index) {
        if (index >= globals_->Strings.Size())
            FailAsDamagedSource();
        Emit(globals_->Strings.At(index));
    }

    void EmitNumber(double number) { Emit(globals_->Formats.CellValue(number, style_)); }
    void Emit(TValue value) { ready_.push_back({row_, column_, std::move(value)}); }

    TBiffStream stream_;
    std::shared_ptr<const TWorkbookGlobals> globals_;
    int depth_ = 1;
    quint16 row_ = 0;
    quint16 column_ = 0;
    quint16 style_ = 0;
    std::deque<TSheetCell> ready_;
};

/// For the writers that store cells in the order in which they were set, whatever their rows.
class TSortedCells : public ISheetCells {
public:
    // All cells are moved into memory here, so the source need not outlive the constructor. The
    // sort is stable: of two cells for one place, the later still comes last and wins in
    // TDocImportSheet::ReadRecord.
    explicit TSortedCells(ISheetCells& unsorted) {
        for (TSheetCell cell; unsorted.Read(cell);)
            cells_.push_back(std::move(cell));
        std::ranges::stable_sort(cells_, {}, &TSheetCell::Row);
    }

    bool Read(TSheetCell& cell) override {
        if (next_ == cells_.size())
            return false;
        cell = std::move(cells_[next_++]);
        return true;
    }

private:
    std::vector<TSheetCell> cells_;
    size_t next_ = 0;
};

bool IsInRowOrder(ISheetCells&& cells) {
    int lastRow = 0;
    for (TSheetCell cell; cells.Read(cell); lastRow = cell.Row) {
        if (cell.Row < lastRow)
            return false;
    }
    return true;
}

} // namespace

QStringList ListXlsSheets(const QString& fileName) {
    return ReadGlobals(fileName).SheetNames;
}

std::unique_ptr<ISheetCells> OpenXlsSheet(const QString& fileName, const QString& sheetName) {
    // Shared, because the cells returned go on using the globals after this function ends.
    const auto globals = std::make_shared<const TWorkbookGlobals>(ReadGlobals(fileName));
    const qint64 offset = globals->SheetOffsets[IndexOfSheet(globals->SheetNames, sheetName)];
    // The check uses up its cells, so the sheet is opened anew for the import.
    const bool isInOrder = IsInRowOrder(TStoredCells(fileName, globals, offset));
    auto cells = std::make_unique<TStoredCells>(fileName, globals, offset);
    if (isInOrder)
        return cells;
    return std::make_unique<TSortedCells>(*cells);
}

} // namespace morvane
