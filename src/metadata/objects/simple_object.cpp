#include "metadata/objects/simple_object.h"

#include "metadata/framework/keeper.h"

namespace morvane {

QString TCustomObjectWrapper::GetObjectPath(bool onlyMarked, bool onlyEnabled) const {
    return GetWrappedObject() ? GetWrappedObject()->GetObjectPath(onlyMarked, onlyEnabled) : QString();
}

int TCustomObjectWrapper::GetImageIndex() const {
    return GetWrappedObject() ? GetWrappedObject()->GetImageIndex() : Inherited::GetImageIndex();
}

QString TCustomObjectWrapper::GetDescriptionText(int kind) const {
    return GetWrappedObject() ? GetWrappedObject()->GetDescriptionText(kind) : Inherited::GetDescriptionText(kind);
}

QString TCustomObjectWrapper::GetComment() const {
    return GetWrappedMetaObject() ? GetWrappedMetaObject()->GetComment() : Inherited::GetComment();
}

QString TCustomObjectWrapper::GetTypeKeyword(int purpose) const {
    return GetWrappedMetaObject() ? GetWrappedMetaObject()->GetTypeKeyword(purpose)
                                  : Inherited::GetTypeKeyword(purpose);
}

QString TCustomObjectWrapper::GenerateScript() const {
    return GetWrappedMetaObject() ? GetWrappedMetaObject()->GenerateScript() : QString();
}

bool TCustomObjectWrapper::IsSystemObject() const {
    return GetWrappedMetaObject() && GetWrappedMetaObject()->IsSystemObject();
}

void TCustomObjectWrapper::SaveToKeeper(TNvObjectKeeper& keeper) const {
    Inherited::SaveToKeeper(keeper);
    keeper.Link = link_;
}

void TCustomObjectWrapper::LoadFromKeeper(const TNvObjectKeeper& keeper) {
    Inherited::LoadFromKeeper(keeper);
    link_ = keeper.Link;
}

} // namespace morvane
