#pragma once

#include "core/objects/notifier.h"
#include "gui/frames/frame_base.h"

namespace morvane {

class IObjectCollection;
class TCoreGuiController;
class TCoreObject;
class TfrmCoreGridPresentation;
class TfrmTitled;

/// A grid of a job's items above a grid of the current item's columns.
class TfrmMasterDetail : public TfrmBase {
    Q_OBJECT

public:
    /// Takes over what is being typed into either grid.
    void EndEditing();
    /// Reads the items and the current one's columns again.
    void RefreshGrids();

protected:
    /// The items must outlive the frame. The descendant gives the controllers their columns.
    TfrmMasterDetail(IObjectCollection& items, const QString& itemsTitle, const QString& detailsTitle, QWidget* parent);

    TCoreGuiController& Items() const;
    TCoreGuiController& Details() const;
    TCoreObject* CurrentItem() const;
    void AddBelowDetails(QWidget* control);
    virtual IObjectCollection& DetailsOf(TCoreObject& item) const = 0;

private:
    void ShowDetails(TCoreObject* item);

    TfrmCoreGridPresentation* items_;
    TfrmCoreGridPresentation* details_;
    TfrmTitled* detailsPanel_;
    TSubscription itemDestruction_;
};

} // namespace morvane
