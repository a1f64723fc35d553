/*
 * TdmCommon publishes itself as the process's instance and builds its parts in AfterConstruction,
 * where the virtual calls already reach the derived class. BeforeDestruction takes the settings
 * and the class manager down in reverse order.
 */
#include "core/localization/common_module.h"

#include <QCoreApplication>
#include <QTranslator>
#include <atomic>

namespace morvane {
namespace {

std::atomic<TdmCommon*> instance = nullptr;

/// Serves the controls that stand below this library: they give their key as the context of Qt's own lookup.
class TKeyTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    // A QTranslator without a loaded file reports itself empty; this one has its texts elsewhere.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* defaultText, const char*, int) const override {
        // A null string tells Qt that this translator has no answer.
        return QByteArrayView(context).startsWith("lang") ? LookupLangString(context, defaultText) : QString();
    }
};

} // namespace

TdmCommon::~TdmCommon() {
    TdmCommon* self = this;
    // The pointer is cleared only if it still names this object, so a module published later stays
    // in place.
    instance.compare_exchange_strong(self, nullptr);
}

void TdmCommon::AfterConstruction() {
    Inherited::AfterConstruction();
    instance = this;
    if (QCoreApplication::instance())
        QCoreApplication::installTranslator(new TKeyTranslator(this));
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
    // SetLanguages merges duplicate names, so the list is read back and the index is tested
    // against the shortened one.
    localization.Languages = languageSource_.Languages();
    if (localization.ActiveLanguage >= 0 && localization.ActiveLanguage < localization.Languages.size())
        languageSource_.SetActiveLanguage(localization.ActiveLanguage);
    languageNotifier_.Notify();
}

} // namespace morvane
