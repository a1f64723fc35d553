/*
 * Shows the wizards as cards on the start page, each with a foldable panel for picking a template.
 * The box in the panel mirrors the template options of its wizard kind: both links first hand the
 * box's text to those options through TakeTemplate, and then open the wizard or run the template.
 * A subscription to the options refills the box when they report a change. Cards refer to the data
 * module's wizard items and never copy them, so the items must outlive the page.
 */
#include "wizard/main_window/start_page.h"

#include "core/io/files.h"
#include "core/localization/localizer.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/images.h"
#include "gui/common/messages.h"
#include "gui/connection/connection_part.h"
#include "gui/frames/titles.h"
#include "jobs/application/data_module.h"
#include "jobs/application/morvane_options.h"
#include "widgets/icons.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"

#include <QComboBox>
#include <QToolButton>

namespace morvane {
namespace {

TLinkLabel* NewLink(const QString& name, const QString& caption, std::function<void()> onClick) {
    auto* link = NewControl<TLinkLabel>(name, caption);
    link->OnClick = std::move(onClick);
    return link;
}

} // namespace

// The order of the members matters: CreateTemplatePanel uses template_, so template_ must be
// declared, and thereby initialised, before panel_.
TfrmMorvaneWelcomePageItem::TfrmMorvaneWelcomePageItem(const TmvWizardItem& kind, QWidget* parent)
    : TfrmWelcomePageItem(
          kind.Caption, kind.Description, LargeImage(kind.LargeImageIndex), [&kind] { kind.OpenWizard(false); },
          parent),
      kind_(kind), expander_(NewControl<QToolButton>("imgAddons", this)),
      template_(NewControl<QComboBox>("edTemplate", this)), panel_(CreateTemplatePanel()) {
    setObjectName("frmWizard" + QString::number(kind.Kind));
    expander_->setText(LookupLangString("langTemplates", "Templates"));
    expander_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    expander_->setAutoRaise(true);
    // isHidden tells whether the panel itself was folded. isVisible would also be false while a
    // parent is not on the screen.
    Connect(expander_, &QToolButton::clicked, this, [this] { SetExpanded(panel_->isHidden()); });
    AddCornerControl(expander_);
    AddBottomPanel(panel_);
    // Starts folded. The box is still empty here, so this call also fills it for the first time.
    SetExpanded(false);
    templates_ = kind.Options->TemplateNotifier().Subscribe([this] { FillTemplates(); });
}

QWidget* TfrmMorvaneWelcomePageItem::CreateTemplatePanel() {
    auto* panel = NewControl<QWidget>("pnlBottom", this);
    MakeHistoryBox(*template_);
    template_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* label = NewControl<QLabel>("lblTemplate", "Template:", panel);
    label->setBuddy(template_);
    auto* browse = NewControl<QToolButton>("buBrowseTemplate", panel);
    browse->setIcon(MenuImage(25));
    browse->setToolTip(LookupLangString("langBrowse", "Browse..."));
    Connect(browse, &QToolButton::clicked, this, [this] { BrowseTemplate(); });

    QHBoxLayout* links = NewRow(nullptr, 0, 2 * kSectionSpacing);
    // The wizard gets no file name from here, only the flag. TakeTemplate must therefore run
    // first, to make the box's text the current template of the kind.
    links->addWidget(NewLink("lblRunWithTemplate", "Run with template", [this] {
        if (TakeTemplate())
            kind_.OpenWizard(true);
    }));
    links->addWidget(NewLink("lblRunInBackground", "Run in background mode", [this] {
        if (TakeTemplate())
            kind_.RunCurrentTemplate();
    }));
    links->addStretch();

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins({});
    grid->addWidget(label, 0, 0);
    grid->addWidget(template_, 0, 1);
    grid->addWidget(browse, 0, 2);
    // The links stand in the second row and span columns 1 and 2, so they line up with the box and
    // not with its label.
    grid->addLayout(links, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    return panel;
}

// Folding also disables the panel. The box is refilled only when its text is empty, so a name that
// was typed but not yet used survives folding and unfolding.
void TfrmMorvaneWelcomePageItem::SetExpanded(bool expanded) {
    expander_->setIcon(ThemeIcon(expanded ? "go-up" : "go-down"));
    panel_->setEnabled(expanded);
    panel_->setVisible(expanded);
    if (template_->currentText().isEmpty())
        FillTemplates();
}

void TfrmMorvaneWelcomePageItem::FillTemplates() {
    SetHistory(*template_, kind_.Options->Templates);
    // The edit text is set after the list, so the box ends up showing the current template
    // whatever the new history put there.
    template_->setEditText(kind_.Options->Template);
}

// Cancelling changes nothing. A chosen file goes to the options and not to the box, whose text is
// set in FillTemplates.
void TfrmMorvaneWelcomePageItem::BrowseTemplate() {
    QString fileName;
    if (!ExecuteFileDialog(fdOpen, fileName, kind_.GetTemplateFilter(), ExtractFilePath(template_->currentText()),
                           kind_.TemplateExt.mid(1)))
        return;
    kind_.Options->UseTemplate(fileName);
}

bool TfrmMorvaneWelcomePageItem::TakeTemplate() {
    // A text of blanks alone counts as empty.
    if (template_->currentText().trimmed().isEmpty()) {
        ShowInfoMessage(LookupLangString("langYouShouldSelectTemplateToExecuteThisCommand",
                                         "You should select a template to execute this command."));
        return false;
    }
    kind_.Options->UseTemplate(template_->currentText());
    return true;
}

TfrmMorvaneWelcomePageContent::TfrmMorvaneWelcomePageContent(std::shared_ptr<TRssFeedFromUrlRefresher> news,
                                                             QWidget* parent)
    : TfrmWelcomePageContent(std::move(news), parent) {
    MainPanel()->addWidget(NewControl<TfrmTitle>("frmWizardsTitle", LookupLangString("langWizards", "Wizards")));
    // Each card keeps a reference to its item, so the loop variable must be a reference too; a
    // copy would be gone after its turn.
    for (const TmvWizardItem& kind : GetDataModule().GetWizardItems())
        MainPanel()->addWidget(new TfrmMorvaneWelcomePageItem(kind, this));
    TopPanel()->addWidget(NewControl<TfrmTitle>("frmSchedulerTitle", LookupLangString("langScheduler", "Scheduler")));
}

} // namespace morvane
