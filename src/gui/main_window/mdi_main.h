/*
 * Declares the contract between the main window and its descendants: accessors to the built parts,
 * hooks called at fixed moments, and the state behind them. The actions and the shell exist from
 * the constructor on, while the area, navigator and start page are null until FormCreate makes
 * them. Hooks therefore differ in what they may touch, depending on when they run. The options say
 * which mode is wanted, whereas ribbon_ and area_ hold the mode in use until restart.
 */
#pragma once

#include "core/objects/notifier.h"
#include "gui/forms/clipboard_form.h"
#include "gui/main_window/bar_layout.h"
#include "widgets/ribbon.h"

class QMainWindow;
class QMenuBar;

namespace morvane {

class TfrmWelcomePage;
class TfrmWelcomePageContent;
class TRssFeedFromUrlRefresher;
class TWindowArea;

/// The base of the main window. When it is created it chooses between a ribbon and menus with toolbars, and between
/// tabs and MDI frames. Descendants add their actions to MainActions() and place them in the Fill hooks.
class TfmMDIMain : public TfmClipboard {
    Q_OBJECT

public:
    TfmMDIMain();

    TActionList& MainActions() const { return *actions_; }
    /// One of the main actions, such as "aOptions" or "aExit".
    TAction* Action(const QString& name) const;
    QMainWindow& Shell() const { return *shell_; }
    /// Null with menus and toolbars.
    TRibbon* Ribbon() const { return ribbon_; }
    // Dereferences a pointer that is null until CreateStartPage has made the page;
    // StartPageCreated is the first hook that may rely on it.
    TfrmWelcomePage& StartPage() const { return *startPage_; }

    // What the form manager and the options ask for now. After a change of options it can disagree
    // with Ribbon(), which shows what was built.
    virtual bool IsRibbonMode() const;
    int GetHelpContext() const override;

protected:
    // Creation, in this order
    virtual void InitializeToolbars();
    // Runs before the window area and the start page exist.
    virtual void InitializeMainForm() {}
    virtual void LoadSettings();
    // Called from the factory given to the start page, so StartPage() may not be set yet.
    virtual TfrmWelcomePageContent* CreateWelcomePageContent(std::shared_ptr<TRssFeedFromUrlRefresher> news);
    virtual void StartPageCreated() {}

    // Tested whenever the state of an edit command is checked; false disables all of them, from
    // undo to select all.
    virtual bool HasEditCommands() const { return true; }
    // Read at each update of the actions to show or hide "aAdditionalHelp". A descendant that
    // returns true should also override ShowAdditionalHelp, which does nothing here.
    virtual bool HasAdditionalHelp() const { return false; }
    virtual void ShowAdditionalHelp() {}
    virtual void UpdateCustomActions() {}
    // Called last in RestoreState, after the layout and the reset flags are in place. It is not
    // called when the storage key is empty.
    virtual void AfterRestoreBars() {}
    virtual void BeforeSaveBars() {}
    virtual void SaveSettings();
    virtual void ShowOptions();
    virtual void OptionsChanged();
    virtual void ContactSupport();

    // Menus and toolbars
    virtual void FillMainMenu(QMenuBar& menuBar);
    virtual void AddViewItems(QMenu& menu);
    virtual void FillCustomBarItems(QMenu& /*toolsMenu*/) {}
    virtual void CreateClassicToolbars();
    virtual void FillDatabasesBar(QToolBar& /*bar*/) {}
    virtual void FillOptionsBar(QToolBar& bar);
    virtual void FillExplorerBar(QToolBar& /*bar*/) {}
    virtual void FillWindowsBar(QToolBar& bar);
    virtual void FillResourcesBar(QToolBar& bar);
    QToolBar& CreateToolbar(const QString& caption, const QString& name);
    /// Appends main actions by name to a menu or toolbar; "-" begins a group.
    void LinkActions(QWidget& links, const QStringList& names) const;

    // The ribbon
    virtual void FillQuickAccessToolbar(QToolBar& bar);
    virtual void FillApplicationMenuTop(QMenu& /*menu*/) {}
    virtual void FillApplicationMenuMiddle(QMenu& /*menu*/) {}
    virtual void AddApplicationMenuItems(QMenu& menu);
    virtual void CreateRibbonToolbars(TRibbonTab& homeTab);
    virtual void CreateHelpTabToolbars(TRibbonTab& helpTab);
    virtual void FillEditToolbar(TRibbonGroup& group);
    virtual void FillToolsToolbar(TRibbonGroup& /*group*/) {}
    virtual void FillFindToolbar(TRibbonGroup& group);
    virtual void FillWindowsToolbar(TRibbonGroup& group);
    virtual void FillHelpToolbar(TRibbonGroup& group);
    virtual void FillResourcesToolbar(TRibbonGroup& group);
    void AddEntries(TRibbonGroup& group, const QStringList& names, int viewLevels) const;

    void FormCreate() override;
    void FormShow() override;
    void AfterFormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    QString GetDefaultCaption() const override;
    QString GetStorageKey() const override;
    // Also forms part of BarKey(), so a descendant that changes it moves its saved bars too.
    QString GetStorageSection() const override { return "AppMain"; }
    void RestoreInitialPosition() override;
    void RestoreState() override;
    void SaveState() override;

private:
    void AddAction(const QString& name, const QString& caption, const QString& icon, std::function<void()> run,
                   std::function<bool()> enabled = {}, const QKeySequence& shortCut = {});
    void CreateHelpActions();
    void CreateWindowActions();
    void CreateEditActions();
    void CreateFindActions();
    void CreateGeneralActions();

    void CreateCommandSurface();
    void CreateRibbon();
    void ApplyRibbonColorScheme();
    void FillLanguages();
    void CreateWindowArea();
    void CreateStartPage();
    void ShowStartPage();
    void WindowsChanged();
    bool ConfirmExit();
    QString BarKey() const;

    TActionList* actions_;
    QMainWindow* shell_;
    QMenu* languages_;
    TRibbon* ribbon_ = nullptr;
    TWindowArea* area_ = nullptr;
    QWidget* navigator_ = nullptr;
    TfrmWelcomePage* startPage_ = nullptr;
    // Captured once in FormCreate and handed to the customize dialog, which needs it to go back to
    // the original bars.
    TBarDesign design_;
    // The subscriptions are members because their callbacks use this window.
    TSubscription windowChanges_;
    TSubscription objectChanges_;
    TSubscription optionChanges_;
    // True until the first FormShow, so hiding and showing the window again does not reopen the
    // start page.
    bool startPagePending_ = true;
    bool restartNoticePending_ = true;
    // Set as FormClose begins and not cleared again.
    bool closed_ = false;
};

} // namespace morvane
