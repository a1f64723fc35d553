/// A fixture for tests of the wizards: the whole program with fresh settings, and a built-in database.
#pragma once

#include "gui/manager/gui_services.h"
#include "jobs/application/data_module.h"
#include "jobs/application/morvane_options.h"
#include "jobs/console/common_console.h"
#include "platform/system/registry.h"
#include "support/builtin_database.h"
#include "support/widget_support.h"
#include "wizard/common/common_wizard.h"
#include "wizard/main_window/mv_form_manager.h"
#include "wizard/main_window/wizard_openers.h"

#include <QComboBox>
#include <QLineEdit>

namespace morvane {

class TWizardTest : public testing::Test {
protected:
    ~TWizardTest() override { TRegistryKey(GetAppSettings().GetRegistryPath()).Delete(); }

    static const TmvWizardItem& Kind(TWizardKind kind) { return *GetDataModule().GetWizardItems().FindByKind(kind); }

    /// Opens a wizard as the main window does.
    static void DriveWizard(TWizardKind kind, const std::function<void(QWidget& wizard)>& drive,
                            const QString& templateFile = {}) {
        DriveModal([&] { OpenWizard(templateFile, kind); }, drive);
    }

    void EnterConnection(const QWidget& wizard) const {
        TypeInto(Child<QComboBox>(wizard, "cbHost"), "localhost");
        TypeInto(Child<QLineEdit>(wizard, "edEngineName"), kBuiltinEngineName);
        TypeInto(Child<QComboBox>(wizard, "cbDatabase"), database_.Settings().Database);
        TypeInto(Child<QLineEdit>(wizard, "edLogin"), database_.Settings().User);
        TypeInto(Child<QLineEdit>(wizard, "edPassword"), database_.Settings().Password);
    }

    /// The object name of the wizard's active page.
    static QString PageOf(const QWidget& wizard) {
        return dynamic_cast<const TfmCoreWizard&>(wizard).ActivePage()->objectName();
    }

    /// Runs a command such as "aSaveTemplate", which must be enabled.
    static void Choose(const QWidget& window, const QString& actionName) {
        Settle();
        QAction& action = Child<QAction>(window, actionName);
        EXPECT_TRUE(action.isEnabled()) << actionName;
        action.trigger();
        Settle();
    }

    /// As the command line does it.
    TExitCode RunTemplate(TWizardKind kind, const QString& templateFile) const {
        return Kind(kind).CreateConsole(folder_.Path("job.log"))->Run(templateFile);
    }

    TScratchFolder folder_;
    TBuiltinDatabase database_;
    TOwned<TdmMVCommon> module_ = StartDataModule(ASAConstants());
    TGUIServices services_;
    TmvFormManager manager_;
    TScriptedDialogs dialogs_;
};

} // namespace morvane
