/*
 * Draws the bands of a report and turns mouse, keyboard and drop input into a selection and new
 * object bounds. The report is held by reference, so it must outlive the widget. No layout is
 * stored: painting, hit testing and dropping all measure from BandRect and ObjectRect, which work
 * it out from the report and the zoom. The selection is a pair of indexes into the report, so code
 * that adds or removes bands or objects has to call ReportChanged before the indexes are used
 * again. Moving and sizing both end in Change, which keeps the object in its band and tells
 * OnChanged. A dropped field is handed to OnDropField, and nothing is added to the report here.
 */
#include "tools/designer/report_canvas.h"

#include "core/localization/localizer.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace morvane {

TReportCanvas::TReportCanvas(TReportDefinition& report, QWidget* parent) : QWidget(parent), report_(report) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
    setAcceptDrops(true);
    resize(sizeHint());
}

// The zoom stays between a quarter and eight times. The widget sets its own size because every
// pixel measure depends on the zoom.
void TReportCanvas::SetZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.25, 8.0);
    updateGeometry();
    resize(sizeHint());
    update();
}

void TReportCanvas::SetShowRulers(bool show) {
    rulers_ = show;
    ReportChanged();
}

// The height is the bottom of the last band plus one caption height of spare room. With rulers at
// zoom 1 a millimetre is about 3.78 pixels, so an empty report 210 mm wide asks for 795 by 187
// pixels: 18 for the ruler, 151 for the paper and 18 spare.
QSize TReportCanvas::sizeHint() const {
    const int bottom = report_.Bands.empty() ? RulerHeight() + int(kEmptyPage * PixelsPerMm())
                                             : int(BandRect(int(report_.Bands.size()) - 1).bottom());
    return {int(report_.PaperWidth * PixelsPerMm()) + 2, bottom + kCaption};
}

// Indexes past the end are dropped before anything is measured or painted with them. A lost band
// takes its object along, while a lost object leaves its band selected. OnSelectionChanged is not
// called for this.
void TReportCanvas::ReportChanged() {
    if (band_ >= int(report_.Bands.size()))
        band_ = -1, object_ = -1;
    if (band_ >= 0 && object_ >= int(report_.Bands[size_t(band_)].Objects.size()))
        object_ = -1;
    updateGeometry();
    resize(sizeHint());
    update();
}

QRectF TReportCanvas::BandRect(int band) const {
    double top = RulerHeight();
    for (int index = 0; index <= band; ++index) {
        top += kCaption;
        const double height = report_.Bands[size_t(index)].Height * PixelsPerMm();
        if (index == band)
            return {1, top, report_.PaperWidth * PixelsPerMm(), height};
        top += height;
    }
    return {};
}

// Bounds are millimetres from the left margin and from the top of the band's body, not from the
// paper's edge. With a margin of 10 and a left of 5 at zoom 1, the box starts at 1 + 15 * 3.78,
// about 57.7 pixels.
QRectF TReportCanvas::ObjectRect(int band, int object) const {
    const QRectF area = BandRect(band);
    const QRectF bounds = report_.Bands[size_t(band)].Objects[size_t(object)].Bounds;
    const double scale = PixelsPerMm();
    return {area.left() + (report_.Margin + bounds.left()) * scale, area.top() + bounds.top() * scale,
            bounds.width() * scale, bounds.height() * scale};
}

// An unchanged selection returns early, so a second click on the same object does not call
// OnSelectionChanged again. The indexes are taken unchecked, and the caller passes ones that
// exist, or -1.
void TReportCanvas::Select(int band, int object) {
    if (band == band_ && object == object_)
        return;
    band_ = band;
    object_ = object;
    update();
    if (OnSelectionChanged)
        OnSelectionChanged();
}

// The pointer leads into the band's vector of objects and holds only until objects or bands are
// added or removed.
TReportObject* TReportCanvas::Selected() const {
    if (band_ < 0 || object_ < 0)
        return nullptr;
    return &report_.Bands[size_t(band_)].Objects[size_t(object_)];
}

