/*
 * Opens the diagram viewer on tables made for each case, and checks the chart it draws, the legend
 * and marks, the property grid and the files its wizard exports. Most tests create rows, reload
 * the metadata, open a window with one field ticked, switch the kind of chart and then look at the
 * Qt series, the scene items or the pixels of a painted picture. Positions and scene items are
 * read after the window has settled, because a rebuild is laid out later. Several tests use
 * thousands of rows, more than the window has columns of pixels, where the chart must hold less
 * than the table without hiding a peak or a gap.
 */
#include "gui/common/help.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/profiles/profile.h"
#include "metadata/profiles/profile_storage.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/charts/chart_export.h"
#include "tools/charts/diagram_viewer.h"
#include "tools/charts/diagram_wizard.h"
#include "widgets/check_combo_box.h"
#include "widgets/property_grid.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QApplication>
#include <QAreaSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QMap>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QValueAxis>
#include <QtEndian>

#include <map>

namespace morvane {
namespace {

// The size that a written picture's own header gives, read by hand rather than by Qt's image readers that wrote it.
QSize HeaderSize(const QByteArray& bytes) {
    // The helpers read at a fixed byte offset in the byte order the format prescribes. The
    // branches below tell the formats apart by their first bytes or, for the VML page, by its
    // content.
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const auto le16 = [&](int at) { return int(qFromLittleEndian<quint16>(data + at)); };
    const auto be16 = [&](int at) { return int(qFromBigEndian<quint16>(data + at)); };
    const auto le32 = [&](int at) { return int(qFromLittleEndian<qint32>(data + at)); };
    const auto be32 = [&](int at) { return int(qFromBigEndian<qint32>(data + at)); };
    // Takes width and height from the first two groups of the pattern. Without a match it gives an
    // invalid size, which cannot equal the size a test asked for.
    const auto numbers = [&](const QString& pattern) {
        const QRegularExpressionMatch match = QRegularExpression(pattern).match(QString::fromLatin1(bytes));
        return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
    };
    // Covers the reads at fixed offsets below, the furthest of which ends at byte 26. The PCX,
    // JPEG and EMF branches can then index without a check of their own.
    if (bytes.size() < 32)
        return {};
    // The height of a bitmap is negative when its rows run from top to bottom, so its sign is
    // dropped.
    if (bytes.startsWith("BM"))
        return {le32(18), std::abs(le32(22))};
    // Eight bytes of signature, four of length and four of chunk name come before the width.
    if (bytes.startsWith("\x89PNG"))
        return {be32(16), be32(20)};
    if (bytes.startsWith("GIF8"))
        return {le16(6), le16(8)};
    // The header holds the first and the last column and row, both included, so columns 0 to 639
    // make a width of 640.
    if (data[0] == 0x0a && data[2] == 1)
        return {le16(8) - le16(4) + 1, le16(10) - le16(6) + 1};
    if (bytes.startsWith("\xff\xd8")) {
        // Walks the segments after the two opening bytes. A segment's length counts its own two
        // bytes but not the marker, so one at 2 with length 16 is followed by one at 20. The frame
        // header gives the height before the width, and the loop's condition keeps both reads
        // inside the data.
        for (int at = 2; at + 9 < bytes.size(); at += 2 + be16(at + 2)) {
            if (data[at] == 0xff && data[at + 1] >= 0xc0 && data[at + 1] <= 0xc2)
                return {be16(at + 7), be16(at + 5)};
        }
        return {};
    }
    if (bytes.startsWith("%!PS-Adobe"))
        return numbers(R"(%%BoundingBox:\s*0 0 ([\d.]+) ([\d.]+))").toSize();
    // The page is measured in points, 72 to the inch, and the picture in pixels, 96 to the inch:
    // 480 points are 480 * 96 / 72 = 640 pixels. A file cut off before its end mark falls through
    // and gets no size.
    if (bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF"))
        return (numbers(R"(/MediaBox\s*\[\s*0 0 ([\d.]+) ([\d.]+))") * 96 / 72).toSize();
    // The first record must be a header with the EMF signature. Its bounds include both edges,
    // hence the 1 added.
    if (le32(0) == 1 && bytes.mid(40, 4) == " EMF")
        return {le32(16) - le32(8) + 1, le32(20) - le32(12) + 1};
    if (bytes.contains("<v:"))
        return numbers(R"(<v:group [^>]*width: (\d+)px; height: (\d+)px)").toSize();
    return {};
}

/// The texts of the legend, as it shows them.
QStringList LegendEntries(QChart& chart) {
    QStringList entries;
    // Hidden markers are passed over, since a chart may hold markers that its legend does not
    // show.
    for (const QLegendMarker* marker : chart.legend()->markers()) {
        if (marker->isVisible())
            entries << marker->label();
    }
    return entries;
}

class DiagramViewer : public TGuiTest {
protected:
    // The viewer has to be registered before a test opens it by name. The data export is replaced
    // by a function that stores the request and reports success, so tests can examine what would
    // be exported.
    void SetUp() override {
        RegisterDiagramViewer(forms_.Factories);
        forms_.Factories.ExportDataSet = [this](TDataSet&, const TExportDataSetRequest& request) {
            exported_ = request;
            return true;
        };
    }
    // Windows are closed while the database and the form manager still exist. The events that
    // closing leaves behind are then handled before the members are destroyed.
    void TearDown() override {
        forms_.ForEachChild([](TfmChild& window) { window.CloseWindow(); });
        QApplication::processEvents();
    }
    // Opens the window through the manager, as the program does, then gives it the table. The cast
    // relies on the factory registered in SetUp. The window must have an icon too.
    TfmDiagramViewer& Open(const QString& table) {
        auto* window = static_cast<TfmDiagramViewer*>(forms_.OpenDatabaseWindow("DiagramViewer", db_.Database()));
        window->SetCurrentObject(db_.Table(table));
        EXPECT_FALSE(static_cast<TfmChild*>(window)->GetImage().isNull());
        return *window;
    }
    /// Shown at 800 by 600, with the field ticked and labelled by the first column.
    TfmDiagramViewer& OpenCharting(const QString& table, const QString& field) {
        TfmDiagramViewer& window = Open(table);
        window.resize(800, 600);
        ShowActive(window);
        Tick(window.Fields(), field);
        // Entry 0 of this list is "(none)", so 1 is the first column. Save carries the grid's
        // value into the settings.
        window.Properties().SetValue("LabelsSource", 1);
        window.Properties().Save();
        return window;
    }
    /// Redrawn as that kind of chart, and laid out.
    static void ShowKind(TfmDiagramViewer& window, int kind) {
        // The setting is written directly, past the property grid, so the chart has to be rebuilt
        // by hand. Settle lets the layout finish, without which mapped positions and label
        // rectangles could be stale.
        window.Settings().SeriesKind = kind;
        window.Rebuild();
        Settle();
    }
    // Finds the field by its text. A name that is not in the list ticks nothing and raises no
    // error, so a misspelt field shows up as an empty chart.
    static void Tick(TCheckComboBox& fields, const QString& name) {
        for (int index = 0; index < fields.count(); ++index) {
            if (fields.itemText(index) == name)
                fields.SetChecked(index, true);
        }
    }

    // Only sales and qty are numbers, so only these two of the four columns are offered as fields.
    // The words table has no number at all.
    TASATestDatabase db_{"CREATE TABLE sales (name VARCHAR(20), sales INT, qty INT, note LONG VARCHAR)\nGO\n"
                         "INSERT INTO sales VALUES ('north', 120, 7, 'x'), ('south', 80, 12, 'y')\nGO\n"
                         "CREATE TABLE words (word VARCHAR(20))\nGO\nCOMMIT"};
    TDBAFormManager forms_;
    TExportDataSetRequest exported_;
    TScratchFolder out_;
};

TEST_F(DiagramViewer, ChartsTheTickedColumnsAndExportsThem) {
    TfmDiagramViewer& window = Open("sales");
    window.resize(800, 600);
    ShowActive(window);
    ASSERT_EQ(window.Fields().count(), 2);
    EXPECT_EQ(window.Fields().DisplayText(), "(None of fields are selected)");
    EXPECT_FALSE(window.CanExportImage());
    // Ticking alone redraws the chart; no rebuild is asked for here.
    Tick(window.Fields(), "sales");
    ASSERT_TRUE(qobject_cast<QAbstractBarSeries*>(window.Chart().series().front()));
    EXPECT_EQ(static_cast<QAbstractBarSeries*>(window.Chart().series().front())->count(), 1)
        << "one set of bars, which take a colour each";
    Settle();
    EXPECT_EQ(LegendEntries(window.Chart()), QStringList({"1", "2"})) << "a point each, without labels";
    Tick(window.Fields(), "qty");
    EXPECT_EQ(window.Fields().DisplayText(), "sales, qty");
    window.Properties().SetValue("LabelsSource", 1);
    window.Properties().Save();
    window.Rebuild();
    EXPECT_EQ(window.Settings().LabelsField, "name");
    EXPECT_EQ(window.Chart().series().size(), 1);
    Screenshots(window, "diagram_viewer");

    window.Settings().SeriesKind = skPie;
    window.Settings().ShowMarks = false;
    window.Rebuild();
    // Pies need a series for each field, whereas the bars above shared one series for both.
    ASSERT_EQ(window.Chart().series().size(), 2);
    for (QAbstractSeries* series : window.Chart().series())
        EXPECT_FALSE(static_cast<QPieSeries*>(series)->slices().front()->isLabelVisible());
    EXPECT_TRUE(window.CanExportImage());
    window.ExportDataAction().OnExecute();
    // The column of labels comes first and the ticked fields follow.
    EXPECT_EQ(exported_.ColumnNames, QStringList({"name", "sales", "qty"}));
    EXPECT_EQ(exported_.RecordCount, 2);
    EXPECT_EQ(exported_.InitialFolder, "") << "without a profile";

    // The storage owns the profile and lives only as long as this test.
    const TOwned<TMetaStorage> storage = Create<TMetaStorage>();
    TDBAProfile& profile = *storage->AddProfile();
    profile.GetProfileOptions().Dirs.ExportDir = out_.Path();
    forms_.FindProfile = [&](const TMetaDatabase&) { return &profile; };
    window.ExportDataAction().OnExecute();
    EXPECT_EQ(exported_.InitialFolder, out_.Path());
    // The picture is proposed there too, under the object's name.
    QString proposed;
    DriveModal([&] { window.ExportImageAction().OnExecute(); },
               [&](QWidget& wizard) {
                   // Read while the wizard is open, since the window may be gone once the modal
                   // call returns.
                   proposed = static_cast<TfmDiagramWizard&>(wizard).FileName();
                   Click(wizard, "Cancel");
               });
    EXPECT_EQ(proposed, out_.Path("sales.bmp"));
    // The function refers to a profile that ends with this test, while TearDown still closes the
    // windows, so it is taken away here.
    forms_.FindProfile = {};
}

TEST_F(DiagramViewer, LabelsOfShortBarsStandAboveThemInTheTextColour) {
    db_.Run("CREATE TABLE few (name VARCHAR(20), amount INT)\nGO\n"
            "INSERT INTO few VALUES ('large', 950), ('small', 3), ('medium', 400)\nGO\nCOMMIT");
    // Reads the metadata again, so that the table just created can be found by name.
    db_.Load();
    for (const bool eachPoint : {true, false}) {
        TfmDiagramViewer& window = Open("few");
        window.resize(800, 600);
        ShowActive(window);
        // Both ways of colouring are tried, as the label has to stand above a low bar in either.
        window.Settings().ColorEachPoint = eachPoint;
        window.Settings().SeriesKind = skBar;
        Tick(window.Fields(), "amount");
        window.Rebuild();
        Settle();
        QAbstractSeries* bars = window.Chart().series().front();
        // Found by its text. On an axis up to 950 or more, the bar of 3 is about a three-hundredth
        // of the height, far too low to hold its label.
        const QGraphicsSimpleTextItem* small = nullptr;
        for (QGraphicsItem* item : window.Chart().scene()->items()) {
            if (const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item); text && text->text() == "3")
                small = text;
        }
        ASSERT_NE(small, nullptr) << eachPoint;
        // Rows count from 0, so "small" is at 1 and (1, 3) is the top of its bar. Vertical
        // positions grow downwards, so a smaller one is higher up.
        EXPECT_LT(small->sceneBoundingRect().bottom(), window.Chart().mapToPosition(QPointF(1, 3), bars).y())
            << "above its bar";
        EXPECT_EQ(small->brush().color(), window.Chart().legend()->labelColor());
        Screenshots(window, eachPoint ? "diagram_viewer_short_bars" : "diagram_viewer_short_bars_one_colour");
        window.CloseWindow();
        QApplication::processEvents();
    }
}

TEST_F(DiagramViewer, PieLabelsStayInsideTheChart) {
    db_.Run("CREATE TABLE shares (name VARCHAR(20), amount INT)\nGO\n"
            "INSERT INTO shares VALUES ('a longer slice name', 950), ('small', 3), ('medium', 400)\nGO\nCOMMIT");
    db_.Load();
    TfmDiagramViewer& window = OpenCharting("shares", "amount");
    ShowKind(window, skPie);
    Screenshots(window, "diagram_viewer_pie");
    // Qt cuts a label short where it would pass the plot area: the room right of the pie's arms holds the longest.
    auto* pie = static_cast<QPieSeries*>(window.Chart().series().front());
    const QRectF room = window.Chart().plotArea();
    // The pie takes a share of the shorter side of the plot area, and the label's arm sticks out
    // from its rim.
    const double radius = std::min(room.width(), room.height()) / 2 * pie->pieSize();
    for (QPieSlice* slice : pie->slices()) {
        // Measures the tightest case, an arm pointing straight right. In a plot of 600 by 400 with
        // a pie size of 0.7 and an arm factor of 0.15, the radius is 140, the arm ends 161 from
        // the centre and 300 - 161 = 139 pixels are left for the text.
        const double free = room.right() - (room.center().x() + radius * (1 + slice->labelArmLengthFactor()));
        EXPECT_GT(free, QFontMetrics(slice->labelFont()).horizontalAdvance(slice->label()))
            << slice->label().toStdString();
    }
    window.CloseWindow();
}

// The labels of the bottom axis as they read: marks that keep repeated labels apart show nothing.
QStringList AxisLabels(QChart& chart) {
    QStringList labels;
    for (QAbstractAxis* axis : chart.axes(Qt::Horizontal)) {
        // QCategoryAxis does not accept the same label twice, so two rows called "north" differ by
        // invisible characters. These are stripped here, and the labels compare as a user reads
        // them.
        if (auto* points = qobject_cast<QCategoryAxis*>(axis)) {
            for (QString label : points->categoriesLabels())
                labels << label.remove(QRegularExpression("[\\x{200B}\\x{200C}\\x{2060}]"));
        }
    }
    return labels;
}

// For charts with a vertical value axis. A pie has no axes, so this must not be called for one.
QValueAxis& ValueAxis(QChart& chart) {
    return *qobject_cast<QValueAxis*>(chart.axes(Qt::Vertical).front());
}

/// The chart drawn at its own size, where mapToPosition places its points.
QImage OwnSizePicture(QChart& chart) {
    // Painted on white at exactly the chart's size, so that a mapped position is also a pixel of
    // the picture, and a pixel that is still white is a place where nothing was drawn.
    const QSize size = chart.size().toSize();
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    PaintChart(chart, painter, size.width(), size.height());
    painter.end();
    return picture;
}

TEST_F(DiagramViewer, EveryRowIsAPointAndNegativeValuesStandBelowZero) {
    // Two rows share a name, one has letters outside ASCII and one has no name. Each must remain a
    // point of its own, in the order of the rows.
    db_.Run("CREATE TABLE profits (region VARCHAR(20), profit INT)\nGO\n"
            "INSERT INTO profits VALUES ('north', -50), ('süd 日本', 20), ('north', -10), (NULL, 30)\nGO\nCOMMIT");
    db_.Load();
    TfmDiagramViewer& window = OpenCharting("profits", "profit");
    for (const int kind : {skBar, skLine, skArea, skPoint, skFastLine}) {
        ShowKind(window, kind);
        Screenshots(window, "diagram_viewer_negative_" + SeriesKindCaptions()[kind].remove(' '));
        EXPECT_EQ(AxisLabels(window.Chart()), QStringList({"north", "süd 日本", "north", "NULL"})) << kind;
        EXPECT_LE(ValueAxis(window.Chart()).min(), -50) << kind;
        EXPECT_GE(ValueAxis(window.Chart()).max(), 30) << kind;
        if (kind == skPoint) {
            // The marks of the first and the last point stand whole inside the plot area.
            QAbstractSeries* series = window.Chart().series().front();
            // A position is the centre of a mark, so half its size is needed on either side for it
            // to be whole.
            const double half = static_cast<QScatterSeries*>(series)->markerSize() / 2;
            const QRectF plot = window.Chart().plotArea();
            EXPECT_GE(window.Chart().mapToPosition(QPointF(0, -50), series).x() - half, plot.left());
            EXPECT_LE(window.Chart().mapToPosition(QPointF(3, 30), series).x() + half, plot.right());
        }
    }
    ShowKind(window, skBar);
    auto* bars = static_cast<QAbstractBarSeries*>(window.Chart().series().front());
    // However many sets there are, each must have a place for each of the four rows.
    for (QBarSet* set : bars->barSets())
        EXPECT_EQ(set->count(), 4);
    EXPECT_EQ(LegendEntries(window.Chart()), QStringList({"north", "süd 日本", "north", "NULL"}));
    // The picture: the bar of -50 fills the place below the zero line, and nothing stands above it.
    QImage picture(800, 600, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    PaintChart(window.Chart(), painter, 800, 600);
    painter.end();
    // The first bar runs from 0 down to -50, so -25 is in its middle, while 15 at the same place
    // is above the zero line, where only background may show.
    const QPoint below = window.Chart().mapToPosition(QPointF(0, -25), bars).toPoint();
    const QPoint above = window.Chart().mapToPosition(QPointF(0, 15), bars).toPoint();
    EXPECT_NE(picture.pixelColor(below), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(above), QColor(Qt::white));
    Screenshots(window, "diagram_viewer_negative");
    // An area stands on the zero line as well: the place between a negative value's line and zero is filled, and
    // nothing below the line, which would read as a value higher than it is.
    ShowKind(window, skArea);
    picture.fill(Qt::white);
    painter.begin(&picture);
    PaintChart(window.Chart(), painter, 800, 600);
    painter.end();
    QAbstractSeries* area = window.Chart().series().front();
    // A tenth of the way from -50 to 20 the line is at -43. So -25 lies between the line and zero
    // and must be filled, while two above the bottom of the axis, at -48 or lower, lies under the
    // line and must stay white.
    const QPoint inside = window.Chart().mapToPosition(QPointF(0.1, -25), area).toPoint();
    const QPoint under =
        window.Chart().mapToPosition(QPointF(0.1, ValueAxis(window.Chart()).min() + 2), area).toPoint();
    EXPECT_NE(picture.pixelColor(inside), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(under), QColor(Qt::white));
    window.CloseWindow();
}

TEST_F(DiagramViewer, ANullValueIsNoPointAndBreaksTheLine) {
    db_.Run("CREATE TABLE gaps (name VARCHAR(20), amount INT)\nGO\n"
            "INSERT INTO gaps VALUES ('a', 10), ('b', NULL), ('c', 30), ('d', 0)\nGO\nCOMMIT");
    db_.Load();
    TfmDiagramViewer& window = OpenCharting("gaps", "amount");
    // Counts the points of each data series, leaving out those the viewer adds for marks and
    // notes. An area has no points of its own, so its upper line is counted.
    const auto points = [&window] {
        QList<int> counts;
        for (QAbstractSeries* series : window.Chart().series()) {
            if (series->objectName() == "Marks" || series->objectName() == "Note")
                continue;
            if (auto* area = qobject_cast<QAreaSeries*>(series))
                counts << int(area->upperSeries()->count());
            else if (auto* pie = qobject_cast<QPieSeries*>(series))
                counts << int(pie->count());
            else
                counts << int(static_cast<QXYSeries*>(series)->count());
        }
        return counts;
    };
    const auto entries = [&window] {
        int visible = 0;
        for (const QLegendMarker* marker : window.Chart().legend()->markers())
            visible += marker->isVisible();
        return visible;
    };
    // The NULL at "b" splits a line into "a" alone and "c" with "d", hence 1 and 2. Separate
    // points need no split and make 3. The pie has 2 slices, as a zero has none.
    const struct {
        int Kind;
        QList<int> Points;
    } cases[] = {{skLine, {1, 2}}, {skFastLine, {1, 2}}, {skArea, {1, 2}}, {skPoint, {3}}, {skPie, {2}}};
    for (const auto& test : cases) {
        ShowKind(window, test.Kind);
        EXPECT_EQ(points(), test.Points) << test.Kind;
        if (test.Kind != skPie) {
            // Both pieces of a broken line belong to one field, so the legend names it once. A pie
            // is exempt, since its legend lists slices.
            EXPECT_EQ(entries(), 1) << test.Kind;
        }
    }
    // Zero is a point, at zero.
    window.Settings().SeriesKind = skPoint;
    window.Rebuild();
    // The third point is row "d", which keeps its place 3 although the NULL before it made no
    // point.
    EXPECT_EQ(static_cast<QXYSeries*>(window.Chart().series().front())->at(2), QPointF(3, 0));
}

// A value with a NULL on either side has no neighbour to join: it still shows, as a dot, however many the rows.
TEST_F(DiagramViewer, AValueBetweenNullsShowsInALineAndAnArea) {
    // In the short table row 3 holds 1200 between two NULLs, and rows 5 and 6 hold 0 and -1. The
    // long table repeats this at row 517 of 2000, where rows share columns of pixels and a lone
    // value could be lost.
    db_.Run("CREATE TABLE lone (name VARCHAR(20), amount INT)\nGO\n"
            "INSERT INTO lone SELECT row_num, CASE WHEN row_num = 3 THEN 1200 WHEN row_num > 4 THEN -MOD(row_num, 5) "
            "END FROM sa_rowgenerator(1, 6)\nGO\n"
            "CREATE TABLE lonely (name VARCHAR(20), amount INT)\nGO\n"
            "INSERT INTO lonely SELECT row_num, CASE WHEN row_num = 517 THEN 1200 WHEN row_num > 1500 THEN "
            "-MOD(row_num, 5) END FROM sa_rowgenerator(1, 2000)\nGO\nCOMMIT");
    db_.Load();
    // Places count from 0, so rows 3 and 517 are at 2 and 516.
    for (const auto& [table, place] : {std::pair("lone", 2), std::pair("lonely", 516)}) {
        TfmDiagramViewer& window = OpenCharting(table, "amount");
        // Without marks, colour at the tested pixel can only come from the series and not from a
        // label.
        window.Settings().ShowMarks = false;
        for (const int kind : {skLine, skArea, skFastLine}) {
            ShowKind(window, kind);
            const QImage picture = OwnSizePicture(window.Chart());
            const QPoint dot =
                window.Chart().mapToPosition(QPointF(place, 1200), window.Chart().series().front()).toPoint();
            EXPECT_NE(picture.pixelColor(dot), QColor(Qt::white)) << table << ' ' << kind;
        }
        Screenshots(window, QString("diagram_viewer_lone_") + table);
        window.CloseWindow();
        QApplication::processEvents();
    }
}

// A mark shows the value of its point, not the first six digits of it in exponent form.
TEST_F(DiagramViewer, TheMarksShowTheirValuesWhole) {
    // The values would suffer from rounding to six digits: 1234567.89 would read as 1.23457e+06.
    // The last two rows tell a zero from a missing value.
    db_.Run("CREATE TABLE amounts (name VARCHAR(20), amount NUMERIC(15,2))\nGO\n"
            "INSERT INTO amounts VALUES ('a', 1234567.89), ('b', -0.01), ('c', 7.5), ('d', -9876543210987.65), "
            "('e', 0), ('f', NULL)\n"
            "GO\nCOMMIT");
    db_.Load();
    TfmDiagramViewer& window = OpenCharting("amounts", "amount");
    for (const int kind : {skBar, skLine, skArea, skPoint, skFastLine}) {
        ShowKind(window, kind);
        QStringList marks;
        // A text in the scene can be either of two Qt classes, so both are collected. Hidden items
        // are skipped, because only what the user sees counts.
        for (const QGraphicsItem* item : window.Chart().scene()->items()) {
            if (!item->isVisible())
                continue;
            if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item))
                marks << text->toPlainText();
            else if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item))
                marks << simple->text();
        }
        // As the value stands in its column, or without the trailing zero.
        for (const char* value : {"1234567.89", "-0.01", "7.5", "-9876543210987.65"})
            EXPECT_TRUE(marks.contains(value) || marks.contains(QString(value) + '0'))
                << kind << ' ' << value << ' ' << marks.join(' ').toStdString();
        // Zero has its mark, as every value has, and NULL has none: a bar of either has no height.
        EXPECT_EQ(marks.count("0") + marks.count("0.00"), 1) << kind << ' ' << marks.join(' ').toStdString();
    }
}

