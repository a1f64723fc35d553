/// What objects, lists and unions have in common when they are read from the catalog.
#pragma once

#include "core/objects/metadata_filter.h"
#include "metadata/framework/handler_list.h"

namespace morvane {

enum TRefreshFlag {
    /// The rows with all their details.
    rfDetails = 1,
    /// Names and identities only.
    rfNames = 2,
    /// Passed to the dialect's queries untouched.
    rfDialect = 4,
    rfChildren = 8,
    rfGrandChildren = 16,
    rfGreatGrandChildren = 32,

    rfRows = rfDetails | rfNames,
    rfDeep = rfChildren | rfGrandChildren
};

using TRefreshFlags = int;

/// Handlers get the refreshed object or list, and the flags of the refresh.
using TRefreshEventList = THandlerList<TFiringOrder::FirstToLast, TNvObject*, TRefreshFlags>;

class IRefreshable {
public:
    virtual ~IRefreshable() = default;

    virtual bool IsLoaded() const = 0;
    /// Loaded with details.
    virtual bool IsFullyLoaded() const = 0;
    /// Loaded, and so is the level below.
    virtual bool IsTreeLoaded() const = 0;
    virtual bool IsRefreshing() const = 0;

    virtual void Refresh(TRefreshFlags flags, const TMetadataFilter& filter = {}) = 0;
    /// With the kind's GetRefreshFlags: everything that its script needs.
    virtual void RefreshWithDefaultFlags() = 0;
    /// With the kind's GetDefaultRefreshFlags.
    virtual void RefreshWithKindFlags() = 0;
    /// The nodes that a tree shows below this one, with details or by name alone.
    virtual void RefreshChildren() = 0;
    virtual void RefreshNamesOfChildren() = 0;

    /// Fire at the end of every refresh.
    TRefreshEventList& GetRefreshEvents() { return refreshEvents_; }
    /// Fire at the end of a refresh that took in child lists, unless it is part of the owner's refresh.
    TRefreshEventList& GetDeepRefreshEvents() { return deepRefreshEvents_; }

private:
    TRefreshEventList refreshEvents_;
    TRefreshEventList deepRefreshEvents_;
};

} // namespace morvane
