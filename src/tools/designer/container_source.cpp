/*
 * Feeds a report with the rows of one table or view, found through a reference that holds it by
 * name. DataSet reads the rows at its first call and keeps them until FreeDataset. Both notifiers
 * of the reference lead to Changed, which frees the rows before it tells the owner.
 */
#include "tools/designer/container_source.h"

#include "metadata/database/database.h"
#include "metadata/loading/object_reference.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"
#include "platform/data/memory_table.h"
#include "tools/designer/data_rows.h"

namespace morvane {

TFieldContainerReportSource::TFieldContainerReportSource(TMetaDatabase* database, TMetaFieldContainer* object,
                                                         const QString& name)
    : reference_(Create<TDatabaseObjectReference>(database,
                                                  TNvClassList{TMetaTable::StaticClass(), TMetaView::StaticClass()})),
      reportName_(name) {
    if (object)
        reference_->SetObject(object);
    else
        reference_->SetObjectName(name);
    // Subscribed after the object or the name is set, so that this first setting does not run
    // Changed.
    changed_ = reference_->GetChangedNotifier().Subscribe([this] { Changed(); });
    renamed_ = reference_->GetRenameNotifier().Subscribe([this] { Changed(); });
}

TFieldContainerReportSource::~TFieldContainerReportSource() = default;

QString TFieldContainerReportSource::Name() const {
    return reference_->GetObjectName();
}

TMetaFieldContainer* TFieldContainerReportSource::Object() const {
    return As<TMetaFieldContainer>(reference_->GetMetaObject());
}

TDataSet* TFieldContainerReportSource::DataSet() {
    TMetaFieldContainer* object = Object();
    if (!object)
        return nullptr;
    // The rows are read once a run, so that a detail can be walked again for every master row.
    if (!rows_)
        rows_ = ReadAllRows(object->GetDatabase()->GetConnection(), object->GetSelectAllStatement());
    return rows_.get();
}

void TFieldContainerReportSource::FreeDataset() {
    rows_.reset();
}

void TFieldContainerReportSource::SetDatabase(TMetaDatabase* database) {
    reference_->SetDatabase(database);
}

// The rows go first, so that a listener that calls DataSet at once reads the new object and not
// the old rows.
void TFieldContainerReportSource::Changed() {
    FreeDataset();
    if (onChanged_)
        onChanged_(*this);
}

} // namespace morvane
