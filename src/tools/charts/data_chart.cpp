#include "tools/charts/data_chart.h"

#include "core/localization/localizer.h"
#include "platform/data/dataset.h"

#include <QAbstractAxis>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QPieSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace morvane {
namespace {

/// The rows as read once: a label and one number per value field.
struct TChartRows {
    QStringList Labels;
    std::vector<std::vector<double>> Values;
};

TChartRows ReadRows(TDataSet& data, const QStringList& valueFields, const QString& labelsField) {
    TChartRows rows;
    rows.Values.resize(size_t(valueFields.size()));
    std::vector<int> columns;
    for (const QString& name : valueFields)
        columns.push_back(data.FieldByName(name).Index());
    const int labels = labelsField.isEmpty() ? -1 : data.FieldByName(labelsField).Index();
    for (data.First(); !data.Eof(); data.Next()) {
        rows.Labels << (labels >= 0 ? data.Value(labels).ToText() : QString::number(rows.Labels.size() + 1));
        for (size_t index = 0; index < columns.size(); ++index) {
            const TValue& value = data.Value(columns[index]);
            rows.Values[index].push_back(value.IsNull() ? 0 : value.ToText().toDouble());
        }
    }
    return rows;
}

QColor PointColor(int index) {
    return QColor::fromHsv(index * 47 % 360, 170, 220);
}

/// Several pies stand side by side.
void AddPie(QChart& chart, const QString& name, const TChartRows& rows, const std::vector<double>& values,
            const TChartSettings& settings, int place, int count) {
    auto* pie = new QPieSeries(&chart);
    pie->setName(name);
    pie->setHorizontalPosition((place + 0.5) / count);
    // Labels stand outside the slices, and Qt cuts a label short where the pie leaves it no room.
    pie->setPieSize((settings.ShowMarks ? 0.35 : 0.7) / count + 0.1);
    for (size_t index = 0; index < values.size(); ++index) {
        QPieSlice* slice = pie->append(rows.Labels.value(int(index)), values[index]);
        slice->setLabelVisible(settings.ShowMarks);
        if (settings.ColorEachPoint)
            slice->setBrush(PointColor(int(index)));
    }
    chart.addSeries(pie);
}

QXYSeries* MakeXYSeries(QChart& chart, int kind) {
    if (kind == skPoint)
        return new QScatterSeries(&chart);
    return new QLineSeries(&chart);
}

} // namespace

QStringList SeriesKindCaptions() {
    return {LookupLangString("langBar", "Bar"),   LookupLangString("langLine", "Line"),
            LookupLangString("langArea", "Area"), LookupLangString("langPoint", "Point"),
            LookupLangString("langPie", "Pie"),   LookupLangString("langFastLine", "Fast Line")};
}

