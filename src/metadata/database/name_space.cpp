/*
 * Keeps the objects of one schema in a list for each kind and answers for the schema as a whole:
 * its name, its scripts and the triggers and checks of its tables. AfterConstruction settles which
 * lists exist, and a kind without support leaves its pointer null. Triggers and checks belong to
 * the tables, so a refresh loads them there and then gathers them, and the getters read only what
 * was gathered. Where the database does not qualify names by schema, the namespace gives no name
 * and no statement of its own, and the database stands in for it.
 */
#include "metadata/database/name_space.h"

#include "metadata/database/database.h"
#include "metadata/objects/script_text.h"
#include "metadata/routines/routine.h"
#include "metadata/schema/domain.h"
#include "metadata/schema/generator.h"
#include "metadata/schema/plain_kinds.h"
#include "metadata/schema/synonym.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"

namespace morvane {

const TKindFacts& TMetaNameSpace::GetKindFacts() const {
    // Static because the method hands out a reference, which must outlive the call.
    static constexpr TKindFacts kFacts = {&kNameSpaceDisplay, okNameSpace, 11, "SCHEMA", &TMetaNameSpaces::StaticClass};
    return kFacts;
}

// The Supports methods are virtual, and a call from this class's constructor would not reach a
// dialect's overrides. The lists are therefore made here, once the object is complete. Tables are
// the one kind that needs no support test.
void TMetaNameSpace::AfterConstruction() {
    Inherited::AfterConstruction();
    EnsureChildList(tables_);
    EnsureChildList(views_, SupportsViews());
    EnsureChildList(mviews_, SupportsMViews());
    EnsureChildList(procedures_, SupportsProcedures());
    EnsureChildList(functions_, SupportsFunctions());
    EnsureChildList(domains_, SupportsDomains());
    EnsureChildList(aggregates_, SupportsAggregates());
    EnsureChildList(generators_, SupportsGenerators());
    EnsureChildList(sequences_, SupportsSequences());
    EnsureChildList(types_, SupportsTypes());
    EnsureChildList(operators_, SupportsOperators());
    EnsureChildList(udfs_, SupportsUDFs());
    EnsureChildList(synonyms_, SupportsSynonyms());
    EnsureChildList(exceptions_, SupportsExceptions());
    EnsureChildList(rules_, SupportsRules());
    EnsureChildList(systemTriggers_, SupportsSystemTriggers());
}

TMetaTables* TMetaNameSpace::GetTablesRefreshed(bool refresh) {
    if (refresh)
        tables_->RefreshNames();
    return tables_;
}

// A table wins over a view of the same name. The view list may be null, but the table list is used
// without a test.
TMetaFieldContainer* TMetaNameSpace::FindTableOrView(const QString& name) const {
    if (TMetaTable* table = tables_->FindObject(name))
        return table;
    return views_ ? views_->FindObject(name) : nullptr;
}

void TMetaNameSpace::RefreshTableChildren(TNvClassRef childClass, TRefreshFlags flags) {
    tables_->RefreshListsOfItems(childClass, flags);
    // Must follow the refresh of the tables' lists. Without it the counts and indexed getters
    // would go on reading the earlier collection.
    CollectGrandChildren();
}

// Counts what the last refresh gathered and loads nothing itself. Where no such list exists, the
// count is 0.
int TMetaNameSpace::CountTableChildren(TNvClassRef childClass) const {
    const TNvObjectList* list = FindChildList(childClass, true);
    return list ? list->GetCount() : 0;
}

// Gives null while there is no gathered list. The index runs over the triggers of all tables
// together, not those of one table.
TMetaTrigger* TMetaNameSpace::GetTrigger(int index) {
    const TNvObjectList* list = FindChildList(TMetaTrigger::StaticClass(), true);
    return list ? As<TMetaTrigger>(list->GetItem(index)) : nullptr;
}

int TMetaNameSpace::GetTriggerCount() const {
    return CountTableChildren(TMetaTrigger::StaticClass());
}

void TMetaNameSpace::RefreshTriggers() {
    // Loads the children of the triggers along with their names, whereas RefreshChecks leaves that
    // choice to its caller.
    RefreshTableChildren(TMetaTrigger::StaticClass(), rfNames | rfChildren);
}

TMetaCheck* TMetaNameSpace::GetCheck(int index) {
    const TNvObjectList* list = FindChildList(TMetaCheck::StaticClass(), true);
    return list ? As<TMetaCheck>(list->GetItem(index)) : nullptr;
}

int TMetaNameSpace::GetCheckCount() const {
    return CountTableChildren(TMetaCheck::StaticClass());
}

void TMetaNameSpace::RefreshChecks(TRefreshFlags flags) {
    RefreshTableChildren(TMetaCheck::StaticClass(), flags);
}

bool TMetaNameSpace::QualifiesNames() const {
    return GetDatabase() && GetDatabase()->QualifyByNameSpace();
}

bool TMetaNameSpace::IsObject() const {
    return GetDatabase() && GetDatabase()->NameSpacesAreObjects();
}

QString TMetaNameSpace::GetFullName(int /*mode*/, bool /*force*/) const {
    return QualifiesNames() ? GetName() : QString();
}

// A hidden namespace shows the database's text, since the user sees its contents as the database's
// own.
QString TMetaNameSpace::GetDescriptionText(int kind) const {
    return GetDatabase() && !QualifiesNames() ? GetDatabase()->GetDescriptionText(kind)
                                              : Inherited::GetDescriptionText(kind);
}

bool TMetaNameSpace::IsAlwaysShown() const {
    // The database pointer needs no test here: QualifiesNames is true only when there is a
    // database, and the second half runs only then.
    return !QualifiesNames() || SameText(GetName(), GetDatabase()->GetDefaultSchemaName());
}

// Two conditions must hold: schemas qualify names, and the database treats them as objects in
// their own right. Otherwise there is nothing to create and the script is empty.
QString TMetaNameSpace::GenerateScript() const {
    if (!QualifiesNames() || !IsObject())
        return {};
    return Terminated(Format("CREATE SCHEMA %s%s", GetDisplayNameFor(npPlain),
                             Prefixed(" AUTHORIZATION ", QuoteName(GetOwnerName().trimmed()))));
}

// Puts the schema's own script first, then that of each child list in list order, so the schema
// exists before the statements that fill it.
QString TMetaNameSpace::GetCreateScript() const {
    QStringList pieces = {Inherited::GetCreateScript()};
    for (const TMetaObjectList* list : GetChildMetaLists())
        pieces << list->GetCreateScript();
    return JoinParagraphs(pieces);
}

// Pairs the lists by their class and not by position, because a namespace of another dialect may
// have different kinds. A source that is not a namespace passes on only what the base class
// copies.
void TMetaNameSpace::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaNameSpace*>(&source)) {
        for (TNvObjectList* list : GetChildLists())
            AssignList(list, other->FindChildListOfListClass(list->ClassType()));
    }
}

bool TMetaNameSpaces::IsBrowsable() const {
    return GetDatabase() && GetDatabase()->QualifyByNameSpace();
}

int TMetaNameSpaces::CompareItems(const TNvObject& first, const TNvObject& second) const {
    const QString defaultName = GetDatabase() ? GetDatabase()->GetDefaultSchemaName() : QString();
    // Subtracting the two truth values gives the order. If only the first is the default, 0 - 1 =
    // -1 puts it ahead; if only the second is, 1 - 0 = 1 puts the first behind. A result of 0
    // leaves the order to the base class.
    const int rank = SameText(second.GetName(), defaultName) - SameText(first.GetName(), defaultName);
    return rank != 0 ? rank : Inherited::CompareItems(first, second);
}

TNvObject* SkipHiddenNameSpace(TNvObject* owner) {
    const auto* nameSpace = dynamic_cast<const TMetaNameSpace*>(owner);
    // A null owner comes back as null, because the cast of a null pointer is null. A namespace
    // without a database is also returned as it is.
    return nameSpace && nameSpace->GetDatabase() && !nameSpace->QualifiesNames() ? nameSpace->GetDatabase() : owner;
}

} // namespace morvane