// A whole number longer than a double's digits keeps them all in its mark, on a bar too, above or below its bar.
TEST_F(DiagramViewer, TheMarksOfLongWholeNumbersShowEveryDigit) {
    // A double cannot hold these numbers exactly: 123456789012345678 would come back as
    // 123456789012345680. The marks therefore have to be made from the whole number and not from
    // the plotted position.
    db_.Run("CREATE TABLE counts (name VARCHAR(20), amount BIGINT)\nGO\n"
            "INSERT INTO counts VALUES ('a', 9223372036854775807), ('b', -9223372036854775807), "
            "('c', 123456789012345678), ('d', 0)\nGO\nCOMMIT");
    db_.Load();
    TfmDiagramViewer& window = OpenCharting("counts", "amount");
    for (const int kind : {skBar, skLine, skPoint}) {
        ShowKind(window, kind);
        // Keyed by the text, to find the rectangle of a mark from its value when the bars are
        // checked below.
        QMap<QString, QRectF> marks;
        for (const QGraphicsItem* item : window.Chart().scene()->items()) {
            if (const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item); text && item->isVisible())
                marks.insert(text->text(), item->sceneBoundingRect());
        }
        for (const char* value : {"9223372036854775807", "-9223372036854775807", "123456789012345678", "0"})
            EXPECT_TRUE(marks.contains(value))
                << kind << ' ' << value << ' ' << QStringList(marks.keys()).join(' ').toStdString();
        if (kind == skBar) {
            // The height of the zero line in the picture. Positions grow downwards, so a mark
            // above a rising bar ends at a smaller number and one below a falling bar starts at a
            // larger one.
            const double zero = window.Chart().mapToPosition(QPointF(0, 0), window.Chart().series().front()).y();
            EXPECT_LT(marks.value("9223372036854775807").bottom(), zero) << "above a bar that rises";
            EXPECT_GT(marks.value("-9223372036854775807").top(), zero) << "below a bar that falls";
            Screenshots(window, "diagram_viewer_long_marks");
        }
    }
    window.CloseWindow();
    QApplication::processEvents();
}

