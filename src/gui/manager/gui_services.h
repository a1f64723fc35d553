#pragma once

#include "core/objects/notifier.h"
#include "platform/system/shell.h"

#include <exception>

namespace morvane {

/// The side of the data modules that needs windows. While it lives the program has its appearance, title and icon,
/// the clipboard, the desktop's way of opening files, SSH prompts, and message boxes for unhandled failures.
/// A console run makes none. Make it after the data module.
class TGUIServices {
public:
    TGUIServices();
    ~TGUIServices();
    Q_DISABLE_COPY_MOVE(TGUIServices)

    /// When it is set, a lost connection comes here and shows no box.
    std::function<void(const std::exception&)> OnLostConnection;

private:
    void HandleException(const std::exception& error) const;

    TShellOverride shell_;
    TSubscription settingsLoaded_;
};

} // namespace morvane
