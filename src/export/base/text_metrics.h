/// The widths of texts from built-in tables, so that a document comes out the same with and without a display.
#pragma once

#include "export/base/export_font.h"

namespace morvane {

enum class TFontFamily { Helvetica, Courier, Times, ZapfDingbats };

/// The width of a code of page 1252, in thousandths of the font's size.
int StandardCharWidth(TFontFamily family, quint8 code);

/// The width of a text in a named font, in thousandths of its size. The font is taken for the family that it resembles.
qint64 RelativeTextWidth(QStringView text, const TExportFont& font);
/// In pixels of a screen of 96 dots per inch.
int DisplayTextWidth(QStringView text, const TExportFont& font);

} // namespace morvane