// A value far above or below its neighbours makes an area or a bar as narrow as a point: it still reaches that value.
TEST_F(DiagramViewer, ANarrowPeakOfAnAreaOrABarReachesItsValue) {
    db_.Run("CREATE TABLE peaks (name VARCHAR(20), amount INT)\nGO\nCOMMIT");
    // From a few pixels for each row to several rows for each pixel, so that both wide and very
    // narrow shapes are drawn.
    for (const int rows : {200, 2000, 6000}) {
        // Two single rows tower over the others, which stay between 0 and 12. With 200 rows these
        // are row 66 with 100000 and row 133 with -100000.
        db_.Run(QString("DELETE FROM peaks\nGO\nINSERT INTO peaks SELECT row_num, CASE WHEN row_num = %1 THEN 100000 "
                        "WHEN row_num = %2 THEN -100000 ELSE MOD(row_num, 13) END FROM sa_rowgenerator(1, %3)\nGO\n"
                        "COMMIT")
                    .arg(rows / 3)
                    .arg(2 * rows / 3)
                    .arg(rows));
        db_.Load();
        TfmDiagramViewer& window = OpenCharting("peaks", "amount");
        window.Settings().ShowMarks = false;
        for (const int kind : {skArea, skBar}) {
            ShowKind(window, kind);
            const QImage picture = OwnSizePicture(window.Chart());
            // The row numbers less one give the places. The test looks at 90000, a little short of
            // the tip, where a peak that was cut off or averaged with its neighbours would leave
            // no colour.
            for (const auto& [place, value] : {std::pair(rows / 3 - 1, 90000), std::pair(2 * rows / 3 - 1, -90000)}) {
                const QPoint at =
                    window.Chart().mapToPosition(QPointF(place, value), window.Chart().series().front()).toPoint();
                // The colour of the area or bar, not white nor the grey of a grid line, within a pixel or two.
                bool coloured = false;
                // A peak can be a pixel wide and rounding can shift it, so two pixels on either
                // side are searched.
                for (int x = at.x() - 2; x <= at.x() + 2; ++x)
                    coloured = coloured || picture.pixelColor(x, at.y()).hsvSaturation() > 100;
                EXPECT_TRUE(coloured) << rows << ' ' << kind << ' ' << value;
            }
            // The value axis takes in the highest and the lowest.
            const auto* axis = static_cast<QValueAxis*>(window.Chart().axes(Qt::Vertical).front());
            EXPECT_GE(axis->max(), 100000) << rows << ' ' << kind;
            EXPECT_LE(axis->min(), -100000) << rows << ' ' << kind;
            Screenshots(window, QString("diagram_viewer_%1_peaks_%2").arg(kind == skBar ? "bar" : "area").arg(rows));
        }
        window.CloseWindow();
        QApplication::processEvents();
    }
}

