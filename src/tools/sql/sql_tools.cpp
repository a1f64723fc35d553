#include "tools/sql/sql_tools.h"

#include "gui/manager/form_manager.h"
#include "gui/settings/dba_settings.h"
#include "gui/settings/tool_groups.h"
#include "tools/sql/script_window.h"
#include "tools/sql/sql_editor_window.h"

namespace morvane {
namespace {

template <class TWindow>
TWindow* FindWindowOf(const TMetaDatabase& database) {
    for (TfmChild* window : GetFormManager().Windows()) {
        if (auto* found = dynamic_cast<TWindow*>(window); found && found->GetDatabase() == &database)
            return found;
    }
    return nullptr;
}

template <class TWindow>
TWindow& OpenWindowOf(TMetaDatabase& database, bool newInstance) {
    TWindow* window = newInstance ? nullptr : FindWindowOf<TWindow>(database);
    if (!window) {
        window = new TWindow;
        window->SetDatabase(&database);
    }
    GetFormManager().ShowWindow(*window);
    return *window;
}

} // namespace

TfmSQLEditor& OpenSQLEditor(TMetaDatabase& database, const QString& text) {
    TfmSQLEditor& window =
        OpenWindowOf<TfmSQLEditor>(database, GetDBAProperties().Tools()->SQLEditor()->MultipleInstances);
    if (!text.isEmpty())
        window.ShowText(text);
    return window;
}

TfmSQLScript& OpenScriptEditor(TMetaDatabase& database, bool newInstance) {
    return OpenWindowOf<TfmSQLScript>(database,
                                      newInstance || GetDBAProperties().Tools()->SQLScript()->MultipleInstances);
}

TfmSQLScript& OpenScriptText(TMetaDatabase& database, const QString& text, bool modified) {
    TfmSQLScript& window = OpenScriptEditor(database);
    window.ShowText(text, modified);
    return window;
}

void RegisterSQLTools() {
    TfmCustomSQLEditor::OpenScriptText = [](TMetaDatabase& database, const QString& text) {
        OpenScriptText(database, text, false);
    };
}

} // namespace morvane
