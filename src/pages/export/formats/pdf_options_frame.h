#pragma once

#include "export/options/pdf_options.h"
#include "pages/export/formats/format_options.h"

namespace morvane {

class TfrmTreeListObject;

/// The page, grid and fonts of the PDF format.
class TfrmPDFExportOptions : public TfrmFormatOptions {
    Q_OBJECT

public:
    explicit TfrmPDFExportOptions(TPDFOptions& options, QWidget* parent = nullptr);

    void SaveOptions() override { options_ = copy_; }

private:
    QWidget* NewFontsGroup();
    TPDFFont& FocusedFont();
    void ShowFocusedFont();
    /// Takes over an edit of the shown font.
    void FontChanged();

    TPDFOptions& options_;
    TPDFOptions copy_;
    TPDFFont shownFont_;
    TfrmTreeListObject* fonts_;
    TPropertyGrid* fontGrid_;
    QWidget* sample_;
};

} // namespace morvane
