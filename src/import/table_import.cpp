/*
 * Checks the column map, turns the source into one or more single sources and imports them in
 * turn, each through a strategy and a reader of its own. An `EImportSourceError` raised while a
 * source is read ends that source alone; other failures travel up to `Run`, which reports them and
 * raises them again. The engine holds the options, the events and the running error count that the
 * sources share.
 */
#include "import/table_import.h"

#include "core/io/logger.h"
#include "core/localization/localizer.h"
#include "import/readers/doc_import.h"
#include "import/readers/source_file.h"
#include "import/source_import.h"
#include "import/strategies/bulk_strategy.h"
#include "platform/text/format.h"

namespace morvane {

namespace {

constexpr char kBlankLine[] = "\r\n\r\n";

class TTableImportRun {
public:
    TTableImportRun(TImportLoadMode mode, TImportEngine& engine, const TImportTarget& target, TLogger& logger,
                    const TImportTargetColumns& columns)
        : mode_(mode), engine_(engine), target_(target), logger_(logger), columns_(columns) {}

    void Run(const TImportSource& source) {
        engine_.ClearErrorList();
        try {
            // Both checks come before a source is expanded or a strategy created, so a bad map
            // leaves the table and its transaction untouched.
            if (!columns_.Unknown.isEmpty())
                throw EError(Format("%s has no column %s", target_.Table, columns_.Unknown.join(", ")));
            if (!columns_.AnyMapped())
                throw EError("Column map is not filled in.");
            for (const TImportSource& single : ExpandMask(source)) {
                // False means cancelled: the files still in the list are not opened.
                if (!ImportSource(single))
                    break;
            }
        } catch (const std::exception& error) {
            // Reported here once, then raised again for the caller. Source errors that
            // `ImportSource` handles have been reported there and do not come this far.
            ReportError(ErrorMessage(error));
            throw;
        }
    }

private:
    static std::vector<TImportSource> ExpandMask(const TImportSource& source) {
        if (!ImportTypeHasSourceFile(source.Type))
            return {source};
        std::vector<TImportSource> sources;
        // Each match gets a full copy of the source's settings, with just the file name replaced.
        for (const QString& fileName : FindSourceFiles(source.FileName))
            sources.emplace_back(source).FileName = fileName;
        // Nothing matched, so the check gets the name as it was given and can raise for it. If it
        // returns, the list stays empty and `Run` imports nothing.
        if (sources.empty())
            CheckSourceFileExists(source.FileName);
        return sources;
    }

    std::unique_ptr<TImportStrategy> CreateStrategy() const {
        switch (mode_) {
        case lmRowStatements: return std::make_unique<TRowStatementStrategy>(target_, columns_, engine_.Options());
        case lmBulkLoader: return std::make_unique<TBulkLoadStrategy>(target_, columns_, engine_.Options());
        }
        // The enum is an `int` with gaps, so a value such as 2 can arrive here from a cast.
        throw EError("Unsupported import strategy");
    }

    /// False once the import is cancelled.
    bool ImportSource(const TImportSource& source) {
        // A new strategy for each source makes its stored count start at zero. It is declared
        // before `import`, which refers to it, and so is destroyed after it. With row statements,
        // its end also rolls back what is uncommitted and ends manual commit.
        const std::unique_ptr<TImportStrategy> strategy = CreateStrategy();
        TSourceImport import(engine_, *strategy, logger_, target_.Table);
        LogStart(source);
        FireEvent(engine_.OnBeforeFile, source.Name());
        // The engine's count runs on across sources, so the difference is this one's share: 5
        // before and 8 after logs 3.
        const qint64 errorsBefore = engine_.AccumulatedErrorCount();
        const auto logCounts = [&] {
            LogCounts(strategy->StoredCount(), engine_.AccumulatedErrorCount() - errorsBefore);
        };
        try {
            const std::unique_ptr<TDocImport> reader = engine_.OpenReader(source);
            for (const QString& warning : reader->Warnings())
                logger_.WriteLine("Warning: " + warning, false);
            import.Run(*reader, source.Type, columns_, engine_.DataFormats(), engine_.Options());
        } catch (const EImportSourceError& error) {
            // The error is handled here, so control goes on to the closing log lines and events
            // below, and the next file still gets its turn if `GoesOn` allows it.
            ReportError(error.Message());
            FireEvent(engine_.OnFileFailed);
        } catch (const EError&) {
            logCounts(); // says how much of the file is in the table
            throw;
        }
        const bool goesOn = import.GoesOn();
        logger_.WriteLine(
            goesOn ? LookupLangString("langFinished", "Finished") : LookupLangString("langAborted", "Aborted"), true);
        logCounts();
        // Failed rows count as handled too: 90 stored and 10 failed report 100.
        FireEvent(engine_.OnInsertedCount, strategy->StoredCount() + import.FailedCount(), 0, 0);
        FireEvent(engine_.OnAfterFile);
        return goesOn;
    }

    void LogStart(const TImportSource& source) {
        logger_.WriteLine(LookupLangString("langImportingFrom", "Importing from ") + source.Name() +
                              LookupLangString("langToTable", " to table ") + target_.Table,
                          false, kBlankLine);
        logger_.WriteLine(LookupLangString("langStarted", "Started"), true);
    }

    void LogCounts(qint64 imported, qint64 errors) {
        logger_.WriteLine(Format("%s %d", LookupLangString("langImportedRowCount", "Imported row count:"), imported),
                          false);
        logger_.WriteLine(Format("%s %d", LookupLangString("langErrorCount", "Error count:"), errors), false);
    }

    void ReportError(const QString& message) {
        engine_.AddError(message);
        logger_.WriteLine(Format(LookupLangString("langErrorEx", "Error: %s"), message), true, kBlankLine);
    }

    TImportLoadMode mode_;
    TImportEngine& engine_;
    const TImportTarget& target_;
    TLogger& logger_;
    const TImportTargetColumns& columns_;
};

} // namespace

void RunTableImport(TImportLoadMode mode, TImportEngine& engine, const TImportTarget& target, TLogger& logger,
                    const TImportTargetColumns& columns, const TImportSource& source) {
    TTableImportRun(mode, engine, target, logger, columns).Run(source);
}

} // namespace morvane
