#include "object_editors/asa/asa_properties_factory.h"

#include "asa/database/asa_database.h"
#include "asa/tables/asa_trigger.h"
#include "object_editors/asa/asa_database_properties.h"
#include "object_editors/asa/asa_trigger_properties.h"
#include "object_editors/properties/meta_object_dialogs.h"

namespace morvane {
namespace {

template <class TFrame>
TObjectPropertiesFactory::TFrameFactory FrameOf() {
    return [](QWidget* parent) { return new TFrame(parent); };
}

} // namespace

void TASAObjectPropertiesFactory::Register(TFormFactories& factories) {
    RegisterObjectPropertyFrames(factories);
    TObjectPropertiesFactory& frames = factories.Properties;
    frames.Register(TASACustomTrigger::StaticClass(), FrameOf<TfrmASATriggerProperties>());
    frames.Register(TASADatabase::StaticClass(), FrameOf<TfrmASADatabaseProperties>());
}

} // namespace morvane
