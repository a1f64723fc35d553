/*
 * Extends the options dialog with tool-specific tabs and hands the export button to a callback.
 * The callback is called unchecked, so it must not be empty.
 */
#include "gui/options/dba_options.h"

#include "core/localization/localizer.h"
#include "gui/manager/form_manager.h"
#include "gui/options/tools_options.h"

namespace morvane {

TfmDBAOptions::TfmDBAOptions(TExportSettings exportSettings, QWidget* owner)
    : TfmGUIOptions(owner, true), exportSettings_(std::move(exportSettings)) {}

void TfmDBAOptions::InitPages() {
    TfmGUIOptions::InitPages();
    // The base has put Application at 0 and Appearance at 1. Inserting from 1 pushes Appearance
    // back: Application, Editor, Tools, Appearance, or without an editor frame Application, Tools,
    // Appearance.
    int index = 1;
    if (const auto& createFrame = GetFormManager().Factories.EditorOptionsFrame)
        InsertPage(index++, createFrame(this), LookupLangString("langEditorAndViewers", "&Editor && Viewers"));
    InsertPage(index, new TfrmToolsOptions(this), LookupLangString("langToolsOptions", "&Tools"));
}

} // namespace morvane
