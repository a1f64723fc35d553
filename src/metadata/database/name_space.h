/// A schema, with one list for each kind that the dialect keeps in schemas. A dialect without schemas has a single
/// one, whose lists the database shows as its own.
#pragma once

#include "metadata/objects/meta_object_list.h"

namespace morvane {

// Declarations are enough here because the header only passes pointers to these classes around.
// Code that uses a list must include the header that defines it.
class TMetaAggregates;
class TMetaDomains;
class TMetaExceptions;
class TMetaFieldContainer;
class TMetaFunctions;
class TMetaGenerators;
class TMetaMViews;
class TMetaOperators;
class TMetaProcedures;
class TMetaRules;
class TMetaSequences;
class TMetaSynonyms;
class TMetaSystemTriggers;
class TMetaTables;
class TMetaTypes;
class TMetaUDFs;
class TMetaViews;

// A dialect derives from this class and switches kinds on by overriding the Supports methods. The
// trigger and check interfaces are answered for all tables of the schema together, from a
// collection that the Refresh methods fill.
class TMetaNameSpace : public TMetaObject, public ITriggerContainer, public ICheckContainer {
public:
    MORVANE_NV_CLASS(TMetaNameSpace, TMetaObject)

    void AfterConstruction() override;

    // The table list is made for every dialect, so unlike the other lists it is used without a
    // null test once AfterConstruction has run.
    TMetaTables* GetTables() const { return tables_; }
    // With refresh set, reloads only the names of the tables and not what lies below them. Either
    // way it returns the same list.
    TMetaTables* GetTablesRefreshed(bool refresh);
    // Null for a kind that the dialect does not have.
    TMetaViews* GetViews() const { return views_; }
    TMetaMViews* GetMViews() const { return mviews_; }
    TMetaProcedures* GetProcedures() const { return procedures_; }
    TMetaFunctions* GetFunctions() const { return functions_; }
    TMetaDomains* GetDomains() const { return domains_; }
    TMetaAggregates* GetAggregates() const { return aggregates_; }
    TMetaGenerators* GetGenerators() const { return generators_; }
    TMetaSequences* GetSequences() const { return sequences_; }
    TMetaTypes* GetTypes() const { return types_; }
    TMetaOperators* GetOperators() const { return operators_; }
    TMetaUDFs* GetUDFs() const { return udfs_; }
    TMetaSynonyms* GetSynonyms() const { return synonyms_; }
    TMetaExceptions* GetExceptions() const { return exceptions_; }
    TMetaRules* GetRules() const { return rules_; }
    TMetaSystemTriggers* GetSystemTriggers() const { return systemTriggers_; }
    // Expects the name in catalog form, as no quotes are removed and no case is folded. Null means
    // that neither a table nor a view has it.
    TMetaFieldContainer* FindTableOrView(const QString& name) const;

    // These answers are read in AfterConstruction to decide which lists to make. An override must
    // therefore give its final answer by then, as a later change adds no list. With every default
    // left in place, a namespace has tables only.
    virtual bool SupportsViews() const { return false; }
    virtual bool SupportsMViews() const { return false; }
    virtual bool SupportsProcedures() const { return false; }
    virtual bool SupportsFunctions() const { return false; }
    // TMetaDatabase::GetTypeClasses also asks this, and only of the first namespace, so all
    // namespaces of one database should give the same answer.
    virtual bool SupportsDomains() const { return false; }
    virtual bool SupportsAggregates() const { return false; }
    virtual bool SupportsGenerators() const { return false; }
    virtual bool SupportsSequences() const { return false; }
    virtual bool SupportsTypes() const { return false; }
    virtual bool SupportsOperators() const { return false; }
    virtual bool SupportsUDFs() const { return false; }
    // Already declared by a base class, hence an override where its neighbours introduce a new
    // virtual method.
    bool SupportsSynonyms() const override { return false; }
    virtual bool SupportsExceptions() const { return false; }
    virtual bool SupportsRules() const { return false; }
    virtual bool SupportsSystemTriggers() const { return false; }

