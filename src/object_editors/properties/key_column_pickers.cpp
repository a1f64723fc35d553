#include "object_editors/properties/key_column_pickers.h"

#include "gui/forms/dialog.h"
#include "metadata/tables/foreign_key.h"
#include "metadata/tables/index.h"

namespace morvane {

bool TfrmIndexColumns::IsVirtualObject(const TNvObject& object) const {
    const auto* part = dynamic_cast<const TMetaIndexPart*>(&object);
    return part && part->IsExpression();
}

TfrmDualList::TRow TfrmIndexColumns::RowFromSelectedObject(const TNvObject& object) const {
    TRow row = TfrmIndexNonKeyColumns::RowFromSelectedObject(object);
    if (const auto* part = dynamic_cast<const TMetaIndexPart*>(&object))
        row.Values["Sorting"] = int(part->GetSortOrder());
    return row;
}

void TfrmIndexColumns::StoreRowToObject(const TRow& row, TNvObject& object) const {
    TfrmIndexNonKeyColumns::StoreRowToObject(row, object);
    if (auto* part = dynamic_cast<TMetaIndexPart*>(&object)) {
        part->SetExpression(row.IsVirtual);
        part->SetSortOrder(TIndexSortOrder(row.Values.value("Sorting").toInt()));
    }
}

QString TfrmForeignKeyColumns::GetDisplayName(const TNvObject& object) const {
    const auto* part = dynamic_cast<const TMetaForeignKeyPart*>(&object);
    return referenced_ && part ? part->GetPairedColumnName() : TfrmDualList::GetDisplayName(object);
}

bool ExecutePicker(QWidget* owner, const QString& caption, TfrmDualList& picker) {
    if (ExecuteFrameDialog(owner, caption, picker))
        return true;
    picker.UpdateItems();
    return false;
}

} // namespace morvane
