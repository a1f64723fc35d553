#pragma once

#include <QAction>
#include <QActionGroup>

#include <functional>

class QAbstractButton;

namespace morvane {

/// The bits of an action's tag, which say how menus and toolbars show it.
enum TActionFlag { afBeginGroup = 1, afChecked = 2, afNoToolbar = 4, afNoMenu = 8, afCategorySubmenu = 16 };

/// One row of a table of commands.
struct TActionInfo {
    QString Name;
    QString Caption;
    std::function<void()> OnExecute;
    /// Asked at every update; without it the action stays as its owner sets it.
    std::function<bool()> Enabled;
    QIcon Icon;
    QKeySequence ShortCut;
    int Tag = 0;
    QString Category;
    QString Hint;
};

/// A command whose state is recomputed by the action pump, and whose failures end in a message box.
class TAction : public QAction {
    Q_OBJECT

public:
    TAction(const TActionInfo& info, QObject* parent);

    bool HasFlag(TActionFlag flag) const { return (Tag & flag) != 0; }

    int Tag = 0;
    QString Category;
    std::function<void()> OnExecute;
    std::function<void()> OnUpdate;
};

/// The actions of a form or frame. Their shortcuts work while the owner is visible in the active window.
/// Disabling the list suspends its actions without touching the state that each has of its own.
class TActionList : public QActionGroup {
    Q_OBJECT

public:
    explicit TActionList(QWidget* owner);
    ~TActionList() override;

    TAction* Add(const TActionInfo& info);
    QList<TAction*> Actions() const;
    TAction* Find(const QString& name) const;
    QWidget* Owner() const { return owner_; }

    /// Runs the list's update event, then that of each action.
    void Update();

    std::function<void()> OnUpdate;

private:
    QWidget* owner_;
    bool updating_ = false;
};

/// Brings the actions of every visible form and frame up to date. The pump does this around user input.
void UpdateAllActions();

/// Makes a button show and run an action.
void BindButton(QAbstractButton* button, QAction* action);

} // namespace morvane
