#pragma once

#include <QStringList>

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

/// Whether another build of the program wrote the key, whose bars may differ from this one's. Marks it as ours.
bool CheckBarAge(const QString& key, const QString& valueName);

/// The places of the toolbars, and whether the ribbon is folded. Loading skips a layout of another build.
void LoadBarLayout(QMainWindow& shell, const QString& key);
void SaveBarLayout(const QMainWindow& shell, const QString& key);

/// Lets the user switch toolbars on and off, and go back to the layout that the program was designed with.
void ShowCustomizeDialog(QMainWindow& shell, const QByteArray& designedLayout);

} // namespace morvane
