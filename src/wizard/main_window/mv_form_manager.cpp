/*
 * Joins the upper layers of the program to the base form manager, once, while the manager is being
 * constructed. Most modules add their forms to the inherited Factories, and a few register
 * themselves without it. After that the constructor installs two hooks: a callback that lists the
 * stored profiles, and the function that opens a wizard.
 */
#include "wizard/main_window/mv_form_manager.h"

#include "editor/options/editor_options.h"
#include "jobs/application/data_module.h"
#include "metadata/profiles/profile_storage.h"
#include "metadata/tables/field_container.h"
#include "object_editors/asa/asa_properties_factory.h"
#include "pages/common/transfer_forms.h"
#include "tools/charts/diagram_viewer.h"
#include "tools/data/data_forms.h"
#include "tools/designer/report_designer_window.h"
#include "tools/query_builder/builder_window.h"
#include "tools/query_builder/modal_builder.h"
#include "tools/reports/report_forms.h"
#include "tools/sql/sql_tools.h"
#include "wizard/main_window/preferences_page.h"
#include "wizard/main_window/wizard_openers.h"

namespace morvane {
namespace {

/// The wizards only choose database objects, and never edit them.
class TmvBehaviourManager : public TDBABehaviourManager {
public:
    bool EditObject(TNvObject&, bool) override { return true; }
};

// Reads the profile storage afresh on each call, so the result reflects the profiles as they are
// at that moment. Each entry pairs the alias with the stored profile itself, in storage order.
QList<TExportableProfile> ListStoredProfiles() {
    QList<TExportableProfile> profiles;
    const TDBAProfiles& stored = *GetDataModule().ProfileStorage().Profiles();
    for (int index = 0; index < stored.GetCount(); ++index)
        profiles.append({stored.GetItem(index)->Alias(), stored.GetItem(index)});
    return profiles;
}

} // namespace

TmvFormManager::TmvFormManager() {
    RegisterEditorForms(Factories);
    RegisterTransferForms(Factories);
    RegisterDataForms(Factories);
    RegisterReportForms(Factories);
    RegisterReportDesigner(Factories);
    RegisterDiagramViewer(Factories);
    RegisterQueryBuilder();
    TASAObjectPropertiesFactory::Register(Factories);
    RegisterSQLTools();
    RegisterQueryBuilderWindow();
    ListProfiles = &ListStoredProfiles;
    // The items are taken by reference, so the hook lands in the data module's own objects. With
    // copies, the hook would be lost at the end of each turn.
    for (TmvWizardItem& kind : GetDataModule().GetWizardItems())
        kind.OnOpenWizard = &OpenWizard;
}

TfrmOptions* TmvFormManager::CreateApplicationOptionsFrame(QWidget* parent) const {
    return CreateFrame<TfrmMVOptions>(parent);
}

std::unique_ptr<TBehaviourManager> TmvFormManager::CreateBehaviourManager() const {
    return std::make_unique<TmvBehaviourManager>();
}

} // namespace morvane
