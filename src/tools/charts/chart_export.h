/// Writes a chart as a picture or document file in one of nine formats, at a given size in pixels.
#pragma once

#include <QString>

#include <vector>

class QChart;
class QPainter;

namespace morvane {

/// The codes of the formats, as the export wizard numbers them.
enum TChartFormat { cfMetafile, cfBitmap, cfPdf, cfVml, cfJpeg, cfPng, cfGif, cfPcx, cfEps };

struct TChartFormatInfo {
    const char* Caption;
    TChartFormat Code;
    const char* Extension;
    const char* FilterKey;
    const char* FilterName;
    const char* Pattern;
};

/// In the order of the wizard's radio items.
const std::vector<TChartFormatInfo>& ChartFormats();
/// Any other code counts as a bitmap.
const TChartFormatInfo& ChartFormat(int code);
/// The save dialog's filter: the format's entry, then all files.
QString ChartFormatFilter(int code);

/// Draws the chart on the painter at that size and puts it back as it was.
void PaintChart(QChart& chart, QPainter& painter, int width, int height);
/// Raises, naming the file, when it cannot be written or the size is empty.
void ExportChart(QChart& chart, int formatCode, int width, int height, const QString& path);

} // namespace morvane
