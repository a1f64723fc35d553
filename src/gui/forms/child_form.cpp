#include "gui/forms/child_form.h"

#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "gui/common/menus.h"
#include "gui/manager/form_manager.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/icons.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabBar>

namespace morvane {
namespace {

constexpr int kLongestTabCaption = 15;

} // namespace

TfmChild::TfmChild() : TfmDBAClipboard(nullptr, Qt::Widget), objectActions_(new TActionList(this)) {
    setAutoFillBackground(true);
    GetFormStorer().SetStoreState(false);
    restorePosition_ =
        objectActions_->Add({.Name = "aRestorePosition",
                             .Caption = LookupLangString("langRestorePosition", "Restore initial position"),
                             .OnExecute = [this] { RestoreInitialPosition(); },
                             .Icon = ThemeIcon("view-restore"),
                             .Category = "Windows",
                             .Hint = "Restore Initial Position"});
    newInstance_ = objectActions_->Add({.Name = "aNewInstance",
                                        .Caption = LookupLangString("langOpenNewInstance", "Open new instance"),
                                        .OnExecute = [this] { OpenNewInstance(); },
                                        .Enabled = [this] { return CanOpenNewInstance(); },
                                        .Category = "Windows",
                                        .Hint = "Open New Instance"});
    objectActions_->OnUpdate = [this] {
        try {
            UpdateObjectActions();
        } catch (const std::exception& error) {
            // It would fail again on every update.
            qWarning("Cannot update the actions of %s: %s", metaObject()->className(), error.what());
            objectActions_->OnUpdate = nullptr;
        }
    };
    GetFormManager().AddWindow(*this);
}

TfmChild::~TfmChild() {
    GetFormManager().RemoveWindow(*this);
}

QMdiSubWindow* TfmChild::SubWindow() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

QWidget* TfmChild::Frame() const {
    return SubWindow() ? SubWindow() : TfmDBAClipboard::Frame();
}

bool TfmChild::IsActiveChild() const {
    return GetFormManager().GetActiveChild() == this;
}

bool TfmChild::IsFloating() const {
    return SubWindow() && !GetFormManager().IsTabbedMDI() && !Frame()->isMaximized() && !Frame()->isMinimized();
}

void TfmChild::BringChildToFront() {
    if (QMdiSubWindow* frame = SubWindow(); frame && frame->mdiArea())
        frame->mdiArea()->setActiveSubWindow(frame);
    else
        raise();
}

void TfmChild::FormCreate() {
    GetFormStorer().AddStoredValue("State", 0);
    TfmDBAClipboard::FormCreate();
    UpdateWindowIcon();
}

QString TfmChild::GetDefaultCaption() const {
    return "Child form";
}

void TfmChild::UpdateWindowIcon() {
    if (const QIcon image = GetImage(); !image.isNull()) {
        setWindowIcon(image);
        newInstance_->setIcon(image);
    }
    UpdateTab();
}

void TfmChild::UpdateTab() {
    QMdiSubWindow* frame = SubWindow();
    if (!frame || !frame->mdiArea())
        return;
    const bool tabbed = GetFormManager().IsTabbedMDI();
    frame->setWindowTitle(tabbed ? TruncateText(windowTitle(), kLongestTabCaption) : windowTitle());
    frame->setWindowIcon(windowIcon());
    if (auto* tabs = frame->mdiArea()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        const int index = int(frame->mdiArea()->subWindowList().indexOf(frame));
        tabs->setTabToolTip(index, GetWindowHint().isEmpty() ? windowTitle() : GetWindowHint());
        tabs->setTabTextColor(index, GetTabColor());
    }
}

void TfmChild::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange)
        UpdateTab();
    TfmDBAClipboard::changeEvent(event);
}

void TfmChild::RefreshWindow() {
    if (refreshing_)
        return;
    const QScopedValueRollback refreshing(refreshing_, true);
    const auto updateIcon = qScopeGuard([this] { UpdateWindowIcon(); });
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    DoRefresh();
}

void TfmChild::SetHasObject(bool has) {
    if (hasObject_ == has)
        return;
    hasObject_ = has;
    GetFormManager().WindowObjectsNotifier().Notify();
}

void TfmChild::ReloadWindow() {
    ReloadContent();
    UpdateWindowIcon();
}

void TfmChild::UpdateObjectActions() {
    ApplyActionState(restorePosition_, aaAvailable, IsFloating(), true);
}

void TfmChild::RestoreInitialPosition() {
    if (IsFloating())
        Frame()->setGeometry(QRect({1, 1}, SubWindow()->mdiArea()->viewport()->size() - QSize(6, 6)));
}

void TfmChild::RestoreState() {
    stateRestored_ = true;
    GetFormStorer().SetStorePosition(IsFloating());
    TfmDBAClipboard::RestoreState();
}

void TfmChild::SaveState() {
    GetFormStorer().SetStorePosition(IsFloating());
    TfmDBAClipboard::SaveState();
}

bool TfmChild::FormCloseQuery() {
    TGUIAppProperties& settings = GetGUIProperties();
    if (!Frame()->isMinimized())
        settings.ChildrenState = IsFloating() ? TGUIAppProperties::wsNormal : TGUIAppProperties::wsMaximized;
    return closing_ || CanClose(false);
}

void TfmChild::CloseWindow() {
    const QScopedValueRollback closing(closing_, true);
    StopRun();
    Frame()->close();
}

void TfmChild::FormClose() {
    // The window goes even when its state cannot be saved.
    const auto release = qScopeGuard([this] {
        closed_ = true;
        GetFormManager().RemoveWindow(*this);
        // An event loop inside the run would delete it under the run's feet, and so would a frame that deletes
        // itself when it closes.
        if (IsRunning() || openDialogs_ > 0) {
            Frame()->setAttribute(Qt::WA_DeleteOnClose, false);
            deletePending_ = true;
        } else
            Frame()->deleteLater();
    });
    TfmDBAClipboard::FormClose();
}

void TfmChild::RunEnded() {
    if (openDialogs_ == 0 && std::exchange(deletePending_, false))
        Frame()->deleteLater();
}

TfmChild::TDialogSection::~TDialogSection() {
    if (--window_.openDialogs_ == 0 && !window_.IsRunning())
        window_.RunEnded();
}

} // namespace morvane
