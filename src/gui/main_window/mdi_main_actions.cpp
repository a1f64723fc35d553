// The commands of the main window.

#include "core/localization/localizer.h"
#include "core/settings/app_settings.h"
#include "gui/common/help.h"
#include "gui/main_window/bar_layout.h"
#include "gui/main_window/mdi_main.h"
#include "gui/main_window/window_area.h"
#include "gui/manager/form_manager.h"
#include "platform/errors.h"
#include "widgets/icons.h"

namespace morvane {
namespace {

constexpr int kContentsHelp = 100;
constexpr int kWhatsNewHelp = 140;

// Takes a pointer to the getter and not the address itself, so the settings are asked when the
// command runs. The actions are registered in the window's constructor, and nothing is read from
// the settings then.
std::function<void()> OpensPage(QString (TCommonAppSettings::*address)() const) {
    return [address] { OpenWebPage((CommonAppSettings()->*address)()); };
}

} // namespace

// For names that must exist. Where a name may be unknown, as in a saved layout, actions_->Find is
// used and its null handled.
TAction* TfmMDIMain::Action(const QString& name) const {
    TAction* action = actions_->Find(name);
    MORVANE_ASSERT(action);
    return action;
}

// The name without its first letter forms the key of the translated caption: "aWhatsNew" becomes
// "langWhatsNewAction", and the given caption is the fallback. Names must therefore keep their
// one-letter prefix, and renaming an action also detaches its translation and its place in saved
// layouts.
void TfmMDIMain::AddAction(const QString& name, const QString& caption, const QString& icon, std::function<void()> run,
                           std::function<bool()> enabled, const QKeySequence& shortCut) {
    actions_->Add({name, LookupLangString("lang" + name.mid(1) + "Action", caption), std::move(run), std::move(enabled),
                   ThemeIcon(icon), shortCut});
}

void TfmMDIMain::CreateHelpActions() {
    AddAction(
        "aWhatsNew", "What's new", "help-hint", [] { ShowHelpTopic(kWhatsNewHelp); }, &IsHelpAvailable);
    AddAction(
        "aHelpContents", "Contents", "help-contents", [] { ShowHelpTopic(kContentsHelp); }, &IsHelpAvailable);
    // Has no enabled test; the update handler set in the constructor shows or hides it instead.
    AddAction("aAdditionalHelp", "Additional Help", "help-whatsthis", [this] { ShowAdditionalHelp(); });
    AddAction("aHomePage", "Home page", "go-home", OpensPage(&TCommonAppSettings::GetHomePageURL), &IsHelpAvailable);
    AddAction("aOnlineDocumentation", "On-line documentation", "documentation",
              OpensPage(&TCommonAppSettings::GetHelpPageURL), &IsHelpAvailable);
    AddAction("aSupportPage", "Support page", "system-users", OpensPage(&TCommonAppSettings::GetSupportPageURL),
              &IsHelpAvailable);
    AddAction(
        "aContactSupport", "Send e-mail to support team", "mail-send", [this] { ContactSupport(); }, &IsHelpAvailable);
    AddAction("aAbout", "&About...", "help-about", [] { GetFormManager().ShowAbout(); });
}

// Registered before CreateWindowArea has run, so the commands capture this and read area_ only
// when they are carried out. Capturing area_ itself would store a null pointer.
void TfmMDIMain::CreateWindowActions() {
    // These tests ask the form manager afresh at each call. With one window open, any is true and
    // several false, so "Close All" works while "Next Window" does not. With tabs, frames is false
    // however many windows there are.
    const auto any = [] { return !GetFormManager().Windows().isEmpty(); };
    const auto several = [] { return GetFormManager().Windows().size() > 1; };
    const auto frames = [any] { return any() && !GetFormManager().IsTabbedMDI(); };
    AddAction(
        "aWindowList", "Window List...", "view-list-details", [] { GetFormManager().ShowWindowList(); }, any);
    AddAction(
        "aCascade", "Cascade", "window-duplicate", [this] { area_->Cascade(); }, frames);
    AddAction(
        "aTileVert", "Tile Vertical", "view-split-left-right", [this] { area_->Tile(Qt::Vertical); }, frames);
    AddAction(
        "aTileHor", "Tile Horizontal", "view-split-top-bottom", [this] { area_->Tile(Qt::Horizontal); }, frames);
    AddAction(
        "aMinimizeChilds", "Minimize All", "window-minimize", [this] { area_->MinimizeAll(); }, frames);
    AddAction(
        "aPrevWindow", "Previous Window", "go-previous", [this] { area_->activatePreviousSubWindow(); }, several);
    AddAction(
        "aNextWindow", "Next Window", "go-next", [this] { area_->activateNextSubWindow(); }, several);
    AddAction(
        "aCloseAll", "Close All", "view-close", [this] { area_->CloseAll(); }, any);
}

void TfmMDIMain::CreateEditActions() {
    struct TEditCommand {
        const char* Name;
        const char* Caption;
        const char* Icon;
        void (IClipboardRoutines::*Run)();
        bool (IClipboardRoutines::*Enabled)() const;
        QKeySequence::StandardKey Key;
    };
    using I = IClipboardRoutines;
    // Must stay static: the lambdas below hold references to its entries and run long after this
    // method has returned.
    static constexpr TEditCommand kCommands[] = {
        {"aUndo", "&Undo", "edit-undo", &I::Undo, &I::CanUndo, QKeySequence::Undo},
        {"aRedo", "&Redo", "edit-redo", &I::Redo, &I::CanRedo, QKeySequence::Redo},
        {"aCut", "C&ut", "edit-cut", &I::Cut, &I::CanCut, QKeySequence::Cut},
        {"aCopy", "&Copy", "edit-copy", &I::Copy, &I::CanCopy, QKeySequence::Copy},
        {"aPaste", "&Paste", "edit-paste", &I::Paste, &I::CanPaste, QKeySequence::Paste},
        {"aSelectAll", "Select &All", "edit-select-all", &I::SelectAll, &I::CanSelectAll, QKeySequence::SelectAll}};
    for (const TEditCommand& command : kCommands) {
        // The member pointers are applied to this window, so the calls go through its own
        // clipboard routines. HasEditCommands comes first, and when it is false the routine's own
        // test is skipped.
        AddAction(
            command.Name, command.Caption, command.Icon, [this, &command] { (this->*command.Run)(); },
            [this, &command] { return HasEditCommands() && (this->*command.Enabled)(); }, command.Key);
        // The focused control takes these keys itself; the menu only shows them.
        Action(command.Name)->setShortcutContext(Qt::WidgetShortcut);
    }
}

void TfmMDIMain::CreateFindActions() {
    using I = IFindTextHandler;
    const auto add = [this](const char* name, const char* caption, const char* icon, void (I::*run)(),
                            bool (I::*enabled)() const) {
        // Looks up the handler anew at each use, because the focus moves between controls. The
        // enabled test checks for null before asking the handler; running the command counts on
        // that test having passed.
        const auto handler = [this] { return FindControlOffering<I>(focusWidget()); };
        // Copies the lookup and the member pointers, since the parameters of add are gone by the
        // time the command runs.
        AddAction(
            name, caption, icon, [=] { (handler()->*run)(); }, [=] { return handler() && (handler()->*enabled)(); });
    };
    add("aFindText", "&Find...", "edit-find", &I::Find, &I::CanFind);
    add("aReplaceText", "&Replace...", "edit-find-replace", &I::Replace, &I::CanReplace);
    add("aSearchAgain", "Search A&gain", "go-down-search", &I::FindNext, &I::CanFindNext);
}

void TfmMDIMain::CreateGeneralActions() {
    // Enabled only with tabs, the same condition under which ShowStartPage does anything.
    AddAction(
        "aShowStartPage", "Show start page", "go-home", [this] { ShowStartPage(); },
        [] { return GetFormManager().IsTabbedMDI(); });
    AddAction("aOptions", "Options...", "configure", [this] { ShowOptions(); });
    AddAction("aCustomize", "Customize...", "configure-toolbars", [this] {
        // A list of TAction pointers does not convert to a list of QAction pointers, so the
        // dialog's list is built from its range. The local copy makes both iterators belong to one
        // list.
        const QList<TAction*> commands = actions_->Actions();
        ShowCustomizeDialog(*shell_, design_, {commands.begin(), commands.end()});
    });
    // Closes the window instead of quitting directly, so that the exit question, the children's
    // own queries and the saving of settings all take place. The empty argument is the enabled
    // test, which this command goes without.
    AddAction(
        "aExit", "Exit", "application-exit", [this] { close(); }, {}, Qt::CTRL | Qt::Key_Q);
    Action("aExit")->setStatusTip(LookupLangString("langExitHint", "Exits the software"));
}

} // namespace morvane
