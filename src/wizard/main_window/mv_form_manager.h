#pragma once

#include "gui/manager/dba_form_manager.h"

namespace morvane {

/// The form manager of the program. It joins the editor, the query builder and the wizards to the layers below them.
/// The data module must outlive it.
class TmvFormManager : public TDBAFormManager {
public:
    TmvFormManager();

    bool SupportsRibbon() const override { return true; }
    TfrmOptions* CreateApplicationOptionsFrame(QWidget* parent) const override;

protected:
    std::unique_ptr<TBehaviourManager> CreateBehaviourManager() const override;
};

} // namespace morvane
