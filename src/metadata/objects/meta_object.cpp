/*
 * Gives database objects their common behaviour within the tree. Questions about the database or
 * host climb from container to container, and an object outside such a chain gets null, 0 or a
 * default answer. The dialect's say comes in through the class manager, which resolves classes,
 * and through hooks on the database. Some parts are made right after construction, others on first
 * use. Assigning, duplicating and the keeper methods carry an object's state over to another
 * object or a snapshot, and two free functions at the end search definition texts for a name.
 */
#include "metadata/objects/meta_object.h"

#include "core/sql/sql_text.h"
#include "core/storage/storage_item.h"
#include "core/system/version.h"
#include "core/text/strings.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/database/server.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/dialect/dictionary.h"
#include "metadata/framework/keeper.h"
#include "metadata/framework/object_link.h"
#include "metadata/host/host.h"
#include "metadata/loading/dependencies.h"
#include "metadata/objects/meta_union.h"
#include "metadata/objects/visitor.h"
#include "metadata/properties/properties.h"
#include "metadata/security/grant.h"

#include <vector>

namespace morvane {

TMetaObject::TMetaObject(TNvObject* owner) : TNvObject(owner) {}

TMetaObject::~TMetaObject() = default;

void TMetaObject::AfterConstruction() {
    Inherited::AfterConstruction();
    objectProperties_ = CreatePart<TMetaObjectProperties>();
    // The class is asked for here and not in the constructor, where the call would not reach a
    // derived class's override.
    properties_ = GetPropertiesClass()->Create<TCustomMetaObjectProperties>(this);
}

const TKindFacts& TMetaObject::GetKindFacts() const {
    // These are the defaults of TKindFacts: okNone, an empty keyword and no list class, for which
    // GetKindListClass returns null.
    static constexpr TKindFacts kFacts;
    return kFacts;
}

TNvClassRef TMetaObject::ResolveClass(TNvClassRef generic) const {
    return GetDBACoreClassManager().ResolveClass(generic, this);
}

TNvClassRef TMetaObject::GetKindListClass() const {
    const auto listClass = GetKindFacts().ListClass;
    // Resolved for the owner, unlike in ResolveClass, because the list stands in the owner and not
    // in this object.
    return listClass ? GetDBACoreClassManager().ResolveClass(listClass(), GetOwner()) : nullptr;
}

TNvClassRef TMetaObject::GetUnionClass() const {
    return TMetaUnion::StaticClass();
}

TNvClassRef TMetaObject::GetPropertiesClass() const {
    return TCustomMetaObjectProperties::StaticClass();
}

TNvClassList TMetaObject::CollectChildClasses(int serverVersion, const std::function<bool(TNvClassRef)>& accept) const {
    TNvClassList classes;
    AddChildClasses(classes, serverVersion);
    // The list grows while it is walked, so the count is read afresh on each turn. If this object
    // adds tables and a table adds fields, the fields are appended and then visited in their turn.
    for (int index = 0; index < classes.GetCount(); ++index)
        classes.GetItem(index)->Prototype<TMetaObject>().AddChildClasses(classes, serverVersion);
    // Filtering waits until the walk is done, so the children of a rejected class are still
    // collected. It runs backwards because a deletion shifts the entries behind it. Without an
    // accept function nothing is removed.
    for (int index = classes.GetCount() - 1; accept && index >= 0; --index) {
        if (!accept(classes.GetItem(index)))
            classes.Delete(index);
    }
    return classes;
}

TMetaObject* TMetaObject::GetContainerObject() const {
    const TMetaObject* container = GetContainer();
    return container ? container->GetContainerObject() : nullptr;
}

// The climb ends at a container whose class answers for itself; an object without a container gets
// null.
TMetaDatabase* TMetaObject::GetDatabase() const {
    const TMetaObject* container = GetContainer();
    return container ? container->GetDatabase() : nullptr;
}

TMetaServer* TMetaObject::GetServer() const {
    return FindOwnerOfClass<TMetaServer>();
}

THost* TMetaObject::GetHost() const {
    const TMetaObject* container = GetContainer();
    return container ? container->GetHost() : nullptr;
}

bool TMetaObject::IsHostTunneled() const {
    const THost* host = GetHost();
    return host && host->IsHTTPTunneled();
}

int TMetaObject::GetServerVersion() const {
    const THost* host = GetHost();
    return host ? host->GetServerVersionNumber() : 0;
}

bool TMetaObject::IsServerVersionAtLeast(int major, int minor, int release, int build) const {
    // The host is tested too, since the version 0 of a missing host would otherwise pass a minimum
    // of 0.
    return GetHost() && GetServerVersion() >= MakeVersionNumber(major, minor, release, build);
}

TMetaObjectList* TMetaObject::GetOwnerMetaList() const {
    return dynamic_cast<TMetaObjectList*>(GetOwnerList());
}

TMetaObjectList* TMetaObject::GetChildMetaList(int index) const {
    return dynamic_cast<TMetaObjectList*>(GetChildList(index));
}

// Child lists of other types are left out, so positions in the result need not match the indexes
// of GetChildList.
std::vector<TMetaObjectList*> TMetaObject::GetChildMetaLists() const {
    std::vector<TMetaObjectList*> lists;
    for (int index = 0; index < GetChildListCount(); ++index) {
        if (TMetaObjectList* list = GetChildMetaList(index))
            lists.push_back(list);
    }
    return lists;
}

void TMetaObject::ForEachChild(const std::function<void(TMetaObject&)>& action) const {
    for (const TMetaObjectList* list : GetChildMetaLists()) {
        for (TMetaObject* child : list->GetOwnItems())
            action(*child);
    }
}

TMetaObject* TMetaObject::FindChild(const QString& name, TNvClassRef itemClass) const {
    return dynamic_cast<TMetaObject*>(FindChildByName(name, itemClass));
}

// Indexes the objects below this one at any depth, but not this one. A parent is entered before
// its children, and the first object with an identifier keeps it.
QHash<qint64, TMetaObject*> TMetaObject::IndexByObjectId() const {
    QHash<qint64, TMetaObject*> index;
    // A named std::function, so that the lambda can call itself for the children.
    const std::function<void(TMetaObject&)> add = [&](TMetaObject& object) {
        // A membership entry bears the identifier of its group, and must not be taken for it.
        if (object.HasObjectId() && object.IsLoadable() && !index.contains(object.objectId_))
            index.insert(object.objectId_, &object);
        object.ForEachChild(add);
    };
    ForEachChild(add);
    return index;
}

// Gives the object that now bears this one's name in the owner list, which may be another object
// or null. Without an owner list it is this object.
TMetaObject* TMetaObject::FindCurrentInOwnerList(bool refreshList) {
    TMetaObjectList* list = GetOwnerMetaList();
    if (!list)
        return this;
    // Copied before the refresh, which may destroy this object; after it, only the local variables
    // are used.
    const QString name = GetName();
    if (refreshList)
        list->RefreshNames();
    return list->FindObject(name);
}

QStringList TMetaObject::GetChildNames(TNvClassRef itemClass, const TNameRequest& request) {
    TNvObjectList* list = FindChildList(itemClass, true);
    if (auto* metaList = dynamic_cast<TMetaObjectList*>(list))
        return metaList->GetExistingNames(request);
    return list ? list->GetNames(TNameForm::DisplayName, request.ToTest()) : QStringList();
}

void TMetaObject::MoveToContainer(TMetaObject* container) {
    if (!container)
        throw EInvalidContainerError("Container does is not assigned");
    if (container == GetOwner())
        return;
    TNvObjectList* list = container->FindChildList(ClassType());
    if (!list)
        throw EInvalidContainerError("Container does not contain specified subitem list");
    // Asked before the object joins the list, since afterwards the search could find the object
    // itself. The checks that throw also come before SetOwner, so a refused move leaves the object
    // where it was.
    const bool nameTaken = list->FindByName(GetName());
    SetOwner(container);
    list->Add(this);
    if (nameTaken)
        AssignDefaultName();
}

// Creates, keeps or frees an optional child list. The pointer is passed by value, so the caller
// must store the result: after a call with wanted false its old pointer is no longer valid.
TNvObjectList* TMetaObject::EnsureList(TNvObjectList* list, bool wanted, int position, TNvClassRef listClass,
                                       TNvClassRef itemClass) {
    if (!wanted) {
        FreeOwnedList(list);
        return nullptr;
    }
    if (!list)
        list = CreateOwnedList(ResolveClass(listClass), ResolveClass(itemClass));
    // A negative position appends and one that is too large is cut down: with 3 lists, -1 and 5
    // both become 3, while 1 stays 1.
    InsertChildList(position < 0 ? GetChildListCount() : std::min(position, GetChildListCount()), list);
    return list;
}

// A missing source empties the target; a missing target makes the call do nothing.
void TMetaObject::AssignList(TNvObjectList* target, const TNvObjectList* source) {
    if (target && source)
        target->Assign(*source);
    else if (target)
        target->Clear();
}

void TMetaObject::Accept(TMetaObjectVisitor& visitor) {
    visitor.VisitObject(*this);
}

QString TMetaObject::GetQualifierName() const {
    const TMetaDatabase* database = GetDatabase();
    return database && database->QualifyByNameSpace() && GetContainer() ? GetContainer()->GetName() : QString();
}

bool TMetaObject::IsIdentifiedByObjectId() const {
    const TMetaDatabase* database = GetDatabase();
    return database && database->UsesObjectIds(ClassType());
}

bool TMetaObject::IsSystemObject() const {
    const TMetaDatabase* database = GetDatabase();
    // The answer is inherited through the containers: a field of a system table is a system object
    // as well.
    return system_ || (database && database->IsSystemObjectHook(*this)) ||
           (GetContainer() && GetContainer()->IsSystemObject());
}

TCustomObjectProperties* TMetaObject::GetCustomProperties() {
    // Made on first use. If the class manager gives null, the next call asks it again.
    if (!customProperties_)
        customProperties_ = GetDBACoreClassManager().CreateCustomProperties(*this);
    return customProperties_.get();
}

bool TMetaObject::HasObjectPropertiesFlag() const {
    return objectProperties_ && objectProperties_->GetFlag();
}

TPropertySuite& TMetaObject::GetPropertySuite() {
    if (!propertySuite_)
        propertySuite_ = std::make_unique<TPropertySuite>();
    return *propertySuite_;
}

TDependencies& TMetaObject::GetDependencies() {
    if (!dependencies_)
        dependencies_ = std::make_unique<TDependencies>();
    return *dependencies_;
}

TMetaObjectList* TMetaObject::GetUsersList() const {
    const TMetaDatabase* database = GetDatabase();
    return database ? database->GetUsersList() : nullptr;
}

bool TMetaObject::GetClassManagerInfo() const {
    return GetDBACoreClassManager().GetObjectInfo(*this);
}

bool TMetaObject::IsCommentable() const {
    const TMetaDatabase* database = GetDatabase();
    // The hook is asked last, once there is a database and the class manager has confirmed the
    // object.
    return database && GetClassManagerInfo() && database->IsCommentableHook(*this);
}

bool TMetaObject::SupportsCascadeDrop() const {
    const TMetaDatabase* database = GetDatabase();
    return database && !IsServerLevelObject() && database->SupportsCascadeDrop();
}

bool TMetaObject::AllowsObjectAction() const {
    const TMetaDatabase* database = GetDatabase();
    // Without a database the action is allowed, whereas IsCommentable and SupportsCascadeDrop then
    // answer false.
    return !database || database->AllowsObjectActionHook(*this);
}

QString TMetaObject::GetDisplayName() const {
    const TMetaDatabase* database = GetDatabase();
    return database ? database->QualifyName(*this) : GetName();
}

QString TMetaObject::GetDisplayNameFor(int purpose) const {
    const TMetaDatabase* database = GetDatabase();
    // Only npQualified is told apart here; other purposes reach the database as false.
    return database ? database->GetObjectSQLName(*this, purpose == npQualified) : GetName();
}

QString TMetaObject::GetPropertiesText() const {
    QString text = Inherited::GetPropertiesText();
    // The captions belong to the dialect, so an object outside a database shows just the inherited
    // text.
    if (!GetDatabase())
        return text;
    const TDBACoreDictionary& dictionary = GetDBACoreClassManager().GetDictionary();
    if (HasLoadedObjectId())
        AddCaptionedLine(text, dictionary.GetIDCaption(), QString::number(objectId_));
    if (HasOwner())
        AddCaptionedLine(text, dictionary.GetOwnerCaption(), ownerName_);
    if (IsCommentable())
        AddCaptionedLine(text, dictionary.GetCommentCaption(), GetComment());
    return text;
}

TNvObject* TMetaObject::GetRawOwner() const {
    return SkipHiddenNameSpace(Inherited::GetRawOwner());
}

bool TMetaObject::IsServerLevelObject() const {
    return OwnerInheritsFrom(TMetaServer::StaticClass());
}

bool TMetaObject::CanEnable() const {
    // A kind that does not implement ISwitchable cannot be enabled.
    const auto* switchable = dynamic_cast<const ISwitchable*>(this);
    return switchable && switchable->SupportsEnabling();
}

void TMetaObject::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    const auto* other = dynamic_cast<const TMetaObject*>(&source);
    // A source of another type hands over just the inherited part, and assigning an object to
    // itself stops here.
    if (!other || other == this)
        return;
    SetComment(other->comment_);
    SetOwnerName(other->ownerName_);
    // Grants are copied if the source has them; a source without any leaves those of this object
    // as they are.
    if (other->grantsByObject_)
        ResetGrants(grantsByObject_)->Assign(*other->grantsByObject_);
    if (other->grantsByUser_)
        ResetGrants(grantsByUser_)->Assign(*other->grantsByUser_);
    properties_->Assign(*other->properties_);
}

