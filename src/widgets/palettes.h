#pragma once

#include "platform/color.h"

#include <QPalette>

namespace morvane {

QPalette LightPalette(const QColor& accent);
QPalette DarkPalette(const QColor& accent);
bool IsDark(const QPalette& palette);

/// A colour between two others: a share of 0 gives the first, 1 the second.
QColor Blend(const QColor& from, const QColor& to, double share);

/// The colours of separating lines, of secondary text and of text that reports a fault.
QColor LineColor(const QPalette& palette);
QColor MutedTextColor(const QPalette& palette);
QColor ErrorTextColor(const QPalette& palette);

/// System colours follow the application's palette; "none" and "default" give an invalid colour.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

} // namespace morvane
