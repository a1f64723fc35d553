#pragma once

#include "gui/frames/frame_base.h"

namespace morvane {

class TEditableExportItemsGUIController;
class TExportItem;
class TExportItems;
class TfrmCoreGridPresentation;
class TfrmExportFieldsProperties;

/// The files of an export job's items, above the fields of the current one.
class TfrmMVDatasourceOptions : public TfrmBase {
    Q_OBJECT

public:
    /// The items must outlive the frame.
    explicit TfrmMVDatasourceOptions(TExportItems& items, QWidget* parent = nullptr);

    void SetExportType(int type);
    /// Writes what is being edited back into its item.
    void StoreCurrentItem();
    /// Reads the items and the current one's fields again.
    void RefreshList();

private:
    void StoreFields();
    void ShowFields();

    TEditableExportItemsGUIController* controller_;
    TfrmCoreGridPresentation* list_;
    TfrmExportFieldsProperties* fields_;
    QPointer<TExportItem> shown_;
};

} // namespace morvane
