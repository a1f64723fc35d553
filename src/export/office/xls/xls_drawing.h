/// The shapes that float over the sheets of a workbook: notes, images and charts.
#pragma once

#include "export/base/export_columns.h"
#include "export/office/xls/xls_format_table.h"
#include "export/office/xls/xls_pictures.h"

#include <QRect>
#include <map>

namespace morvane {

/// What has been written to a sheet. Rows and columns count from 0.
struct TxlsSheetExtent {
    /// x is the column.
    QRect Cells;
    /// The first and the last.
    std::pair<int, int> DataRows{-1, -1};
    /// In digits, and in twips; only those that differ from the sheet's defaults.
    std::map<int, double> ColumnWidths;
    std::map<int, int> RowHeights;
};

struct TxlsDrawingContext {
    const TxlsSheet& Sheet;
    int SheetIndex;
    const TDocExportColumns& Columns;
    const TxlsSheetExtent& Extent;
    TxlsFormatTable& Formats;
};

/// The unit of column widths, in pixels.
int XlsDigitWidth();

class TxlsDrawingGroup {
public:
    explicit TxlsDrawingGroup(const TxlsPictures& pictures) : pictures_(pictures) {}

    /// Nothing for a sheet without shapes. An image without a usable picture is left out.
    void AddSheetDrawing(TBiffRecords& out, const TxlsDrawingContext& context);
    bool HasCharts() const { return hasCharts_; }
    /// The workbook's part, with the pictures that images have used.
    void Save(TBiffRecords& out) const;

private:
    struct TStoredPicture {
        const TxlsGraphic* graphic;
        TxlsBlip blip;
        int references = 0;
    };

    /// Counts from 1; 0 when there is no usable picture of that name.
    int UsePicture(const QString& name);

    const TxlsPictures& pictures_;
    std::vector<TStoredPicture> store_;
    int shapeCount_ = 0;
    bool hasCharts_ = false;
};

/// The substream that follows a chart's shape.
void AddChartSubstream(TBiffRecords& out, const TxlsChart& chart, const TxlsDrawingContext& context);

} // namespace morvane
