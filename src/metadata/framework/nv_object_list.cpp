#include "metadata/framework/nv_object_list.h"

#include "core/errors.h"
#include "core/text/list_template.h"
#include "core/text/strings.h"
#include "metadata/framework/keeper.h"
#include "platform/text/format.h"

#include <algorithm>

namespace morvane {

namespace {

/// Below this count a scan is as fast as a hash, and most lists are that short.
constexpr int kLeastIndexedCount = 16;

void RequireItem(const TNvObject* item) {
    if (!item)
        throw EError("dev.msg: ListItem no assigned !!!");
}

class TNvSimpleReorderStrategy : public TBaseReorderStrategy {
public:
    explicit TNvSimpleReorderStrategy(TNvObjectList& list) : TBaseReorderStrategy(list), objects_(list) {}

protected:
    void ItemMoved(int oldIndex, int newIndex) override { objects_.Move(oldIndex, newIndex); }

private:
    TNvObjectList& objects_;
};

class TNvNullReorderStrategy : public TNvReorderStrategy {
public:
    using TNvReorderStrategy::TNvReorderStrategy;
    void Reorder(const QStringList&) override {}
};

bool PassesMasks(const QString& name, const TNameFilter& filter) {
    const auto matches = [&](const QString& mask) { return MatchesMask(name, mask); };
    return (filter.Include.isEmpty() || std::ranges::any_of(filter.Include, matches)) &&
           std::ranges::none_of(filter.Exclude, matches);
}

} // namespace

QString GetNameInForm(const TNvObject& object, TNameForm form) {
    switch (form) {
    case TNameForm::DisplayName: return object.GetDisplayName();
    case TNameForm::Script: return object.GetDisplayNameFor(npPlain);
    case TNameForm::QualifiedScript: return object.GetDisplayNameFor(npQualified);
    case TNameForm::Name: break;
    }
    return object.GetName();
}

QString FindUniqueName(const QString& base, int firstNumber, const std::function<bool(const QString&)>& isTaken) {
    const auto numbered = [&](int number) { return base + Format("%.2d", number); };
    QString candidate = firstNumber < 0 ? base : numbered(firstNumber);
    for (int number = 1; isTaken(candidate); ++number)
        candidate = numbered(number);
    return candidate;
}

TNvObjectList::~TNvObjectList() {
    Discard();
}

void TNvObjectList::BeforeDestruction() {
    Inherited::BeforeDestruction();
    Discard();
}

void TNvObjectList::Discard() {
    ++updateCount_;
    TNvObjectList::Clear();
}

void TNvObjectList::SetItemClass(TNvClassRef itemClass) {
    if (std::exchange(itemClass_, itemClass) != itemClass)
        itemClassHandlers_.Fire(this);
}

bool TNvObjectList::HoldsKind(TNvClassRef itemClass) const {
    return GetItemClass() && GetItemClass()->InheritsFrom(itemClass);
}

TNvObject* TNvObjectList::GetItem(int index) const {
    CheckListIndex(index, qsizetype(slots_.size()));
    return slots_[index].Item;
}

void TNvObjectList::VisitItems(const std::function<void(TNvObject*)>& visit) const {
    for (const TSlot& slot : slots_)
        visit(slot.Item);
}

int TNvObjectList::IndexOf(const TNvObject* item) const {
    // From the end, where new items are.
    int index = item ? GetCount() - 1 : -1;
    while (index >= 0 && GetItem(index) != item)
        --index;
    return index;
}

const TNvObjectList::TNameIndex& TNvObjectList::NameIndex() const {
    const Qt::CaseSensitivity sensitivity = GetNameSensitivity();
    if (!nameIndex_ || nameIndex_->Sensitivity != sensitivity) {
        nameIndex_ = std::make_unique<TNameIndex>(TNameIndex{sensitivity, {}});
        for (const TSlot& slot : slots_)
            nameIndex_->Items.insert(nameIndex_->Key(slot.Item->name_), slot.Item);
    }
    return *nameIndex_;
}

void TNvObjectList::ItemRenamed(TNvObject& item, const QString& oldName) {
    if (!nameIndex_)
        return;
    nameIndex_->Items.remove(nameIndex_->Key(oldName), &item);
    nameIndex_->Items.insert(nameIndex_->Key(item.name_), &item);
}

TNvObject* TNvObjectList::FindByName(const QString& name) const {
    if (GetCount() >= kLeastIndexedCount && UsesNameIndex()) {
        const TNameIndex& index = NameIndex();
        const QString key = index.Key(name);
        // The index does not know which of several namesakes comes first.
        if (index.Items.count(key) <= 1)
            return index.Items.value(key);
    }
    const Qt::CaseSensitivity sensitivity = GetNameSensitivity();
    return FindItem([&](const TNvObject& item) { return item.GetName().compare(name, sensitivity) == 0; });
}

TNvObject* TNvObjectList::FindByShortName(const QString& name) const {
    return FindItem([&](const TNvObject& item) { return CompareNames(item.GetShortFullName(), name) == 0; });
}

TNvObject* TNvObjectList::FindByDisplayName(const QString& name) const {
    return FindItem([&](const TNvObject& item) { return CompareNames(item.GetDisplayName(), name) == 0; });
}

TNvObject* TNvObjectList::FindItem(const TItemTest& test) const {
    TNvObject* found = nullptr;
    VisitItems([&](TNvObject* item) {
        if (!found && test(*item))
            found = item;
    });
    return found;
}

int TNvObjectList::CountItems(const TItemTest& test) const {
    int count = 0;
    VisitItems([&](const TNvObject* item) { count += test(*item); });
    return count;
}

TNvObject* TNvObjectList::GetFirstItem(bool onlyEnabled) const {
    return FindItem([&](const TNvObject& item) { return !onlyEnabled || item.IsEnabled(); });
}

void TNvObjectList::Insert(int index, TNvObject* item) {
    RequireItem(item);
    CheckListIndex(index, GetCount() + 1);
    if (item->ownerList_ == this)
        return Move(IndexOf(item), std::min(index, GetCount() - 1));
    InsertSlot(index, item, OwnsItems() && item->ownerList_ ? item->ownerList_->Extract(item) : nullptr);
}

void TNvObjectList::InsertSlot(int index, TNvObject* item, TOwned<TNvObject> ownership) {
    RequireItem(item);
    CheckListIndex(index, qsizetype(slots_.size()) + 1);
    if (ownership || OwnsItems())
        item->ownerList_ = this;
    TSubscription destruction;
    if (!ownership)
        destruction = item->GetNotifier().Subscribe([this, item] { Extract(item); });
    slots_.insert(slots_.begin() + index, {item, std::move(ownership), std::move(destruction)});
    if (nameIndex_)
        nameIndex_->Items.insert(nameIndex_->Key(item->name_), item);
    ItemAdded(*item);
    Changed(item);
}

TNvObject* TNvObjectList::InsertNew(int index) {
    return itemClass_ ? Insert(index, itemClass_->Create<TNvObject>(GetOwner())) : nullptr;
}

TOwned<TNvObject> TNvObjectList::Release(TSlot slot) {
    if (nameIndex_)
        nameIndex_->Items.remove(nameIndex_->Key(slot.Item->name_), slot.Item);
    if (slot.Item->ownerList_ == this)
        slot.Item->ownerList_ = nullptr;
    ItemRemoved(*slot.Item);
    return std::move(slot.Ownership);
}

TOwned<TNvObject> TNvObjectList::TakeAt(int index) {
    CheckListIndex(index, qsizetype(slots_.size()));
    TSlot slot = std::move(slots_[index]);
    slots_.erase(slots_.begin() + index);
    return Release(std::move(slot));
}

void TNvObjectList::Remove(TNvObject* item) {
    RequireItem(item);
    if (const int index = IndexOf(item); index >= 0)
        Delete(index);
}

void TNvObjectList::Delete(int index) {
    TakeAt(index);
    Changed();
}

void TNvObjectList::DeleteIf(const TItemTest& test) {
    const auto doomed =
        std::stable_partition(slots_.begin(), slots_.end(), [&](const TSlot& slot) { return !test(*slot.Item); });
    const size_t keptCount = doomed - slots_.begin();
    if (keptCount == slots_.size())
        return;
    TUpdateScope update(*this);
    while (slots_.size() > keptCount)
        TakeAt(int(slots_.size()) - 1);
}

TOwned<TNvObject> TNvObjectList::Extract(TNvObject* item) {
    RequireItem(item);
    const int index = IndexOf(item);
    if (index < 0)
        return nullptr;
    TOwned<TNvObject> ownership = TakeAt(index);
    Changed(item);
    return ownership;
}

void TNvObjectList::Clear() {
    nameIndex_.reset();
    DeleteIf([](const TNvObject&) { return true; });
}

void TNvObjectList::Exchange(int first, int second) {
    CheckListIndex(first, qsizetype(slots_.size()));
    CheckListIndex(second, qsizetype(slots_.size()));
    std::swap(slots_[first], slots_[second]);
    Changed();
}

void TNvObjectList::Move(int from, int to) {
    CheckListIndex(from, qsizetype(slots_.size()));
    CheckListIndex(to, qsizetype(slots_.size()));
    const auto first = slots_.begin() + std::min(from, to), last = slots_.begin() + std::max(from, to) + 1;
    std::rotate(first, from < to ? first + 1 : last - 1, last);
    Changed();
}

void TNvObjectList::MoveItemsTo(TNvObjectList& target, int start, int count) {
    const int end = count < 0 ? GetCount() : start + count;
    if (start < 0 || end > GetCount())
        return;
    TUpdateScope sourceUpdate(*this);
    TUpdateScope targetUpdate(target);
    const int position = target.GetCount();
    for (int index = end - 1; index >= start; --index) {
        TNvObject* item = GetItem(index);
        target.InsertSlot(position, item, TakeAt(index));
    }
}

void TNvObjectList::AssignItem(int index, const TNvObject& source) {
    TNvObject* item = GetItem(index);
    if (!item || item == &source)
        return;
    item->Assign(source);
    Changed(item);
}

void TNvObjectList::Sort(const TComparer& compare) {
    if (!compare || slots_.size() < 2)
        return;
    std::stable_sort(slots_.begin(), slots_.end(),
                     [&](const TSlot& first, const TSlot& second) { return compare(*first.Item, *second.Item) < 0; });
    Changed();
}

void TNvObjectList::SortByDefault() {
    Sort([this](const TNvObject& first, const TNvObject& second) { return CompareItems(first, second); });
}

int TNvObjectList::CompareItems(const TNvObject& first, const TNvObject& second) const {
    return CompareNames(first.GetName(), second.GetName());
}

void TNvObjectList::EndUpdate() {
    updateCount_ = std::max(updateCount_ - 1, 0);
    Changed();
}

void TNvObjectList::Changed(TNvObject* item) {
    if (updateCount_ == 0 && !IsDestroying())
        changeHandlers_.Fire(this, item);
}

void TNvObjectList::AddListChangeHandler(const void* subscriber, TNvListChangeEventList::THandler handler) {
    changeHandlers_.Add(subscriber, std::move(handler));
}

void TNvObjectList::AddItemClassHandler(const void* subscriber, TNotifyEventList::THandler handler) {
    itemClassHandlers_.Add(subscriber, std::move(handler));
}

int TNvObjectList::CompareNames(const QString& first, const QString& second) const {
    return first.compare(second, GetNameSensitivity());
}

QString TNvObjectList::MakeUniqueName(const QString& base, int firstNumber, bool noOwnerPrefix) const {
    QString stem = base.isEmpty() && GetItemClass() ? GetItemActionCaption(acCaption).replace(u' ', u'_') : base;
    if (PrefixesNamesWithOwner() && !noOwnerPrefix && GetOwner())
        stem.prepend(GetOwner()->GetName() + u'_');
    return FindUniqueName(stem, firstNumber, [this](const QString& name) { return FindByName(name) != nullptr; });
}

bool TNvObjectList::IsNameUnique(const TNvObject& item) const {
    const QString name = item.GetName();
    if (name.isEmpty())
        return item.AllowsEmptyName();
    return !AnyItem(
        [&](const TNvObject& other) { return &other != &item && CompareNames(other.GetName(), name) == 0; });
}

QStringList TNvObjectList::GetNames(TNameForm form, const TItemTest& filter) const {
    QStringList names;
    VisitItems([&](const TNvObject* item) {
        if (!filter || filter(*item))
            names << GetNameInForm(*item, form);
    });
    return names;
}

QString TNvObjectList::JoinItems(const QString& separator, const std::function<QString(TNvObject&)>& textOf) const {
    QString text;
    for (TNvObject* item : Items())
        AddWithDelimiter(text, textOf(*item), separator);
    return text;
}

QString TNvObjectList::ExpandTemplate(const QString& separator, int templateIndex, bool forDisplay) const {
    const auto valueOf = [&](int index, const QString& property) {
        return GetItem(index)->GetPropertyValue(property, forDisplay).value_or(QString());
    };
    return TSTParser().Execute(GetNameTemplate(templateIndex), GetCount(), valueOf, separator);
}

bool TNvObjectList::IsFilterable() const {
    return GetItemClass() && GetItemClass()->Prototype().GetDisplayProperties().IsFilterable;
}

std::unique_ptr<TNvReorderStrategy> TNvObjectList::CreateReorderStrategy() {
    if (CanReorder())
        return std::make_unique<TNvSimpleReorderStrategy>(*this);
    return std::make_unique<TNvNullReorderStrategy>(*this);
}

int TNvObjectList::GetItemActionImageIndex(int state) const {
    return GetItemClass() ? GetItemClass()->Prototype().GetClassImageIndex(state) : -1;
}

bool TNvObjectList::HasChildrenOfClasses(const TNvClassList& classes) const {
    return IsBrowsable() && classes.ContainsAncestorOf(GetItemClass());
}

TNvObject* TNvObjectList::GetChildNode(int index) const {
    return index >= 0 && index < GetCount() ? GetItem(index) : nullptr;
}

void TNvObjectList::Assign(const TPersistent& source) {
    if (&source == this)
        return;
    Inherited::Assign(source);
    const auto* other = dynamic_cast<const TNvObjectList*>(&source);
    if (!other)
        return;
    TUpdateScope update(*this);
    Clear();
    for (const TNvObject* item : other->Items()) {
        if (TNvObject* copy = AddNew())
            copy->Assign(*item);
    }
}

TNvObjectList* TNvObjectList::InsertObject(TOwned<TNvObject> object, bool makeUnique, int index) {
    if (makeUnique)
        object->SetName(MakeUniqueName(object->GetName()));
    object->SetOwner(GetOwner());
    Insert(index < 0 || index >= GetCount() ? GetCount() : index, std::move(object));
    return this;
}

void TNvObjectList::PasteObjects(const TNvLinkList& objects) {
    if (TNvObject* owner = GetRawOwner())
        owner->PasteObjects(objects);
}

void TNvObjectList::SaveToKeeper(TNvObjectKeeper& keeper) const {
    Inherited::SaveToKeeper(keeper);
    keeper.Items.clear();
    VisitItems([&](const TNvObject* item) { keeper.Items.push_back(CreateObjectKeeper(*item)); });
}

void TNvObjectList::LoadFromKeeper(const TNvObjectKeeper& keeper) {
    TUpdateScope update(*this);
    Clear();
    for (const TNvObjectKeeper& itemKeeper : keeper.Items) {
        TNvObject* item = AddNew();
        RequireItem(item);
        auto undo = qScopeGuard([&] { Remove(item); });
        item->RestoreFromKeeper(itemKeeper);
        undo.dismiss();
    }
}

int TNvObjectList::ApplyNameFilter(const TNameFilter& filter) {
    const bool filtered =
        IsFilterable() && (filter.Classes.IsEmpty() || filter.Classes.ContainsAncestorOf(GetItemClass()));
    TUpdateScope update(*this);
    int enabledCount = 0;
    for (TNvObject* item : Items()) {
        item->matchesFilter_ = !filtered || !item->IsEnabled() || PassesMasks(item->GetName(), filter);
        if (item->IsEnabled()) {
            ++enabledCount;
            item->ApplyNameFilter(filter);
        }
    }
    return enabledCount;
}

void TNvObjectList::ResetNameFilter() {
    TUpdateScope update(*this);
    for (TNvObject* item : Items())
        item->ResetNameFilter();
}

} // namespace morvane
