#include "metadata/framework/common_class_manager.h"

#include "metadata/framework/command.h"

namespace morvane {

namespace {

TCommonClassManager* currentManager = nullptr;

} // namespace

TCommonClassManager::~TCommonClassManager() {
    for (TCommonClassManager** link = &currentManager; *link; link = &(*link)->previous_) {
        if (*link == this) {
            *link = previous_;
            break;
        }
    }
}

void TCommonClassManager::AfterConstruction() {
    previous_ = std::exchange(currentManager, this);
}

TCommonClassManager* TCommonClassManager::Current() {
    return currentManager;
}

bool TCommonClassManager::IsEdited(const TNvObject* object) const {
    return object && (editedObjects_.IndexOf(object) >= 0 || IsEdited(object->GetOwner()));
}

void TCommonClassManager::RegisterEditedObject(TNvObject* object) {
    if (!IsEdited(object))
        editedObjects_.Add(object);
}

std::unique_ptr<TNvCommandContext> TCommonClassManager::CreateCommandContext() const {
    return std::make_unique<TNvCommandContext>();
}

void TCommonClassManager::UpdateGlobalProcessIndicator(const QString& text, int imageIndex) const {
    if (OnProcessIndicator)
        OnProcessIndicator(text, imageIndex);
}

} // namespace morvane
