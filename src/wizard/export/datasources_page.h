#pragma once

#include "gui/frames/titles.h"

namespace morvane {

class TExportItem;
class TfrmCoreGridPresentation;
class TMetaDatabase;
class TMetaQuery;
struct TExportJob;

/// Adds tables, views and queries to an export job, and removes them.
class TfrmMVExportDatasources : public TfrmTitled, public IValidatable {
    Q_OBJECT

public:
    /// The job and the database must outlive the frame.
    TfrmMVExportDatasources(TExportJob& job, TMetaDatabase& database, QWidget* parent = nullptr);

    bool IsValid() const override;

private:
    void CreateActions();
    void AddDatabaseObjects();
    void CreateQuery();
    void EditCurrentQuery();
    bool EditQuery(TMetaQuery& query);
    void RetrieveColumns(const std::function<void()>& work);
    void RemoveSelected();
    void RemoveItem(TExportItem& item);
    TExportItem* CurrentItem() const;
    QString NewFileName(const QString& sourceName) const;

    TExportJob& job_;
    TMetaDatabase& database_;
    TfrmCoreGridPresentation* list_;
};

} // namespace morvane
