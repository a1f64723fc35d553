#include "metadata/options/option_collection.h"

#include "core/objects/update_scope.h"

namespace morvane {

void TOptionCollection::BeginUpdate() {
    Changing();
    ++updateCount_;
}

void TOptionCollection::EndUpdate() {
    --updateCount_;
    Changed();
}

void TOptionCollection::Assign(const TPersistent& source) {
    const auto* options = dynamic_cast<const TOptionCollection*>(&source);
    if (!options)
        return Inherited::Assign(source);
    const TUpdateScope update(*this);
    AssignOptions(*options);
}

void TOptionCollection::Adopt(TOptionCollection& part) {
    part.OnChanging = [this] { Changing(); };
    part.OnChange = [this] { Changed(); };
}

void TOptionCollection::Changing() const {
    if (OnChanging && !IsUpdating())
        OnChanging();
}

void TOptionCollection::Changed() const {
    if (OnChange && !IsUpdating())
        OnChange();
}

} // namespace morvane
