#include "widgets/icons.h"

#include <QStandardPaths>

namespace morvane {
namespace {

bool themeSelected = false;

} // namespace

QIcon ThemeIcon(const QString& name) {
    if (name.isEmpty())
        return {};
    if (name.startsWith(u':'))
        return QIcon(name);
    if (!themeSelected)
        SelectIconTheme(false);
    return QIcon::fromTheme(name);
}

void SelectIconTheme(bool dark) {
    static const QString desktopTheme = QIcon::themeName();
    if (!std::exchange(themeSelected, true)) {
        // Without a desktop Qt knows of no icon folders at all.
        QIcon::setThemeSearchPaths(
            QIcon::themeSearchPaths() +
            QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory));
    }
    const QString breeze = dark ? "breeze-dark" : "breeze";
    // A desktop's theme is drawn for the desktop's background, so it cannot serve a palette that we darkened.
    const bool keepDesktopTheme =
        !dark && !desktopTheme.isEmpty() && desktopTheme != u"hicolor" && !desktopTheme.startsWith(u"breeze");
    QIcon::setFallbackThemeName(breeze);
    QIcon::setThemeName(keepDesktopTheme ? desktopTheme : breeze);
}

} // namespace morvane
