/// Lists of one kind found under several objects, shown as one list: all tables of all schemas.
#pragma once

#include "metadata/framework/nv_object_list.h"

#include <QSet>

namespace morvane {

/// Reads through to its member lists, which it does not own. Change the members, not the union.
class TNvUnion : public TNvObjectList {
public:
    MORVANE_NV_CLASS(TNvUnion, TNvObjectList)

    ~TNvUnion() override;

    /// Takes only lists of the member class, each once.
    void AddMember(TNvObjectList* list);
    void RemoveMember(TNvObjectList* list);
    const std::vector<TNvObjectList*>& GetMembers() const { return members_; }
    TNvClassRef GetListClass() const override { return memberClass_ ? memberClass_ : ClassType(); }
    void SetListClass(TNvClassRef memberClass) { memberClass_ = memberClass; }

    TNvClassRef GetItemClass() const override { return members_.empty() ? nullptr : members_[0]->GetItemClass(); }
    int GetCount() const override;
    /// Null beyond the last item.
    TNvObject* GetItem(int index) const override;
    TNvObject* FindByName(const QString& name) const override;
    void Clear() override;
    void Assign(const TPersistent& source) override;
    bool IsBrowsable() const override { return !members_.empty() && members_[0]->IsBrowsable(); }
    bool IsUnion() const override { return true; }
    bool HasChildrenOfClasses(const TNvClassList&) const override { return false; }
    int GetImageIndex() const override;
    QString GetDescriptionText(int kind) const override;

protected:
    bool OwnsItems() const override { return false; }
    void VisitItems(const std::function<void(TNvObject*)>& visit) const override;

private:
    void Unwatch(TNvObjectList& member);

    TNvClassRef memberClass_ = nullptr;
    std::vector<TNvObjectList*> members_;
    QSet<const TNvObjectList*> memberSet_;
};

/// The unions of one object.
class TUnionList {
public:
    TUnionList(TNvObject* owner, TNvClassRef unionClass) : owner_(owner), unionClass_(unionClass) {}

    int GetCount() const { return int(unions_.size()); }
    TNvUnion* GetItem(int index) const { return unions_.at(index).get(); }
    std::vector<TNvUnion*> Items() const;

    /// Adds the list to the union of its kind, which is made when there is none yet.
    void AddList(TNvObjectList& list);
    /// Deletes the unions that have no member.
    void Prune();
    TNvUnion* FindByListClass(TNvClassRef listClass) const;
    TNvUnion* FindByItemClass(TNvClassRef itemClass) const;

private:
    TNvUnion* Find(const std::function<bool(const TNvUnion&)>& test) const;

    TNvObject* owner_;
    TNvClassRef unionClass_;
    std::vector<TOwned<TNvUnion>> unions_;
};

} // namespace morvane
