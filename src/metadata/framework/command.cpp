#include "metadata/framework/command.h"

#include "core/errors.h"
#include "metadata/framework/common_class_manager.h"
#include "metadata/framework/nv_object_list.h"

#include <algorithm>

namespace morvane {

void TNvCommandContext::SetSource(const QObject& source) {
    fromEditor_ = dynamic_cast<const IObjectEditorSource*>(&source);
    if (const auto* selection = dynamic_cast<const IObjectSelectionSource*>(&source))
        selection->FillSelectedObjects(targets_);
}

void TNvCommandContext::ResetTargets(const QObject* source) {
    targets_.Clear();
    if (source)
        SetSource(*source);
}

bool TNvCustomCommand::Bind(const TNvCommandContext* context) {
    if (!context || !CanExecuteFor(*context))
        return false;
    context_ = context;
    return true;
}

bool TNvCustomCommand::Prepare() {
    if (!context_)
        return false;
    if (options_)
        options_->ReadOptions();
    const TCommonClassManager* manager = TCommonClassManager::Current();
    return !manager || manager->CheckCommand(*this);
}

bool TNvCustomCommand::Run() {
    const bool allowed = Prepare();
    if (allowed)
        Execute();
    return allowed;
}

void TNvCustomCommand::Execute() {
    RaiseOperationNotImplemented();
}

TNvCommandOptions& TNvCustomCommand::GetOptions() {
    if (!options_)
        options_ = GetOptionsClass()->Create<TNvCommandOptions>(this);
    return *options_;
}

void TNvCustomCommand::ForEachTarget(const std::function<void(TNvObject&)>& action) {
    if (!action || !context_)
        return;
    // An action may destroy its target, and others with it.
    const std::vector<TNvObject*> targets = context_->GetTargets().Items();
    for (const TNvObjectLink& link : std::vector<TNvObjectLink>(targets.begin(), targets.end())) {
        if (TNvObject* target = link.GetObject())
            action(*target);
    }
}

TNvObject* TNvCustomCommand::GetFirstTarget() const {
    return context_ && context_->GetTargets().GetCount() > 0 ? context_->GetTargets().GetItem(0) : nullptr;
}

bool TNvObjectCommand::CanExecuteFor(const TNvCommandContext& context) const {
    const std::vector<TNvObject*> targets = context.GetTargets().Items();
    if (targets.empty() || (targets.size() > 1 && !AllowsMultipleTargets()))
        return false;
    return std::ranges::all_of(targets, [&](const TNvObject* target) {
        return (AllowsMixedOwners() || target->GetOwner() == targets[0]->GetOwner()) && AcceptsTarget(*target);
    });
}

void TNvObjectCommand::ForEachTarget(const std::function<void(TNvObject&)>& action) {
    Inherited::ForEachTarget(action);
    if (const TNvObject* first = GetFirstTarget(); first && first->GetOwnerList())
        first->GetOwnerList()->Changed();
}

void TNvCommandRegistry::Register(TOwned<TNvCustomCommand> command) {
    command->SetGroup(&group_);
    commands_.push_back(std::move(command));
}

std::vector<TNvCustomCommand*> TNvCommandRegistry::CollectCommands(const TNvCommandContext* context) const {
    std::vector<TNvCustomCommand*> applicable;
    for (const TOwned<TNvCustomCommand>& command : commands_) {
        if (command->Bind(context))
            applicable.push_back(command.get());
    }
    return applicable;
}

} // namespace morvane
