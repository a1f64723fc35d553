/*
 * Creates the wizard of a given kind, prepares its connection, state and template, shows it
 * modally and stores its state afterwards. A table maps each kind to its settings subkey and its
 * factory function. What the wizard starts with depends on whether a state was stored before and
 * whether a template is named.
 */
#include "wizard/main_window/wizard_openers.h"

#include "core/storage/registry_tree.h"
#include "core/system/registry_routines.h"
#include "jobs/application/data_module.h"
#include "jobs/application/morvane_options.h"
#include "jobs/common/common_connect.h"
#include "wizard/blob/blob_wizard.h"
#include "wizard/dump/dump_wizard.h"
#include "wizard/export/data_export.h"
#include "wizard/import/data_import.h"
#include "wizard/main_window/demo.h"

#include <QApplication>

namespace morvane {
namespace {

// Gives every wizard class a factory of the same signature, so that plain function pointers to
// them fit in the table.
template <class TWizard>
std::unique_ptr<TfmMVCommonWizard> NewWizard(QWidget* owner, const TmvWizardItem& kind) {
    return std::make_unique<TWizard>(owner, kind);
}

struct TWizardOpener {
    TWizardKind Kind;
    /// Its subkey of the settings.
    const char* StateName;
    std::unique_ptr<TfmMVCommonWizard> (*Create)(QWidget* owner, const TmvWizardItem& kind);
    /// Such a wizard ignores its last state when it is opened with a template, and without a state reads the
    /// connection that earlier versions stored.
    bool HasOldConnection = false;
};

constexpr TWizardOpener kOpeners[] = {
    {wkExport, "DataExport", &NewWizard<TfmMVDataExport>, true},
    {wkImport, "DataImport", &NewWizard<TfmMVDataImport>, true},
    {wkSQLDump, "SQLDump", &NewWizard<TfmMultiSourceSQLDump>},
    {wkBlobsExport, "BlobsExport", &NewWizard<TfmMVBlobsExport>},
    {wkBlobsImport, "BlobsImport", &NewWizard<TfmMVBlobsImport>},
};

// For the export wizard and "LastState" the key is the registry path of the settings followed by
// "\DataExport\LastState".
QString WizardKey(const TWizardOpener& opener, const QString& subKey) {
    return GetAppSettings().GetRegistryPath() + u'\\' + opener.StateName + u'\\' + subKey;
}

void LoadWizardConnection(TConnectionOptions& options, const QString& key) {
    // The descriptor is only a temporary reader. Its options are copied into the caller's before
    // it is released.
    const TOwned<TmvCommonConnect> descriptor = GetDataModule().CreateConnectionDescriptor();
    descriptor->SetRegistryKey(key);
    descriptor->Load();
    options.Assign(*descriptor->ConnectionOptions());
}

// Used when the wizard has no stored state. The old connection is taken only if the kind may have
// one and its key exists; otherwise the demo connection is offered.
void OfferFirstConnection(TfmMVCommonWizard& wizard, const TWizardOpener& opener) {
    TConnectionOptions& options = wizard.Database().GetConnectionOptions();
    if (const QString key = WizardKey(opener, "Connect"); opener.HasOldConnection && RegistryKeyExists(key))
        LoadWizardConnection(options, key);
    else
        OfferDemoConnection(options);
    // Comes after both branches, since each of them changes only the options.
    wizard.ShowConnection();
}

} // namespace

void OpenWizard(const QString& templateFileName, TWizardKind kind) {
    const auto* opener = std::ranges::find(kOpeners, kind, &TWizardOpener::Kind);
    // A kind that is missing from the table is a programming error, as opener is dereferenced
    // right below.
    MORVANE_ASSERT(opener != std::end(kOpeners));
    const auto wizard =
        opener->Create(QApplication::activeWindow(), *GetDataModule().GetWizardItems().FindByKind(kind));
    wizard->Initialize();

    const QString stateKey = WizardKey(*opener, "LastState");
    const bool hasTemplate = !templateFileName.trimmed().isEmpty();
    // With a stored state and a template, an export wizard takes neither branch and starts from
    // the template alone. An SQL dump wizard first restores its state and then loads the template
    // over it.
    if (!RegistryKeyExists(stateKey))
        OfferFirstConnection(*wizard, *opener);
    else if (!hasTemplate || !opener->HasOldConnection)
        RestoreFromRegistry(*wizard, stateKey);
    // After a failure the wizard opens all the same, and shows the connection that was tried.
    if (hasTemplate)
        RunGuarded([&] { wizard->LoadTemplateFile(templateFileName); });

    wizard->ShowModal();
    // The result of ShowModal is not looked at, so the state is stored however the wizard was
    // closed.
    StoreToRegistry(*wizard, stateKey);
}

} // namespace morvane
