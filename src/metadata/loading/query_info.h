/// Describes what one catalog query is to fill: one object, one list, or a list of every item below a list.
#pragma once

#include "metadata/objects/meta_object_list.h"

#include <QSet>

namespace morvane {

/// Level 0 is the root list. Each further level is a kind of child of the level above: schemas, tables, fields.
class TQueryInfoList {
public:
    TQueryInfoList(TMetaObject& object, TRefreshFlags flags);
    TQueryInfoList(const TMetaObjectList& list, TRefreshFlags flags, const TMetadataFilter& filter);
    TQueryInfoList WithLevel(TNvClassRef childClass) const;

    bool IsSingleObject() const { return !rootList_; }
    /// The single object, or the owner of the root list.
    TMetaObject& GetRootObject() const { return *root_; }
    TMetaObjectList* GetRootList() const { return rootList_; }
    int GetLevelCount() const { return int(levels_.size()); }
    TNvClassRef GetLevelClass(int level) const { return levels_.at(level); }
    TNvClassRef GetItemClass() const { return levels_.back(); }
    /// The class of the objects that hold the items.
    TNvClassRef GetContainerClass() const;
    TRefreshFlags GetFlags() const { return flags_; }
    const TMetadataFilter& GetFilter() const { return filter_; }

    /// False for a schema, or an object of a schema, that the filter leaves out.
    bool Covers(const TMetaObject& object) const;
    /// The list of that level inside an item of the level above; null when it has none, or none that may be loaded.
    TMetaObjectList* GetChildList(const TMetaObject& item, int level) const;
    /// The lists of the deepest level, as far as the filter covers their owners.
    void ForEachList(const std::function<void(TMetaObjectList&)>& action) const;

private:
    void Walk(TMetaObjectList& list, int level, const std::function<void(TMetaObjectList&)>& action) const;

    TMetaObject* root_;
    TMetaObjectList* rootList_ = nullptr;
    std::vector<TNvClassRef> levels_;
    TRefreshFlags flags_;
    TMetadataFilter filter_;
    QSet<QString> ownerNames_;
    QSet<QString> objectNames_;
};

} // namespace morvane
