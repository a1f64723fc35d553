#pragma once

#include "gui/main_window/mdi_main.h"

class QSystemTrayIcon;

namespace morvane {

class TmvWizardItem;

/// The main window: a command for each wizard, the scheduler's two, the start page and the tray icon.
class TfmMorvaneMain : public TfmMDIMain {
    Q_OBJECT

public:
    TfmMorvaneMain();

    /// Shows the window, or only the tray icon when the form manager says so.
    void Start();
    /// For a request to end that comes from the system: saves what a close would save, stops a run, and asks nothing.
    void Terminate();
    /// Tells of a failure that no action of the user caused, without holding anything up.
    void ShowBackgroundError(const QString& message);

protected:
    TfrmWelcomePageContent* CreateWelcomePageContent(std::shared_ptr<TRssFeedFromUrlRefresher> news) override;
    void StartPageCreated() override;
    bool HasEditCommands() const override { return false; }
    /// The window start has loaded them, and has added to them since.
    void LoadSettings() override {}

    void changeEvent(QEvent* event) override;

    void FillMainMenu(QMenuBar& menuBar) override;
    void FillCustomBarItems(QMenu& toolsMenu) override;
    void CreateClassicToolbars() override;
    void FillOptionsBar(QToolBar& bar) override;

    void AddApplicationMenuItems(QMenu& menu) override;
    void FillQuickAccessToolbar(QToolBar& bar) override;
    void CreateRibbonToolbars(TRibbonTab& homeTab) override;
    void FillToolsToolbar(TRibbonGroup& group) override;

private:
    void CreateWizardAction(const TmvWizardItem& kind);
    void CreateSchedulerActions();
    void CreateTrayIcon();
    void MinimizeToTray();
    void ShowFromTray();

    QStringList wizardActions_;
    QSystemTrayIcon* tray_;
};

} // namespace morvane
