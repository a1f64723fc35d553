/// A table or view of a database as a report's data source. It holds the object by its name, so that it finds the
/// object again when the database's objects are read anew or when the window moves to another database.
#pragma once

#include "core/objects/notifier.h"
#include "core/objects/persistent.h"

#include <QString>

#include <functional>
#include <memory>

namespace morvane {

class TDatabaseObjectReference;
class TDataSet;
class TMemoryTable;
class TMetaDatabase;
class TMetaFieldContainer;

class TFieldContainerReportSource {
public:
    /// Told after the object was replaced, lost, found again or renamed; the rows are freed by then.
    using TChanged = std::function<void(TFieldContainerReportSource& source)>;

    /// Holds the object, or, when there is none, looks for the table or view of that name, which is the one the
    /// report knows the source by.
    TFieldContainerReportSource(TMetaDatabase* database, TMetaFieldContainer* object, const QString& name);
    ~TFieldContainerReportSource();

    void SetOnChanged(TChanged changed) { onChanged_ = std::move(changed); }
    /// The object's display name; while there is no object, the name that it is looked for by.
    QString Name() const;
    /// The name under which the report knows the source; it differs from Name until the report follows a rename.
    const QString& ReportName() const { return reportName_; }
    void SetReportName(const QString& name) { reportName_ = name; }
    TMetaFieldContainer* Object() const;
    /// Null while the object is not there; otherwise the rows, read at the first call after FreeDataset.
    TDataSet* DataSet();
    void FreeDataset();
    /// Moves on to the object of the same name there.
    void SetDatabase(TMetaDatabase* database);

private:
    void Changed();

    TOwned<TDatabaseObjectReference> reference_;
    QString reportName_;
    std::unique_ptr<TMemoryTable> rows_;
    TChanged onChanged_;
    // Cancelled before the reference goes, which tells of its object's loss as it is freed.
    TSubscription changed_, renamed_;
};

} // namespace morvane
