#include "gui/objects/dual_list.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "gui/frames/titles.h"
#include "gui/manager/list_dialogs.h"
#include "metadata/framework/nv_object_list.h"
#include "platform/widgets/icons.h"
#include "platform/widgets/layouts.h"

#include <QDropEvent>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace morvane {
namespace {

constexpr int kFieldsImage = 39;

QWidget* Titled(const QString& title, QWidget* list) {
    auto* frame = new TfrmTitled(title, ObjectImage(kFieldsImage));
    frame->Client()->addWidget(list);
    return frame;
}

} // namespace

/// One of the two lists. It takes drops from the other only, and leaves the moving to the frame.
class TfrmDualList::TSide : public QListWidget {
public:
    explicit TSide(const QString& name) {
        setObjectName(name);
        setSelectionMode(ExtendedSelection);
        setDragDropMode(DragDrop);
        setDropIndicatorShown(false);
    }

    static TRow RowOf(const QListWidgetItem& item) { return item.data(Qt::UserRole).value<TRow>(); }

    static void Fill(QListWidgetItem& item, const TRow& row) {
        item.setText(row.Name);
        item.setIcon(ObjectImage(row.ImageIndex));
        item.setData(Qt::UserRole, QVariant::fromValue(row));
    }

    void Append(const TRow& row) { Fill(*new QListWidgetItem(this), row); }

    /// In the order of the list.
    QList<QListWidgetItem*> Items(bool all) const {
        QList<QListWidgetItem*> items;
        for (int index = 0; index < count(); ++index) {
            if (all || item(index)->isSelected())
                items.append(item(index));
        }
        return items;
    }

    const TSide* Other = nullptr;
    std::function<void()> OnDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { event->setAccepted(event->source() == Other); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->setAccepted(event->source() == Other); }
    void dropEvent(QDropEvent* event) override {
        event->setDropAction(Qt::IgnoreAction);
        Post(this, OnDrop);
    }
};

TfrmDualList::TfrmDualList(QWidget* parent)
    : TfrmBase(parent), available_(new TSide("tlItems")), chosen_(new TSide("tvItems")),
      close_(FrameActions().Add({"aHide", LookupLangString("langCloseWindow", "&Close window")})) {
    available_->Other = chosen_;
    chosen_->Other = available_;
    available_->OnDrop = [this] { RemoveItems(false); };
    chosen_->OnDrop = [this] { AddItems(false); };
    Connect(available_, &QListWidget::itemDoubleClicked, this, [this] { AddItems(false); });
    Connect(chosen_, &QListWidget::currentRowChanged, this, [this] { CurrentRowChanged(); });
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

void TfrmDualList::SetOnClose(std::function<void()> handler) {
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

void TfrmDualList::AddItems(bool all) {
    for (QListWidgetItem* item : available_->Items(all)) {
        if (!addingAllowed_ || (OnCanAdd && !OnCanAdd(TSide::RowOf(*item))))
            continue;
        chosen_->addItem(available_->takeItem(available_->row(item)));
        Fire(OnItemAdded);
    }
}

void TfrmDualList::RemoveItems(bool all) {
    for (QListWidgetItem* item : chosen_->Items(all)) {
        if (TSide::RowOf(*item).IsVirtual)
            continue;
        available_->addItem(chosen_->takeItem(chosen_->row(item)));
        Fire(OnItemRemoved);
    }
}

bool TfrmDualList::IsCurrentRowVirtual() const {
    return chosen_->currentItem() && TSide::RowOf(*chosen_->currentItem()).IsVirtual;
}

void TfrmDualList::AddVirtualItem(const QString& name) {
    chosen_->Append({name, GetVirtualImageIndex(name), true});
    chosen_->setCurrentRow(chosen_->count() - 1, QItemSelectionModel::ClearAndSelect);
    Fire(OnItemAdded);
}

void TfrmDualList::RenameCurrentRow(const QString& name) {
    QListWidgetItem* item = chosen_->currentItem();
    if (!item || item->text().compare(name, Qt::CaseInsensitive) == 0)
        return;
    TRow row = TSide::RowOf(*item);
    row.Name = name;
    TSide::Fill(*item, row);
}

void TfrmDualList::DeleteCurrentRow() {
    if (!chosen_->currentItem())
        return;
    delete chosen_->currentItem();
    Fire(OnItemRemoved);
}

QList<TfrmDualList::TRow> TfrmDualList::SelectedRows() const {
    QList<TRow> rows;
    for (const QListWidgetItem* item : chosen_->Items(true))
        rows.append(TSide::RowOf(*item));
    return rows;
}

int TfrmDualList::SelectedRowCount() const {
    return chosen_->count();
}

QString TfrmDualList::GetSelectedItemsText() const {
    QStringList names;
    for (const TRow& row : SelectedRows())
        names.append(GetRowText(row));
    return names.join(", ");
}

std::optional<TfrmDualList::TRow> TfrmDualList::CurrentRow() const {
    const QListWidgetItem* item = chosen_->currentItem();
    return item ? std::optional(TSide::RowOf(*item)) : std::nullopt;
}

void TfrmDualList::SetCurrentRowValue(const QString& key, const QVariant& value) {
    QListWidgetItem* item = chosen_->currentItem();
    if (!item)
        return;
    TRow row = TSide::RowOf(*item);
    row.Values[key] = value;
    TSide::Fill(*item, row);
}

void TfrmDualList::AddBelowLists(QWidget* control) {
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, control);
}

TNvObject* TfrmDualList::GetSelectedOwner() const {
    return selected_ ? selected_->GetOwner() : nullptr;
}

void TfrmDualList::ApplySelection() {
    const QList<TRow> rows = SelectedRows();
    if (selected_) {
        selected_->Clear();
        for (const TRow& row : rows)
            StoreRowToObject(row, *selected_->AddNew());
    } else if (source_) {
        for (TNvObject* object : source_->Items())
            object->SetMarked(std::ranges::find(rows, object->GetName(), &TRow::Name) != rows.end());
    }
}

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
