#pragma once

#include "jobs/application/wizard_items.h"

namespace morvane {

/// Shows a wizard modally, with the template if one is named, and keeps its state for the next opening.
void OpenWizard(const QString& templateFileName, TWizardKind kind);

} // namespace morvane
