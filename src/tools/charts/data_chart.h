/// Fills a chart from the rows of a dataset: one series for each chosen numeric field, labels from another field.
#pragma once

#include <QString>
#include <QStringList>

class QChart;

namespace morvane {

class TDataSet;

/// The order of the "Chart type" list.
enum TSeriesKind { skBar, skLine, skArea, skPoint, skPie, skFastLine };

struct TChartSettings {
    int SeriesKind = skBar;
    /// Empty for none.
    QString LabelsField;
    bool ShowAxis = true;
    bool ShowMarks = true;
    bool LegendVisible = true;
    bool ColorEachPoint = true;
    QString HeaderTitle;
    QString XAxisTitle;
    QString YAxisTitle;
    /// How a NULL label shows, as in the data grid.
    QString NullText = "NULL";
};

/// The captions of the series kinds, by index.
QStringList SeriesKindCaptions();

/// Removes every series and axis, then adds one series per value field, read from the dataset's rows.
void RebuildChart(QChart& chart, TDataSet& data, const QStringList& valueFields, const TChartSettings& settings);

} // namespace morvane
