/*
 * Carries out editor requests against the database directly, finding out by dynamic_cast what each
 * object supports. Objects lacking the needed interface are passed over, or answered with false.
 * Applying goes through ApplyObject, also for edits and pasted copies, while the reading methods
 * first rule out new objects.
 */
#include "gui/manager/immediate_behaviour.h"

#include "metadata/framework/nv_object_list.h"
#include "metadata/objects/interfaces.h"
#include "metadata/objects/meta_object.h"
#include "metadata/routines/parameter.h"
#include "metadata/security/user.h"
#include "metadata/tables/constraint.h"
#include "metadata/tables/field.h"

namespace morvane {
namespace {

IRefreshable* Refreshable(TNvObject& object) {
    return dynamic_cast<IRefreshable*>(&object);
}

// False for anything that is not a TMetaObject, so such lists still pass the checks below.
bool IsNewObject(const TNvObject& object) {
    const auto* meta = dynamic_cast<const TMetaObject*>(&object);
    return meta && meta->IsNew();
}

/// An object, or the owner of a list, whose changes wait to be applied.
bool HasPendingChanges(const TNvObject& object) {
    const auto* meta = dynamic_cast<const TMetaObject*>(&object);
    // A plain list has no modified state of its own, so its owner answers for it.
    if (!meta && dynamic_cast<const TNvObjectList*>(&object))
        meta = dynamic_cast<const TMetaObject*>(object.GetOwner());
    return meta && meta->IsModified();
}

} // namespace

// A false result becomes EAbort, so callers can rely on the changes having been applied when this
// returns. Objects of other kinds are ignored.
void TImmediateBehaviourManager::ApplyObject(TNvObject& object) {
    auto* meta = dynamic_cast<TMetaObject*>(&object);
    if (meta && !meta->ApplyChanges(false))
        throw EAbort();
}

void TImmediateBehaviourManager::RefreshDetails(TNvObject& objectOrList) {
    // A new object has nothing to read yet, and an editor's object, or one with pending changes, would lose what the
    // user typed.
    if (IRefreshable* refreshable = Refreshable(objectOrList); refreshable && !IsNewObject(objectOrList) &&
                                                               !objectOrList.IsLockedByEditor() &&
                                                               !HasPendingChanges(objectOrList))
        refreshable->RefreshWithDefaultFlags();
}

// Unlike RefreshDetails it reads only what is not yet fully loaded, and neither an editor's lock
// nor pending changes prevent it.
void TImmediateBehaviourManager::EnsureLoaded(TNvObject& objectOrList) {
    if (IRefreshable* refreshable = Refreshable(objectOrList);
        refreshable && !IsNewObject(objectOrList) && !refreshable->IsFullyLoaded())
        refreshable->RefreshWithDefaultFlags();
}

void TImmediateBehaviourManager::LoadBody(TNvObject& object) {
    if (dynamic_cast<IBodyContainer*>(&object))
        EnsureLoaded(object);
}

// A new object is refused even if its kind holds data.
bool TImmediateBehaviourManager::CanShowData(const TNvObject& object) const {
    const auto* container = dynamic_cast<const IDataContainer*>(&object);
    return container && container->HasData() && !IsNewObject(object);
}

TfrmSQLResult* TImmediateBehaviourManager::CreateResultPane(QWidget* parent, TNvObject* source,
                                                            TEngConnection* connection) {
    // Null when the program registered no factory, so callers must check.
    const auto& factory = GetFormManager().Factories.CreateResultPane;
    return factory ? factory(parent, source, connection) : nullptr;
}

void TImmediateBehaviourManager::ObjectChanged(TNvObject& object) {
    ApplyObject(object);
}

void TImmediateBehaviourManager::PasteObjects(TNvObject& target, const QString& paths) {
    auto* list = dynamic_cast<TNvObjectList*>(&target);
    if (!list) {
        TDBABehaviourManager::PasteObjects(target, paths);
        // A target that is no list takes the copies into itself, so it is applied as a whole, and
        // only if the paste changed it.
        if (const auto* meta = dynamic_cast<const TMetaObject*>(&target); meta && meta->IsChanged())
            ApplyObject(target);
        return;
    }
    // The base method does not return what it added, so the items are compared with this snapshot:
    // with a and b before and a, b and c after, only c is applied. An exception for one item ends
    // the loop, and the items after it are not applied.
    const std::vector<TNvObject*> before = list->Items();
    TDBABehaviourManager::PasteObjects(target, paths);
    for (TNvObject* item : list->Items()) {
        if (std::ranges::find(before, item) == before.end())
            ApplyObject(*item);
    }
}

bool TImmediateBehaviourManager::CanShowDependencies(const TNvObject& object) const {
    // The catalog keeps no dependencies of sub-items (columns, parameters, key columns) nor of users and groups.
    const auto* meta = dynamic_cast<const TMetaObject*>(&object);
    // An object without a database has no catalog to ask, so it is excluded along with new ones.
    return meta && !meta->IsNew() && meta->GetDatabase() && !dynamic_cast<const TMetaField*>(meta) &&
           !dynamic_cast<const TMetaParameter*>(meta) && !dynamic_cast<const TFieldBasedItem*>(meta) &&
           !dynamic_cast<const TMetaCommonUser*>(meta);
}

bool TImmediateBehaviourManager::CanShowPermissions(const TNvObject& object) const {
    const auto* meta = dynamic_cast<const TMetaObject*>(&object);
    // One privilege that can be granted on the object is enough.
    return meta && meta->GetPrivilegeSet().any();
}

bool TImmediateBehaviourManager::CanShowGrants(const TNvObject& object) const {
    const auto* meta = dynamic_cast<const TMetaObject*>(&object);
    return meta && meta->SupportsUserGrants();
}

} // namespace morvane
