/// Picture formats that Qt does not write: GIF (LZW, one frame) and PCX (run-length coded, 24 bits).
#pragma once

#include <QByteArray>

class QImage;

namespace morvane {

/// Up to 256 colours are kept exactly; more are mapped to a fixed palette. Transparency is laid on white.
QByteArray EncodeGif(const QImage& image);
QByteArray EncodePcx(const QImage& image);

} // namespace morvane
