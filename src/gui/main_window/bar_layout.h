#pragma once

#include <QHash>
#include <QStringList>

#include <functional>

class QAction;
class QMainWindow;
class QToolBar;

namespace morvane {

/// The toolbar of that name, or null.
QToolBar* FindBar(const QMainWindow& shell, const QString& name);

/// A bar whose reset is forbidden keeps its state when the user resets the layout.
bool AllowsReset(const QToolBar& bar);
void SetAllowReset(QToolBar& bar, bool allow);
/// The user's own bars, whose names begin with "_", that forbid their reset.
QStringList PersistentBarNames(const QMainWindow& shell);

/// Finds a command of the main window by its name; null for one that this build lacks.
using TCommandFinder = std::function<QAction*(const QString& name)>;

/// What a toolbar holds: the names of its commands, with "-" where a group begins.
QStringList BarItemNames(const QToolBar& bar);
/// Fills the bar with the commands of those names. A bar left empty is hidden, and is no longer offered in the
/// toolbars' menu.
void SetBarItems(QToolBar& bar, const QStringList& names, const TCommandFinder& find);

/// The toolbars as the program made them, before the user's layout was loaded.
struct TBarDesign {
    QByteArray Layout;
    QHash<QString, QStringList> Items;
};
TBarDesign CaptureBarDesign(const QMainWindow& shell);

/// Whether another build of the program wrote the key, whose bars may differ from this one's. Marks it as ours.
bool CheckBarAge(const QString& key, const QString& valueName);

/// The places of the toolbars, their commands, and whether the ribbon is folded. Loading skips a layout of another
/// build.
void LoadBarLayout(QMainWindow& shell, const QString& key, const TCommandFinder& find);
void SaveBarLayout(const QMainWindow& shell, const QString& key);

/// Lets the user switch toolbars on and off, choose the commands that each holds, and go back to the design.
void ShowCustomizeDialog(QMainWindow& shell, const TBarDesign& design, const QList<QAction*>& commands);

} // namespace morvane
