#pragma once

#include "wizard/import/items_page.h"

namespace morvane {

class TImportItemsSourceGUIController;
struct TImportJob;

/// The page that gives each target its source.
class TfrmMVImportSources : public TfrmMVImportItemsPage, public IValidatable {
    Q_OBJECT

public:
    explicit TfrmMVImportSources(TImportJob& job, QWidget* parent = nullptr);

    bool IsValid() const override;
    /// Shows the items as they are now, with the columns of their source type.
    void Refresh();
    /// Takes over what is being typed into a cell.
    void EndEditing();

private:
    TImportItemsSourceGUIController& Controller() const;
    /// Takes any range of items.
    template <class TItems>
    void ResetToDefaults(const TItems& items);
    void ResetAllToDefaults();
};

} // namespace morvane
