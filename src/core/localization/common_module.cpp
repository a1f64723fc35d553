#include "core/localization/common_module.h"

#include <atomic>

namespace morvane {
namespace {

std::atomic<TdmCommon*> instance = nullptr;

} // namespace

TdmCommon::~TdmCommon() {
    TdmCommon* self = this;
    instance.compare_exchange_strong(self, nullptr);
}

void TdmCommon::AfterConstruction() {
    Inherited::AfterConstruction();
    instance = this;
    CreateClassManager();
    settings_ = GetAppSettingsClass()->Create<TCommonAppSettings>();
}

void TdmCommon::BeforeDestruction() {
    settings_.reset();
    ReleaseClassManager();
    Inherited::BeforeDestruction();
}

TdmCommon* TdmCommon::Instance() {
    return instance;
}

void TdmCommon::ApplyLanguages() {
    if (!settings_)
        return;
    TAppLocalization& localization = settings_->Localization();
    languageSource_.SetLanguages(localization.Languages);
    localization.Languages = languageSource_.Languages();
    if (localization.ActiveLanguage >= 0 && localization.ActiveLanguage < localization.Languages.size())
        languageSource_.SetActiveLanguage(localization.ActiveLanguage);
    languageNotifier_.Notify();
}

} // namespace morvane
