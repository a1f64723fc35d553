/// Decodes picture files into pixels, with no need of a display. A damaged file raises EConvertError.
#pragma once

#include "export/office/xls/xls_items.h"

namespace morvane {

/// Without compression.
TxlsGraphic DecodeBmp(const QByteArray& file);
/// These two give the file's first picture.
TxlsGraphic DecodeIcon(const QByteArray& file);
TxlsGraphic DecodeGif(const QByteArray& file);
TxlsGraphic DecodeJpeg(const QByteArray& file);

} // namespace morvane
