#pragma once

#include <QWidget>

class QBoxLayout;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;

namespace morvane {

/// The forms that a ribbon entry may take; it gets the largest of them.
enum TRibbonViewLevel { vlLargeIconWithText = 1, vlSmallIconWithText = 2, vlSmallIcon = 4 };
constexpr int kAllViewLevels = vlLargeIconWithText | vlSmallIconWithText | vlSmallIcon;
constexpr int kSmallViewLevels = vlSmallIconWithText | vlSmallIcon;

/// A captioned group of a ribbon tab: large buttons side by side, small ones in columns of three.
/// It stays hidden until it has an entry.
class TRibbonGroup : public QWidget {
    Q_OBJECT

public:
    TRibbonGroup(const QString& caption, QWidget* parent);

    QToolButton* AddEntry(QAction* action, int viewLevels, const QIcon& largeIcon = {});

private:
    QBoxLayout* SmallColumn();

    QBoxLayout* entries_;
    QBoxLayout* smallColumn_ = nullptr;
};

/// One page of a ribbon: a row of groups.
class TRibbonTab : public QWidget {
    Q_OBJECT

public:
    explicit TRibbonTab(QWidget* parent);

    TRibbonGroup* AddGroup(const QString& name, const QString& caption);

private:
    QBoxLayout* groups_;
};

/// Tabs of command groups, with an application menu and a quick access toolbar in the row of the tabs.
/// A double click on a tab folds the groups away.
class TRibbon : public QWidget {
    Q_OBJECT

public:
    explicit TRibbon(QWidget* parent = nullptr);

    TRibbonTab* AddTab(const QString& name, const QString& caption);
    QMenu* ApplicationMenu() const { return applicationMenu_; }
    QToolBar* QuickAccessToolbar() const { return quickAccess_; }
    void SetApplicationButton(const QIcon& icon, const QString& hint);
    void SetHelpAction(QAction* action);

    bool IsFolded() const;
    void SetFolded(bool folded);

private:
    QToolButton* applicationButton_;
    QMenu* applicationMenu_;
    QTabBar* tabs_;
    QToolBar* quickAccess_;
    QToolButton* helpButton_;
    QStackedWidget* pages_;
};

} // namespace morvane
