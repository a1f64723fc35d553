#include "jobs/import/import_operation.h"

#include "core/localization/localizer.h"
#include "core/objects/event.h"
#include "core/system/application.h"
#include "core/tasks/clean_up.h"
#include "core/text/strings.h"
#include "driver/statement_text.h"
#include "jobs/common/job_log.h"
#include "jobs/import/topological_sorter.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/database/database.h"
#include "metadata/tables/table.h"
#include "platform/text/format.h"
#include <ranges>

namespace morvane {

namespace {

constexpr qsizetype kLoggedScriptLength = 100;

QString ScriptForLog(const QString& script) {
    const QString text = MaskPasswords(script);
    return text.size() > kLoggedScriptLength ? text.left(kLoggedScriptLength - 3) + "..." : text;
}

} // namespace

void TMVImportOperation::Execute() {
    TImportEngine& engine = job_.Engine;
    workList_ = OrderItems();
    stop_ = false;
    engine.Reset();
    ResetCounters();
    try {
        RunScript(engine.Options().BeforeImportScript);
        if (!stop_)
            RunThenCleanUp([this] { RunPasses(); }, [&] { RunScript(engine.Options().AfterImportScript); });
    } catch (const std::exception& error) {
        RecordError(ErrorMessage(error));
    }
    CommitDurably();
    OpenLogAfterErrors();
}

// The scripts' statements commit one by one, which a database may keep from its disk until the connection ends, and
// the sync of that end reports nothing. So the run ends with a commit of its own, whose failure is the run's.
void TMVImportOperation::CommitDurably() {
    TEngConnection& connection = database_.GetConnection();
    try {
        if (connection.IsConnected())
            connection.Commit(TDurability::Durable);
    } catch (const std::exception& error) {
        RecordError(ErrorMessage(error));
    }
}

void TMVImportOperation::Cancel() {
    stop_ = true;
    job_.Engine.Cancel();
}

std::vector<TImportItem*> TMVImportOperation::OrderItems() const {
    const TImportItems& items = job_.Items;
    QMultiHash<const TMetaTable*, int> itemsOfTables;
    for (int index = 0; index < items.GetCount() && job_.Defaults.AutoReorderItems; ++index) {
        if (const TMetaTable* table = database_.FindTable(items.GetItem(index)->TargetName()))
            itemsOfTables.insert(table, index);
    }
    TTopologicalSorter sorter(items.GetCount());
    for (const auto [table, child] : itemsOfTables.asKeyValueRange()) {
        TMetaForeignKeys* keys = table->GetForeignKeys();
        if (keys && !keys->IsFullyLoaded())
            keys->Refresh(rfDetails);
        for (const TMetaForeignKey* key : keys ? keys->Items() : std::vector<TMetaForeignKey*>()) {
            for (const int parent : itemsOfTables.values(key->GetReferencedTable()))
                sorter.AddEdge(parent, child);
        }
    }
    std::vector<TImportItem*> ordered;
    for (const int index : sorter.Sort())
        ordered.push_back(items.GetItem(index));
    return ordered;
}

void TMVImportOperation::RunPasses() {
    EmptyTargets();
    for (TImportItem* item : workList_) {
        if (stop_)
            break;
        processed_ = itemRows_ = 0;
        StartItem(*item);
        HookEngine(*item);
        RunThenCleanUp([&] { ImportItem(*item); }, [this] { UnhookEngine(); });
        // A source that reads as empty, as an XPath that matches nothing does, would otherwise leave an empty table
        // and not a word.
        if (item->EmptiesTarget() && itemRows_ == 0 && !stop_)
            logger_.WriteLine(Format("Warning: Table %s was emptied, and its source gave no rows", item->DisplayName()),
                              false);
    }
}

void TMVImportOperation::EmptyTargets() {
    const std::vector<TImportItem*> items = workList_;
    for (TImportItem* item : items | std::views::reverse) {
        if (stop_)
            break;
        StartItem(*item);
        if (!item->EmptiesTarget())
            continue;
        // The old rows go only when there are new ones to take their place.
        if (RunItemStep([&] { item->CheckSourceOpens(logger_); }))
            RunItemStep([&] { item->EmptyTarget(logger_); });
        else
            std::erase(workList_, item);
    }
}

void TMVImportOperation::ImportItem(TImportItem& item) {
    const TImportOptions& options = job_.Engine.Options();
    RunTableScript(options.BeforeEachTableScript, item);
    if (stop_)
        return;
    const TImportLoadMode mode = job_.Defaults.UseDataLoader && item.CanBulkLoad() ? lmBulkLoader : lmRowStatements;
    RunThenCleanUp([&] { RunItemStep([&] { item.Import(mode, logger_); }); },
                   [&] { RunTableScript(options.AfterEachTableScript, item); });
}

bool TMVImportOperation::RunItemStep(const std::function<void()>& step) {
    const qint64 errorsBefore = ErrorCount();
    try {
        step();
        return true;
    } catch (const EEmptyingError& error) {
        bool goOn = true;
        FireEvent(OnEmptyingError, error.TableName, error.Message(), goOn);
        stop_ = stop_ || !goOn;
    } catch (const std::exception& error) {
        if (ErrorCount() == errorsBefore)
            RecordError(ErrorMessage(error));
        FireEvent(OnImportError);
    }
    return false;
}

void TMVImportOperation::RunScript(const QString& script) {
    if (IsEmptyText(script))
        return;
    LogStep(logger_, Format(LookupLangString("langExecuteScript", "Execute script [%s]"), ScriptForLog(script)));
    try {
        database_.GetConnection().CheckConnected();
        database_.GetConnection().ExecCommand(script);
    } catch (const EError& error) {
        RecordError(error.Message());
        bool goOn = true;
        FireEvent(OnScriptError, error.Message(), goOn);
        stop_ = stop_ || !goOn;
    }
}

void TMVImportOperation::RunTableScript(const QString& script, const TImportItem& item) {
    RunScript(ReplaceMacro(script, "TARGET_TABLE", item.TargetName()));
}

void TMVImportOperation::RecordError(const QString& message) {
    job_.Engine.AddError(message);
    LogError(logger_, message);
}

void TMVImportOperation::StartItem(TImportItem& item) {
    FireEvent(OnItemStart, item);
    Report();
}

void TMVImportOperation::HookEngine(TImportItem& item) {
    TImportEngine& engine = job_.Engine;
    engine.OnBeforeFile = [this, &item](const QString& fileName) {
        ResetCounters();
        Report();
        FireEvent(OnFileStart, item, fileName);
    };
    engine.OnAfterFile = [this] { Report(); };
    engine.OnRowImported = [this] {
        ++processed_;
        ++itemRows_;
        Report();
    };
    engine.OnRowFailed = [this] {
        ++rowErrors_;
        FireEvent(OnImportError);
        Report();
    };
    engine.OnFileFailed = [this] { FireEvent(OnImportError); };
    engine.OnInsertedCount = [this](qint64 inserted, qint64, qint64) {
        inserted_ = inserted - rowErrors_;
        Report();
    };
    engine.OnReaderCancel = [this](bool&) { stop_ = true; };
}

void TMVImportOperation::UnhookEngine() {
    TImportEngine& engine = job_.Engine;
    engine.OnBeforeFile = nullptr;
    engine.OnAfterFile = engine.OnRowImported = engine.OnRowFailed = engine.OnFileFailed = nullptr;
    engine.OnInsertedCount = nullptr;
    engine.OnReaderCancel = nullptr;
}

void TMVImportOperation::ResetCounters() {
    processed_ = rowErrors_ = inserted_ = 0;
}

void TMVImportOperation::Report() {
    if (!OnProgress)
        return;
    progressInfo_.WriteInteger("Processed", processed_);
    progressInfo_.WriteInteger("Errors", rowErrors_);
    progressInfo_.WriteInteger("Inserted", inserted_);
    ReportProgress(processed_, &progressInfo_);
}

void TMVImportOperation::OpenLogAfterErrors() const {
    const TImportOptions& options = job_.Engine.Options();
    if (MayOpenLog && ErrorCount() > 0 && options.Logging && options.ShowErrors)
        ShellOpenFile(ImportLogPath(options));
}

} // namespace morvane
