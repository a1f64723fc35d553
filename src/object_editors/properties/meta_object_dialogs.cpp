#include "object_editors/properties/meta_object_dialogs.h"

#include "gui/common/help.h"
#include "gui/manager/form_manager.h"
#include "metadata/database/process.h"
#include "metadata/properties/data_type.h"
#include "metadata/schema/domain.h"
#include "metadata/tables/check.h"
#include "metadata/tables/field.h"
#include "metadata/tables/foreign_key.h"
#include "metadata/tables/index.h"
#include "object_editors/properties/add_field_dialog.h"
#include "object_editors/properties/constraint_properties.h"
#include "object_editors/properties/data_type_editor.h"
#include "object_editors/properties/field_properties.h"
#include "object_editors/properties/process_properties.h"
#include "settings/option_groups/dba_settings.h"

namespace morvane {
namespace {

template <class TFrame>
TObjectPropertiesFactory::TFrameFactory FrameOf() {
    return [](QWidget* parent) { return new TFrame(parent); };
}

} // namespace

TfmMetaObjectProperties::TfmMetaObjectProperties(QWidget* owner, TPersistent& object, bool inPlace)
    : TfmObjectProperties(owner, object, inPlace) {
    SetHelpContext(this, GetFormManager().GetObjectHelpContext(object));
}

bool TfmMetaObjectProperties::AppliesImmediately() const {
    const auto* object = dynamic_cast<const TMetaObject*>(TreeObject());
    const TNvObject* owner = object ? object->GetOwner() : nullptr;
    const TMetaObject* container = owner ? owner->FindOwnerOfClass<TMetaObject>() : nullptr;
    return object && !(container && container->IsNew());
}

void TfmMetaObjectProperties::ApplyObject() {
    if (TNvObject* object = TreeObject())
        GetFormManager().GetBehaviourManager().ApplyObject(*object);
}

TfmAddMetaObject::TfmAddMetaObject(QWidget* owner, TPersistent& object, bool inPlace)
    : TfmAddObject(owner, object, inPlace) {
    SetButtonsBevelVisible(true);
}

bool TfmAddMetaObject::AppliesImmediately() const {
    const auto* object = dynamic_cast<const TMetaObject*>(TreeObject());
    return object && !object->IsNew();
}

void TfmAddMetaObject::ApplyObject() {
    if (TNvObject* object = TreeObject())
        GetFormManager().GetBehaviourManager().ApplyObject(*object);
}

void TfmAddTypedObject::Edit(const std::function<void()>& change) {
    if (locked_)
        return;
    change();
    NormalizeAfterEdit();
    LoadControls();
}

bool TfmAddTypedObject::FormCloseQuery() {
    if (!TfmAddMetaObject::FormCloseQuery())
        return false;
    if (ModalResult() == mrOk)
        GetDBAProperties().RecentTypes()->AddTypeName(ChosenTypeName());
    return true;
}

namespace {

/// Opens the properties dialog for a new object of a kind that no wizard makes.
class TMetaObjectPropertiesCreator : public TNvObjectCreator {
public:
    bool Execute(TNvObject& object, QWidget* owner) override {
        return TfmMetaObjectProperties(owner, object, false).Execute();
    }
};

} // namespace

void RegisterObjectPropertyFrames(TFormFactories& factories) {
    factories.CreateGenericObjectCreator = [] { return std::make_unique<TMetaObjectPropertiesCreator>(); };
    TObjectPropertiesFactory& frames = factories.Properties;
    frames.Register(TMetaObject::StaticClass(), FrameOf<TfrmObjectProperties>());
    frames.Register(TMetaDataType::StaticClass(), FrameOf<TfrmDataTypeEditor>());
    frames.Register(TMetaProcess::StaticClass(), FrameOf<TfrmProcessBasicProperties>());
    frames.Register(TMetaField::StaticClass(), FrameOf<TfrmFieldProperties>());
    frames.Register(TMetaIndex::StaticClass(), FrameOf<TfrmIndexProperties>());
    frames.Register(TMetaForeignKey::StaticClass(), FrameOf<TfrmForeignKeyProperties>());
    frames.Register(TMetaCheck::StaticClass(), FrameOf<TfrmCheckProperties>());
    frames.Register(TMetaDomain::StaticClass(), FrameOf<TfrmDomainProperties>());
    factories.PropertiesDialog = [](TPersistent& object) {
        return TfmMetaObjectProperties(nullptr, object, true).Execute();
    };
    factories.ProcessPropertiesFrame = [](QWidget* parent) { return new TfrmProcessProperties(parent); };
    factories.Properties.EditFieldDialog = [](TMetaObject& field, QWidget* parent) {
        auto* column = dynamic_cast<TMetaField*>(&field);
        return column && TfmAddField(parent, *column, true).Execute();
    };
}

} // namespace morvane
