#include "core/objects/object_collection.h"

#include "core/errors.h"
#include "core/objects/notifier.h"

namespace morvane {
namespace {

class TNullObjectCollection : public IObjectCollection {
public:
    TCoreObject* GetItem(int) const override { return nullptr; }
    TMultiNotifier& GetNotifier() const override { return notifier_; }
    int GetCount() const override { return 0; }
    TCoreObject* AddNew() override { RaiseOperationNotSupported(); }
    void Remove(TCoreObject*) override { RaiseOperationNotSupported(); }

private:
    mutable TMultiNotifier notifier_;
};

} // namespace

bool CollectionContains(const IObjectCollection& collection, const TCoreObject* object) {
    for (int index = 0; index < collection.GetCount(); ++index) {
        if (collection.GetItem(index) == object)
            return true;
    }
    return false;
}

IObjectCollection& GetNullObjectCollection() {
    static TNullObjectCollection collection;
    return collection;
}

} // namespace morvane
