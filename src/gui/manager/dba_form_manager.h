#pragma once

#include "gui/connection/connection_frame.h"
#include "gui/manager/form_manager.h"
#include "gui/options/export_settings.h"
#include "metadata/framework/nv_object.h"

namespace morvane {

class TMetaObject;

/// Lets changes take effect in the database at once.
class TDBABehaviourManager : public TBehaviourManager {
public:
    void ApplyObject(TNvObject& object) override;
    void RefreshObject(TNvObject& object) override;
    void DropObject(TNvObject& object, bool cascade) override;
};

/// The form manager of the database tools.
class TDBAFormManager : public TCommonFormManager {
public:
    /// True for the objects that are to be offered; an empty one offers all.
    using TObjectFilter = std::function<bool(TMetaObject&)>;

    TDBAFormManager();

    /// The saved profiles, which the settings export offers. Whoever holds them fills this slot.
    std::function<QList<TExportableProfile>()> ListProfiles;

    /// The connection frame of the class manager's dialect, initialized.
    virtual TfrmConnectionOptions* CreateConnectionFrame(const TConnectionFrameFlags& flags = {},
                                                         QWidget* parent = nullptr) const;

    /// False when the server is newer than the tested versions and the user declines to go on.
    bool CheckServerCompatibility(const TMetaDatabase& database) const;

    /// Lets the user choose among the database's loaded objects of those classes. Empty after Cancel.
    std::vector<TMetaObject*> SelectObjects(TMetaDatabase& database, const TNvClassList& classes,
                                            const TObjectFilter& filter = {}, bool multiple = true) const;
    /// The same after reading the lists of those classes from the server.
    std::vector<TMetaObject*> RefreshSchemaObjects(TMetaDatabase& database, const TNvClassList& classes,
                                                   const TObjectFilter& filter = {}, bool multiple = true);

    bool CanExecuteQueryBuilder() const { return bool(Factories.QueryBuilder); }
    /// True when the builder was confirmed; the text is then the built query.
    bool ExecuteQueryBuilder(QString& text, TMetaDatabase& database) const;

    void ShowExportSettingsWizard(QWidget* owner) const;

    std::shared_ptr<TNvEnvironmentInfo> CreateEnvironmentInfo(TfmBase& form) const override;

protected:
    std::unique_ptr<TBehaviourManager> CreateBehaviourManager() const override;
    std::unique_ptr<TfmCommonOptions> CreateOptionsDialog() const override;
};

/// The current form manager, which must be one of the database tools.
TDBAFormManager& GetDBAFormManager();

} // namespace morvane
