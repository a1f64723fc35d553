/*
 * Supplies the class of each console job and the function that creates it behind the common base.
 * LoadTemplate fills a job description kept as a member, and Execute runs an operation on it and
 * answers the number of errors. Export and import prepare their database through a callback while
 * the template loads; the SQL dump and the BLOB jobs do so at the start of Execute.
 */
#include "jobs/console/console_jobs.h"

#include "core/localization/localizer.h"
#include "jobs/blob/blob_operation.h"
#include "jobs/common/job_log.h"
#include "jobs/dump/dump_operation.h"
#include "jobs/export/export_operation.h"
#include "jobs/export/export_template.h"
#include "jobs/import/import_operation.h"
#include "jobs/import/import_template.h"
#include "platform/system/shell.h"
#include "platform/text/format.h"

namespace morvane {

namespace {

class TMVDataExportConsole : public TmvCommonConsole {
public:
    using TmvCommonConsole::TmvCommonConsole;

protected:
    QString GetCaptionFormat() const override { return LookupLangString("langExpConsoleName", "Data Export for %s"); }

    void LoadTemplate(const QString& fileName) override {
        // The callback runs in the middle of the load, once the connection options are in the
        // database object. The names that were not found are kept for Execute to report.
        missing_ = LoadExportTemplate(fileName, GetDatabase(), job_, [this] { PrepareExportDatabase(GetDatabase()); });
        // Without a display, the template's wishes to show or print the file are dropped. With one
        // they stay as they are.
        if (!HasDisplay())
            job_.Engine.Options.ShowFile = job_.Engine.Options.PrintFile = false;
    }

    qint64 Execute() override {
        // Missing objects do not stop the others. Two missing names are logged, the export still
        // runs, and the answer 2 makes the job end as ecJobFailed.
        const qint64 errors = ReportMissing(missing_);
        TMVExportOperation(GetDatabase().GetConnection(), job_, Logger()).Execute();
        return errors;
    }

private:
    TExportJob job_;
    QStringList missing_;
};

class TMVDataImportConsole : public TmvCommonConsole {
public:
    using TmvCommonConsole::TmvCommonConsole;

protected:
    QString GetCaptionFormat() const override { return LookupLangString("langImpConsoleName", "Data Import for %s"); }

    void LoadTemplate(const QString& fileName) override {
        missing_ = LoadImportTemplate(fileName, GetDatabase(), job_, [this] { PrepareImportDatabase(GetDatabase()); });
    }

    qint64 Execute() override {
        const qint64 errors = ReportMissing(missing_);
        TMVImportOperation operation(GetDatabase(), job_, Logger());
        // The job runs unattended, so the operation must not open the log for a reader.
        operation.MayOpenLog = false;
        operation.Execute();
        if (operation.ErrorCount() > 0) {
            // Simplifying the message folds its line breaks into spaces, which keeps the summary
            // on one line.
            const QString summary = Format("The import had %d error(s). The last one: %s", operation.ErrorCount(),
                                           job_.Engine.LastError().simplified());
            LogStep(Logger(), ErrorLine(summary));
        }
        // Both kinds count: one missing object and three errors of the operation answer 4.
        return errors + operation.ErrorCount();
    }

    // Mails the notice about the finished run, provided the template has logging on. It comes
    // after Execute because the mail depends on the outcome and takes the log by its file name.
    void AfterRun(bool success) override {
        if (!job_.Engine.Options().Logging)
            return;
        TSMTPEmail& email = job_.Defaults.EmailSettings;
        // The callback stays in the job's settings after this method returns, so the outcome is
        // captured by value.
        email.OnPrepareBody = [success](const QString& body) { return ComposeImportNotice(body, success); };
        // The outcome is settled by now, and a message from here does not change the exit code. It
        // is therefore written both to standard error and to the log.
        email.OnError = [this](const QString& message) {
            WriteToStandardError(message);
            LogStep(Logger(), message);
        };
        email.SendLog(job_.Defaults.SendLog, success, LogFileName());
    }

private:
    TImportJob job_;
    QStringList missing_;
};

class TSQLDumpConsole : public TmvCommonConsole {
public:
    using TmvCommonConsole::TmvCommonConsole;

protected:
    QString GetCaptionFormat() const override { return LookupLangString("langSQLDumpConsoleName", "SQL Dump for %s"); }
    void LoadTemplate(const QString& fileName) override { LoadSQLDumpTemplate(fileName, GetDatabase(), job_); }

