/*
 * Writes the shapes of a capture as encapsulated PostScript, as an enhanced metafile or as a page
 * with VML. Each writer walks the shapes in painting order, flattens their curves to polygons and
 * returns the whole file as bytes, leaving the capture unchanged. The two text formats are put
 * together as strings, while the metafile goes through a builder that collects records and writes
 * the header last, when the totals are known.
 */
#include "tools/charts/vector_capture.h"

#include <QtEndian>

namespace morvane {
namespace {

// Writes a point as the decimal sign whatever the user's locale, as both text formats need.
QString Number(double value) {
    return QString::number(value, 'f', 2);
}

/// The outline as polygons, curves flattened.
QList<QPolygonF> Polygons(const TVectorShape& shape) {
    // Each subpath is a polygon of its own. The letter "O" gives two, which must be filled
    // together for its hole to stay open.
    return shape.Path.toSubpathPolygons();
}

} // namespace

QByteArray WriteEps(const TVectorCapture& capture) {
    // PostScript counts y upwards from the bottom, the capture downwards from the top; the
    // translate and the negative scale turn the page over. At a height of 600, y = 0 lands on 600
    // and y = 600 on 0. The doubled percent signs reach the file as they stand, since arg()
    // replaces only a percent sign with a number.
    QString out = QString("%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Morvane\n%%BoundingBox: 0 0 %1 %2\n%%Pages: 1\n"
                          "%%EndComments\n%%Page: 1 1\ngsave\n0 %2 translate 1 -1 scale\n1 setlinejoin\n")
                      .arg(capture.Width())
                      .arg(capture.Height());
    const auto colour = [](const QColor& c) {
        return QString("%1 %2 %3 setrgbcolor\n").arg(Number(c.redF()), Number(c.greenF()), Number(c.blueF()));
    };
    for (const TVectorShape& shape : capture.Shapes()) {
        // The path is kept as text because both fill and stroke use up the current path in
        // PostScript; a shape with both has it written twice.
        QString path = "newpath\n";
        for (const QPolygonF& polygon : Polygons(shape)) {
            for (qsizetype index = 0; index < polygon.size(); ++index)
                path += QString("%1 %2 %3\n")
                            .arg(Number(polygon[index].x()), Number(polygon[index].y()), index ? "lineto" : "moveto");
        }
        // The fill comes first, so that the outline lies on top of it.
        if (shape.Fill.isValid())
            out += path + colour(shape.Fill) + (shape.Path.fillRule() == Qt::WindingFill ? "fill\n" : "eofill\n");
        if (shape.Stroke.isValid())
            out += path + colour(shape.Stroke) + Number(shape.StrokeWidth) + " setlinewidth stroke\n";
    }
    out += "grestore\nshowpage\n%%EOF\n";
    return out.toLatin1();
}

namespace {

/// The records of an enhanced metafile, each a type, a size and its fields as 32-bit little-endian words.
class TEmfBuilder {
public:
    // The size is in bytes and counts the type and the size themselves: a pen with five fields
    // takes 8 + 5 * 4 = 28.
    void Record(quint32 type, const std::vector<qint32>& fields) {
        Put(type);
        Put(quint32(8 + fields.size() * 4));
        for (const qint32 field : fields)
            Put(quint32(field));
        ++records_;
    }
    // To be called once, after the last record, because it adds the end record to the body. The
    // totals in the header take in that record too.
    QByteArray Finish(int width, int height) {
        // The last field repeats the size of this record, 8 + 3 * 4 = 20.
        Record(14, {0, 16, 20}); // the end, without a palette
        QByteArray header;
        const auto put = [&header](quint32 value) {
            char bytes[4];
            qToLittleEndian(value, bytes);
            header.append(bytes, 4);
        };
        // Frame in hundredths of a millimetre at 96 pixels an inch.
        const int frameWidth = width * 2540 / 96, frameHeight = height * 2540 / 96;
        // The 27 words put below, four bytes each; a word added or removed must change this number
        // too.
        const quint32 headerSize = 108;
        put(1);
        put(headerSize);
        // The bounds include their last pixel, hence the minus one; the frame is a physical size,
        // 25400 for 960 pixels.
        for (const int value : {0, 0, width - 1, height - 1, 0, 0, frameWidth, frameHeight})
            put(quint32(value));
        put(0x464D4520); // " EMF"
        put(0x10000);
        put(quint32(headerSize + body_.size()));
        // The header counts as a record as well.
        put(quint32(records_ + 1));
        // Handle 0 belongs to the metafile itself, so the table has one entry more than the
        // handles given out.
        put(quint32(handles_ + 1));
        put(0);
        put(0);
        put(0);
        for (const int value : {width, height, width * 254 / 960, height * 254 / 960})
            put(quint32(value));
        put(0);
        put(0);
        put(0);
        put(quint32(width * 254000 / 960));
        put(quint32(height * 254000 / 960));
        return header + body_;
    }
    // Handles start at 1 and are not used again after a delete, so handles_ is also the highest
    // one.
    quint32 NewHandle() { return ++handles_; }

private:
    void Put(quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        body_.append(bytes, 4);
    }

