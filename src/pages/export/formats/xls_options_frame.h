#pragma once

#include "export/options/xls_options.h"
#include "pages/export/formats/format_options.h"

namespace morvane {

class TfrmStyleLists;

/// The cell formats, page texts and sheet title of the Excel 97-2003 format.
class TfrmXLSExportOptions : public TfrmFormatOptions {
    Q_OBJECT

public:
    explicit TfrmXLSExportOptions(TXLSExportOptions& options, QWidget* parent = nullptr);

    void SaveOptions() override;

private:
    TXLSExportOptions& options_;
    TXLSExportOptions copy_;
    TfrmStyleLists* styles_;
    TPropertyGrid* advanced_;
};

} // namespace morvane
