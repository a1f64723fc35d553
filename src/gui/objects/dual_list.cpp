/*
 * Moves rows between a list of available items and an ordered list of chosen ones, by buttons,
 * double clicks or dragging. SetLists stores the two object lists, UpdateItems copies their
 * objects into rows, and from then on the user changes only rows. ApplySelection writes the chosen
 * rows back, either as new objects of the selected list or as marks on the source objects, and
 * IsChanged compares the rows with what is stored. Descendants shape the mapping between objects
 * and rows through virtual methods.
 */
#include "gui/objects/dual_list.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "gui/frames/titles.h"
#include "gui/manager/list_dialogs.h"
#include "metadata/framework/nv_object_list.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QDropEvent>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace morvane {
namespace {

constexpr int kFieldsImage = 39;

QWidget* Titled(const QString& title, QWidget* list) {
    auto* frame = new TfrmTitled(title, ObjectImage(kFieldsImage));
    frame->Client()->addWidget(list);
    return frame;
}

/// Takes drops from the other list only, and leaves the moving to the frame.
template <class TList>
class TDropTarget : public TList {
public:
    // Must be set before any drag: a drag from another program has a null source, which would
    // match a null Other.
    const QWidget* Other = nullptr;
    std::function<void()> OnDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { event->setAccepted(event->source() == Other); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->setAccepted(event->source() == Other); }
    void dropEvent(QDropEvent* event) override {
        // Reporting the drop as ignored keeps the source view from deleting its highlighted rows,
        // as Qt's item views do after a move. The handler moves the rows itself, and it is posted
        // so that the drag can end before rows are deleted.
        event->setDropAction(Qt::IgnoreAction);
        Post(this, OnDrop);
    }
};

template <class TList>
void PrepareSide(TList& list, const QString& name) {
    list.setObjectName(name);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setDragDropMode(QAbstractItemView::DragDrop);
    list.setDropIndicatorShown(false);
}

/// All items of a list, or the highlighted ones, in the order of the list.
template <class TItem>
QList<TItem*> ItemsOf(int count, const std::function<TItem*(int index)>& at, bool all) {
    // The items are gathered before the caller touches any of them, so AddItems and RemoveItems
    // can delete items as they loop without upsetting the indexes.
    QList<TItem*> items;
    for (int index = 0; index < count; ++index) {
        if (all || at(index)->isSelected())
            items.append(at(index));
    }
    return items;
}

} // namespace

/// The columns that may be chosen, with what a descendant tells of each, such as its data type.
class TfrmDualList::TAvailable : public TDropTarget<QTreeWidget> {
public:
    TAvailable() {
        PrepareSide(*this, "tlItems");
        setRootIsDecorated(false);
        setHeaderLabels({LookupLangString("langName", "Name")});
        setHeaderHidden(true);
    }

    static TRow RowOf(const QTreeWidgetItem& item) { return item.data(0, Qt::UserRole).value<TRow>(); }

    // Column 0 is the name, so the column of a key is its place in keys_ plus one: the first key
    // makes two columns and puts its caption at 1. Rows appended earlier are not filled in for the
    // new column.
    void AddColumn(const QString& key, const QString& caption) {
        keys_.append(key);
        setColumnCount(int(keys_.size()) + 1);
        headerItem()->setText(int(keys_.size()), caption);
        setHeaderHidden(false);
    }

    void Append(const TRow& row) {
        auto* item = new QTreeWidgetItem(this, {row.Name});
        item->setIcon(0, ObjectImage(row.ImageIndex));
        // The whole row travels with the item, so moving it to the other side and back loses
        // neither its image nor its extra values.
        item->setData(0, Qt::UserRole, QVariant::fromValue(row));
        for (qsizetype index = 0; index < keys_.size(); ++index)
            item->setText(int(index) + 1, row.Values.value(keys_[index]).toString());
    }

    QList<QTreeWidgetItem*> Items(bool all) const {
        return ItemsOf<QTreeWidgetItem>(
            topLevelItemCount(), [this](int index) { return topLevelItem(index); }, all);
    }

private:
    QStringList keys_;
};

