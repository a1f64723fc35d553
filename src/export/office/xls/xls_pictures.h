/// Turns picture files into the forms in which a workbook stores them.
#pragma once

#include "export/office/xls/biff_records.h"
#include "export/office/xls/xls_items.h"

#include <QSize>

namespace morvane {

/// A picture as the drawings' store holds it.
struct TxlsBlip {
    enum TType { Jpeg = 5, Png = 6, Dib = 7 };

    TType Type;
    QByteArray Data;
    QSize Size;
};

// Both know a file by its extension, pass over one that is missing or of no known kind, and raise for one that is
// damaged, and for metafiles.
std::optional<TxlsBlip> LoadBlip(const TxlsGraphic& graphic);
/// A PNG file gives no background.
void AddBackground(TBiffRecords& out, const TxlsGraphic& graphic);

} // namespace morvane
