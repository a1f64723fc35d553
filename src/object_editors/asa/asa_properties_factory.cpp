#include "object_editors/asa/asa_properties_factory.h"

#include "asa/database/asa_database.h"
#include "asa/database/asa_dbspace.h"
#include "asa/database/asa_message.h"
#include "asa/database/asa_variable.h"
#include "asa/events/asa_event.h"
#include "asa/events/asa_schedule.h"
#include "asa/remote/asa_remote_login.h"
#include "asa/remote/asa_remote_server.h"
#include "asa/remote/asa_remote_table.h"
#include "asa/routines/asa_generator.h"
#include "asa/routines/asa_routine.h"
#include "asa/security/asa_login_mapping.h"
#include "asa/tables/asa_field.h"
#include "asa/tables/asa_foreign_key.h"
#include "asa/tables/asa_index.h"
#include "asa/tables/asa_table.h"
#include "asa/tables/asa_trigger.h"
#include "asa/tables/asa_view.h"
#include "asa/types/asa_domain.h"
#include "gui/manager/form_manager.h"
#include "metadata/routines/parameter.h"
#include "metadata/routines/routine.h"
#include "object_editors/asa/asa_add_field.h"
#include "object_editors/asa/asa_database_properties.h"
#include "object_editors/asa/asa_event_properties.h"
#include "object_editors/asa/asa_small_frames.h"
#include "object_editors/asa/asa_table_frames.h"
#include "object_editors/asa/asa_trigger_properties.h"
#include "object_editors/privileges/grants_frames.h"
#include "object_editors/properties/add_parameter_dialog.h"
#include "object_editors/properties/meta_object_dialogs.h"

