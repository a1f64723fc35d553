#pragma once

#include "metadata/framework/object_link.h"

#include <QString>

class QWidget;

namespace morvane {

class TEngConnection;
class TfrmSQLResult;
class TNvObject;

/// What editing, dropping and pasting an object mean. Here they only touch the objects in memory, and the object
/// editors' questions get the answers of a program that shows no database.
class TBehaviourManager {
public:
    virtual ~TBehaviourManager() = default;

    /// The object's editor, or with inDialog its modal properties dialog; true when the object was changed.
    virtual bool EditObject(TNvObject& object, bool inDialog);
    /// Makes the changes of an edited object take effect.
    virtual void ApplyObject(TNvObject& /*object*/) {}
    virtual void RefreshObject(TNvObject& /*object*/) {}
    virtual bool CanRename(const TNvObject& object) const;
    virtual void DropObject(TNvObject& object, bool cascade);
    /// Copies the objects whose paths the text lists, and which are in the target's tree, under the target.
    virtual void PasteObjects(TNvObject& target, const QString& paths);
    /// Whether the objects dragged from another view may be dropped on the target (an object or a list). No kind
    /// takes dropped objects here; the managers of the editors say which do.
    virtual bool CanDropObjectsOn(const TNvObject& /*target*/, const TNvLinkList& /*objects*/) const { return false; }
    virtual void DropObjectsOn(TNvObject& /*target*/, const TNvLinkList& /*objects*/) {}

    /// Reads an object or list again with its own refresh flags.
    virtual void RefreshDetails(TNvObject& /*objectOrList*/) {}
    /// Loads an object or list completely, unless it is.
    virtual void EnsureLoaded(TNvObject& /*objectOrList*/) {}
    /// Reads the definition of an object that has one, unless it is loaded.
    virtual void LoadBody(TNvObject& /*object*/) {}
    /// Whether an editor offers a page of the object's rows.
    virtual bool CanShowData(const TNvObject& /*object*/) const { return false; }
    /// The query result pane on the parent; null when no pane is registered.
    virtual TfrmSQLResult* CreateResultPane(QWidget* /*parent*/, TNvObject* /*source*/,
                                            TEngConnection* /*connection*/) {
        return nullptr;
    }
    /// Told when an editor changed the object.
    virtual void ObjectChanged(TNvObject& /*object*/) {}

    // The pages that an object's editor offers.
    virtual bool CanShowDependencies(const TNvObject& /*object*/) const { return false; }
    virtual bool CanShowPermissions(const TNvObject& /*object*/) const { return false; }
    virtual bool CanShowGrants(const TNvObject& /*object*/) const { return false; }
};

} // namespace morvane
