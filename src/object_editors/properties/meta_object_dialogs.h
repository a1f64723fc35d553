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

/// The base of the dialogs that add or change one database object with controls of their own. A changed object that
/// exists in the database is applied there on OK; a new one is only checked, and its creator applies it.
class TfmAddMetaObject : public TfmAddObject {
    Q_OBJECT

public:
    TfmAddMetaObject(QWidget* owner, TPersistent& object, bool inPlace);

protected:
    bool AppliesImmediately() const override;
    void ApplyObject() override;
};

/// A dialog over an object with a data type, such as a column or a parameter. Edits go into the object at once,
/// Cancel or a refused OK puts it back, and the type chosen on OK joins the recent types.
class TfmAddTypedObject : public TfmAddMetaObject {
    Q_OBJECT

protected:
    using TfmAddMetaObject::TfmAddMetaObject;

    virtual QString ChosenTypeName() const = 0;
    /// After each edit, before the controls are filled anew.
    virtual void NormalizeAfterEdit() {}
    /// Runs a handler's change unless the controls are being filled, then fills them anew.
    void Edit(const std::function<void()>& change);

    bool UsesKeeper() const override { return true; }
    bool FormCloseQuery() override;

    /// On while the controls are being filled, when their change handlers do nothing.
    bool locked_ = false;
};

/// Fills the slots of the property frames of the generic kinds of database objects and their dialog.
void RegisterObjectPropertyFrames(TFormFactories& factories);

} // namespace morvane
