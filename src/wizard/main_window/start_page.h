#pragma once

#include "core/objects/notifier.h"
#include "gui/start_page/welcome_content.h"

class QComboBox;
class QToolButton;

namespace morvane {

class TmvWizardItem;

/// A wizard's card on the start page. It unfolds to a box of recent templates, which it opens or runs.
class TfrmMorvaneWelcomePageItem : public TfrmWelcomePageItem {
    Q_OBJECT

public:
    explicit TfrmMorvaneWelcomePageItem(const TmvWizardItem& kind, QWidget* parent = nullptr);

    void SetExpanded(bool expanded);

private:
    QWidget* CreateTemplatePanel();
    void FillTemplates();
    void BrowseTemplate();
    /// Makes the box's template the kind's; false, after a message, when the box is empty.
    bool TakeTemplate();

    const TmvWizardItem& kind_;
    QToolButton* expander_;
    QComboBox* template_;
    QWidget* panel_;
    TSubscription templates_;
};

/// The body of the start page: the wizards, and beside them the heading of the scheduler's commands.
class TfrmMorvaneWelcomePageContent : public TfrmWelcomePageContent {
    Q_OBJECT

public:
    explicit TfrmMorvaneWelcomePageContent(std::shared_ptr<TRssFeedFromUrlRefresher> news, QWidget* parent = nullptr);
};

} // namespace morvane
