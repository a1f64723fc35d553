/// The base of every database object: its identity, its pending changes, its scripts, and its way to the catalog.
#pragma once

#include "metadata/framework/object_link.h"
#include "metadata/objects/interfaces.h"
#include "metadata/objects/kind_facts.h"
#include "metadata/objects/modify_list.h"
#include "metadata/security/privileges.h"
#include "platform/errors.h"

#include <QHash>

namespace morvane {

class TCustomMetaObjectProperties;
class TCustomObjectProperties;
class TDependencies;
class TEngQuery;
class THost;
class TMetaGrants;
class TMetaObjectList;
class TMetaObjectProperties;
class TMetaServer;
class TPropertySuite;
class TQueryInfoList;
struct TNameRequest;

class EInvalidContainerError : public EError {
public:
    using EError::EError;
};

class TMetaObject : public TNvObject, public IVisitable, public IRefreshable, public IDatabaseObject {
public:
    MORVANE_NV_CLASS(TMetaObject, TNvObject)

    explicit TMetaObject(TNvObject* owner = nullptr);
    ~TMetaObject() override;
    void AfterConstruction() override;

    // Class operations
    virtual const TKindFacts& GetKindFacts() const;
    const TNvDisplayProperties& GetDisplayProperties() const override { return *GetKindFacts().Display; }
    TNvClassRef GetKindListClass() const override;
    bool IsSubObject() const override { return GetKindFacts().Standing.IsSubObject; }
    virtual int GetObjectKind() const { return GetKindFacts().ObjectKind; }
    virtual int GetStatementKind() const { return GetKindFacts().StatementKind; }
    virtual bool ClassHasOwner() const { return GetKindFacts().Standing.HasOwner; }
    virtual TRefreshFlags GetDefaultRefreshFlags() const { return GetKindFacts().RefreshFlags; }
    /// The flags that load everything the kind's script needs.
    virtual TRefreshFlags GetRefreshFlags() const { return GetDefaultRefreshFlags(); }
    bool RefreshesChildrenByDefault() const { return GetDefaultRefreshFlags() & rfChildren; }
    /// The kinds below this one, which a deep refresh loads with one query each.
    virtual void AddChildClasses(TNvClassList& /*classes*/, int /*serverVersion*/) const {}
    /// The same, with the kinds below those.
    TNvClassList CollectChildClasses(int serverVersion, const std::function<bool(TNvClassRef)>& accept = {}) const;
    /// The catalog columns that identify an object (level 1), its container (2), and so on up to level 4.
    virtual QString GetIdentityNameKeys(int level) const;
    virtual QString GetIdentityOIDKeys(int level) const;
    /// False for entries that their list makes and orders itself, and that rows only mark as granted.
    virtual bool IsLoadable() const { return true; }
    /// Fills the lists of this kind that the query describes. Here the class manager's loader does.
    virtual void LoadObjects(TQueryInfoList& query, TMetaDatabase& database) const;

    // The chain of containers
    TMetaObject* GetContainer() const { return dynamic_cast<TMetaObject*>(GetOwner()); }
    /// The nearest namespace or database.
    virtual TMetaObject* GetContainerObject() const;
    TMetaDatabase* GetDatabase() const override;
    virtual TMetaServer* GetServer() const;
    virtual THost* GetHost() const;
    bool IsHostTunneled() const;
    /// Packed; 0 without a host.
    int GetServerVersion() const;
    bool IsServerVersionAtLeast(int major, int minor = 0, int release = 0, int build = 0) const;
    TMetaObjectList* GetOwnerMetaList() const;
    TMetaObjectList* GetChildMetaList(int index) const;
    std::vector<TMetaObjectList*> GetChildMetaLists() const;
    TMetaObject* FindChild(const QString& name, TNvClassRef itemClass) const;
    /// Searches the whole tree below.
    TMetaObject* FindByObjectId(qint64 objectId) const { return IndexByObjectId().value(objectId); }
    /// Everything below that has an identifier, for a caller with many to look up.
    QHash<qint64, TMetaObject*> IndexByObjectId() const;
    /// The list's item of this name, which may be a successor of this object after the refresh.
    TMetaObject* FindCurrentInOwnerList(bool refreshList);
    virtual QStringList GetChildNames(TNvClassRef itemClass, const TNameRequest& request);
    void MoveToContainer(TMetaObject* container);
    /// Runs for the items of the child lists, but not for those that a list only shows.
    void ForEachChild(const std::function<void(TMetaObject&)>& action) const;
    void Accept(TMetaObjectVisitor& visitor) override;