TEST_F(DiagramViewer, TheBarsGrowInStepWithTheRows) {
    db_.Run("CREATE TABLE numbers (n INT)\nGO\nCOMMIT");
    // Counts the values held by all the sets of bars, which includes any places a set only fills
    // to reach its own row.
    const auto values = [](const TfmDiagramViewer& window) {
        qsizetype count = 0;
        for (QAbstractSeries* series : window.Chart().series())
            for (const QBarSet* set : static_cast<QAbstractBarSeries*>(series)->barSets())
                count += set->count();
        return count;
    };
    std::vector<qsizetype> counts;
    for (const int rows : {300, 600}) {
        db_.Run(
            QString(
                "DELETE FROM numbers\nGO\nINSERT INTO numbers SELECT row_num FROM sa_rowgenerator(1, %1)\nGO\nCOMMIT")
                .arg(rows));
        db_.Load();
        TfmDiagramViewer& window = Open("numbers");
        Tick(window.Fields(), "n");
        counts.push_back(values(window));
        window.CloseWindow();
        QApplication::processEvents();
    }
    // A set for each row, filled up to the full length, would hold 300 * 300 = 90,000 values for
    // 300 rows and four times as many for 600. Twice as many shows that the growth is linear.
    EXPECT_EQ(counts[1], 2 * counts[0]) << counts[0] << " bar values for 300 rows";
}

