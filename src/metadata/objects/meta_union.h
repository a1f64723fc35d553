/// A union of object lists that is refreshed and applied as one.
#pragma once

#include "metadata/framework/union.h"
#include "metadata/objects/meta_object_list.h"

namespace morvane {

extern template class TRefreshableList<TNvUnion>;

class TMetaUnion : public TRefreshableList<TNvUnion> {
public:
    MORVANE_NV_CLASS(TMetaUnion, TRefreshableList)

    void Refresh(TRefreshFlags flags, const TMetadataFilter& filter = {}) override;
    void ResetLoadedState() override;
    bool AllMembersLoaded() const;
    /// Runs the change scripts of the members' owners as one script.
    void ApplyChanges();

private:
    std::vector<TMetaObjectList*> GetMetaMembers() const;
};

/// Runs the change scripts of those objects that are modified as one script; false when there is nothing to run.
bool ApplyTogether(const std::vector<TMetaObject*>& objects, TMetaDatabase* database);

} // namespace morvane
