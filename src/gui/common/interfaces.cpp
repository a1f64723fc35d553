#include "gui/common/interfaces.h"

#include <QPointer>
#include <QWidget>

namespace morvane {

void InitializeChildFrames(QWidget* control) {
    const QList<QWidget*> children = control->findChildren<QWidget*>();
    // A frame may rebuild its content as it applies the settings.
    for (const QPointer<QWidget>& child : QList<QPointer<QWidget>>(children.begin(), children.end())) {
        if (auto* applier = dynamic_cast<ISettingsApplier*>(child.data()))
            applier->ApplySettings();
    }
}

} // namespace morvane
