#include "wizard/common/advanced_wizard.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "platform/widgets/icons.h"
#include "platform/widgets/layouts.h"

#include <QMenu>
#include <QPushButton>

namespace morvane {

TfmAdvancedWizard::TfmAdvancedWizard(QWidget* owner, int helpContext, QWidget* sideImage)
    : TfmCoreWizard(owner, helpContext, sideImage) {
    const auto canSave = [this] { return CanSaveTemplate(); };
    const TActionInfo commands[] = {{"aLoadTemplate", LookupLangString("langLoadTemplate", "Load template..."),
                                     [this] { LoadTemplate(); }, [this] { return CanLoadTemplate(); }, MenuImage(25),
                                     QKeySequence::Open},
                                    {"aSaveTemplate", LookupLangString("langSaveTemplate", "Save template"),
                                     [this] { SaveTemplate(); }, canSave, MenuImage(57), QKeySequence::Save},
                                    {"aSaveTemplateAs", LookupLangString("langSaveTemplateAs", "Save template as..."),
                                     [this] { SaveTemplateAs(); }, canSave, ThemeIcon("document-save-as")},
                                    {.Name = "aShowOptions",
                                     .Caption = LookupLangString("langOptionsDots", "Options..."),
                                     .OnExecute = [this] { ShowOptions(); },
                                     .Icon = MenuImage(59),
                                     .Tag = afBeginGroup},
                                    {.Name = "aGenerateCommandLine",
                                     .Caption = LookupLangString("langGenerateCommandLine", "Generate command line..."),
                                     .OnExecute = [this] { GenerateCommandLine(); },
                                     .Enabled = [this] { return CanGenerateCommandLine(); },
                                     .Icon = ThemeIcon("utilities-terminal"),
                                     .Tag = afBeginGroup}};

    auto* button = NewControl<QPushButton>("buTools", LookupLangString("langMore", "&More..."), this);
    auto* menu = new QMenu(button);
    for (const TActionInfo& command : commands)
        AddItemLink(menu, BaseActions().Add(command), command.Tag == afBeginGroup);
    button->setMenu(menu);
    AddLeftButton(button);
}

} // namespace morvane
