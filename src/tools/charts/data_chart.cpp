#include "tools/charts/data_chart.h"

#include "core/localization/localizer.h"
#include "platform/data/dataset.h"
#include "widgets/guard.h"

#include <cmath>
#include <limits>

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPointer>
#include <QScatterSeries>
#include <QSet>

namespace morvane {
namespace {

/// Points that take a colour each cycle through this many colours.
constexpr int kPaletteSize = 16;
/// Past this many points a series is drawn plainly: its marks would lie on each other, and each would cost Qt a
/// text item of its own; its points would be narrower than a pixel, and a colour each would only be noise.
constexpr int kMostDetailedPoints = 1000;

/// A NULL value: a point that is not there, which is not a point at zero.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

/// The rows as read once: a label and one number per value field.
struct TChartRows {
    QStringList Labels;
    std::vector<std::vector<double>> Values;
    int Count() const { return int(Labels.size()); }
};

TChartRows ReadRows(TDataSet& data, const QStringList& valueFields, const TChartSettings& settings) {
    TChartRows rows;
    rows.Values.resize(size_t(valueFields.size()));
    std::vector<int> columns;
    for (const QString& name : valueFields)
        columns.push_back(data.FieldByName(name).Index());
    const int labels = settings.LabelsField.isEmpty() ? -1 : data.FieldByName(settings.LabelsField).Index();
    for (data.First(); !data.Eof(); data.Next()) {
        if (labels < 0)
            rows.Labels << QString::number(rows.Labels.size() + 1);
        else if (const TValue& label = data.Value(labels); label.IsNull())
            rows.Labels << settings.NullText;
        else
            rows.Labels << label.ToText();
        for (size_t index = 0; index < columns.size(); ++index) {
            const TValue& value = data.Value(columns[index]);
            rows.Values[index].push_back(value.IsNull() ? kNoValue : value.ToText().toDouble());
        }
    }
    return rows;
}

QColor PointColor(int index) {
    return QColor::fromHsv(index % kPaletteSize * 47 % 360, 170, 220);
}

/// The lowest and highest of the values and zero, so that bars and areas stand on the zero line.
std::pair<double, double> Extent(const TChartRows& rows) {
    double lowest = 0, highest = 0;
    for (const auto& numbers : rows.Values) {
        for (const double value : numbers) {
            if (std::isnan(value))
                continue;
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
    }
    return {lowest, highest};
}

/// Room beyond the lowest and highest value for the marks there; a side that ends at zero keeps its end.
void SetValueRange(QValueAxis& axis, const TChartRows& rows, double share) {
    const auto [lowest, highest] = Extent(rows);
    const double room = (highest - lowest) * share;
    if (highest == lowest)
        axis.setRange(lowest, lowest + 1);
    else
        axis.setRange(lowest < 0 ? lowest - room : 0, highest > 0 ? highest + room : 0);
    axis.applyNiceNumbers();
}

/// Marks that tell repeated texts apart for the axis, which keeps one category per text, and show nothing.
QString ZeroWidthNumber(int number) {
    QString marks = QString(QChar(0x2060));
    for (; number > 0; number /= 2)
        marks += QChar(number % 2 ? 0x200C : 0x200B);
    return marks;
}

/// What follows the plot area's size: the labels of the bottom axis, as many as its width holds without one running
/// into the next (every row is a point, whatever its label), and the colours of bars that take one each.
class TPointLabels : public QObject {
public:
    TPointLabels(QChart& chart, QCategoryAxis& axis) : QObject(&chart), chart_(chart), axis_(axis) {
        setObjectName("PointLabels");
        Connect(&chart, &QChart::plotAreaChanged, this, [this] {
            Relabel();
            Recolour();
        });
    }

    /// One set whose bars each take the colour of their point, or none.
    void SetColouredBars(QBarSet* set) {
        colouredBars_ = set;
        Recolour();
    }
    /// A line, or the area below it, whose stretch from each point to the next takes the colour of the point.
    void AddColouredLine(QAbstractSeries* series, int points) {
        colouredLines_.push_back({series, points});
        Recolour();
    }
    void ForgetColours() {
        colouredBars_ = nullptr;
        colouredLines_.clear();
    }

    void SetLabels(QStringList labels) {
        labels_ = std::move(labels);
        const QFontMetrics metrics(axis_.labelsFont());
        widest_ = 0;
        for (const QString& label : labels_)
            widest_ = std::max(widest_, metrics.horizontalAdvance(label));
        Relabel();
    }

private:
    void Relabel() {
        for (const QString& label : axis_.categoriesLabels())
            axis_.remove(label);
        if (labels_.isEmpty())
            return;
        const int room = std::max(1, int(chart_.plotArea().width()) / (widest_ + 12));
        const int step = std::max(1, int((labels_.size() + room - 1) / room));
        QSet<QString> used;
        for (int point = 0; point < int(labels_.size()); point += step) {
            QString text = labels_[point];
            for (int copy = 1; text.isEmpty() || used.contains(text); ++copy)
                text = labels_[point] + ZeroWidthNumber(copy);
            used.insert(text);
            axis_.append(text, point);
        }
    }

    // Series are drawn in the coordinates of the plot area, from its left edge. A gradient across the whole area that
    // changes colour where one point's place ends and the next begins gives each point its colour in one series.
    QLinearGradient AcrossPlotArea() const {
        QLinearGradient gradient(0, 0, std::max(1.0, chart_.plotArea().width()), 0);
        gradient.setCoordinateMode(QGradient::LogicalMode);
        return gradient;
    }

    // The legend's mark would show a piece of the gradient.
    void MarkInFirstColour(QAbstractSeries* series) {
        for (QLegendMarker* marker : chart_.legend()->markers(series)) {
            marker->setBrush(PointColor(0));
            marker->setPen(QPen(PointColor(0)));
        }
    }

    void Recolour() {
        if (colouredBars_) {
            // A bar's place reaches half a place to either side of its point, and its shade goes across it.
            const int count = int(colouredBars_->count());
            QLinearGradient gradient = AcrossPlotArea();
            for (int point = 0; point < count; ++point) {
                const QColor colour = PointColor(point);
                gradient.setColorAt(double(point) / count, colour.lighter(140));
                gradient.setColorAt(std::nextafter(double(point + 1) / count, 0.0), colour.darker(115));
            }
            colouredBars_->setBrush(gradient);
            colouredBars_->setBorderColor(QColor(0, 0, 0, 70));
            MarkInFirstColour(qobject_cast<QAbstractSeries*>(colouredBars_->parent()));
        }
        for (const auto& [series, count] : colouredLines_) {
            if (!series || count < 2)
                continue;
            // The first point stands at the left edge, the last at the right.
            QLinearGradient gradient = AcrossPlotArea();
            for (int point = 0; point + 1 < count; ++point) {
                gradient.setColorAt(double(point) / (count - 1), PointColor(point));
                gradient.setColorAt(std::nextafter(double(point + 1) / (count - 1), 0.0), PointColor(point));
            }
            if (auto* area = qobject_cast<QAreaSeries*>(series)) {
                area->setBrush(gradient);
            } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
                QPen pen = line->pen();
                pen.setBrush(gradient);
                line->setPen(pen);
            }
            MarkInFirstColour(series);
        }
    }

    QChart& chart_;
    QCategoryAxis& axis_;
    QStringList labels_;
    int widest_ = 0;
    QPointer<QBarSet> colouredBars_;
    std::vector<std::pair<QPointer<QAbstractSeries>, int>> colouredLines_;
};

/// Several pies stand side by side.
void AddPie(QChart& chart, const QString& name, const TChartRows& rows, const std::vector<double>& values,
            const TChartSettings& settings, int place, int count) {
    auto* pie = new QPieSeries(&chart);
    pie->setName(name);
    pie->setHorizontalPosition((place + 0.5) / count);
    const bool marks = settings.ShowMarks && rows.Count() <= kMostDetailedPoints;
    // Labels stand outside the slices, and Qt cuts a label short where the pie leaves it no room.
    pie->setPieSize((marks ? 0.35 : 0.7) / count + 0.1);
    for (size_t index = 0; index < values.size(); ++index) {
        if (std::isnan(values[index]))
            continue;
        QPieSlice* slice = pie->append(rows.Labels.value(int(index)), values[index]);
        slice->setLabelVisible(marks);
        if (settings.ColorEachPoint)
            slice->setBrush(PointColor(int(index)));
    }
    chart.addSeries(pie);
}

/// A gradient across each bar, from a lighter shade of the colour.
void PaintBars(QBarSet& set, const QColor& colour, const QChart& chart) {
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, colour.lighter(140));
    gradient.setColorAt(1, colour.darker(115));
    set.setBrush(gradient);
    set.setBorderColor(colour.darker(130));
    // A label inside a short bar does not fit, and light text is lost on a light bar: the labels stand above the
    // bars, in the colour of the legend's text.
    set.setLabelColor(chart.legend()->labelColor());
}

/// While every point has a colour of its own, the legend names each point in its colour, as a pie's does: an empty
/// series for each, which draws nothing, stands for it.
void LegendOfPoints(QChart& chart, QAbstractSeries* bars, const TChartRows& rows) {
    for (QLegendMarker* marker : chart.legend()->markers(bars))
        marker->setVisible(false);
    for (int point = 0; point < rows.Count(); ++point) {
        auto* entry = new QLineSeries(&chart);
        entry->setName(rows.Labels[point]);
        chart.addSeries(entry);
        for (QLegendMarker* marker : chart.legend()->markers(entry)) {
            marker->setBrush(PointColor(point));
            marker->setPen(QPen(PointColor(point).darker(130)));
        }
    }
}

QAbstractBarSeries* AddBars(QChart& chart, const QStringList& valueFields, const TChartRows& rows,
                            const TChartSettings& settings, TPointLabels& layout) {
    const int count = rows.Count();
    auto* bars = new QBarSeries(&chart);
    for (int index = 0; index < valueFields.size(); ++index) {
        auto* set = new QBarSet(valueFields[index], bars);
        const auto& numbers = rows.Values[size_t(index)];
        QList<qreal> heights;
        heights.reserve(qsizetype(numbers.size()));
        // A bar has no way of being absent: a NULL stands as no height.
        for (const double value : numbers)
            heights.append(std::isnan(value) ? 0 : value);
        set->append(heights);
        PaintBars(*set, PointColor(index * 3), chart);
        bars->append(set);
    }
    // With several fields the bars keep one colour per field, so that the fields stay apart.
    const bool eachPoint = settings.ColorEachPoint && valueFields.size() == 1 && count <= kMostDetailedPoints;
    bars->setLabelsVisible(settings.ShowMarks && count <= kMostDetailedPoints);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart.addSeries(bars);
    layout.SetColouredBars(eachPoint ? bars->barSets().front() : nullptr);
    if (eachPoint && count <= kPaletteSize)
        LegendOfPoints(chart, bars, rows);
    return bars;
}

/// The places of the points that have values, in runs that a NULL ends; points of a point series are not joined, and
/// stay one run.
std::vector<QList<QPointF>> Runs(const std::vector<double>& numbers, bool broken) {
    std::vector<QList<QPointF>> runs(1);
    for (size_t point = 0; point < numbers.size(); ++point) {
        if (!std::isnan(numbers[point]))
            runs.back().append(QPointF(double(point), numbers[point]));
        else if (broken && !runs.back().isEmpty())
            runs.emplace_back();
    }
    if (runs.size() > 1 && runs.back().isEmpty())
        runs.pop_back();
    return runs;
}

/// A line or an area breaks at a NULL into a series a run, which look as one and have one entry in the legend.
std::vector<QAbstractSeries*> AddLine(QChart& chart, int kind, const QString& name, const std::vector<double>& numbers,
                                      const TChartSettings& settings, TPointLabels& layout) {
    const int count = int(numbers.size());
    const bool detailed = count <= kMostDetailedPoints;
    const bool colours = settings.ColorEachPoint && detailed;
    std::vector<QAbstractSeries*> added;
    for (const QList<QPointF>& run : Runs(numbers, kind != skPoint)) {
        QXYSeries* line =
            kind == skPoint ? static_cast<QXYSeries*>(new QScatterSeries(&chart)) : new QLineSeries(&chart);
        line->setName(name);
        line->replace(run);
        line->setPointLabelsVisible(settings.ShowMarks && detailed);
        line->setPointLabelsFormat("@yPoint");
        QAbstractSeries* series = line;
        if (kind == skPoint) {
            for (int point = 0; colours && point < int(run.size()); ++point)
                line->setPointConfiguration(point, QXYSeries::PointConfiguration::Color,
                                            PointColor(int(run[point].x())));
        }
        QXYSeries* marks = nullptr;
        if (kind == skArea) {
            // Without a lower line Qt fills down to the bottom of the plot, and a negative value would look larger
            // than a positive one: the area stands on a zero line below the run. Qt would label the points of that
            // line too, so the marks are those of a line of the run's points that draws only its labels.
            auto* zero = new QLineSeries(&chart);
            if (!run.isEmpty())
                zero->append({QPointF(run.front().x(), 0), QPointF(run.back().x(), 0)});
            auto* area = new QAreaSeries(static_cast<QLineSeries*>(line), zero);
            area->setName(name);
            series = area;
            if (settings.ShowMarks && detailed) {
                marks = new QLineSeries(&chart);
                marks->setObjectName("Marks");
                marks->replace(run);
                marks->setPen(Qt::NoPen);
                marks->setPointLabelsVisible(true);
                marks->setPointLabelsFormat("@yPoint");
                marks->setPointLabelsClipping(false);
            }
        }
        // The marks of the first and last points stand out of the plot area.
        if (auto* area = qobject_cast<QAreaSeries*>(series))
            area->setPointLabelsClipping(false);
        else
            line->setPointLabelsClipping(false);
        chart.addSeries(series);
        if (!added.empty()) {
            if (auto* area = qobject_cast<QAreaSeries*>(series)) {
                const auto* first = static_cast<QAreaSeries*>(added.front());
                area->setPen(first->pen());
                area->setBrush(first->brush());
            } else {
                const auto* first = static_cast<QXYSeries*>(added.front());
                line->setPen(first->pen());
                line->setColor(first->color());
            }
            for (QLegendMarker* marker : chart.legend()->markers(series))
                marker->setVisible(false);
        }
        if (colours && kind != skPoint)
            layout.AddColouredLine(series, count);
        added.push_back(series);
        if (marks) {
            chart.addSeries(marks);
            for (QLegendMarker* marker : chart.legend()->markers(marks))
                marker->setVisible(false);
            added.push_back(marks);
        }
    }
    return added;
}

QCategoryAxis& PointAxis(QChart& chart) {
    for (QAbstractAxis* axis : chart.axes(Qt::Horizontal)) {
        if (auto* found = qobject_cast<QCategoryAxis*>(axis))
            return *found;
    }
    auto* axis = new QCategoryAxis(&chart);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart.addAxis(axis, Qt::AlignBottom);
    new TPointLabels(chart, *axis);
    return *axis;
}

QValueAxis& ValueAxis(QChart& chart) {
    for (QAbstractAxis* axis : chart.axes(Qt::Vertical)) {
        if (auto* found = qobject_cast<QValueAxis*>(axis))
            return *found;
    }
    auto* axis = new QValueAxis(&chart);
    chart.addAxis(axis, Qt::AlignLeft);
    return *axis;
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
    QCategoryAxis& points = PointAxis(chart);
    QValueAxis& values = ValueAxis(chart);
    auto* labels = chart.findChild<TPointLabels*>("PointLabels", Qt::FindDirectChildrenOnly);
    labels->SetLabels({});
    labels->ForgetColours();
    points.setVisible(false);
    values.setVisible(false);
    chart.setTitle(settings.HeaderTitle);
    chart.legend()->setVisible(settings.LegendVisible);
    if (valueFields.isEmpty() || !data.Active())
        return;
    const TChartRows rows = ReadRows(data, valueFields, settings);
    const int kind = settings.SeriesKind >= skBar && settings.SeriesKind <= skFastLine ? settings.SeriesKind : skBar;
    if (kind == skPie) {
        for (int index = 0; index < valueFields.size(); ++index)
            AddPie(chart, valueFields[index], rows, rows.Values[size_t(index)], settings, index,
                   int(valueFields.size()));
        return;
    }
    std::vector<QAbstractSeries*> added;
    if (kind == skBar) {
        added.push_back(AddBars(chart, valueFields, rows, settings, *labels));
        // Bars stand at whole numbers, half a place from either end; room above and below for their labels.
        points.setRange(-0.5, rows.Count() - 0.5);
        SetValueRange(values, rows, 0.1);
    } else {
        for (int index = 0; index < valueFields.size(); ++index) {
            for (QAbstractSeries* series :
                 AddLine(chart, kind, valueFields[index], rows.Values[size_t(index)], settings, *labels))
                added.push_back(series);
        }
        // Some room above and below, so that the marks of the highest and lowest points are not cut.
        points.setRange(rows.Count() > 1 ? 0 : -0.5, rows.Count() > 1 ? rows.Count() - 1 : 0.5);
        SetValueRange(values, rows, 0.05);
    }
    for (QAbstractSeries* series : added) {
        series->attachAxis(&points);
        series->attachAxis(&values);
    }
    labels->SetLabels(rows.Labels);
    points.setVisible(settings.ShowAxis);
    values.setVisible(settings.ShowAxis);
    points.setTitleVisible(!settings.XAxisTitle.isEmpty());
    points.setTitleText(settings.XAxisTitle);
    values.setTitleVisible(!settings.YAxisTitle.isEmpty());
    values.setTitleText(settings.YAxisTitle);
}

} // namespace morvane
