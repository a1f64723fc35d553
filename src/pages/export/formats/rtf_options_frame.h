#pragma once

#include "export/options/rtf_options.h"
#include "pages/export/formats/format_options.h"

namespace morvane {

class TfrmStyleLists;
class TRadioGroup;

/// The styles and the page orientation of the RTF and Word 97 formats.
class TfrmRTFExportOptions : public TfrmFormatOptions {
    Q_OBJECT

public:
    explicit TfrmRTFExportOptions(TRTFOptions& options, QWidget* parent = nullptr);

    void SaveOptions() override;

private:
    TRTFOptions& options_;
    TRTFOptions copy_;
    TfrmStyleLists* styles_;
    TRadioGroup* orientation_;
};

} // namespace morvane
