/// The page of a report being designed: its bands one below the other, each with a caption strip, and their text
/// and field objects, which the mouse and the keyboard select, move and size.
#pragma once

#include "tools/designer/report_definition.h"

#include <QWidget>

#include <functional>

namespace morvane {

/// What a dragged field carries: its data set and its name, one a line.
inline constexpr char kReportFieldMime[] = "application/x-morvane-report-field";

class TReportCanvas : public QWidget {
public:
    TReportCanvas(TReportDefinition& report, QWidget* parent = nullptr);

    void SetZoom(double zoom);
    double Zoom() const { return zoom_; }
    double PixelsPerMm() const { return 96 / 25.4 * zoom_; }
    void SetShowGrid(bool show) { showGrid_ = show, update(); }
    void SetSnapToGrid(bool snap) { snap_ = snap; }
    void SetGridSize(double millimetres) { grid_ = millimetres > 0 ? millimetres : 1, update(); }
    /// A ruler in millimetres above the bands.
    void SetShowRulers(bool show);
    bool ShowRulers() const { return rulers_; }

    int SelectedBand() const { return band_; }
    /// -1 when the band itself is selected.
    int SelectedObject() const { return object_; }
    void Select(int band, int object = -1);
    /// The place of a band's body and of an object, in pixels.
    QRectF BandRect(int band) const;
    QRectF ObjectRect(int band, int object) const;
    /// Relayouts after the report changed from outside.
    void ReportChanged();

    QSize sizeHint() const override;

    std::function<void()> OnSelectionChanged;
    std::function<void()> OnChanged;
    /// A field let go over a band; `at` is where its top left corner goes in the band, in millimetres, on the grid.
    std::function<void(int band, const QString& dataSet, const QString& field, QPointF at)> OnDropField;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static constexpr int kCaption = 18, kHandle = 6, kRuler = 18;
    /// How much paper an empty report shows, in millimetres.
    static constexpr double kEmptyPage = 40;
    int RulerHeight() const { return rulers_ ? kRuler : 0; }
    void PaintRuler(QPainter& painter) const;
    double Snap(double millimetres) const;
    /// The band whose body or caption holds the point; -1 for none.
    int BandAt(QPointF point) const;
    /// Whether the drag carries a field and stands over a band.
    bool AcceptsDrop(const QDropEvent& event) const;
    TReportObject* Selected() const;
    /// Moves or sizes the selected object by millimetres, and keeps it inside its band.
    void Change(double dx, double dy, bool size);

    TReportDefinition& report_;
    double zoom_ = 1;
    bool showGrid_ = true, snap_ = true, rulers_ = true;
    double grid_ = 2;
    int band_ = -1, object_ = -1;
    enum { dragNone, dragMove, dragSize } drag_ = dragNone;
    QPointF dragStart_;
    QRectF startBounds_;
};

} // namespace morvane
