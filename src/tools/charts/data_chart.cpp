#include "tools/charts/data_chart.h"

#include "core/localization/localizer.h"
#include "platform/data/dataset.h"
#include "widgets/guard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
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
/// As many columns of pixels as a wide plot has: past so many bars or points, each is narrower than a pixel.
constexpr int kWidestPlot = 2000;

/// A NULL value: a point that is not there, which is not a point at zero.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

/// The rows as read once: a label and one number per value field.
struct TChartRows {
    QStringList Labels;
    std::vector<std::vector<double>> Values;
    /// Each value as its column holds it, for the marks; only while the rows are few enough to show marks.
    std::vector<QStringList> Texts;
    int Count() const { return int(Labels.size()); }
};

TChartRows ReadRows(TDataSet& data, const QStringList& valueFields, const TChartSettings& settings) {
    TChartRows rows;
    rows.Values.resize(size_t(valueFields.size()));
    rows.Texts.resize(size_t(valueFields.size()));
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
        const bool marked = rows.Labels.size() <= kMostDetailedPoints;
        for (size_t index = 0; index < columns.size(); ++index) {
            const TValue& value = data.Value(columns[index]);
            const QString text = value.IsNull() ? QString() : value.ToText();
            rows.Values[index].push_back(value.IsNull() ? kNoValue : text.toDouble());
            if (marked)
                rows.Texts[index] << text;
        }
    }
    if (rows.Count() > kMostDetailedPoints)
        rows.Texts.assign(rows.Texts.size(), {});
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

/// The first, lowest, highest and last of the points in each of so many columns of pixels across the places 0 to
/// last, in their order: a line through them alone draws as one through all, in a fraction of the time.
QList<QPointF> ThinToColumns(const QList<QPointF>& points, double last, int columns) {
    if (points.size() <= 4 * qsizetype(columns))
        return points;
    const double scale = columns / std::max(1.0, last);
    const auto column = [scale](const QPointF& point) { return int(point.x() * scale); };
    QList<QPointF> kept;
    for (qsizetype start = 0, end = 0; start < points.size(); start = end) {
        qsizetype low = start, high = start;
        for (end = start + 1; end < points.size() && column(points[end]) == column(points[start]); ++end) {
            if (points[end].y() < points[low].y())
                low = end;
            if (points[end].y() > points[high].y())
                high = end;
        }
        qsizetype previous = -1;
        for (const qsizetype index : {start, std::min(low, high), std::max(low, high), end - 1}) {
            if (index != previous)
                kept.append(points[index]);
            previous = index;
        }
    }
    return kept;
}

/// The area between a line and zero, as the highest and the lowest of the places that it covers in each of so many
/// columns of pixels across the places 0 to last: a line of many points goes up and down across each column, and
/// Qt's filling slows with the square of the edges that a row of pixels crosses. The line is first cut where it
/// crosses zero, so that each stretch lies on one side.
std::pair<QList<QPointF>, QList<QPointF>> AreaEnvelope(const QList<QPointF>& points, double last, int columns) {
    QList<QPointF> cut;
    for (qsizetype index = 0; index < points.size(); ++index) {
        if (index > 0 && (points[index - 1].y() < 0) != (points[index].y() < 0) && points[index].y() != 0 &&
            points[index - 1].y() != 0) {
            const QPointF a = points[index - 1], b = points[index];
            cut.append(QPointF(a.x() + (b.x() - a.x()) * a.y() / (a.y() - b.y()), 0));
        }
        cut.append(points[index]);
    }
    const double scale = columns / std::max(1.0, last);
    const auto column = [scale](const QPointF& point) { return int(point.x() * scale); };
    QList<QPointF> upper, lower;
    for (qsizetype start = 0, end = 0; start < cut.size(); start = end) {
        double high = std::max(0.0, cut[start].y()), low = std::min(0.0, cut[start].y());
        for (end = start + 1; end < cut.size() && column(cut[end]) == column(cut[start]); ++end) {
            high = std::max(high, cut[end].y());
            low = std::min(low, cut[end].y());
        }
        for (const qsizetype index : {start, end - 1}) {
            upper.append(QPointF(cut[index].x(), high));
            lower.append(QPointF(cut[index].x(), low));
            if (end - 1 == start)
                break;
        }
    }
    return {upper, lower};
}

