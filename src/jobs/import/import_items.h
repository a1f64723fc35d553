/// The targets of an import job, and the job as a whole.
#pragma once

#include "core/objects/core_object_list.h"
#include "core/objects/reorder.h"
#include "jobs/import/import_item.h"

namespace morvane {

class TImportItems : public TObjectListOf<TImportItem>, public IOrderable {
public:
    TImportItems(TImportDefaults& defaults, TImportEngine& engine) : defaults_(defaults), engine_(engine) {}

    TImportItem* AddTarget(TMetaObject& target);
    /// Ignores case.
    TImportItem* FindByDisplayName(const QString& name) const;
    QStringList OrderedNames() const override;

    /// All items have the same.
    TImportType SourceType() const { return sourceType_; }
    void SetSourceType(TImportType type);
    void FillSourceColumns();
    void ClearDataSources();
    /// False without items.
    bool AllSourcesReady() const;

private:
    TImportDefaults& defaults_;
    TImportEngine& engine_;
    TImportType sourceType_ = itXLS;
};

class TDataImportItemsReorderStrategy : public TBaseReorderStrategy {
public:
    explicit TDataImportItemsReorderStrategy(TImportItems& items) : TBaseReorderStrategy(items), items_(items) {}

    void BeginReorder() override { items_.BeginUpdate(); }
    void EndReorder() override { items_.EndUpdate(); }

protected:
    void ItemMoved(int oldIndex, int newIndex) override { items_.Move(oldIndex, newIndex); }

private:
    TImportItems& items_;
};

/// All that an import template holds apart from the connection.
struct TImportJob {
    TImportDefaults Defaults;
    TImportEngine Engine;
    TImportItems Items{Defaults, Engine};
};

} // namespace morvane
