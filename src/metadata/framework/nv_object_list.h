/// An ordered list of objects of one kind, which is itself a node of the tree.
#pragma once

#include "core/objects/reorder.h"
#include "core/objects/update_scope.h"
#include "metadata/framework/nv_object.h"

#include <QMultiHash>

namespace morvane {

/// How BuildNamesText lays out its lines. The defaults give the column list of CREATE TABLE.
struct TNamesLayout {
    bool UseDisplay = true;
    QString Prefix = "  ";
    int MinWidth = -1;
    bool Pad = true;
    QString Separator = ",\r\n";
    QString Middle = "  ";
};

/// Which of an item's names a list hands out.
enum class TNameForm { Name, DisplayName, Script, QualifiedScript };

QString GetNameInForm(const TNvObject& object, TNameForm form);

/// The first of base + number, base01, base02 ... that is not taken. A negative first number tries the base alone.
QString FindUniqueName(const QString& base, int firstNumber, const std::function<bool(const QString&)>& isTaken);

/// The list owns the items handed over as TOwned. It borrows the others and drops them when they are destroyed.
class TNvObjectList : public TNvObject, public IOrderable {
public:
    MORVANE_NV_CLASS(TNvObjectList, TNvObject)

    using TItemTest = std::function<bool(const TNvObject&)>;
    using TComparer = std::function<int(const TNvObject&, const TNvObject&)>;

    ~TNvObjectList() override;
    void BeforeDestruction() override;

    virtual TNvClassRef GetItemClass() const { return itemClass_; }
    void SetItemClass(TNvClassRef itemClass);
    /// Whether the item class descends from the given one.
    bool HoldsKind(TNvClassRef itemClass) const;
    virtual TNvClassRef GetListClass() const { return ClassType(); }

    // Reading
    virtual int GetCount() const { return int(slots_.size()); }
    bool IsEmpty() const { return GetCount() == 0; }
    virtual TNvObject* GetItem(int index) const;
    /// A copy, which stays valid while items come and go.
    template <class T = TNvObject>
    std::vector<T*> Items() const {
        std::vector<T*> items;
        VisitItems([&](TNvObject* item) { items.push_back(As<T>(item)); });
        return items;
    }
    int IndexOf(const TNvObject* item) const;
    int IndexOfName(const QString& name) const { return IndexOf(FindByName(name)); }
    virtual TNvObject* FindByName(const QString& name) const;
    TNvObject* FindByShortName(const QString& name) const;
    TNvObject* FindByDisplayName(const QString& name) const;
    TNvObject* FindItem(const TItemTest& test) const;
    bool AnyItem(const TItemTest& test) const { return FindItem(test); }
    int CountItems(const TItemTest& test) const;
    int CountMarkedItems() const { return CountItems(&TNvObject::IsMarked); }
    TNvObject* GetFirstItem(bool onlyEnabled = false) const;

    // Changing
    template <class T>
    T* Add(TOwned<T> item) {
        return Insert(GetCount(), std::move(item));
    }
    template <class T>
    T* Insert(int index, TOwned<T> item) {
        T* inserted = item.get();
        InsertSlot(index, inserted, std::move(item));
        return inserted;
    }
    /// A list that owns its items takes the item out of its former list; any other borrows it.
    void Add(TNvObject* item) { Insert(GetCount(), item); }
    void Insert(int index, TNvObject* item);
    /// Null without an item class.
    TNvObject* AddNew() { return InsertNew(GetCount()); }
    TNvObject* InsertNew(int index);
    void Remove(TNvObject* item);
    void Delete(int index);
    /// Deletes the items that pass the test, with one report.
    void DeleteIf(const TItemTest& test);
    /// Takes the item out and hands over the list's ownership, if it had any.
    TOwned<TNvObject> Extract(TNvObject* item);
    virtual void Clear();
    void Exchange(int first, int second);
    void Move(int from, int to);
    /// A count of -1 moves everything from the start on.
    void MoveItemsTo(TNvObjectList& target, int start = 0, int count = -1);
    void AssignItem(int index, const TNvObject& source);
    void Sort(const TComparer& compare);
    void SortByDefault();

    // Reports
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    /// Tells the handlers, unless an update is open; a null item stands for the whole list.
    void Changed(TNvObject* item = nullptr);
    void AddListChangeHandler(const void* subscriber, TNvListChangeEventList::THandler handler);
    void RemoveListChangeHandlers(const void* subscriber) { changeHandlers_.Remove(subscriber); }
    void AddItemClassHandler(const void* subscriber, TNotifyEventList::THandler handler);
    void RemoveItemClassHandlers(const void* subscriber) { itemClassHandlers_.Remove(subscriber); }