// Rounds to the nearest grid line: on a grid of 2 mm, 4.9 becomes 4 and 5.1 becomes 6.
double TReportCanvas::Snap(double millimetres) const {
    return snap_ ? std::round(millimetres / grid_) * grid_ : millimetres;
}

void TReportCanvas::PaintRuler(QPainter& painter) const {
    // Centimetres are numbered from the page's left edge; millimetres are ticked while they stay apart.
    const QPalette& colours = palette();
    const double scale = PixelsPerMm();
    const QRectF strip(1, 0, report_.PaperWidth * scale, kRuler);
    painter.fillRect(strip, colours.base());
    painter.setPen(colours.text().color());
    QFont small = font();
    small.setPixelSize(std::max(7, kRuler / 2 - 1));
    painter.setFont(small);
    for (int millimetre = 0; millimetre <= int(report_.PaperWidth); ++millimetre) {
        const double x = strip.left() + millimetre * scale;
        const bool centimetre = millimetre % 10 == 0, half = millimetre % 5 == 0;
        // Below 3 pixels a millimetre, which is a zoom of about 0.79, only the ticks at 5 and 10
        // mm remain. Below 1 pixel, near the smallest zoom, only the centimetres do.
        if (!centimetre && !half && scale < 3)
            continue;
        if (!centimetre && scale < 1)
            continue;
        const double length = centimetre ? kRuler / 2.0 : half ? kRuler / 3.0 : kRuler / 5.0;
        painter.drawLine(QPointF(x, kRuler - length), QPointF(x, kRuler));
        // The zero and a number right at the paper's end are left out; paper 210 mm wide is
        // numbered 1 to 20.
        if (centimetre && millimetre > 0 && millimetre < int(report_.PaperWidth))
            painter.drawText(QRectF(x + 2, 0, 10 * scale, kRuler / 2.0 + 2), Qt::AlignLeft | Qt::AlignTop,
                             QString::number(millimetre / 10));
    }
    painter.setFont(font());
}

void TReportCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    const double scale = PixelsPerMm();
    if (rulers_)
        PaintRuler(painter);
    if (report_.Bands.empty()) {
        // An empty page says how it gets its first band.
        const QRectF paper(1, RulerHeight(), report_.PaperWidth * scale, kEmptyPage * scale);
        painter.fillRect(paper, Qt::white);
        painter.setPen(QColor(110, 110, 110));
        painter.drawText(paper.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         LookupLangString("langAddFirstBand", "Add a band to the page with the \"Band\" command."));
        return;
    }
    for (int band = 0; band < int(report_.Bands.size()); ++band) {
        const TReportBand& item = report_.Bands[size_t(band)];
        const QRectF body = BandRect(band);
        const QRectF caption(body.left(), body.top() - kCaption, body.width(), kCaption);
        // The caption lights up only when the band itself is selected; with an object selected,
        // that object's frame shows the selection instead.
        const bool selected = band == band_ && object_ < 0;
        painter.fillRect(caption, selected ? colours.highlight() : colours.button());
        painter.setPen(selected ? colours.highlightedText().color() : colours.buttonText().color());
        QString title = item.Name + ": " + BandKindName(item.Kind);
        if (!item.DataSet.isEmpty())
            title += " (" + item.DataSet + ")";
        painter.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
        // The paper stays white in a dark theme too, as it prints.
        painter.fillRect(body, Qt::white);
        // Dots closer than 4 pixels are not drawn, as they would blur into grey and cost time. A
        // grid of 2 mm shows at zoom 1, with 7.6 pixels, but not at 0.5, with 3.8.
        if (showGrid_ && grid_ * scale >= 4) {
            painter.setPen(QColor(225, 225, 225));
            for (double x = body.left(); x < body.right(); x += grid_ * scale)
                for (double y = body.top(); y < body.bottom(); y += grid_ * scale)
                    painter.drawPoint(QPointF(x, y));
        }
        painter.setPen(QPen(QColor(170, 170, 170), 1, Qt::DashLine));
        painter.drawLine(QPointF(body.left() + report_.Margin * scale, body.top()),
                         QPointF(body.left() + report_.Margin * scale, body.bottom()));
        for (int object = 0; object < int(item.Objects.size()); ++object) {
            const TReportObject& shape = item.Objects[size_t(object)];
            const QRectF box = ObjectRect(band, object);
            QFont font(shape.FontName);
            // Points become pixels through inches and millimetres, so text grows with the zoom: 10
            // points at zoom 1 give 13 pixels. The lower bound of 1 is needed because Qt does not
            // take a pixel size of zero.
            font.setPixelSize(std::max(1, int(shape.FontSize * scale * 25.4 / 72)));
            font.setBold(shape.Bold);
            painter.setFont(font);
            painter.setPen(Qt::black);
            const QString text = shape.Kind == rkField ? "[" + shape.DataSet + "." + shape.Field + "]" : shape.Text;
            painter.drawText(box, shape.Align | Qt::AlignVCenter, text);
            const bool current = band == band_ && object == object_;
            painter.setPen(QPen(current ? colours.highlight().color() : QColor(160, 160, 160), current ? 2 : 1,
                                current ? Qt::SolidLine : Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            if (current)
                painter.fillRect(QRectF(box.bottomRight() - QPointF(kHandle, kHandle), QSizeF(kHandle, kHandle)),
                                 colours.highlight());
        }
        // Without this the next band's caption would be written in the font of the last object.
        painter.setFont(font());
    }
}

void TReportCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus();
    const QPointF point = event->position();
    for (int band = 0; band < int(report_.Bands.size()); ++band) {
        const QRectF body = BandRect(band);
        // Objects are tried from last to first because later ones are painted on top, so the click
        // takes the one that is seen. The box is widened by 2 pixels to make thin objects easier
        // to hit.
        for (int object = int(report_.Bands[size_t(band)].Objects.size()) - 1; object >= 0; --object) {
            const QRectF box = ObjectRect(band, object);
            if (!box.adjusted(-2, -2, 2, 2).contains(point))
                continue;
            Select(band, object);
            const QPointF corner = box.bottomRight();
            // A press within 6 pixels of the bottom right corner, across and down, starts sizing;
            // elsewhere on the object it starts moving.
            drag_ = std::abs(point.x() - corner.x()) <= kHandle && std::abs(point.y() - corner.y()) <= kHandle
                        ? dragSize
                        : dragMove;
            dragStart_ = point;
            // This has to follow Select, since Selected reads the new indexes.
            startBounds_ = Selected()->Bounds;
            return;
        }
        if (body.adjusted(0, -kCaption, 0, 0).contains(point)) {
            Select(band);
            return;
        }
    }
    Select(-1);
}

void TReportCanvas::mouseMoveEvent(QMouseEvent* event) {
    TReportObject* object = Selected();
    if (!object || drag_ == dragNone || !(event->buttons() & Qt::LeftButton))
        return;
    // The distance is measured from the press and applied to the bounds of that moment, so
    // rounding to the grid does not add up from one move to the next. An object at 4 mm dragged 20
    // pixels at zoom 1 comes to 9.29 and snaps to 10.
    const QPointF delta = (event->position() - dragStart_) / PixelsPerMm();
    QRectF bounds = startBounds_;
    if (drag_ == dragMove)
        bounds.moveTopLeft(QPointF(Snap(bounds.left() + delta.x()), Snap(bounds.top() + delta.y())));
    else
        bounds.setSize(QSizeF(std::max(grid_, Snap(bounds.width() + delta.x())),
                              std::max(grid_, Snap(bounds.height() + delta.y()))));
    object->Bounds = bounds;
    // A change of zero keeps the new bounds inside the band, repaints and reports the change, once
    // for each mouse move.
    Change(0, 0, false);
}

void TReportCanvas::mouseReleaseEvent(QMouseEvent*) {
    drag_ = dragNone;
}

