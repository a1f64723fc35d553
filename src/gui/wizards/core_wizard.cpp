/*
 * Runs a dialog of pages. The stack shows one scroller per page, and pages_ holds the matching
 * content, comment, help context and visibility; AddPage fills both together, so one index serves
 * for both. Back and Next go through Step, which finds the nearest visible page, and
 * SetActivePage, where a descendant can refuse the change before header and actions are refreshed.
 * TfmWizard swaps Next for Ready on the last page and asks before an unfinished wizard is left.
 */
#include "gui/wizards/core_wizard.h"

#include "core/localization/localizer.h"
#include "gui/common/help.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "gui/frames/picture_panel.h"
#include "gui/frames/titles.h"
#include "platform/errors.h"
#include "platform/text/format.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

namespace morvane {
namespace {

constexpr QSize kWizardSize(960, 660);
constexpr QSize kLeastWizardSize(720, 480);

} // namespace

TfmCoreWizard::TfmCoreWizard(QWidget* owner, int helpContext, QWidget* sideImage)
    : TfmDialog(owner), stack_(new QStackedWidget(this)) {
    SetHelpContext(this, helpContext);
    SetSidePanel(sideImage ? sideImage : new TfrmPicture);
    // Pages bring their own margin, inside the scroller, so the scroll bar can reach the edge of
    // the client area.
    Client()->setContentsMargins({});
    Client()->addWidget(stack_);
    // Back carries its own condition. Next and Ready are enabled in UpdateActions instead, through
    // CanGoNext and CanFinish, which descendants can override.
    back_ = BaseActions().Add(
        {"aBack", LookupLangString("langBack", "< &Back"), [this] { Step(-1); }, [this] { return !IsFirstPage(); }});
    next_ = BaseActions().Add({"aNext", LookupLangString("langNext", "&Next >"), [this] { Step(+1); }});
    ready_ = BaseActions().Add({"aReady", LookupLangString("langReady", "&Ready"), [this] {
                                    if (ExecuteWizard())
                                        WizardExecuted();
                                }});
    AddHelpButton();
    AddButton(NewActionButton(back_, this));
    AddButton(nextButton_ = NewActionButton(next_, this));
    AddButton(readyButton_ = NewActionButton(ready_, this));
    cancelButton_ = AddResultButton("buCancel", mrCancel);
    setMinimumSize(kLeastWizardSize);
    resize(kWizardSize);
}

void TfmCoreWizard::AddPage(QWidget* page, const QString& comment, int helpContext) {
    auto* sheet = new QWidget;
    NewColumn(sheet, kPageMargin)->addWidget(page);
    auto* scroller = new QScrollArea(stack_);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    scroller->setWidget(sheet);
    stack_->addWidget(scroller);
    // Follows addWidget, because QStackedWidget makes its first widget the current one and
    // UpdateHeader needs a valid index. The entry keeps the page itself, not its scroller, so
    // lookups and the IValidatable cast see the object the caller passed.
    pages_.append({page, comment, helpContext});
    UpdateHeader();
}

int TfmCoreWizard::IndexOf(const QWidget* page) const {
    // Compares pointers. The page must have been added before; an unknown one fails the assertion.
    const auto found = std::ranges::find(pages_, page, &TPage::Content);
    MORVANE_ASSERT(found != pages_.end());
    return int(found - pages_.begin());
}

void TfmCoreWizard::SetPageComment(QWidget* page, const QString& comment) {
    pages_[IndexOf(page)].Comment = comment;
    UpdateHeader();
}

void TfmCoreWizard::SetPageVisible(QWidget* page, bool visible) {
    // The flag affects navigation and the step count only: hiding the active page does not move
    // the wizard off it.
    pages_[IndexOf(page)].Visible = visible;
    UpdateHeader();
}

QWidget* TfmCoreWizard::ActivePage() const {
    return pages_.isEmpty() ? nullptr : pages_[stack_->currentIndex()].Content;
}

bool TfmCoreWizard::SetActivePage(QWidget* page) {
    const int index = IndexOf(page);
    // Choosing the active page again succeeds without calling PageChanging or PageChanged.
    if (index == stack_->currentIndex())
        return true;
    // Asked before anything changes, so ActivePage() still returns the old page here, and a
    // refusal or an exception needs no undoing.
    if (!PageChanging(page))
        return false;
    stack_->setCurrentIndex(index);
    UpdateHeader();
    PageChanged();
    // Comes after PageChanged, which may fill the new page and so alter whether Next is allowed.
    BaseActions().Update();
    return true;
}

int TfmCoreWizard::Neighbour(int step) const {
    // Skips hidden pages in either direction. With page 1 of 0 to 2 hidden, a step of +1 from 0
    // gives 2, and from 2 it gives -1.
    for (int index = stack_->currentIndex() + step; index >= 0 && index < pages_.size(); index += step) {
        if (pages_[index].Visible)
            return index;
    }
    return -1;
}

void TfmCoreWizard::Step(int step) {
    // Only a step forward checks the page, so Back works from one with incomplete input.
    // PageChanging is asked in both directions.
    if (step > 0 && !CheckPage())
        return;
    if (const int index = Neighbour(step); index >= 0)
        SetActivePage(pages_[index].Content);
}

void TfmCoreWizard::UpdateHeader() {
    // Needs at least one page; the callers run after one has been added. The number counts visible
    // pages before the active one: of five pages with the second hidden, the third shows "Step 2
    // of 4".
    const auto active = pages_.begin() + stack_->currentIndex();
    Header()->SetDescription(active->Comment);
    Header()->SetNote(Format(LookupLangString("langStepOf", "Step %d of %d"),
                             std::ranges::count_if(pages_.begin(), active, &TPage::Visible) + 1,
                             std::ranges::count_if(pages_, &TPage::Visible)));
}

bool TfmCoreWizard::CanGoNext() const {
    // The cast gives null for a page that is not an IValidatable, and such a page counts as valid.
    const auto* page = dynamic_cast<const IValidatable*>(ActivePage());
    return !IsLastPage() && (!page || page->IsValid());
}

void TfmCoreWizard::WizardExecuted() {
    cancelButton_->setText(LookupLangString("langClose", "Close"));
}

void TfmCoreWizard::FormCreate() {
    TfmDialog::FormCreate();
    // The window title is only a fallback; a header title set before this point is kept.
    if (Header()->Title().isEmpty())
        Header()->SetTitle(windowTitle());
}

void TfmCoreWizard::UpdateActions() {
    next_->setEnabled(CanGoNext());
    ready_->setEnabled(CanFinish());
    SetDefaultButton(IsLastPage() ? readyButton_ : nextButton_);
}

int TfmCoreWizard::GetHelpContext() const {
    const int context = pages_.isEmpty() ? 0 : pages_[stack_->currentIndex()].HelpContext;
    // Zero means that the page has no help context of its own, and the dialog's is used.
    return context != 0 ? context : TfmDialog::GetHelpContext();
}

QString TfmCoreWizard::GetStorageKey() const {
    return GetWizardWindowsKey();
}

void TfmWizard::UpdateActions() {
    // Visibility is settled before the base picks the default button by the same IsLastPage()
    // test, so the default is the button on show.
    NextAction()->setVisible(!IsLastPage());
    ReadyAction()->setVisible(IsLastPage());
    TfmCoreWizard::UpdateActions();
}

bool TfmWizard::FormCloseQuery() {
    // A reference into the settings, so the assignment below changes the stored option itself.
    bool& confirm = GetGUIProperties().Confirmations()->ExitWizard;
    if (ModalResult() == mrOk || !confirm || IsFirstPage())
        return true;
    bool stopAsking = false;
    const bool leave =
        ConfirmWithCheckBox(Format(LookupLangString("langSureExit", "Are you sure to exit %s?"), windowTitle()),
                            LookupLangString("langQuitNoAsk", "Exit without confirmation"), stopAsking);
    // Takes effect even when the user decides to stay.
    confirm = !stopAsking;
    return leave;
}

std::vector<TActionInfo> TemplateCommands(std::function<void()> load, std::function<bool()> canLoad,
                                          std::function<void()> save, std::function<void()> saveAs,
                                          std::function<bool()> canSave) {
    // canSave is copied, not moved, because both save commands need it.
    return {{"aLoadTemplate", LookupLangString("langLoadTemplate", "Load template..."), std::move(load),
             std::move(canLoad), MenuImage(25), QKeySequence::Open},
            {"aSaveTemplate", LookupLangString("langSaveTemplate", "Save template"), std::move(save), canSave,
             MenuImage(57), QKeySequence::Save},
            {"aSaveTemplateAs", LookupLangString("langSaveTemplateAs", "Save template as..."), std::move(saveAs),
             canSave, ThemeIcon("document-save-as")}};
}

void TfmCoreWizard::AddMoreButton(const std::vector<TActionInfo>& commands) {
    auto* button = NewControl<QPushButton>("buTools", LookupLangString("langMore", "&More..."), this);
    // The button is the menu's parent because setMenu does not take ownership.
    auto* menu = new QMenu(button);
    for (const TActionInfo& command : commands)
        AddItemLink(menu, BaseActions().Add(command), command.Tag == afBeginGroup);
    button->setMenu(menu);
    AddLeftButton(button);
}

} // namespace morvane
