/*
 * Writes one chart as a BIFF substream, from its Bof to its Eof. TChartWriter's methods append
 * straight to the shared out_, so the order of calls in Write is the order of records in the file.
 * Begin and End records nest like brackets; BeginText leaves its block open, and its caller must
 * add the End. The context supplies the sheet's index, columns and data rows, from which the
 * series' cell references are made.
 */
#include "export/office/xls/xls_drawing.h"

namespace morvane {
namespace {

using enum TBiff;

// The value itself goes into the first byte of an Ai record, so the order of these names is part
// of the file format.
enum TSeriesPart { kTitle, kValues, kCategories, kBubbles };
constexpr int kAutomaticText = 77, kAutomaticBackground = 78;

// The record that gives the chart its type, with its body as 16-bit words. AddPlot writes both as
// they stand.
struct TChartKind {
    TBiff record;
    std::vector<int> words;
    // Adds a Chart3d record after the type record.
    bool solid = false;
};

// Columns and bars share the Bar record and differ in its last word: 0 for columns, 1 for bars. So
// xcsBar3d gives Bar with 0, 150, 1 and the solid flag.
TChartKind KindOf(TxlsChartStyle style) {
    switch (style) {
    case xcsColumn:
    case xcsColumn3d: return {Bar, {0, 150, 0}, style == xcsColumn3d};
    case xcsBar:
    case xcsBar3d: return {Bar, {0, 150, 1}, style == xcsBar3d};
    case xcsPie:
    case xcsPie3d: return {Pie, {0, 0, 1}, style == xcsPie3d};
    case xcsArea:
    case xcsArea3d: return {Area, {0}, style == xcsArea3d};
    case xcsSurface:
    case xcsSurface3d: return {Surface, {0}, style == xcsSurface3d};
    case xcsRadar: return {Radar, {0, 0}};
    case xcsRadarArea: return {RadarArea, {0, 0}};
    // Any style not listed above is drawn as a line chart.
    default: return {Line, {0}, style == xcsLine3d};
    }
}

// Keeps references, not copies, so the chart, the context and the output must outlive it.
class TChartWriter {
public:
    TChartWriter(TBiffRecords& out, const TxlsChart& chart, const TxlsDrawingContext& context)
        : out_(out), chart_(chart), context_(context) {}

    void Write() {
        AddPageSetup();
        // This Begin stays open around the series, the plot and the title; the End just before
        // Dimensions closes it.
        out_.Add(Chart, TByteBuilder().U32(0x0000F000, 0, 0x00EFFFE8, 0x00B27FD0)).Add(Begin);
        out_.Words(Scl, 1, 1).Add(PlotGrowth, TByteBuilder().U32(0x00010000, 0x00010000)).Words(Frame, 0, 2).Add(Begin);
        AddLine(0, 0xFFFF, 9, kAutomaticText);
        AddArea(0xFFFFFF, 0, 1, kAutomaticBackground, kAutomaticText);
        out_.Add(End);
        for (size_t i = 0; i < chart_.Series.size(); ++i)
            AddSeries(int(i), chart_.Series[i]);

        out_.Add(ShtProps, TByteBuilder().U16(10).U8(0, 0));
        // The first number is the kind of default text, the second the font to use for it.
        for (const auto& [kind, font] : {std::pair{2, 7}, {3, 6}}) {
            out_.Words(DefaultText, kind);
            BeginText(2, {}, font);
            out_.Add(End);
        }
        AddPlot();
        // Without a title the whole text block is left out, not written empty. ObjectLink must
        // stand inside the block, before its End, to tie the text to the chart.
        if (!chart_.Title.isEmpty()) {
            BeginText(2, {52, 22}, 5);
            AddSeriesText(chart_.Title);
            out_.Words(ObjectLink, 1, 0, 0).Add(End);
        }
        out_.Add(End).Add(Dimensions, TByteBuilder().U32(0, 13).U16(0, 1, 0));
        out_.Words(SiIndex, 1).Words(SiIndex, 2).Words(SiIndex, 3).Add(Eof);
    }

private:
    void AddPageSetup() {
        out_.Bof(TBiffSubstream::Chart).Add(Header).Add(Footer).Words(HCenter, 0).Words(VCenter, 0);
        out_.Add(Setup, TByteBuilder().U16(0, 18, 1, 1, 1, 0x003B, 0, 2208).Put(0.0).Put(0.0).U16(1))
            .Words(PrintSize, 3);
        for (const auto& [height, basis] : {std::pair{240, 0}, {200, 1}, {200, 0}})
            out_.Words(Fbi, 0x1635, 0x111C, height, basis, 0);
        out_.Words(Protect, 0).Words(Units, 0);
    }

