/// Commands on selected objects, and the registry that finds those which apply to a selection.
#pragma once

#include "metadata/framework/object_link.h"

namespace morvane {

/// A window or frame that has selected objects.
class IObjectSelectionSource {
public:
    virtual ~IObjectSelectionSource() = default;
    virtual void FillSelectedObjects(TNvLinkList& objects) const = 0;
};

/// Marks a selection source as an object editor.
class IObjectEditorSource {
public:
    virtual ~IObjectEditorSource() = default;
};

/// The objects that a command is asked to work on.
class TNvCommandContext {
public:
    virtual ~TNvCommandContext() = default;

    virtual void SetSource(const QObject& source);
    void ResetTargets(const QObject* source);
    TNvLinkList& GetTargets() { return targets_; }
    const TNvLinkList& GetTargets() const { return targets_; }
    bool IsFromEditor() const { return fromEditor_; }

private:
    TNvLinkList targets_;
    bool fromEditor_ = false;
};

/// Where commands stand in a menu.
struct TNvCommandGroup {
    QString Caption;
    bool IsSubMenu = false;
    int Order = 0;
};

class TNvCommandOptions : public TNvObject {
public:
    MORVANE_NV_CLASS(TNvCommandOptions, TNvObject)

    void AfterConstruction() override { ReadOptions(); }
    /// Runs again before every run of the command.
    virtual void ReadOptions() {}
};

class TNvCustomCommand : public TNvObject {
public:
    MORVANE_NV_CLASS(TNvCustomCommand, TNvObject)

    /// Remembers the context when the command can run in it. The context must outlive the run.
    bool Bind(const TNvCommandContext* context);
    /// Reads the options and lets the class manager veto.
    bool Prepare();
    bool Run();
    virtual bool CanExecuteFor(const TNvCommandContext& /*context*/) const { return true; }

    const TNvCommandGroup* GetGroup() const { return group_; }
    void SetGroup(const TNvCommandGroup* group) { group_ = group; }
    virtual bool BeginsGroup() const { return false; }
    /// Such a command shows "..." after its caption.
    virtual bool AsksForInput() const { return false; }

protected:
    virtual void Execute();
    virtual TNvClassRef GetOptionsClass() const { return TNvCommandOptions::StaticClass(); }
    /// Made on first use.
    TNvCommandOptions& GetOptions();
    virtual void ForEachTarget(const std::function<void(TNvObject&)>& action);
    TNvObject* GetFirstTarget() const;

private:
    TOwned<TNvCommandOptions> options_;
    const TNvCommandContext* context_ = nullptr;
    const TNvCommandGroup* group_ = nullptr;
};

/// A command that needs at least one target.
class TNvObjectCommand : public TNvCustomCommand {
public:
    MORVANE_NV_CLASS(TNvObjectCommand, TNvCustomCommand)

    bool CanExecuteFor(const TNvCommandContext& context) const override;

protected:
    virtual bool AllowsMultipleTargets() const { return true; }
    virtual bool AllowsMixedOwners() const { return true; }
    virtual bool AcceptsTarget(const TNvObject& /*target*/) const { return true; }
    void ForEachTarget(const std::function<void(TNvObject&)>& action) override;
};

/// Owns the commands of one area.
class TNvCommandRegistry {
public:
    explicit TNvCommandRegistry(const QString& caption = {}) : group_{caption.isEmpty() ? "General" : caption} {}
    virtual ~TNvCommandRegistry() = default;

    const TNvCommandGroup& GetGroup() const { return group_; }
    void Register(TOwned<TNvCustomCommand> command);
    /// The commands that apply to the context, bound to it.
    std::vector<TNvCustomCommand*> CollectCommands(const TNvCommandContext* context) const;

private:
    TNvCommandGroup group_;
    std::vector<TOwned<TNvCustomCommand>> commands_;
};

using TMetaCommandRegistry = TNvCommandRegistry;

} // namespace morvane
