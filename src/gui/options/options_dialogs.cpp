/*
 * Hosts options frames as tabs and carries their values between the settings and the controls.
 * FormCreate has the tabs added and then loads them; closing with OK saves the pages and then the
 * settings, and closing in another way discards the changes. Descendants add tabs by overriding
 * InitPages, calling the inherited one first because their positions count on its tabs.
 */
#include "gui/options/options_dialogs.h"

#include "core/localization/localizer.h"
#include "core/settings/app_settings.h"
#include "core/tasks/clean_up.h"
#include "gui/common/help.h"
#include "gui/manager/form_manager.h"
#include "gui/options/appearance_page.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QPushButton>
#include <QTabWidget>

namespace morvane {
namespace {

constexpr int kOptionsHelp = 60000;

} // namespace

TfmCommonOptions::TfmCommonOptions(QWidget* owner, bool showExport)
    : TfmOKDialog(owner), tabs_(NewControl<QTabWidget>("pcOptions", this)) {
    setWindowTitle(LookupLangString("langOptions", "Options"));
    SetHelpContext(this, kOptionsHelp);
    tabs_->setDocumentMode(true);
    Client()->setContentsMargins(4, 6, 4, 0);
    Client()->addWidget(tabs_);
    if (showExport) {
        auto* button =
            NewControl<QPushButton>("buExportSettings", LookupLangString("langExportSettings", "Export Settings..."));
        Connect(button, &QPushButton::clicked, this, [this] { ExportSettings(); });
        AddLeftButton(button);
    }
    resize(860, 600);
}

void TfmCommonOptions::FormCreate() {
    // Called here rather than in the constructor, where the overrides of descendants would not run
    // yet. The tabs must exist before their pages can be loaded.
    InitPages();
    std::ranges::for_each(Frames(), &TfrmOptions::LoadAllPages);
    TfmOKDialog::FormCreate();
}

void TfmCommonOptions::InitPages() {
    InsertPage(0, GetFormManager().CreateApplicationOptionsFrame(this),
               LookupLangString("langApplication", "&Application"));
}

void TfmCommonOptions::InsertPage(int index, TfrmOptions* frame, const QString& caption) {
    tabs_->insertTab(index, frame, caption);
    frame->Initialize();
}

QList<TfrmOptions*> TfmCommonOptions::Frames() const {
    QList<TfrmOptions*> frames;
    for (int index = 0; index < tabs_->count(); ++index)
        frames.append(static_cast<TfrmOptions*>(tabs_->widget(index)));
    return frames;
}

void TfmCommonOptions::SelectPage(int index, int pageId) {
    // An index out of range has no widget and becomes 0. At least one tab must exist by now, as
    // the next line indexes the list without a check.
    tabs_->setCurrentIndex(tabs_->widget(index) ? index : 0);
    Frames()[tabs_->currentIndex()]->SelectPage(pageId);
}

void TfmCommonOptions::SelectPageById(int pageId) {
    const QList<TfrmOptions*> frames = Frames();
    for (int index = 0; index < frames.size(); ++index) {
        // SelectPage also acts when it fails: each frame searched in vain moves to its own first
        // page. If the page is in the second tab, the first tab is reset on the way.
        if (frames[index]->SelectPage(pageId))
            return tabs_->setCurrentIndex(index);
    }
    tabs_->setCurrentIndex(0);
    if (!frames.isEmpty())
        frames.front()->SelectPage(-1);
}

int TfmCommonOptions::GetSubPage() const {
    // With no current tab the index is -1, for which value() gives null instead of failing.
    const TfrmOptions* frame = Frames().value(tabs_->currentIndex());
    return frame && frame->ActivePage() ? frame->ActivePage()->PageId() : -1;
}

int TfmCommonOptions::GetHelpContext() const {
    const TfrmOptions* frame = Frames().value(tabs_->currentIndex());
    return frame && frame->ActivePage() ? FindHelpContext(frame->ActivePage()) : kOptionsHelp;
}

bool TfmCommonOptions::FormCloseQuery() {
    if (!TfmOKDialog::FormCloseQuery())
        return false;
    // The inherited check comes first, so a refused close neither saves nor discards anything.
    if (ModalResult() == mrOk)
        Apply();
    else
        std::ranges::for_each(Frames(), &TfrmOptions::DiscardAllPages);
    return true;
}

// A page that throws ends the loop, so the pages after it are not written, yet saveSettings still
// runs. Without application settings it does nothing.
void TfmCommonOptions::Apply() {
    const auto saveSettings = [] {
        if (TCommonAppSettings* settings = CommonAppSettings())
            settings->SaveSettings();
    };
    // What the pages before a failing one have written is saved too.
    RunThenCleanUp([this] { std::ranges::for_each(Frames(), &TfrmOptions::SaveAllPages); }, saveSettings);
}

void TfmGUIOptions::InitPages() {
    TfmCommonOptions::InitPages();
    auto* appearance = new TfrmOptions(this);
    // A plain TfrmOptions creates no pages itself, so its single page is added by hand.
    appearance->AddPage(new TfrmAppearanceOptionsPage, LookupLangString("langSchemes", "Schemes"),
                        ThemeIcon("color-management"));
    InsertPage(1, appearance, LookupLangString("langAppearance", "A&ppearance"));
}

} // namespace morvane
