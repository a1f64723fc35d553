#include "widgets/extra_dual_list.h"

#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

namespace morvane {
namespace {

constexpr int kObjectRole = Qt::UserRole;

QListWidgetItem* NewItem(const TExtraDualList::TItem& item) {
    auto* node = new QListWidgetItem(item.Image, item.Text);
    node->setData(kObjectRole, item.Object);
    return node;
}

TExtraDualList::TItem ItemOf(const QListWidgetItem& node) {
    return {node.text(), node.icon(), node.data(kObjectRole)};
}

QList<TExtraDualList::TItem> ItemsOf(const QListWidget& list) {
    QList<TExtraDualList::TItem> items;
    for (int row = 0; row < list.count(); ++row)
        items.append(ItemOf(*list.item(row)));
    return items;
}

QListWidget* NewList(const QString& name, QWidget* owner) {
    auto* list = NewControl<QListWidget>(name, owner);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

} // namespace

TExtraDualList::TExtraDualList(QWidget* parent)
    : QWidget(parent), leftCaption_(new QLabel(this)), rightCaption_(new QLabel(this)),
      left_(NewList("lbAvailable", this)), right_(NewList("lbSelected", this)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(leftCaption_, 0, 0);
    grid->addWidget(rightCaption_, 0, 2);
    grid->addWidget(left_, 1, 0);
    grid->addWidget(right_, 1, 2);
    leftCaption_->setBuddy(left_);
    rightCaption_->setBuddy(right_);
    QVBoxLayout* middle = NewColumn();
    QVBoxLayout* side = NewColumn();
    const auto button = [this](QVBoxLayout* column, const QString& name, const char* icon, const QString& hint,
                               std::function<void()> action) {
        auto* created = NewControl<QToolButton>(name, this);
        created->setIcon(ThemeIcon(icon));
        created->setToolTip(hint);
        Connect(created, &QToolButton::clicked, this, [action = std::move(action)] { RunGuarded(action); });
        column->addWidget(created);
        buttons_.append(created);
    };
    middle->addStretch();
    button(middle, "bAllToRight", "go-last", tr("Add All"), [this] { AddAll(); });
    button(middle, "bToRight", "go-next", tr("Add Selected"), [this] { AddSelected(); });
    button(middle, "bToLeft", "go-previous", tr("Remove Selected"), [this] { RemoveSelected(); });
    button(middle, "bAllToLeft", "go-first", tr("Remove All"), [this] { RemoveAll(); });
    middle->addStretch();
    side->addStretch();
    button(side, "bUp", "go-up", tr("Move Up"), [this] { MoveSelected(-1); });
    button(side, "bDown", "go-down", tr("Move Down"), [this] { MoveSelected(1); });
    side->addStretch();
    grid->addLayout(middle, 1, 1);
    grid->addLayout(side, 1, 3);
    Connect(left_, &QListWidget::itemDoubleClicked, this, [this] { RunGuarded([this] { AddSelected(); }); });
    Connect(right_, &QListWidget::itemDoubleClicked, this, [this] { RunGuarded([this] { RemoveSelected(); }); });
    Connect(left_, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    Connect(right_, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    UpdateButtons();
}

void TExtraDualList::SetCaptions(const QString& left, const QString& right) {
    leftCaption_->setText(left);
    rightCaption_->setText(right);
}

void TExtraDualList::SetLeftItems(const QList<TItem>& items) {
    left_->clear();
    for (const TItem& item : items)
        left_->addItem(NewItem(item));
    UpdateButtons();
}

void TExtraDualList::SetRightItems(const QList<TItem>& items) {
    right_->clear();
    for (const TItem& item : items)
        right_->addItem(NewItem(item));
    UpdateButtons();
}

QList<TExtraDualList::TItem> TExtraDualList::LeftItems() const {
    return ItemsOf(*left_);
}

QList<TExtraDualList::TItem> TExtraDualList::RightItems() const {
    return ItemsOf(*right_);
}

void TExtraDualList::AddSelected() {
    Move(left_, false, true);
}

void TExtraDualList::AddAll() {
    Move(left_, true, true);
}

void TExtraDualList::RemoveSelected() {
    Move(right_, false, false);
}

void TExtraDualList::RemoveAll() {
    Move(right_, true, false);
}

void TExtraDualList::Move(QListWidget* from, bool all, bool toRight) {
    QList<QListWidgetItem*> nodes;
    for (int row = 0; row < from->count(); ++row) {
        if (all || from->item(row)->isSelected())
            nodes.append(from->item(row));
    }
    for (QListWidgetItem* node : nodes) {
        TItem item = ItemOf(*node);
        bool keep = true;
        if (toRight && OnAddItem)
            OnAddItem(item.Text);
        if (!toRight && OnRemoveItem)
            OnRemoveItem(item.Text, keep);
        if (item.Text.isEmpty())
            continue;
        delete node;
        if (toRight) {
            right_->addItem(NewItem(item));
            Fire(OnItemAdded, item);
        } else {
            if (keep)
                left_->addItem(NewItem(item));
            Fire(OnItemRemoved, item);
        }
    }
    UpdateButtons();
}

void TExtraDualList::MoveSelected(int step) {
    const int row = right_->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= right_->count())
        return;
    QListWidgetItem* node = right_->takeItem(row);
    right_->insertItem(target, node);
    right_->setCurrentItem(node);
}

void TExtraDualList::UpdateButtons() {
    const bool anyLeft = left_->count() > 0, anyRight = right_->count() > 0;
    const bool leftChosen = !left_->selectedItems().isEmpty(), rightChosen = !right_->selectedItems().isEmpty();
    const bool enabled[] = {anyLeft, leftChosen, rightChosen, anyRight, rightChosen, rightChosen};
    for (int index = 0; index < buttons_.size(); ++index)
        buttons_[index]->setEnabled(enabled[index]);
}

} // namespace morvane
