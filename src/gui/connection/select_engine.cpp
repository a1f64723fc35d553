/*
 * Runs a search for engines and lets the user choose one from a list. Search calls the given
 * function under a progress display, stores the result in engines_ and adds one row per engine in
 * the same order. GetSelectedEngine relies on that order to get from a row back to its engine, so
 * sorting the list would break the link.
 */
#include "gui/connection/select_engine.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "gui/manager/form_manager.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace morvane {
namespace {

constexpr int kServerImage = 24;
// The values are column indexes and must match the order of the header labels and of the texts in
// each row.
enum TColumn { kNameColumn, kAddressColumn, kPortColumn };

void AlignRight(QTreeWidgetItem& row) {
    for (const int column : {kAddressColumn, kPortColumn})
        row.setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

TfmSelectSingleItem::TfmSelectSingleItem(QWidget* owner, const QString& caption, TSearch search)
    : TfmOKDialog(owner), search_(std::move(search)), list_(NewControl<QTreeWidget>("tlEngines", this)) {
    setWindowTitle(caption);
    list_->setHeaderLabels({LookupLangString("langEngineName", "Engine name"),
                            LookupLangString("langAddress", "Address"), LookupLangString("langPort", "Port")});
    AlignRight(*list_->headerItem());
    list_->setRootIsDecorated(false);
    list_->header()->setSectionResizeMode(QHeaderView::Stretch);
    Client()->addWidget(list_);
    AddLeftButton(NewActionButton(BaseActions().Add({"aRefresh",
                                                     LookupLangString("langRefresh", "Refresh"),
                                                     [this] { Search(); },
                                                     {},
                                                     ThemeIcon("view-refresh"),
                                                     Qt::Key_F5})));
    // The signal comes only from a row, so a double click on the empty area does not close the
    // dialog.
    Connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { SetModalResult(mrOk); });
    resize(540, 340);
}

QWidget* TfmSelectSingleItem::GetInitialFocusControl() const {
    return list_;
}

void TfmSelectSingleItem::Search() {
    // The old rows go before the search starts, so none of them can be chosen while it runs;
    // engines_ is replaced only afterwards.
    list_->clear();
    std::vector<TEngineInfo> found;
    GetFormManager().ExecuteWithProgress(list_, LookupLangString("langSearchingForEngines", "Searching for engines"),
                                         [&] { found = search_(); });
    engines_ = std::move(found);
    for (const TEngineInfo& engine : engines_) {
        auto* row = new QTreeWidgetItem(list_, {engine.Name, engine.Address, QString::number(engine.Port)});
        row->setIcon(kNameColumn, ObjectImage(kServerImage));
        AlignRight(*row);
    }
    // The first engine is preselected. With no rows topLevelItem gives null, and nothing becomes
    // current.
    list_->setCurrentItem(list_->topLevelItem(0));
}

std::optional<TEngineInfo> TfmSelectSingleItem::GetSelectedEngine() const {
    // With no selection value(0) gives null, whose index is -1; that must be caught before the
    // cast to size_t.
    const int row = list_->indexOfTopLevelItem(list_->selectedItems().value(0));
    return row < 0 ? std::nullopt : std::optional(engines_[size_t(row)]);
}

} // namespace morvane
