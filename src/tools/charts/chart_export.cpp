/*
 * Draws a chart at a given size and writes it in the format that a code selects. ExportChart
 * checks the size first, then takes one of three ways: raster formats paint into an image and
 * encode it, PDF paints straight onto a writer over the open file, and the metafile, EPS and VML
 * record the painting in a TVectorCapture that is then written out. All three paint through
 * PaintChart, which resizes the caller's chart for the time of drawing and runs the event loop, so
 * it belongs on the GUI thread.
 */
#include "tools/charts/chart_export.h"

#include "core/localization/localizer.h"
#include "platform/files/file.h"
#include "tools/charts/vector_capture.h"
#include "tools/images/raster_writers.h"

#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace morvane {
namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    TOutputFile file(path);
    file.Write(bytes);
    file.Close();
}

/// The widest and highest picture that each format's header can hold; a side past it would be written cut short.
int LongestSide(TChartFormat code) {
    // GIF keeps each side in 16 bits, so 65535 is its largest; 65500 is the limit of the JPEG
    // library. For PCX a width of 65535 would be rounded up to 65536 bytes a line, which 16 bits
    // cannot hold.
    switch (code) {
    case cfGif: return 65535;
    // Each line of a plane takes an even number of bytes, counted in 16 bits.
    case cfPcx: return 65534;
    case cfJpeg: return 65500;
    default: return std::numeric_limits<int>::max();
    }
}

/// A picture is drawn whole in memory first: past this many pixels it would take more than a gigabyte.
constexpr qint64 kMostPixels = qint64(1) << 28;

void CheckSize(TChartFormat code, int width, int height, const QString& path) {
    const QString size = QString("The picture \"%1\" cannot be %2 by %3 pixels").arg(path).arg(width).arg(height);
    if (width <= 0 || height <= 0)
        throw EError(size);
    const TChartFormatInfo& format = ChartFormat(code);
    if (std::max(width, height) > LongestSide(code))
        throw EError(QString("%1: a %2 picture is at most %3 pixels wide and high")
                         .arg(size, format.Caption, QLocale(QLocale::English).toString(LongestSide(code))));
    // The other formats allocate no image of this size, so the limit on pixels does not concern
    // them.
    const bool raster = code == cfBitmap || code == cfJpeg || code == cfPng || code == cfGif || code == cfPcx;
    // Multiplied in 64 bits, since 65500 by 65500 is past the range of int. A picture of 16384 by
    // 16384 is exactly at the limit and passes.
    if (raster && qint64(width) * height > kMostPixels)
        throw EError(QString("%1: a %2 picture is drawn in memory, and can have at most %3 pixels")
                         .arg(size, format.Caption, QLocale(QLocale::English).toString(kMostPixels)));
}

QImage Picture(QChart& chart, int width, int height, const QString& path) {
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter painter;
    if (image.isNull() || !painter.begin(&image))
        throw EError(QString("There is not enough memory to draw the picture \"%1\"").arg(path));
    // A new QImage has undefined pixels, and whatever the chart leaves unpainted would show them.
    image.fill(Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintChart(chart, painter, width, height);
    painter.end();
    return image;
}

QByteArray Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The view compares the text of the format, not the pointers. JPEG gets quality 90, and -1
    // leaves the others at Qt's default.
    if (!image.save(&buffer, format, format == QByteArrayView("JPG") ? 90 : -1))
        throw EError(QString("The picture cannot be written as %1").arg(format));
    return bytes;
}

} // namespace

// Built once and kept until the program ends, so the references that ChartFormat returns stay
// valid.
const std::vector<TChartFormatInfo>& ChartFormats() {
    static const std::vector<TChartFormatInfo> formats = {
        {"BMP", cfBitmap, "bmp", "langBitmaps", "Bitmaps", " (*.bmp)|*.bmp"},
        {"Metafile", cfMetafile, "wmf", "langWindowsMetafiles", "Windows metafiles", " (*.wmf,*.emf)|*.wmf;*.emf"},
        {"PDF", cfPdf, "pdf", "langPortableDocs", "Portable documents", " (*.pdf)|*.pdf"},
        {"VML", cfVml, "htm", "langVMLFiles", "VML files", " (*.htm)|*.htm"},
        {"JPEG", cfJpeg, "jpg", "langJPEGImages", "JPEG images", " (*.jpg,*.jpeg)|*.jpg;*.jpeg"},
        {"PNG", cfPng, "png", "langPNGImages", "PNG images", " (*.png)|*.png"},
        {"GIF", cfGif, "gif", "langGIFImages", "GIF images", " (*.gif)|*.gif"},
        {"PCX", cfPcx, "pcx", "langPCXImages", "PCX images", " (*.pcx)|*.pcx"},
        {"Postscript", cfEps, "eps", "langPostscriptFiles", "Postscript files", " (*.eps)|*.eps"},
    };
    return formats;
}

