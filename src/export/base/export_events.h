/// What a run tells its caller. Any handler may abort the run.
#pragma once

#include <QtGlobal>

#include <functional>

namespace morvane {

using TExportedRecordEvent = std::function<void(qint64 recNo)>;

struct TExportEvents {
    std::function<void()> OnBeginExport;
    std::function<void()> OnEndExport;
    /// Counts from 1.
    TExportedRecordEvent OnSkippedRecord;
    /// Counts from 0.
    TExportedRecordEvent OnExportedRecord;
    /// Asked before the next record after an abort. Setting `canContinue` takes the abort back.
    std::function<void(bool& canContinue)> OnStopExport;
};

} // namespace morvane
