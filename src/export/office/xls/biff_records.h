/// The records that an Excel 97-2003 workbook is a sequence of.
#pragma once

#include "platform/data/byte_builder.h"
#include "platform/errors.h"
#include "platform/text/packed_texts.h"

#include <QStringList>

class QIODevice;

namespace morvane {

class ExlsFileError : public EError {
public:
    using EError::EError;
};

enum class TBiff : quint16 {
    Formula = 0x0006,
    Eof = 0x000A,
    CalcCount = 0x000C,
    CalcMode = 0x000D,
    Precision = 0x000E,
    RefMode = 0x000F,
    Delta = 0x0010,
    Iteration = 0x0011,
    Protect = 0x0012,
    Password = 0x0013,
    Header = 0x0014,
    Footer = 0x0015,
    ExternSheet = 0x0017,
    WindowProtect = 0x0019,
    Note = 0x001C,
    Selection = 0x001D,
    DateMode = 0x0022,
    PrintHeaders = 0x002A,
    PrintGridLines = 0x002B,
    Font = 0x0031,
    PrintSize = 0x0033,
    Continue = 0x003C,
    Window1 = 0x003D,
    Backup = 0x0040,
    CodePage = 0x0042,
    DefColWidth = 0x0055,
    WriteAccess = 0x005C,
    Obj = 0x005D,
    SaveRecalc = 0x005F,
    ColInfo = 0x007D,
    Guts = 0x0080,
    WsBool = 0x0081,
    GridSet = 0x0082,
    HCenter = 0x0083,
    VCenter = 0x0084,
    BoundSheet = 0x0085,
    Country = 0x008C,
    HideObj = 0x008D,
    Palette = 0x0092,
    FnGroupCount = 0x009C,
    Scl = 0x00A0,
    Setup = 0x00A1,
    BookBool = 0x00DA,
    XF = 0x00E0,
    MergedCells = 0x00E5,
    Bitmap = 0x00E9,
    DrawingGroup = 0x00EB,
    Drawing = 0x00EC,
    Sst = 0x00FC,
    LabelSst = 0x00FD,
    Dsf = 0x0161,
    SupBook = 0x01AE,
    Prot4Rev = 0x01AF,
    Txo = 0x01B6,
    RefreshAll = 0x01B7,
    HLink = 0x01B8,
    Prot4RevPass = 0x01BC,
    Dimensions = 0x0200,
    Blank = 0x0201,
    Number = 0x0203,
    BoolErr = 0x0205,
    DefaultRowHeight = 0x0225,
    Window2 = 0x023E,
    Style = 0x0293,
    Format = 0x041E,
    HLinkTooltip = 0x0800,
    Bof = 0x0809,

    // Of charts.
    Units = 0x1001,
    Chart = 0x1002,
    Series = 0x1003,
    DataFormat = 0x1006,
    LineFormat = 0x1007,
    AreaFormat = 0x100A,
    SeriesText = 0x100D,
    ChartFormat = 0x1014,
    Legend = 0x1015,
    Bar = 0x1017,
    Line = 0x1018,
    Pie = 0x1019,
    Area = 0x101A,
    Axis = 0x101D,
    Tick = 0x101E,
    ValueRange = 0x101F,
    CatSerRange = 0x1020,
    AxisLineFormat = 0x1021,
    DefaultText = 0x1024,
    Text = 0x1025,
    FontX = 0x1026,
    ObjectLink = 0x1027,
    Frame = 0x1032,
    Begin = 0x1033,
    End = 0x1034,
    PlotArea = 0x1035,
    Chart3d = 0x103A,
    Radar = 0x103E,
    Surface = 0x103F,
    RadarArea = 0x1040,
    AxisParent = 0x1041,
    ShtProps = 0x1044,
    SerToCrt = 0x1045,
    AxesUsed = 0x1046,
    Pos = 0x104F,
    Ai = 0x1051,
    BarShape = 0x105F,
    Fbi = 0x1060,
    AxcExt = 0x1062,
    PlotGrowth = 0x1064,
    SiIndex = 0x1065
};

enum class TBiffSubstream : quint16 { Globals = 0x05, Worksheet = 0x10, Chart = 0x20 };

/// A run of records.
class TBiffRecords : public TByteBuilder {
public:
    static constexpr qsizetype kLongestData = 8220;

    /// Data that is too long for one record goes on in CONTINUE records.
    TBiffRecords& Add(TBiff opcode, QByteArrayView data = {});
    /// A record of 16-bit values.
    TBiffRecords& Words(TBiff opcode, auto... values) { return Add(opcode, TByteBuilder().U16(values...)); }
    TBiffRecords& Bof(TBiffSubstream kind);
};

/// A text of at most 255 characters behind a length of one byte.
QByteArray ShortBiffString(QStringView text);

/// The shared string table: every text of the workbook's cells, once.
class TsstStrings {
public:
    explicit TsstStrings(bool truncate) : truncate_(truncate) {}

    /// Line breaks become LF. A text over 32,767 characters is cut, or raises.
    quint32 AddString(const QString& text);
    void SaveToStream(QIODevice& stream) const;

private:
    bool truncate_;
    TUniqueTexts strings_;
    quint32 references_ = 0;
};

/// Writes a compound document whose one stream, "Workbook", is the parts one after the other.
void SaveWorkbookFile(const QString& fileName, std::initializer_list<QIODevice*> parts);

} // namespace morvane
