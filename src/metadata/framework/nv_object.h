/// A named node of the object tree: it has an owner, sits in a list and has child lists. It knows no database.
#pragma once

#include "core/objects/core_object.h"
#include "metadata/framework/display_properties.h"
#include "metadata/framework/handler_list.h"
#include "metadata/framework/nv_class.h"

#include <QStringList>

#include <optional>

namespace morvane {

class TNvLinkList;
class TUnionList;
struct TNvObjectKeeper;

/// The texts that GetActionCaption and GetDescriptionText give. The "Blank" ones leave out the object's name.
enum TActionCaption {
    acReorder,
    acCaption,
    acClassCaption,
    acCreate,
    acInsert,
    acEdit,
    acEditBlank,
    acDrop,
    acDropBlank,
    acRename,
    acRenameBlank,
    acProperties,
    acEmpty,
    acEmptyBlank,
    acDuplicate,
    acDuplicateBlank,
    acDescribe,
    acDescribeBlank,
    acEnable,
    acEnableBlank,
    acConfirmDrop = 22,
    acConfirmEmpty
};

/// Whether a name stands alone or follows the names of its owners.
enum TNamePurpose { npPlain, npQualified };

/// Wildcard masks that decide which objects a tree shows.
struct TNameFilter {
    QStringList Include;
    QStringList Exclude;
    /// The kinds that the masks apply to; all of them when empty.
    TNvClassList Classes;
};

/// Separators inside an object path, and between the paths of a list's items.
inline constexpr QChar kPathClassSeparator{6}, kPathLevelSeparator{7}, kPathItemSeparator{13};

/// Make objects with Create<T>(owner) or through their descriptor. Constructors only initialise members; everything
/// else belongs in AfterConstruction.
class TNvObject : public TCoreObject {
public:
    using Inherited = TCoreObject;
    using TCreateArgs = std::tuple<TNvObject*>;

    explicit TNvObject(TNvObject* owner = nullptr);
    ~TNvObject() override;

    static TNvClassRef StaticClass();
    TNvClassRef ClassType() const override { return StaticClass(); }
    void BeforeDestruction() override;
    bool IsDestroying() const { return destroying_; }
    void AddDestroyHandler(const void* subscriber, TNotifyEventList::THandler handler);
    void RemoveDestroyHandlers(const void* subscriber) { destroyHandlers_.Remove(subscriber); }

    // Class operations: they depend on the class alone and may be asked of its prototype.
    virtual const TNvDisplayProperties& GetDisplayProperties() const { return kPlainObjectDisplay; }
    QString GetClassCaption() const;
    virtual QString GetClassLocalizedCaption() const;
    int GetClassImageIndex(int state = disNormal) const { return GetDisplayProperties().Images.at(state); }
    bool PrefersAddNewCaption() const { return GetDisplayProperties().PrefersAddNewCaption; }
    virtual QString GetActionCaption(int kind) const;
    /// The class of the lists that hold this kind.
    virtual TNvClassRef GetKindListClass() const { return nullptr; }
    /// Fields, indexes, foreign keys and parameters, on which lists act one at a time.
    virtual bool IsSubObject() const { return false; }

    // Names
    virtual QString GetName() const { return name_; }
    virtual void SetName(const QString& name);
    virtual bool IsSameName(const QString& name) const;
    virtual bool AllowsEmptyName() const { return false; }
    /// The names to choose from, for a kind whose names are not free.
    virtual QStringList GetNameSuggestions() const { return {}; }
    virtual void AssignDefaultName();
    /// Keeps the name as far as the list allows; across the kind means among the siblings of the owner too.
    void MakeNameUnique(bool acrossKind = false);
    /// Fires after every rename.
    TMultiNotifier& GetObservers() { return observers_; }
    virtual QString GetFullName(int mode = npPlain, bool force = false) const;
    virtual QString GetQualifiedName(int mode = npPlain, bool force = false) const { return GetFullName(mode, force); }
    virtual QString GetShortFullName() const { return GetFullName(); }
    virtual QString GetDisplayName() const { return GetName(); }
    /// The name as statements write it.
    virtual QString GetDisplayNameFor(int /*purpose*/) const { return GetName(); }

    // Texts and looks
    virtual QString GetDescriptionText(int kind) const;
    QString GetDescription() const { return GetDescriptionText(acCaption); }
    virtual QString GetPropertiesText() const;
    virtual std::optional<QString> GetPropertyValue(const QString& property, bool forDisplay) const;
    virtual int GetImageIndex() const { return GetClassImageIndex(); }
    virtual int GetListImageIndex() const;
    virtual TColor GetTextColor() const { return GetDisplayProperties().TextColor; }
    virtual TNvFontStyle GetFontStyle() const { return {}; }
    /// False for an object that a tree may hide while it is empty.
    virtual bool IsAlwaysShown() const { return true; }

    // The place in the tree
    virtual TNvObject* GetOwner() const;
    void SetOwner(TNvObject* owner);
    virtual TNvObject* GetRawOwner() const { return owner_; }
    void SetOwnerFollowsList(bool follows);
    virtual TNvObjectList* GetOwnerList() const { return ownerList_; }
    virtual TNvObject* GetParentItem() const;
    bool OwnerInheritsFrom(TNvClassRef ownerClass) const;
    bool OwnerListInheritsFrom(TNvClassRef listClass) const;
    /// This object or the nearest owner that is a T.
    template <class T>
    T* FindOwnerOfClass() const {
        for (auto* object = const_cast<TNvObject*>(this); object; object = object->GetOwner()) {
            if (auto* found = dynamic_cast<T*>(object))
                return found;
        }
        return nullptr;
    }
    bool IsInside(const TNvObject* object) const;
    virtual bool IsServerLevelObject() const { return false; }
    int GetIndex() const;
    void MoveTo(int index);
    void MoveForward() { MoveTo(GetIndex() + 1); }
    void MoveBack() { MoveTo(GetIndex() - 1); }

