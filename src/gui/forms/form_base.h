#pragma once

#include "core/settings/form_storer.h"
#include "gui/common/interfaces.h"
#include "gui/common/messages.h"
#include "widgets/action.h"

#include <QPointer>
#include <QWidget>

class QEventLoop;
class QPushButton;

namespace morvane {

class TNvEnvironmentInfo;

/// The base of every window: its life from creation to close, its actions, caption, help and stored placement.
/// A failure in any of the hooks ends in a message box, and one in FormCloseQuery keeps the window open.
class TfmBase : public QWidget, public ISettingsApplier, public IPlaceableForm {
    Q_OBJECT

public:
    ~TfmBase() override;

    /// Runs FormCreate, once. A form that nobody initializes does it when it is first shown.
    void Initialize();

    /// Shows the form and returns when it has closed.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    /// Closes the form with a result, if FormCloseQuery agrees.
    void SetModalResult(TModalResult result);
    /// Asks FormCloseQuery without closing.
    bool CloseQuery();

    TActionList& BaseActions() const { return *actions_; }
    TAction* HelpAction() const { return helpAction_; }

    void UpdateCaption();

    // The placement is stored only for forms that name both a key and a section.
    virtual QString GetStorageKey() const { return {}; }
    virtual QString GetStorageSection() const { return {}; }
    virtual int GetHelpContext() const;
    void FocusInitialControl();

    /// Lets the form's frames read the settings again.
    void ApplySettings() override;
    /// The display environment of the form, made by the form manager on first use.
    TNvEnvironmentInfo* GetEnvironmentInfo();

    QRect NormalBounds() const override;
    void SetNormalBounds(const QRect& bounds) override;
    bool IsMaximized() const override;
    void SetMaximized(bool maximized) override;

    void setVisible(bool visible) override;

protected:
    /// The owner is the window that the form stays above; it also deletes the form, unless somebody else has by then.
    TfmBase(QWidget* owner, Qt::WindowFlags flags);

    // Overrides of these call the inherited one.
    virtual void FormCreate();
    /// Just before the form appears.
    virtual void FormShow();
    /// Once it is on the screen.
    virtual void AfterFormShow() {}
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose();
    /// Sets the state of the form's actions and controls; the action pump calls it.
    virtual void UpdateActions() {}

    /// When empty, the window title stays as it was set, or else becomes the default caption.
    virtual QString GetCaption() const { return {}; }
    virtual QString GetDefaultCaption() const;
    virtual QWidget* GetInitialFocusControl() const { return nullptr; }
    /// The button that Enter presses.
    void SetDefaultButton(QPushButton* button);

    virtual bool CanRestoreState() const { return true; }
    virtual bool CanSaveState() const { return true; }
    virtual void RegisterStoredValues(TFormStorer& /*storer*/) {}
    virtual void RestoreInitialPosition() {}
    virtual void RestoreState();
    virtual void SaveState();
    TFormStorer& GetFormStorer() { return storer_; }
    /// The widget whose place on the screen is the form's.
    virtual QWidget* Frame() const { return const_cast<TfmBase*>(this); }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool ConfigureStorer();
    void ShowHelp();
    int ActiveHelpContext() const;

    TActionList* actions_;
    TAction* helpAction_;
    TFormStorer storer_{*this, true, true};
    std::shared_ptr<TNvEnvironmentInfo> environment_;
    QPointer<QPushButton> defaultButton_;
    QEventLoop* modalLoop_ = nullptr;
    TModalResult modalResult_ = mrNone;
    bool initialized_ = false;
};

/// Moves and shrinks bounds so that they lie on the screen that they mostly cover, together with the frame of the
/// given margins that the desktop draws around them.
QRect KeepOnScreen(const QRect& bounds, const QMargins& frame = {});

/// What the desktop draws around the window: its own frame once it is shown, else the widest of the other windows',
/// else nothing.
QMargins FrameMargins(const QWidget& window);

/// The nearest form above the control, or null.
TfmBase* GetParentForm(const QWidget* control);

} // namespace morvane
