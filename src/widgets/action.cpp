#include "widgets/action.h"

#include "widgets/guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

namespace morvane {
namespace {

constexpr int kIdleIntervalMs = 250;

/// Updates the action lists before input is acted on, after it was, and now and then for changes from elsewhere.
class TActionPump : public QObject {
public:
    static TActionPump& Instance() {
        static QPointer<TActionPump> pump;
        if (!pump)
            pump = new TActionPump(qApp);
        return *pump;
    }

    void Add(TActionList* list) { lists_.append(list); }
    void Remove(TActionList* list) { lists_.removeAll(list); }

    void UpdateAll() {
        bool anyVisible = false;
        // An update may create or destroy frames, so the walk is over a copy.
        const QList<QPointer<TActionList>> lists(lists_.begin(), lists_.end());
        for (const QPointer<TActionList>& list : lists) {
            if (!list || !list->Owner()->isVisible())
                continue;
            anyVisible = true;
            UpdateOrRetire(list);
        }
        // With every window hidden, as in the tray, the process has no reason to wake up.
        if (anyVisible)
            timer_.start(kIdleIntervalMs);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::ShortcutOverride: UpdateAll(); break;
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::FocusIn:
        case QEvent::Show: timer_.start(0); break;
        default: break;
        }
        return false;
    }

private:
    explicit TActionPump(QObject* application) : QObject(application) {
        timer_.setSingleShot(true);
        Connect(&timer_, &QTimer::timeout, this, &TActionPump::UpdateAll);
        application->installEventFilter(this);
    }

    // A failing update would fail again at once, so the list leaves the pump before the error is shown.
    void UpdateOrRetire(TActionList* list) {
        RunGuarded([&] {
            try {
                list->Update();
            } catch (...) {
                Remove(list);
                throw;
            }
        });
    }

    QList<TActionList*> lists_;
    QTimer timer_;
};

} // namespace

TAction::TAction(const TActionInfo& info, QObject* parent)
    : QAction(info.Icon, info.Caption, parent), Tag(info.Tag), Category(info.Category), OnExecute(info.OnExecute) {
    setObjectName(info.Name);
    setShortcut(info.ShortCut);
    setCheckable(HasFlag(afChecked));
    if (!info.Hint.isEmpty())
        setToolTip(info.Hint);
    setStatusTip(info.Hint);
    if (info.Enabled)
        OnUpdate = [this, enabled = info.Enabled] { setEnabled(enabled()); };
    Connect(this, &QAction::triggered, this, [this] { Fire(OnExecute); });
}

TActionList::TActionList(QWidget* owner) : QActionGroup(owner), owner_(owner) {
    setExclusionPolicy(ExclusionPolicy::None);
    TActionPump::Instance().Add(this);
}

TActionList::~TActionList() {
    if (qApp)
        TActionPump::Instance().Remove(this);
}

TAction* TActionList::Add(const TActionInfo& info) {
    auto* action = new TAction(info, this);
    addAction(action);
    owner_->addAction(action);
    return action;
}

QList<TAction*> TActionList::Actions() const {
    QList<TAction*> result;
    for (QAction* action : actions()) {
        if (auto* own = qobject_cast<TAction*>(action))
            result.append(own);
    }
    return result;
}

TAction* TActionList::Find(const QString& name) const {
    return findChild<TAction*>(name);
}

void TActionList::Update() {
    if (updating_)
        return;
    const QScopedValueRollback guard(updating_, true);
    Fire(OnUpdate);
    for (TAction* action : Actions())
        Fire(action->OnUpdate);
}

void UpdateAllActions() {
    TActionPump::Instance().UpdateAll();
}

void BindButton(QAbstractButton* button, QAction* action) {
    const auto mirror = [button, action] {
        button->setText(action->text());
        button->setIcon(action->icon());
        button->setEnabled(action->isEnabled());
        // Showing a button that has no parent yet would open it as a window.
        if (!action->isVisible() || button->parentWidget())
            button->setVisible(action->isVisible());
    };
    mirror();
    Connect(action, &QAction::changed, button, mirror);
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}

} // namespace morvane
