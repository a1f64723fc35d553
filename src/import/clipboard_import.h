#pragma once

#include "core/tasks/operation.h"
#include "import/import_engine.h"
#include "import/strategies/import_target.h"

namespace morvane {

/// Inserts the rows on the clipboard into a table. They are tab-separated with CSV quoting, and go to the columns by
/// position; a first line of the column names is passed over.
class TImportFromClipboardOperation : public ICancellableOperation {
public:
    TImportFromClipboardOperation(TImportTarget target, TImportTargetColumns columns);

    void Execute() override;
    void Cancel() override { engine_.Cancel(); }

    /// Fires for each row, as `OnProgress` does.
    std::function<void(qint64 position, qint64 total)> OnRowProgress;
    /// Takes the text of a failed row and answers whether to go on. Without it, the errors are raised at the end.
    std::function<bool(const QString& text)> OnError;

private:
    void InstallCallbacks(qint64 total);

    TImportTarget target_;
    TImportTargetColumns columns_;
    TImportEngine engine_;
};

} // namespace morvane