void TReportCanvas::Change(double dx, double dy, bool size) {
    TReportObject* object = Selected();
    if (!object)
        return;
    QRectF& bounds = object->Bounds;
    if (size)
        bounds.setSize(QSizeF(std::max(1.0, bounds.width() + dx), std::max(1.0, bounds.height() + dy)));
    else
        bounds.translate(dx, dy);
    // The room across is the paper without both margins.
    const TReportBand& band = report_.Bands[size_t(band_)];
    const double width = report_.PaperWidth - 2 * report_.Margin;
    // An object that would pass the edge is pushed back, not cut: on 190 mm of room, one 40 wide
    // gets a left of at most 150. The inner max keeps the upper limit from falling below zero for
    // an object larger than the band, as std::clamp needs ordered limits; such an object stays at
    // 0.
    bounds.moveLeft(std::clamp(bounds.left(), 0.0, std::max(0.0, width - bounds.width())));
    bounds.moveTop(std::clamp(bounds.top(), 0.0, std::max(0.0, band.Height - bounds.height())));
    update();
    if (OnChanged)
        OnChanged();
}

void TReportCanvas::keyPressEvent(QKeyEvent* event) {
    const bool size = event->modifiers() & Qt::ShiftModifier;
    // The step is added without rounding, so an object off the grid keeps its offset when moved by
    // keys.
    const double step = snap_ ? grid_ : 1;
    switch (event->key()) {
    case Qt::Key_Left: Change(-step, 0, size); break;
    case Qt::Key_Right: Change(step, 0, size); break;
    case Qt::Key_Up: Change(0, -step, size); break;
    case Qt::Key_Down: Change(0, step, size); break;
    case Qt::Key_PageDown: {
        // Page Down walks through the objects of the band, then on to the next band.
        if (band_ < 0 && !report_.Bands.empty())
            Select(0, report_.Bands[0].Objects.empty() ? -1 : 0);
        else if (band_ >= 0 && object_ + 1 < int(report_.Bands[size_t(band_)].Objects.size()))
            Select(band_, object_ + 1);
        else if (band_ + 1 < int(report_.Bands.size()))
            Select(band_ + 1, -1);
        break;
    }
    // Keys not used here go to the base class and skip the accept below, so that a parent widget
    // can still handle them.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

int TReportCanvas::BandAt(QPointF point) const {
    for (int band = 0; band < int(report_.Bands.size()); ++band) {
        if (BandRect(band).adjusted(0, -kCaption, 0, 0).contains(point))
            return band;
    }
    return -1;
}

bool TReportCanvas::AcceptsDrop(const QDropEvent& event) const {
    // Without a handler in OnDropField every drag is refused. This is asked again on each move, so
    // the answer follows the band under the pointer.
    return OnDropField && event.mimeData()->hasFormat(kReportFieldMime) && BandAt(event.position()) >= 0;
}

void TReportCanvas::dragEnterEvent(QDragEnterEvent* event) {
    event->setAccepted(AcceptsDrop(*event));
}

void TReportCanvas::dragMoveEvent(QDragMoveEvent* event) {
    event->setAccepted(AcceptsDrop(*event));
}

void TReportCanvas::dropEvent(QDropEvent* event) {
    if (!AcceptsDrop(*event))
        return event->ignore();
    // The data must be exactly two lines, data set and field; a name holding a line break is
    // refused.
    const QStringList lines = QString::fromUtf8(event->mimeData()->data(kReportFieldMime)).split('\n');
    if (lines.size() != 2)
        return event->ignore();
    const int band = BandAt(event->position());
    const QRectF body = BandRect(band);
    // Let go over the caption strip, the field goes to the top of the band.
    const QPointF at((event->position().x() - body.left()) / PixelsPerMm() - report_.Margin,
                     std::max(0.0, event->position().y() - body.top()) / PixelsPerMm());
    event->acceptProposedAction();
    // Only the left and top are limited here; the handler has to deal with the right and bottom
    // edges. A drop 100 pixels into the body at zoom 1, with a margin of 10, is at 16.46 mm and
    // snaps to 16.
    OnDropField(band, lines[0], lines[1], QPointF(Snap(std::max(0.0, at.x())), Snap(at.y())));
}

} // namespace morvane