/// The chosen items, in their order.
class TfrmDualList::TChosen : public TDropTarget<QListWidget> {
public:
    TChosen() { PrepareSide(*this, "tvItems"); }

    static TRow RowOf(const QListWidgetItem& item) { return item.data(Qt::UserRole).value<TRow>(); }

    static void Fill(QListWidgetItem& item, const TRow& row) {
        item.setText(row.Name);
        item.setIcon(ObjectImage(row.ImageIndex));
        item.setData(Qt::UserRole, QVariant::fromValue(row));
    }

    // The item joins the list through its constructor, and the list then owns it.
    void Append(const TRow& row) { Fill(*new QListWidgetItem(this), row); }

    QList<QListWidgetItem*> Items(bool all) const {
        return ItemsOf<QListWidgetItem>(
            count(), [this](int index) { return item(index); }, all);
    }
};

TfrmDualList::TfrmDualList(QWidget* parent)
    : TfrmBase(parent), available_(new TAvailable), chosen_(new TChosen),
      close_(FrameActions().Add({"aHide", LookupLangString("langCloseWindow", "&Close window")})) {
    // Each side knows the other as its sole drag source. The handlers seem crossed but follow the
    // target: a drop on the available side removes from the chosen ones, and a drop on the chosen
    // side adds to them.
    available_->Other = chosen_;
    chosen_->Other = available_;
    available_->OnDrop = [this] { RemoveItems(false); };
    chosen_->OnDrop = [this] { AddItems(false); };
    Connect(available_, &QTreeWidget::itemDoubleClicked, this, [this] { AddItems(false); });
    Connect(chosen_, &QListWidget::currentRowChanged, this, [this] { CurrentRowChanged(); });
    // A virtual row has no place on the available side, so a descendant may decide what a double
    // click on it does; by default it is deleted.
    Connect(chosen_, &QListWidget::itemDoubleClicked, this,
            [this] { IsCurrentRowVirtual() ? VirtualRowDblClick() : RemoveItems(false); });

    const auto canAdd = [this] { return addingAllowed_; };
    QHBoxLayout* row = NewRow();
    row->addWidget(Titled(LookupLangString("langAvailableFields", "Available fields"), available_), 1);
    row->addLayout(
        NewButtons({{"bAllToRight", "Add All", [this] { AddItems(true); }, canAdd, ThemeIcon("go-last")},
                    {"bToRight", "Add Selected", [this] { AddItems(false); }, canAdd, ThemeIcon("go-next")},
                    {"bToLeft", "Remove Selected", [this] { RemoveItems(false); },
                     [this] { return !IsCurrentRowVirtual(); }, ThemeIcon("go-previous")},
                    {"bAllToLeft", "Remove All", [this] { RemoveItems(true); }, {}, ThemeIcon("go-first")}}));
    row->addWidget(Titled(LookupLangString("langSelectedFields", "Selected fields"), chosen_), 1);
    row->addLayout(
        NewButtons({{"bFieldUp", "Move Up", [this] { MoveCurrentItem(*chosen_, -1); }, {}, ThemeIcon("go-up")},
                    {"bFieldDown", "Move Down", [this] { MoveCurrentItem(*chosen_, +1); }, {}, ThemeIcon("go-down")}}));
    QVBoxLayout* column = NewColumn(this);
    column->addLayout(row, 1);
    close_->setVisible(false);
    column->addWidget(NewActionButton(close_, this), 0, Qt::AlignRight);
}

QLayout* TfrmDualList::NewButtons(std::initializer_list<TActionInfo> commands) {
    QVBoxLayout* column = NewColumn(nullptr, 0, 4);
    column->setAlignment(Qt::AlignVCenter);
    for (const TActionInfo& command : commands) {
        auto* button = NewControl<QToolButton>(command.Name);
        button->setDefaultAction(FrameActions().Add(command));
        column->addWidget(button);
    }
    return column;
}

