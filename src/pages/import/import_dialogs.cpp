/*
 * Runs the import's small dialogs. The two that edit data fill a local frame from the caller's
 * values, show it, and copy the result back only after OK; the error question returns its answer
 * directly.
 */
#include "pages/import/import_dialogs.h"

#include "core/localization/localizer.h"
#include "gui/common/messages.h"
#include "gui/forms/dialog.h"
#include "pages/import/replacements_frame.h"

namespace morvane {

TfrmImportCustomScripts::TfrmImportCustomScripts(TMetaDatabase* database, QWidget* parent)
    : TfrmScriptSuite(database, parent) {
    // The order of these calls fixes the indexes that the getters and setters use: 0 is the script
    // before the import, 1 the one after.
    AddScript(LookupLangString("langBeforeImport", "Before import"));
    AddScript(LookupLangString("langAfterImport", "After import"));
}

bool ConfirmContinueAfterError(const QString& message, bool& dontAsk) {
    if (message.isEmpty() || dontAsk)
        return true;
    const TMessageAnswer answer = Dialogs().ShowMessage(
        {.Kind = mtError,
         .Text = message,
         .Buttons = {LookupLangString("langContinue", "Continue"), LookupLangString("langAbort", "Abort")},
         .CheckBoxText = LookupLangString("langDontAskText", "Don't ask me again")});
    // Taken with either button. Once set, later calls with the same flag return true without a
    // dialog.
    dontAsk = answer.Checked;
    // Buttons count from 0 in the order given above, so only Continue yields true.
    return answer.Button == 0;
}

bool ShowScriptsDialog(QWidget* owner, QString& beforeImport, QString& afterImport, TMetaDatabase* database) {
    TfrmImportCustomScripts frame(database);
    frame.SetBeforeImport(beforeImport);
    frame.SetAfterImport(afterImport);
    if (!ExecuteFrameDialog(owner, LookupLangString("langScripts", "Scripts"), frame))
        return false;
    beforeImport = frame.GetBeforeImport();
    afterImport = frame.GetAfterImport();
    return true;
}

bool ShowReplacementsDialog(QWidget* owner, TImportReplacements& replacements) {
    TfrmImportColumnReplacements frame;
    frame.SetReplacements(replacements);
    if (!ExecuteFrameDialog(owner, LookupLangString("langReplacements", "Replacements"), frame))
        return false;
    replacements = frame.GetReplacements();
    return true;
}

} // namespace morvane
