#include "jobs/import/import_item.h"

#include "core/io/files.h"
#include "core/tasks/clean_up.h"
#include "import/readers/doc_import.h"
#include "import/readers/source_file.h"
#include "import/strategies/connection_database.h"
#include "jobs/common/job_log.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/tables/table.h"
#include "operations/source_objects.h"
#include "platform/text/format.h"
#include "sqltext/extract/extract_imp.h"

#include <QFileInfo>

namespace morvane {

bool IsImportTarget(const TMetaObject* object) {
    const auto* container = dynamic_cast<const IDataContainer*>(object);
    return container && container->AllowsDataChanges();
}

TImportItem::TImportItem(TMetaObject& target, TImportType sourceType, TImportDefaults& defaults, TImportEngine& engine)
    : defaults_(defaults), engine_(engine), database_(*target.GetDatabase()),
      defaultsChange_(defaults.ChangeNotifier().Subscribe([this] { sourceColumns_.clear(); })) {
    source_.Type = sourceType;
    ReadTarget(target);
    ResetToDefaults();
}

void TImportItem::ReadTarget(TMetaObject& target) {
    MORVANE_ASSERT(IsImportTarget(&target));
    displayName_ = target.GetDisplayName();
    targetName_ = target.GetDisplayNameFor(npQualified);
    tableName_ = target.GetName();
    kindCaption_ = target.GetDescriptionText(acClassCaption);
    imageIndex_ = target.GetImageIndex();
    if (dynamic_cast<TMetaTable*>(&target) && database_.SupportsBulkLoad())
        bulkLoaderClass_ = GetDBACoreClassManager().GetExecuteBulkInsertCommandStrategyClass();
    if (auto* fieldContainer = dynamic_cast<TMetaFieldContainer*>(&target))
        LoadedFields(*fieldContainer);

    const auto* container = As<IDataContainer>(&target);
    emptyStatement_ = container->GetEmptyStatement(false);
    Columns = ReadTargetColumns(database_.GetConnection(), targetName_);
    for (const QString& name : container->GetPrimaryKeyFieldNames()) {
        if (TImportTargetColumn* column = Columns.Find(name))
            column->KeyColumn = true;
    }
}

void TImportItem::ResetToDefaults() {
    emptyTarget_ = defaults_.EmptyTargets;
    SetDelimiter(defaults_.CSVOptions.Delimiter());
    SetQuoteChar(defaults_.CSVOptions.QuoteChar());
    SetColumnHeaders(defaults_.ColumnHeaders());
    SetEncoding(defaults_.Encoding());
    SetXMLDataLocation(defaults_.XMLDataLocation());
    DataFormats.Assign(defaults_.DataFormats);
}

TImportSource TImportItem::ResolvedSource() const {
    TImportSource source = source_;
    source.FileName = FindSourceFiles(source_.FileName).value(0, source_.FileName);
    return source;
}

void TImportItem::ForgetColumns() {
    sourceColumns_.clear();
    Columns.ClearMapValues();
}

void TImportItem::SetSourceType(TImportType type) {
    if (std::exchange(source_.Type, type) == type)
        return;
    ForgetColumns();
    ClearDataSources();
    if (ImportTypeHasSourceFile(type) && !source_.FileName.isEmpty()) {
        SetFileName(ChangeFileExt(source_.FileName, SourceExtension()));
        ChooseDataSource();
    }
}

QString TImportItem::SourceExtension() const {
    return u'.' + GetFileTypeExtension(ImportTypeFileType(source_.Type));
}

void TImportItem::SetFileName(const QString& fileName) {
    // Made absolute, since a name that is stored with a relative directory in front would get it again on loading.
    const QString expanded = ExpandRelativeFileName(defaults_.Directory(), fileName);
    const QString path = fileName.isEmpty() ? fileName : ExpandRelativeFileName(QDir::currentPath(), expanded);
    if (std::exchange(source_.FileName, path) == path)
        return;
    source_.DataSource.clear();
    ForgetColumns();
    ClearDataSources();
}

void TImportItem::SetDefaultFileName() {
    if (!ImportTypeHasSourceFile(source_.Type))
        return;
    const QString name = MakeItemFileName(displayName_, SourceExtension(), {});
    if (QFileInfo(defaults_.Directory() + name).isFile())
        SetFileName(name);
}

void TImportItem::SetDataSource(const QString& dataSource) {
    if (std::exchange(source_.DataSource, dataSource) != dataSource)
        ForgetColumns();
}

void TImportItem::SetPassword(const QString& password) {
    if (std::exchange(source_.Password, password) != password)
        ChooseDataSource();
}

void TImportItem::SetEncoding(TNvTextFileEncoding encoding) {
    if (std::exchange(source_.Encoding, encoding) != encoding)
        ForgetColumns();
}

QStringList TImportItem::GetDataSources() {
    if (!ImportTypeHasDataSources(source_.Type) || LacksSourceFile())
        return {};
    try {
        ApplyEngineSettings();
        if (dataSources_.isEmpty())
            dataSources_ = engine_.ListDataSources(ResolvedSource());
    } catch (const EError&) {
        // The reason is told when the source's columns are read, or it is imported.
        return {};
    }
    QStringList names = dataSources_;
    if (source_.Type == itXML && !defaults_.XPath().isEmpty() && !names.contains(defaults_.XPath()))
        names.prepend(defaults_.XPath());
    return names;
}

void TImportItem::ChooseDataSource() {
    const QStringList names = GetDataSources();
    if (!names.isEmpty() && !names.contains(source_.DataSource))
        SetDataSource(source_.Type == itODBC ? FindDataSourceForTable(names) : names.first());
}

QString TImportItem::FindDataSourceForTable(const QStringList& names) const {
    const QStringList candidates = names.filter(tableName_, Qt::CaseInsensitive);
    return candidates.isEmpty() ? QString() : *std::ranges::min_element(candidates, {}, &QString::size);
}

QStringList TImportItem::GetSourceColumns() {
    if (sourceColumns_.isEmpty()) {
        ApplyEngineSettings();
        sourceColumns_ = engine_.ReadSourceColumns(ResolvedSource(), columnHeaders_);
    }
    return sourceColumns_;
}

bool TImportItem::LacksSourceFile() const {
    return ImportTypeHasSourceFile(source_.Type) && FindSourceFiles(source_.FileName).isEmpty();
}

bool TImportItem::IsSourceReady() const {
    return !LacksSourceFile() && !(ImportTypeHasDataSources(source_.Type) && source_.DataSource.isEmpty());
}

void TImportItem::ApplyEngineSettings() const {
    engine_.Options().SkipCount = columnHeaders_ && ImportTypeCanHaveColumnHeaders(source_.Type) ? 1 : 0;
    engine_.Options().ImportAll = true;
    engine_.CSVOptions().SetQuoteChar(quoteChar_);
    engine_.CSVOptions().SetDelimiter(delimiter_);
    engine_.DataFormats().Assign(DataFormats);
}

QString TImportItem::WhyNotReady() const {
    if (LacksSourceFile()) {
        const QFileInfo info(source_.FileName);
        return info.exists() && !info.isFile() ? NotARegularFileMessage(source_.FileName) + "."
                                               : QStringLiteral("Source file does not exist.");
    }
    if (!IsSourceReady())
        return "Source information is not completely set.";
    if (!Columns.AnyMapped())
        return "Column map is not filled in.";
    return {};
}

void TImportItem::Refuse(TLogger& logger, const QString& message) {
    errorList_ = {message};
    engine_.AddError(message);
    LogStep(logger, ErrorLine(message));
    logger.WriteLine(Format("Nothing was imported from \"%s\" to table %s", source_.Name(), displayName_), false);
    throw EError(message);
}

void TImportItem::CheckReady(TLogger& logger) {
    if (const QString reason = WhyNotReady(); !reason.isEmpty())
        Refuse(logger, reason);
}

void TImportItem::CheckSourceOpens(TLogger& logger) {
    CheckReady(logger);
    try {
        ApplyEngineSettings();
        QStringList keys;
        for (const TImportTargetColumn& column : Columns.Mapped())
            keys << column.MapValue;
        engine_.OpenReader(ResolvedSource())->BindColumns(keys);
    } catch (const EError& error) {
        Refuse(logger, error.Message());
    }
}

void TImportItem::EmptyTarget(TLogger& logger) {
    if (!EmptiesTarget())
        return;
    LogStep(logger, Format("Emptying table %s", displayName_));
    try {
        database_.GetConnection().Execute(emptyStatement_);
    } catch (const EError& error) {
        engine_.AddError(error.Message());
        LogError(logger, error.Message());
        throw EEmptyingError(tableName_, error.Message());
    }
}

void TImportItem::Import(TImportLoadMode mode, TLogger& logger) {
    CheckReady(logger);
    ApplyEngineSettings();
    TEngConnection& connection = database_.GetConnection();
    const auto bulkLoader = bulkLoaderClass_ ? bulkLoaderClass_(connection) : nullptr;
    const std::unique_ptr<TExtractImp> writer = GetDBACoreClassManager().CreateExtractImp(&connection);
    TConnectionImportDatabase destination(connection, bulkLoader.get());
    RunThenCleanUp(
        [&] {
            RunTableImport(mode, engine_, {destination, *writer, targetName_}, logger, Columns, source_);
        },
        [&] { errorList_ = engine_.ErrorList(); });
}

} // namespace morvane
