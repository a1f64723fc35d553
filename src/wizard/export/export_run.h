#pragma once

#include "gui/progress/operation_progress.h"

namespace morvane {

class TEngConnection;
struct TExportJob;

/// Runs an export job in the progress window, which shows a failure itself.
TOperationOutcome RunExportWithProgress(QWidget* owner, TEngConnection& connection, TExportJob& job);

} // namespace morvane
