/*
 * Builds the menu of the "More..." button: the template commands first, then the options and the
 * command line, each of these two opening a group of its own.
 */
#include "wizard/common/advanced_wizard.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "widgets/icons.h"

namespace morvane {

// The commands call pure virtual methods, so they are wrapped in lambdas that run when the user
// picks them. By then the derived wizard is complete and its overrides are reached; calling them
// directly from this constructor would not work.
TfmAdvancedWizard::TfmAdvancedWizard(QWidget* owner, int helpContext, QWidget* sideImage)
    : TfmCoreWizard(owner, helpContext, sideImage) {
    std::vector<TActionInfo> commands =
        TemplateCommands([this] { LoadTemplate(); }, [this] { return CanLoadTemplate(); }, [this] { SaveTemplate(); },
                         [this] { SaveTemplateAs(); }, [this] { return CanSaveTemplate(); });
    commands.insert(commands.end(),
                    {{.Name = "aShowOptions",
                      .Caption = LookupLangString("langOptionsDots", "Options..."),
                      .OnExecute = [this] { ShowOptions(); },
                      .Icon = MenuImage(59),
                      .Tag = afBeginGroup},
                     {.Name = "aGenerateCommandLine",
                      .Caption = LookupLangString("langGenerateCommandLine", "Generate command line..."),
                      .OnExecute = [this] { GenerateCommandLine(); },
                      .Enabled = [this] { return CanGenerateCommandLine(); },
                      .Icon = ThemeIcon("utilities-terminal"),
                      .Tag = afBeginGroup}});
    AddMoreButton(commands);
}

} // namespace morvane