namespace morvane {
namespace {

template <class TFrame>
TObjectPropertiesFactory::TFrameFactory FrameOf() {
    return [](QWidget* parent) { return new TFrame(parent); };
}

/// Adds a new item to the owner's list of that kind, and keeps it only when the dialog closes with OK; the item is
/// then applied, as an edited object is.
template <class TItem, class TDialog>
bool AddThroughDialog(TNvObjectList* list, QWidget* parent) {
    if (!list)
        return false;
    auto* item = As<TItem>(list->AddNew());
    // A database that goes while the dialog is open takes the item and its list with it: the dialog closes, and
    // neither is touched again.
    const TLinkTo<TItem> kept(item);
    TDialog dialog(parent, *item, false);
    item->AddDestroyHandler(&dialog, [&dialog](TNvObject*) { dialog.SetModalResult(mrCancel); });
    const bool accepted = dialog.Execute();
    if (!kept.GetObject())
        return false;
    item->RemoveDestroyHandlers(&dialog);
    if (!accepted) {
        list->Remove(item);
        return false;
    }
    // An item of an object that is being created goes to the database with it.
    const auto* owner = dynamic_cast<const TMetaObject*>(list->GetOwner());
    if (!owner || !owner->IsNew())
        GetFormManager().GetBehaviourManager().ObjectChanged(*item);
    return true;
}

} // namespace

bool TASAScheduleCreator::Execute(TNvObject& object, QWidget* owner) {
    return TfmASAAddSchedule(owner, *As<TASASchedule>(&object)).Execute();
}

void TASAScheduleCreator::AfterCreation(TNvObject& object) {
    // The event's change adds the schedule: ALTER EVENT ... ADD SCHEDULE.
    if (auto* event = object.FindOwnerOfClass<TASAEvent>())
        GetFormManager().GetBehaviourManager().ObjectChanged(*event);
}

std::vector<TItemColumn> TASAVariablesController::Columns() const {
    std::vector<TItemColumn> columns = TMetaVariablesController::Columns();
    std::erase_if(columns, [](const TItemColumn& column) {
        return column.Name == u"DefaultValue" || column.Name == u"MinValue" || column.Name == u"MaxValue";
    });
    return columns;
}

void TASAObjectPropertiesFactory::Register(TFormFactories& factories) {
    RegisterObjectPropertyFrames(factories);
    RegisterGrantsFrames(factories);
    factories.Properties.AddFieldDialog = [](TMetaObject& owner, QWidget* parent) {
        auto* container = dynamic_cast<TMetaFieldContainer*>(&owner);
        return AddThroughDialog<TASAField, TfmASAAddField>(container ? container->GetFields() : nullptr, parent);
    };
    factories.Properties.AddParameterDialog = [](TMetaObject& owner, QWidget* parent) {
        auto* routine = dynamic_cast<TMetaCustomProcedure*>(&owner);
        return AddThroughDialog<TMetaParameter, TfmAddParameter>(routine ? routine->GetParameters() : nullptr, parent);
    };
    factories.Properties.EditFieldDialog = [](TMetaObject& field, QWidget* parent) {
        auto* column = dynamic_cast<TASAField*>(&field);
        return column && TfmASAAddField(parent, *column, true).Execute();
    };
    factories.Properties.EditParameterDialog = [](TMetaObject& parameter, QWidget* parent) {
        // A parameter is part of its routine's definition: the change waits for the routine's Compile.
        auto* typed = dynamic_cast<TMetaParameter*>(&parameter);
        return typed && TfmAddParameter(parent, *typed, true).Execute();
    };
    // A parameter's or a domain's type is its own; a column's type is edited through the column.
    factories.Properties.EditsDataTypeInPlace = [](const TNvObject& type) {
        const TNvObject* owner = type.GetOwner();
        return owner && (dynamic_cast<const TMetaParameter*>(owner) || dynamic_cast<const TASADomain*>(owner));
    };
    factories.Properties.VariablesController = [] { return std::make_unique<TASAVariablesController>(); };
    factories.CreateObjectCreator = [](const TNvClass* kind) -> std::unique_ptr<TNvObjectCreator> {
        if (kind && kind->InheritsFrom(TASASchedule::StaticClass()))
            return std::make_unique<TASAScheduleCreator>();
        return nullptr;
    };
    TObjectPropertiesFactory& frames = factories.Properties;
    frames.Register(TASATable::StaticClass(), FrameOf<TfrmASATableProperties>());
    frames.Register(TASAIndex::StaticClass(), FrameOf<TfrmASAIndexProperties>());
    frames.Register(TASAForeignKey::StaticClass(), FrameOf<TfrmASAForeignKeyProperties>());
    frames.Register(TASADomain::StaticClass(), FrameOf<TfrmASADomainProperties>());
    frames.Register(TASAFunction::StaticClass(), FrameOf<TfrmASAFunctionProperties>());
    frames.Register(TASACustomTrigger::StaticClass(), FrameOf<TfrmASATriggerProperties>());
    frames.Register(TASADatabase::StaticClass(), FrameOf<TfrmASADatabaseProperties>());
    frames.Register(TASAEvent::StaticClass(), FrameOf<TfrmASAEventProperties>());
    frames.Register(TASAView::StaticClass(), FrameOf<TfrmASAViewProperties>());
    // A materialized view is no plain view here, and has a frame of its own.
    frames.Register(TASAMView::StaticClass(), FrameOf<TfrmASAMViewProperties>());
    frames.Register(TASATablespace::StaticClass(), FrameOf<TfrmASATablespaceProperties>());
    frames.Register(TASALoginMapping::StaticClass(), FrameOf<TfrmASALoginMappingProperties>());
    frames.Register(TASAMessage::StaticClass(), FrameOf<TfrmASAMessageProperties>());
    frames.Register(TASARemoteServer::StaticClass(), FrameOf<TfrmASARemoteServerProperties>());
    frames.Register(TASARemoteTable::StaticClass(), FrameOf<TfrmASARemoteTableProperties>());
    frames.Register(TASARemoteLogin::StaticClass(), FrameOf<TfrmASARemoteLoginProperties>());
    frames.Register(TASAVariable::StaticClass(), FrameOf<TfrmASAVariableProperties>());
    frames.Register(TASAGenerator::StaticClass(), FrameOf<TfrmASAGeneratorProperties>());
}

} // namespace morvane
