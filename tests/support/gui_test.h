/// A fixture for tests of windows: the program's look, fresh settings, a form manager and scripted dialogs.
#pragma once

#include "gui/common/appearance.h"
#include "gui/manager/form_manager.h"
#include "gui/manager/gui_services.h"
#include "support/settings_support.h"
#include "support/widget_support.h"

namespace morvane {

/// For a test that brings its own data module and form manager, TGUIServices and TScriptedDialogs are enough.
class TGuiTest : public testing::Test {
protected:
    /// Takes the window's picture in the light scheme and in the dark one.
    static void Screenshots(QWidget& window, const QString& name) {
        if (!qEnvironmentVariableIsSet("MORVANE_SCREENSHOTS"))
            return;
        Screenshot(window, name);
        ApplyAppearanceScheme(*GetGUIOptions().Appearance()->Schemes()->GetItem(1));
        Screenshot(window, name + "_dark");
        ApplyActiveAppearanceScheme();
    }

    TOwned<TTestModule> module_ = CreateFreshTestModule();
    TGUIServices services_;
    TCommonFormManager manager_;
    TScriptedDialogs dialogs_;
};

} // namespace morvane
