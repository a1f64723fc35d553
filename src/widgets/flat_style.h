#pragma once

#include <QProxyStyle>

namespace morvane {

/// The program's own look: Fusion's geometry with flat, rounded controls and more air, all from the palette.
class TFlatStyle : public QProxyStyle {
public:
    TFlatStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override;

private:
    bool DrawOwnPrimitive(PrimitiveElement element, const QStyleOption& option, QPainter& painter,
                          const QWidget* widget) const;
    void DrawComboBox(const QStyleOptionComplex& option, QPainter& painter, const QWidget* widget) const;
    void DrawSpinBox(const QStyleOptionComplex& option, QPainter& painter, const QWidget* widget) const;
    void DrawScrollBar(const QStyleOptionComplex& option, QPainter& painter, const QWidget* widget) const;
};

} // namespace morvane
