/*
 * Lets the user pick one or several objects from a tree grouped by kind, with a name filter above
 * it. Fill pairs each leaf with its object in nodes_, and the filter, the ticks and the choice all
 * work from that list, so group nodes take no part in them. IsChosen settles what counts as
 * picked, and both CanAccept and ChosenObjects rely on it.
 */
#include "gui/objects/select_objects.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "metadata/framework/nv_object_list.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace morvane {
namespace {

// The caption of the owner list is preferred; that of the class serves when there is no list or
// its caption is empty. Objects with equal captions share a group in Fill.
QString KindCaption(const TNvObject& object) {
    const TNvObjectList* list = object.GetOwnerList();
    const QString plural = list ? list->GetClassLocalizedCaption() : QString();
    return plural.isEmpty() ? object.GetClassLocalizedCaption() : plural;
}

} // namespace

TfmSelectObjects::TfmSelectObjects(const std::vector<TNvObject*>& objects, bool multiple, QWidget* owner)
    : TfmOKDialog(owner), multiple_(multiple), filter_(NewControl<QLineEdit>("edFilter", this)),
      tree_(NewControl<QTreeWidget>("tlObjects", this)) {
    setWindowTitle(LookupLangString("langSelectObjects", "Select objects"));
    filter_->setPlaceholderText(LookupLangString("langFilterByName", "Filter by name"));
    filter_->setClearButtonEnabled(true);
    filter_->addAction(ThemeIcon("edit-find"), QLineEdit::LeadingPosition);
    tree_->setHeaderHidden(true);
    tree_->setUniformRowHeights(true);
    Client()->addWidget(filter_);
    Client()->addWidget(tree_, 1);
    if (multiple) {
        AddLeftButton(NewActionButton(BaseActions().Add(
            {"aSelectAll", LookupLangString("langSelectAll", "Select all"), [this] { TickShown(true); }})));
        AddLeftButton(NewActionButton(BaseActions().Add(
            {"aUnselectAll", LookupLangString("langUnselectAll", "Unselect all"), [this] { TickShown(false); }})));
    }
    Fill(objects);
    Connect(filter_, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
    Connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
        // A group has no parent, so a double-click on it does not close the dialog. In multiple
        // mode Choose also ticks the leaf, which is then returned along with those ticked before.
        if (tree_->currentItem()->parent() && Choose(tree_->currentItem()->text(0)))
            SetModalResult(mrOk);
    });
    resize(520, 540);
}

void TfmSelectObjects::Fill(const std::vector<TNvObject*>& objects) {
    QHash<QString, QTreeWidgetItem*> groups;
    for (TNvObject* object : objects) {
        const QString kind = KindCaption(*object);
        // A kind seen for the first time gets a null entry, and assigning through the reference
        // stores the new group for the next object of that kind. Groups therefore appear in the
        // order in which their kinds are first met.
        QTreeWidgetItem*& group = groups[kind];
        if (!group) {
            group = new QTreeWidgetItem(tree_, {kind});
            group->setIcon(0, ThemeIcon("folder"));
        }
        auto* node = new QTreeWidgetItem({object->GetDisplayName()});
        node->setIcon(0, ObjectImage(object->GetImageIndex()));
        if (multiple_)
            node->setCheckState(0, Qt::Unchecked);
        group->addChild(node);
        nodes_.append({node, object});
    }
    tree_->expandAll();
}

void TfmSelectObjects::ApplyFilter() {
    for (const auto& [node, object] : std::as_const(nodes_))
        node->setHidden(!node->text(0).contains(filter_->text().trimmed(), Qt::CaseInsensitive));
}

// Leaves hidden by the filter keep their ticks: with "orders" ticked and the filter set to "cust",
// unselecting all leaves "orders" chosen.
void TfmSelectObjects::TickShown(bool ticked) {
    for (const auto& [node, object] : std::as_const(nodes_)) {
        if (!node->isHidden())
            node->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
}

bool TfmSelectObjects::Choose(const QString& name) {
    const auto found = std::ranges::find(nodes_, name, [](const auto& entry) { return entry.first->text(0); });
    if (found == nodes_.end())
        return false;
    tree_->setCurrentItem(found->first);
    if (multiple_)
        found->first->setCheckState(0, Qt::Checked);
    return true;
}

// In multiple mode the focus does not count, only the tick. In single mode a focused group matches
// no leaf, so nothing is chosen and CanAccept is false.
bool TfmSelectObjects::IsChosen(const QTreeWidgetItem& node) const {
    return multiple_ ? node.checkState(0) == Qt::Checked : &node == tree_->currentItem();
}

// The result follows the order in which the objects were passed in, not the order of the groups or
// of the ticking.
std::vector<TNvObject*> TfmSelectObjects::ChosenObjects() const {
    std::vector<TNvObject*> chosen;
    for (const auto& [node, object] : nodes_) {
        if (IsChosen(*node))
            chosen.push_back(object);
    }
    return chosen;
}

bool TfmSelectObjects::CanAccept() const {
    return std::ranges::any_of(nodes_, [this](const auto& entry) { return IsChosen(*entry.first); });
}

QWidget* TfmSelectObjects::GetInitialFocusControl() const {
    return filter_;
}

QString TfmSelectObjects::GetStorageKey() const {
    return GetWindowsKey();
}

} // namespace morvane