TEST_F(DiagramViewer, APieShowsPositiveValuesAndNamesTheRowsLeftOut) {
    db_.Run("CREATE TABLE profits (region VARCHAR(20), profit NUMERIC(8,2))\nGO\n"
            "INSERT INTO profits VALUES ('north', -50), ('süd', 20), ('north', -10), (NULL, 30), ('east', 0), "
            "('west', NULL)\nGO\nCOMMIT");
    db_.Load();
    TfmDiagramViewer& window = OpenCharting("profits", "profit");
    ShowKind(window, skPie);
    QPieSeries* pie = nullptr;
    // Keeps the first pie found, since the chart may also hold a series for the note about the
    // rows left out.
    for (QAbstractSeries* series : window.Chart().series())
        pie = pie ? pie : qobject_cast<QPieSeries*>(series);
    ASSERT_TRUE(pie);
    QStringList slices;
    for (const QPieSlice* slice : pie->slices())
        slices << slice->label() + "=" + QString::number(slice->value());
    EXPECT_EQ(slices, QStringList({"süd=20", "NULL=30"}));
    // The slices are 20 and 30. The negative and zero rows are named in the legend, while "west",
    // which has no value, appears in neither.
    EXPECT_EQ(pie->sum(), 50);
    EXPECT_TRUE(
        LegendEntries(window.Chart()).contains("Not in the pie, zero or less: north (-50), north (-10), east (0)"))
        << LegendEntries(window.Chart()).join('|').toStdString();
    Screenshots(window, "diagram_viewer_pie_negative");
    // Two pies: each note names its field.
    window.CloseWindow();
    QApplication::processEvents();
    // The new field is 5 in every row, so its own pie leaves nothing out and the note must belong
    // to profit.
    db_.Run("ALTER TABLE profits ADD costs INT\nGO\nUPDATE profits SET costs = 5\nGO\nCOMMIT");
    db_.Load();
    TfmDiagramViewer& two = OpenCharting("profits", "profit");
    Tick(two.Fields(), "costs");
    ShowKind(two, skPie);
    EXPECT_TRUE(
        LegendEntries(two.Chart()).contains("profit: Not in the pie, zero or less: north (-50), north (-10), east (0)"))
        << LegendEntries(two.Chart()).join('|').toStdString();
}

