#pragma once

#include "widgets/action.h"

class QMenu;
class QPushButton;

namespace morvane {

// The "links" below are a menu or a toolbar.

/// Appends an action, after a separator when it begins a group and is not the first.
void AddItemLink(QWidget* links, QAction* action, bool beginGroup = false);

QAction* AddMenuItem(QMenu* menu, const QString& caption, const QIcon& icon, std::function<void()> handler,
                     bool checked = false);
QMenu* CreateBarSubItem(QMenu* menu, const QString& caption, bool beginGroup = false);
void AddActionsToPopupMenu(QMenu* menu, const TActionList* actions, bool firstBeginsGroup = false);

/// A push button that shows and runs an action; it is named "bu" and the action's name without its "a".
QPushButton* NewActionButton(QAction* action, QWidget* parent = nullptr);

enum TActionAvailability { aaAvailable, aaUnavailable, aaConditional };

/// An unavailable action is hidden and disabled; any other follows `enabled`.
void ApplyActionState(QAction* action, TActionAvailability availability, bool enabled, bool hideWhenDisabled = false);

} // namespace morvane
