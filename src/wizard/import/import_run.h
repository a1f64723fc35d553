#pragma once

class QWidget;

namespace morvane {

class TMetaDatabase;
struct TImportJob;

/// Runs the job in a progress window, asks after each error whether to go on, and sends the notice.
/// False when the run was stopped.
bool RunImportWithProgress(QWidget* owner, TMetaDatabase& database, TImportJob& job);

} // namespace morvane
