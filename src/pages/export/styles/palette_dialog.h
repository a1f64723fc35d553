#pragma once

#include "export/options/xls_colors.h"
#include "gui/forms/dialog.h"

namespace morvane {

/// Offers the first forty colours of an Excel workbook's palette.
class TfmExportXLSColorDialog : public TfmOKDialog {
    Q_OBJECT

public:
    TfmExportXLSColorDialog(QWidget* owner, TxlsColor color);

    TxlsColor Color() const { return color_; }

private:
    class TSwatches;

    TxlsColor color_;
};

/// True on OK, which alone changes the colour.
bool ExecuteXLSColorDialog(QWidget* owner, TxlsColor& color);

} // namespace morvane