/// What follows the plot area's size: the labels of the bottom axis, as many as its width holds without one running
/// into the next (every row is a point, whatever its label), the colours of bars that take one each, and the points
/// that long lines are drawn through.
class TPointLabels : public QObject {
public:
    TPointLabels(QChart& chart, QCategoryAxis& axis) : QObject(&chart), chart_(chart), axis_(axis) {
        setObjectName("PointLabels");
        Connect(&chart, &QChart::plotAreaChanged, this, [this] {
            Relabel();
            Recolour();
            for (const TThinnedLine& line : thinned_)
                Thin(line);
            PlaceMarks();
        });
    }

    /// Marks of a series: texts above its points, one each, or, beyond the end of a bar, below those under zero.
    /// They are items of the chart, which frees them.
    void AddMarks(QAbstractSeries* series, const QList<QPointF>& points, const QStringList& texts, const QFont& font,
                  const QColor& colour, qreal lift, bool beyondBars = false) {
        TMarks marks{series, points, {}, lift, beyondBars};
        for (qsizetype index = 0; index < points.size(); ++index) {
            auto* item = new QGraphicsSimpleTextItem(texts.value(index), &chart_);
            item->setFont(font);
            item->setBrush(colour);
            item->setZValue(chart_.zValue() + 100);
            marks.Items.push_back(item);
        }
        marks_.push_back(std::move(marks));
    }
    /// After the axes have their ranges, and whenever the plot area moves.
    void PlaceMarks() const {
        for (const TMarks& marks : marks_) {
            for (size_t index = 0; index < marks.Items.size(); ++index) {
                QGraphicsSimpleTextItem* item = marks.Items[index];
                item->setVisible(marks.Series != nullptr);
                if (!marks.Series)
                    continue;
                const QPointF at = chart_.mapToPosition(marks.Points[qsizetype(index)], marks.Series);
                const QRectF box = item->boundingRect();
                const bool below = marks.BeyondBars && marks.Points[qsizetype(index)].y() < 0;
                // A mark wider than its place stays inside the plot area, clear of the axis's labels.
                const QRectF plot = chart_.plotArea();
                const qreal left = std::clamp(at.x() - box.width() / 2, plot.left(),
                                              std::max(plot.left(), plot.right() - box.width()));
                item->setPos(left, below ? at.y() + marks.Lift : at.y() - box.height() - marks.Lift);
            }
        }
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
    /// A line of more points than the plot area has columns of pixels, drawn through those that tell in the picture;
    /// its places run from 0 to last. With a lower line, the two bound the area between the points and zero.
    void AddThinnedLine(QXYSeries* line, QList<QPointF> points, int last, QXYSeries* lower = nullptr) {
        thinned_.push_back({line, lower, std::move(points), last});
        Thin(thinned_.back());
    }
    void Forget() {
        colouredBars_ = nullptr;
        colouredLines_.clear();
        thinned_.clear();
        for (const TMarks& marks : marks_)
            qDeleteAll(marks.Items);
        marks_.clear();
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
                QPen pen = area->pen();
                pen.setBrush(gradient);
                area->setPen(pen);
            } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
                QPen pen = line->pen();
                pen.setBrush(gradient);
                line->setPen(pen);
            }
            MarkInFirstColour(series);
        }
    }

    struct TThinnedLine {
        QPointer<QXYSeries> Line;
        QPointer<QXYSeries> Lower;
        QList<QPointF> Points;
        int Last;
    };
    void Thin(const TThinnedLine& line) const {
        const int columns = std::max(1, int(chart_.plotArea().width()));
        if (!line.Line)
            return;
        if (line.Lower) {
            const auto [upper, lower] = AreaEnvelope(line.Points, line.Last, columns);
            line.Line->replace(upper);
            line.Lower->replace(lower);
        } else {
            line.Line->replace(ThinToColumns(line.Points, line.Last, columns));
        }
    }

    struct TMarks {
        QPointer<QAbstractSeries> Series;
        QList<QPointF> Points;
        std::vector<QGraphicsSimpleTextItem*> Items;
        /// How far above its point a mark stands.
        qreal Lift;
        bool BeyondBars;
    };

    QChart& chart_;
    QCategoryAxis& axis_;
    std::vector<TThinnedLine> thinned_;
    std::vector<TMarks> marks_;
    QStringList labels_;
    int widest_ = 0;
    QPointer<QBarSet> colouredBars_;
    std::vector<std::pair<QPointer<QAbstractSeries>, int>> colouredLines_;
};

