#pragma once

#include "gui/wizards/core_wizard.h"

namespace morvane {

/// A wizard with the "More..." button, whose menu holds the template, options and command-line commands.
class TfmAdvancedWizard : public TfmCoreWizard {
    Q_OBJECT

public:
    TfmAdvancedWizard(QWidget* owner, int helpContext, QWidget* sideImage);

protected:
    virtual bool CanLoadTemplate() const { return IsFirstPage(); }
    virtual bool CanSaveTemplate() const { return IsLastPage(); }
    virtual bool CanGenerateCommandLine() const = 0;

    virtual void LoadTemplate() = 0;
    virtual void SaveTemplate() = 0;
    virtual void SaveTemplateAs() = 0;
    virtual void ShowOptions() = 0;
    virtual void GenerateCommandLine() = 0;
};

} // namespace morvane