    void AddLine(TColor color, int weight, int flags, int colorIndex) {
        out_.Add(LineFormat, TByteBuilder().U32(color).U16(0, weight, flags, colorIndex));
    }

    void AddArea(TColor foreground, TColor background, int flags, int foregroundIndex, int backgroundIndex) {
        out_.Add(AreaFormat,
                 TByteBuilder().U32(foreground, background).U16(1, flags, foregroundIndex, backgroundIndex));
    }

    // An empty QSize is -1 by -1 in Qt, so callers that pass {} for the size get 0 by 0 here.
    void AddPosition(int firstMode, int secondMode, QPoint corner, QSize size) {
        out_.Add(Pos, TByteBuilder()
                          .U16(firstMode, secondMode)
                          .U32(corner.x(), corner.y(), std::max(size.width(), 0), std::max(size.height(), 0)));
    }

    // Without a formula the record has type 1 and a length of 0. With one it has type 2 and the
    // formula's bytes, which are 11 for a Reference: one byte and five words.
    void AddSource(TSeriesPart part, const QByteArray& formula = {}) {
        out_.Add(Ai, TByteBuilder().U8(part, formula.isEmpty() ? 1 : 2).U16(0, 0, formula.size()).Raw(formula));
    }

    void AddSeriesText(const QString& text) { out_.Add(SeriesText, TByteBuilder().U16(0).Raw(ShortBiffString(text))); }

    // Opens a text block and leaves it open, so that the caller can add a text or a link before
    // its own End.
    void BeginText(int mode, QSize size, std::optional<int> font) {
        out_.Add(Text,
                 TByteBuilder().U8(2, 2).U16(1).U32(0, 1643, 82, 714, 397).U16(0x0081, kAutomaticText, 0x3D20, 0));
        out_.Add(Begin);
        AddPosition(mode, mode, {}, size);
        // A font that the workbook lacks is replaced by font 0. With no font given, as for the
        // legend, there is no FontX record at all.
        if (font)
            out_.Words(FontX, context_.Formats.HasFont(*font) ? *font : 0);
        AddSource(kTitle);
    }

    /// A column that was not exported gives an area that lies nowhere.
    QByteArray Reference(TxlsRangeType type, const QString& columnName, TxlsDataRange range) const {
        constexpr int kAreaOnSheet = 0x3B;
        if (type == rtColumn) {
            const int column = context_.Columns.IndexOfName(columnName);
            // IndexOfName counts from 0 and a TxlsDataRange from 1, hence the 1 added here and to
            // the rows. With StartDataCol 0, the third column and data rows 1 to 10, the range is
            // column 3, rows 2 to 11.
            const int col = context_.Sheet.StartDataCol + column + 1;
            const auto& [first, last] = context_.Extent.DataRows;
            // DataRows begins as -1, so a sheet to which no data row was written takes the default
            // range too.
            range = column < 0 || first < 0 ? TxlsDataRange() : TxlsDataRange{col, first + 1, col, last + 1};
        }
        // The record counts from 0, so 1 is taken off again, and both rows go before both columns.
        return TByteBuilder()
            .U8(kAreaOnSheet)
            .U16(context_.SheetIndex, range.Row1 - 1, range.Row2 - 1, range.Col1 - 1, range.Col2 - 1);
    }