    // Child lists. Registering a list does not hand it over; a destroyed list leaves by itself.
    int GetChildListCount() const { return int(childLists_.size()); }
    TNvObjectList* GetChildList(int index) const;
    std::vector<TNvObjectList*> GetChildLists() const { return childLists_; }
    int IndexOfChildList(const TNvObjectList* list) const;
    bool HasChildList(const TNvObjectList* list) const { return IndexOfChildList(list) >= 0; }
    void AddChildList(TNvObjectList* list) { InsertChildList(GetChildListCount(), list); }
    void InsertChildList(int index, TNvObjectList* list);
    void RemoveChildList(TNvObjectList* list);
    void MoveChildList(int from, int to);
    void MoveChildListToEnd(TNvObjectList* list);
    virtual TNvObjectList* FindChildList(TNvClassRef itemClass, bool withUnions = false) const;
    TNvObjectList* FindChildListOfListClass(TNvClassRef listClass, bool withUnions = false) const;
    TNvObject* FindChildByName(const QString& name, TNvClassRef itemClass) const;
    TNvObject* FindChildByDisplayName(const QString& displayName, TNvClassRef itemClass) const;
    TNvObject* FindFirstChildItem(TNvClassRef itemClass, bool withUnions = false, bool onlyEnabled = false) const;
    virtual bool HasChildrenOfClasses(const TNvClassList& classes) const;
    bool HasNoChildItems() const;
    virtual bool IsContainerNode() const { return false; }
    virtual bool IsLeafNode() const { return true; }
    virtual TNvObject* GetChildNode(int index) const;
    TUnionList& GetUnionList() const;
    /// Gathers the child lists of the items of every child list into one union per kind.
    void CollectGrandChildren();

    // Paths, as the clipboard and the saved desktop carry them
    virtual QString GetObjectClassName() const { return ClassName(); }
    virtual QString GetObjectPath(bool onlyMarked = false, bool onlyEnabled = false) const;
    virtual TNvObject* FindByPath(const QString& path) const;
    virtual bool AcceptsClassName(const QString& className) const;

    // Copies
    void Assign(const TPersistent& source) override;
    TOwned<TNvObject> CloneFor(TNvObject* owner) const;
    /// Hands the object to the child list of its kind and answers that list; null when there is none.
    virtual TNvObjectList* InsertObject(TOwned<TNvObject> object, bool makeUnique, int index = -1);
    virtual TNvObject* DuplicateInto(TNvObject& /*target*/, bool /*apply*/) const { return nullptr; }
    virtual void PasteObjects(const TNvLinkList& /*objects*/) {}
    virtual void SaveToKeeper(TNvObjectKeeper& keeper) const;
    virtual void LoadFromKeeper(const TNvObjectKeeper& keeper);
    virtual void RestoreFromKeeper(const TNvObjectKeeper& keeper) { LoadFromKeeper(keeper); }

    // Flags
    virtual bool IsEnabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsMarked() const { return marked_; }
    void SetMarked(bool marked) { marked_ = marked; }
    bool MatchesFilter() const { return matchesFilter_; }
    virtual int ApplyNameFilter(const TNameFilter& filter);
    virtual void ResetNameFilter();
    void AddEditorLock() { ++editorLocks_; }
    void ReleaseEditorLock() { --editorLocks_; }
    bool IsLockedByEditor() const;

    // What the user may do
    virtual bool CanRename() const { return true; }
    virtual bool CanDuplicate() const { return false; }
    virtual bool CanModify() const { return false; }
    virtual bool CanExecute() const { return false; }
    virtual bool CanEmpty() const { return false; }
    virtual bool CanDrop() const { return true; }
    virtual bool CanEdit() const { return true; }
    virtual bool CanShowProperties() const { return true; }
    virtual bool CanEnable() const { return false; }
    /// Whether enough is filled in to create the object.
    virtual bool IsComplete() const { return true; }
    /// False, with a question to put to the user, when creating the object as it stands is unwise.
    virtual bool CheckWarnings(QString& /*message*/) const { return true; }

protected:
    /// Runs before a rename and may change the new name.
    virtual void NormalizeName(QString& /*name*/) {}
    /// Runs after a rename, before the observers are told.
    virtual void NameAssigned() {}
    virtual void OwnerChanging(TNvObject* /*newOwner*/) {}
    virtual void OwnerChanged() {}
    virtual TNvClassRef GetUnionClass() const;

    /// Makes a list that lives as long as this object, and registers it; a position of -1 appends it.
    TNvObjectList* CreateChildList(TNvClassRef listClass, TNvClassRef itemClass, int position = -1);
    /// The same, without registering it.
    TNvObjectList* CreateOwnedList(TNvClassRef listClass, TNvClassRef itemClass);
    void FreeOwnedList(TNvObjectList* list);

private:
    friend class TNvObjectList;

    void Dispose();

    QString name_;
    TNvObject* owner_;
    TNvObjectList* ownerList_ = nullptr;
    std::vector<TNvObjectList*> childLists_;
    std::vector<TOwned<TNvObjectList>> ownedLists_;
    mutable std::unique_ptr<TUnionList> unions_;
    TNotifyEventList destroyHandlers_;
    TMultiNotifier observers_{this};
    int editorLocks_ = 0;
    bool ownerFollowsList_ = false;
    bool destroying_ = false;
    bool enabled_ = true;
    bool matchesFilter_ = true;
    bool marked_ = false;
};

/// The class name of the first object that a path text names; empty when it names none.
QString GetPathClassName(const QString& path);

} // namespace morvane