TNvObject* TMetaObject::DuplicateInto(TNvObject& target, bool apply) const {
    // The target must have a list of the same list class as the one that holds this object.
    // Otherwise, or if this object is in no list, nothing is made and the result is null.
    TNvObjectList* list = GetOwnerList() ? target.FindChildListOfListClass(GetOwnerList()->ClassType()) : nullptr;
    if (!list)
        return nullptr;
    TOwned<TMetaObject> clone = As<TMetaObject>(CloneFor(list->GetOwner()));
    // The name is chosen before the clone is added, so the clone does not clash with itself.
    clone->SetName(list->MakeUniqueName(GetName()));
    TMetaObject* copy = list->Add(std::move(clone));
    if (apply)
        copy->ApplyChanges(true);
    return copy;
}

void TMetaObject::PasteObjects(const TNvLinkList& objects) {
    // The refresh removes an object that was dropped meanwhile; the links tell which are left.
    const auto items = objects.Items();
    const std::vector<TNvObjectLink> links(items.begin(), items.end());
    for (const TNvObjectLink& link : links) {
        if (auto* metaObject = dynamic_cast<TMetaObject*>(link.GetObject()))
            metaObject->RefreshWithDefaultFlags();
        // The link is read a second time because the refresh may have cleared it. Passing false
        // asks for copies without applying them to the database.
        if (TNvObject* object = link.GetObject())
            object->DuplicateInto(*this, false);
    }
}

