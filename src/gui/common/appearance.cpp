/*
 * Gives the whole application a scheme's icons, style and palette. The desktop's own look is
 * recorded once, so that a scheme without a style or palette of its own can return to it later.
 */
#include "gui/common/appearance.h"

#include "settings/option_groups/gui_settings.h"
#include "widgets/flat_style.h"
#include "widgets/icons.h"
#include "widgets/palettes.h"

#include <QApplication>
#include <QStyleFactory>

namespace morvane {
namespace {

/// The look that the desktop gave the program before any scheme was applied.
struct TDesktopLook {
    QString Style = QApplication::style()->name();
    QPalette Palette = QApplication::palette();
};

QPalette PaletteOf(const TAppearanceScheme& scheme, const TDesktopLook& desktop) {
    switch (scheme.Palette) {
    case TAppearanceScheme::pkLight: return LightPalette(ToQColor(scheme.AccentColor));
    case TAppearanceScheme::pkDark: return DarkPalette(ToQColor(scheme.AccentColor));
    default: return desktop.Palette;
    }
}

void ApplyStyle(const QString& name) {
    static QString applied;
    // A new style polishes every widget again.
    if (std::exchange(applied, name) == name)
        return;
    // The factory returns null for a name it does not know, and the program's flat style steps in.
    // The application takes ownership of the style.
    QStyle* style = QStyleFactory::create(name);
    QApplication::setStyle(style ? style : new TFlatStyle);
}

} // namespace

void ApplyAppearanceScheme(const TAppearanceScheme& scheme) {
    // Taken on the first call only, which must come before anything else changes the style or
    // palette.
    static const TDesktopLook desktop;
    const QPalette palette = PaletteOf(scheme, desktop);
    SelectIconTheme(IsDark(palette));
    ApplyStyle(scheme.Style.isEmpty() ? desktop.Style : scheme.Style);
    // Comes after the style, because setting a style can reset the application's palette.
    QApplication::setPalette(palette);
}

void ApplyActiveAppearanceScheme() {
    ApplyAppearanceScheme(GetGUIOptions().Appearance()->Active());
}

QStringList AvailableStyles() {
    return QStringList(TAppearanceScheme::kFlatStyle) + QStyleFactory::keys();
}

} // namespace morvane
