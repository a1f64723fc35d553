/// Another name for an object. Its data is shown and exported like its target's.
#pragma once

#include "metadata/objects/pseudo_list.h"
#include "metadata/properties/reference_property.h"

namespace morvane {

// Statements that read rows use the synonym's own name and leave it to the server to resolve it.
// What may be done with the data is asked of the final target through AskTarget.
class TMetaCustomSynonym : public TMetaObject, public IDataContainer {
public:
    MORVANE_NV_CLASS(TMetaCustomSynonym, TMetaObject)

    void AfterConstruction() override;

    // The synonym keeps ownership; the pointer is valid only as long as the synonym lives.
    TMetaObjectReferenceProperty* GetTargetProperty() const { return target_.get(); }
    // One step only, so the result may be another synonym. GetTargetData follows the chain to its
    // end.
    TMetaObject* GetTarget() const { return target_->GetObject(); }
    QString GetTargetName() const { return target_->GetName(); }
    /// Statements use the bare name.
    bool IsUnqualified() const { return unqualified_; }
    // Affects the statements through GetSQLName: plain name when set, qualified name otherwise.
    void SetUnqualified(bool unqualified) { ChangeValue(unqualified_, unqualified); }
    // While there are unapplied changes, the remembered value counts; otherwise the current one is
    // also the applied one.
    bool WasUnqualified() const { return IsChanged() ? appliedUnqualified_ : unqualified_; }

    bool HasData() const override { return AskTarget(&IDataContainer::HasData); }
    QString GetSelectAllStatement() const override { return "SELECT * FROM " + GetSQLName(); }
    // The condition is never true, so the result has the columns but no rows.
    QString GetEmptySelectStatement() const override { return GetSelectAllStatement() + " WHERE 1 = 0"; }
    QString GetRowCountStatement() const override { return "SELECT COUNT(*) FROM " + GetSQLName(); }
    QString GetEmptyStatement(bool cascade) const override;
    // A synonym of a view is thus editable exactly when the view says it is, and never when the
    // chain leads to no data.
    bool IsDataEditable() const override { return AskTarget(&IDataContainer::IsDataEditable); }
    bool CanGenerateQuery() const override { return AskTarget(&IDataContainer::CanGenerateQuery); }
    bool CanUseDataTransactions() const override { return AskTarget(&IDataContainer::CanUseDataTransactions); }
    bool AllowsDataChanges() const override { return AskTarget(&IDataContainer::AllowsDataChanges); }

    const TKindFacts& GetKindFacts() const override;
    void RememberApplied() override;
    void CancelModifications(bool keep = false) override;
    void Assign(const TPersistent& source) override;

protected:
    // A dialect can name a derived property class here. AfterConstruction creates it as a
    // TMetaObjectReferenceProperty, so it must descend from that.
    virtual TNvClassRef GetTargetPropertyClass() const { return TMetaObjectReferenceProperty::StaticClass(); }
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    QString GetSQLName() const { return GetDisplayNameFor(unqualified_ ? npPlain : npQualified); }
    // Null when the chain of targets runs in a ring or ends at something without data.
    const IDataContainer* GetTargetData() const;
    // Takes a pointer to a method of IDataContainer. The call through it is virtual, so the
    // target's own override answers.
    bool AskTarget(bool (IDataContainer::*question)() const) const;

    TOwned<TMetaObjectReferenceProperty> target_;
    bool unqualified_ = false;
    // Set by RememberApplied and read only while the synonym is changed.
    bool appliedUnqualified_ = false;
};

// The concrete class that TMetaObjectSynonyms looks for in the database.
class TMetaSynonym : public TMetaCustomSynonym {
public:
    MORVANE_NV_CLASS(TMetaSynonym, TMetaCustomSynonym)
};

class TMetaSynonyms : public TMetaListOf<TMetaSynonym, kSynonymsDisplay> {
public:
    MORVANE_NV_CLASS(TMetaSynonyms, TMetaListOf)
};

/// The loaded synonyms whose target is the list's owner.
class TMetaObjectSynonyms : public TMetaListOf<TMetaSynonym, kSynonymsDisplay, TPseudoObjectList> {
public:
    MORVANE_NV_CLASS(TMetaObjectSynonyms, TMetaListOf)

protected:
    // Leaves the query list untouched, since the entries come from synonyms already in memory.
    void LoadFromCatalog(TQueryInfoList& query) override;
};

} // namespace morvane
