#include "jobs/dump/dump_operation.h"

#include "core/io/files.h"
#include "core/tasks/clean_up.h"
#include "core/tasks/worker_section.h"
#include "jobs/common/job_log.h"
#include "metadata/data/dataset_metadata.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "platform/files/file.h"
#include "sqltext/dialects/dialect_writers.h"

namespace morvane {
namespace {

/// The CREATE statement is in the source's dialect, so a run in another one leaves it out, whether a window or a
/// command line starts it. The items keep asking for it, as their template does.
class TCreateTableScope {
public:
    explicit TCreateTableScope(const TSQLDumpJob& job) {
        if (job.StatementSyntax.isEmpty())
            return;
        for (TDataExtractionItem* item : job.Items) {
            if (std::exchange(item->AddCreateTableStatement, false))
                asking_.push_back(item);
        }
    }
    ~TCreateTableScope() {
        for (TDataExtractionItem* item : asking_)
            item->AddCreateTableStatement = true;
    }
    TCreateTableScope(const TCreateTableScope&) = delete;
    TCreateTableScope& operator=(const TCreateTableScope&) = delete;

private:
    std::vector<TDataExtractionItem*> asking_;
};

} // namespace

void TMultiSourceSQLDumpOperation::Execute() {
    cancelled_ = false;
    lastReport_ = {};
    if (job_.Directory.isEmpty())
        throw EFileError("Unable to create directory");
    // Before any file, so that a run either writes every script or says at once why it cannot.
    job_.Items.Check(job_.Directory);
    CreateFolders(job_.Directory);
    const TCreateTableScope createTable(job_);
    const TDBACoreClassManager& manager = GetDBACoreClassManager();
    std::unique_ptr<TExtractImp> writer = CreateExtractImp(job_.StatementSyntax);
    if (!writer)
        writer = manager.CreateExtractImp(&database_.GetConnection());
    const std::unique_ptr<TEngDatasetMetadata> metadata = manager.CreateDatasetMetadata(&database_);
    for (TDataExtractionItem* item : job_.Items) {
        RunThenCleanUp([&] { DumpItem(*item, *writer, *metadata); }, [&] { item->OnProgress = nullptr; });
        if (cancelled_)
            break;
    }
}

void TMultiSourceSQLDumpOperation::DumpItem(TDataExtractionItem& item, const TExtractImp& writer,
                                            const TEngDatasetMetadata& metadata) {
    const QString path = ExpandRelativeFileName(job_.Directory, item.TargetFileName);
    TPropertySuite info;
    info.Add("DataSourceName", item.GetDataSourceName());
    info.AddInteger("DataSourceImageIndex", item.GetImageIndex());
    info.Add("TargetFileName", path);
    NotifyProgress(0, info);

    item.OnProgress = [this](const QString&, qint64 rows, qint64, bool& stop) {
        RowDumped(rows);
        stop = cancelled_;
    };
    TStagedFiles staged(path);
    for (const QString& leftover : staged.RemovedLeftovers())
        LogStep(logger_, leftover);
    qint64 lost = 0;
    staged.WriteThenCommit([&] {
        std::optional<TOutputFile> file;
        lost = item.Extract([&]() -> QIODevice& { return file.emplace(staged.Path()); }, writer, metadata,
                            database_.GetConnection());
        file->Close();
    });
    LogLostCharacters(logger_, lost, item.TargetFileName, item.TargetFileEncoding);
}

void TMultiSourceSQLDumpOperation::RowDumped(qint64 rows) {
    if (!OnProgress || std::chrono::steady_clock::now() - lastReport_ < std::chrono::seconds(1))
        return;
    NotifyProgress(rows, {});
    lastReport_ = std::chrono::steady_clock::now();
}

void TMultiSourceSQLDumpOperation::NotifyProgress(qint64 position, const TPropertySuite& info) {
    if (OnProgress)
        RunOnMainThread([&] { ReportProgress(position, &info); });
}

} // namespace morvane
