/// The properties dialog of a database object, which sends its changes to the database on OK.
#pragma once

#include "gui/manager/form_factories.h"
#include "gui/objects/object_dialogs.h"

namespace morvane {

/// Hosts the object's property frame. An object whose container exists in the database is created or changed there
/// at once, through the behaviour manager; one inside a new container is created along with it.
class TfmMetaObjectProperties : public TfmObjectProperties {
    Q_OBJECT

public:
    TfmMetaObjectProperties(QWidget* owner, TPersistent& object, bool inPlace);

protected:
    bool AppliesImmediately() const override;
    void ApplyObject() override;
};

/// Fills the slots of the property frames of the generic kinds of database objects and their dialog.
void RegisterObjectPropertyFrames(TFormFactories& factories);

} // namespace morvane
