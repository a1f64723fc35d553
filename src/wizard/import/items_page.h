#pragma once

#include "gui/frames/frame_base.h"

namespace morvane {

class TfrmCoreGridPresentation;
class TImportItem;
class TImportItems;
class TImportItemsGUIController;
class TMetaDatabase;

/// The base of the pages that show a grid of the job's targets. Each lays the grid out itself.
class TfrmMVImportItemsPage : public TfrmBase {
    Q_OBJECT

protected:
    /// The page takes the controller.
    TfrmMVImportItemsPage(TImportItems& items, TImportItemsGUIController* controller, QWidget* parent);

    TImportItems& Items() const { return items_; }
    TfrmCoreGridPresentation* List() const { return list_; }
    /// Null when there is none.
    TImportItem* CurrentItem() const;
    QList<TImportItem*> SelectedItems() const;

private:
    TImportItems& items_;
    TfrmCoreGridPresentation* list_;
};

/// The page on which targets are added and removed.
class TfrmMVImportItems : public TfrmMVImportItemsPage, public IValidatable {
    Q_OBJECT

public:
    TfrmMVImportItems(TImportItems& items, TMetaDatabase& database, QWidget* parent = nullptr);

    bool IsValid() const override;

    std::function<void()> OnItemsAdded;

private:
    void AddTargets();
    void RemoveSelected();
    void RemoveAll();

    TMetaDatabase& database_;
};

/// Fills a frame with a grid of several selectable rows above a button for each of the frame's actions.
void PlaceGridWithActions(TfrmBase& frame, TfrmCoreGridPresentation* grid);

} // namespace morvane
