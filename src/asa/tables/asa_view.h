#pragma once

#include "asa/dialect/asa_kinds.h"
#include "metadata/tables/view.h"

namespace morvane {

/// What plain and materialized views share: both can be disabled, and are renamed by being made anew.
template <class Base>
class TASACustomView : public Base, public ISwitchable {
public:
    using Base::Base;

    bool IsSwitchedOn() const override { return switchedOn_; }
    void SetSwitchedOn(bool on) override { this->ChangeValue(switchedOn_, on, mcEnabled); }
    bool SupportsEnabling() const override { return true; }

    QString GetTypeKeyword(int purpose = kpScript) const override;
    TPrivilegeSet GetPrivilegeSet() const override {
        return MakePrivilegeSet({pvSelect, pvInsert, pvUpdate, pvDelete});
    }
    bool RecreatesOnRename() const override { return true; }
    bool CanRename() const override { return Base::CanRename() && CanBeRecreated(*this); }
    void Assign(const TPersistent& source) override;

protected:
    QString GetAlterStatement(const QString& action) const;
    QString GetStatusStatement() const { return GetAlterStatement(EnableKeyword(switchedOn_)); }
    QString GetColumnList() const override;
    QString GetModificationScript(const TModifyItem& item) override;
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    bool switchedOn_ = true;
};

extern template class TASACustomView<TMetaView>;
extern template class TASACustomView<TMetaMView>;

class TASAView : public TASACustomView<TMetaView> {
public:
    MORVANE_NV_CLASS(TASAView, TASACustomView)

    void AddChildClasses(TNvClassList& classes, int serverVersion) const override;
    bool SupportsTriggers() const override { return IsServerVersionAtLeast(10, 1); }
    /// Only a new view whose text does not say it already.
    bool CanChangeCheckOption() const { return IsNew() && !DefinitionHoldsCheckOption(); }
    int GetImageIndex() const override { return IsSwitchedOn() ? Inherited::GetImageIndex() : 277; }
    QString GenerateScript() const override;

protected:
    // The catalog keeps the clause in the view's text, which a copy takes over with the option.
    QString GetCheckOptionClause() const override {
        return DefinitionHoldsCheckOption() ? QString() : Inherited::GetCheckOptionClause();
    }
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    bool DefinitionHoldsCheckOption() const;
};

/// A view whose rows are stored. A changed query is applied by making it anew.
class TASAMView : public TASACustomView<TMetaMView> {
public:
    MORVANE_NV_CLASS(TASAMView, TASACustomView)

    void AddChildClasses(TNvClassList& classes, int serverVersion) const override;
    void Assign(const TPersistent& source) override;

    bool GetUseInOptimization() const { return useInOptimization_; }
    void SetUseInOptimization(bool on) { ChangeValue(useInOptimization_, on, mcUseInOptimization); }
    /// Nothing when it was never refreshed.
    const std::optional<TTimestamp>& GetLastRefreshed() const { return lastRefreshed_; }

    int GetImageIndex() const override { return IsSwitchedOn() ? Inherited::GetImageIndex() : 276; }
    QString GetRefreshStatement() const;
    QString GenerateScript() const override;
    bool MustRecreate() const override { return IsModificationOf(mcBody); }

protected:
    QString GetViewModifier() const override { return "MATERIALIZED "; }
    QString GetModificationScript(const TModifyItem& item) override;
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    QString GetUseInOptimizationStatement() const;

    bool useInOptimization_ = true;
    std::optional<TTimestamp> lastRefreshed_;
};

} // namespace morvane
