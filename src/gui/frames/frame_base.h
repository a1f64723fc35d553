#pragma once

#include "gui/common/interfaces.h"
#include "widgets/action.h"

#include <QPointer>
#include <QWidget>

class QMenu;

namespace morvane {

class TfmBase;
class TNvEnvironmentInfo;

/// How a frame keeps its actions out of the way while it does not have the focus.
enum TActionUpdateMode { umDisableWhenInactive, umMoveShortCuts, umNone };

/// The base of every frame: actions of its own, a context menu made of them, translation and settings.
class TfrmBase : public QWidget, public ISettingsApplier {
    Q_OBJECT

public:
    explicit TfrmBase(QWidget* parent = nullptr);

    /// Runs AfterConstruction, once. A frame that nobody initializes does it before it is first laid out.
    void Initialize();

    /// Called after construction and whenever the options have changed.
    void ApplySettings() override {}

    TfmBase* GetParentForm() const;
    TNvEnvironmentInfo* GetEnvironmentInfo() const;

    TActionList& FrameActions() const { return *actions_; }
    void UpdateFrameActions();
    bool HasEnabledToolbarActions() const;

    /// A menu to show in place of the one made from the actions.
    void SetPopupMenu(QMenu* menu);
    void BuildContextMenu(QMenu* menu);
    void ShowContextMenu(bool atCursor);
    /// Makes the right mouse button and the menu key on a control of the frame show the frame's menu.
    void UseContextMenuFor(QWidget* control);

protected:
    /// Virtual calls reach the descendant here. Overrides call the inherited one.
    virtual void AfterConstruction();

    /// Sets the state of the frame's actions and controls; the action pump calls it.
    virtual void DoUpdateActions() {}
    virtual TActionUpdateMode GetActionUpdateMode() const { return umMoveShortCuts; }
    /// The update mode takes effect only once a descendant unlocks the actions.
    void SetActionsLocked(bool locked) { actionsLocked_ = locked; }
    /// The focus is in the frame, and not in an edit box, which needs keys like Del and Ctrl+C itself.
    bool IsFrameActive() const;

    virtual TActionList* GetActionList() const { return actions_; }
    virtual void BeforeContextMenu() {}
    virtual void DoFillContextMenu(QMenu* /*menu*/) {}
    virtual void AddActionButton(TAction* action, QMenu* menu);

    virtual bool GetShowBorder() const { return false; }
    virtual QColor GetBorderColor() const;

    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateActions();
    void HoldShortCuts(bool hold);

    TActionList* actions_;
    QPointer<QMenu> popupMenu_;
    QHash<const QAction*, QList<QKeySequence>> heldShortCuts_;
    bool actionsLocked_ = true;
    bool initialized_ = false;
};

/// Replaces an action's whole tag by the sum of the flags.
void SetActionFlags(TAction* action, std::initializer_list<TActionFlag> flags);

/// Creates a frame, which its parent owns, and initializes it at once.
template <class TFrame, class... TArgs>
TFrame* CreateFrame(TArgs&&... args) {
    auto frame = std::make_unique<TFrame>(std::forward<TArgs>(args)...);
    frame->Initialize();
    return frame.release();
}

} // namespace morvane