// Searched by code, because the rows do not follow the numbering: code 0, the metafile, is in the
// second row.
const TChartFormatInfo& ChartFormat(int code) {
    for (const TChartFormatInfo& format : ChartFormats()) {
        if (format.Code == code)
            return format;
    }
    return ChartFormats().front();
}

// With the names from the table, PNG gives "PNG images (*.png)|*.png|All files (*.*)|*.*".
QString ChartFormatFilter(int code) {
    const TChartFormatInfo& format = ChartFormat(code);
    return LookupLangString(format.FilterKey, format.FilterName) + format.Pattern + '|' +
           LookupLangString("langAllFiles", "All files") + " (*.*)|*.*";
}

// The painter must already be active, and the caller ends it. Pending events of the whole
// application are handled in here, so other slots can run before this returns.
void PaintChart(QChart& chart, QPainter& painter, int width, int height) {
    std::unique_ptr<QGraphicsScene> own;
    QGraphicsScene* scene = chart.scene();
    // A chart is drawn through a scene; one that is in none is lent to a scene of its own for this
    // call.
    if (!scene) {
        own = std::make_unique<QGraphicsScene>();
        own->addItem(&chart);
        scene = own.get();
    }
    // Changes of the series are laid out on a later turn of the event loop, and so is the new size.
    QCoreApplication::processEvents();
    const QRectF old = chart.geometry();
    chart.setGeometry(0, 0, width, height);
    QCoreApplication::processEvents();
    // The source is the chart's real rectangle: if its minimum size keeps it larger than asked, it
    // is scaled into the target with its proportions kept.
    scene->render(&painter, QRectF(0, 0, width, height), chart.sceneBoundingRect());
    chart.setGeometry(old);
    QCoreApplication::processEvents();
    // A scene deletes the items that it still holds, and the chart belongs to the caller.
    if (own)
        own->removeItem(&chart);
}

void ExportChart(QChart& chart, int formatCode, int width, int height, const QString& path) {
    // An unknown code has become the bitmap's here, so the switch sees known formats. The path's
    // extension plays no part in the choice.
    const TChartFormat code = ChartFormat(formatCode).Code;
    CheckSize(code, width, height, path);
    switch (code) {
    // Here, as in the other raster cases, the picture is drawn and encoded before WriteFile opens
    // the path, so a failure in either leaves an existing file untouched.
    case cfBitmap: WriteFile(path, Encode(Picture(chart, width, height, path), "BMP")); break;
    case cfJpeg: WriteFile(path, Encode(Picture(chart, width, height, path), "JPG")); break;
    case cfPng: WriteFile(path, Encode(Picture(chart, width, height, path), "PNG")); break;
    case cfGif: WriteFile(path, EncodeGif(Picture(chart, width, height, path))); break;
    case cfPcx: WriteFile(path, EncodePcx(Picture(chart, width, height, path))); break;
    case cfPdf: {
        TOutputFile file(path);
        {
            // The block destroys the writer before the file under it is closed.
            QPdfWriter writer(&file);
            writer.setResolution(96);
            // Points are 72 to the inch and pixels 96 here: 800 by 600 pixels make a page of 600
            // by 450 points, which at the resolution of 96 is again 800 by 600 units for the
            // painter.
            writer.setPageSize(QPageSize(QSizeF(width * 72.0 / 96, height * 72.0 / 96), QPageSize::Point));
            // Without margins the painter's origin is the corner of the page and the chart fills
            // it.
            writer.setPageMargins({0, 0, 0, 0});
            writer.setCreator("Morvane");
            QPainter painter;
            if (!painter.begin(&writer))
                throw EFileError(QString("Cannot write the PDF file \"%1\"").arg(path));
            PaintChart(chart, painter, width, height);
            // Ending the painter finishes the document, so its result is checked as well as that
            // of begin.
            if (!painter.end())
                throw EFileError(QString("Cannot write the PDF file \"%1\"").arg(path));
        }
        file.Close();
        break;
    }
    case cfMetafile:
    case cfEps:
    case cfVml: {
        TVectorCapture capture(width, height);
        QPainter painter;
        if (!painter.begin(&capture))
            throw EError(QString("Cannot draw the picture \"%1\"").arg(path));
        PaintChart(chart, painter, width, height);
        // The recording is ended before one of the writers below reads it.
        painter.end();
        WriteFile(path, code == cfEps   ? WriteEps(capture)
                        : code == cfVml ? WriteVml(capture, chart.title())
                                        : WriteEmf(capture));
        break;
    }
    }
}

} // namespace morvane
