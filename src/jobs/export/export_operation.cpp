#include "jobs/export/export_operation.h"

#include "core/io/files.h"
#include "core/objects/event.h"
#include "core/tasks/clean_up.h"
#include "core/text/conversions.h"
#include "jobs/common/job_log.h"
#include "metadata/connection/eng_connection.h"
#include "platform/files/file.h"
#include "platform/text/format.h"
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace morvane {

namespace {

// Every format but Access makes its file anew for each item, so a second item on one file would leave only its own
// rows there.
void CheckTargetFiles(const std::vector<TExportItem*>& items, const TExportJob& job) {
    if (job.ExportType == extAccess)
        return;
    QHash<QString, const TExportItem*> files;
    for (const TExportItem* item : items) {
        const QString path =
            QDir::cleanPath(QFileInfo(ExpandRelativeFileName(job.Directory, item->FileName)).absoluteFilePath());
        if (const TExportItem* earlier = files.value(path))
            throw EError(Format("The items %s and %s have one target file, %s: each item needs a file of its own",
                                earlier->GetDisplayName(), item->GetDisplayName(), item->FileName));
        files.insert(path, item);
    }
}

} // namespace

TMVExportOperation::TMVExportOperation(TEngConnection& connection, TExportJob& job, TLogger& logger)
    : connection_(connection), job_(job), logger_(logger) {
    job_.Engine.OnExportedRecord = [this](qint64 recNo) { RowExported(recNo + 1); };
    job_.Engine.OnStopExport = [](bool& canContinue) { canContinue = false; };
}

TMVExportOperation::~TMVExportOperation() {
    job_.Engine.OnExportedRecord = nullptr;
    job_.Engine.OnStopExport = nullptr;
}

void TMVExportOperation::Execute() {
    aborted_ = false;
    std::vector<TExportItem*> items;
    // A query without fields could not run when it was added; it is tried again, and fails the run as it would fail
    // a console run of the template.
    for (TExportItem* item : job_.Items) {
        if (item->HasFields() || item->IsQuery())
            items.push_back(item);
    }
    CheckTargetFiles(items, job_);
    progressInfo_.WriteInteger("item_count", std::ssize(items));
    for (TExportItem* item : items) {
        ExportItem(*item);
        if (aborted_)
            break;
    }
    FireEvent(OnFinished);
}

void TMVExportOperation::ExportItem(TExportItem& item) {
    ReportProgress(0, &progressInfo_);
    FireEvent(OnBeforeItem, item);
    // Counting reads the whole table once more, which only pays when someone is shown the number.
    recordCount_ = OnItemStarted || OnRowExported ? GetItemRecordCount(item) : -1;
    currentItem_ = &item;
    FireEvent(OnItemStarted, item, recordCount_);
    LogStep(logger_, Format("Exporting from %s to %s", item.GetDisplayName(), item.FileName));
    RunThenCleanUp([&] { WriteItem(item); }, [&] { FireEvent(OnItemFinished, item); });
}

qint64 TMVExportOperation::GetItemRecordCount(const TExportItem& item) const {
    const QString statement = item.GetRecordCountStatement();
    return statement.isEmpty() ? -1 : TryStrToInt64(connection_.QueryValue(statement)).value_or(-1);
}

void TMVExportOperation::ApplyItemOptions(const TExportItem& item) const {
    TExportEngine& engine = job_.Engine;
    engine.Options.TextFileEncoding = item.Encoding;
    engine.GetFieldOptions().Clear();
    for (const TExportField* field : item.Fields()) {
        if (item.IsFieldExported(*field))
            engine.GetFieldOptions().AddField(field->Name(), field->Caption, field->Alignment, field->Width);
    }
    engine.GetHeaderFooterOptions() = item.HeaderFooter;
    engine.GetMDBOptions().TableName = item.TableName;
    engine.GetMDBOptions().EmptyTargetTable = item.EmptyTable;
}

void TMVExportOperation::WriteItem(TExportItem& item) {
    if (!item.HasFields())
        item.RefreshFields();
    // The engine would take an empty list for all columns, the excluded ones too.
    if (!item.HasExportedFields())
        throw EError(NoColumnChosenMessage(item.GetDisplayName()));
    ApplyItemOptions(item);
    const std::unique_ptr<TEngDataset> rows = OpenRowStream(connection_, item.GetSelectStatement());
    // The fields were read when the item was made, and a column dropped since would be left out without a word.
    for (const TExportField* field : item.Fields()) {
        if (item.IsFieldExported(*field) && !rows->DataSet().FindField(field->Name()))
            throw EError(MissingColumnMessage(item.GetDisplayName(), field->Name()));
    }
    const QString path = ExpandRelativeFileName(job_.Directory, item.FileName);
    if (const QString folder = ExtractFilePath(path); !folder.isEmpty())
        CreateFolders(folder);
    job_.Engine.ExportData(job_.ExportType, rows->DataSet(), path);
    LogLostCharacters(logger_, job_.Engine.LostCharacterCount(), item.FileName, item.Encoding);
    for (const QString& warning : job_.Engine.Warnings())
        logger_.WriteLine("Warning: " + warning, false);
}

void TMVExportOperation::RowExported(qint64 rows) {
    ReportProgress(rows, &progressInfo_);
    FireEvent(OnRowExported, *currentItem_, recordCount_, rows);
    if (aborted_)
        job_.Engine.Abort();
}

} // namespace morvane
