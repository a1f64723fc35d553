#pragma once

#include <QIcon>

namespace morvane {

/// The icon of a freedesktop name, from the desktop's theme or else from Breeze.
/// A name that begins with ":" is one of the program's own pictures.
QIcon ThemeIcon(const QString& name);

/// Picks the variant of the fallback theme that can be seen on a dark or on a light background.
void SelectIconTheme(bool dark);

} // namespace morvane