    // Identity
    /// The name that the database knows, while a rename is pending.
    QString GetOldName() const { return IsRenamed() ? oldName_ : GetName(); }
    QString GetQualifierName() const;
    qint64 GetObjectId() const { return objectId_; }
    void SetObjectId(qint64 objectId) { objectId_ = objectId; }
    virtual bool HasObjectId() const { return objectId_ != 0; }
    virtual bool IsIdentifiedByObjectId() const;
    bool HasLoadedObjectId() const { return HasObjectId() && IsIdentifiedByObjectId(); }
    virtual QString GetComment() const { return comment_; }
    virtual void SetComment(const QString& comment);
    const QString& GetOwnerName() const { return ownerName_; }
    void SetOwnerName(const QString& ownerName);
    virtual bool IsSystemObject() const;
    void SetSystemObject(bool system) { system_ = system; }

    // Property sets
    TMetaObjectProperties* GetObjectProperties() const { return objectProperties_.get(); }
    /// The set that GetPropertiesClass names.
    TCustomMetaObjectProperties* GetProperties() const { return properties_.get(); }
    /// The set that the application hangs on every object.
    TCustomObjectProperties* GetCustomProperties();
    bool HasObjectPropertiesFlag() const;
    TPropertySuite& GetPropertySuite();
    TDependencies& GetDependencies();

    // State
    bool IsNew() const;
    void SetNew(bool isNew) { new_ = isNew; }
    bool IsDropping() const { return dropping_; }
    void SetDropping(bool dropping) { dropping_ = dropping; }
    bool IsApplying() const { return applying_; }
    bool IsApplyingExisting() const { return applying_ && !IsNew(); }
    /// The script being written drops the object and creates it again.
    bool IsBeingRecreated() const { return recreating_; }
    bool IsRenamed() const { return changedKinds_[mkRename] && GetName() != oldName_; }

    // Pending changes. Nothing is recorded for an object that is new or is being loaded, applied or dropped.
    void RecordChange(int kind, const QString& detail = {}, int code = mcDefinition);
    void AddModification(int code) { RecordChange(mkProperty, {}, code); }
    void MarkModified() { AddModification(mcDefinition); }
    /// A statement to run after the generated ones.
    void AddScriptModification(const QString& statement);
    bool IsModificationOf(int code) const { return modifications_.ContainsCode(code); }
    bool IsModificationOfAny(std::initializer_list<int> codes) const;
    TModifyList& GetModifications() { return modifications_; }
    /// The object itself has changes.
    virtual bool IsChanged() const;
    /// The object or anything below it has changes.
    virtual bool IsModified() const;
    virtual void CancelModifications(bool keep = false);
    /// Declares that the object and everything below it stand in the database as they are here.
    void MarkApplied();
    /// Notes the state from which the next change script starts.
    virtual void RememberApplied();
    /// The snapshot of that state, for a kind that UsesKeeper.
    const TNvObjectKeeper* GetKeeper() const { return keeper_.get(); }
    /// Called after a container has marked the object as dropping.
    virtual void AfterMarkDropped(bool /*cascade*/) {}

