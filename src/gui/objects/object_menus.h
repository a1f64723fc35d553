#pragma once

#include "metadata/framework/command.h"

#include <QMimeData>
#include <QPointer>

class QMenu;

namespace morvane {

/// What a drag of objects carries from one view to another.
class TDragNvObject : public QMimeData {
    Q_OBJECT

public:
    TNvLinkList Objects;
    /// The control that the drag started from.
    QPointer<QObject> Source;
};

/// The registry of an area's commands, whose own group is "General".
std::unique_ptr<TNvCommandRegistry> CreateCommandRegistry();

QAction* CreateCommandButton(QObject* owner, TNvCustomCommand& command);

/// Adds the commands that apply to what the source has selected, group by group, the highest order first.
/// Flat, no group gets a submenu. The context must outlive the menu.
void AddCommandsToMenu(QMenu& menu, bool flat, TNvCommandContext& context, const QObject& source,
                       const TNvCommandRegistry& registry);

/// Asks before an object is dropped, unless asking is switched off.
bool ConfirmDrop(const TNvObject& object, bool ask, bool offerCascade, bool& cascade);

} // namespace morvane
