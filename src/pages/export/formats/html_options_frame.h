/*
 * Declares the HTML options frame, which edits a copy and hands it back as a whole on saving.
 */
#pragma once

#include "export/options/html_options.h"
#include "pages/export/formats/format_options.h"

namespace morvane {

/// The colours, style sheet, paging and attributes of the HTML format.
class TfrmHTMLExportOptions : public TfrmFormatOptions {
    Q_OBJECT

public:
    explicit TfrmHTMLExportOptions(THTMLExportOptions& options, QWidget* parent = nullptr);

    void SaveOptions() override { options_ = copy_; }

private:
    std::vector<TPropertyRow> BasicRows();
    std::vector<TPropertyRow> AdvancedRows();
    TPropertyRow FileRow(const QString& name, const QString& caption, QString& fileName, bool (*ask)(QString&));
    void ReloadGrids();

    THTMLExportOptions& options_;
    // The tabs hold references into this object, so it may be assigned to but must stay in place.
    THTMLExportOptions copy_;
};

} // namespace morvane