    // Scripts
    /// The statements that define the object itself.
    virtual QString GenerateScript() const { return {}; }
    /// The object's clause inside the statement of its container.
    virtual QString GetInlineDefinition() const { return {}; }
    virtual QString GetTypeKeyword(int /*purpose*/ = kpScript) const { return GetKindFacts().Keyword; }
    /// Definition, owner and comments.
    virtual QString GetCreateScript() const;
    QString GetCreateScriptWithComments() const;
    virtual QString GetFullCommentScript() const;
    virtual QString GetCommentStatement() const;
    QString GetOwnCommentScript() const { return IsCommentable() ? GetCommentStatement() : QString(); }
    QString GetOwnerScript() const;
    virtual QString GetOwnerChangeScript() const;
    virtual QString GetAlterOwnerStatement() const;
    virtual QString GetDropStatement(bool cascade) const;
    virtual QString GetDropStatementEx(bool cascade) const;
    QString GetDropScript(bool cascade, bool commented, bool variant) const;
    QString GetCascadeClause(bool cascade) const { return cascade && SupportsCascadeDrop() ? " CASCADE" : ""; }
    /// What brings the database from the state of the last refresh to the object's present one.
    virtual QString GetChangeScript();
    virtual QString GetAlterScript();
    virtual QString GetRecreateScript();
    virtual QString GetRenameScript();
    virtual bool MustRecreate() const { return false; }
    virtual bool RecreatesOnRename() const { return false; }
    /// Ends a statement that is not empty with the database's terminator, unless it has it.
    QString Terminated(QString statement) const;
    /// As the database quotes it; unchanged without one.
    QString QuoteName(const QString& name) const;

    // Grants
    /// The privileges that can be granted on the object.
    virtual TPrivilegeSet GetPrivilegeSet() const { return {}; }
    /// The privileges that the object can hold as a grantee.
    virtual TPrivilegeSet GetGrantOptionSet() const { return {}; }
    virtual bool SupportsUserGrants() const { return false; }
    /// Whether this grantee may hold the grant option on the object.
    virtual bool CanHoldGrantOption(const TMetaObject* /*object*/) const { return false; }
    /// False for an object whose grants have no ON clause.
    virtual bool IsNamedInGrants() const { return true; }
    /// These two load the list anew, and give null for an object that has no such grants.
    TMetaGrants* GetGrantsByObject();
    TMetaGrants* GetGrantsByUser();
    QString GetNewGrantsScript();
    QString GetGrantsChangeScript();
    virtual TMetaObjectList* GetUsersList() const;

    // Applying
    /// False when the class manager's handler vetoes. After a failure an existing object is put back as it was.
    virtual bool ApplyChanges(bool refreshAfterwards = true);
    /// True when the object was dropped. A list that owns the object has then destroyed it.
    bool Drop(bool cascade = false);
    void ExecuteScript(const QString& script);

    // Loading
    /// Does nothing for an object that is new or open in an editor. The filter applies to lists only.
    void Refresh(TRefreshFlags flags, const TMetadataFilter& filter = {}) override;
    virtual void RefreshDefault() { Refresh(rfDetails); }
    void RefreshWithDefaultFlags() override { Refresh(GetRefreshFlags()); }
    void RefreshWithKindFlags() override { Refresh(GetDefaultRefreshFlags()); }
    void RefreshChildren() override { RefreshChildLists(rfDetails | rfChildren); }
    void RefreshNamesOfChildren() override { RefreshChildLists(rfNames | rfChildren); }
    /// With an item class, only objects of that kind, at the depth that the flags give.
    virtual void RefreshChildLists(TRefreshFlags flags, TNvClassRef itemClass = nullptr,
                                   TNvClassRef secondItemClass = nullptr, const TMetadataFilter& filter = {});
    void RefreshChildListsOfClasses(const TNvClassList& classes, TRefreshFlags flags,
                                    const TMetadataFilter& filter = {});
    virtual void RefreshUnions();
    /// Collects the unions and notes them as loaded with those flags.
    void MarkUnionsRefreshed(TRefreshFlags flags);
    bool IsLoaded() const override { return loaded_; }
    bool IsFullyLoaded() const override { return detailsLoaded_; }
    bool IsTreeLoaded() const override;
    bool IsRefreshing() const override;
    virtual void ResetLoadedState();
    void LoadFromRow(const TEngQuery& row, TRefreshFlags flags);
    /// Reads the catalog's text of the definition and the comment again, apart from the model, so that pending
    /// changes stay: true when either is no longer what the model last read, or the object is gone. False where the
    /// kind keeps neither, or the model never read them.
    bool IsDefinitionChangedElsewhere() const;
    /// The catalog has no row for the object; the refresh that read it removes it from the tree.
    void MarkNotInCatalog() { notInCatalog_ = true; }
    /// An entry that the next load removes, whatever the catalog says.
    virtual bool IsAuxiliaryObject() const { return false; }
    /// Open in an editor, which a load must not disturb.
    bool IsBeingEdited() const;