    // Writes the four sources of a series in the order of TSeriesPart. The categories belong to
    // the chart, so every series repeats the same reference.
    void AddSeries(int index, const TxlsChartSeries& series) {
        out_.Words(Series, 1, 1, 13, 13, 1, 0).Add(Begin);
        AddSource(kTitle);
        if (!series.Title.isEmpty())
            AddSeriesText(series.Title);
        AddSource(kValues, Reference(series.DataRangeType, series.DataColumn, series.DataRange));
        AddSource(kCategories,
                  Reference(chart_.CategoryLabelsType, chart_.CategoryLabelsColumn, chart_.CategoryLabels));
        AddSource(kBubbles);
        out_.Words(DataFormat, 0xFFFF, index, index, 0).Add(Begin).Words(BarShape, 0);
        // With AutoColor no formats are written and the reader picks the colors. Otherwise the
        // series' color is given by its palette index; the RGB values beside it are the same for
        // every series.
        if (!chart_.AutoColor) {
            AddLine(0, 0, 0, 8);
            AddArea(0xA0A0A0, 0x909090, 0, XLSColorToBiffIndex(series.Color), 8);
        }
        out_.Add(End).Words(SerToCrt, 0).Add(End);
    }

    // Axis 0 carries the categories and axis 1 the values. Both use the same tick record, so a
    // change to it shows on both.
    void AddAxes() {
        const QByteArray ticks = TByteBuilder().U8(2, 0, 3, 1).Zeros(20).U16(0x0023, kAutomaticText, 0);
        out_.Add(Axis, TByteBuilder().U16(0).Zeros(16)).Add(Begin).Words(CatSerRange, 1, 1, 1, 1);
        out_.Words(AxcExt, 0, 0, 1, 0, 1, 0, 0, 0, 0x00EF).Add(Tick, ticks).Add(End);
        out_.Add(Axis, TByteBuilder().U16(1).Zeros(16))
            .Add(Begin)
            .Add(ValueRange, TByteBuilder().Zeros(40).U16(0x001F));
        out_.Add(Tick, ticks).Words(AxisLineFormat, 1);
        AddLine(0, 0xFFFF, 9, kAutomaticText);
        out_.Add(End);
    }

    void AddLegend() {
        out_.Add(Legend, TByteBuilder().U32(3239, 1947, 710, 333).U8(chart_.LegendPlacement, 1).U16(0x001F)).Add(Begin);
        AddPosition(5, 2, {3239, 1947}, {});
        BeginText(0, {}, {});
        // The first End closes the text block that BeginText opened, the second the legend.
        out_.Add(End).Add(End);
    }

    void AddPlot() {
        out_.Words(AxesUsed, 1).Add(AxisParent, TByteBuilder().U16(0).U32(490, 895, 2606, 2456)).Add(Begin);
        AddPosition(2, 2, {129, 719}, {2968, 3105});
        AddAxes();
        out_.Add(PlotArea).Words(Frame, 0, 3).Add(Begin);
        AddLine(clGray, 0, 0, 23);
        AddArea(clSilver, 0, 0, 22, 79);
        out_.Add(End);

        const TChartKind kind = KindOf(chart_.Style);
        TByteBuilder words;
        for (const int word : kind.words)
            words.U16(word);
        // The word after the zeros is 1 for a pie and 0 for the other kinds. The type record has
        // to stand inside this block, with Chart3d and the legend after it.
        out_.Add(ChartFormat, TByteBuilder().Zeros(16).U16(kind.record == Pie, 0)).Add(Begin).Add(kind.record, words);
        if (kind.solid)
            out_.Words(Chart3d, 20, 15, 30, 100, 100, 150, 0x0015);
        if (chart_.ShowLegend)
            AddLegend();
        // Closes the chart format and then the axis parent, which was opened at the top of this
        // method.
        out_.Add(End).Add(End);
    }

    TBiffRecords& out_;
    const TxlsChart& chart_;
    const TxlsDrawingContext& context_;
};

} // namespace

void AddChartSubstream(TBiffRecords& out, const TxlsChart& chart, const TxlsDrawingContext& context) {
    TChartWriter(out, chart, context).Write();
}

} // namespace morvane
