/// What the framework shares across the process: the objects open in editors, the command veto, the progress display.
#pragma once

#include "metadata/framework/object_link.h"

namespace morvane {

class TNvCommandContext;
class TNvCustomCommand;

/// Create<T>() makes a manager the current one, until it is destroyed.
class TCommonClassManager : public TCoreObject {
public:
    MORVANE_CLASS(TCommonClassManager, TCoreObject)

    ~TCommonClassManager() override;
    void AfterConstruction() override;
    static TCommonClassManager* Current();

    /// True also for an object whose owner is open in an editor.
    bool IsEdited(const TNvObject* object) const;
    void RegisterEditedObject(TNvObject* object);
    void UnregisterEditedObject(TNvObject* object) { editedObjects_.Remove(object); }

    virtual std::unique_ptr<TNvCommandContext> CreateCommandContext() const;
    bool CheckCommand(TNvCustomCommand& command) const { return !OnCheckCommand || OnCheckCommand(command); }
    void UpdateGlobalProcessIndicator(const QString& text, int imageIndex) const;

    /// False keeps the command from running.
    std::function<bool(TNvCustomCommand&)> OnCheckCommand;
    /// Shows what is being loaded. It is called on the thread that loads.
    std::function<void(const QString& text, int imageIndex)> OnProcessIndicator;

private:
    TNvLinkList editedObjects_;
    TCommonClassManager* previous_ = nullptr;
};

} // namespace morvane