void TfrmDualList::SetListCaptions(const QString& available, const QString& selected) {
    // The title frame is not the direct parent, since Titled puts the list into the frame's client
    // area. The climb therefore goes up until it meets the first titled frame.
    for (const auto& [list, caption] : {std::pair<QWidget*, QString>{available_, available}, {chosen_, selected}}) {
        for (QWidget* parent = list->parentWidget(); parent; parent = parent->parentWidget()) {
            if (auto* titled = qobject_cast<TfrmTitled*>(parent)) {
                titled->TitleFrame()->SetTitle(caption);
                break;
            }
        }
    }
}

void TfrmDualList::SetOnClose(std::function<void()> handler) {
    // The handler is tested before it is moved from; afterwards its state would say nothing. An
    // empty handler hides the button again.
    close_->setVisible(bool(handler));
    close_->OnExecute = std::move(handler);
}

void TfrmDualList::SetLists(TNvObjectList* source, TNvObjectList* selected) {
    source_ = source;
    selected_ = selected;
    ListsAssigned();
}

QString TfrmDualList::GetDisplayName(const TNvObject& object) const {
    return object.GetName();
}

TfrmDualList::TRow TfrmDualList::RowFromSourceObject(const TNvObject& object) const {
    return {object.GetName(), object.GetImageIndex()};
}

TfrmDualList::TRow TfrmDualList::RowFromSelectedObject(const TNvObject& object) const {
    return {GetDisplayName(object), object.GetImageIndex(), IsVirtualObject(object)};
}

void TfrmDualList::StoreRowToObject(const TRow& row, TNvObject& object) const {
    object.SetName(row.Name);
}

bool TfrmDualList::RowMatchesObject(const TRow& row, const TNvObject& object) const {
    return GetDisplayName(object) == row.Name;
}

// Refills both sides from the object lists and so discards choices not yet applied. With a
// selected list, its objects become the chosen rows and their display names are kept off the
// available side. Without one, the marked source objects are the chosen ones. Without a source
// nothing is touched.
void TfrmDualList::UpdateItems() {
    if (!source_)
        return;
    available_->clear();
    chosen_->clear();
    QSet<QString> chosenNames;
    for (const TNvObject* object : selected_ ? selected_->Items() : std::vector<TNvObject*>()) {
        chosen_->Append(RowFromSelectedObject(*object));
        chosenNames.insert(GetDisplayName(*object));
        Fire(OnItemAdded);
    }
    for (const TNvObject* object : source_->Items()) {
        if (!selected_ && object->IsMarked())
            chosen_->Append(RowFromSourceObject(*object));
        else if (!chosenNames.contains(object->GetName()))
            available_->Append(RowFromSourceObject(*object));
    }
}

// Moves rows to the end of the chosen side in the order of the available list. A row that OnCanAdd
// refuses stays where it is while the rest go on.
void TfrmDualList::AddItems(bool all) {
    for (QTreeWidgetItem* item : available_->Items(all)) {
        const TRow row = TAvailable::RowOf(*item);
        if (!addingAllowed_ || (OnCanAdd && !OnCanAdd(row)))
            continue;
        // The row was copied out above, as deleting the item also destroys the data it holds.
        delete item;
        chosen_->Append(row);
        Fire(OnItemAdded);
    }
}

// Puts rows back at the end of the available side, not where they once stood. Virtual rows are
// passed over, even by Remove All, because their names do not come from the source;
// DeleteCurrentRow takes those away.
void TfrmDualList::RemoveItems(bool all) {
    for (QListWidgetItem* item : chosen_->Items(all)) {
        const TRow row = TChosen::RowOf(*item);
        if (row.IsVirtual)
            continue;
        delete item;
        available_->Append(row);
        Fire(OnItemRemoved);
    }
}

bool TfrmDualList::IsCurrentRowVirtual() const {
    return chosen_->currentItem() && TChosen::RowOf(*chosen_->currentItem()).IsVirtual;
}

void TfrmDualList::AddVirtualItem(const QString& name) {
    chosen_->Append({name, GetVirtualImageIndex(name), true});
    // The new row is made the current one, so a RenameCurrentRow or SetCurrentRowValue that
    // follows applies to it.
    chosen_->setCurrentRow(chosen_->count() - 1, QItemSelectionModel::ClearAndSelect);
    Fire(OnItemAdded);
}

