/// The behaviour of the database tools: every change goes to the database at once.
#pragma once

#include "gui/manager/dba_form_manager.h"

namespace morvane {

/// Applies, drops and refreshes in the database as soon as an editor asks, and answers the editors' page checks from
/// what the object can do. Install it with TCommonFormManager::SetBehaviourManager.
class TImmediateBehaviourManager : public TDBABehaviourManager {
public:
    /// Raises when the database refuses; a vetoed change raises EAbort.
    void ApplyObject(TNvObject& object) override;
    void RefreshDetails(TNvObject& objectOrList) override;
    void EnsureLoaded(TNvObject& objectOrList) override;
    void LoadBody(TNvObject& object) override;
    bool CanShowData(const TNvObject& object) const override;
    TfrmSQLResult* CreateResultPane(QWidget* parent, TNvObject* source, TEngConnection* connection) override;
    /// An edited object's changes are applied at once.
    void ObjectChanged(TNvObject& object) override;
    /// The copies go to the database at once: the new items of a list, or the changed object that took them.
    void PasteObjects(TNvObject& target, const QString& paths) override;

    bool CanShowDependencies(const TNvObject& object) const override;
    bool CanShowPermissions(const TNvObject& object) const override;
    bool CanShowGrants(const TNvObject& object) const override;
};

} // namespace morvane
