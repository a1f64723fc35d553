#include "jobs/import/import_items.h"

#include "core/text/strings.h"

namespace morvane {

TImportItem* TImportItems::AddTarget(TMetaObject& target) {
    return Add(Create<TImportItem>(target, sourceType_, defaults_, engine_));
}

TImportItem* TImportItems::FindByDisplayName(const QString& name) const {
    for (TImportItem* item : *this) {
        if (SameText(item->DisplayName(), name))
            return item;
    }
    return nullptr;
}

QStringList TImportItems::OrderedNames() const {
    QStringList names;
    for (const TImportItem* item : *this)
        names << item->DisplayName();
    return names;
}

void TImportItems::SetSourceType(TImportType type) {
    CheckImportType(type);
    TUpdateScope update(*this);
    sourceType_ = type;
    for (TImportItem* item : *this)
        item->SetSourceType(type);
}

void TImportItems::FillSourceColumns() {
    for (TImportItem* item : *this)
        item->GetSourceColumns();
}

void TImportItems::ClearDataSources() {
    for (TImportItem* item : *this)
        item->ClearDataSources();
}

bool TImportItems::AllSourcesReady() const {
    for (const TImportItem* item : *this) {
        if (!item->IsSourceReady())
            return false;
    }
    return GetCount() > 0;
}

} // namespace morvane