void TMetaObject::SaveToKeeper(TNvObjectKeeper& keeper) const {
    Inherited::SaveToKeeper(keeper);
    // LoadFromKeeper reads these same keys, so a change to one must be made in both methods.
    keeper.Values.insert({{"Comment", comment_}, {"Owner", ownerName_}});
}

void TMetaObject::LoadFromKeeper(const TNvObjectKeeper& keeper) {
    Inherited::LoadFromKeeper(keeper);
    SetComment(keeper.Values["Comment"].toString());
    SetOwnerName(keeper.Values["Owner"].toString());
}

void TMetaObject::RestoreFromKeeper(const TNvObjectKeeper& keeper) {
    // The first setter may replace our own snapshot, and that may be the one being restored.
    Inherited::RestoreFromKeeper(TNvObjectKeeper(keeper));
    CancelModifications();
}

qsizetype FindNameInDefinition(const QString& definition, const QString& name, const TMetaDatabase* database,
                               bool wholeWord) {
    // The delimiters and markers that the search needs come from the database, so without one the
    // name counts as not found.
    if (!database)
        return -1;
    return FindWordInSQL(definition, name, database->GetWordDelimiters(), wholeWord, database->GetSQLMarkers());
}

// For "CREATE VIEW v AS SELECT 1" and the whole word "v", the name stands at 12 and the result is
// "AS SELECT 1", or "v AS SELECT 1" with includeName. A name that is not found gives an empty
// text.
QString GetTextAfterName(const QString& definition, const QString& name, const TMetaDatabase* database, bool wholeWord,
                         bool includeName) {
    const qsizetype position = FindNameInDefinition(definition, name, database, wholeWord);
    if (position < 0)
        return {};
    if (includeName)
        return definition.mid(position);
    // Only a blank is a separator to skip: "AS(SELECT" needs its parenthesis.
    const QString rest = definition.mid(position + name.size());
    // At most one blank is dropped; further ones stay in the result.
    return FirstCharOf(rest).isSpace() ? rest.mid(1) : rest;
}

} // namespace morvane