// What Qt holds for a chart: the items of its scene and the points or slices of its series.
struct TChartWork {
    qsizetype Items = 0, Values = 0;
};

TChartWork Work(QChart& chart) {
    TChartWork work{chart.scene()->items().size(), 0};
    for (QAbstractSeries* series : chart.series()) {
        // The lower line of an area is optional, so it is counted only if there is one. The plain
        // lines and points come last, as whatever is none of the other kinds.
        if (auto* area = qobject_cast<QAreaSeries*>(series))
            work.Values += area->upperSeries()->count() + (area->lowerSeries() ? area->lowerSeries()->count() : 0);
        else if (auto* pie = qobject_cast<QPieSeries*>(series))
            work.Values += pie->count();
        else if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
            for (const QBarSet* set : bars->barSets())
                work.Values += set->count();
        else
            work.Values += static_cast<QXYSeries*>(series)->count();
    }
    return work;
}

TEST_F(DiagramViewer, ChartsOfManyRowsHoldWhatThePictureShowsAndNotEveryRow) {
    db_.Run("CREATE TABLE numbers (n INT, amount INT)\nGO\nCOMMIT");
    std::map<int, std::map<int, TChartWork>> work;
    std::map<int, double> pieSums;
    for (const int rows : {2000, 6000}) {
        // Scatters the amounts between -1000 and 1000 in an order that looks random but is the
        // same in each run. Row 1 gives 7919 mod 2001 = 1916, less 1000, so 916.
        db_.Run(QString("DELETE FROM numbers\nGO\nINSERT INTO numbers SELECT row_num, MOD(row_num * 7919, 2001) - 1000 "
                        "FROM sa_rowgenerator(1, %1)\nGO\nCOMMIT")
                    .arg(rows));
        db_.Load();
        TfmDiagramViewer& window = OpenCharting("numbers", "amount");
        for (const int kind : {skBar, skLine, skArea, skPoint, skPie, skFastLine}) {
            ShowKind(window, kind);
            work[kind][rows] = Work(window.Chart());
            if (rows == 6000)
                Screenshots(window, "diagram_viewer_many_" + SeriesKindCaptions()[kind].remove(' '));
            if (kind == skPie)
                pieSums[rows] = static_cast<QPieSeries*>(window.Chart().series().back())->sum();
        }
        window.CloseWindow();
        QApplication::processEvents();
    }
    // The sum of the positive amounts stays whole when the smallest slices share one.
    const auto positive = [](int rows) {
        // Repeats the table's formula to get the expected sum. The amounts are whole numbers with
        // a small total, which a double adds exactly, so the sums can be compared for equality.
        double sum = 0;
        for (int n = 1; n <= rows; ++n)
            sum += std::max(0, (n * 7919) % 2001 - 1000);
        return sum;
    };
    EXPECT_EQ(pieSums[2000], positive(2000));
    EXPECT_EQ(pieSums[6000], positive(6000));
    // No kind holds more for three times the rows: a line holds at most four points a column of pixels, an area and
    // bars narrower than a pixel twice two, a pie a thousand slices; a point series holds every point but no item for
    // each.
    for (const int kind : {skBar, skLine, skArea, skPoint, skPie, skFastLine}) {
        if (kind != skPoint) {
            // The bound is the count for 2000 rows or four values for each of 800 columns, 3200,
            // whichever is larger. A chart that held fewer at 2000 rows may still grow up to that.
            EXPECT_LE(work[kind][6000].Values, std::max<qsizetype>(work[kind][2000].Values, 4 * 800)) << kind;
        }
        // The number of scene items must not follow the number of rows; ten more are allowed for
        // other differences between the two charts.
        EXPECT_LE(work[kind][6000].Items, work[kind][2000].Items + 10) << kind;
    }
}

TEST_F(DiagramViewer, ALongLineBreaksWhereABreakShowsAndNotAtEveryNull) {
    // A NULL every third row, and three hundred in the middle.
    db_.Run(
        "CREATE TABLE gappy (n INT, amount INT)\nGO\nINSERT INTO gappy SELECT row_num, CASE WHEN MOD(row_num, 3) = 0 "
        "OR row_num BETWEEN 3000 AND 3300 THEN NULL ELSE row_num END FROM sa_rowgenerator(1, 6000)\nGO\nCOMMIT");
    db_.Load();
    TfmDiagramViewer& window = OpenCharting("gappy", "amount");
    for (const int kind : {skLine, skArea, skFastLine}) {
        ShowKind(window, kind);
        // With 6000 rows on less than 800 pixels, a single NULL is narrower than a pixel and must
        // not split the line. The 301 empty rows in the middle are a twentieth of the width, so
        // they do, leaving two pieces.
        EXPECT_EQ(window.Chart().series().size(), 2) << kind;
    }
    Screenshots(window, "diagram_viewer_many_gaps");
}

