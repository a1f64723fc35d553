/*
 * Ties widgets to numbered help topics and opens those topics, or other web pages, in the browser.
 * The number sits in a dynamic property of the widget; ShowHelpTopic turns one into an address
 * with the help of the settings, and each page passes the scheme check in OpenWebPage.
 */
#include "gui/common/help.h"

#include "core/settings/app_settings.h"
#include "core/system/application.h"

#include <QUrl>
#include <QWidget>

namespace morvane {
namespace {

constexpr const char* kHelpContextProperty = "helpContext";

} // namespace

void SetHelpContext(QWidget* control, int context) {
    if (control)
        control->setProperty(kHelpContextProperty, context);
}

int FindHelpContext(const QWidget* control) {
    for (; control; control = control->isWindow() ? nullptr : control->parentWidget()) {
        // A stored 0 counts as unset, so the search goes on to the parent.
        if (const int context = control->property(kHelpContextProperty).toInt())
            return context;
    }
    return 0;
}

bool IsHelpAvailable() {
    return CommonAppSettings() && !CommonAppSettings()->GetWebSite().isEmpty();
}

void ShowHelpTopic(int context) {
    if (IsHelpAvailable())
        ShowHelpFile(CommonAppSettings()->GetHelpPageURL(), CommonAppSettings()->GetHelpTopic(context));
}

void ShowHelpFile(const QString& address, const QString& topic) {
    OpenWebPage(address.endsWith(u'/') ? address + topic : address + u'/' + topic);
}

bool OpenWebPage(const QString& address) {
    const QString scheme = QUrl(address).scheme();
    return (scheme == u"http" || scheme == u"https") && ShellOpenFile(address);
}

} // namespace morvane
