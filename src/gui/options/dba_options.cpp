#include "gui/options/dba_options.h"

#include "core/localization/localizer.h"
#include "gui/manager/form_manager.h"

namespace morvane {

TfmDBAOptions::TfmDBAOptions(TExportSettings exportSettings, QWidget* owner)
    : TfmGUIOptions(owner, true), exportSettings_(std::move(exportSettings)) {}

void TfmDBAOptions::InitPages() {
    TfmGUIOptions::InitPages();
    if (const auto& createFrame = GetFormManager().Factories.EditorOptionsFrame)
        InsertPage(1, createFrame(this), LookupLangString("langEditorAndViewers", "&Editor && Viewers"));
}

} // namespace morvane