TEST_F(DiagramViewer, LinesTakeTheColourOfEachPointAndFastLinesShowMarks) {
    // With four rows there are three stretches between points. The test compares the first with
    // the third.
    db_.Run("INSERT INTO sales VALUES ('east', 150, 4, 'z'), ('west', 60, 9, 'w')\nGO\nCOMMIT");
    TfmDiagramViewer& window = OpenCharting("sales", "sales");
    // The hue in the picture halfway along the stretch from a point to the next, or halfway down below it.
    const auto hue = [&window](int point, bool below) {
        const QImage picture = OwnSizePicture(window.Chart());
        QAbstractSeries* series = window.Chart().series().front();
        // Null for an area, whose points are then taken from its upper line.
        auto* line = qobject_cast<QXYSeries*>(series);
        if (!line)
            line = static_cast<QAreaSeries*>(series)->upperSeries();
        const QPointF middle = (line->at(point) + line->at(point + 1)) / 2;
        // Halving the value moves the point halfway down towards zero, into the fill of the area.
        const QPointF at = below ? QPointF(middle.x(), middle.y() / 2) : middle;
        // The most coloured pixel about that place: a thin line may pass a pixel beside it.
        const QPoint centre = window.Chart().mapToPosition(at, series).toPoint();
        QColor found = picture.pixelColor(centre);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (const QColor near = picture.pixelColor(centre + QPoint(dx, dy));
                    near.saturation() > found.saturation())
                    found = near;
        return found.hue();
    };
    for (const int kind : {skLine, skFastLine, skArea}) {
        window.Settings().SeriesKind = kind;
        window.Settings().ColorEachPoint = true;
        window.Rebuild();
        Settle();
        // The marks are texts of the chart's own, above the points.
        int marks = 0;
        for (const QGraphicsItem* item : window.Chart().scene()->items())
            marks += item->isVisible() && dynamic_cast<const QGraphicsSimpleTextItem*>(item);
        EXPECT_GT(marks, 0) << kind;
        const int first = hue(0, kind == skArea), third = hue(2, kind == skArea);
        // Hues run in a circle from 0 to 359 and red lies on both sides of the join, so either end
        // is accepted.
        EXPECT_TRUE(first < 15 || first > 345) << kind << ": the first stretch in red, not " << first;
        EXPECT_NEAR(third, 94, 15) << kind << ": the third in green";
        window.Settings().ColorEachPoint = false;
        window.Rebuild();
        Settle();
        // With one colour for the whole field, the two stretches must have the same hue.
        EXPECT_EQ(hue(0, kind == skArea), hue(2, kind == skArea)) << kind;
    }
    window.Settings().SeriesKind = skFastLine;
    window.Settings().ColorEachPoint = true;
    window.Rebuild();
    Settle();
    Screenshots(window, "diagram_viewer_fast_line");
}

TEST_F(DiagramViewer, OpensANewInstanceAndGivesItsControlsTheirHelp) {
    TfmDiagramViewer& window = Open("sales");
    EXPECT_EQ(FindHelpContext(&window.Fields()), 50052);
    EXPECT_EQ(FindHelpContext(&window.Properties()), 50053);
    // The action is looked up by its object name among those of the navigation group and triggered
    // as a click would do.
    QAction* again = nullptr;
    for (QAction* action : Child<QWidget>(window, "nbgGeneral").actions())
        again = action->objectName() == "aNewInstance" ? action : again;
    ASSERT_TRUE(again);
    int before = 0, after = 0;
    forms_.ForEachChild([&](TfmChild&) { ++before; });
    again->trigger();
    forms_.ForEachChild([&](TfmChild& other) {
        ++after;
        // Every window open at this point must be a viewer, and the count below must have risen by
        // exactly one.
        EXPECT_TRUE(dynamic_cast<TfmDiagramViewer*>(&other));
    });
    EXPECT_EQ(after, before + 1);
}

// Bars narrower than a pixel lie on each other: a field whose bars are lower than another's still shows beneath it.
TEST_F(DiagramViewer, TheLowerOfTwoFieldsShowsWhereTheirBarsAreNarrowerThanAPixel) {
    db_.Run("CREATE TABLE pairs (name VARCHAR(20), low INT, high INT)\nGO\nCOMMIT");
    for (const int rows : {1500, 3000}) {
        // Each row has 10 in one field and 20 in the other, so the colour must change between the
        // two heights all along the chart.
        db_.Run(QString("DELETE FROM pairs\nGO\nINSERT INTO pairs SELECT row_num, 10, 20 FROM sa_rowgenerator(1, %1)"
                        "\nGO\nCOMMIT")
                    .arg(rows));
        db_.Load();
        TfmDiagramViewer& window = OpenCharting("pairs", "low");
        Tick(window.Fields(), "high");
        window.Settings().ShowMarks = false;
        ShowKind(window, skBar);
        const QImage picture = OwnSizePicture(window.Chart());
        // Reads the colour at the middle row. A height of 5 is within the bars of both fields, 15
        // within the higher one only.
        const auto colourAt = [&](double value) {
            const QPoint at =
                window.Chart().mapToPosition(QPointF(rows / 2, value), window.Chart().series().front()).toPoint();
            return picture.pixelColor(at);
        };
        EXPECT_NE(colourAt(5), colourAt(15)) << rows << ": the low field is hidden under the high one";
        // The corner pixel stands for the background, from which the higher bars must differ.
        EXPECT_NE(colourAt(15), picture.pixelColor(0, 0)) << rows << ": the high field shows";
        Screenshots(window, QString("diagram_viewer_bar_two_fields_%1").arg(rows));
        window.CloseWindow();
        QApplication::processEvents();
    }
}

// The one column holds text, so there is no field to tick and both exports stay unavailable.
TEST_F(DiagramViewer, TableWithoutNumbersOffersNothingToExport) {
    TfmDiagramViewer& window = Open("words");
    EXPECT_EQ(window.Fields().count(), 0);
    EXPECT_FALSE(window.CanExportData());
    EXPECT_FALSE(window.CanExportImage());
}

