#pragma once

#include "asa/dialect/asa_kinds.h"
#include "metadata/properties/value_properties.h"
#include "metadata/tables/foreign_key.h"

namespace morvane {

/// The MATCH clause of a foreign key; the values are the catalog's codes.
class TASAMatchTypeEnum : public TMetaEnum {
public:
    MORVANE_NV_CLASS(TASAMatchTypeEnum, TMetaEnum)

    std::vector<TObjectState> GetStates() const override;
};

class TASAForeignKeyPart : public TMetaForeignKeyPart {
public:
    MORVANE_NV_CLASS(TASAForeignKeyPart, TMetaForeignKeyPart)

    bool AllowsObjectAction() const override { return false; }

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;
};

class TASAForeignKey : public TMetaForeignKey {
public:
    MORVANE_NV_CLASS(TASAForeignKey, TMetaForeignKey)

    void AfterConstruction() override;
    void AddChildClasses(TNvClassList& classes, int) const override { classes.Add<TASAForeignKeyPart>(); }
    void Assign(const TPersistent& source) override;

    TASAMatchTypeEnum* GetMatchType() const { return matchType_.get(); }
    bool GetCheckOnCommit() const { return checkOnCommit_; }
    void SetCheckOnCommit(bool on) { ChangeValue(checkOnCommit_, on); }
    bool IsNullable() const { return nullable_; }
    void SetNullable(bool on) { ChangeValue(nullable_, on); }

    std::vector<TForeignKeyRule> GetSupportedRules(TForeignKeyEvent) const override {
        return {frRestrict, frCascade, frSetNull, frSetDefault};
    }
    TForeignKeyRule GetDefaultRule(TForeignKeyEvent) const override { return frRestrict; }
    bool AllowsObjectAction() const override { return false; }

protected:
    QString GetKeyPrefix() const override { return nullable_ ? "" : "NOT NULL"; }
    QString GetRulesClause() const override;
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    TOwned<TASAMatchTypeEnum> matchType_;
    bool checkOnCommit_ = false;
    bool nullable_ = true;
};

/// Reports each column whose type is not exactly that of the column it refers to.
class TASAForeignKeyChecker : public TForeignKeyChecker {
public:
    using TForeignKeyChecker::TForeignKeyChecker;
    bool Check() const override;
};

} // namespace morvane
