/// A check constraint of a table or domain. Every change is made by dropping and creating it.
#pragma once

#include "metadata/tables/constraint.h"

namespace morvane {

class TMetaCheck : public TMetaConstraintObject, public ISwitchable, public ICheckContainer {
public:
    MORVANE_NV_CLASS(TMetaCheck, TMetaConstraintObject)

    const QString& GetCondition() const { return condition_; }
    virtual void SetCondition(const QString& condition) { ChangeValue(condition_, condition); }

    bool IsSwitchedOn() const override { return true; }
    void SetSwitchedOn(bool) override {}

    // As a container, a check stands for itself.
    TMetaCheck* GetCheck(int) override { return this; }
    int GetCheckCount() const override { return 1; }
    void RefreshChecks(TRefreshFlags) override { RefreshWithDefaultFlags(); }

    const TKindFacts& GetKindFacts() const override;
    bool MustRecreate() const override { return IsModificationOf(mcDefinition); }
    bool RecreatesOnRename() const override { return true; }
    void Assign(const TPersistent& source) override;

protected:
    /// The line after the condition.
    virtual QString GetCheckSuffix() const { return {}; }
    QString GetConstraintClause() const override;

private:
    QString condition_;
};

class TMetaChecks : public TMetaListOf<TMetaCheck, kChecksDisplay> {
public:
    MORVANE_NV_CLASS(TMetaChecks, TMetaListOf)
};

} // namespace morvane