TEST_F(DiagramViewer, TheRowsOfThePropertyGridRedrawTheChartAsTheyChange) {
    TfmDiagramViewer& window = Open("sales");
    window.resize(800, 600);
    ShowActive(window);
    Tick(window.Fields(), "sales");
    Tick(window.Fields(), "qty");
    // The editors are operated as a user would, with no call to Save or Rebuild. Each change must
    // reach the chart by itself.
    auto* type = qobject_cast<QComboBox*>(window.Properties().Editor("ChartType"));
    ASSERT_TRUE(type);
    type->setCurrentIndex(type->findText("Pie"));
    Settle();
    ASSERT_EQ(window.Chart().series().size(), 2);
    auto* marks = qobject_cast<QCheckBox*>(window.Properties().Editor("ShowMarks"));
    ASSERT_TRUE(marks);
    marks->setChecked(false);
    Settle();
    for (QAbstractSeries* series : window.Chart().series())
        EXPECT_FALSE(static_cast<QPieSeries*>(series)->slices().front()->isLabelVisible());
    type->setCurrentIndex(type->findText("Line"));
    Settle();
    auto* x = qobject_cast<QLineEdit*>(window.Properties().Editor("XAxis"));
    ASSERT_TRUE(x);
    TypeInto(*x, "Cities");
    Settle();
    // Taking entry 0 with value() gives null instead of failing when there is no axis, and the
    // check below then reports it.
    QAbstractAxis* bottom = window.Chart().axes(Qt::Horizontal).value(0);
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->titleText(), "Cities");
    EXPECT_TRUE(bottom->isTitleVisible());
    // A title cleared to nothing takes the axis title away.
    TypeInto(*x, "");
    Settle();
    // Fetched again, because the redraw may have replaced the axis and left the earlier pointer
    // dangling.
    bottom = window.Chart().axes(Qt::Horizontal).value(0);
    EXPECT_FALSE(bottom->isTitleVisible() && !bottom->titleText().isEmpty());
    auto* labels = qobject_cast<QComboBox*>(window.Properties().Editor("LabelsSource"));
    ASSERT_TRUE(labels);
    labels->setCurrentIndex(labels->findText("name"));
    Settle();
    EXPECT_EQ(window.Settings().LabelsField, "name");
    // "(none)" after a field leaves the points without labels.
    labels->setCurrentIndex(0);
    Settle();
    EXPECT_EQ(window.Settings().LabelsField, "");
}

TEST_F(DiagramViewer, EachFormatOfTheWizardWritesItsFileAtTheSizeAsked) {
    TfmDiagramViewer& window = Open("sales");
    window.resize(800, 600);
    ShowActive(window);
    Tick(window.Fields(), "sales");
    Settle();
    // These are the captions of the wizard's choices, by which each is clicked, so they must match
    // its texts.
    const QStringList formats = {"BMP", "Metafile", "PDF", "VML", "JPEG", "PNG", "GIF", "PCX", "Postscript"};
    for (const QString& format : formats) {
        QString file;
        // Cleared for each format, so that the first message read below belongs to this export.
        dialogs_.Messages.clear();
        DriveModal([&] { window.ExportImageAction().OnExecute(); },
                   [&](QWidget& wizard) {
                       auto& diagram = static_cast<TfmDiagramWizard&>(wizard);
                       Click(wizard, format);
                       // The format is chosen first, because the proposed name carries its suffix.
                       // Only the folder and base name are replaced.
                       diagram.SetFileName(out_.Path("sales." + QFileInfo(diagram.FileName()).suffix()));
                       file = diagram.FileName();
                       Click(wizard, "Next >");
                       // Released before the sizes are set; otherwise setting the height could
                       // change the width just entered.
                       diagram.KeepRatioBox().setChecked(false);
                       diagram.WidthBox().setValue(640);
                       diagram.HeightBox().setValue(360);
                       Click(wizard, "Ready");
                       // The wizard is still open after the export, so it has to be closed for the
                       // modal call to return.
                       Click(wizard, "Cancel");
                   });
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << format.toStdString();
        const QByteArray bytes = written.readAll();
        // The size comes from the header of the file, so it shows what was written and not what
        // was asked for.
        EXPECT_EQ(HeaderSize(bytes), QSize(640, 360)) << format.toStdString();
        EXPECT_EQ(dialogs_.Messages.value(0), "The diagram has been exported to \"" + file + "\".");
    }
}

TEST_F(DiagramViewer, ADatabaseWithoutObjectsIsTakenWithoutAWordAndTheStateHasItsSection) {
    TfmDiagramViewer& window = Open("sales");
    const QString section = static_cast<const TfmBase&>(window).GetStorageSection();
    EXPECT_TRUE(section.endsWith("\\Tools\\DiagramViewer")) << section.toStdString();
    // A new database with no tables or views. Switching the window to it must be accepted without
    // any message.
    const TOwned<TMetaDatabase> empty = db_.Manager().CreateDatabase();
    window.SetCurrentDatabaseObject(empty.get());
    EXPECT_EQ(dialogs_.Messages, QStringList());
    EXPECT_EQ(window.GetDatabase(), empty.get());
}

TEST_F(DiagramViewer, RowsThatFailToOpenAreReportedAndLeaveTheChartEmpty) {
    // The divisor is zero in every row, but this matters only when rows are read. The view can
    // thus be created and found, and fails when the viewer opens it.
    db_.Run("CREATE VIEW broken AS SELECT sales / (qty - qty) AS ratio, sales FROM sales\nGO\nCOMMIT");
    db_.Load();
    // Opened directly, since the fixture's Open looks up tables and this is a view.
    auto& window = static_cast<TfmDiagramViewer&>(*forms_.OpenDatabaseWindow("DiagramViewer", db_.Database()));
    ASSERT_TRUE(db_.Database().FindView("broken"));
    window.SetCurrentObject(db_.Database().FindView("broken"));
    // Exactly one message: the failure is reported, and not repeated.
    EXPECT_EQ(dialogs_.Messages.size(), 1) << dialogs_.Messages.join('\n').toStdString();
    // Choosing a field after the failure must neither draw anything nor make the data exportable.
    Tick(window.Fields(), "sales");
    EXPECT_TRUE(window.Chart().series().isEmpty());
    EXPECT_FALSE(window.CanExportData());
}

} // namespace
} // namespace morvane
