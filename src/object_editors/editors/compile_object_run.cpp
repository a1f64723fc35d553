/*
 * Builds the window's commands for compiling, running and working with rows, and decides when they
 * can be used. An object whose rows can be shown is run through the data page, and another
 * runnable object has its statement executed on the database directly. On entering the data page
 * an executable object passes three gates in order: the confirmation, the question about unsent
 * edits and the routine's inputs; a refusal at one of them cancels the switch. The state of
 * Compile and of the data commands is worked out afresh from the current object, the page in front
 * and the rows that are open.
 */
#include "object_editors/editors/compile_object.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/common/messages.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/meta_tree_lists.h"
#include "gui/objects/object_properties.h"
#include "metadata/database/database.h"
#include "metadata/objects/meta_object.h"
#include "metadata/routines/parameter.h"
#include "object_editors/editors/data_page.h"
#include "object_editors/editors/sql_frame.h"
#include "platform/text/format.h"
#include "settings/option_groups/dba_settings.h"
#include "tools/sql/param_values_dialog.h"
#include "tools/sql/result_pane.h"
#include "widgets/action.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>

// The commands that run the object and those on its rows.

namespace morvane {
namespace {

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

/// The data commands: name, caption, image and tag, in the order of the Data Management group.
struct TDataAction {
    const char* Name;
    const char* Key;
    const char* Caption;
    int Image;
    // Passed on to the action as its tag. It does not follow the row order: aGetDump is the fourth
    // row but has tag 5.
    int Tag;
};
// The names are matched as plain strings by DataAction and UpdateObjectActions, so a name changed
// here must be changed there too, or the lookup returns null and the handlers cannot be attached.
constexpr TDataAction kDataActions[] = {
    {"aGenerateQuery", "langGenerateQuery", "Generate query", 49, 0},
    {"aDataInput", "langDataInputForm", "Data input form", 43, 1},
    {"aExportData", "langExportData", "Export data", 51, 2},
    {"aGetDump", "langGetSQLDump", "Get SQL dump", 52, 5},
    {"aGetXMLDump", "langGetXMLDump", "Get XML dump", 84, 6},
    {"aImportData", "langImportData", "Import data", 78, 3},
    {"aLoadData", "langLoadData", "Load data", 87, 4},
    {"aPrintData", "langPrintData", "Print data", 35, 7},
};

} // namespace

// Also decides whether the Compile button is visible, so the button comes and goes with the edits.
// The object is tested first because the other conditions are asked of it.
bool TfmDBCompileObject::CanCompile() const {
    // Nothing edited means nothing to send.
    const TMetaObject* object = GetCurrentObject();
    return object && !object->IsRenameLocked() && !object->IsShownOnly() && IsModified();
}

void TfmDBCompileObject::CreateRunActions() {
    TActionList& actions = ObjectActions();
    compile_ = actions.Add({"aCompile", Lang("langApplyChanges", "Apply changes"),
                            [this] {
                                // A compile that fails or is refused returns false, and the window
                                // then stays marked as modified, since the edits are still
                                // waiting.
                                if (Compile())
                                    UpdateModifiedState(false);
                            },
                            [this] { return CanCompile(); }, MenuImage(16), QKeySequence("Ctrl+F7"), 2});
    // Replaces the single shortcut given at creation, so Ctrl+F7 has to be listed again beside
    // Ctrl+F9.
    compile_->setShortcuts({QKeySequence("Ctrl+F7"), QKeySequence("Ctrl+F9")});
    execute_ = actions.Add(
        {"aExecute", Lang("langExecute", "Execute"), [this] { Execute(); }, {}, MenuImage(17), QKeySequence("F9"), 1});
    // The pane is made only when rows are first opened, so until then Stop has nothing to cancel
    // and does nothing.
    stop_ = actions.Add({"aStop",
                         Lang("langStop", "Stop"),
                         [this] { data_->Pane() ? data_->Pane()->Cancel() : void(); },
                         {},
                         MenuImage(99)});
    debug_ = actions.Add({"aDebug", Lang("langDebug", "Debug"), {}, {}, MenuImage(457)});
    designBody_ =
        actions.Add({"aDesignBody",
                     Lang("langDesign", "Design"),
                     [this] {
                         // The builder works on this copy and changes it in place. Where it is
                         // declined, or there is no body or database, the body frame is left
                         // untouched.
                         QString text = body_ ? body_->GetText() : QString();
                         if (!body_ || !GetDatabase() || !GetDBAFormManager().ExecuteQueryBuilder(text, *GetDatabase()))
                             return;
                         // The built query is an edit like any other: it waits for Compile.
                         body_->SetText(text);
                         body_->SetModified(true);
                         UpdateModifiedState(true);
                     },
                     {},
                     MenuImage(26)});
    configure_ = actions.Add({"aConfigure",
                              Lang("langConfigureEditor", "Configure editor"),
                              [this] { ConfigureEditor(); },
                              {},
                              MenuImage(59),
                              {},
                              0,
                              "Windows"});
    // These start hidden and disabled, because which of them apply depends on the object. Compile
    // is left out, as UpdateObjectActions sets its state from CanCompile.
    for (TAction* action : {execute_, stop_, debug_, designBody_, configure_}) {
        action->setVisible(false);
        action->setEnabled(false);
    }
    for (TAction* action : {compile_, configure_, execute_, stop_, debug_, designBody_})
        GeneralGroup()->AddAction(action);
    ArrangeNavItems(*GeneralGroup(),
                    {"aRefresh", "aCompile", "aDuplicate", "aRenameObject", "aDropObject", "aPrint", "aReport",
                     "aSQLHelp", "aConfigure", "aExecute", "aStop", "aDebug", "aDesignBody"});
}

// The actions are made from the table first and get their handlers by name afterwards. The
// handlers that use the current object do not test it for null: they rely on UpdateObjectActions,
// which enables them only while IsDataShown holds, and that requires an object.
void TfmDBCompileObject::CreateDataActions() {
    TNavGroup* group = AddNavGroup("nbgData", Lang("langDataManagement", "Data Management"));
    for (const TDataAction& each : kDataActions) {
        TAction* action = ObjectActions().Add(
            {each.Name, Lang(each.Key, each.Caption), {}, {}, MenuImage(each.Image), {}, each.Tag, "7_Data"});
        action->setVisible(false);
        action->setEnabled(false);
        dataActions_.append(action);
        group->AddAction(action);
    }
    DataAction("aDataInput")->setShortcut(QKeySequence("Ctrl+Alt+D"));
    DataAction("aDataInput")->OnExecute = [this] { data_->ShowDataInput(this); };
    DataAction("aExportData")->OnExecute = [this] { data_->ExportData(*GetCurrentObject()); };
    DataAction("aGetDump")->OnExecute = [this] { data_->GetDump(*GetCurrentObject()); };
    DataAction("aImportData")->OnExecute = [this] { data_->ImportData(*GetCurrentObject(), this); };
    DataAction("aPrintData")->OnExecute = [this] { data_->PrintData(); };
    DataAction("aGenerateQuery")->OnExecute = [this] {
        const QString text = data_->GetGeneratedQuery(*GetCurrentObject());
        if (!text.isEmpty() && GetDatabase())
            GetDBAFormManager().OpenSQLEditor(*GetDatabase(), text);
    };
}

// Null for a name that is not in kDataActions. CreateDataActions uses the result without a test,
// so its names must match the table.
TAction* TfmDBCompileObject::DataAction(const QString& name) const {
    for (TAction* action : dataActions_)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// Storage key K and section S give K\S\, with the closing backslash. The inputs of a routine are
// kept under the same path without it.
QString TfmDBCompileObject::GridLayoutKey() const {
    return GetStorageKey() + "\\" + GetStorageSection() + "\\";
}

void TfmDBCompileObject::OpenData() {
    // A forced close while the rows are read leaves the window until they are.
    const auto ended = qScopeGuard([this] { RunEnded(); });
    if (TMetaObject* object = GetCurrentObject())
        data_->Open(*object, IsChangingObject());
}

// False keeps the user on the page being left. Only an object that can be executed is asked about
// on the way to the data page; others go there without questions.
bool TfmDBCompileObject::PageChanging(QWidget& from, QWidget& to) {
    TMetaObject* object = GetCurrentObject();
    if (&to == tsResults_ && object && object->CanExecute()) {
        const QScopedValueRollback leaving(leavingProperties_, &from == tsProperties_);
        // The confirmation comes first, so that declining the run sends no edits. Compiling comes
        // before the inputs are asked, so that they are those of the routine as it stands after
        // the compile.
        if (!ConfirmExecute() || !AskCompile())
            return false;
        reloadRequested_ = false;
        if (!AskParameters())
            return false;
    }
    // The data page cannot be left while its rows are being read; the run has to end first.
    if (&from == tsResults_ && data_->IsExecuting())
        return false;
    // The other pages show the object, so what was typed becomes its pending change, which Compile applies.
    if (&from == tsProperties_ && frame_ && frame_->IsModified())
        frame_->ApplyToObject();
    return true;
}

// Answers yes without asking when the option is off, when there is nothing to execute, or while
// executing_ is set. Execute sets that flag on its way to the data page, so pressing the button is
// not questioned again, whereas choosing the page by its tab is.
bool TfmDBCompileObject::ConfirmExecute() {
    auto& confirmations = *GetDBAProperties().DBAConfirmations();
    TMetaObject* object = GetCurrentObject();
    if (!confirmations.ProcedureExecution || !object || !object->CanExecute() || executing_)
        return true;
    bool dontAsk = false;
    const bool yes = ConfirmWithCheckBox(
        Format(Lang("langAllowSetResultPageMessage", "%s %s will be executed. Do you want to process?"),
               object->GetDescriptionText(acCaption), object->GetName()),
        Lang("langDontAskText", "Don't ask me again"), dontAsk);
    // The tick counts only together with Yes. Kept after a No, it would make later runs start
    // unasked although the user had just declined one.
    if (yes && dontAsk)
        confirmations.ProcedureExecution = false;
    return yes;
}

// True also when there is nothing to ask, as for an object without parameters or a routine with no
// inputs, so callers can go on in either case.
bool TfmDBCompileObject::AskParameters() {
    auto* routine = dynamic_cast<IParameterContainer*>(GetCurrentObject());
    if (!routine || !routine->GetParameters() || !routine->HasInputParameters())
        return true;
    // Cleared right before the dialog, so that finding it set afterwards means a stop came while
    // the dialog was open.
    stopped_ = false;
    bool given = false;
    {
        // The block ends before stopped_ is looked at: the flag must be down again when RunEnded
        // is called, or the postponed close would still find a dialog open.
        const QScopedValueRollback asking(askingParameters_, true);
        given = SetParameterValues(this, *routine->GetParameters(), GetStorageKey() + "\\" + GetStorageSection());
    }
    if (stopped_) {
        // The routine's database went while the dialog was open, and takes the window with it.
        RunEnded();
        return false;
    }
    return given;
}

QString TfmDBCompileObject::GetExecuteText() const {
    const auto* runnable = dynamic_cast<const IExecutableObject*>(GetCurrentObject());
    return runnable ? runnable->GetExecuteStatement() : QString();
}

// The page has to be in front as well, so the data commands go away on the other pages even while
// the rows stay open.
bool TfmDBCompileObject::IsDataShown() const {
    const TMetaObject* object = GetCurrentObject();
    return object && Pages().currentWidget() == tsResults_ &&
           GetFormManager().GetBehaviourManager().CanShowData(*object) && data_->IsOpen();
}

void TfmDBCompileObject::Execute() {
    TMetaObject* object = GetCurrentObject();
    if (!object)
        return;
    if (GetFormManager().GetBehaviourManager().CanShowData(*object) && GetDatabase()) {
        if (data_->IsExecuting()) {
            ShowInfoMessage(Lang("langAlreadyExecuted", "The query execution is already in progress."));
            return;
        }
        SetPageVisible(*tsResults_, true);
        const QScopedValueRollback executing(executing_, true);
        // With the page already in front no page change takes place, so PageChanging is not there
        // to ask for the inputs, and the rows are opened from here.
        if (Pages().currentWidget() == tsResults_) {
            if (ConfirmExecute() && AskParameters())
                OpenData();
        } else {
            Pages().setCurrentWidget(tsResults_);
        }
        return;
    }
    // The object has no rows to show, so no page change asks the questions and they are asked here
    // in the same order. The statement is fetched only after them, when edits and inputs are
    // settled.
    TMetaDatabase* database = GetDatabase();
    if (!database || !ConfirmExecute() || !AskCompile() || !AskParameters())
        return;
    const QString kind = object->GetDescriptionText(acCaption);
    try {
        database->ExecStatementAutoConnect(GetExecuteText());
    } catch (const std::exception&) {
        ShowErrorMessage(
            Format(Lang("langObjectExecutedWithErrors", "%s %s executed with errors!"), kind, object->GetName()));
        return;
    }
    ShowMessageText(
        Format(Lang("langObjectExecutedSuccessfully", "%s %s executed successfully."), kind, object->GetName()));
}

void TfmDBCompileObject::UpdateObjectActions() {
    TfmDBObjectEditor::UpdateObjectActions();
    // Shown first: a hidden action stays disabled whatever it is told.
    const bool compilable = CanCompile();
    compile_->setVisible(compilable);
    compile_->setEnabled(compilable);
    // A run belongs to the object it was started for, so neither the database nor the object can
    // be switched until it is over.
    const bool busy = data_->IsExecuting();
    DatabaseSelector().setEnabled(!busy);
    ObjectSelector().setEnabled(!busy);
    const TMetaObject* object = GetCurrentObject();
    const auto* data = dynamic_cast<const IDataContainer*>(object);
    const bool shown = IsDataShown();
    // Export, dump and print need only open rows, while import and the input form also need
    // editable ones. Read-only rows therefore keep the first three and lose the other two.
    for (TAction* action : dataActions_) {
        const QString name = action->objectName();
        bool enabled = false;
        if (name == "aExportData" || name == "aGetDump" || name == "aPrintData")
            enabled = shown;
        else if (name == "aImportData" || name == "aDataInput")
            enabled = shown && data->IsDataEditable();
        else if (name == "aGenerateQuery")
            enabled = shown && data->CanGenerateQuery();
        action->setEnabled(enabled);
        action->setVisible(enabled);
    }
}

void TfmDBCompileObject::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && data_->IsExecuting()) {
        data_->Pane()->Cancel();
        return;
    }
    TfmDBObjectEditor::keyPressEvent(event);
}

} // namespace morvane
