#pragma once

#include "core/objects/notifier.h"
#include "core/text/search_info.h"
#include "gui/manager/behaviour_manager.h"
#include "gui/manager/form_factories.h"
#include "gui/progress/animation.h"
#include "settings/editor_model/highlighter.h"

class QMdiArea;

namespace morvane {

class IOperation;
class TClass;
class TfmCommonOptions;
class TfmSplash;
class TNvObjectList;

/// Creates, finds and places the program's windows and dialogs. Constructing one makes it the current one.
class TCommonFormManager {
public:
    TCommonFormManager();
    virtual ~TCommonFormManager();
    Q_DISABLE_COPY_MOVE(TCommonFormManager)

    TFormFactories Factories;
    /// The find and replace settings that all editors share.
    TSearchInfo SearchInfo;
    /// Off when the program starts in the tray.
    bool ShowMainWindow = true;

    virtual bool SupportsRibbon() const { return false; }

    // Child windows

    /// Where child windows go from now on; without an area each is a window of its own.
    void SetWindowArea(QMdiArea* area);
    bool IsTabbedMDI() const;
    const QList<TfmChild*>& Windows() const { return windows_; }
    TfmChild* GetActiveChild() const;
    /// Fires when a window was added or removed.
    TMultiNotifier& WindowsNotifier() { return windowsNotifier_; }
    /// Fires when a window came to show an object or stopped showing one (TfmChild::HasObject).
    TMultiNotifier& WindowObjectsNotifier() { return windowObjectsNotifier_; }
    void AddWindow(TfmChild& window);
    void RemoveWindow(TfmChild& window);
    /// Places a new window, and brings any to the front.
    void ShowWindow(TfmChild& window);
    /// Last first; the callback may close the window.
    void ForEachChild(const std::function<void(TfmChild&)>& callback) const;
    /// Stops at the first window that refuses.
    bool CloseQueryAll() const;
    void ShowWindowList();

    template <class TWindow>
    TWindow* FindWindow() const {
        const auto found = std::ranges::find_if(windows_, [](auto* window) { return dynamic_cast<TWindow*>(window); });
        return found == windows_.end() ? nullptr : static_cast<TWindow*>(*found);
    }

    /// Shows the open window of the class, or else a new one made with the arguments.
    template <class TWindow, class... TArgs>
    TWindow& OpenWindow(TArgs&&... args) {
        TWindow* window = FindWindow<TWindow>();
        if (!window)
            window = new TWindow(std::forward<TArgs>(args)...);
        ShowWindow(*window);
        return *window;
    }

    /// The first open window that the policy accepts, or null.
    TfmChild* FindWindowBy(const std::function<bool(TfmChild&)>& accepts) const;
    /// Shows the open window that the policy accepts, or else a new one from the factory.
    TfmChild& OpenWindowBy(const std::function<bool(TfmChild&)>& accepts, const std::function<TfmChild*()>& create);

    bool CanOpenToolWindow(const QString& name) const { return Factories.ToolWindows.contains(name); }
    /// Null when no such window is registered.
    TfmChild* OpenToolWindow(const QString& name, bool newInstance = false);

    // Options

    /// True when the dialog closed with OK; every open window has then applied the settings.
    bool ShowOptionsDialog(int pageIndex = 0, int pageId = -1);
    /// The options dialog at the page of that identifier, in whichever tab holds it; true on OK.
    bool ShowOptionsPage(int pageId);
    void NotifyOptionsChanged();
    /// Fires after the options dialog has closed with OK.
    TMultiNotifier& OptionsNotifier() { return optionsNotifier_; }
    /// The content of the options dialog's "Application" page.
    virtual TfrmOptions* CreateApplicationOptionsFrame(QWidget* parent) const;

    // Splash

    virtual QString GetSplashResourceName() const { return "R_SPLASH"; }
    void ShowSplash(bool closable);
    void ShowAbout() { ShowSplash(true); }
    void FreeSplash();

    // Waiting