    // The database is prepared here and not during the load, so a failure to connect that is
    // raised ends as ecJobFailed and not as ecBadTemplate.
    qint64 Execute() override {
        LogStep(Logger(), "Connecting to source database");
        PrepareSQLDumpDatabase(GetDatabase());
        LogStep(Logger(), "Generating SQL Dump");
        TMultiSourceSQLDumpOperation(GetDatabase(), job_, Logger()).Execute();
        LogStep(Logger(), "Completed");
        // An exception from the steps above is logged and counted by the base, so a normal return
        // stands for success.
        return 0;
    }

private:
    // Can use the database here because the base class, which owns the connection, is constructed
    // before the members.
    TSQLDumpJob job_{GetDatabase()};
};

struct TBlobConsoleTexts {
    QString CaptionFormat;
    QString Operation;
    /// Takes the column, then the table.
    QString ColumnFormat;
};

// Serves both directions: the direction chooses the kind of template and the operation, and the
// texts change only the wording.
class TMVTransferBlobsConsole : public TmvCommonConsole {
public:
    TMVTransferBlobsConsole(const QString& logFileName, TBlobDirection direction, TBlobConsoleTexts texts)
        : TmvCommonConsole(logFileName), direction_(direction), texts_(std::move(texts)) {}

protected:
    QString GetCaptionFormat() const override { return texts_.CaptionFormat; }
    void LoadTemplate(const QString& fileName) override { ReadBlobTemplate(fileName, direction_, GetDatabase(), job_); }

    qint64 Execute() override {
        TMetaDatabase& database = GetDatabase();
        LogStep(Logger(), Format(LookupLangString("langConnectingToDB", "Connecting to %s at %s..."),
                                 database.GetName(), database.GetHostCaption()));
        database.Connect();
        // The template was read without a connection and names its tables only. They resolve once
        // these are loaded, which the operation needs for its select statements.
        LoadBlobSourceTables(database);

        TMVTransferBLOBOperation operation(database.GetConnection(), job_, direction_);
        operation.OnProgress = [this](ICancellableOperation&, qint64 position, const TPropertySuite* info) {
            // Position 0 comes once for each column and the rows count from 1, so a column of 500
            // rows adds one line to the log and not 501.
            if (position == 0)
                LogStep(Logger(),
                        Format(texts_.ColumnFormat, info->ReadString("field_name"), info->ReadString("table_name")));
        };
        operation.OnNotice = [this](const QString& line) { LogStep(Logger(), line); };
        LogStep(Logger(), texts_.Operation + u' ' + LookupLangString("langStarted", "Started"));
        operation.Execute();
        // Not reached when the operation raises; the log then ends with the error that the base
        // writes.
        LogStep(Logger(), texts_.Operation + u' ' + LookupLangString("langFinished", "Finished"));
        return 0;
    }

private:
    TBlobDirection direction_;
    TBlobConsoleTexts texts_;
    // The resolver is bound to the current database object, so the job must go on using that same
    // object until it ends.
    TBlobOperationItems job_{TableOrViewResolver(GetDatabase())};
};

} // namespace

// The job classes are private to this unit, so callers own a job through the base, whose virtual
// destructor makes that possible.
std::unique_ptr<TmvCommonConsole> CreateExportConsole(const QString& logFileName) {
    return std::make_unique<TMVDataExportConsole>(logFileName);
}

std::unique_ptr<TmvCommonConsole> CreateImportConsole(const QString& logFileName) {
    return std::make_unique<TMVDataImportConsole>(logFileName);
}

std::unique_ptr<TmvCommonConsole> CreateSQLDumpConsole(const QString& logFileName) {
    return std::make_unique<TSQLDumpConsole>(logFileName);
}

std::unique_ptr<TmvCommonConsole> CreateBlobsExportConsole(const QString& logFileName) {
    // Looked up once, when the console is created, so a language chosen later does not reach these
    // texts.
    TBlobConsoleTexts texts = {LookupLangString("langBlobsExportConsoleName", "BLOB Export for %s"),
                               LookupLangString("langBlobsExport", "BLOB Export"),
                               LookupLangString("langExportBLOBFieldOperationCaption",
                                                "Unloading data from the field '%s' of the table '%s'...")};
    return std::make_unique<TMVTransferBlobsConsole>(logFileName, TBlobDirection::Export, std::move(texts));
}

std::unique_ptr<TmvCommonConsole> CreateBlobsImportConsole(const QString& logFileName) {
    // The last text must take the column before the table, the order in which the progress handler
    // passes them: "photo" and "staff" give "Loading data to the field 'photo' of the table
    // 'staff'...".
    TBlobConsoleTexts texts = {
        LookupLangString("langBlobsImportConsoleName", "BLOB Import for %s"),
        LookupLangString("langBlobsImport", "BLOB Import"),
        LookupLangString("langImportBLOBFieldOperationCaption", "Loading data to the field '%s' of the table '%s'...")};
    return std::make_unique<TMVTransferBlobsConsole>(logFileName, TBlobDirection::Import, std::move(texts));
}

} // namespace morvane
