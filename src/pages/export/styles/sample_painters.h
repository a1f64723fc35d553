#pragma once

// Draws on the screen what the styles of an export look like in the document.

#include "export/options/rtf_options.h"
#include "export/options/xls_options.h"

#include <QWidget>

#include <functional>

namespace morvane {

QColor XLSColorToRGB(int colorIndex);
QFont ToScreenFont(const TExportFont& font);

void DrawXLSFormatSample(QPainter& painter, const QRect& box, const TxlsFormat& format);
/// These draw in the colour of the painter's pen.
void DrawXLSBorderSample(QPainter& painter, const QRect& box, TxlsBorderStyle style);
void DrawXLSFillPatternSample(QPainter& painter, TxlsPattern pattern, QPoint corner);
/// The background with the pattern tiled over it.
void DrawXLSFillSample(QPainter& painter, const QRect& box, const TxlsFill& fill);
void DrawRTFStyleSample(QPainter& painter, const QRect& box, const TrtfStyle& style);

/// A framed box that a function paints.
class TSampleBox : public QWidget {
    Q_OBJECT

public:
    using TPaint = std::function<void(QPainter& painter, const QRect& box)>;

    explicit TSampleBox(TPaint paint, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPaint paint_;
};

} // namespace morvane
