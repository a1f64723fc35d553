#include "metadata/dialect/class_manager.h"

#include "core/errors.h"
#include "core/storage/xml_storage.h"
#include "core/system/application.h"
#include "metadata/connection/connection_factory.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/data/data_container.h"
#include "metadata/data/dataset_metadata.h"
#include "metadata/database/database.h"
#include "metadata/database/server_manager.h"
#include "metadata/dialect/dictionary.h"
#include "metadata/host/host.h"
#include "metadata/host/ident_manager.h"
#include "metadata/host/query_manager.h"
#include "metadata/loading/dependencies.h"
#include "metadata/loading/loader.h"
#include "metadata/options/connection_options.h"
#include "metadata/properties/properties.h"
#include "metadata/tables/foreign_key.h"
#include "sqltext/extract/extract_imp.h"
#include "sqltext/script/statement_parser.h"

#include <QRegularExpression>

namespace morvane {

TDBACoreClassManager& GetDBACoreClassManager() {
    MORVANE_ASSERT(TCommonClassManager::Current());
    return *As<TDBACoreClassManager>(TCommonClassManager::Current());
}

TDBACoreClassManager::TWordList::TWordList(const QString& commaText) {
    for (const QString& word : commaText.split(u',', Qt::SkipEmptyParts)) {
        Sorted << word.trimmed();
        Folded << word.trimmed().toCaseFolded();
    }
    Sorted.sort(Qt::CaseInsensitive);
}

TDBACoreClassManager::TDBACoreClassManager() = default;

TDBACoreClassManager::~TDBACoreClassManager() = default;

void TDBACoreClassManager::AfterConstruction() {
    Inherited::AfterConstruction();
    connectionFactory_ = std::make_unique<TConnectionFactory>(GetConnectionOptionsClass(), GetConnectionClass());
    optionFacts_ = CreateConnectionOptions();
    queryManager_ = GetQueryManagerClass()->Create<TDBACoreQueryManager>();
    loader_ = CreateMetadataLoader();
    dictionary_ = CreateDictionary();
    reservedWords_ = TWordList(GetReservedWordsText());
    dataTypeNames_ = TWordList(GetDataTypeNamesText());
    functionNames_ = TWordList(GetFunctionNamesText().toLower());
    serverManager_ = std::make_unique<TServerManager>();
}

void TDBACoreClassManager::BeforeDestruction() {
    Inherited::BeforeDestruction();
    // The servers' objects may still ask the dialect while they go.
    if (serverManager_)
        serverManager_->GetServers().Clear();
}

TNvClassRef TDBACoreClassManager::ResolveClass(TNvClassRef generic, const TNvObject* /*owner*/) const {
    return classes_.value(generic, generic);
}

TOwned<TMetaDatabase> TDBACoreClassManager::CreateDatabase(TNvObject* owner) const {
    return CreateObject<TMetaDatabase>(owner);
}

TOwned<THost> TDBACoreClassManager::CreateHost(TNvObject* database) const {
    return CreateObject<THost>(database);
}

TOwned<TCustomObjectProperties> TDBACoreClassManager::CreateCustomProperties(TMetaObject& object) const {
    const TNvClassRef chosen = CustomPropertiesClass ? CustomPropertiesClass : TCustomObjectProperties::StaticClass();
    return chosen->Create<TCustomObjectProperties>(&object);
}

bool TDBACoreClassManager::IsClassSupported(TNvClassRef objectClass) const {
    return (AllowedClasses.IsEmpty() || AllowedClasses.ContainsAncestorOf(objectClass)) &&
           !DeniedClasses.ContainsAncestorOf(objectClass);
}

const TClass* TDBACoreClassManager::GetConnectionOptionsClass() const {
    return TConnectionOptions::StaticClass();
}

const TClass* TDBACoreClassManager::GetQueryManagerClass() const {
    return TDBACoreQueryManager::StaticClass();
}

TOwned<TConnectionOptions> TDBACoreClassManager::CreateConnectionOptions() const {
    return connectionFactory_->CreateOptions();
}

TOwned<TEngConnection> TDBACoreClassManager::CreateConnection() const {
    return connectionFactory_->CreateConnection();
}

bool TDBACoreClassManager::IsDefaultDatabaseName(const QString& name) const {
    return name == optionFacts_->GetDefaultDatabaseName();
}

std::unique_ptr<TDBACoreDictionary> TDBACoreClassManager::CreateDictionary() const {
    return std::make_unique<TDBACoreDictionary>();
}

std::unique_ptr<TSQLMetadataLoader> TDBACoreClassManager::CreateMetadataLoader() const {
    return std::make_unique<TSQLMetadataLoader>();
}

TDBACoreIdentManager TDBACoreClassManager::CreateIdentManager() const {
    return {};
}

std::unique_ptr<TDBAStatementParser> TDBACoreClassManager::CreateStatementParser(TEngConnection* connection) const {
    return std::make_unique<TDBAStatementParser>(connection);
}

std::unique_ptr<TExtractImp> TDBACoreClassManager::CreateExtractImp(const TEngConnection* connection) const {
    return CreateExtractImpFor(connection ? &connection->ServerVersion() : nullptr);
}

std::unique_ptr<TExtractImp> TDBACoreClassManager::CreateExtractImpFor(const TNvVersion* serverVersion) const {
    return std::make_unique<TExtractImp>(serverVersion);
}

std::unique_ptr<TDataContainerImp> TDBACoreClassManager::CreateDataContainerImp(int serverVersion) const {
    return std::make_unique<TDataContainerImp>(serverVersion);
}

std::unique_ptr<TEngDatasetMetadata> TDBACoreClassManager::CreateDatasetMetadata(TMetaDatabase* database) const {
    return std::make_unique<TEngDatasetMetadata>(database);
}

std::unique_ptr<TRefreshDependenciesStrategy>
TDBACoreClassManager::CreateDependenciesStrategy(TMetaDatabase& database) const {
    return std::make_unique<TRefreshDependenciesStrategy>(database);
}

std::unique_ptr<TForeignKeyChecker> TDBACoreClassManager::CreateForeignKeyChecker(const TMetaForeignKey& key) const {
    return std::make_unique<TForeignKeyChecker>(key);
}

TDMLProcedureXSLTBuilder TDBACoreClassManager::GetDMLProcedureBuilder() const {
    RaiseOperationNotImplemented();
}

TUpdatableViewXSLTBuilder TDBACoreClassManager::GetUpdatableViewBuilder() const {
    RaiseOperationNotImplemented();
}

TExecuteBulkInsertCommandStrategyClass TDBACoreClassManager::GetExecuteBulkInsertCommandStrategyClass() const {
    return [](TEngConnection& connection) { return std::make_unique<TExecuteBulkInsertCommandStrategy>(connection); };
}

TBulkInsertAbility TDBACoreClassManager::CreateBulkInsertAbility(bool enabled) const {
    return {enabled, GetExecuteBulkInsertCommandStrategyClass(), dictionary_->GetDataLoaderTerm(),
            dictionary_->GetBulkLoadHint()};
}

QString TDBACoreClassManager::NormalizeWhitespace(QString text) {
    static const QRegularExpression kBlanks("[ \r\n\t]+");
    return text.replace(kBlanks, " ");
}

void TDBACoreClassManager::GetCodeSnippets(IStorable& group) const {
    if (!snippets_) {
        snippets_ = std::make_unique<TStorageItem>();
        try {
            TRealXMLRestorer(GetApplicationDir() + "snippets.xml").Restore(*snippets_);
        } catch (const EError&) {
            // The editor works as well without snippets.
        }
    }
    group.Restore(*snippets_);
}

QString TDBACoreClassManager::GetHelpFilePath(int serverVersion) const {
    return GetApplicationDir() + GetHelpFileName(serverVersion);
}

bool TDBACoreClassManager::HasHelp() const {
    return !GetHelpFileName(std::numeric_limits<int>::max()).isEmpty();
}

void TDBACoreClassManager::ShowHelpTopic(int statementKind, int serverVersion) const {
    if (OnShowHelp)
        OnShowHelp(GetHelpFilePath(serverVersion), GetHelpTopic(statementKind));
}

void TDBACoreClassManager::FireAfterApply(TMetaObject& object) const {
    if (OnAfterApply)
        OnAfterApply(object);
}

} // namespace morvane