/// A legend entry that draws nothing but its text: an empty series whose mark is hidden.
void AddLegendNote(QChart& chart, const QString& text) {
    auto* note = new QLineSeries(&chart);
    note->setObjectName("Note");
    note->setName(text);
    chart.addSeries(note);
    // The legend takes the colour of its mark from the series.
    note->setPen(QPen(Qt::transparent));
    for (QLegendMarker* marker : chart.legend()->markers(note)) {
        marker->setPen(QPen(Qt::transparent));
        marker->setBrush(QColor(Qt::transparent));
    }
}

/// What the legend says of a pie: the rows that it leaves out, after the field when the pie is one of several; and
/// the field when its slices are too many for the legend to name each. Nothing when none of these.
QString PieNote(const QString& field, const QStringList& labels, int count, bool several, bool many) {
    const bool named = several || many;
    if (count == 0)
        return many ? field : QString();
    // The rows themselves while they fit on the legend's line, else how many.
    constexpr int kMostNamed = 3;
    const QString rows = count <= kMostNamed ? labels.join(", ") : QLocale().toString(count);
    const QString text = LookupLangString("langPieLeftOut", "Not in the pie, zero or less: %s").replace("%s", rows);
    return named ? field + ": " + text : text;
}

/// The places of the rows that a pie shows as slices of their own, in row order: all while they are few enough to
/// be told apart, else the largest. Qt's pie grows with the square of its slices.
std::vector<size_t> OwnSlices(const std::vector<double>& values, const std::vector<size_t>& positive) {
    if (int(positive.size()) <= kMostDetailedPoints)
        return positive;
    std::vector<size_t> largest = positive;
    const auto larger = [&values](size_t left, size_t right) {
        return values[left] != values[right] ? values[left] > values[right] : left < right;
    };
    // One place is left for the slice of the rest.
    std::nth_element(largest.begin(), largest.begin() + (kMostDetailedPoints - 1), largest.end(), larger);
    largest.resize(size_t(kMostDetailedPoints - 1));
    std::sort(largest.begin(), largest.end());
    return largest;
}

