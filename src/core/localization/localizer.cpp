/*
 * Lookups go to the common module's localizer while a module is published, and otherwise to a
 * shared one that returns the defaults, so callers need no null check.
 */
#include "core/localization/localizer.h"

#include "core/localization/common_module.h"

namespace morvane {
namespace {

class TNullLocalizer : public ILocalizer {
public:
    QString GetString(const QString&, const QString& defaultText) const override { return defaultText; }
    void LocalizeObject(QObject&) const override {}
    void ExcludeObject(QObject&) const override {}
};

} // namespace

QString LookupLangString(const QString& key, const QString& defaultText) {
    return GetLocalizer().GetString(key, defaultText);
}

ILocalizer& GetNullLocalizer() {
    // A function-local static is created on first use, and C++ makes that creation thread-safe.
    static TNullLocalizer localizer;
    return localizer;
}

ILocalizer& GetLocalizer() {
    TdmCommon* module = TdmCommon::Instance();
    return module ? module->Localizer() : GetNullLocalizer();
}

} // namespace morvane
