#pragma once

#include "wizard/common/master_detail.h"

namespace morvane {

class TBlobOperationItem;
class TBlobOperationItems;

/// The tables of a BLOB job with their filters, above the directories and file names of the current one's columns.
class TfrmBlobItemsConfiguration : public TfrmMasterDetail {
    Q_OBJECT

public:
    TfrmBlobItemsConfiguration(TBlobOperationItems& job, const QString& tablesTitle, const QString& verb,
                               QWidget* parent = nullptr);

protected:
    IObjectCollection& DetailsOf(TCoreObject& item) const override;

private:
    void AddTableColumns();
    void AddFieldColumns();
    void AddHint();
    void EditFilter(TBlobOperationItem& table);
    void EditDirectories();

    TBlobOperationItems& job_;
};

} // namespace morvane
