// The two command surfaces of the main window: menus with toolbars, and the ribbon.

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "gui/main_window/mdi_main.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/palettes.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

namespace morvane {

// A "-" adds no item itself; it makes the name after it be linked with the last argument true. For
// {"-", "aOptions"}, index 0 is skipped and index 1 looks back at "-" and gets true. At index 0
// value(-1) returns an empty string instead of failing, so the first name needs no check of its
// own. A "-" at the end has no effect.
void TfmMDIMain::LinkActions(QWidget& links, const QStringList& names) const {
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i] != u"-")
            AddItemLink(&links, Action(names[i]), names.value(i - 1) == u"-");
    }
}

// Has to run before CreateCommandSurface, whose pass over the toolbars hides only the empty ones
// that exist by then. In ribbon mode there is nothing to do here.
void TfmMDIMain::InitializeToolbars() {
    if (!IsRibbonMode())
        CreateClassicToolbars();
}

// Builds exactly one of the two surfaces. The ribbon branch must return before menuBar() is
// touched: QMainWindow makes a menu bar on the first such call and puts it where the ribbon sits.
void TfmMDIMain::CreateCommandSurface() {
    if (IsRibbonMode()) {
        CreateRibbon();
        return;
    }
    shell_->menuBar()->setObjectName("MainMenu");
    shell_->menuBar()->setWindowTitle(LookupLangString("langMainMenu", "Main Menu"));
    FillMainMenu(*shell_->menuBar());
    // A bar that nothing was linked to would show as a blank strip. Its toggle action is hidden
    // with it, since QMainWindow lists those actions in its context menu and the user could bring
    // the blank bar back.
    for (QToolBar* bar : shell_->findChildren<QToolBar*>()) {
        bar->setHidden(bar->actions().isEmpty());
        bar->toggleViewAction()->setVisible(!bar->actions().isEmpty());
    }
}

// Menus appear in the order of the addMenu calls. A program without edit commands gets no Edit
// menu, so View then comes first.
void TfmMDIMain::FillMainMenu(QMenuBar& menuBar) {
    if (HasEditCommands()) {
        LinkActions(*menuBar.addMenu(LookupLangString("langEdit", "Edit")),
                    {"aUndo", "aRedo", "-", "aCut", "aCopy", "aPaste", "-", "aSelectAll", "-", "aFindText",
                     "aReplaceText", "aSearchAgain"});
    }
    AddViewItems(*menuBar.addMenu(LookupLangString("langViewMenu", "&View")));
    QMenu& tools = *menuBar.addMenu(LookupLangString("langTools", "Tools"));
    FillCustomBarItems(tools);
    // The leading "-" parts these two from whatever FillCustomBarItems has put into the menu
    // before them.
    LinkActions(tools, {"-", "aOptions", "aCustomize"});
    // The language menu is a shared object: addMenu(QMenu*) does not take ownership, and on the
    // ribbon FillResourcesToolbar uses the action of the same menu. It must exist before either
    // surface is built.
    tools.addMenu(languages_);
    LinkActions(*menuBar.addMenu(LookupLangString("langWindowsMenu", "&Windows")),
                {"aWindowList", "-", "aCascade", "aMinimizeChilds", "aTileHor", "aTileVert", "-", "aCloseAll", "-",
                 "aPrevWindow", "aNextWindow"});
    LinkActions(*menuBar.addMenu(LookupLangString("langHelp", "&Help")),
                {"aWhatsNew", "aHelpContents", "-", "aHomePage", "aOnlineDocumentation", "aSupportPage",
                 "aContactSupport", "-", "aAbout"});
}

void TfmMDIMain::AddViewItems(QMenu& menu) {
    LinkActions(menu, {"aShowStartPage"});
}

QToolBar& TfmMDIMain::CreateToolbar(const QString& caption, const QString& name) {
    QToolBar* bar = shell_->addToolBar(caption);
    // QMainWindow saves and restores its toolbars by object name, so the name must be unique and
    // stay the same in every language, unlike the caption.
    bar->setObjectName(name);
    return *bar;
}

// One word serves as object name, as fallback caption and, after "lang", as the key of the
// caption: "Tools" gives the key "langTools". Renaming a bar here therefore changes its key and
// its saved identity too. The order of the calls is the order of the bars.
void TfmMDIMain::CreateClassicToolbars() {
    const auto create = [this](const QString& name) -> QToolBar& {
        return CreateToolbar(LookupLangString("lang" + name, name), name);
    };
    FillDatabasesBar(create("Databases"));
    FillOptionsBar(create("Tools"));
    FillExplorerBar(create("Explorer"));
    FillWindowsBar(create("Windows"));
    FillResourcesBar(create("Resources"));
}

void TfmMDIMain::FillOptionsBar(QToolBar& bar) {
    LinkActions(bar, {"-", "aOptions"});
}

void TfmMDIMain::FillWindowsBar(QToolBar& bar) {
    LinkActions(
        bar, {"aWindowList", "-", "aCascade", "aTileHor", "aTileVert", "aCloseAll", "-", "aPrevWindow", "aNextWindow"});
}

void TfmMDIMain::FillResourcesBar(QToolBar& bar) {
    LinkActions(bar, {"aHomePage", "aOnlineDocumentation", "aSupportPage", "aContactSupport"});
}

