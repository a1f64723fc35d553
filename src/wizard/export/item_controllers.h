/// The grids over the items of an export job.
#pragma once

#include "gui/grids/gui_controller.h"

namespace morvane {

/// Name and type. An item without fields, which is not exported, stands out.
class TExportItemsGUIController : public TCoreGuiController {
    Q_OBJECT

public:
    explicit TExportItemsGUIController(QObject* parent = nullptr);
};

/// Adds what can be set for each item's file.
class TEditableExportItemsGUIController : public TExportItemsGUIController {
    Q_OBJECT

public:
    /// The owner is the window above which the header and footer dialog opens.
    explicit TEditableExportItemsGUIController(QWidget* owner);

    /// Only the columns that the format has a use for can be edited.
    void SetExportType(int type);
};

} // namespace morvane