    /// Covers the control, or without one the window in front.
    void StartProgress(QWidget* control, const QString& text);
    void StopProgress() { progress_.Stop(); }
    bool IsProgressRunning() const { return progress_.IsRunning(); }
    /// Runs work behind a busy indicator, in a worker section when threaded; user input is ignored meanwhile.
    /// A failure is shown, and answers false.
    bool ExecuteWithProgress(QWidget* control, const QString& text, const std::function<void()>& work,
                             bool threaded = true);
    /// A borderless window over the others, a quarter of the screen, with a busy indicator and the message.
    void ShowWaitWindow(const QString& message);
    void HideWaitWindow();
    QWidget* WaitWindow() const { return waitWindow_; }
    /// Tells that something was copied, until the user switches that off.
    void ShowCopiedNotice();

    // Objects

    TBehaviourManager& GetBehaviourManager();
    /// Replaces the behaviour that CreateBehaviourManager gave; the tests of the object editors install the
    /// immediate one.
    void SetBehaviourManager(std::unique_ptr<TBehaviourManager> manager) { behaviour_ = std::move(manager); }

    bool CanEditText() const { return bool(Factories.EditText); }
    /// The text editor dialog (caption "Text editor" when none is given), in the colours of the highlighter of that
    /// THighlighterKind; true when it closed with OK, was not read-only, and the text changed.
    bool EditText(QString& text, bool readOnly = false, const QString& caption = {}, int highlighter = hkPlainText);
    /// The same for XML: indented by two blanks before when asked, and without its line breaks after.
    bool EditXMLText(QString& text, bool indentBefore, const QString& caption = {}, bool readOnly = false,
                     bool compactAfter = false);
    virtual std::shared_ptr<TNvEnvironmentInfo> CreateEnvironmentInfo(TfmBase& form) const;
    /// Null when the factory has no frame for the object.
    TfrmCustomObjectProperties* CreateObjectPropertiesFrame(TPersistent& object, QWidget* parent) const;
    /// The properties dialog; true on OK.
    bool EditObjectProperties(TPersistent& object);
    bool CanOpenObjectEditor() const { return bool(Factories.EditObject); }

    bool OpenObjectEditor(TNvObject& object) { return GetBehaviourManager().EditObject(object, false); }
    bool RenameObjectDialog(TNvObject& object);
    bool ShowReorderDialog(TNvObjectList& list);

    // Help

    /// Gives objects of the class and of its descendants a help context; with a page's name, that page of their
    /// editors.
    void SetObjectHelpContext(const TClass* objectClass, int context, const QString& page = {});
    /// The context of the object's class or of its nearest ancestor that has one, for the page when one is named;
    /// 0 without any.
    int GetObjectHelpContext(const TPersistent& object, const QString& page = {}) const;

protected:
    virtual std::unique_ptr<TBehaviourManager> CreateBehaviourManager() const;
    virtual std::unique_ptr<TfmCommonOptions> CreateOptionsDialog() const;

private:
    void PlaceWindow(TfmChild& window);

    TCommonFormManager* previous_;
    QPointer<QMdiArea> area_;
    QList<TfmChild*> windows_;
    QPointer<TfmSplash> splash_;
    QPointer<QWidget> waitWindow_;
    TAnimateManager progress_;
    std::unique_ptr<TBehaviourManager> behaviour_;
    TMultiNotifier windowsNotifier_;
    TMultiNotifier windowObjectsNotifier_;
    TMultiNotifier optionsNotifier_;
    QHash<std::pair<const TClass*, QString>, int> helpContexts_;
};

/// Accepts an open window of the class whose current object is the object: one editor for each object. The class
/// needs GetCurrentObject().
template <class TWindow>
struct TSameObjectAcceptFormPolicy {
    const TNvObject* Object;

    bool operator()(TfmChild& window) const {
        const auto* typed = dynamic_cast<const TWindow*>(&window);
        return typed && typed->GetCurrentObject() == Object;
    }
};

/// The current form manager; a plain one while the program has made none.
TCommonFormManager& GetFormManager();

} // namespace morvane