// ribbon_ is assigned first because the later steps reach the quick access bar, the application
// menu and the tabs through it. The colour scheme comes last and also relies on it.
void TfmMDIMain::CreateRibbon() {
    ribbon_ = new TRibbon(shell_);
    ribbon_->setObjectName("MenuRibbon");
    shell_->setMenuWidget(ribbon_);
    ribbon_->SetHelpAction(HelpAction());
    ribbon_->SetApplicationButton(LogoImage(), GetDefaultCaption());
    FillQuickAccessToolbar(*ribbon_->QuickAccessToolbar());
    // These three calls fill the same menu, so their order is the order of its entries, and
    // "aExit" ends up last.
    FillApplicationMenuTop(*ribbon_->ApplicationMenu());
    FillApplicationMenuMiddle(*ribbon_->ApplicationMenu());
    AddApplicationMenuItems(*ribbon_->ApplicationMenu());
    CreateRibbonToolbars(*ribbon_->AddTab("HomeRibbonTab", LookupLangString("langHome", "Home")));
    CreateHelpTabToolbars(*ribbon_->AddTab("HelpRibbonTab", LookupLangString("langHelp", "&Help")));
    ApplyRibbonColorScheme();
}

// The scheme is the name of a colour, such as "Blue" or "Silver", that tints the row of the tabs.
void TfmMDIMain::ApplyRibbonColorScheme() {
    // In classic mode there is no ribbon, and a call then does nothing.
    if (!ribbon_)
        return;
    // A fresh palette sets no colours of its own, so a scheme name that yields no valid colour
    // removes an earlier tint instead of keeping it.
    QPalette tinted;
    // The tint is mixed with the application's window colour, not the ribbon's present one, so
    // repeated calls do not add up.
    if (const QColor tint(GetGUIProperties().RibbonColorScheme); tint.isValid())
        tinted.setColor(QPalette::Window, Blend(QApplication::palette().window().color(), tint, 0.15));
    ribbon_->setPalette(tinted);
    // A child widget does not paint its palette's background by itself; without this the tint
    // would not show.
    ribbon_->setAutoFillBackground(true);
}

void TfmMDIMain::FillQuickAccessToolbar(QToolBar& bar) {
    LinkActions(bar, {"aOptions"});
}

void TfmMDIMain::AddApplicationMenuItems(QMenu& menu) {
    LinkActions(menu, {"-", "aOptions", "aExit"});
}

// HasEditCommands is asked twice so that the Tools group stays between Edit and Find; without edit
// commands only Tools and Windows remain.
void TfmMDIMain::CreateRibbonToolbars(TRibbonTab& homeTab) {
    if (HasEditCommands())
        FillEditToolbar(*homeTab.AddGroup("EditRibbonToolBar", LookupLangString("langEdit", "Edit")));
    FillToolsToolbar(*homeTab.AddGroup("ToolsRibbonToolbar", LookupLangString("langTools", "Tools")));
    if (HasEditCommands())
        FillFindToolbar(*homeTab.AddGroup("FindRibbonToolBar", LookupLangString("langFind", "Find")));
    FillWindowsToolbar(*homeTab.AddGroup("WindowsRibbonToolbar", LookupLangString("langWindows", "Windows")));
}

void TfmMDIMain::CreateHelpTabToolbars(TRibbonTab& helpTab) {
    FillResourcesToolbar(*helpTab.AddGroup("ResourcesRibbonToolbar", LookupLangString("langResources", "Resources")));
    FillHelpToolbar(*helpTab.AddGroup("HelpRibbonToolBar", LookupLangString("langHelp", "&Help")));
}

// Unlike LinkActions, this knows no "-": each name is looked up as an action. Groups are divided
// by calling it again with other view levels.
void TfmMDIMain::AddEntries(TRibbonGroup& group, const QStringList& names, int viewLevels) const {
    for (const QString& name : names)
        group.AddEntry(Action(name), viewLevels);
}

void TfmMDIMain::FillEditToolbar(TRibbonGroup& group) {
    AddEntries(group, {"aCopy", "aCut", "aPaste"}, kAllViewLevels);
    AddEntries(group, {"aSelectAll", "aUndo", "aRedo"}, kSmallViewLevels);
}

void TfmMDIMain::FillFindToolbar(TRibbonGroup& group) {
    AddEntries(group, {"aFindText"}, kAllViewLevels);
    AddEntries(group, {"aSearchAgain", "aReplaceText"}, kSmallViewLevels);
}

void TfmMDIMain::FillWindowsToolbar(TRibbonGroup& group) {
    AddEntries(group, {"aPrevWindow", "aNextWindow", "aCloseAll"}, kAllViewLevels);
    AddEntries(group, {"aCascade", "aTileHor", "aTileVert"}, vlSmallIcon);
    // The ribbon has no View menu, and a closed start page must be able to come back.
    AddEntries(group, {"aShowStartPage"}, kAllViewLevels);
}

void TfmMDIMain::FillHelpToolbar(TRibbonGroup& group) {
    AddEntries(group, {"aAdditionalHelp"}, kAllViewLevels);
    AddEntries(group, {"aWhatsNew", "aHelpContents", "aAbout"}, kSmallViewLevels);
}

void TfmMDIMain::FillResourcesToolbar(TRibbonGroup& group) {
    AddEntries(group, {"aHomePage"}, kAllViewLevels);
    AddEntries(group, {"aOnlineDocumentation", "aSupportPage", "aContactSupport"}, kSmallViewLevels);
    // A group takes actions, so the menu is added through the action that opens it.
    group.AddEntry(languages_->menuAction(), kSmallViewLevels);
}

} // namespace morvane
