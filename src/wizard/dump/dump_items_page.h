#pragma once

#include "wizard/common/master_detail.h"

namespace morvane {

class TDataExtractionItems;

/// The file and the table name of each source of a dump, above the column names of the current one.
class TfrmDataExtractionItemsConfiguration : public TfrmMasterDetail {
    Q_OBJECT

public:
    explicit TfrmDataExtractionItemsConfiguration(TDataExtractionItems& items, QWidget* parent = nullptr);

protected:
    IObjectCollection& DetailsOf(TCoreObject& item) const override;

private:
    void AddItemColumns();
    void AddMappingColumns();
};

} // namespace morvane