/// Several pies stand side by side. A slice shows a share of the whole, which a value of zero or less has not: such
/// rows are left out of the circle, and the legend names them. Past a thousand slices the smallest rows share one.
void AddPie(QChart& chart, const QString& name, const TChartRows& rows, const std::vector<double>& values,
            const TChartSettings& settings, int place, int count) {
    auto* pie = new QPieSeries(&chart);
    pie->setName(name);
    pie->setHorizontalPosition((place + 0.5) / count);
    const bool marks = settings.ShowMarks && rows.Count() <= kMostDetailedPoints;
    std::vector<size_t> positive;
    QStringList leftOut;
    int leftOutCount = 0;
    for (size_t index = 0; index < values.size(); ++index) {
        if (std::isnan(values[index]))
            continue;
        if (values[index] > 0)
            positive.push_back(index);
        else if (++leftOutCount <= 3)
            leftOut << rows.Labels.value(int(index)) + " (" + QString::number(values[index], 'g', 15) + ")";
    }
    const std::vector<size_t> own = OwnSlices(values, positive);
    QList<QPieSlice*> slices;
    double rest = 0;
    for (size_t next = 0; const size_t index : positive) {
        if (next == own.size() || own[next] != index) {
            rest += values[index];
            continue;
        }
        ++next;
        auto* slice = new QPieSlice(rows.Labels.value(int(index)), values[index]);
        slice->setLabelVisible(marks);
        if (settings.ColorEachPoint)
            slice->setBrush(PointColor(int(index)));
        slices << slice;
    }
    if (own.size() < positive.size()) {
        const QString label = LookupLangString("langPieRest", "%d other rows")
                                  .replace("%d", QLocale().toString(qlonglong(positive.size() - own.size())));
        auto* slice = new QPieSlice(label, rest);
        slice->setLabelVisible(settings.ShowMarks);
        slice->setBrush(QColor(Qt::gray));
        slices << slice;
    }
    // Labels stand outside the slices, and Qt cuts a label short where the pie leaves it no room.
    const bool labelled = marks || (settings.ShowMarks && own.size() < positive.size());
    pie->setPieSize((labelled ? 0.35 : 0.7) / count + 0.1);
    // Thin slices would show only the lines between them.
    constexpr int kMostBordered = 100;
    const bool bordered = slices.size() <= kMostBordered;
    for (QPieSlice* slice : slices) {
        if (!bordered && slice->brush().style() != Qt::NoBrush)
            slice->setPen(QPen(slice->brush().color()));
    }
    // One by one, each slice would work out the shares of all before it again.
    pie->append(slices);
    // As the bars do, the legend names the field rather than each slice when they are many.
    const bool many = slices.size() > kPaletteSize;
    // Before the slices, so that the legend shows it however many they are.
    if (const QString note = PieNote(name, leftOut, leftOutCount, count > 1, many); !note.isEmpty())
        AddLegendNote(chart, note);
    chart.addSeries(pie);
    for (QLegendMarker* marker : chart.legend()->markers(pie))
        marker->setVisible(!many);
    // Slices whose colours the theme chose only have them now.
    for (QPieSlice* slice : bordered ? QList<QPieSlice*>() : pie->slices()) {
        if (slice->pen().color() != slice->brush().color())
            slice->setPen(QPen(slice->brush().color()));
    }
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

/// Qt lays the marks of bars out itself, in a double's six or fifteen digits, and shows none on a bar of no height:
/// each bar gets a mark of ours beyond its end, the value as its row holds it. The fields' bars share half of each
/// place, side by side.
void MarkBars(QBarSeries& bars, const TChartRows& rows, TPointLabels& layout) {
    const QList<QBarSet*> sets = bars.barSets();
    const double width = bars.barWidth() / double(sets.size());
    for (int index = 0; index < sets.size(); ++index) {
        QList<QPointF> points;
        QStringList texts;
        const auto& values = rows.Values[size_t(index)];
        for (size_t point = 0; point < values.size(); ++point) {
            if (std::isnan(values[point]))
                continue;
            points.append(QPointF(double(point) - bars.barWidth() / 2 + (index + 0.5) * width, values[point]));
            texts << rows.Texts[size_t(index)].value(qsizetype(point));
        }
        layout.AddMarks(&bars, points, texts, sets[index]->labelFont(), sets[index]->labelColor(), 3, true);
    }
}

/// Past as many bars, of all the fields, as the widest plot has columns of pixels, each bar is narrower than a pixel,
/// and Qt would keep an item of some 4.5 kB for each: the bars of a field are drawn as what they cover in each column,
/// from the lowest to the highest of them and zero, worked out again when the plot changes size.
std::vector<QAbstractSeries*> AddBarEnvelopes(QChart& chart, const QStringList& valueFields, const TChartRows& rows,
                                              TPointLabels& layout) {
    std::vector<QAbstractSeries*> added;
    for (int index = 0; index < valueFields.size(); ++index) {
        QList<QPointF> tops;
        const auto& numbers = rows.Values[size_t(index)];
        tops.reserve(qsizetype(numbers.size()));
        for (size_t point = 0; point < numbers.size(); ++point)
            tops.append(QPointF(double(point), std::isnan(numbers[point]) ? 0 : numbers[point]));
        auto* upper = new QLineSeries(&chart);
        auto* zero = new QLineSeries(&chart);
        layout.AddThinnedLine(upper, std::move(tops), rows.Count() - 1, zero);
        auto* area = new QAreaSeries(upper, zero);
        area->setName(valueFields[index]);
        const QColor colour = PointColor(index * 3);
        // The fields lie on each other in the same columns: each lets those before it show through.
        QColor fill = colour;
        if (valueFields.size() > 1)
            fill.setAlphaF(0.5);
        area->setBrush(fill);
        area->setPen(QPen(colour, 1));
        chart.addSeries(area);
        added.push_back(area);
    }
    return added;
}

std::vector<QAbstractSeries*> AddBars(QChart& chart, const QStringList& valueFields, const TChartRows& rows,
                                      const TChartSettings& settings, TPointLabels& layout) {
    const int count = rows.Count();
    if (qsizetype(count) * valueFields.size() > kWidestPlot)
        return AddBarEnvelopes(chart, valueFields, rows, layout);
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
    chart.addSeries(bars);
    layout.SetColouredBars(eachPoint ? bars->barSets().front() : nullptr);
    if (eachPoint && count <= kPaletteSize)
        LegendOfPoints(chart, bars, rows);
    if (settings.ShowMarks && count <= kMostDetailedPoints)
        MarkBars(*bars, rows, layout);
    return {bars};
}

/// A round mark of that colour and size, as a point series draws its own.
QImage MarkPicture(const QColor& colour, qreal size) {
    const int side = std::max(2, int(std::ceil(size)));
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(130), 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0.5, 0.5, side - 1, side - 1));
    return picture;
}

