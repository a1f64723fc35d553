#pragma once

#include "export/options/xls_options.h"
#include "pages/export/styles/style_pages.h"

namespace morvane {

/// Edits the font, borders and fill of one Excel cell format, above a sample cell.
class TfrmXLSExportStyle : public TfrmStyleEditor<TxlsFormat> {
public:
    TfrmXLSExportStyle();

private:
    QWidget* NewBordersPage();
    QWidget* NewFillPage();
};

} // namespace morvane
