/// The settings of the program: those of the database tools, and a group for each wizard and for the agent.
#pragma once

#include "core/objects/notifier.h"
#include "core/system/application.h"
#include "jobs/schedule/sched_task.h"
#include "settings/option_groups/dba_settings.h"

namespace morvane {

class TmvCommonWizardOptions : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TmvCommonWizardOptions, TSettingGroup)

    MORVANE_OPTION(bool, ConfirmExit, true)
    MORVANE_OPTION(bool, RetrieveDBList, true)
    /// The recent templates, and the last one.
    MORVANE_OPTION(QStringList, Templates, {})
    MORVANE_OPTION(QString, Template, {})

    /// A template that exists also goes to the top of the recent ones.
    void UseTemplate(const QString& fileName);
    /// Fired by UseTemplate, so that the start page shows what a wizard used.
    TMultiNotifier& TemplateNotifier() { return templateNotifier_; }

private:
    TMultiNotifier templateNotifier_;
};

class TmvExportOptions : public TmvCommonWizardOptions {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TmvExportOptions, TmvCommonWizardOptions)

    MORVANE_OPTION(bool, ShowQueries, true)
    MORVANE_OPTION(bool, ShowFormats, true)
    MORVANE_OPTION(bool, ShowHeaderFooter, true)
    MORVANE_OPTION(bool, ShowOptions, true)
    MORVANE_OPTION(bool, ShowFields, true)
    MORVANE_OPTION(bool, ShowViews, true)
    MORVANE_OPTION(bool, ExportBlobs, false)
    MORVANE_OPTION(bool, ShowSystemTables, false)
    MORVANE_OPTION(QString, DefaultDir, GetPersonalFolder())
};

class TmvImportOptions : public TmvCommonWizardOptions {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TmvImportOptions, TmvCommonWizardOptions)

    MORVANE_OPTION(bool, ShowAdvancedOptions, true)
    MORVANE_OPTION(bool, ShowFormats, true)
    MORVANE_OPTION(bool, ShowDataFormats, true)
    MORVANE_OPTION(QStringList, RecentFiles, {})
};

class TMorvaneAgentOptions : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TMorvaneAgentOptions, TSettingGroup)

    MORVANE_OPTION(bool, RunAtStartup, true)
};

class TMorvaneOptions : public TDBAOptions {
    Q_OBJECT
    Q_PROPERTY(morvane::TDBAAppProperties* Application READ GetDBAProperties)
public:
    MORVANE_CLASS(TMorvaneOptions, TDBAOptions)
};

class TMorvaneAppSettings : public TDBAAppSettings {
    Q_OBJECT
public:
    MORVANE_CLASS(TMorvaneAppSettings, TDBAAppSettings)

    MORVANE_HELD_GROUP(TMorvaneAgentOptions, AgentOptions)
    MORVANE_HELD_GROUP(TmvCommonWizardOptions, SQLDump)
    MORVANE_HELD_GROUP(TmvExportOptions, DataExport)
    MORVANE_HELD_GROUP(TmvImportOptions, DataImport)
    MORVANE_HELD_GROUP(TmvCommonWizardOptions, BlobsExport)
    MORVANE_HELD_GROUP(TmvCommonWizardOptions, BlobsImport)

    void AfterConstruction() override;
    bool Load() override;
    /// Then OnSaved, so that what the options say outside the settings (the agent's log-on entry) follows at once.
    bool Save() override;
    std::function<void()> OnSaved;
    /// The list saves itself with every change, and not with the other settings.
    TmvSchedTasks& SchedTasks() { return schedTasks_; }

    QString GetProductName() const override { return "Morvane"; }
    QString GetProductKey() const override { return "morvane"; }
    QString GetProductRegistryName() const override { return GetProductName(); }
    QString GetDialectRegistryName() const override;
    QString GetDialectKey() const override;
    QString GetHelpTopic(int helpContext) const override;

protected:
    const TClass* GetOptionsClass() const override { return TMorvaneOptions::StaticClass(); }

private:
    TmvSchedTasks schedTasks_;
};

/// Those of the data module, which must exist.
TMorvaneAppSettings& GetAppSettings();

} // namespace morvane
