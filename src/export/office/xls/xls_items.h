/// What a sheet of an Excel 97-2003 workbook can carry besides its records. Rows and columns count from 1, and an item
/// that is not valid is left out.
#pragma once

#include "export/base/export_settings.h"
#include "export/options/xls_options.h"
#include "platform/data/value.h"

namespace morvane {

/// The last column of an Excel 97-2003 sheet, counted from 1.
inline constexpr int kXlsLastColumn = 256;

enum TxlsAggregate { aggNone, aggSum, aggAvg, aggMin, aggMax };

/// For the column that FieldName names.
struct TxlsFieldFormat : TxlsFormat {
    int Width = 0;
    TxlsAggregate Aggregate = aggNone;

    void SaveToIni(TDocIniFile& ini, const QString& section) const;
    void LoadFromIni(const TDocIniFile& ini, const QString& section);
};

enum TxlsCellType { ctBoolean, ctDateTime, ctNumeric, ctString };

/// Takes the place of whatever the export would write there.
struct TxlsCell {
    quint16 Col = 0;
    quint16 Row = 0;
    TxlsCellType CellType = ctString;
    /// One that does not convert to the type counts as false, the present moment or 0.
    TValue Value = {};
    TxlsFormat Format = {};
    QString DateTimeFormat = TLocale::System().ShortDateFormat + u' ' + TLocale::System().LongTimeFormat;
    QString NumericFormat = "###,###,#0.00";

    bool IsValid() const { return Col > 0 && Col <= 256 && Row > 0; }
};

struct TxlsMergedCells {
    quint16 FirstCol = 0, FirstRow = 0, LastCol = 0, LastRow = 0;

    /// Bounds given in reverse order are taken in order; a range reaches no further than column 256.
    bool IsValid() const {
        return FirstCol > 0 && FirstRow > 0 && LastCol > 0 && LastRow > 0 &&
               std::max(FirstCol, LastCol) <= kXlsLastColumn;
    }
};

enum TxlsHyperlinkStyle { hlsURL, hlsLocalFile };

struct TxlsHyperlink {
    quint16 Col = 0;
    quint16 Row = 0;
    QString Title = {};
    QString Target = {};
    QString ScreenTip = {};
    TxlsHyperlinkStyle Style = hlsURL;
    /// Without one, the sheet's HyperlinkFormat.
    std::optional<TxlsFormat> Format = {};

    bool IsValid() const { return Col > 0 && Col <= 256 && Row > 0 && !Title.isEmpty() && !Target.isEmpty(); }
};

struct TxlsNote {
    quint16 Col = 0;
    quint16 Row = 0;
    QStringList Lines = {};
    /// Without one, the sheet's NoteFormat.
    std::optional<TxlsNoteFormat> Format = {};

    bool IsValid() const { return Col > 0 && Col <= 255 && Row > 0 && !Lines.isEmpty(); }
};

enum TxlsRangeType { rtColumn, rtCustom };

struct TxlsDataRange {
    int Col1 = 0, Row1 = 0, Col2 = 0, Row2 = 0;
};

struct TxlsChartSeries {
    QString Title = {};
    QString DataColumn = {};
    TxlsColor Color = clrAqua;
    TxlsRangeType DataRangeType = rtColumn;
    TxlsDataRange DataRange = {};
};

enum TxlsChartPlacement { cpBottom, cpRight };
enum TxlsChartPositionType { cptAuto, cptCustom };

/// In cells.
struct TxlsChartPosition {
    TxlsChartPositionType PositionType = cptAuto;
    struct {
        TxlsChartPlacement Placement = cpBottom;
        int Left = 0, Top = 0, Width = 5, Height = 10;
    } AutoPosition;
    struct {
        int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    } CustomPosition;
};

enum TxlsChartStyle {
    xcsColumn,
    xcsColumn3d,
    xcsBar,
    xcsBar3d,
    xcsLine,
    xcsLineMark,
    xcsLine3d,
    xcsPie,
    xcsPie3d,
    xcsArea,
    xcsArea3d,
    xcsSurface,
    xcsSurface3d,
    xcsRadar,
    xcsRadarArea
};
enum TxlsChartLegendPlacement { clpBottom, clpCorner, clpTop, clpRight, clpLeft };

struct TxlsChart {
    QString Title = {};
    TxlsChartStyle Style = xcsColumn;
    std::vector<TxlsChartSeries> Series = {};
    QString CategoryLabelsColumn = {};
    TxlsRangeType CategoryLabelsType = rtColumn;
    TxlsDataRange CategoryLabels = {};
    bool AutoColor = true;
    bool ShowLegend = true;
    TxlsChartLegendPlacement LegendPlacement = clpRight;
    TxlsChartPosition Position = {};
};

/// A picture file, or pixels in memory: blue, green and red, the bottom row first, each row padded to four bytes.
struct TxlsGraphic {
    QString FileName = {};
    QByteArray Pixels = {};
    int Width = 0;
    int Height = 0;
};

/// The pictures of a workbook, which images show by name.
class TxlsPictures {
public:
    /// Raises for an empty name, and for one in use.
    void Add(const QString& name, const TxlsGraphic& graphic);
    /// Gives it the first free name of the form "Picture_0".
    QString Add(const TxlsGraphic& graphic);
    /// Names ignore case.
    const TxlsGraphic* Find(const QString& name) const;

private:
    QHash<QString, TxlsGraphic> pictures_;
};

/// Its column and row count from 0.
struct TxlsImage {
    QString PictureName = {};
    int Col = 0;
    int Row = 0;
    QString Title = {};
    /// In percent.
    int Zoom = 100;
};

/// The writer has these for the sheet that it makes by itself, and so has each sheet that it is given.
struct TxlsSheetLayout {
    TXLSOptions Options;
    std::vector<TxlsFieldFormat> FieldFormats;
    TxlsFormats StripStyles;
    TStripType StripType = stNone;
    std::vector<TxlsCell> Cells;
    std::vector<TxlsMergedCells> MergedCells;
    std::vector<TxlsHyperlink> Hyperlinks;
    std::vector<TxlsNote> Notes;
    std::vector<TxlsChart> Charts;
    std::vector<TxlsImage> Images;
    TxlsGraphic Background;
    /// How many lines of the header and footer are written; 0 for all.
    quint16 HeaderRows = 0;
    quint16 FooterRows = 0;
    /// From 0.
    quint8 StartDataCol = 0;
    /// Each change of this column's text ends a group with a row of aggregates.
    QString SubAggControlColumn;
};

struct TxlsSheet : TExportDataSettings, TxlsSheetLayout {
    TxlsSheet() { OnlyVisibleFields = true; }

    /// Empty gives "Sheet" and a number.
    QString Title;
    bool Exported = true;
    /// In points, and in characters.
    double DefRowHeight = 12.75;
    int DefColWidth = 8;
    int Tag = 0;
};

} // namespace morvane
