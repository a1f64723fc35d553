// The rows of the import wizard's grids: one for each target.
#pragma once

#include "gui/grids/gui_controller.h"
#include "import/options/import_type.h"

namespace morvane {

class TImportDefaults;
class TImportItem;

class TImportItemsGUIController : public TCoreGuiController {
    Q_OBJECT

public:
    TImportItemsGUIController();
};

/// Adds whether the target is emptied.
class TImportItemsTargetGUIController : public TImportItemsGUIController {
    Q_OBJECT

public:
    TImportItemsTargetGUIController();
};

/// Adds where the data is and how it is read.
class TImportItemsSourceGUIController : public TImportItemsGUIController {
    Q_OBJECT

public:
    explicit TImportItemsSourceGUIController(const TImportDefaults& defaults);

    /// Shows the columns that the type has a use for.
    void SetImportType(TImportType type);
    /// Fills the choice of data sources for one item, or none. Listing opens the source, so painting must not do it.
    void OfferDataSourcesOf(TImportItem* item);

private:
    void AddFileColumns();
    void AddDataSourceColumns();
    void AddReadingColumns();
    QString ShownFileName(const TImportItem& item) const;
    void ChangeFileName(TImportItem& item, const QString& fileName);
    void BrowseFile(TImportItem& item);
    QStringList DataSourceChoices(const TImportItem& item) const;

    const TImportDefaults& defaults_;
    const TImportItem* offeredItem_ = nullptr;
    QStringList offeredDataSources_;
};

} // namespace morvane
