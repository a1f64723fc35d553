#include "core/objects/core_object.h"

#include <utility>

namespace morvane {

// Members and locals have no TOwned deleter; their holders must hear of the end all the same.
TCoreObject::~TCoreObject() {
    AnnounceDestruction();
}

void TCoreObject::BeforeDestruction() {
    Inherited::BeforeDestruction();
    AnnounceDestruction();
}

void TCoreObject::AnnounceDestruction() {
    if (!std::exchange(announced_, true))
        destroyNotifier_.Notify();
}

} // namespace morvane