/// The places of the points that have values, in runs that a NULL ends; points of a point series are not joined, and
/// stay one run. With columns, a break narrower than one of so many columns across the points joins the runs on either
/// side: each run is a series, and Qt's series cost more the more of them there are, while a break far narrower than
/// a pixel does not show.
std::vector<QList<QPointF>> Runs(const std::vector<double>& numbers, bool broken, int columns = 0) {
    std::vector<QList<QPointF>> runs(1);
    const double scale = columns / std::max(1.0, double(numbers.size()) - 1);
    bool gap = false;
    for (size_t point = 0; point < numbers.size(); ++point) {
        if (std::isnan(numbers[point])) {
            gap = broken && !runs.back().isEmpty();
            continue;
        }
        const bool narrow = columns > 0 && gap && int(double(point) * scale) - int(runs.back().back().x() * scale) <= 1;
        if (gap && !narrow)
            runs.emplace_back();
        gap = false;
        runs.back().append(QPointF(double(point), numbers[point]));
    }
    return runs;
}

/// A line or an area breaks at a NULL into a series a run, which look as one and have one entry in the legend.
std::vector<QAbstractSeries*> AddLine(QChart& chart, int kind, const QString& name, const std::vector<double>& numbers,
                                      const QStringList& texts, const TChartSettings& settings, TPointLabels& layout) {
    const int count = int(numbers.size());
    const bool detailed = count <= kMostDetailedPoints;
    const bool colours = settings.ColorEachPoint && detailed;
    std::vector<QAbstractSeries*> added;
    // Past the detailed points a break as narrow as a pixel of the widest plot joins the runs beside it.
    for (const QList<QPointF>& run : Runs(numbers, kind != skPoint, detailed ? 0 : kWidestPlot)) {
        if (!detailed && run.isEmpty())
            continue;
        // A value with a NULL on either side has no neighbour to join, and a line of one point draws nothing: it
        // shows as its point. It needs no thinning.
        const bool lone = kind != skPoint && run.size() == 1;
        const bool thinned = !detailed && !lone;
        // Qt makes an item of each point of a point series, and each new item costs more as there are more: past the
        // detailed ones the points are those of a line that draws only its points, each from one picture of the mark.
        QXYSeries* line =
            kind == skPoint && detailed ? static_cast<QXYSeries*>(new QScatterSeries(&chart)) : new QLineSeries(&chart);
        line->setName(name);
        // A point series past the detailed ones takes its points once its mark is set, below.
        if (!thinned)
            line->replace(run);
        else if (kind == skLine || kind == skFastLine)
            layout.AddThinnedLine(line, run, count - 1);
        QAbstractSeries* series = line;
        if (kind == skPoint) {
            for (int point = 0; colours && point < int(run.size()); ++point)
                line->setPointConfiguration(point, QXYSeries::PointConfiguration::Color,
                                            PointColor(int(run[point].x())));
        }
        if (kind == skArea) {
            // Without a lower line Qt fills down to the bottom of the plot, and a negative value would look larger
            // than a positive one: the area stands on a zero line below the run.
            auto* zero = new QLineSeries(&chart);
            if (thinned)
                layout.AddThinnedLine(line, run, count - 1, zero);
            else if (!run.isEmpty())
                zero->append({QPointF(run.front().x(), 0), QPointF(run.back().x(), 0)});
            auto* area = new QAreaSeries(static_cast<QLineSeries*>(line), zero);
            area->setName(name);
            series = area;
        }
        chart.addSeries(series);
        // The theme edges an area in white, which covers the whole of a peak a pixel wide and most of one a few pixels
        // wide, so that it reads as a fraction of its value: the edge takes the colour of the fill.
        if (auto* area = qobject_cast<QAreaSeries*>(series))
            area->setPen(QPen(area->brush().color(), 1));
        if (kind == skPoint && !detailed) {
            // In the colour that the theme gave the series.
            const QColor colour = line->color();
            line->setLightMarker(MarkPicture(colour, QScatterSeries().markerSize()));
            line->setPointsVisible(true);
            line->setPen(Qt::NoPen);
            line->replace(run);
            for (QLegendMarker* marker : chart.legend()->markers(line)) {
                marker->setShape(QLegend::MarkerShapeCircle);
                marker->setBrush(colour);
            }
        }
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
        if (lone)
            series->type() == QAbstractSeries::SeriesTypeArea ? static_cast<QAreaSeries*>(series)->setPointsVisible()
                                                              : line->setPointsVisible();
        if (colours && kind != skPoint)
            layout.AddColouredLine(series, count);
        // In the font and colour that the theme gave the series' own marks.
        // Each value as its row holds it: Qt's own marks show six digits, so that 1234567.89 would read 1.23457e+06.
        // Above the dot of a point.
        if (settings.ShowMarks && detailed) {
            QStringList marks;
            for (const QPointF& point : run)
                marks << texts.value(qsizetype(point.x()));
            layout.AddMarks(series, run, marks, line->pointLabelsFont(), line->pointLabelsColor(),
                            (kind == skPoint ? line->markerSize() / 2 : 0) + 3);
        }
        added.push_back(series);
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
    labels->Forget();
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
        added = AddBars(chart, valueFields, rows, settings, *labels);
        // Bars stand at whole numbers, half a place from either end; room above and below for their labels.
        points.setRange(-0.5, rows.Count() - 0.5);
        SetValueRange(values, rows, 0.1);
    } else {
        for (int index = 0; index < valueFields.size(); ++index) {
            for (QAbstractSeries* series : AddLine(chart, kind, valueFields[index], rows.Values[size_t(index)],
                                                   rows.Texts[size_t(index)], settings, *labels))
                added.push_back(series);
        }
        // A line runs from edge to edge; the marks of a point series would be cut in half there, so its points stand
        // half a place in, as bars do. Some room above and below, so that the highest and lowest are not cut either.
        const bool edges = rows.Count() > 1 && kind != skPoint;
        points.setRange(edges ? 0 : -0.5, edges ? rows.Count() - 1 : rows.Count() - 0.5);
        SetValueRange(values, rows, 0.05);
    }
    for (QAbstractSeries* series : added) {
        series->attachAxis(&points);
        series->attachAxis(&values);
    }
    labels->SetLabels(rows.Labels);
    labels->PlaceMarks();
    points.setVisible(settings.ShowAxis);
    values.setVisible(settings.ShowAxis);
    points.setTitleVisible(!settings.XAxisTitle.isEmpty());
    points.setTitleText(settings.XAxisTitle);
    values.setTitleVisible(!settings.YAxisTitle.isEmpty());
    values.setTitleText(settings.YAxisTitle);
}

} // namespace morvane
