/*
 * Builds dialogs around list widgets: one shows or closes open windows, one puts names in order,
 * and one picks names between two lists. The first two share a base that lays the list beside a
 * column of buttons, to which each adds its commands. The widgets hold the working state, so
 * results are read from their rows and nothing is recorded along the way.
 */
#include "gui/manager/list_dialogs.h"

#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "gui/common/help.h"
#include "gui/common/menus.h"
#include "gui/forms/child_form.h"
#include "gui/manager/form_manager.h"
#include "widgets/extra_dual_list.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QListWidget>
#include <QPushButton>

namespace morvane {
namespace {

constexpr int kWindowListHelp = 50077;

} // namespace

TfmListDialog::TfmListDialog(QWidget* owner, const QString& caption)
    : TfmOKDialog(owner), list_(new QListWidget(this)), commands_(NewColumn()) {
    setWindowTitle(caption);
    commands_->setAlignment(Qt::AlignTop);
    QHBoxLayout* row = NewRow();
    row->addWidget(list_, 1);
    row->addLayout(commands_);
    Client()->addLayout(row);
    resize(500, 380);
}

void TfmListDialog::AddCommand(const TActionInfo& command) {
    commands_->addWidget(NewActionButton(BaseActions().Add(command), this));
}

QWidget* TfmListDialog::GetInitialFocusControl() const {
    return list_;
}

TfmWindowList::TfmWindowList(TCommonFormManager& manager)
    : TfmListDialog(nullptr, LookupLangString("langWindowList", "Window List")), manager_(manager) {
    SetHelpContext(this, kWindowListHelp);
    // The list is refilled whether or not the window agreed to close, since rows and windows are
    // matched by index alone. The command carries CanAccept as its condition because without a
    // current row the index here would be -1.
    const auto closeWindow = [this] {
        if (TfmChild* window = manager_.Windows()[List().currentRow()]; window->QueryCloseWindow(false))
            window->CloseWindow();
        Fill();
    };
    AddCommand({"aCloseWindow", LookupLangString("langCloseWindow", "&Close window"), closeWindow,
                [this] { return CanAccept(); }, ThemeIcon("tab-close")});
    Connect(&List(), &QListWidget::itemDoubleClicked, this, [this] { SetModalResult(mrOk); });
    Fill();
}

// Adds one row per window in the manager's order, so that a row number is also an index into
// Windows(). Skipping or sorting windows here would make the other methods act on the wrong one.
void TfmWindowList::Fill() {
    List().clear();
    for (const TfmChild* window : manager_.Windows()) {
        const QString text = JoinStrings({window->windowTitle(), window->GetContextName()}, " - ");
        auto* item = new QListWidgetItem(window->windowIcon(), text, &List());
        if (window->IsActiveChild())
            List().setCurrentItem(item);
    }
}

// value() gives null for an index out of range, so an empty list or no current row (-1) answers
// false without a separate check.
bool TfmWindowList::CanAccept() const {
    return manager_.Windows().value(List().currentRow()) != nullptr;
}

void TfmWindowList::FormClose() {
    TfmListDialog::FormClose();
    if (ModalResult() == mrOk && CanAccept())
        manager_.ShowWindow(*manager_.Windows()[List().currentRow()]);
}

TfmReorderItems::TfmReorderItems(QWidget* owner)
    : TfmListDialog(owner, LookupLangString("langReordering", "Reordering")) {
    // Dragging and the two commands both rearrange the widget's own rows, which is why Names() can
    // simply read them from top to bottom.
    List().setDragDropMode(QAbstractItemView::InternalMove);
    AddCommand({"aMoveUp", LookupLangString("langMoveUp", "Move Up"), [this] { MoveCurrentItem(List(), -1); },
                [this] { return CanMoveCurrentItem(List(), -1); }, ThemeIcon("go-up"), Qt::CTRL | Qt::Key_Up});
    AddCommand({"aMoveDown", LookupLangString("langMoveDown", "Move Down"), [this] { MoveCurrentItem(List(), +1); },
                [this] { return CanMoveCurrentItem(List(), +1); }, ThemeIcon("go-down"), Qt::CTRL | Qt::Key_Down});
}

void TfmReorderItems::AddItem(const QString& name, const QIcon& image) {
    List().addItem(new QListWidgetItem(image, name));
    List().setCurrentRow(0);
}

QStringList TfmReorderItems::Names() const {
    QStringList names;
    for (int row = 0; row < List().count(); ++row)
        names.append(List().item(row)->text());
    return names;
}

// item() gives null beyond either end: of three rows the last is row 2, and 2 + 1 finds nothing.
// The current item is tested first because without one currentRow() is -1, and a step of +1 would
// find row 0.
bool CanMoveCurrentItem(const QListWidget& list, int delta) {
    return list.currentItem() && list.item(list.currentRow() + delta);
}

void MoveCurrentItem(QListWidget& list, int delta) {
    if (!CanMoveCurrentItem(list, delta))
        return;
    const int row = list.currentRow();
    // Taking the item out first makes row + delta its final position in both directions: with A,
    // B, C and A moved by +1, B, C remain and A goes in at 1, giving B, A, C. The list gives up
    // the item in takeItem and owns it again after insertItem.
    list.insertItem(row + delta, list.takeItem(row));
    list.setCurrentRow(row + delta, QItemSelectionModel::ClearAndSelect);
}

TfmSelectItems::TfmSelectItems(const QString& caption, const QStringList& available, const QString& availableCaption,
                               const QString& selectedCaption, const QStringList& selected, const QIcon& image,
                               QWidget* owner)
    : TfmOKDialog(owner), lists_(new TExtraDualList(this)) {
    setWindowTitle(caption);
    lists_->setObjectName("lsItems");
    lists_->SetCaptions(availableCaption, selectedCaption);
    // A selected name that is not available lands on neither side. With A, B, C, D available and
    // C, A selected, the left gets B, D; the right gets A, C, which the sort by position turns
    // into C, A.
    QList<TExtraDualList::TItem> left, right;
    for (const QString& name : available)
        (selected.contains(name) ? right : left).append({name, image, {}});
    // The chosen ones keep the order in which they were chosen before.
    std::ranges::sort(right, {}, [&](const TExtraDualList::TItem& item) { return selected.indexOf(item.Text); });
    lists_->SetLeftItems(left);
    lists_->SetRightItems(right);
    Client()->addWidget(lists_, 1);
    resize(560, 420);
}

QStringList TfmSelectItems::SelectedNames() const {
    QStringList names;
    for (const TExtraDualList::TItem& item : lists_->RightItems())
        names << item.Text;
    return names;
}

QWidget* TfmSelectItems::GetInitialFocusControl() const {
    return lists_->LeftList();
}

bool SelectItems(const QString& caption, const QStringList& available, const QString& availableCaption,
                 const QString& selectedCaption, QStringList& selection, const QIcon& image) {
    TfmSelectItems dialog(caption, available, availableCaption, selectedCaption, selection, image);
    if (!dialog.Execute())
        return false;
    // Written only after OK, so a cancel leaves the caller's list as it was.
    selection = dialog.SelectedNames();
    return true;
}

} // namespace morvane
