#include "gui/frames/frame_base.h"

#include "core/localization/localizer.h"
#include "gui/common/menus.h"
#include "gui/forms/form_base.h"
#include "widgets/palettes.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace morvane {
namespace {

bool IsEditBox(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control) ||
           qobject_cast<const QComboBox*>(control) || qobject_cast<const QPlainTextEdit*>(control) ||
           qobject_cast<const QTextEdit*>(control);
}

bool TogglesSubmenu(const TAction& action, const QList<TAction*>& all) {
    return action.HasFlag(afCategorySubmenu) && !action.Category.isEmpty() &&
           std::ranges::any_of(
               all, [&](TAction* other) { return other->Category == action.Category && other->isVisible(); });
}

} // namespace

TfrmBase::TfrmBase(QWidget* parent) : QWidget(parent), actions_(new TActionList(this)) {
    actions_->OnUpdate = [this] { UpdateActions(); };
}

void TfrmBase::Initialize() {
    if (!std::exchange(initialized_, true))
        AfterConstruction();
}

void TfrmBase::AfterConstruction() {
    if (GetShowBorder())
        setContentsMargins(1, 1, 1, 1);
    GetLocalizer().LocalizeObject(*this);
    ApplySettings();
    InitializeChildFrames(this);
}

TfmBase* TfrmBase::GetParentForm() const {
    return morvane::GetParentForm(this);
}

TNvEnvironmentInfo* TfrmBase::GetEnvironmentInfo() const {
    TfmBase* form = GetParentForm();
    return form ? form->GetEnvironmentInfo() : nullptr;
}

void TfrmBase::UpdateFrameActions() {
    if (TActionList* list = GetActionList())
        list->Update();
}

void TfrmBase::UpdateActions() {
    DoUpdateActions();
    const TActionUpdateMode mode = actionsLocked_ ? umNone : GetActionUpdateMode();
    const bool active = IsFrameActive();
    actions_->setEnabled(active || mode != umDisableWhenInactive);
    HoldShortCuts(!active && mode == umMoveShortCuts);
}

void TfrmBase::HoldShortCuts(bool hold) {
    for (QAction* action : actions_->actions()) {
        if (hold && !action->shortcuts().isEmpty()) {
            heldShortCuts_.insert(action, action->shortcuts());
            action->setShortcuts(QList<QKeySequence>());
        } else if (!hold && heldShortCuts_.contains(action)) {
            action->setShortcuts(heldShortCuts_.take(action));
        }
    }
}

bool TfrmBase::IsFrameActive() const {
    // The window's own idea of the focus stays put while a menu is open or another program is in front.
    const QWidget* focused = window()->focusWidget();
    return isAncestorOf(focused) && !IsEditBox(focused);
}

bool TfrmBase::HasEnabledToolbarActions() const {
    return std::ranges::any_of(actions_->Actions(), [](const TAction* action) {
        return !action->icon().isNull() && !action->HasFlag(afNoToolbar) && action->isEnabled();
    });
}

void TfrmBase::SetPopupMenu(QMenu* menu) {
    popupMenu_ = menu;
}

void TfrmBase::BuildContextMenu(QMenu* menu) {
    if (!menu)
        return;
    DoFillContextMenu(menu);
    const TActionList* list = GetActionList();
    const QList<TAction*> actions = list ? list->Actions() : QList<TAction*>();
    QMenu* submenu = nullptr;
    for (TAction* action : actions) {
        if (TogglesSubmenu(*action, actions))
            submenu = submenu ? nullptr : CreateBarSubItem(menu, action->Category, action->HasFlag(afBeginGroup));
        AddActionButton(action, submenu ? submenu : menu);
    }
}

void TfrmBase::AddActionButton(TAction* action, QMenu* menu) {
    if (action->HasFlag(afNoMenu))
        return;
    if (action->HasFlag(afChecked))
        action->setCheckable(true);
    AddItemLink(menu, action, action->HasFlag(afBeginGroup));
}

void TfrmBase::ShowContextMenu(bool atCursor) {
    UpdateFrameActions();
    QMenu* menu = popupMenu_;
    if (!menu) {
        menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        BeforeContextMenu();
        BuildContextMenu(menu);
    }
    if (!menu->isEmpty())
        menu->exec(atCursor ? QCursor::pos() : mapToGlobal(QPoint()));
}

void TfrmBase::UseContextMenuFor(QWidget* control) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    Connect(control, &QWidget::customContextMenuRequested, this,
            [this, control] { ShowContextMenu(control->underMouse()); });
}

QColor TfrmBase::GetBorderColor() const {
    return LineColor(palette());
}

bool TfrmBase::event(QEvent* event) {
    if (event->type() == QEvent::Polish)
        RunGuarded([this] { Initialize(); });
    return QWidget::event(event);
}

void TfrmBase::contextMenuEvent(QContextMenuEvent* event) {
    event->setAccepted(event->reason() == QContextMenuEvent::Keyboard && !actions_->actions().isEmpty());
    if (event->isAccepted())
        RunGuarded([this] { ShowContextMenu(false); });
}

void TfrmBase::paintEvent(QPaintEvent*) {
    if (!GetShowBorder())
        return;
    QPainter painter(this);
    painter.setPen(GetBorderColor());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SetActionFlags(TAction* action, std::initializer_list<TActionFlag> flags) {
    if (action)
        action->Tag = std::accumulate(flags.begin(), flags.end(), 0, std::bit_or());
}

} // namespace morvane
