/*
 * Shows a tree of categories beside a stack of pages and passes load, save and discard on to the
 * pages. The lists pages_ and nodes_ and the stack run in parallel: one index means the same page
 * in all three. Selection goes through the tree, whose change of current item switches the stack,
 * so code that opens a page sets the tree item.
 */
#include "gui/options/options_frame.h"

#include "core/localization/localizer.h"
#include "gui/common/help.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"
#include "widgets/property_grid.h"

#include <QStackedWidget>
#include <QTreeWidget>

namespace morvane {

TfrmOptionsPage::TfrmOptionsPage(int pageId, int helpContext, QWidget* parent)
    : TfrmTitled({}, {}, parent), pageId_(pageId) {
    SetHelpContext(this, helpContext);
}

void TfrmOptionsPage::AfterConstruction() {
    TfrmTitled::AfterConstruction();
    // Asked here and not in the constructor, because a virtual call there would not reach the
    // descendant's answer. It is asked once, so a later change does not add or remove the link.
    if (CanResetToDefaults())
        TitleFrame()->SetLink(LookupLangString("langResetToDefaults", "Reset to defaults"),
                              [this] { ResetToDefaults(); });
}

TfrmGridOptionsPage::TfrmGridOptionsPage(int pageId, int helpContext, std::vector<TPropertyRow> rows, QWidget* parent)
    : TfrmOptionsPage(pageId, helpContext, parent), grid_(new TPropertyGrid(this)) {
    grid_->SetRows(std::move(rows));
    grid_->OnChange = [this](const QString&) { UpdateControlStates(); };
    Client()->addWidget(grid_);
}

void TfrmGridOptionsPage::LoadFromOptions() {
    grid_->Load();
}

void TfrmGridOptionsPage::SaveToOptions() {
    grid_->Save();
}

TfrmOptions::TfrmOptions(QWidget* parent)
    : TfrmBase(parent), categories_(NewControl<QTreeWidget>("tlCategories", this)), stack_(new QStackedWidget(this)) {
    categories_->setHeaderHidden(true);
    categories_->setRootIsDecorated(false);
    categories_->setItemsExpandable(false);
    categories_->setFixedWidth(fontMetrics().averageCharWidth() * 26);
    QHBoxLayout* row = NewRow(this, 12, kSectionSpacing);
    row->addWidget(categories_);
    row->addWidget(stack_, 1);
    // The position of the node is the position of the page. A node not yet in nodes_ gives -1,
    // which matches no page.
    Connect(categories_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { stack_->setCurrentIndex(int(nodes_.indexOf(node))); });
}

void TfrmOptions::AfterConstruction() {
    CreatePages();
    TfrmBase::AfterConstruction();
}

void TfrmOptions::AddPage(TfrmOptionsPage* page, const QString& caption, const QIcon& image,
                          const TfrmOptionsPage* parentPage) {
    stack_->addWidget(page);
    page->TitleFrame()->SetTitle(caption);
    page->TitleFrame()->SetImage(image);
    page->Initialize();
    // A null or unknown parentPage is found at -1, and the node then goes to the top level. A
    // parent must therefore be added before its children; one added third is at 2 and lends them
    // nodes_[2].
    auto* node = new QTreeWidgetItem(nodes_.value(pages_.indexOf(parentPage), categories_->invisibleRootItem()));
    node->setText(0, caption);
    node->setIcon(0, image);
    node->setExpanded(true);
    pages_.append(page);
    nodes_.append(node);
    // The node must be in nodes_ by now, as the handler looks it up there. Each added page returns
    // the selection to the first one, so a page should be selected after all have been added.
    categories_->setCurrentItem(nodes_.first());
    categories_->setHidden(pages_.size() < 2);
}

TfrmOptionsPage* TfrmOptions::ActivePage() const {
    // Null while there are no pages, as the stack's index is then -1.
    return pages_.value(stack_->currentIndex());
}

bool TfrmOptions::SelectPage(int pageId) {
    const auto page = std::ranges::find(pages_, pageId, &TfrmOptionsPage::PageId);
    if (page == pages_.end()) {
        // An identifier that no page bears opens the first one.
        if (!nodes_.isEmpty())
            categories_->setCurrentItem(nodes_.front());
        return false;
    }
    categories_->setCurrentItem(nodes_[page - pages_.begin()]);
    return true;
}

void TfrmOptions::LoadAllPages() {
    for (TfrmOptionsPage* page : std::as_const(pages_)) {
        page->LoadFromOptions();
        // Control states may depend on the values just loaded, so they are updated after loading.
        page->UpdateControlStates();
    }
}

void TfrmOptions::SaveAllPages() {
    // Pages are saved in the order in which they were added; an exception from one keeps the later
    // ones from being saved.
    std::ranges::for_each(pages_, &TfrmOptionsPage::SaveToOptions);
}

void TfrmOptions::DiscardAllPages() {
    std::ranges::for_each(pages_, &TfrmOptionsPage::DiscardChanges);
}

} // namespace morvane
