#pragma once

#include "pages/export/formats/format_options.h"
#include "pages/export/styles/control_binder.h"

namespace morvane {

class TfrmStyleLists;
struct TOfficeExportOptions;

/// The styles and the border of the XLSX, DOCX, ODS and ODT formats. Every edit but that of the strip type goes into
/// the options at once.
class TfrmOfficeExportOptions : public TfrmFormatOptions {
    Q_OBJECT

public:
    explicit TfrmOfficeExportOptions(TOfficeExportOptions& options, QWidget* parent = nullptr);

    void SaveOptions() override;

private:
    void Load();
    void AskToResetAll();

    TOfficeExportOptions& options_;
    TControlBinder borderBinder_;
    TfrmStyleLists* styles_;
};

} // namespace morvane
