/*
 * Lets a foreign key cell in the data grid be filled from a popup grid that lists the rows it may
 * refer to. FindOrCreateLookup records from the metadata which fields form such a key, without
 * reading any data. GetLookupPopup opens the rows and builds the popup on first use, selects the
 * row matching the current record and registers the key fields with the main grid. When the popup
 * closes, ApplyLookupValue copies the chosen key into the record and unregisters those fields. The
 * entries in lookups_ own both dataset and popup and keep them for the next request.
 */
#include "gui/grids/data_grid/grid_frame.h"
#include "gui/grids/data_grid/popup_grid.h"
#include "gui/manager/form_manager.h"

#include "metadata/connection/eng_dataset.h"
#include "metadata/data/dataset_metadata.h"
#include "platform/data/memory_table.h"
#include "platform/system/registry.h"
#include "tools/data/data_frame.h"
#include "widgets/guard.h"
#include <QScopeGuard>

namespace morvane {
namespace {

constexpr int kPopupWidth = 250;
constexpr int kPopupHeight = 200;

} // namespace

TLookupInfo::TLookupInfo() = default;

TLookupInfo::~TLookupInfo() {
    // The popup shows the dataset's rows, so it goes first.
    Popup.reset();
    Dataset.reset();
}

// Joins the key's field names, so fields A_ID and B_ID give "Lookup\A_ID_B_ID". A null field gives
// an empty string, which both layout methods take as having no place in the registry.
QString TLookupInfo::GetStorageSubKey() const {
    QStringList names;
    for (const TField* field : Fields) {
        if (!field)
            return {};
        names += field->FieldName();
    }
    return "Lookup\\" + names.join(u'_');
}

// Moves the popup's dataset to the row that the current record refers to. False means that no row
// fits, and GetLookupPopup then has the popup choose none.
bool TLookupInfo::LocateCurrent() {
    if (!Dataset || !Dataset->IsActive())
        return false;
    TRow values;
    for (const TField* field : Fields)
        values.push_back(field->Value());
    // One null part is enough to refer to nothing: a key of 3 and NULL is not searched for at all.
    if (std::ranges::any_of(values, &TValue::IsNull))
        return false;
    TQueryDataSet& rows = Dataset->DataSet();
    // The search may move through the rows, so the attached controls stay still until it ends.
    rows.DisableControls();
    const bool found = rows.Locate(KeyColumns, values);
    rows.EnableControls();
    return found;
}

void TLookupInfo::RestorePopupLayout() {
    if (!Popup)
        return;
    const QString subKey = GetStorageSubKey();
    if (StorageKey.isEmpty() || subKey.isEmpty()) {
        Popup->resize(kPopupWidth, kPopupHeight);
        return;
    }
    const QString path = StorageKey + "\\" + subKey + "\\";
    // The path is built as in StorePopupLayout, and the default size also serves for a width or
    // height that was not stored.
    const TRegistryKey key(path);
    Popup->resize(key.ReadInteger("PopupWidth", kPopupWidth), key.ReadInteger("PopupHeight", kPopupHeight));
    Popup->GetGrid().RestoreLayout(path);
}

void TLookupInfo::StorePopupLayout(const QString& key) const {
    const QString subKey = GetStorageSubKey();
    if (subKey.isEmpty() || !Popup || key.isEmpty())
        return;
    const QString path = key + "\\" + subKey + "\\";
    const TRegistryKey stored(path);
    stored.Create();
    stored.WriteInteger("PopupWidth", Popup->width());
    stored.WriteInteger("PopupHeight", Popup->height());
    Popup->GetGrid().StoreLayout(path);
}

// The pointer stays valid while other lookups are added, because the list holds each one by its
// own allocation. FreeLookupsOf ends its life.
TLookupInfo* TfrmData::LookupOf(const TField& field) const {
    for (const auto& lookup : lookups_)
        if (std::ranges::find(lookup->Fields, &field) != lookup->Fields.end())
            return lookup.get();
    return nullptr;
}

bool TfrmData::FindOrCreateLookup(TField& field) {
    TEngDataset* owner = FindEngDataset(field.DataSet());
    // The rows of a lookup have no lookups of their own.
    for (const auto& lookup : lookups_)
        if (lookup->Dataset.get() == owner)
            return false;
    if (LookupOf(field))
        return true;
    for (const TDatasetLookupInfo& info : metadata_->GetLookupInfos(field.DataSet())) {
        // One text column in the key rules out the whole lookup, even when the field asked about
        // is a number.
        if (std::ranges::any_of(info.DatasetFields, [](const TField* key) { return IsStringType(key->DataType()); }))
            continue;
        if (std::ranges::find(info.DatasetFields, &field) == info.DatasetFields.end())
            continue;
        auto lookup = std::make_unique<TLookupInfo>();
        lookup->SQL = info.SelectText;
        lookup->Fields = info.DatasetFields;
        lookup->KeyColumns = info.KeyFields;
        lookup->StorageKey = storageKey_;
        lookups_.push_back(std::move(lookup));
        return true;
    }
    return false;
}

QWidget* TfrmData::GetLookupPopup(TField& field) {
    TLookupInfo* lookup = LookupOf(field);
    if (!lookup)
        return nullptr;
    if (!lookup->Dataset) {
        GetFormManager().StartProgress(this, tr("Retrieving data..."));
        const auto stop = qScopeGuard([] { GetFormManager().StopProgress(); });
        TEngDataset* owner = FindEngDataset(field.DataSet());
        // The rows are read over the connection of the field's own dataset.
        auto dataset = std::make_unique<TEngDataset>(owner ? owner->GetConnection() : nullptr);
        dataset->SetSQL(lookup->SQL);
        dataset->Open();
        dataset->RaiseError();
        ApplyDisplayFormats(&dataset->DataSet());
        // Kept only once opening has succeeded: if a step above throws, the lookup still has no
        // dataset and the next request tries again.
        lookup->Dataset = std::move(dataset);
    }
    if (!lookup->Popup) {
        lookup->Popup = std::make_unique<TfrmPopupGrid>();
        lookup->Popup->OnClose = [this](TfrmPopupGrid& popup, bool accepted) { ApplyLookupValue(popup, accepted); };
        TfrmcxGrid& grid = lookup->Popup->GetGrid();
        grid.SetBands(grid_->Columns().GetCount() ? &bands_ : nullptr);
        grid.OnColumnInfo = [this](TField& each, TColumnInfo& column) { ClassifyColumn(each, column); };
        grid.OnCellButtonClick = [this](TField& each) { OpenCellEditor(each); };
        ApplyDataGridSettings(grid);
        lookup->Popup->SetDataSet(&lookup->Dataset->DataSet(), readOnly_);
        lookup->RestorePopupLayout();
    }
    MORVANE_ASSERT(lookup->Dataset->IsActive());
    TWaitCursor wait;
    if (!lookup->LocateCurrent())
        lookup->Popup->ChooseNoRow();
    // Every field of the key is registered, not just the clicked one, since accepting a row
    // changes them all. ApplyLookupValue undoes this on each close.
    for (const TField* key : lookup->Fields)
        grid_->RegisterPopupField(*key);
    return lookup->Popup.get();
}

void TfrmData::ApplyLookupValue(TfrmPopupGrid& popup, bool accepted) {
    // The popup identifies its lookup by address, as the callback passes nothing else.
    const auto found =
        std::ranges::find_if(lookups_, [&popup](const auto& lookup) { return lookup->Popup.get() == &popup; });
    if (found == lookups_.end())
        return;
    TLookupInfo& lookup = **found;
    if (accepted) {
        TDataSet& data = lookup.Fields.front()->DataSet();
        TQueryDataSet& rows = lookup.Dataset->DataSet();
        data.Edit();
        try {
            // Fields and KeyColumns run in parallel: the value of the key column at an index goes
            // to the field at the same index. The record is left in edit, not posted.
            for (size_t index = 0; index < lookup.Fields.size(); ++index)
                lookup.Fields[index]->SetValue(rows.FieldByName(lookup.KeyColumns[index]).Value());
        } catch (...) {
            // A key of several columns must not stay half written, so the whole edit is dropped
            // before the error goes on.
            data.Cancel();
            for (const TField* key : lookup.Fields)
                grid_->UnregisterPopupField(*key);
            throw;
        }
    }
    for (const TField* key : lookup.Fields)
        grid_->UnregisterPopupField(*key);
}

// Compares the datasets that the key fields belong to, not the lookups' own rows. It reads those
// fields, so it has to run while they still exist.
void TfrmData::FreeLookupsOf(const TDataSet* dataSet) {
    std::erase_if(lookups_, [dataSet](const auto& lookup) {
        return std::ranges::any_of(lookup->Fields,
                                   [dataSet](const TField* field) { return &field->DataSet() == dataSet; });
    });
}

} // namespace morvane
