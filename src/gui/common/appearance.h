#pragma once

#include <QStringList>

namespace morvane {

class TAppearanceScheme;

/// Gives every window, open or yet to come, the scheme's style, palette and icons.
void ApplyAppearanceScheme(const TAppearanceScheme& scheme);
/// The same for the scheme that the settings name.
void ApplyActiveAppearanceScheme();

/// The widget styles that a scheme can name, the program's own first.
QStringList AvailableStyles();

} // namespace morvane