void RebuildChart(QChart& chart, TDataSet& data, const QStringList& valueFields, const TChartSettings& settings) {
    chart.removeAllSeries();
    // The axes stay with the chart: taking them out leaves their drawings behind.
    QBarCategoryAxis* categories = nullptr;
    QValueAxis* values = nullptr;
    for (QAbstractAxis* axis : chart.axes()) {
        if (auto* found = qobject_cast<QBarCategoryAxis*>(axis))
            categories = found;
        else if (auto* number = qobject_cast<QValueAxis*>(axis))
            values = number;
    }
    if (!categories) {
        categories = new QBarCategoryAxis(&chart);
        chart.addAxis(categories, Qt::AlignBottom);
    }
    if (!values) {
        values = new QValueAxis(&chart);
        chart.addAxis(values, Qt::AlignLeft);
    }
    categories->clear();
    categories->setVisible(false);
    values->setVisible(false);
    chart.setTitle(settings.HeaderTitle);
    chart.legend()->setVisible(settings.LegendVisible);
    if (valueFields.isEmpty() || !data.Active())
        return;
    const TChartRows rows = ReadRows(data, valueFields, settings.LabelsField);
    const int kind = settings.SeriesKind >= skBar && settings.SeriesKind <= skFastLine ? settings.SeriesKind : skBar;
    if (kind == skPie) {
        for (int index = 0; index < valueFields.size(); ++index)
            AddPie(chart, valueFields[index], rows, rows.Values[size_t(index)], settings, index,
                   int(valueFields.size()));
        return;
    }
    categories->append(rows.Labels);
    if (kind == skBar) {
        // Each point in a colour of its own needs a set per point, stacked so that the empty places take no room.
        // With several fields the bars keep one colour per field, so that the fields stay apart.
        const bool eachPoint = settings.ColorEachPoint && valueFields.size() == 1;
        QAbstractBarSeries* bars =
            eachPoint ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries(&chart)) : new QBarSeries(&chart);
        const auto addSet = [bars](const QString& name, const QColor& colour) {
            auto* set = new QBarSet(name, bars);
            // A gradient across each bar, from a lighter shade of the set's colour.
            QLinearGradient gradient(0, 0, 1, 0);
            gradient.setCoordinateMode(QGradient::ObjectMode);
            gradient.setColorAt(0, colour.lighter(140));
            gradient.setColorAt(1, colour.darker(115));
            set->setBrush(gradient);
            set->setBorderColor(colour.darker(130));
            bars->append(set);
            return set;
        };
        if (eachPoint) {
            const std::vector<double>& numbers = rows.Values.front();
            for (size_t point = 0; point < numbers.size(); ++point) {
                QBarSet* set = addSet(rows.Labels.value(int(point)), PointColor(int(point)));
                for (size_t place = 0; place < numbers.size(); ++place)
                    *set << (place == point ? numbers[point] : 0);
            }
        } else {
            for (int index = 0; index < valueFields.size(); ++index) {
                QBarSet* set = addSet(valueFields[index], PointColor(index * 3));
                for (const double value : rows.Values[size_t(index)])
                    *set << value;
            }
        }
        bars->setLabelsVisible(settings.ShowMarks);
        // A label inside a short bar does not fit, and light text is lost on a light bar: the labels stand above
        // the bars, in the colour of the legend's text.
        bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        for (QBarSet* set : bars->barSets())
            set->setLabelColor(chart.legend()->labelColor());
        chart.addSeries(bars);
        bars->attachAxis(categories);
        bars->attachAxis(values);
        double highest = 0;
        for (const auto& numbers : rows.Values)
            for (const double value : numbers)
                highest = std::max(highest, value);
        // Room above the highest bar for its label.
        values->setRange(0, highest > 0 ? highest * 1.1 : 1);
        values->applyNiceNumbers();
    } else {
        double lowest = 0, highest = 0;
        for (int index = 0; index < valueFields.size(); ++index) {
            QXYSeries* line = MakeXYSeries(chart, kind);
            line->setName(valueFields[index]);
            const auto& numbers = rows.Values[size_t(index)];
            for (size_t point = 0; point < numbers.size(); ++point) {
                line->append(double(point), numbers[point]);
                lowest = std::min(lowest, numbers[point]);
                highest = std::max(highest, numbers[point]);
                if (settings.ColorEachPoint && kind == skPoint)
                    line->setPointConfiguration(int(point), QXYSeries::PointConfiguration::Color,
                                                PointColor(int(point)));
            }
            line->setPointLabelsVisible(settings.ShowMarks && kind != skFastLine);
            line->setPointLabelsFormat("@yPoint");
            QAbstractSeries* series = line;
            if (kind == skArea) {
                // Without a lower line the area stands on zero, and no labels of a base line appear.
                auto* area = new QAreaSeries(static_cast<QLineSeries*>(line));
                area->setName(valueFields[index]);
                area->setPointLabelsVisible(settings.ShowMarks);
                area->setPointLabelsFormat("@yPoint");
                series = area;
            }
            chart.addSeries(series);
            series->attachAxis(categories);
            series->attachAxis(values);
        }
        // Some room above and below, so that the marks of the highest and lowest points are not cut.
        const double room = (highest - lowest) * 0.05;
        values->setRange(lowest < 0 ? lowest - room : 0, highest == lowest ? lowest + 1 : highest + room);
        values->applyNiceNumbers();
        // Categories stand at whole numbers; the axis shows their labels there.
        categories->setRange(rows.Labels.value(0), rows.Labels.value(rows.Labels.size() - 1));
    }
    categories->setVisible(settings.ShowAxis);
    values->setVisible(settings.ShowAxis);
    categories->setTitleVisible(!settings.XAxisTitle.isEmpty());
    categories->setTitleText(settings.XAxisTitle);
    values->setTitleVisible(!settings.YAxisTitle.isEmpty());
    values->setTitleText(settings.YAxisTitle);
}

} // namespace morvane
