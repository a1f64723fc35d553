/*
 * Opens the SQL Editor and script windows through the form manager and hands the manager the
 * functions that create them. RegisterSQLTools has to run before a window is opened, as the
 * manager knows the windows only by their kind strings. The remaining functions tie a parsed
 * statement to its place in the editor control.
 */
#include "tools/sql/sql_tools.h"

#include "core/system/application.h"
#include "editor/control/editor_control.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/database/database.h"
#include "metadata/host/host.h"
#include "metadata/profiles/profile_options.h"
#include "settings/option_groups/dba_settings.h"
#include "settings/option_groups/tool_groups.h"
#include "sqltext/script/meta_statement.h"
#include "tools/sql/input_params_dialog.h"
#include "tools/sql/param_values_dialog.h"
#include "tools/sql/result_pane.h"
#include "tools/sql/script_window.h"
#include "tools/sql/sql_edit_frame.h"
#include "tools/sql/sql_editor_window.h"

namespace morvane {
namespace {

const QString kSQLEditorKind = QStringLiteral("SQLEditor");
const QString kScriptKind = QStringLiteral("SQLScript");

TDBAFormManager& Manager() {
    return GetDBAFormManager();
}

} // namespace

QString ScriptFolder(const TMetaDatabase* database) {
    const TDBAProfileDirs* dirs = Manager().GetProfileDirs(database);
    return dirs && !dirs->ScriptDir.isEmpty() ? dirs->ScriptDir : GetPersonalFolder();
}

TfmSQLEditor& OpenSQLEditor(TMetaDatabase& database, const QString& text) {
    // The cast holds only while this kind is registered with a factory that returns a
    // TfmSQLEditor.
    auto& window = *static_cast<TfmSQLEditor*>(Manager().OpenDatabaseWindow(
        kSQLEditorKind, database, GetDBAProperties().Tools()->SQLEditor()->MultipleInstances));
    // An empty text just opens the window and leaves its queries as they are.
    if (!text.isEmpty())
        window.ShowText(text);
    return window;
}

TfmSQLScript& OpenScriptEditor(TMetaDatabase& database, bool newInstance) {
    return *static_cast<TfmSQLScript*>(Manager().OpenDatabaseWindow(
        kScriptKind, database, newInstance || GetDBAProperties().Tools()->SQLScript()->MultipleInstances));
}

TfmSQLScript& OpenScriptText(TMetaDatabase& database, const QString& text, bool modified) {
    TfmSQLScript& window = OpenScriptEditor(database);
    window.ShowText(text, modified);
    return window;
}

void RegisterSQLTools() {
    TFormFactories& factories = Manager().Factories;
    factories.DatabaseWindows[kSQLEditorKind] = [] { return new TfmSQLEditor; };
    factories.DatabaseWindows[kScriptKind] = [] { return new TfmSQLScript; };
    factories.OpenSQLEditor = [](TMetaDatabase& database, const QString& text) -> TfmDBNavChild* {
        return &OpenSQLEditor(database, text);
    };
    factories.OpenScriptEditor = [](TMetaDatabase& database, bool newInstance) -> TfmDBNavChild* {
        return &OpenScriptEditor(database, newInstance);
    };
    factories.OpenScriptText = [](TMetaDatabase& database, const QString& text, bool modified) -> TfmDBNavChild* {
        return &OpenScriptText(database, text, modified);
    };
    factories.CreateResultPane = [](QWidget* parent, TNvObject*, TEngConnection* connection) {
        return new TfrmSQLResult(parent, connection);
    };
    factories.CreateSQLEditFrame = [](QWidget* parent, bool autoCommit, TMetaDatabase* database) {
        auto* frame = new TfrmSQLEditor(parent, autoCommit);
        // Without a database the frame is returned before Setup, and the caller has to do that
        // step.
        if (database)
            frame->Setup(*database, Manager().GetConnectionMode(*database->GetHost()));
        return frame;
    };
    factories.InputParams = &InputParams;
    factories.SetParameterValues = &SetParameterValues;
    TfmCustomSQLEditor::OpenScriptText = [](TMetaDatabase& database, const QString& text) {
        OpenScriptText(database, text, false);
    };
}

void PlaceStatementInEditor(TMetaStatement& statement, qint64 offset, const TDBASynMemo& memo) {
    statement.ShiftPosition(offset);
    statement.SetLineIndex(memo.CharIndexToPos(int(statement.GetStartPosition() - 1)).Line - 1);
}

// The end position needs no minus 1, as a last character counted from 1 equals an exclusive end
// counted from 0. Positions 11 to 20 select 10 to 20; with two trailing blanks the second
// selection is 10 to 18. A text of blanks alone ends as an empty selection at the start.
void SelectStatementText(TDBASynMemo& memo, const TMetaStatement& statement) {
    const int start = int(statement.GetStartPosition() - 1);
    memo.SelectRange(start, int(statement.GetEndPosition()));
    const QString text = memo.GetSelText();
    qsizetype length = text.size();
    while (length > 0 && text[length - 1].isSpace())
        --length;
    memo.SelectRange(start, start + int(length));
}

} // namespace morvane
