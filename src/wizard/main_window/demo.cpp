/*
 * Looks in the folder named by MORVANE_DEMO for a file "shop" with the extension of a wizard kind,
 * and offers it as that kind's template. The connection is taken from the export kind's file.
 */
#include "wizard/main_window/demo.h"

#include "core/io/files.h"
#include "core/storage/storage_binder.h"
#include "jobs/application/data_module.h"
#include "jobs/application/morvane_options.h"
#include "jobs/common/template_file.h"
#include "metadata/options/connection_options.h"

#include <QFile>

namespace morvane {
namespace {

/// Empty when there is none.
QString DemoTemplate(const TmvWizardItem& kind) {
    const QString folder = qEnvironmentVariable("MORVANE_DEMO");
    const QString fileName = CombinePath(folder, "shop" + kind.TemplateExt);
    // The test of the folder keeps a "shop" file in the current directory from being taken when
    // the variable is unset.
    return !folder.isEmpty() && QFile::exists(fileName) ? fileName : QString();
}

} // namespace

void OfferDemoConnection(TConnectionOptions& options) {
    const QString fileName = DemoTemplate(*GetDataModule().GetWizardItems().FindByKind(wkExport));
    if (!fileName.isEmpty())
        TOptionRestorer(ReadTemplateTree(fileName, "mv_export")).BindChild("connection", options);
}

void OfferDemoTemplates() {
    for (const TmvWizardItem& kind : GetDataModule().GetWizardItems()) {
        // A kind with a list of templates or a current one is left alone.
        if (kind.Options->Templates.isEmpty() && kind.Options->Template.isEmpty())
            kind.Options->UseTemplate(DemoTemplate(kind));
    }
}

} // namespace morvane
