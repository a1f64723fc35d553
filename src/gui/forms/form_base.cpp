#include "gui/forms/form_base.h"

#include "core/localization/localizer.h"
#include "gui/common/help.h"
#include "gui/common/images.h"
#include "gui/frames/frame_base.h"
#include "gui/manager/form_manager.h"
#include "platform/errors.h"
#include "widgets/guard.h"
#include "widgets/icons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <exception>

namespace morvane {

TfmBase::TfmBase(QWidget* owner, Qt::WindowFlags flags) : QWidget(owner, flags), actions_(new TActionList(this)) {
    // Only the main window ends the program: a dialog may well be the last window while that hides in the tray.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(LogoImage());
    actions_->OnUpdate = [this] { UpdateActions(); };
    helpAction_ = actions_->Add({"aHelpContext", LookupLangString("langHelp", "&Help"), [this] { ShowHelp(); },
                                 &IsHelpAvailable, ThemeIcon("help-contents")});
    // A child window leaves F1 to the main window, where two shortcuts would cancel each other out.
    if (flags & Qt::Window)
        helpAction_->setShortcut(Qt::Key_F1);
}

TfmBase::~TfmBase() {
    if (modalLoop_)
        modalLoop_->quit();
}

void TfmBase::Initialize() {
    if (std::exchange(initialized_, true))
        return;
    for (TfrmBase* frame : findChildren<TfrmBase*>())
        frame->Initialize();
    FormCreate();
}

void TfmBase::FormCreate() {
    GetLocalizer().LocalizeObject(*this);
    UpdateCaption();
    RegisterStoredValues(storer_);
    RestoreInitialPosition();
    if (CanRestoreState())
        RestoreState();
}

void TfmBase::setVisible(bool visible) {
    if (visible && !isVisible()) {
        RunGuarded([this] {
            Initialize();
            FormShow();
        });
        Post(this, [this] { AfterFormShow(); });
    }
    QWidget::setVisible(visible);
    if (!visible && modalLoop_)
        modalLoop_->quit();
}

void TfmBase::FormShow() {
    actions_->Update();
    FocusInitialControl();
}

void TfmBase::FocusInitialControl() {
    if (QWidget* control = GetInitialFocusControl())
        control->setFocus();
}

TModalResult TfmBase::ShowModal() {
    MORVANE_ASSERT(!modalLoop_);
    Initialize();
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    const QPointer<TfmBase> alive(this);
    modalLoop_ = &loop;
    {
        // An exception that passes through the loop unwinds it: the form must neither keep it nor stay modal.
        const auto forget = qScopeGuard([&] {
            if (!alive)
                return;
            modalLoop_ = nullptr;
            if (std::uncaught_exceptions() > 0)
                RunGuarded([this] { hide(); });
        });
        show();
        activateWindow();
        loop.exec(QEventLoop::DialogExec);
    }
    if (!alive)
        return mrCancel;
    // The loop also ends when the application quits.
    hide();
    return modalResult_ == mrNone ? mrCancel : modalResult_;
}

void TfmBase::SetModalResult(TModalResult result) {
    modalResult_ = result;
    if (result != mrNone)
        close();
}

bool TfmBase::CloseQuery() {
    bool allowed = false;
    RunGuarded([&] { allowed = FormCloseQuery(); });
    return allowed;
}

void TfmBase::closeEvent(QCloseEvent* event) {
    if (modalResult_ == mrNone)
        modalResult_ = mrCancel;
    event->setAccepted(CloseQuery());
    if (event->isAccepted())
        RunGuarded([this] { FormClose(); });
    else
        modalResult_ = mrNone;
}

void TfmBase::FormClose() {
    if (CanSaveState())
        SaveState();
}

void TfmBase::RestoreState() {
    if (ConfigureStorer())
        storer_.RestorePlacement();
}

void TfmBase::SaveState() {
    if (ConfigureStorer())
        storer_.SavePlacement();
}

bool TfmBase::ConfigureStorer() {
    const QString key = GetStorageKey();
    const QString section = GetStorageSection();
    storer_.SetIniFileName(key);
    storer_.SetIniSection(section);
    return !key.isEmpty() && !section.isEmpty();
}

QRect TfmBase::NormalBounds() const {
    const QRect normal = Frame()->normalGeometry();
    return IsMaximized() && normal.isValid() ? normal : Frame()->geometry();
}

void TfmBase::SetNormalBounds(const QRect& bounds) {
    // A new geometry alone would leave the desktop believing that the window is still maximized.
    if (IsMaximized())
        SetMaximized(false);
    // A window that is taller than the screen together with its title would lose the bottom of its buttons.
    Frame()->setGeometry(Frame()->isWindow() ? KeepOnScreen(bounds, FrameMargins(*Frame())) : bounds);
}

bool TfmBase::IsMaximized() const {
    return Frame()->isMaximized();
}

void TfmBase::SetMaximized(bool maximized) {
    Frame()->setWindowState(maximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

void TfmBase::UpdateCaption() {
    if (const QString caption = GetCaption(); !caption.isEmpty())
        setWindowTitle(caption);
    else if (windowTitle().isEmpty())
        setWindowTitle(GetDefaultCaption());
}

QString TfmBase::GetDefaultCaption() const {
    return QApplication::applicationDisplayName();
}

int TfmBase::GetHelpContext() const {
    return FindHelpContext(this);
}

// The control that has the focus, or the nearest of its parents that has a topic, tells more than the form.
int TfmBase::ActiveHelpContext() const {
    const int context = FindHelpContext(focusWidget());
    return context != 0 ? context : GetHelpContext();
}

void TfmBase::ShowHelp() {
    ShowHelpTopic(ActiveHelpContext());
}

void TfmBase::ApplySettings() {
    InitializeChildFrames(this);
}

TNvEnvironmentInfo* TfmBase::GetEnvironmentInfo() {
    if (!environment_)
        environment_ = GetFormManager().CreateEnvironmentInfo(*this);
    return environment_.get();
}

void TfmBase::SetDefaultButton(QPushButton* button) {
    if (defaultButton_ == button)
        return;
    if (defaultButton_)
        defaultButton_->setDefault(false);
    defaultButton_ = button;
    if (button)
        button->setDefault(true);
}

void TfmBase::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* focusedButton = qobject_cast<QPushButton*>(focusWidget());
    if (QPushButton* button = focusedButton ? focusedButton : defaultButton_.data(); enter && button)
        button->click();
    else if (event->matches(QKeySequence::Cancel) && windowType() == Qt::Dialog)
        close();
    else
        QWidget::keyPressEvent(event);
}

QRect KeepOnScreen(const QRect& bounds, const QMargins& frame) {
    const QScreen* screen = QGuiApplication::screenAt(bounds.center());
    const QRect desktop =
        (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry().marginsRemoved(frame);
    const QSize size = bounds.size().boundedTo(desktop.size());
    return {QPoint(qBound(desktop.left(), bounds.left(), desktop.right() + 1 - size.width()),
                   qBound(desktop.top(), bounds.top(), desktop.bottom() + 1 - size.height())),
            size};
}

namespace {

QMargins MarginsOf(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

QMargins FrameMargins(const QWidget& window) {
    if (window.isVisible())
        return MarginsOf(window);
    // A window that is not shown yet has no frame; the desktop gives it one like those of the other windows. A hidden
    // one keeps the frame that it had, and one that was never shown has none.
    QMargins widest;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        const bool framed = other->windowType() == Qt::Window || other->windowType() == Qt::Dialog;
        if (other == &window || !framed)
            continue;
        const QMargins margins = MarginsOf(*other);
        widest = {std::max(widest.left(), margins.left()), std::max(widest.top(), margins.top()),
                  std::max(widest.right(), margins.right()), std::max(widest.bottom(), margins.bottom())};
    }
    return widest;
}

TfmBase* GetParentForm(const QWidget* control) {
    for (QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* form = qobject_cast<TfmBase*>(parent))
            return form;
    }
    return nullptr;
}

} // namespace morvane
