/*
 * Turns the commands of a registry into menu items, and asks before an object is dropped.
 * AddCommandsToMenu points the context at the source, collects the commands that result, then
 * fills the menu group by group in the order that SortedGroups gives.
 */
#include "gui/objects/object_menus.h"

#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "gui/common/messages.h"

#include <QMenu>

namespace morvane {
namespace {

std::vector<const TNvCommandGroup*> SortedGroups(const std::vector<TNvCustomCommand*>& commands) {
    std::vector<const TNvCommandGroup*> groups;
    for (const TNvCustomCommand* command : commands) {
        if (std::ranges::find(groups, command->GetGroup()) == groups.end())
            groups.push_back(command->GetGroup());
    }
    // Negating the order puts the highest first: orders 10, 20, 10 come out as 20, 10, 10, and the
    // two tens are sorted by caption.
    std::ranges::stable_sort(groups, {}, [](const auto* group) { return std::pair(-group->Order, group->Caption); });
    return groups;
}

} // namespace

std::unique_ptr<TNvCommandRegistry> CreateCommandRegistry() {
    return std::make_unique<TNvCommandRegistry>(LookupLangString("langGeneral", "General"));
}

// The action holds a reference to the command, not a copy, so the command must outlive it.
QAction* CreateCommandButton(QObject* owner, TNvCustomCommand& command) {
    const QString caption = command.GetDescriptionText(acCaption);
    return new TAction({.Caption = command.AsksForInput() ? AddEllipsis(caption) : caption,
                        .OnExecute = [&command] { command.Run(); },
                        .Icon = ObjectImage(command.GetImageIndex())},
                       owner);
}

void AddCommandsToMenu(QMenu& menu, bool flat, TNvCommandContext& context, const QObject& source,
                       const TNvCommandRegistry& registry) {
    context.ResetTargets(&source);
    const std::vector<TNvCustomCommand*> commands = registry.CollectCommands(&context);
    bool beginGroup = true;
    for (const TNvCommandGroup* group : SortedGroups(commands)) {
        QMenu* links = group->IsSubMenu && !flat ? CreateBarSubItem(&menu, group->Caption, beginGroup) : &menu;
        bool first = true;
        for (TNvCustomCommand* command : commands) {
            if (command->GetGroup() == group)
                AddItemLink(links, CreateCommandButton(links, *command),
                            std::exchange(first, false) || command->BeginsGroup());
        }
        // Only submenus read this flag: one begins a new section when it comes first or follows a
        // group of plain items, while submenus in a row stay together.
        beginGroup = !group->IsSubMenu;
    }
}

bool ConfirmDrop(const TNvObject& object, bool ask, bool offerCascade, bool& cascade) {
    // Cleared first, so that an old value of the caller's cannot turn a drop without a question
    // into a cascading one.
    cascade = false;
    if (!ask)
        return true;
    const QString question = object.GetDescriptionText(acConfirmDrop);
    if (!offerCascade)
        return ConfirmYesNo(question);
    const QString option = LookupLangString("langCascadeDrop", "Drop dependent objects too (CASCADE)");
    return TaskMessageDlgWithCheckBox(question, mtConfirmation, {mrOk, mrCancel}, option, cascade) == mrOk;
}

} // namespace morvane
