#pragma once

#include "metadata/framework/nv_object.h"
#include "wizard/common/common_wizard.h"

namespace morvane {

class TCoreObject;
class TCoreObjectList;
class TfrmSourceSelection;
class TMetaObject;

/// A wizard whose second page picks objects of the database, and whose job has one item for each. Items hold their
/// sources by name, so they outlast a change of the connection; one whose source is gone is dropped when the user
/// moves on from that page.
class TfmSourceListWizard : public TfmMVCommonWizard {
    Q_OBJECT

public:
    using TfmMVCommonWizard::TfmMVCommonWizard;

protected:
    void AddSourcesPage(const TNvClassList& classes, const QString& comment, int helpContext,
                        std::function<bool(TMetaObject&)> offered = {});

    /// Loads what the page offers, with the columns.
    virtual void LoadSources() = 0;
    virtual TCoreObjectList& JobItems() = 0;
    /// Null when the item's source is not in the database.
    virtual TMetaObject* SourceOf(TCoreObject& item) const = 0;
    virtual void AddJobItem(TMetaObject& source) = 0;

    void LoadMetadata() final;
    bool PageChanging(QWidget* newPage) override;

private:
    bool RefreshMetadata();
    void SyncItems();

    TfrmSourceSelection* sources_ = nullptr;
};

} // namespace morvane
