#include "metadata/objects/refreshable_list.h"

#include "metadata/database/database.h"
#include "metadata/database/server_manager.h"
#include "metadata/objects/meta_union.h"

namespace morvane {

template <class Base>
TMetaDatabase* TRefreshableList<Base>::GetDatabase() const {
    const TMetaObject* owner = GetOwnerObject();
    return owner ? owner->GetDatabase() : nullptr;
}

template <class Base>
Qt::CaseSensitivity TRefreshableList<Base>::GetNameSensitivity() const {
    const TMetaDatabase* database = GetDatabase();
    return database && !database->CaseSensitiveNames() ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

template <class Base>
bool TRefreshableList<Base>::IsTreeLoaded() const {
    return IsFullyLoaded() &&
           !this->AnyItem([](const TNvObject& item) { return !As<const TMetaObject>(&item)->IsFullyLoaded(); });
}

template <class Base>
void TRefreshableList<Base>::BeginRefresh() {
    if (refreshDepth_++ == 0)
        this->BeginUpdate();
}

template <class Base>
void TRefreshableList<Base>::EndRefresh(TRefreshFlags flags) {
    if (refreshDepth_ == 0 || --refreshDepth_ > 0)
        return;
    MarkLoaded(flags);
    GetServerManager().ApplyFilter(*this);
    this->EndUpdate();
    GetRefreshEvents().Fire(this, flags);
    if ((flags & rfDeep) && !(GetOwnerObject() && GetOwnerObject()->IsRefreshing()))
        GetDeepRefreshEvents().Fire(this, flags);
}

template <class Base>
const TMetaObject* TRefreshableList<Base>::GetItemPrototype() const {
    const TNvClassRef itemClass = this->GetItemClass();
    return itemClass ? dynamic_cast<const TMetaObject*>(&itemClass->Prototype()) : nullptr;
}

template <class Base>
void TRefreshableList<Base>::RefreshWithDefaultFlags() {
    if (const TMetaObject* kind = GetItemPrototype())
        Refresh(kind->GetRefreshFlags());
}

template <class Base>
void TRefreshableList<Base>::RefreshWithKindFlags() {
    if (const TMetaObject* kind = GetItemPrototype())
        Refresh(kind->GetDefaultRefreshFlags());
}

template class TRefreshableList<TNvObjectList>;
template class TRefreshableList<TNvUnion>;

} // namespace morvane
