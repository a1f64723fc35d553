/*
 * Gathers the options that apply to a whole export job. Data formats and format options are edited
 * in dialogs, but the constraint and after-export sections keep their values in controls.
 * LoadOptions fills those controls from the engine's options and SaveOptions writes them back, so
 * changes there are not in the job until SaveOptions has run.
 */
#include "wizard/export/options_page.h"

#include "core/localization/localizer.h"
#include "jobs/export/export_items.h"
#include "pages/common/controls.h"
#include "pages/common/data_formats.h"
#include "pages/export/export_dialogs.h"
#include "pages/export/export_option_frames.h"

namespace morvane {

TfrmMVExportOptionsController::TfrmMVExportOptionsController(TExportJob& job, QWidget* parent)
    : TfrmBase(parent), job_(job), formatOptions_(new TfrmExportFormatOptionsTitle),
      constraints_(new TfrmExportConstraintOptions), afterExport_(new TfrmAfterExportOptions(true)) {
    auto* dataFormats = new TfrmExportDataFormatsTitle;
    dataFormats->SetOnCustomize(
        [this] { ShowDataFormatsDialog(this, job_.Engine.GetDataFormats(), TDataFormatsUse::Export); });
    // The type is read from the job at the click, while the section's caption comes from
    // SetExportType, so both have to be kept on the same type.
    formatOptions_->SetOnCustomize([this] { ShowFormatOptionsDialog(this, job_.Engine, job_.ExportType); });
    PlaceSections(this, {dataFormats, formatOptions_, constraints_, afterExport_});
}

void TfrmMVExportOptionsController::SetExportType(int type) {
    formatOptions_->SetFormat(
        HasFormatOptions(type), GetExportTypeName(type),
        LookupLangString("langSelectAdditionalResultFileOptions", "Select additional options for the result file."));
}

void TfrmMVExportOptionsController::LoadOptions() {
    constraints_->LoadOptions(job_.Engine.Options);
    afterExport_->LoadOptions(job_.Engine.Options);
}

void TfrmMVExportOptionsController::SaveOptions() const {
    constraints_->SaveOptions(job_.Engine.Options);
    afterExport_->SaveOptions(job_.Engine.Options);
}

} // namespace morvane
