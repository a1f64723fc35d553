#include "jobs/application/data_module.h"

#include "asa/dialect/asa_class_manager.h"
#include "core/io/logger.h"
#include "core/localization/localizer.h"
#include "jobs/application/morvane_options.h"
#include "jobs/common/common_connect.h"
#include "jobs/schedule/sched_server.h"
#include "jobs/schedule/system_task.h"
#include "platform/system/clock.h"
#include "platform/system/user_timer.h"
#include "platform/text/format.h"
#include <QFileInfo>

namespace morvane {

namespace {

/// The started process has another working folder than this one.
QString AbsolutePath(const QString& fileName) {
    return fileName.isEmpty() ? fileName : QFileInfo(fileName).absoluteFilePath();
}

} // namespace

TmvCommonConstants ASAConstants() {
    return {"ASA", "SQL Anywhere", "sql_anywhere", TASAClassManager::StaticClass(), TmvASAConnect::StaticClass()};
}

TdmMVCommon::TdmMVCommon(TmvCommonConstants constants) : constants_(std::move(constants)) {}
TdmMVCommon::~TdmMVCommon() = default;

void TdmMVCommon::AfterConstruction() {
    Inherited::AfterConstruction();
    scheduler_ = std::make_unique<TSchedServer>(GetAppSettings().SchedTasks());
    scheduler_->OnAlarm = [this](const TmvSchedTask& task) { return RunScheduledTask(task); };
    // The user who switches the option off expects the entry gone now, not after the program's next end.
    GetAppSettings().OnSaved = [this] { UpdateAgentAutostart(); };
}

void TdmMVCommon::BeforeDestruction() {
    GetAppSettings().OnSaved = nullptr;
    UpdateAgentAutostart();
    scheduler_.reset();
    wizardItems_.clear();
    Inherited::BeforeDestruction();
}

const TClass* TdmMVCommon::GetAppSettingsClass() const {
    return TMorvaneAppSettings::StaticClass();
}

void TdmMVCommon::RegisterWizardItems() {
    wizardItems_ = CreateWizardItems(GetAppSettings(), constants_.DisplayName);
}

TOwned<TmvCommonConnect> TdmMVCommon::CreateConnectionDescriptor() const {
    TOwned<TmvCommonConnect> descriptor = constants_.ConnectClass->Create<TmvCommonConnect>();
    ProtectStoredPasswords(descriptor->RegistryStorage());
    TIniStorage& ini = descriptor->IniStorage();
    ProtectStoredPasswords(ini);
    ini.ReadFilter =
        ini.WriteFilter = [](const QObject&, const QString& name) { return name != u"Hosts" && name != u"DBNames"; };
    return descriptor;
}

void TdmMVCommon::WriteLogHeader(TLogger& logger) const {
    const TMorvaneAppSettings& settings = GetAppSettings();
    logger.WriteLine(settings.GetApplicationTitle() + u' ' + settings.GetFileVersion());
    logger.WriteLine(Format("Copyright (c) 2002-%d %s", Now().date().year(), settings.GetCompanyName()));
}

QString TdmMVCommon::GetProgramPath() const {
    return GetApplicationDir() + constants_.GetExeName();
}

TProcessWatch TdmMVCommon::RunTemplateInNewProcess(const TmvWizardItem& kind, const QString& templateFile,
                                                   const QString& logFile) const {
    if (!QFileInfo(templateFile).isFile()) {
        throw EFileError(
            Format(LookupLangString("langTemplateNotExists", "Template file \"%s\" does not exists"), templateFile));
    }
    return Shell().Watch(GetProgramPath(), kind.GetArguments(AbsolutePath(templateFile), AbsolutePath(logFile)),
                         GetApplicationDir());
}

void TdmMVCommon::RunTemplateInBackground(const TmvWizardItem& kind, const QString& templateFile,
                                          const QString& logFile) {
    backgroundRuns_.Adopt(RunTemplateInNewProcess(kind, templateFile, logFile));
}

void TdmMVCommon::SetSchedulerEnabled(bool enabled) {
    if (enabled != scheduler_->AlarmsEnabled())
        scheduler_->SetAlarmsEnabled(enabled);
}

TProcessWatch TdmMVCommon::RunScheduledTask(const TmvSchedTask& task) const {
    const TmvWizardItem* kind = wizardItems_.FindByKind(task.TaskIndex);
    return kind ? RunTemplateInNewProcess(*kind, task.Template, task.LogFile) : nullptr;
}

void TdmMVCommon::CreateSystemTask(const TmvSchedTask& task, bool showProperties) const {
    if (const TmvWizardItem* kind = wizardItems_.FindByKind(task.TaskIndex)) {
        const QStringList arguments = kind->GetArguments(AbsolutePath(task.Template), AbsolutePath(task.LogFile));
        morvane::CreateSystemTask(task, GetProgramPath(), arguments, showProperties);
    }
}

void TdmMVCommon::UpdateAgentAutostart() const {
    const bool wanted = GetAppSettings().AgentOptions()->RunAtStartup;
    try {
        SetAutostart(constants_.GetAgentValueName(),
                     wanted ? GetApplicationDir() + constants_.GetAgentExeName() : QString());
    } catch (const EError&) {
        // A job may run under an account that has no folder for settings, and nothing to start at log-on.
    }
}

TdmMVCommon& GetDataModule() {
    auto* module = As<TdmMVCommon>(TdmCommon::Instance());
    MORVANE_ASSERT(module != nullptr);
    return *module;
}

TOwned<TdmMVCommon> StartDataModule(const TmvCommonConstants& constants) {
    TOwned<TdmMVCommon> module = Create<TdmMVCommon>(constants);
    module->Settings()->LoadAndApply();
    module->RegisterWizardItems();
    return module;
}

} // namespace morvane
