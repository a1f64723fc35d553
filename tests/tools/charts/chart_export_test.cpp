/*
 * Builds charts from a small table in memory, exports them in each format and has the results read
 * by programs other than the exporter. The fixture keeps one chart and one set of settings: a test
 * changes a setting and calls Build again, which replaces the series drawn before. Colours are
 * checked both in the exported pixels and in the shapes that a vector painter receives. The rest
 * covers the limits on size, the messages of refused exports and the lookup of formats. The
 * external readers must be installed where the tests run.
 */
#include "platform/data/memory_table.h"
#include "support/test_support.h"
#include "tools/charts/chart_export.h"
#include "tools/charts/data_chart.h"
#include "tools/charts/vector_capture.h"

#include <QAbstractBarSeries>
#include <QChart>
#include <QChartView>
#include <QPainter>
#include <QPieSeries>
#include <QProcess>

namespace morvane {
namespace {

TMemoryTable Sales() {
    return TMemoryTable({{"NAME", ftWideString, 20}, {"SALES", ftInteger}, {"QTY", ftInteger}},
                        {{TValue("north"), TValue(qint64(120)), TValue(qint64(7))},
                         {TValue("south"), TValue(qint64(80)), TValue(qint64(12))},
                         {TValue("east"), TValue(qint64(150)), TValue(qint64(4))},
                         {TValue("west"), TValue(qint64(60)), TValue(qint64(9))}});
}

/// The exit code of a reader of the file, with what it printed.
std::pair<int, QString> Read(const QString& program, const QStringList& arguments) {
    // Errors are merged into the output, so a failed check can print what the program complained
    // about. The wait ends after 180,000 ms, three minutes.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(180000);
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

/// What Pillow makes of a picture: its format, width and height.
std::pair<int, QString> ReadPicture(const QString& file) {
    // Opening a picture in Pillow reads little more than its header, so load() is called to decode
    // the pixels too. The pixel limit is lifted to keep Pillow from objecting to large pictures. A
    // good file prints a line such as "PNG 500 300".
    return Read("/usr/bin/python3",
                {"-c",
                 "import sys\nfrom PIL import Image\nImage.MAX_IMAGE_PIXELS = None\n"
                 "im = Image.open(sys.argv[1])\nim.load()\nprint(im.format, im.size[0], im.size[1])",
                 file});
}

// Copies the file to the folder named by the environment variable, or does nothing if that is
// unset. The path comes back unchanged, so the call can wrap an argument. An older copy is removed
// first because QFile::copy does not overwrite.
QString Keep(const QString& file) {
    const QString folder = qEnvironmentVariable("MORVANE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QFile::remove(QDir(folder).filePath(QFileInfo(file).fileName()));
        QFile::copy(file, QDir(folder).filePath(QFileInfo(file).fileName()));
    }
    return file;
}

class ChartTest : public testing::Test {
protected:
    // The settings outlive the call: whatever a test changed before, such as ShowMarks, still
    // holds in the next build.
    void Build(int kind, const QStringList& fields = {"SALES", "QTY"}) {
        settings_.SeriesKind = kind;
        settings_.LabelsField = "NAME";
        settings_.HeaderTitle = "Sales by region";
        RebuildChart(chart_, data_, fields, settings_);
    }

    TMemoryTable data_ = Sales();
    // The chart lives in a view, as in the window that shows it.
    QChartView view_{new QChart};
    // Refers to the chart that the view owns, so it must be declared after the view.
    QChart& chart_ = *view_.chart();
    TChartSettings settings_;
    TScratchFolder out_;
};

TEST_F(ChartTest, EveryKindDrawsItsSeries) {
    // Indexed by the value of the kind, so the names must stand in the order of the constants.
    const QStringList names = {"bar", "line", "area", "point", "pie", "fastline"};
    for (int kind = skBar; kind <= skFastLine; ++kind) {
        Build(kind);
        // Bars put both fields as sets into one series, while the other kinds make a series for
        // each field.
        const int expected = kind == skBar ? 1 : 2;
        // An area's marks are drawn by a line of their own beside it.
        const auto drawn = std::ranges::count_if(
            chart_.series(), [](const QAbstractSeries* series) { return series->objectName() != "Marks"; });
        EXPECT_EQ(drawn, expected) << kind;
        const QString file = out_.Path("series_" + names[kind] + ".png");
        ExportChart(chart_, cfPng, 640, 400, file);
        Keep(file);
        // More than the background: the series are drawn.
        EXPECT_GT(QImage(file).convertToFormat(QImage::Format_Indexed8).colorCount(), 8) << kind;
    }
    // One field's bars each take a colour of their own; with "Color each point" off they share one.
    // The picture shows it: the middle of each bar, in its place along the plot area.
    const auto middles = [this] {
        ExportChart(chart_, cfPng, 640, 400, out_.Path("series_bar_points.png"));
        const QImage picture(Keep(out_.Path("series_bar_points.png")));
        // Hues, since each bar is shaded from a lighter to a darker side.
        QSet<int> colours;
        // The height of 30 lies inside every bar, as the lowest value of SALES is 60. Dividing the
        // hue by 8 lets slightly different shades of one colour count as one.
        auto* bars = static_cast<QAbstractBarSeries*>(chart_.series().front());
        for (int point = 0; point < 4; ++point)
            colours.insert(picture.pixelColor(chart_.mapToPosition(QPointF(point, 30), bars).toPoint()).hue() / 8);
        return colours.size();
    };
    // The chart gets the size of the exported picture, so that a position mapped on the chart is
    // the same pixel in the file.
    chart_.resize(640, 400);
    Build(skBar, {"SALES"});
    // The lambda casts the first series without a check, so its type is established here.
    ASSERT_TRUE(qobject_cast<QAbstractBarSeries*>(chart_.series().front()));
    ASSERT_EQ(static_cast<QAbstractBarSeries*>(chart_.series().front())->count(), 1);
    EXPECT_EQ(middles(), 4);
    settings_.ColorEachPoint = false;
    Build(skBar, {"SALES"});
    EXPECT_EQ(middles(), 1);
}

TEST_F(ChartTest, VectorFormatsKeepTheColourOfEachBar) {
    chart_.resize(640, 400);
    // Paints into a device that records shapes instead of pixels, and counts the distinct fill
    // hues. Fills of low saturation, such as white and grey, are left out, so that the bars decide
    // the count. The painter is ended before the shapes are read.
    const auto hues = [this] {
        TVectorCapture capture(640, 400);
        QPainter painter(&capture);
        PaintChart(chart_, painter, 640, 400);
        painter.end();
        QSet<int> found;
        for (const TVectorShape& shape : capture.Shapes()) {
            if (shape.Fill.isValid() && shape.Fill.saturation() > 100)
                found.insert(shape.Fill.hue() / 8);
        }
        return found.size();
    };
    Build(skBar, {"SALES"});
    EXPECT_GE(hues(), 4);
    settings_.ColorEachPoint = false;
    Build(skBar, {"SALES"});
    EXPECT_EQ(hues(), 1);
}

TEST_F(ChartTest, MarksAndTitlesFollowTheSettings) {
    settings_.ShowMarks = false;
    Build(skPie);
    for (QAbstractSeries* series : chart_.series()) {
        for (const QPieSlice* slice : static_cast<QPieSeries*>(series)->slices())
            EXPECT_FALSE(slice->isLabelVisible());
    }
    // The axis title shows when there is a text for it and goes when the text is empty. A rebuild
    // without any field, further down, must also remove the series left from the build before.
    settings_.XAxisTitle = "Region";
    Build(skBar);
    EXPECT_TRUE(chart_.axes(Qt::Horizontal).front()->isTitleVisible());
    settings_.XAxisTitle.clear();
    Build(skBar);
    EXPECT_FALSE(chart_.axes(Qt::Horizontal).front()->isTitleVisible());
    RebuildChart(chart_, data_, {}, settings_);
    EXPECT_TRUE(chart_.series().isEmpty());
}

TEST_F(ChartTest, EveryFormatOpensInAnotherReader) {
    Build(skBar);
    // Each format has the bytes that identify it and where they stand. They are at the start
    // except in the metafile, whose signature follows 40 bytes of header. The signatures are made
    // from C strings, so none can contain a zero byte.
    const struct {
        TChartFormat Code;
        const char* File;
        QByteArray Signature;
        int Offset;
    } cases[] = {
        {cfBitmap, "c.bmp", "BM", 0},
        {cfJpeg, "c.jpg", "\xFF\xD8\xFF", 0},
        {cfPng, "c.png", "\x89PNG", 0},
        {cfGif, "c.gif", "GIF89a", 0},
        {cfPcx, "c.pcx", "\x0A\x05\x01\x08", 0},
        {cfPdf, "c.pdf", "%PDF-", 0},
        {cfEps, "c.eps", "%!PS-Adobe-3.0 EPSF-3.0", 0},
        {cfMetafile, "c.emf", " EMF", 40},
        {cfVml, "c.htm", "<html xmlns:v=\"urn:schemas-microsoft-com:vml\">", 0},
    };
    for (const auto& test : cases) {
        const QString file = out_.Path(test.File);
        ExportChart(chart_, test.Code, 500, 300, file);
        Keep(file);
        EXPECT_EQ(out_.Read(test.File).mid(test.Offset, test.Signature.size()), test.Signature) << test.File;
        std::pair<int, QString> result;
        switch (test.Code) {
        case cfPdf: result = Read("qpdf", {"--check", file}); break;
        case cfEps:
            // Ghostscript draws the page to a PNG, cropped to the bounding box. The drawn file
            // must exist as well as the exit code being zero.
            result = Read("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-sDEVICE=png16m",
                                 "-sOutputFile=" + out_.Path("eps.png"), file});
            EXPECT_TRUE(QFileInfo::exists(Keep(out_.Path("eps.png"))));
            break;
        case cfMetafile:
            // The office gets a profile folder of its own inside the scratch folder, so the run
            // neither touches the user's profile nor meets a copy already running on it. The
            // converted picture keeps the base name, hence c.png.
            result = Read("soffice", {"-env:UserInstallation=file://" + out_.Path("office"), "--headless",
                                      "--convert-to", "png", "--outdir", out_.Path("emf"), file});
            EXPECT_GT(QImage(out_.Path("emf/c.png")).width(), 0) << result.second;
            Keep(out_.Path("emf/c.png"));
            break;
        case cfVml:
            // The parser raises an error on malformed XML and the assertion on too few shapes.
            // Either ends Python with a code other than zero.
            result = Read("/usr/bin/python3",
                          {"-c",
                           "import sys, xml.dom.minidom\n"
                           "shapes = xml.dom.minidom.parse(sys.argv[1]).getElementsByTagName('v:shape')\n"
                           "assert len(shapes) > 10, len(shapes)",
                           file});
            break;
        default:
            // The raster formats come here. The space before 500 in the expected text keeps a
            // width such as 1500 from matching.
            result = ReadPicture(file);
            EXPECT_THAT(result.second.toStdString(), testing::HasSubstr(" 500 300")) << test.File;
        }
        EXPECT_EQ(result.first, 0) << test.File << ": " << result.second;
    }
}

TEST_F(ChartTest, AVmlPageSaysHowItsTitleIsSpelt) {
    Build(skBar);
    // The last two characters do not exist in windows-1252, so the title can be read back only if
    // the page names an encoding that holds them.
    chart_.setTitle(QString("Größe € 日本"));
    const QString file = out_.Path("t.htm");
    ExportChart(chart_, cfVml, 300, 200, file);
    // A page that names no encoding is read as windows-1252, as a browser does.
    const char* reader = R"(import sys, re
data = open(sys.argv[1], 'rb').read()
m = re.search(rb'<meta[^>]*charset=\W?([-\w]+)', data, re.I)
text = data.decode(m.group(1).decode() if m else 'windows-1252', 'replace')
sys.stdout.buffer.write(re.search('<title>(.*)</title>', text).group(1).encode('utf-8')))";
    // The script writes UTF-8 bytes whatever the locale, and Read decodes them as UTF-8.
    const auto [code, title] = Read("/usr/bin/python3", {"-c", reader, file});
    EXPECT_EQ(code, 0) << title.toStdString();
    EXPECT_EQ(title, QString("Größe € 日本"));
}

TEST_F(ChartTest, SizesThatAFormatCannotHoldAndFilesThatCannotBeWrittenAreRefusedByName) {
    Build(skBar);
    // Widths stand just above a limit and, for GIF and PCX, also on it. A null refusal means that
    // the file must be written and read back. With a height of 2 even the widest picture has only
    // 140,000 pixels, far below the bound on pixels in memory, which the later 30,000 by 30,000
    // (900,000,000) exceeds.
    const struct {
        TChartFormat Code;
        int Width;
        const char* Refusal;
    } cases[] = {
        {cfGif, 70000, "at most 65,535 pixels"},  {cfGif, 65535, nullptr},
        {cfPcx, 65535, "at most 65,534 pixels"},  {cfPcx, 65534, nullptr},
        {cfJpeg, 65501, "at most 65,500 pixels"}, {cfPng, 70000, nullptr},
    };
    for (const auto& test : cases) {
        const QString file = out_.Path(QString("wide%1.%2").arg(test.Width).arg(ChartFormat(test.Code).Extension));
        const std::string error = ErrorOf([&] { ExportChart(chart_, test.Code, test.Width, 2, file); });
        if (test.Refusal) {
            EXPECT_THAT(error, testing::HasSubstr(test.Refusal)) << file.toStdString();
            EXPECT_THAT(error, testing::HasSubstr(file.toStdString()));
            // The size is refused before anything is left on disk.
            EXPECT_FALSE(QFileInfo::exists(file));
            continue;
        }
        EXPECT_EQ(error, "(no error)") << file.toStdString();
        const auto [code, size] = ReadPicture(file);
        EXPECT_TRUE(size.trimmed().endsWith(QString(" %1 2").arg(test.Width))) << size.toStdString();
    }
    // A picture drawn in memory is bounded, so that a mistyped size does not take the machine's memory.
    EXPECT_THAT(ErrorOf([&] { ExportChart(chart_, cfBitmap, 30000, 30000, out_.Path("huge.bmp")); }),
                testing::HasSubstr("at most 268,435,456 pixels"));
    // A folder that is not there: every format names the file.
    for (const TChartFormatInfo& format : ChartFormats()) {
        const QString file = out_.Path(QString("missing/chart.") + format.Extension);
        EXPECT_THAT(ErrorOf([&] { ExportChart(chart_, format.Code, 300, 200, file); }),
                    testing::HasSubstr(file.toStdString()))
            << format.Caption;
    }
}

TEST(ChartFormats, FiltersAndFallback) {
    EXPECT_EQ(ChartFormatFilter(cfPng), "PNG images (*.png)|*.png|All files (*.*)|*.*");
    // A code that belongs to no format falls back to the bitmap.
    EXPECT_EQ(ChartFormat(42).Code, cfBitmap);
    EXPECT_STREQ(ChartFormat(cfMetafile).Extension, "wmf");
    // An empty chart will do, since the width of 0 must be refused, in a message that names the
    // file.
    QChart chart;
    EXPECT_THAT(ErrorOf([&] { ExportChart(chart, cfPng, 0, 10, "x.png"); }), testing::HasSubstr("x.png"));
}

} // namespace
} // namespace morvane
