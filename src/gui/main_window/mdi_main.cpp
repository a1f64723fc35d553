/*
 * Runs the life of the main window: building, start page, reaction to changed options, closing,
 * and saved layout. The constructor makes only the embedded shell and the actions; FormCreate
 * builds the rest in a fixed order, since later steps use the bars, area and navigator that
 * earlier ones made. From then on, notifications from the form manager drive it, switching between
 * the start page and the window area, refreshing the commands and checking the options. Closing
 * passes through FormCloseQuery and then FormClose, with closed_ shared between them so that a
 * second pass asks and does nothing.
 */
#include "gui/main_window/mdi_main.h"

#include "core/localization/common_module.h"
#include "core/system/application.h"
#include "core/text/conversions.h"
#include "gui/main_window/bar_layout.h"
#include "gui/main_window/window_area.h"
#include "gui/manager/form_manager.h"
#include "gui/options/application_options.h"
#include "gui/start_page/welcome_page.h"
#include "platform/text/format.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>

namespace morvane {
namespace {

void ShowRestartNotice() {
    ShowInfoMessage(
        LookupLangString("langOptionsChangedWithRestart", "Your changes come into effect after application restart."));
}

} // namespace

TfmMDIMain::TfmMDIMain()
    : TfmClipboard(nullptr, Qt::Window), actions_(new TActionList(this)), shell_(new QMainWindow(this)),
      languages_(new QMenu(LookupLangString("langLanguages", "Languages"), this)) {
    // A QMainWindow is a top-level window by default, even with a parent. These flags turn it into
    // a plain child that can be laid out inside this form.
    shell_->setWindowFlags(Qt::Widget);
    shell_->statusBar()->setSizeGripEnabled(false);
    PlaceControl(shell_, this);
    languages_->setIcon(ThemeIcon("preferences-desktop-locale"));
    CreateHelpActions();
    CreateWindowActions();
    CreateEditActions();
    CreateFindActions();
    CreateGeneralActions();
    // Runs on later updates, by when CreateHelpActions has registered "aAdditionalHelp"; Action()
    // asserts on a name that is not there.
    actions_->OnUpdate = [this] {
        UpdateCustomActions();
        Action("aAdditionalHelp")->setVisible(HasAdditionalHelp());
    };
}

bool TfmMDIMain::IsRibbonMode() const {
    return GetFormManager().SupportsRibbon() && GetGUIProperties().UseRibbon;
}

// The order matters. The area needs the shell, and the start page needs the navigator that
// CreateWindowArea makes. The design is captured while the bars are still as built, because
// RestoreState replaces their contents with the user's.
void TfmMDIMain::FormCreate() {
    InitializeToolbars();
    InitializeMainForm();
    CreateCommandSurface();
    CreateWindowArea();
    design_ = CaptureBarDesign(*shell_);
    GetFormStorer().AddStoredValue("PersistentBars", QString());
    TfmClipboard::FormCreate();
    FillLanguages();
    LoadSettings();
    CreateStartPage();
    optionChanges_ = GetFormManager().OptionsNotifier().Subscribe([this] { Post(this, [this] { OptionsChanged(); }); });
}

void TfmMDIMain::CreateWindowArea() {
    auto* centre = new QWidget(shell_);
    // The first argument asks for tabs, so it is the inverse of the MDI option. OptionsChanged
    // relies on this to notice that the option has changed since.
    area_ = new TWindowArea(!GetGUIProperties().UseMDIInterface, centre);
    navigator_ = NewControl<QWidget>("paNavigator", centre);
    PlaceControl(navigator_, centre);
    PlaceControl(area_, centre);
    shell_->setCentralWidget(centre);
    GetFormManager().SetWindowArea(area_);
    windowChanges_ = GetFormManager().WindowsNotifier().Subscribe([this] { WindowsChanged(); });
    // The Edit and Find commands act on the active window's object, so they follow it at once.
    objectChanges_ = GetFormManager().WindowObjectsNotifier().Subscribe([this] { actions_->Update(); });
    // Sets the first visibility by hand, as no window has been opened or closed yet to trigger the
    // notifier.
    WindowsChanged();
}

// With MDI frames the start page fills the window while no child is open; with tabs it gets one of its own.
void TfmMDIMain::WindowsChanged() {
    const bool showStartPage = !area_->IsTabbed() && GetFormManager().Windows().isEmpty();
    navigator_->setVisible(showStartPage);
    area_->setVisible(!showStartPage);
    // Applies the new sizes at once instead of waiting for the event loop to process the layout
    // request.
    area_->parentWidget()->layout()->activate();
}

// Leaves the menu empty without a common module or with a single language. Choosing an item only
// stores the language; the running window keeps its texts until the restart that the notice
// mentions.
void TfmMDIMain::FillLanguages() {
    TdmCommon* module = TdmCommon::Instance();
    if (!module || !module->Settings()->IsMultilingual())
        return;
    module->ApplyLanguages();
    QStringList names = {"English"};
    for (const TAppLanguage& language : module->Settings()->GetLanguages())
        names.append(language.Name);
    auto* choice = new QActionGroup(this);
    for (int position = 0; position < names.size(); ++position) {
        // English takes position 0 and is language -1, so the others match their index in
        // GetLanguages(). With German and French configured, German is position 1 and language 0,
        // French position 2 and language 1.
        const int language = position - 1;
        QAction* item = choice->addAction(languages_->addAction(names[position]));
        item->setCheckable(true);
        item->setChecked(language == module->Settings()->GetActiveLanguage());
        Connect(item, &QAction::triggered, this, [language] {
            ShowRestartNotice();
            CommonAppSettings()->SetActiveLanguage(language);
        });
    }
}

TfrmWelcomePageContent* TfmMDIMain::CreateWelcomePageContent(std::shared_ptr<TRssFeedFromUrlRefresher> news) {
    return new TfrmWelcomePageContent(std::move(news));
}

void TfmMDIMain::CreateStartPage() {
    startPage_ = CreateFrame<TfrmWelcomePage>([this](auto news) { return CreateWelcomePageContent(news); }, navigator_);
    PlaceControl(startPage_, navigator_);
    startPage_->SetProductName(GetDefaultCaption());
    startPage_->SetVersion(GetFileVersionText());
    startPage_->SetReleaseDate(GetExeDateText());
    actions_->Update();
    startPage_->AddLink("laProductHome", LookupLangString("langProductHome", "Product home"), Action("aHomePage"));
    startPage_->AddLink("laOnlineHelp", LookupLangString("langOnlineHelp", "Online help"),
                        Action("aOnlineDocumentation"));
    startPage_->AddLink("laGetSupport", LookupLangString("langGetSupport", "Get support"), Action("aSupportPage"));
    StartPageCreated();
}

// Does nothing with MDI frames, where the page sits in the navigator and WindowsChanged decides
// when it is seen.
void TfmMDIMain::ShowStartPage() {
    if (area_->IsTabbed())
        GetFormManager().OpenWindow<TfmWelcomePage>(*startPage_);
}

void TfmMDIMain::FormShow() {
    TfmClipboard::FormShow();
    if (!std::exchange(startPagePending_, false))
        return;
    // From the tray a command may have opened a window already, and that one stays in front.
    TfmChild* opened = GetFormManager().Windows().value(0);
    // The window to keep in front is looked up before this call, because the start page would
    // otherwise join the list. value(0) gives null for an empty list.
    ShowStartPage();
    if (opened)
        opened->BringChildToFront();
}

void TfmMDIMain::AfterFormShow() {
    GetFormManager().FreeSplash();
}

QString TfmMDIMain::GetDefaultCaption() const {
    return CommonAppSettings() ? CommonAppSettings()->GetProductTitle() : TfmClipboard::GetDefaultCaption();
}

// The form's own context wins, and the active child's is used only when that is 0. With 0 here and
// 25 in the child the result is 25; without a child it stays 0.
int TfmMDIMain::GetHelpContext() const {
    const int context = TfmClipboard::GetHelpContext();
    const TfmChild* child = GetFormManager().GetActiveChild();
    return context == 0 && child ? child->GetHelpContext() : context;
}

void TfmMDIMain::LoadSettings() {
    if (CommonAppSettings())
        CommonAppSettings()->LoadAndApply();
}

void TfmMDIMain::SaveSettings() {
    if (CommonAppSettings())
        CommonAppSettings()->SaveSettings();
}

void TfmMDIMain::ShowOptions() {
    GetFormManager().ShowOptionsDialog(0, kPreferencesPageId);
}

void TfmMDIMain::OptionsChanged() {
    ApplyRibbonColorScheme();
    // Equality means a change here: an area built with tabs had UseMDIInterface false, so true on
    // both sides shows that the option was switched on later. The ribbon is compared with what was
    // really built.
    const bool needsRestart =
        area_->IsTabbed() == GetGUIProperties().UseMDIInterface || IsRibbonMode() != bool(ribbon_);
    // needsRestart is tested first, so changes that need no restart do not use up the single
    // notice of this run.
    if (needsRestart && std::exchange(restartNoticePending_, false))
        ShowRestartNotice();
}

void TfmMDIMain::ContactSupport() {
    const QString subject = GetDefaultCaption() + u' ' + GetFileVersionText() + ": Support Request";
    // The trademark sign is replaced before encoding, since afterwards it would be hidden in an
    // escape sequence.
    SendMailTo(CommonAppSettings()->GetSupportEmail(), UrlEncode(ReplaceTrademarkSign(subject)));
}

bool TfmMDIMain::ConfirmExit() {
    // A reference into the options, so assigning to it below changes the setting itself, which
    // later exits read.
    bool& confirm = GetGUIProperties().Confirmations()->ExitApp;
    if (!confirm)
        return true;
    const QString question = Format(LookupLangString("langExit", "Do you really want to exit from %s?"),
                                    ReplaceTrademarkSign(GetDefaultCaption()));
    bool stopAsking = false;
    const TModalResult answer =
        TaskMessageDlgWithCheckBox(question, mtConfirmation, {mrOk, mrCancel},
                                   LookupLangString("langExitWoConfirmation", "Exit without confirmation"), stopAsking);
    confirm = !stopAsking;
    return answer == mrOk;
}

bool TfmMDIMain::FormCloseQuery() {
    // Qt asks the windows again as it quits.
    return closed_ || (ConfirmExit() && GetFormManager().CloseQueryAll());
}

void TfmMDIMain::FormClose() {
    // Setting the flag before any child closes makes a repeated call return at once and lets
    // FormCloseQuery agree without asking again.
    if (std::exchange(closed_, true))
        return;
    // Qt quits by itself only when a visible window closes, and this one may be hidden in the tray.
    Post(qApp, &QApplication::quit);
    // Children close before the form's own closing. The settings are saved after both, outside the
    // guarded block.
    RunGuarded([this] {
        GetFormManager().ForEachChild(&TfmChild::CloseWindow);
        TfmClipboard::FormClose();
    });
    SaveSettings();
}

QString TfmMDIMain::GetStorageKey() const {
    return GetWindowsKey();
}

// Ribbon and classic bars have separate keys, so neither layout overwrites the other. Under a
// storage key K the default section gives K\AppMain\RibbonBars or K\AppMain\Bars. The answer is
// right only once ribbon_ has been decided.
QString TfmMDIMain::BarKey() const {
    return GetStorageKey() + u'\\' + GetStorageSection() + (ribbon_ ? "\\RibbonBars" : "\\Bars");
}

void TfmMDIMain::RestoreInitialPosition() {
    // Leaves one pixel free on each side: an available area of 1920 by 1040 at 0,0 gives 1918 by
    // 1038 at 1,1. It is set before maximizing, so it is the size the window returns to.
    SetNormalBounds(screen()->availableGeometry().adjusted(1, 1, -1, -1));
    SetMaximized(true);
}

void TfmMDIMain::RestoreState() {
    if (GetStorageKey().isEmpty())
        return;
    // Uses Find and not Action(), because a saved layout may name a command that this build lacks,
    // and Action() would assert.
    LoadBarLayout(*shell_, BarKey(), [this](const QString& name) { return actions_->Find(name); });
    TfmClipboard::RestoreState();
    // The saved value "_One,_Two" gives two names. Skipping empty parts matters for an empty
    // value, which would otherwise split into one empty name. Bars that no longer exist are passed
    // over.
    for (const QString& name : GetFormStorer().ReadString("PersistentBars").split(u',', Qt::SkipEmptyParts)) {
        if (QToolBar* bar = FindBar(*shell_, name))
            SetAllowReset(*bar, false);
    }
    AfterRestoreBars();
}

// Mirrors RestoreState: the list of bars is written before the base class saves, as it is read
// after the base class restores. BeforeSaveBars comes ahead of SaveBarLayout, so what a descendant
// changes there is still saved.
void TfmMDIMain::SaveState() {
    if (GetStorageKey().isEmpty())
        return;
    GetFormStorer().WriteString("PersistentBars", PersistentBarNames(*shell_).join(u','));
    BeforeSaveBars();
    TfmClipboard::SaveState();
    SaveBarLayout(*shell_, BarKey());
}

} // namespace morvane
