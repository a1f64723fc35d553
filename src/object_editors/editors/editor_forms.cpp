#include "core/localization/localizer.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/database/database.h"
#include "metadata/database/saved_query.h"
#include "metadata/database/server.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/objects/simple_object.h"
#include "metadata/routines/parameter.h"
#include "metadata/security/user.h"
#include "metadata/tables/field.h"
#include "metadata/tables/table.h"
#include "object_editors/editors/duplicate_dialog.h"
#include "object_editors/editors/special_editors.h"
#include "platform/text/format.h"

#include <optional>

namespace morvane {
namespace {

/// The editor window of the object's class; the compile-object editor serves every kind without one of its own.
TfmDBObjectEditor* CreateEditorFor(const TMetaObject& object) {
    TDBACoreClassManager& classes = GetDBACoreClassManager();
    if (dynamic_cast<const TMetaTable*>(&object))
        return new TfmTableEditor(classes);
    if (dynamic_cast<const TMetaUser*>(&object))
        return new TfmUserEditor(classes);
    if (dynamic_cast<const TMetaDatabase*>(&object))
        return new TfmDBEditor(classes);
    if (dynamic_cast<const TMetaServer*>(&object))
        return new TfmServerEditor(classes);
    return new TfmDBCompileObject(classes);
}

/// Columns, parameters, wrappers and saved queries have their own ways of being edited; null when the object has
/// none, and the answer otherwise.
std::optional<bool> EditByKind(TMetaObject& object) {
    TDBAFormManager& forms = GetDBAFormManager();
    const TDBAObjectPropertiesFactory& properties = forms.Factories.Properties;
    if (dynamic_cast<TMetaField*>(&object))
        return properties.EditFieldDialog && properties.EditFieldDialog(object, nullptr);
    if (dynamic_cast<TMetaParameter*>(&object))
        return properties.EditParameterDialog && properties.EditParameterDialog(object, nullptr);
    if (auto* wrapper = dynamic_cast<TCustomObjectWrapper*>(&object)) {
        TNvObject* wrapped = wrapper->GetWrappedObject();
        return wrapped && forms.EditObject(*wrapped);
    }
    if (dynamic_cast<TMetaQuery*>(&object)) {
        TMetaDatabase* database = object.GetDatabase();
        return database && forms.OpenSavedQuery(*database, object.GetName()) != nullptr;
    }
    return std::nullopt;
}

/// The editor of an object, brought to the front when one is open already; or its properties dialog, when the caller
/// or the dialect asks for that.
bool OpenObjectEditor(TNvObject& object, bool inDialog) {
    auto* meta = dynamic_cast<TMetaObject*>(&object);
    if (!meta || !meta->CanEdit())
        return false;
    if (const std::optional<bool> edited = EditByKind(*meta))
        return *edited;
    TCommonFormManager& forms = GetFormManager();
    if (inDialog || GetDBACoreClassManager().EditsInDialog(*meta))
        return forms.EditObjectProperties(*meta);
    // A progress that the caller runs stays; only one of our own is started and stopped here.
    const bool ownProgress = !forms.IsProgressRunning();
    if (ownProgress)
        forms.StartProgress(nullptr, Format(LookupLangString("langOpeningEditorForObject", "Opening %s editor..."),
                                            meta->GetFullName()));
    const auto stop = qScopeGuard([&forms, ownProgress] {
        if (ownProgress)
            forms.StopProgress();
    });
    TfmChild& window = forms.OpenWindowBy(TSameObjectAcceptFormPolicy<TfmDBObjectEditor>{meta},
                                          [meta]() -> TfmChild* { return CreateEditorFor(*meta); });
    auto& editor = static_cast<TfmDBObjectEditor&>(window);
    editor.SetCurrentObject(meta);
    editor.BringChildToFront();
    return true;
}

} // namespace

void RegisterObjectEditorForms(TFormFactories& factories) {
    factories.EditObject = OpenObjectEditor;
    factories.DuplicateObject = [](TMetaObject& object) { return DuplicateObject(object); };
}

} // namespace morvane
