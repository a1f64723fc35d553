#include "widgets/flat_style.h"

#include "widgets/palettes.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPainter>
#include <QStyleOption>

namespace morvane {
namespace {

constexpr double kRadius = 4;

/// Antialiased painting that leaves the painter as it was.
class TSmoothPainting {
public:
    explicit TSmoothPainting(QPainter& painter) : painter_(painter) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
    }
    ~TSmoothPainting() { painter_.restore(); }
    Q_DISABLE_COPY_MOVE(TSmoothPainting)

private:
    QPainter& painter_;
};

bool Is(const QStyleOption& option, QStyle::State state) {
    return (option.state & state) == state;
}

bool IsHovered(const QStyleOption& option) {
    return Is(option, QStyle::State_Enabled | QStyle::State_MouseOver);
}

QColor Accent(const QStyleOption& option) {
    return option.palette.color(QPalette::Active, QPalette::Highlight);
}

QColor Ink(const QStyleOption& option, double share) {
    return Blend(option.palette.window().color(), option.palette.color(QPalette::Active, QPalette::WindowText), share);
}

QColor Outline(const QStyleOption& option) {
    if (!Is(option, QStyle::State_Enabled))
        return LineColor(option.palette);
    return Is(option, QStyle::State_HasFocus) ? Accent(option) : Ink(option, IsHovered(option) ? 0.42 : 0.25);
}

void DrawBox(QPainter& painter, const QRectF& rect, const QBrush& fill, const QColor& outline,
             double radius = kRadius) {
    painter.setPen(outline.isValid() ? QPen(outline) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void DrawStroke(QPainter& painter, const QColor& color, const QPointF& origin, const QPolygonF& points) {
    painter.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points.translated(origin));
}

void DrawChevron(QPainter& painter, const QStyleOption& option, const QRectF& rect, bool down) {
    const double tip = down ? 1.75 : -1.75;
    DrawStroke(painter, Ink(option, Is(option, QStyle::State_Enabled) ? 0.7 : 0.3), rect.center(),
               QPolygonF({{-3.5, -tip}, {0, tip}, {3.5, -tip}}));
}

bool IsAccentButton(const QStyleOption& option) {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
    return button && (button->features & QStyleOptionButton::DefaultButton) && Is(option, QStyle::State_Enabled);
}

void DrawPushButton(QPainter& painter, const QStyleOption& option) {
    const bool accent = IsAccentButton(option);
    const bool pressed = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const double shade = pressed ? 0.16 : IsHovered(option) ? 0.07 : 0;
    const QColor fill = Blend(accent ? Accent(option) : option.palette.button().color(), Ink(option, 1), shade);
    const bool focused = Is(option, QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
    DrawBox(painter, option.rect, fill, accent ? (focused ? Ink(option, 1) : fill) : Outline(option));
}

void DrawToolButton(QPainter& painter, const QStyleOption& option) {
    if (!Is(option, QStyle::State_AutoRaise)) {
        DrawPushButton(painter, option);
        return;
    }
    QColor tint = Accent(option);
    tint.setAlphaF(option.state & (QStyle::State_Sunken | QStyle::State_On) ? 0.26F : 0.13F);
    DrawBox(painter, option.rect, tint, {});
}

void DrawIndicator(QPainter& painter, const QStyleOption& option, bool round) {
    const bool marked = option.state & (QStyle::State_On | QStyle::State_NoChange);
    const bool enabled = Is(option, QStyle::State_Enabled);
    const QColor markedFill = enabled ? Accent(option) : Ink(option, 0.3);
    const QColor mark = option.palette.color(QPalette::Active, QPalette::HighlightedText);
    const QRectF box = option.rect;
    // The light rim keeps a ticked box visible on a selected row, which has the same accent.
    const QColor markedOutline = Is(option, QStyle::State_Selected) ? mark : markedFill;
    DrawBox(painter, box, marked ? markedFill : option.palette.base().color(),
            marked ? markedOutline : Ink(option, enabled ? 0.5 : 0.22), round ? box.width() / 2 : 3);
    if (!marked)
        return;
    if (round) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(mark);
        painter.drawEllipse(box.center(), 3, 3);
    } else if (Is(option, QStyle::State_On)) {
        DrawStroke(painter, mark, box.center(), QPolygonF({{-3.5, 0.3}, {-1, 2.8}, {3.7, -2.6}}));
    } else {
        DrawStroke(painter, mark, box.center(), QPolygonF({{-3.5, 0}, {3.5, 0}}));
    }
}

void DrawField(QPainter& painter, const QStyleOption& option) {
    DrawBox(painter, option.rect, option.palette.base(), Outline(option));
}

void DrawLineEdit(QPainter& painter, const QStyleOption& option, const QWidget* widget) {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
    const QObject* host = widget ? widget->parent() : nullptr;
    if (frame && frame->lineWidth > 0)
        DrawField(painter, option);
    else if (!qobject_cast<const QComboBox*>(host) && !qobject_cast<const QAbstractSpinBox*>(host))
        painter.fillRect(option.rect, option.palette.base());
}

void DrawTab(QPainter& painter, const QStyleOptionTab& tab) {
    const bool selected = Is(tab, QStyle::State_Selected);
    if (IsHovered(tab) && !selected)
        DrawBox(painter, tab.rect.adjusted(1, 2, -1, -2), Ink(tab, 0.07), {});
    if (!selected)
        return;
    const double top = tab.shape == QTabBar::RoundedSouth ? tab.rect.top() : tab.rect.bottom() - 3;
    DrawBox(painter, QRectF(tab.rect.left() + 8, top, tab.rect.width() - 16, 4), Accent(tab), {}, 1.5);
}

void DrawTabClose(QPainter& painter, const QStyleOption& option) {
    if (IsHovered(option))
        DrawBox(painter, option.rect, Ink(option, 0.15), {});
    for (const double slope : {3.5, -3.5})
        DrawStroke(painter, Ink(option, 0.65), QRectF(option.rect).center(), QPolygonF({{-3.5, -slope}, {3.5, slope}}));
}

void DrawHeaderSection(QPainter& painter, const QStyleOption& option) {
    const QRect rect = option.rect;
    painter.fillRect(rect, option.palette.alternateBase());
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), LineColor(option.palette));
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), LineColor(option.palette));
}

