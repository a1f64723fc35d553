/// A user-defined type that is built on a data type.
#pragma once

#include "metadata/properties/typed_object.h"
#include "metadata/tables/check.h"

namespace morvane {

class TMetaDomain : public TTypedObject<TMetaObject> {
public:
    MORVANE_NV_CLASS(TMetaDomain, TTypedObject)

    void AfterConstruction() override;

    /// Empty or kNoDefault when there is none.
    const QString& GetDefaultValue() const { return default_; }
    void SetDefaultValue(const QString& value) { ChangeValue(default_, value, mcDefault); }
    bool IsNotNull() const { return notNull_; }
    void SetNotNull(bool notNull) { ChangeValue(notNull_, notNull, mcFlag); }
    /// Null unless the dialect keeps a domain's checks as objects.
    TMetaChecks* GetChecks() const { return checks_; }
    virtual bool SupportsDomainChecks() const { return false; }
    /// The names by which a check refers to the checked value.
    virtual QStringList GetCheckVariables() const { return {"VALUE"}; }
    virtual bool ShowsNotNull() const { return true; }
    virtual bool CanEditDefault() const { return true; }

    const TKindFacts& GetKindFacts() const override;
    QString GetPropertiesText() const override;
    QString GenerateScript() const override;
    void Assign(const TPersistent& source) override;
    void SaveToKeeper(TNvObjectKeeper& keeper) const override;
    void LoadFromKeeper(const TNvObjectKeeper& keeper) override;

protected:
    virtual QString GetAsKeyword() const { return "AS"; }
    virtual QString GetDataTypeScript() const { return GetDataType()->GetScriptText(); }
    /// The lines after the data type.
    virtual QString GetConstraintsText() const;
    virtual QString GetNotNullClause() const { return notNull_ ? "NOT NULL" : ""; }
    virtual QString GetDefaultClause() const { return MakeDefaultClause(default_); }

private:
    TMetaChecks* checks_ = nullptr;
    QString default_ = kNoDefault;
    bool notNull_ = false;
};

class TMetaDomains : public TMetaListOf<TMetaDomain, kDomainsDisplay> {
public:
    MORVANE_NV_CLASS(TMetaDomains, TMetaListOf)
};

} // namespace morvane