    // The triggers and checks of all tables, once they are refreshed.
    TMetaTrigger* GetTrigger(int index) override;
    // Gives 0 until a refresh has gathered the triggers. Ask again after each refresh, because the
    // collection may have changed.
    int GetTriggerCount() const override;
    void RefreshTriggers() override;
    // The check at this place in the gathered collection, so an index taken before a refresh may
    // mean another check afterwards.
    TMetaCheck* GetCheck(int index) override;
    int GetCheckCount() const override;
    // The flags go on to the check lists of the tables. The gathered collection is renewed
    // whatever they are.
    void RefreshChecks(TRefreshFlags flags) override;

    const TKindFacts& GetKindFacts() const override;
    // Both parameters are ignored, so even force does not bring out the name of a hidden
    // namespace.
    QString GetFullName(int mode = npPlain, bool force = false) const override;
    QString GetDescriptionText(int kind) const override;
    // True for a hidden namespace and for the default schema. The comparison with the default name
    // ignores case.
    bool IsAlwaysShown() const override;
    // A namespace is its own container object. The cast is needed because a const method has to
    // return a pointer that is not const.
    TMetaObject* GetContainerObject() const override { return const_cast<TMetaNameSpace*>(this); }
    QString GenerateScript() const override;
    /// With the scripts of everything in the schema.
    QString GetCreateScript() const override;
    void Assign(const TPersistent& source) override;
    void Accept(TMetaObjectVisitor& visitor) override;
    // All the permissions from here to IsCommentable hang on IsObject, which is false without a
    // database. Dropping and commenting also need the base class to agree, while renaming, editing
    // and showing properties do not.
    bool CanDrop() const override { return IsObject() && Inherited::CanDrop(); }
    bool CanRename() const override { return IsObject(); }
    bool CanEdit() const override { return IsObject(); }
    bool CanShowProperties() const override { return IsObject(); }
    bool IsCommentable() const override { return IsObject() && Inherited::IsCommentable(); }
    /// False for the one namespace of a dialect without schemas.
    bool QualifiesNames() const;

protected:
    bool ConservesDefinition() const override { return false; }

private:
    bool IsObject() const;
    // Both RefreshTriggers and RefreshChecks go through here, which keeps the loading and the
    // gathering together and in the right order.
    void RefreshTableChildren(TNvClassRef childClass, TRefreshFlags flags);
    int CountTableChildren(TNvClassRef childClass) const;

    // These pointers are filled by EnsureChildList in AfterConstruction and are null before that.
    // A kind that the dialect lacks stays null for good, so test any pointer but this one before
    // use.
    TMetaTables* tables_ = nullptr;
    TMetaViews* views_ = nullptr;
    TMetaMViews* mviews_ = nullptr;
    TMetaProcedures* procedures_ = nullptr;
    TMetaFunctions* functions_ = nullptr;
    TMetaDomains* domains_ = nullptr;
    TMetaAggregates* aggregates_ = nullptr;
    TMetaGenerators* generators_ = nullptr;
    TMetaSequences* sequences_ = nullptr;
    TMetaTypes* types_ = nullptr;
    TMetaOperators* operators_ = nullptr;
    TMetaUDFs* udfs_ = nullptr;
    TMetaSynonyms* synonyms_ = nullptr;
    TMetaExceptions* exceptions_ = nullptr;
    TMetaRules* rules_ = nullptr;
    TMetaSystemTriggers* systemTriggers_ = nullptr;
};

// The schemas of one database. The list can be browsed only where schemas qualify names; otherwise
// walks such as CollectNames pass over it, and its one namespace stays out of sight.
class TMetaNameSpaces : public TMetaListOf<TMetaNameSpace, kNameSpacesDisplay> {
public:
    MORVANE_NV_CLASS(TMetaNameSpaces, TMetaListOf)

    bool IsBrowsable() const override;
    void Accept(TMetaObjectVisitor& visitor) override;

protected:
    /// The default schema comes first.
    int CompareItems(const TNvObject& first, const TNvObject& second) const override;
};

/// The database in place of a namespace that the user never sees; any other object as it is.
TNvObject* SkipHiddenNameSpace(TNvObject* owner);

} // namespace morvane