    // Facts
    /// Such an object is never new, and cannot be renamed, dropped or copied.
    virtual bool IsRenameLocked() const { return false; }
    virtual bool HasOwner() const { return ClassHasOwner(); }
    virtual bool CanChangeOwner() const { return false; }
    /// Whether the kind can carry a comment at all.
    virtual bool GetClassManagerInfo() const;
    virtual bool IsCommentable() const;
    virtual bool IsStandalone() const { return GetKindFacts().Standing.IsStandalone; }
    virtual bool SupportsCascadeDrop() const;
    virtual bool SupportsSynonyms() const { return true; }
    /// Whether an editor shows the object's dependencies.
    virtual bool AllowsObjectAction() const;
    /// Whether there is a definition to show.
    virtual bool UsesScriptGenerator() const { return !IsRenameLocked(); }
    /// Whether its editor has a page with the statement that creates it.
    virtual bool ShowsSQLPage() const { return !IsRenameLocked(); }
    /// The server keeps it for itself: its editor shows it and takes no edits.
    virtual bool IsShownOnly() const { return false; }
    virtual bool IsCompilable() const { return true; }
    virtual bool CanCompileNow() const { return true; }
    virtual bool SupportsCreationWizard() const { return true; }

    QString GetDisplayName() const override;
    QString GetDisplayNameFor(int purpose) const override;
    QString GetPropertiesText() const override;
    TNvObject* GetRawOwner() const override;
    bool IsServerLevelObject() const override;
    void Assign(const TPersistent& source) override;
    TNvObject* DuplicateInto(TNvObject& target, bool apply) const override;
    void PasteObjects(const TNvLinkList& objects) override;
    void SaveToKeeper(TNvObjectKeeper& keeper) const override;
    void LoadFromKeeper(const TNvObjectKeeper& keeper) override;
    void RestoreFromKeeper(const TNvObjectKeeper& keeper) override;
    bool CanRename() const override { return !IsRenameLocked(); }
    bool CanDuplicate() const override { return !IsRenameLocked(); }
    bool CanModify() const override { return !IsRenameLocked(); }
    bool CanDrop() const override { return !IsRenameLocked(); }
    bool CanEnable() const override;

protected:
    void NormalizeName(QString& name) override;
    TNvClassRef GetUnionClass() const override;
    virtual TNvClassRef GetPropertiesClass() const;
    virtual bool UsesKeeper() const { return false; }

    virtual void RefreshFromLoader(TQueryInfoList& query);
    virtual void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags);
    /// Brings the optional child lists into step, after the row is read.
    virtual void LoadSynonyms();

    /// The statement for one recorded change, other than that of the comment or the owner.
    virtual QString GetModificationScript(const TModifyItem& /*item*/) { return {}; }
    virtual QString GetBeforeRenameScript() const { return {}; }
    virtual QString GetAfterRenameScript() const { return {}; }
    virtual bool IncludesChildChanges() const { return true; }
    virtual bool IncludesChildComments() const { return false; }
    virtual bool RecreateIncludesGrants() const { return true; }
    /// Whether the create script is kept, to bring the object back when a drop-and-create fails half way.
    virtual bool ConservesDefinition() const { return !IsHostTunneled(); }
    virtual void Apply() { ExecuteScript(GetChangeScript()); }
    /// False when there is no statement to run.
    virtual bool ExecuteDrop(bool cascade);