// A name that differs only in case counts as the same, so giving "ID" to a row named "id" changes
// nothing.
void TfrmDualList::RenameCurrentRow(const QString& name) {
    QListWidgetItem* item = chosen_->currentItem();
    if (!item || item->text().compare(name, Qt::CaseInsensitive) == 0)
        return;
    TRow row = TChosen::RowOf(*item);
    row.Name = name;
    TChosen::Fill(*item, row);
}

// Deletes the row for good, virtual or not: unlike RemoveItems, it does not return it to the
// available side.
void TfrmDualList::DeleteCurrentRow() {
    if (!chosen_->currentItem())
        return;
    delete chosen_->currentItem();
    Fire(OnItemRemoved);
}

QList<TfrmDualList::TRow> TfrmDualList::SelectedRows() const {
    QList<TRow> rows;
    for (const QListWidgetItem* item : chosen_->Items(true))
        rows.append(TChosen::RowOf(*item));
    return rows;
}

int TfrmDualList::SelectedRowCount() const {
    return chosen_->count();
}

int TfrmDualList::HighlightedRowCount() const {
    return int(chosen_->selectedItems().size());
}

void TfrmDualList::AddAvailableColumn(const QString& key, const QString& caption) {
    available_->AddColumn(key, caption);
}

QString TfrmDualList::GetSelectedItemsText() const {
    QStringList names;
    for (const TRow& row : SelectedRows())
        names.append(GetRowText(row));
    return names.join(", ");
}

std::optional<TfrmDualList::TRow> TfrmDualList::CurrentRow() const {
    const QListWidgetItem* item = chosen_->currentItem();
    return item ? std::optional(TChosen::RowOf(*item)) : std::nullopt;
}

void TfrmDualList::SetCurrentRowValue(const QString& key, const QVariant& value) {
    QListWidgetItem* item = chosen_->currentItem();
    if (!item)
        return;
    // The item holds the row as a variant, so it is copied out, changed and stored again; changing
    // the copy alone would have no effect.
    TRow row = TChosen::RowOf(*item);
    row.Values[key] = value;
    TChosen::Fill(*item, row);
}

// Index 1 is just after the row of lists and before the close button. Of two controls added in
// turn, the later one stands above the earlier. The cast relies on the constructor having made a
// vertical layout.
void TfrmDualList::AddBelowLists(QWidget* control) {
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, control);
}

TNvObject* TfrmDualList::GetSelectedOwner() const {
    return selected_ ? selected_->GetOwner() : nullptr;
}

void TfrmDualList::ApplySelection() {
    // The rows are copies taken from the widget, so clearing the selected list does not affect
    // them.
    const QList<TRow> rows = SelectedRows();
    if (selected_) {
        // The selected objects are made anew, so whatever StoreRowToObject does not write is not
        // carried over. A descendant with extra values in its rows has to override it.
        selected_->Clear();
        for (const TRow& row : rows)
            StoreRowToObject(row, *selected_->AddNew());
    } else if (source_) {
        for (TNvObject* object : source_->Items())
            object->SetMarked(std::ranges::find(rows, object->GetName(), &TRow::Name) != rows.end());
    }
}

// Without a selected list order does not count: equal numbers of rows and marks, with each row
// marked, mean no change. With one, rows and objects are compared pairwise, so A, B against B, A
// is a change.
bool TfrmDualList::IsChanged() const {
    const QList<TRow> rows = SelectedRows();
    if (!selected_) {
        const auto isMarked = [this](const TRow& row) {
            const TNvObject* object = source_->FindByName(row.Name);
            return object && object->IsMarked();
        };
        return source_ && (rows.size() != source_->CountMarkedItems() || !std::ranges::all_of(rows, isMarked));
    }
    return !std::ranges::equal(rows, selected_->Items(), [this](const TRow& row, const TNvObject* object) {
        return RowMatchesObject(row, *object);
    });
}

} // namespace morvane
