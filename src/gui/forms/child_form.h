#pragma once

#include "gui/forms/clipboard_form.h"
#include "gui/progress/animation.h"

class QMdiSubWindow;
class QMenu;

namespace morvane {

/// The base of the main window's children, in a tab or in an MDI frame. Open one with the form manager's OpenWindow;
/// it deletes itself when it closes.
class TfmChild : public TfmDBAClipboard {
    Q_OBJECT

public:
    TfmChild();
    ~TfmChild() override;

    // What the tabs and the window list show.
    virtual QIcon GetImage() const { return {}; }
    virtual QString GetWindowHint() const { return {}; }
    virtual QString GetContextName() const { return {}; }
    /// Invalid for the usual colour.
    virtual QColor GetTabColor() const { return {}; }
    /// Adds entries to the menu of the window's tab.
    virtual void FillContextMenu(QMenu* /*menu*/) {}

    TActionList& ObjectActions() const { return *objectActions_; }
    QMdiSubWindow* SubWindow() const;
    bool IsActiveChild() const;
    void BringChildToFront();

    /// Runs DoRefresh, unless that is running already.
    void RefreshWindow();
    void ReloadWindow();
    void UpdateWindowIcon();

    void ShowProgress(const QString& text) { StartProgress(GetProgressControl(), text); }
    void StartProgress(QWidget* control, const QString& text) { progress_.Start(control, text); }
    void StopProgress() { progress_.Stop(); }
    bool IsBusy() const { return progress_.IsRunning(); }

    /// With force the window may still save or stop its work, but cannot refuse.
    bool QueryCloseWindow(bool force) { return CanClose(force) || force; }
    /// Closes without asking CanClose again. What the window runs ends first, while what it runs on is still there.
    void CloseWindow();

    virtual bool CanOpenNewInstance() const { return canOpenNewInstance_; }
    void SetCanOpenNewInstance(bool can) { canOpenNewInstance_ = can; }
    /// Whether the window shows an object; the form manager tells the main window when that changes.
    bool HasObject() const { return hasObject_; }

    /// While it lives, a dialog of the window or of one of its frames runs an event loop of its own, in which a forced
    /// close may come: the window then goes once the dialog is back, and IsClosed tells what follows the dialog not to
    /// run.
    class TDialogSection {
    public:
        explicit TDialogSection(TfmChild& window) : window_(window) { ++window_.openDialogs_; }
        ~TDialogSection();
        TDialogSection(const TDialogSection&) = delete;
        TDialogSection& operator=(const TDialogSection&) = delete;

    private:
        TfmChild& window_;
    };
    /// The window has closed, and waits for a run or a dialog of its own to go.
    bool IsClosed() const { return closed_; }

protected:
    virtual void OpenNewInstance() {}
    virtual void DoRefresh() {}
    virtual void ReloadContent() {}
    virtual void UpdateObjectActions();
    virtual QWidget* GetProgressControl() { return this; }
    virtual bool CanClose(bool /*force*/) { return true; }
    /// Ends at once what the window runs: a forced close comes from an object that is going, such as the database.
    virtual void StopRun() {}
    /// A run of the window's that is still returning holds its frames: a closed window waits for RunEnded to go.
    virtual bool IsRunning() const { return false; }
    void RunEnded();
    void SetHasObject(bool has);

    void FormCreate() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    QString GetDefaultCaption() const override;
    bool CanRestoreState() const override { return !stateRestored_; }
    void RestoreInitialPosition() override;
    void RestoreState() override;
    void SaveState() override;
    QWidget* Frame() const override;
    void changeEvent(QEvent* event) override;

private:
    bool IsFloating() const;
    void UpdateTab();

    TActionList* objectActions_;
    TAction* restorePosition_;
    TAction* newInstance_;
    TAnimateManager progress_;
    bool closing_ = false;
    bool deletePending_ = false;
    bool closed_ = false;
    int openDialogs_ = 0;
    bool stateRestored_ = false;
    bool canOpenNewInstance_ = true;
    bool hasObject_ = false;
    bool refreshing_ = false;
};

} // namespace morvane
