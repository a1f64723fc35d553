#pragma once

#include <QString>

namespace morvane {

class TNvObject;

/// What editing, dropping and pasting an object mean. Here they only touch the objects in memory.
class TBehaviourManager {
public:
    virtual ~TBehaviourManager() = default;

    /// True when the object was changed.
    virtual bool EditObject(TNvObject& object);
    /// Makes the changes of an edited object take effect.
    virtual void ApplyObject(TNvObject& /*object*/) {}
    virtual void RefreshObject(TNvObject& /*object*/) {}
    virtual bool CanRename(const TNvObject& object) const;
    virtual void DropObject(TNvObject& object, bool cascade);
    /// Copies the objects whose paths the text lists, and which are in the target's tree, under the target.
    virtual void PasteObjects(TNvObject& target, const QString& paths);
};

} // namespace morvane
