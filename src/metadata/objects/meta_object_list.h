/// The database objects of one kind inside a container, read from the catalog.
#pragma once

#include "metadata/objects/refreshable_list.h"

namespace morvane {

/// Which names of existing objects are wanted.
struct TNameRequest {
    TNvObjectList::TItemTest ToTest() const;

    TNameForm Form = TNameForm::Name;
    bool RefreshFirst = false;
    bool EnabledOnly = false;
};

class TMetaObjectList : public TRefreshableList<TNvObjectList>, public IVisitable {
public:
    MORVANE_NV_CLASS(TMetaObjectList, TRefreshableList)

    using TItem = TMetaObject;

    THost* GetHost() const;
    TMetaObject* GetItem(int index) const override { return As<TMetaObject>(Inherited::GetItem(index)); }
    template <class T = TMetaObject>
    std::vector<T*> Items() const {
        return TNvObjectList::Items<T>();
    }
    /// The items, unless the list only shows objects of other lists.
    std::vector<TMetaObject*> GetOwnItems() const { return IsPseudoList() ? std::vector<TMetaObject*>() : Items(); }
    TMetaObject* FindObject(const QString& name) const { return As<TMetaObject>(FindByName(name)); }
    /// An item that is still waiting for its identifier matches too.
    TMetaObject* FindByObjectId(qint64 objectId, bool deep = false) const;
    QStringList GetExistingNames(const TNameRequest& request = {});
    QString GetItemNamesText(bool asInScripts, const QString& separator = ", ") const;
    virtual QString GetListCaption() const { return GetClassLocalizedCaption(); }
    virtual bool IsPseudoList() const { return false; }
    void Accept(TMetaObjectVisitor& visitor) override;

    // Loading
    /// Items that the filter does not cover are left alone.
    void Refresh(TRefreshFlags flags, const TMetadataFilter& filter = {}) override;
    /// One query for each kind below the items, as deep as the flags say; with an item class, for that kind alone.
    void LoadChildrenOfItems(TRefreshFlags flags, TNvClassRef itemClass = nullptr,
                             TNvClassRef secondItemClass = nullptr, const TMetadataFilter& filter = {});
    /// Refreshes the items' lists of one kind together, the way each would refresh itself with those flags.
    void RefreshListsOfItems(TNvClassRef childClass, TRefreshFlags flags, const TMetadataFilter& filter = {});
    virtual bool CanBeRefreshed() const { return !IsOwnerNew() && !IsLockedByEditor(); }
    bool CanRefreshNow() const { return !IsRefreshing() && GetOwnerObject() && CanBeRefreshed(); }
    void ResetLoadedState() override;
    /// How the user interface is to load the list; with rfChildren it is a tab of its owner's editor.
    virtual TRefreshFlags GetRefreshMode() const { return refreshMode_; }
    void SetRefreshMode(TRefreshFlags mode) { refreshMode_ = mode; }
    bool LoadsWithChildren() const { return (GetRefreshMode() & (rfChildren | rfNames)) == rfChildren; }

    // Changes
    bool HasModifiedItems() const;
    bool HasItemWithCode(int code) const { return HasItemWithAnyCode({code}); }
    bool HasItemWithAnyCode(std::initializer_list<int> codes) const;
    void CancelItemModifications();
    void MarkItemsApplied();
    void DeleteDroppedItems();

    // Scripts
    virtual QString GetChangeScript();
    QString GetCreateScript() const { return GetCreateScriptEx(false, false); }
    QString GetCreateScriptEx(bool markedOnly, bool enabledOnly) const;
    /// The items' definitions; an empty separator stands for an empty line.
    QString GetScriptWithSeparator(const QString& separator = {}, bool enabledOnly = false) const;
    /// The items' clauses for the statement of the owner, optionally under a comment with the list's caption.
    QString GetInlineDefinitions(bool withCaption, const QString& separator = ", \r\n  ") const;
    QString GetCommentScripts() const;

    const TNvDisplayProperties& GetDisplayProperties() const override { return kObjectsDisplay; }
    void SetEnabled(bool enabled) override;
    TNvObject* GetRawOwner() const override;
    QString MakeUniqueName(const QString& base, int firstNumber = -1, bool noOwnerPrefix = false) const override;
    /// Creates the object in the database at once.
    TNvObjectList* InsertObject(TOwned<TNvObject> object, bool makeUnique, int index = -1) override;

    /// When set, it loads the rows in place of the catalog.
    std::function<void(TQueryInfoList&)> OnLoad;

protected:
    /// Loads the list's own rows.
    virtual void LoadFromCatalog(TQueryInfoList& query) { RunQuery(query); }
    virtual bool SortsAfterRefresh() const { return false; }
    /// Ordinary objects come before system objects.
    int CompareItems(const TNvObject& first, const TNvObject& second) const override;

private:
    void RunQuery(const TQueryInfoList& query) const;
    void LoadLevelsBelow(const TQueryInfoList& query, TRefreshFlags depths) const;
    TNvClassList GetChildClasses(TNvClassRef objectClass) const;
    QString JoinScripts(const QString& separator, bool enabledOnly,
                        const std::function<QString(TMetaObject&)>& scriptOf) const;

    TRefreshFlags refreshMode_ = rfDetails | rfDialect | rfChildren;
};

/// Gives a list class the type of its items and its looks.
template <class Item, const TNvDisplayProperties& Display, class Base = TMetaObjectList>
class TMetaListOf : public Base {
public:
    using Base::Base;
    using TItem = Item;

    Item* GetItem(int index) const override { return As<Item>(Base::GetItem(index)); }
    template <class T = Item>
    std::vector<T*> Items() const {
        return TNvObjectList::Items<T>();
    }
    Item* FindObject(const QString& name) const { return As<Item>(this->FindByName(name)); }
    Item* AddNew() { return As<Item>(TNvObjectList::AddNew()); }
    Item* AddNew(const QString& name) {
        Item* item = AddNew();
        item->SetName(name);
        return item;
    }
    const TNvDisplayProperties& GetDisplayProperties() const override { return Display; }
};

/// Refreshes a list that may not exist.
void RefreshIfPresent(TMetaObjectList* list, TRefreshFlags flags);

} // namespace morvane