bool IsMonochrome(const QImage& image) {
    constexpr int kLeastChroma = 40;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            if (color.alpha() > 127 && color.hsvSaturation() * color.value() / 255 > kLeastChroma)
                return false;
        }
    }
    return true;
}

} // namespace

TFlatStyle::TFlatStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

bool TFlatStyle::DrawOwnPrimitive(PrimitiveElement element, const QStyleOption& option, QPainter& painter,
                                  const QWidget* widget) const {
    const TSmoothPainting smooth(painter);
    switch (element) {
    case PE_PanelButtonCommand: DrawPushButton(painter, option); return true;
    case PE_PanelButtonTool: DrawToolButton(painter, option); return true;
    case PE_PanelLineEdit: DrawLineEdit(painter, option, widget); return true;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck: DrawIndicator(painter, option, false); return true;
    case PE_IndicatorRadioButton: DrawIndicator(painter, option, true); return true;
    case PE_IndicatorTabClose: DrawTabClose(painter, option); return true;
    case PE_Frame:
    case PE_FrameTabWidget: DrawBox(painter, option.rect, Qt::NoBrush, LineColor(option.palette), 0); return true;
    case PE_FrameGroupBox:
        DrawBox(painter, option.rect.adjusted(0, option.fontMetrics.height() + 4, 0, 0), Qt::NoBrush,
                LineColor(option.palette));
        return true;
    case PE_FrameTabBarBase:
    case PE_FrameStatusBarItem: return true;
    default: return false;
    }
}

void TFlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    if (!DrawOwnPrimitive(element, *option, *painter, widget))
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TFlatStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (element == CE_TabBarTabShape && tab && tab->shape <= QTabBar::RoundedSouth) {
        const TSmoothPainting smooth(*painter);
        DrawTab(*painter, *tab);
    } else if (element == CE_PushButtonLabel && IsAccentButton(*option)) {
        QStyleOptionButton label = *qstyleoption_cast<const QStyleOptionButton*>(option);
        label.palette.setBrush(QPalette::ButtonText, option->palette.highlightedText());
        QProxyStyle::drawControl(element, &label, painter, widget);
    } else if (element == CE_HeaderSection || element == CE_HeaderEmptyArea) {
        DrawHeaderSection(*painter, *option);
    } else if (element != CE_ToolBar && element != CE_Splitter) {
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void TFlatStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const {
    switch (control) {
    case CC_ComboBox: DrawComboBox(*option, *painter, widget); break;
    case CC_SpinBox: DrawSpinBox(*option, *painter, widget); break;
    case CC_ScrollBar: DrawScrollBar(*option, *painter, widget); break;
    default: QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

void TFlatStyle::DrawComboBox(const QStyleOptionComplex& option, QPainter& painter, const QWidget* widget) const {
    const TSmoothPainting smooth(painter);
    DrawField(painter, option);
    DrawChevron(painter, option, subControlRect(CC_ComboBox, &option, SC_ComboBoxArrow, widget), true);
}

void TFlatStyle::DrawSpinBox(const QStyleOptionComplex& option, QPainter& painter, const QWidget* widget) const {
    const TSmoothPainting smooth(painter);
    DrawField(painter, option);
    for (const SubControl button : {SC_SpinBoxUp, SC_SpinBoxDown}) {
        if (const QRect rect = subControlRect(CC_SpinBox, &option, button, widget); !rect.isEmpty())
            DrawChevron(painter, option, rect, button == SC_SpinBoxDown);
    }
}

void TFlatStyle::DrawScrollBar(const QStyleOptionComplex& option, QPainter& painter, const QWidget* widget) const {
    const TSmoothPainting smooth(painter);
    painter.fillRect(option.rect, option.palette.base());
    const QRect slider = subControlRect(CC_ScrollBar, &option, SC_ScrollBarSlider, widget).adjusted(3, 3, -3, -3);
    DrawBox(painter, slider, Ink(option, IsHovered(option) ? 0.5 : 0.3), {}, 3);
}

QSize TFlatStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                   const QWidget* widget) const {
    const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    const int controlHeight = option ? option->fontMetrics.height() + 12 : 0;
    switch (type) {
    case CT_PushButton: return QSize(contents.width() + 24, controlHeight + 2).expandedTo(size);
    case CT_SpinBox: return {size.width(), controlHeight};
    case CT_LineEdit:
    case CT_ComboBox:
    case CT_HeaderSection: return size.expandedTo({0, controlHeight});
    case CT_ItemViewItem: return size.expandedTo({0, controlHeight - 2});
    case CT_TabBarTab: return size + QSize(8, 4);
    case CT_ToolButton: return size + QSize(4, 2);
    default: return size;
    }
}

int TFlatStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return 16;
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing:
    case PM_SplitterWidth: return 8;
    case PM_HeaderMargin: return 5;
    case PM_ToolBarIconSize: return 22;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int TFlatStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* result) const {
    switch (hint) {
    case SH_ComboBox_Popup:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_EtchDisabledText: return 0;
    case SH_Table_GridLineColor: return option ? int(LineColor(option->palette).rgb()) : 0;
    default: return QProxyStyle::styleHint(hint, option, widget, result);
    }
}

// A dark outline icon would drown in a selected row, so it takes the colour of the row's text.
QPixmap TFlatStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const {
    if (mode != QIcon::Selected)
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    QPixmap selected = pixmap;
    if (IsMonochrome(pixmap.toImage())) {
        QPainter painter(&selected);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(selected.rect(), option->palette.highlightedText());
    }
    return selected;
}

} // namespace morvane
