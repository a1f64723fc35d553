/// Makes a kind of entry one that the user grants or revokes: a membership, an authority.
#pragma once

#include "metadata/objects/meta_object_list.h"

namespace morvane {

/// Such an entry stands in its list whether it is granted or not. A catalog row only says that it is.
template <class Base>
class TGrantSwitch : public Base {
public:
    using Base::Base;

    bool IsGranted() const { return granted_; }
    void SetGranted(bool granted) {
        if (this->ChangeValue(granted_, granted, mcFlag))
            GrantedChanged();
    }
    /// Whether there is a grant or a revoke to script.
    bool IsGrantChanged() const { return granted_ != appliedGranted_; }
    void ResetGranted() { granted_ = appliedGranted_ = false; }

    bool IsLoadable() const override { return false; }
    bool IsRenameLocked() const override { return true; }

    void ResetLoadedState() override {
        Base::ResetLoadedState();
        // Only the load of its own list brings the rows that say what is still granted.
        if (const TMetaObjectList* list = this->GetOwnerMetaList(); list && list->IsRefreshing()) {
            ResetGranted();
            this->CancelModifications();
        }
    }

    void CancelModifications(bool keep = false) override {
        Base::CancelModifications(keep);
        if (!keep)
            appliedGranted_ = granted_;
    }

    void Assign(const TPersistent& source) override {
        Base::Assign(source);
        if (const auto* other = dynamic_cast<const TGrantSwitch*>(&source))
            SetGranted(other->granted_);
    }

protected:
    virtual void GrantedChanged() {}

    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override {
        Base::LoadFromQuery(row, flags);
        granted_ = true;
    }

private:
    bool granted_ = false;
    bool appliedGranted_ = false;
};

} // namespace morvane
