/*
 * Connects the GUI to hooks that other modules call: clipboard, shell, SSH prompts and exception
 * handling. The constructor installs them and applies the loaded settings, again after each later
 * load; the destructor takes back the handler, the prompts and the clipboard service. It needs an
 * existing QApplication.
 */
#include "gui/manager/gui_services.h"

#include "core/system/clipboard.h"
#include "gui/common/appearance.h"
#include "gui/common/images.h"
#include "gui/connection/ssh_prompts.h"
#include "metadata/connection/connection_errors.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/guard.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace morvane {
namespace {

class TQtClipboard : public IClipboardService {
public:
    // The clipboard may have no content object, and then the answer is an empty list, as Data
    // gives empty bytes.
    QStringList Formats() const override { return Content() ? Content()->formats() : QStringList(); }
    QByteArray Data(const QString& format) const override { return Content() ? Content()->data(format) : QByteArray(); }

    void SetContent(const QMap<QString, QByteArray>& content) override {
        auto data = std::make_unique<QMimeData>();
        for (const auto& [format, bytes] : content.asKeyValueRange())
            data->setData(format, bytes);
        // The clipboard takes ownership, hence the release. All formats go in as one object
        // because each call replaces the whole content.
        QApplication::clipboard()->setMimeData(data.release());
    }

private:
    static const QMimeData* Content() { return QApplication::clipboard()->mimeData(); }
};

bool OpenOnDesktop(const QString& fileOrLink) {
    const QFileInfo file(fileOrLink);
    // An existing file is turned into a file URL from its absolute path, since a path such as
    // C:/a.txt parsed as a URL would have the scheme "c". Anything else is taken as a link.
    return QDesktopServices::openUrl(file.exists() ? QUrl::fromLocalFile(file.absoluteFilePath()) : QUrl(fileOrLink));
}

void ApplyLoadedSettings() {
    if (const TGUIAppSettings* settings = GetGUIAppSettings())
        QApplication::setApplicationDisplayName(settings->GetApplicationTitle());
    ApplyActiveAppearanceScheme();
}

} // namespace

TGUIServices::TGUIServices() {
    QApplication::setWindowIcon(LogoImage());
    ApplyLoadedSettings();
    if (TGUIAppSettings* settings = GetGUIAppSettings())
        settingsLoaded_ = settings->LoadNotifier().Subscribe([] { ApplyLoadedSettings(); });
    GetClipboard().SetService(std::make_unique<TQtClipboard>());
    Shell().Open = &OpenOnDesktop;
    SSHPrompts() = CreateSSHPrompts();
    SetExceptionHandler([this](const std::exception& error) { HandleException(error); });
}

TGUIServices::~TGUIServices() {
    // The handler captures this object, so it must be gone before the object is.
    SetExceptionHandler({});
    SSHPrompts() = {};
    GetClipboard().SetService(nullptr);
}

void TGUIServices::HandleException(const std::exception& error) const {
    // The callback is looked up at each failure, so it can be set after construction. Without it a
    // lost connection gets the ordinary message box.
    if (OnLostConnection && dynamic_cast<const ELostConnection*>(&error))
        OnLostConnection(error);
    else
        ShowExceptionMessage(error);
}

} // namespace morvane
