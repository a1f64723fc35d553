/*
 * Lets a synonym answer for the data of the object it names, and finds the synonyms of a given
 * object. Questions about data follow the chain of targets to its end, so a synonym of a synonym
 * behaves like the final object. The reverse list runs no query of its own but filters the
 * synonyms the database has loaded.
 */
#include "metadata/schema/synonym.h"

#include "metadata/database/database.h"

namespace morvane {

const TKindFacts& TMetaCustomSynonym::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kSynonymDisplay, okSynonym, 26, "SYNONYM", &TMetaSynonyms::StaticClass};
    return kFacts;
}

void TMetaCustomSynonym::AfterConstruction() {
    Inherited::AfterConstruction();
    // Every method that reads the target relies on this property, so nothing may ask for the
    // target before this point.
    target_ = GetTargetPropertyClass()->Create<TMetaObjectReferenceProperty>(this);
}

const IDataContainer* TMetaCustomSynonym::GetTargetData() const {
    // Synonyms may name each other in a ring.
    QSet<const TMetaObject*> passed;
    const TMetaObject* target = this;
    while (const auto* synonym = dynamic_cast<const TMetaCustomSynonym*>(target)) {
        // If a names b and b names a, the third step meets a again and the search ends with null.
        // A missing target ends the loop too and also gives null.
        if (passed.contains(synonym))
            return nullptr;
        passed << synonym;
        target = synonym->GetTarget();
    }
    return dynamic_cast<const IDataContainer*>(target);
}

bool TMetaCustomSynonym::AskTarget(bool (IDataContainer::*question)() const) const {
    const IDataContainer* data = GetTargetData();
    // A ring, a missing target or one without data all answer false.
    return data && (data->*question)();
}

QString TMetaCustomSynonym::GetEmptyStatement(bool cascade) const {
    const IDataContainer* data = GetTargetData();
    // Built by the final target, so the statement is about that object and not about the synonym.
    return data ? data->GetEmptyStatement(cascade) : QString();
}

void TMetaCustomSynonym::RememberApplied() {
    Inherited::RememberApplied();
    // WasUnqualified needs this copy to tell how the name was written before later edits.
    appliedUnqualified_ = unqualified_;
}

void TMetaCustomSynonym::CancelModifications(bool keep) {
    Inherited::CancelModifications(keep);
    if (!keep)
        target_->ResetModified();
}

void TMetaCustomSynonym::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    target_->LoadFromRow(row, flags);
}

void TMetaCustomSynonym::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaCustomSynonym*>(&source)) {
        target_->Assign(*other->target_);
        SetUnqualified(other->unqualified_);
    }
}

void TMetaObjectSynonyms::LoadFromCatalog(TQueryInfoList& /*query*/) {
    TMetaDatabase* database = GetDatabase();
    if (!database)
        return;
    database->CollectGrandChildren();
    const TNvObjectList* synonyms = database->FindChildList(TMetaSynonym::StaticClass(), true);
    if (!synonyms)
        return;
    // Cleared only after the lookups succeeded; an earlier return leaves the old entries in place.
    Clear();
    for (TMetaSynonym* synonym : synonyms->Items<TMetaSynonym>()) {
        // Compares the direct target only. If s1 names a table and s2 names s1, the table's list
        // gets s1 but not s2.
        if (synonym->GetTarget() == GetOwner())
            Add(synonym);
    }
}

} // namespace morvane
