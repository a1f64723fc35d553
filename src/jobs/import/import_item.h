/// One target table of an import job, with its source, its reader settings and its column map.
#pragma once

#include "core/objects/core_object.h"
#include "import/table_import.h"
#include "jobs/import/import_defaults.h"
#include "platform/errors.h"
#include "sqltext/extract/bulk_command.h"

namespace morvane {

class TMetaDatabase;
class TMetaObject;

class EEmptyingError : public EError {
public:
    EEmptyingError(QString tableName, const QString& message) : EError(message), TableName(std::move(tableName)) {}

    QString TableName;
};

/// Whether rows can be imported into the object.
bool IsImportTarget(const TMetaObject* object);

/// It keeps the facts of its target, so the object may be reloaded; the database, the defaults and the engine must
/// stay.
class TImportItem : public TCoreObject {
public:
    MORVANE_CLASS(TImportItem, TCoreObject)

    /// Asks the server for the target's columns.
    TImportItem(TMetaObject& target, TImportType sourceType, TImportDefaults& defaults, TImportEngine& engine);

    // The target
    const QString& DisplayName() const { return displayName_; }
    /// As statements write it.
    const QString& TargetName() const { return targetName_; }
    const QString& TableName() const { return tableName_; }
    const QString& KindCaption() const { return kindCaption_; }
    int ImageIndex() const { return imageIndex_; }
    bool CanBulkLoad() const { return bool(bulkLoaderClass_); }
    bool CanEmptyTarget() const { return !emptyStatement_.isEmpty(); }
    bool EmptiesTarget() const { return emptyTarget_ && CanEmptyTarget(); }
    void SetEmptiesTarget(bool value) { emptyTarget_ = value && CanEmptyTarget(); }

    // The source. A setter drops the caches and map values that its change makes stale.
    /// Its file name may be a mask.
    const TImportSource& Source() const { return source_; }
    /// The same with the first file that matches.
    TImportSource ResolvedSource() const;
    void SetSourceType(TImportType type);
    /// A relative name is taken from the default directory.
    void SetFileName(const QString& fileName);
    /// Takes the file that is named after the target in the default directory, if there is one.
    void SetDefaultFileName();
    void SetDataSource(const QString& dataSource);
    void SetPassword(const QString& password);
    void SetEncoding(TNvTextFileEncoding encoding);
    void SetXMLDataLocation(TXMLDataLocation location) { ChangeReading(source_.XMLDataLocation, location); }
    bool ColumnHeaders() const { return columnHeaders_; }
    void SetColumnHeaders(bool value) { ChangeReading(columnHeaders_, value); }
    QChar Delimiter() const { return delimiter_; }
    void SetDelimiter(QChar value) { ChangeReading(delimiter_, value); }
    QChar QuoteChar() const { return quoteChar_; }
    void SetQuoteChar(QChar value) { ChangeReading(quoteChar_, value); }

    /// Takes the emptying and the ways of reading from the defaults of the job.
    void ResetToDefaults();

    /// Empty when the source cannot be read.
    QStringList GetDataSources();
    void ClearDataSources() { dataSources_.clear(); }
    /// Picks a data source unless the present one is among those listed.
    void ChooseDataSource();
    /// Raises when the source cannot be read.
    QStringList GetSourceColumns();
    void MapByName() { Columns.MapByName(GetSourceColumns()); }
    void MapByPosition() { Columns.MapByPosition(GetSourceColumns()); }

    bool IsSourceReady() const;
    bool IsReady() const { return IsSourceReady() && Columns.AnyMapped(); }
    /// Sets the shared engine up for this item; call it before a preview.
    void ApplyEngineSettings() const;

    // Running. Whatever these raise is in the log and counted by the engine.
    /// Raises unless the item is ready and its source opens and has the mapped columns; ask it before emptying.
    void CheckSourceOpens(TLogger& logger);
    /// Does nothing unless EmptiesTarget. Raises EEmptyingError.
    void EmptyTarget(TLogger& logger);
    void Import(TImportLoadMode mode, TLogger& logger);
    /// Of the last import.
    const QStringList& ErrorList() const { return errorList_; }

    TImportTargetColumns Columns;
    TDataFormats DataFormats{TDataFormats::ImportDefaults};

private:
    template <class T>
    void ChangeReading(T& member, T value) {
        if (std::exchange(member, value) != value)
            sourceColumns_.clear();
    }

    void ReadTarget(TMetaObject& target);
    void ForgetColumns();
    bool LacksSourceFile() const;
    QString FindDataSourceForTable(const QStringList& names) const;
    QString SourceExtension() const;
    QString WhyNotReady() const;
    void CheckReady(TLogger& logger);
    [[noreturn]] void Refuse(TLogger& logger, const QString& message);

    TImportDefaults& defaults_;
    TImportEngine& engine_;
    TMetaDatabase& database_;
    TSubscription defaultsChange_;
    QString displayName_;
    QString targetName_;
    QString tableName_;
    QString kindCaption_;
    int imageIndex_ = -1;
    QString emptyStatement_;
    TExecuteBulkInsertCommandStrategyClass bulkLoaderClass_;
    bool emptyTarget_ = false;
    TImportSource source_;
    bool columnHeaders_ = false;
    QChar delimiter_;
    QChar quoteChar_;
    QStringList sourceColumns_;
    QStringList dataSources_;
    QStringList errorList_;
};

} // namespace morvane