    QByteArray body_;
    quint32 records_ = 0;
    quint32 handles_ = 0;
};

// Red is in the lowest byte, the reverse of the usual RGB order: red 255, green 128, blue 0 gives
// 0x0080FF. Transparency is dropped.
qint32 ColorRef(const QColor& colour) {
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

enum : quint32 {
    emrPolyline = 4,
    emrPolyPolygon = 8,
    emrSetPolyFillMode = 19,
    emrSelectObject = 37,
    emrCreatePen = 38,
    emrCreateBrushIndirect = 39,
    emrDeleteObject = 40
};
// The high bit marks stock objects, which are selected without being created and take no handle.
constexpr qint32 kNullBrush = qint32(0x80000005), kNullPen = qint32(0x80000008);

} // namespace

QByteArray WriteEmf(const TVectorCapture& capture) {
    TEmfBuilder emf;
    for (const TVectorShape& shape : capture.Shapes()) {
        const QList<QPolygonF> polygons = Polygons(shape);
        // Skipped before any pen or brush is made for it.
        if (polygons.isEmpty())
            continue;
        const QRect bounds = shape.Path.boundingRect().toAlignedRect();
        // Holds only what is created for this shape; stock objects are not to be deleted.
        std::vector<qint32> created;
        if (shape.Stroke.isValid()) {
            const quint32 pen = emf.NewHandle();
            emf.Record(emrCreatePen,
                       {qint32(pen), 0, qint32(std::lround(shape.StrokeWidth)), 0, ColorRef(shape.Stroke)});
            emf.Record(emrSelectObject, {qint32(pen)});
            created.push_back(qint32(pen));
        } else
            emf.Record(emrSelectObject, {kNullPen});
        if (shape.Fill.isValid()) {
            const quint32 brush = emf.NewHandle();
            emf.Record(emrCreateBrushIndirect, {qint32(brush), 0, ColorRef(shape.Fill), 0});
            emf.Record(emrSelectObject, {qint32(brush)});
            created.push_back(qint32(brush));
        } else
            emf.Record(emrSelectObject, {kNullBrush});
        const std::vector<qint32> box = {bounds.left(), bounds.top(), bounds.right(), bounds.bottom()};
        // The polygons go into one record, so that the fill rule sees them together and holes stay
        // open. The current pen draws the outlines in the same step.
        if (shape.Fill.isValid()) {
            emf.Record(emrSetPolyFillMode, {shape.Path.fillRule() == Qt::WindingFill ? 2 : 1});
            // The order of the fields is fixed: bounds, number of polygons, total of points, the
            // count of each polygon, then the points. Two polygons of 5 points make 4 + 2 + 2 + 20
            // = 28 fields.
            std::vector<qint32> fields = box;
            qint32 total = 0;
            for (const QPolygonF& polygon : polygons)
                total += qint32(polygon.size());
            fields.push_back(qint32(polygons.size()));
            fields.push_back(total);
            for (const QPolygonF& polygon : polygons)
                fields.push_back(qint32(polygon.size()));
            for (const QPolygonF& polygon : polygons) {
                for (const QPointF& point : polygon) {
                    fields.push_back(qint32(std::lround(point.x())));
                    fields.push_back(qint32(std::lround(point.y())));
                }
            }
            emf.Record(emrPolyPolygon, fields);
        } else {
            // Polylines leave their ends unjoined, where a polygon record would close an open
            // line. Each needs its own record: a line of two points has 4 + 1 + 4 = 9 fields.
            for (const QPolygonF& polygon : polygons) {
                std::vector<qint32> fields = box;
                fields.push_back(qint32(polygon.size()));
                for (const QPointF& point : polygon) {
                    fields.push_back(qint32(std::lround(point.x())));
                    fields.push_back(qint32(std::lround(point.y())));
                }
                emf.Record(emrPolyline, fields);
            }
        }
        for (const qint32 handle : created)
            emf.Record(emrDeleteObject, {handle});
    }
    return emf.Finish(capture.Width(), capture.Height());
}

QByteArray WriteVml(const TVectorCapture& capture, const QString& title) {
    // The coordinate size equals the size in pixels, so one unit of a path is one pixel. The title
    // is escaped, as it may hold characters that mean something in markup.
    QString out = QString("<html xmlns:v=\"urn:schemas-microsoft-com:vml\">\r\n<head>\r\n"
                          // Without it a browser reads the page as windows-1252 and garbles the title; closed, as the
                          // page is also XML.
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\r\n"
                          "<title>%1</title>\r\n"
                          "<style>v\\:* { behavior: url(#default#VML); }</style>\r\n</head>\r\n<body>\r\n"
                          "<v:group style=\"position: absolute; left: 0; top: 0; width: %2px; height: %3px\" "
                          "coordsize=\"%2,%3\" coordorigin=\"0,0\">\r\n")
                      .arg(title.toHtmlEscaped())
                      .arg(capture.Width())
                      .arg(capture.Height());
    for (const TVectorShape& shape : capture.Shapes()) {
        QString path;
        for (const QPolygonF& polygon : Polygons(shape)) {
            for (qsizetype index = 0; index < polygon.size(); ++index) {
                // One "l" serves all points after the first: (0,0), (10,0), (10,5) become "m 0,0 l
                // 10,0,10,5". Each further polygon starts with a new "m" in the same path.
                path += index == 0 ? " m " : index == 1 ? " l " : ",";
                path += QString("%1,%2").arg(std::lround(polygon[index].x())).arg(std::lround(polygon[index].y()));
            }
        }
        // Text without visible glyphs, such as a space, has no points to draw.
        if (path.isEmpty())
            continue;
        // Each shape spans the whole picture with the same coordinate size as the group, so its
        // path needs no shift of its own.
        out += QString("<v:shape style=\"position: absolute; width: %1px; height: %2px\" coordsize=\"%1,%2\" "
                       "path=\"%3 e\" filled=\"%4\" fillcolor=\"%5\" stroked=\"%6\" strokecolor=\"%7\" "
                       "strokeweight=\"%8px\"/>\r\n")
                   .arg(capture.Width())
                   .arg(capture.Height())
                   .arg(path.trimmed(), shape.Fill.isValid() ? "t" : "f",
                        shape.Fill.isValid() ? shape.Fill.name() : QString("none"), shape.Stroke.isValid() ? "t" : "f",
                        shape.Stroke.isValid() ? shape.Stroke.name() : QString("none"), Number(shape.StrokeWidth));
    }
    out += "</v:group>\r\n</body>\r\n</html>\r\n";
    // Must match the charset that the page declares.
    return out.toUtf8();
}

} // namespace morvane