    /// Records the change and stores the value; false when it is the present one.
    template <class T>
    bool ChangeValue(T& member, const std::type_identity_t<T>& value, int code = mcDefinition) {
        if (member == value)
            return false;
        AddModification(code);
        member = value;
        return true;
    }

    /// Makes the dialect's class for the generic class T, owned by this object.
    template <class T>
    TOwned<T> CreatePart() {
        return ResolveClass(T::StaticClass())->template Create<T>(this);
    }

    /// Keeps an optional child list in step with a fact: makes it when wanted, in the dialect's classes for List and
    /// its items, and frees it when not. A position of -1 appends it.
    template <class List>
    void EnsureChildList(List*& list, bool wanted = true, int position = -1) {
        list = static_cast<List*>(EnsureList(list, wanted, position, List::StaticClass(), List::TItem::StaticClass()));
    }
    /// The same, and then loads the names of its items and of their children.
    template <class List>
    void LoadChildList(List*& list, bool wanted = true, int position = -1) {
        EnsureChildList(list, wanted, position);
        if (list)
            list->Refresh(rfNames | rfChildren);
    }
    /// Copies a list that either object may lack; the target is emptied when the source has none.
    static void AssignList(TNvObjectList* target, const TNvObjectList* source);

private:
    TNvClassRef ResolveClass(TNvClassRef generic) const;
    TNvObjectList* EnsureList(TNvObjectList* list, bool wanted, int position, TNvClassRef listClass,
                              TNvClassRef itemClass);
    TMetaGrants* ResetGrants(TMetaGrants*& grants);
    void EndRefresh(TRefreshFlags flags);
    void RemoveIfNotInCatalog();
    QString GetEditScript();
    void DeleteDroppedChildren();
    /// After an owner change the object stands in the schema of its new owner, as it does in the database.
    void FollowOwnerToNameSpace();
    void RestoreAfterFailedApply();
    void ReReadAfterPartialApply();
    /// What makes the object again as it was when a drop-and-create change is refused after the drop.
    QString GetRestoreScript();

    qint64 objectId_ = 0;
    QString comment_;
    QString ownerName_;
    QString oldName_;
    QString oldOwnerName_;
    QString conservedDefinition_;
    /// The catalog's text of the definition as the details were last read; null where the kind keeps none.
    QString storedDefinition_;
    /// The comment as the catalog last gave it; null where no row said.
    QString storedComment_;
    TModifyList modifications_;
    std::bitset<mkLast + 1> changedKinds_;
    int refreshDepth_ = 0;
    bool new_ = true;
    bool applying_ = false;
    bool dropping_ = false;
    /// Set by a read of this object that found no row in the catalog.
    bool notInCatalog_ = false;
    bool recreating_ = false;
    bool system_ = false;
    bool loaded_ = false;
    bool detailsLoaded_ = false;
    TMetaGrants* grantsByObject_ = nullptr;
    TMetaGrants* grantsByUser_ = nullptr;
    TNvObjectList* synonyms_ = nullptr;
    TOwned<TMetaObjectProperties> objectProperties_;
    TOwned<TCustomMetaObjectProperties> properties_;
    TOwned<TCustomObjectProperties> customProperties_;
    std::unique_ptr<TNvObjectKeeper> keeper_;
    std::unique_ptr<TDependencies> dependencies_;
    std::unique_ptr<TPropertySuite> propertySuite_;
};

using TMetaObjectLink = TLinkTo<TMetaObject>;

/// Where the name first stands in the text, outside literals, quoted names and comments; -1 when it does not.
qsizetype FindNameInDefinition(const QString& definition, const QString& name, const TMetaDatabase* database,
                               bool wholeWord);
/// The definition from that name on, or from past it and the one character that follows; empty when it is absent.
QString GetTextAfterName(const QString& definition, const QString& name, const TMetaDatabase* database, bool wholeWord,
                         bool includeName);

} // namespace morvane
