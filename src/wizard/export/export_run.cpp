/*
 * Runs an export job in a progress window and turns the operation's callbacks into what that
 * window shows. For each item the frame first receives the source and target, then the row count
 * when the export of its rows begins; a closing caption follows at the end of the run. Warnings
 * are gathered item by item and shown together once the window has returned.
 */
#include "wizard/export/export_run.h"

#include "core/io/files.h"
#include "core/io/logger.h"
#include "core/localization/localizer.h"
#include "jobs/export/export_operation.h"
#include "pages/export/export_progress.h"

namespace morvane {
namespace {

/// Shows the rows of the item in hand, at the pace of the progress window.
class TfrmExportJobProgress : public TfrmExportProgress {
public:
    TfrmExportJobProgress() : TfrmExportProgress(LookupLangString("langExporting", "Exporting...")) {}

    void Prepare(const TExportItem& item, const QString& directory) {
        SetSource(item.GetDisplayName(), item.GetImageIndex());
        SetTarget(ExpandRelativeFileName(directory, item.FileName));
        // The row count is not known yet at this point, which -1 stands for.
        ShowStep(LookupLangString("langPreparing", "Preparing..."), -1);
    }

    void Start(qint64 recordCount) { ShowStep(LookupLangString("langExporting", "Exporting..."), recordCount); }

    void Finish(bool aborted) {
        SetTitle(aborted ? LookupLangString("langAborted", "Aborted") : LookupLangString("langFinished", "Finished"));
        SetCaption(Title());
    }

    void UpdateProgress(qint64 position, const TPropertySuite* info, std::chrono::milliseconds elapsed) override {
        TfrmExportProgress::UpdateProgress(position, info, elapsed);
        SetRows(position, recordCount_);
    }

private:
    void ShowStep(const QString& status, qint64 recordCount) {
        // Kept because UpdateProgress receives only the position and needs the total for the row
        // display.
        recordCount_ = recordCount;
        SetProgressRange(recordCount);
        SetCaption(status);
    }

    qint64 recordCount_ = -1;
};

} // namespace

TOperationOutcome RunExportWithProgress(QWidget* owner, TEngConnection& connection, TExportJob& job) {
    // Locals are destroyed in reverse order, so the window goes first, while the frame and the
    // operation it was given still exist.
    TfrmExportJobProgress frame;
    TMVExportOperation operation(connection, job, GetNullLogger());
    TfmOperationProgress window(owner, frame, operation, {.Total = 1});
    // The wizard keeps no log, so what the log would warn of is said afterwards.
    QStringList warnings;
    operation.OnBeforeItem = [&](TExportItem& item) { frame.Prepare(item, job.Directory); };
    operation.OnItemStarted = [&](TExportItem&, qint64 recordCount) { frame.Start(recordCount); };
    operation.OnItemFinished = [&](TExportItem& item) {
        // One engine serves all items, so its loss count and warnings are collected as each item
        // finishes, while the item they belong to is known.
        if (const qint64 lost = job.Engine.LostCharacterCount(); lost > 0)
            warnings.append(LostCharactersWarning(lost, item.FileName, item.Encoding));
        warnings.append(job.Engine.Warnings());
        window.ProcessMessages();
    };
    operation.OnFinished = [&] { frame.Finish(operation.Aborted()); };

    const TOperationOutcome outcome = window.Run();
    // After a failure the collected warnings are dropped, as the window has already shown the
    // error. After an abort, those of the items finished so far still appear.
    if (outcome != TOperationOutcome::Failed && !warnings.isEmpty())
        ShowWarningMessage(warnings.join(u'\n'));
    return outcome;
}

} // namespace morvane
