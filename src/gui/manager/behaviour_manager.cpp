/*
 * Gives the default meaning of editing, renaming, dropping and pasting, working on the object tree
 * in memory. Editing goes to a registered editor, or else to the form manager's properties dialog.
 */
#include "gui/manager/behaviour_manager.h"

#include "gui/manager/form_manager.h"
#include "metadata/framework/nv_object_list.h"
#include "metadata/framework/object_link.h"

namespace morvane {

bool TBehaviourManager::EditObject(TNvObject& object, bool inDialog) {
    TCommonFormManager& manager = GetFormManager();
    return manager.Factories.EditObject ? manager.Factories.EditObject(object, inDialog)
                                        : manager.EditObjectProperties(object);
}

bool TBehaviourManager::CanRename(const TNvObject& object) const {
    return object.CanRename();
}

void TBehaviourManager::DropObject(TNvObject& object, bool) {
    if (TNvObjectList* list = object.GetOwnerList())
        list->Remove(&object);
}

void TBehaviourManager::PasteObjects(TNvObject& target, const QString& paths) {
    // Paths are resolved from the top of the target's tree. With a root path R, the prefix is R
    // plus the level separator; a path without it belongs to another tree and is skipped, as is
    // one that finds no object.
    const TNvObject* root = &target;
    while (root->GetOwner())
        root = root->GetOwner();
    // A path starts with the level of the root itself; the root looks up only what lies below it.
    const QString below = root->GetObjectPath() + kPathLevelSeparator;
    TNvLinkList objects;
    for (const QString& path : paths.split(kPathItemSeparator, Qt::SkipEmptyParts)) {
        if (!path.startsWith(below))
            continue;
        if (TNvObject* object = root->FindByPath(path.mid(below.size())))
            objects.Add(object);
    }
    target.PasteObjects(objects);
}

} // namespace morvane
