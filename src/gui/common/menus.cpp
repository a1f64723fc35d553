/*
 * Builds menus, toolbars and buttons out of actions and sets how available those actions appear.
 * Submenus and whole action lists go through AddItemLink, so separators follow one rule;
 * AddMenuItem appends directly and never adds one.
 */
#include "gui/common/menus.h"

#include "widgets/guard.h"

#include <QMenu>
#include <QPushButton>

namespace morvane {

void AddItemLink(QWidget* links, QAction* action, bool beginGroup) {
    if (beginGroup && !links->actions().isEmpty()) {
        auto* separator = new QAction(links);
        separator->setSeparator(true);
        links->addAction(separator);
    }
    links->addAction(action);
}

QAction* AddMenuItem(QMenu* menu, const QString& caption, const QIcon& icon, std::function<void()> handler,
                     bool checked) {
    QAction* item = menu->addAction(icon, caption);
    // Only an item that starts checked becomes checkable.
    item->setCheckable(checked);
    item->setChecked(checked);
    Connect(item, &QAction::triggered, item, std::move(handler));
    return item;
}

QMenu* CreateBarSubItem(QMenu* menu, const QString& caption, bool beginGroup) {
    auto* submenu = new QMenu(caption, menu);
    AddItemLink(menu, submenu->menuAction(), beginGroup);
    return submenu;
}

void AddActionsToPopupMenu(QMenu* menu, const TActionList* actions, bool firstBeginsGroup) {
    if (!menu || !actions)
        return;
    // The exchange clears the flag after the first action, so at most one separator is added,
    // ahead of the whole list.
    for (TAction* action : actions->Actions())
        AddItemLink(menu, action, std::exchange(firstBeginsGroup, false));
}

QPushButton* NewActionButton(QAction* action, QWidget* parent) {
    auto* button = new QPushButton(parent);
    // An action named "aOpen" gives a button named "buOpen".
    button->setObjectName("bu" + action->objectName().mid(1));
    BindButton(button, action);
    return button;
}

void ApplyActionState(QAction* action, TActionAvailability availability, bool enabled, bool hideWhenDisabled) {
    const bool available = availability != aaUnavailable;
    // aaConditional is treated like aaAvailable: both follow the enabled flag.
    action->setVisible(available && (enabled || !hideWhenDisabled));
    action->setEnabled(available && enabled);
}

} // namespace morvane
