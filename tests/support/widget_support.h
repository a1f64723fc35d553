/// What tests of windows share: scripted standard dialogs, real clicks, driving of modal windows, and screenshots.
#pragma once

#include "support/test_support.h"
#include "widgets/action.h"
#include "widgets/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace morvane {

/// Answers the standard dialogs while it lives. A question without a queued answer is cancelled.
class TScriptedDialogs : public IDialogs {
public:
    TScriptedDialogs() : previous_(SetDialogs(this)) {}
    ~TScriptedDialogs() override { SetDialogs(previous_); }

    /// Captions of the buttons to press, without "&". A box with a single button uses up none.
    QStringList Buttons;
    /// Whether the check box of a message is ticked.
    bool Tick = false;
    /// Answers to text, file and folder dialogs.
    QStringList Texts;
    QList<QColor> Colors;
    /// The answer of an encoding box; unset keeps what it shows.
    std::optional<int> Encoding;

    /// The texts of the messages that were shown.
    QStringList Messages;
    TMessageRequest LastMessage;
    TFileRequest LastFileRequest;
    /// What the last text dialog showed before it was answered.
    QString LastTextShown;

    TMessageAnswer ShowMessage(const TMessageRequest& request) override {
        Messages.append(request.Text);
        LastMessage = request;
        if (request.Buttons.size() == 1)
            return {0, Tick};
        const QStringList captions = QStringList(request.Buttons).replaceInStrings("&", "");
        return {Buttons.isEmpty() ? -1 : int(captions.indexOf(Buttons.takeFirst())), Tick};
    }

    std::optional<QString> AskText(const QString&, const QString&, const QString& text) override {
        LastTextShown = text;
        return Next(Texts);
    }
    std::optional<QString> ChooseFolder(const QString&, const QString&) override { return Next(Texts); }
    std::optional<QColor> ChooseColor(const QColor&) override { return Next(Colors); }

    std::optional<TFileAnswer> ChooseFile(const TFileRequest& request) override {
        LastFileRequest = request;
        const std::optional<QString> name = Next(Texts);
        return name ? std::optional(TFileAnswer{*name, Encoding.value_or(request.Encoding)}) : std::nullopt;
    }

private:
    template <class T>
    static std::optional<T> Next(QList<T>& answers) {
        return answers.isEmpty() ? std::nullopt : std::optional(answers.takeFirst());
    }

    IDialogs* previous_;
};

/// Handles what is pending, deferred deletions too, and brings every action up to date.
inline void Settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UpdateAllActions();
}

/// Shows a window and makes it the active one, which focus and shortcuts need.
inline void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    Settle();
}

/// The descendant of that class and, when one is given, that object name. A missing one ends the test.
template <class T>
T& Child(const QObject& parent, const QString& name = {}) {
    T* child = parent.findChild<T*>(name);
    if (!child)
        throw EError(QString("No %1 named \"%2\"").arg(T::staticMetaObject.className(), name));
    return *child;
}

/// The visible button whose caption, without "&" and in one line, or whose object name is the text.
inline QAbstractButton& Button(const QWidget& parent, const QString& text) {
    for (QAbstractButton* button : parent.findChildren<QAbstractButton*>()) {
        const QString caption = button->text().remove(u'&').replace(u'\n', u' ');
        if (button->isVisibleTo(&parent) && (caption == text || button->objectName() == text))
            return *button;
    }
    throw EError("No visible button \"" + text + "\"");
}

/// A real click, near the left edge, where check boxes and radio buttons take it too.
inline void Click(QWidget& control) {
    Settle();
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(std::min(8, control.width() / 2), control.height() / 2));
    Settle();
}

inline void Click(const QWidget& parent, const QString& button) {
    Settle();
    Click(Button(parent, button));
}

/// Replaces the text of an edit box, spin box or editable combo box by real key presses. Plain ASCII only.
inline void TypeInto(QWidget& control, const QString& text) {
    control.setFocus();
    QTest::keyClick(&control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&control, Qt::Key_Delete);
    QTest::keyClicks(&control, text);
    Settle();
}

/// Drags the data onto a point of the control and drops it there, as the mouse does.
inline void DropOn(QWidget& control, const QMimeData& data, QPoint point = {60, 5}) {
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, {});
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&control, &enter);
    QApplication::sendEvent(&control, &drop);
}

/// The entries of a menu: "-" is a separator, and a submenu's entries stand in brackets.
inline QString Outline(const QMenu& menu) {
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        if (action->isVisible())
            entries << (action->isSeparator() ? "-" : action->text()) +
                           (action->menu() ? "[" + Outline(*action->menu()) + "]" : "");
    }
    return entries.join(u' ');
}

/// Whether a busy indicator covers some of the window, which takes no input meanwhile.
inline bool IsBusy(const QWidget& window) {
    return std::ranges::any_of(window.findChildren<QWidget*>(), [](const QWidget* child) {
        return child->inherits("morvane::TfrmAnimate") && child->isVisible();
    });
}

/// Calls `shown` from the event queue after each window that is shown, once the work that the window itself queued
/// on showing has begun. A timer cannot stand in: a window that runs its work as soon as it is shown lets events
/// through only now and then, and a due timer may then still wait behind queued events.
class TShownWindowWatch : public QObject {
public:
    explicit TShownWindowWatch(std::function<void()> shown) : shown_(std::move(shown)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            QMetaObject::invokeMethod(this, shown_, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> shown_;
};

/// Runs `open`, which shows a modal window, and `drive` on that window once it is up. One that `drive` leaves open is
/// hidden, which counts as Cancel. Calls nest.
inline void DriveModal(const std::function<void()>& open, const std::function<void(QWidget& window)>& drive) {
    const QWidget* const outer = QApplication::activeModalWidget();
    bool driven = false;
    QTimer poll;
    const auto tryDrive = [&] {
        const QPointer<QWidget> window = QApplication::activeModalWidget();
        if (driven || !window || window == outer || IsBusy(*window))
            return;
        poll.stop();
        driven = true;
        try {
            ShowActive(*window);
            drive(*window);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        if (window)
            window->hide();
    };
    // The timer waits out a busy window; the watch catches one that is shown and gone between two ticks.
    QObject::connect(&poll, &QTimer::timeout, tryDrive);
    const TShownWindowWatch watch(tryDrive);
    poll.start(1);
    open();
    EXPECT_TRUE(driven) << "No modal window was shown";
}

/// The page of the options dialog that `open` shows, which the dialog starts on; the dialog is then cancelled.
inline QString OptionsPageOpenedBy(const std::function<void()>& open) {
    QString page;
    DriveModal(open, [&](QWidget& dialog) {
        const auto* tabs = dialog.findChild<QTabWidget*>();
        const auto* pages = tabs ? tabs->currentWidget()->findChild<QTreeWidget*>() : nullptr;
        if (pages && pages->currentItem())
            page = pages->currentItem()->text(0);
        Click(dialog, "Cancel");
    });
    return page;
}

/// Saves a picture of the window as <name>.png in the folder that MORVANE_SCREENSHOTS names; without it, nothing.
inline void Screenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("MORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    Settle();
    Settle();
    EXPECT_TRUE(QDir().mkpath(folder) && window.grab().save(folder + u'/' + name + ".png")) << name;
}

} // namespace morvane
