#pragma once

#include "core/objects/notifier.h"
#include "core/objects/persistent.h"

namespace morvane {

/// The root of the object model: an object that announces its own destruction, so that holders can drop it.
class TCoreObject : public TPersistent {
public:
    MORVANE_CLASS(TCoreObject, TPersistent)

    ~TCoreObject() override;

    /// Fires once, just before the object is destroyed.
    TMultiNotifier& GetNotifier() const { return destroyNotifier_; }

    void BeforeDestruction() override;

private:
    void AnnounceDestruction();

    mutable TMultiNotifier destroyNotifier_{this};
    bool announced_ = false;
};

} // namespace morvane