    // Names
    virtual Qt::CaseSensitivity GetNameSensitivity() const { return Qt::CaseSensitive; }
    int CompareNames(const QString& first, const QString& second) const;
    virtual QString MakeUniqueName(const QString& base, int firstNumber = -1, bool noOwnerPrefix = false) const;
    bool IsNameUnique(const TNvObject& item) const;
    QStringList GetNames(TNameForm form = TNameForm::Name, const TItemTest& filter = {}) const;
    QStringList OrderedNames() const override { return GetNames(); }
    QString GetNamesText() const;
    /// One aligned line for each item that the callback describes.
    QString BuildNamesText(const std::function<std::optional<QString>(TNvObject&)>& describe,
                           const TNamesLayout& layout = {}) const;
    /// The texts of the items, without the empty ones.
    QString JoinItems(const QString& separator, const std::function<QString(TNvObject&)>& textOf) const;
    virtual QString GetNameTemplate(int /*templateIndex*/) const { return "{name}"; }
    /// The name template filled in for each item.
    QString ExpandTemplate(const QString& separator, int templateIndex = 0, bool forDisplay = true) const;

    // Facts
    virtual bool IsBrowsable() const { return true; }
    virtual bool IsUnion() const { return false; }
    virtual bool IncludesInUnion() const { return true; }
    bool IsFilterable() const;
    virtual bool AllowsReorder() const { return false; }
    virtual bool CanReorder() const { return AllowsReorder(); }
    virtual std::unique_ptr<TNvReorderStrategy> CreateReorderStrategy();
    /// Whether the user may add and remove items.
    virtual bool AllowsItemChanges() const { return true; }
    /// The items are created by the statement of their owner, not by their own.
    virtual bool IsPartOfOwnerDefinition() const { return false; }
    int GetItemImageIndex() const { return GetClassImageIndex(disItem); }
    /// The image of the action that creates, edits or drops an item.
    int GetItemActionImageIndex(int state) const;
    QString GetItemActionCaption(int kind) const;

    const TNvDisplayProperties& GetDisplayProperties() const override { return kPlainListDisplay; }
    QString GetActionCaption(int kind) const override;
    QString GetFullName(int = npPlain, bool = false) const override { return GetDescription(); }
    QString GetPropertiesText() const override { return {}; }
    TNvObject* GetParentItem() const override { return GetRawOwner(); }
    bool HasChildrenOfClasses(const TNvClassList& classes) const override;
    bool IsContainerNode() const override { return true; }
    bool IsLeafNode() const override { return false; }
    TNvObject* GetChildNode(int index) const override;
    QString GetObjectPath(bool onlyMarked = false, bool onlyEnabled = false) const override;
    TNvObject* FindByPath(const QString& path) const override;
    bool AcceptsClassName(const QString& className) const override;
    void Assign(const TPersistent& source) override;
    TNvObjectList* InsertObject(TOwned<TNvObject> object, bool makeUnique, int index = -1) override;
    void PasteObjects(const TNvLinkList& objects) override;
    void SaveToKeeper(TNvObjectKeeper& keeper) const override;
    void LoadFromKeeper(const TNvObjectKeeper& keeper) override;
    int ApplyNameFilter(const TNameFilter& filter) override;
    void ResetNameFilter() override;
    bool CanRename() const override { return false; }

protected:
    virtual bool OwnsItems() const { return true; }
    /// Off for items whose name does not go through SetName.
    virtual bool UsesNameIndex() const { return OwnsItems(); }
    /// Unique names begin with the owner's name.
    virtual bool PrefixesNamesWithOwner() const { return false; }
    virtual int CompareItems(const TNvObject& first, const TNvObject& second) const;
    virtual void VisitItems(const std::function<void(TNvObject*)>& visit) const;
    virtual void ItemAdded(TNvObject& /*item*/) {}
    virtual void ItemRemoved(TNvObject& /*item*/) {}

private:
    friend class TNvObject;

    struct TSlot {
        TNvObject* Item;
        TOwned<TNvObject> Ownership;
        TSubscription Destruction;
    };

    struct TNameIndex {
        QString Key(const QString& name) const { return Sensitivity == Qt::CaseSensitive ? name : name.toCaseFolded(); }

        Qt::CaseSensitivity Sensitivity;
        QMultiHash<QString, TNvObject*> Items;
    };

    void InsertSlot(int index, TNvObject* item, TOwned<TNvObject> ownership);
    TOwned<TNvObject> TakeAt(int index);
    TOwned<TNvObject> Release(TSlot slot);
    void ItemRenamed(TNvObject& item, const QString& oldName);
    const TNameIndex& NameIndex() const;
    /// Empties the list for good, without a report.
    void Discard();

    TNvClassRef itemClass_ = nullptr;
    std::vector<TSlot> slots_;
    /// Built by the first lookup in a long list, and kept in step from then on.
    mutable std::unique_ptr<TNameIndex> nameIndex_;
    TNvListChangeEventList changeHandlers_;
    TNotifyEventList itemClassHandlers_;
    int updateCount_ = 0;
};

} // namespace morvane
