/// The one object through which the program reaches its names, its wizard kinds, its scheduler and its connections.
#pragma once

#include "jobs/application/dba_module.h"
#include "jobs/application/wizard_items.h"
#include "platform/system/process_reaper.h"

namespace morvane {

class TLogger;
class TmvCommonConnect;
class TmvSchedTask;
class TSchedServer;

/// The dialect that the program is built around, and the names that follow from it.
struct TmvCommonConstants {
    QString GetExeName() const { return ShortName + "Morvane"; }
    QString GetAgentExeName() const { return GetExeName() + u'A'; }
    QString GetAgentValueName() const { return DisplayName + " Morvane Agent"; }

    QString ShortName;
    QString DisplayName;
    QString Key;
    const TClass* ClassManagerClass;
    const TClass* ConnectClass;
};

TmvCommonConstants ASAConstants();

class TdmMVCommon : public TdmDBACommon {
public:
    MORVANE_CLASS(TdmMVCommon, TdmDBACommon)

    explicit TdmMVCommon(TmvCommonConstants constants);
    ~TdmMVCommon() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    const TmvCommonConstants& GetConstants() const { return constants_; }
    /// Call it once the settings are loaded, so that the texts are in the user's language.
    void RegisterWizardItems();
    TmvWizardItems& GetWizardItems() { return wizardItems_; }

    /// Set its registry key before Load or Save.
    TOwned<TmvCommonConnect> CreateConnectionDescriptor() const;
    void WriteLogHeader(TLogger& logger) const;

    QString GetProgramPath() const;
    /// Raises when the template is missing or the process cannot start.
    TProcessWatch RunTemplateInNewProcess(const TmvWizardItem& kind, const QString& templateFile,
                                          const QString& logFile) const;
    /// The same for a run whose outcome nobody records; the process is reaped when it ends.
    void RunTemplateInBackground(const TmvWizardItem& kind, const QString& templateFile, const QString& logFile);

    /// Its alarms are off until SetSchedulerEnabled, which a console run never calls.
    TSchedServer& GetSchedulerServer() const { return *scheduler_; }
    void SetSchedulerEnabled(bool enabled);
    /// Does nothing for a task of no known kind.
    void CreateSystemTask(const TmvSchedTask& task, bool showProperties) const;
    void UpdateAgentAutostart() const;

protected:
    const TClass* GetAppSettingsClass() const override;
    const TClass* GetClassManagerClass() const override { return constants_.ClassManagerClass; }

private:
    TProcessWatch RunScheduledTask(const TmvSchedTask& task) const;

    TmvCommonConstants constants_;
    TmvWizardItems wizardItems_;
    std::unique_ptr<TSchedServer> scheduler_;
    TProcessReaper backgroundRuns_;
};

TdmMVCommon& GetDataModule();
/// Makes the data module, loads the settings and registers the wizard kinds. The application object must exist.
TOwned<TdmMVCommon> StartDataModule(const TmvCommonConstants& constants);

} // namespace morvane
