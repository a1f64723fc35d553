/*
 * Picks the wizard that suits a kind of object and plugs the creation functions into the form
 * manager's factory slots. The wizard lives only for one call, while the object it made is
 * returned to the caller.
 */
#include "object_editors/wizards/creation_wizards.h"

#include "gui/manager/form_factories.h"
#include "metadata/objects/interfaces.h"
#include "metadata/tables/view.h"
#include "object_editors/wizards/create_body_wizard.h"
#include "object_editors/wizards/create_view_wizard.h"
#include "object_editors/wizards/updatable_view_options.h"
#include "object_editors/wizards/view_from_sql.h"

namespace morvane {

TfmCreateMetaObjectWizard* CreateCreationWizard(const TNvClass& kind) {
    // Tested first, so a view gets this wizard even if its class is an IBodyContainer too.
    if (kind.Is<TMetaView>())
        return new TfmCreateViewWiz;
    if (dynamic_cast<const IBodyContainer*>(&kind.Prototype<TNvObject>()))
        return new TfmCreateBodyObjectWizard;
    return new TfmCreateMetaObjectWizard;
}

void RegisterCreationWizards(TFormFactories& factories) {
    factories.CreateObjectWithWizard = [](const TNvClass* kind, TNvObject& root, bool& openEditor) -> TMetaObject* {
        if (!kind)
            return nullptr;
        const std::unique_ptr<TfmCreateMetaObjectWizard> wizard(CreateCreationWizard(*kind));
        wizard->SetObjectClass(kind);
        wizard->SetRoot(&root);
        // After a cancel the result is null and openEditor keeps the caller's value.
        if (!wizard->Execute())
            return nullptr;
        openEditor = wizard->GetOpenEditor();
        return wizard->GetNewObject();
    };
    factories.CreateViewFromSQL = &CreateViewFromSQL;
    factories.UpdatableViewOptionsFrame = [](QWidget* parent) -> QWidget* {
        return CreateFrame<TfrmUpdatableViewGenerationOptions>(parent);
    };
}

} // namespace morvane
