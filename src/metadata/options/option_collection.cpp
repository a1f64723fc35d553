#include "metadata/options/option_collection.h"

#include "core/objects/update_scope.h"
#include "core/text/scramble.h"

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

QString TOptionCollection::ReadPassword(const TStorageItem& item, const QString& key, const QString& current) {
    const TStorageItemProperty* stored = item.Properties().Find(key);
    return stored ? UnscrambleText(stored->Value) : current;
}

void TOptionCollection::AddPasswordIfSet(TStorageItem& item, const QString& key, const QString& password) {
    if (!password.isEmpty())
        item.Properties().Add(key, ScrambleText(password));
}

void TOptionCollection::RestorePart(TOptionCollection& part, const TStorageItem& parent, const QString& name) {
    if (const TStorageItem* child = parent.FindChild(name))
        part.Restore(*child);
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
