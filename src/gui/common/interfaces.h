#pragma once

#include <QWidget>

namespace morvane {

/// A form or frame that shows something of the application's settings.
class ISettingsApplier {
public:
    virtual ~ISettingsApplier() = default;
    virtual void ApplySettings() = 0;
};

/// A frame that can tell whether its input is complete; a dialog around it enables OK by that.
class IValidatable {
public:
    virtual ~IValidatable() = default;
    virtual bool IsValid() const = 0;
};

/// The search commands that an editor offers to the main window.
class IFindTextHandler {
public:
    virtual ~IFindTextHandler() = default;

    virtual bool CanFind() const = 0;
    virtual bool CanReplace() const = 0;
    virtual bool CanFindNext() const = 0;
    virtual void Find() = 0;
    virtual void Replace() = 0;
    virtual void FindNext() = 0;
};

/// The control itself or the nearest parent, within its window, that is a T.
template <class T>
T* FindControlOffering(QWidget* control) {
    for (; control; control = control->isWindow() ? nullptr : control->parentWidget()) {
        if (auto* found = dynamic_cast<T*>(control))
            return found;
    }
    return nullptr;
}

/// Lets every frame inside the control, at any depth, read the settings again.
void InitializeChildFrames(QWidget* control);

} // namespace morvane
