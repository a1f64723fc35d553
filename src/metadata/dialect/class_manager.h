/// The dialect's factory and fact sheet. Whatever depends on the dialect is asked of the one manager of the process.
#pragma once

#include "metadata/framework/common_class_manager.h"
#include "sqltext/builder/xslt_builders.h"
#include "sqltext/extract/bulk_command.h"

#include <QHash>
#include <QSet>

namespace morvane {

class IStorable;
class TConnectionFactory;
class TConnectionOptions;
class TCustomObjectProperties;
class TDataContainerImp;
class TDBACoreDictionary;
class TDBACoreQueryManager;
class TDBAStatementParser;
class TEngConnection;
class TEngDatasetMetadata;
class TExtractImp;
class TForeignKeyChecker;
class THost;
class TMetaDatabase;
class TMetaForeignKey;
class TMetaObject;
class TNvVersion;
class TRefreshDependenciesStrategy;
class TServerManager;
class TSQLMetadataLoader;
class TStorageItem;
struct TDBACoreIdentManager;

class TDBACoreClassManager : public TCommonClassManager {
public:
    MORVANE_CLASS(TDBACoreClassManager, TCommonClassManager)

    TDBACoreClassManager();
    ~TDBACoreClassManager() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    // The classes of the object model
    /// The dialect's class for a generic one, such as its table class for TMetaTable; any other class stays itself.
    /// The owner, when known, is the object for which an instance is wanted.
    virtual TNvClassRef ResolveClass(TNvClassRef generic, const TNvObject* owner = nullptr) const;
    template <class T>
    TNvClassRef GetClass() const {
        return ResolveClass(T::StaticClass());
    }
    template <class T>
    TOwned<T> CreateObject(TNvObject* owner) const {
        return ResolveClass(T::StaticClass(), owner)->template Create<T>(owner);
    }
    TOwned<TMetaDatabase> CreateDatabase(TNvObject* owner = nullptr) const;
    TOwned<THost> CreateHost(TNvObject* database) const;
    TOwned<TCustomObjectProperties> CreateCustomProperties(TMetaObject& object) const;
    /// The loader skips the kinds that are not supported.
    bool IsClassSupported(TNvClassRef objectClass) const;
    /// Whether objects of that kind can carry a comment.
    virtual bool GetObjectInfo(const TMetaObject& /*object*/) const { return true; }
    /// Whether objects of that kind are edited in the modal properties dialog instead of an editor window.
    virtual bool EditsInDialog(const TMetaObject& /*object*/) const { return false; }

    // Connections
    const TConnectionFactory& GetConnectionFactory() const { return *connectionFactory_; }
    TOwned<TConnectionOptions> CreateConnectionOptions() const;
    TOwned<TEngConnection> CreateConnection() const;
    /// A fresh option set, to be asked what the dialect supports: UsesPort, GetDefaultPort, SupportsSSH and the like.
    const TConnectionOptions& GetOptionFacts() const { return *optionFacts_; }
    bool IsDefaultDatabaseName(const QString& name) const;
    virtual bool CanFetchDatabaseNames() const { return true; }
    virtual bool UsesDatabaseFile() const { return false; }
    virtual bool ListingNeedsConnection() const { return true; }

    // Services
    TServerManager& GetServerManager() const { return *serverManager_; }
    TSQLMetadataLoader& GetMetadataLoader() const { return *loader_; }
    TDBACoreQueryManager& GetQueryManager() const { return *queryManager_; }
    const TDBACoreDictionary& GetDictionary() const { return *dictionary_; }
    virtual TDBACoreIdentManager CreateIdentManager() const;
    virtual std::unique_ptr<TDBAStatementParser> CreateStatementParser(TEngConnection* connection) const;
    /// The statement writer for the connection's server version; without a connection, for any.
    std::unique_ptr<TExtractImp> CreateExtractImp(const TEngConnection* connection) const;
    virtual std::unique_ptr<TExtractImp> CreateExtractImpFor(const TNvVersion* serverVersion) const;
    virtual std::unique_ptr<TDataContainerImp> CreateDataContainerImp(int serverVersion) const;
    virtual std::unique_ptr<TEngDatasetMetadata> CreateDatasetMetadata(TMetaDatabase* database) const;
    virtual std::unique_ptr<TRefreshDependenciesStrategy> CreateDependenciesStrategy(TMetaDatabase& database) const;
    virtual std::unique_ptr<TForeignKeyChecker> CreateForeignKeyChecker(const TMetaForeignKey& key) const;
    virtual bool SupportsBulkLoad() const { return false; }
    virtual TExecuteBulkInsertCommandStrategyClass GetExecuteBulkInsertCommandStrategyClass() const;
    TBulkInsertAbility CreateBulkInsertAbility(bool enabled) const;
    /// The templates of the procedures that read and change a table's rows, and of a view whose rows can be changed.
    /// A dialect without them raises.
    virtual TDMLProcedureXSLTBuilder GetDMLProcedureBuilder() const;
    virtual TUpdatableViewXSLTBuilder GetUpdatableViewBuilder() const;

    // Words
    virtual QString GetDialectKey() const = 0;
    virtual QString GetDialectShortName() const = 0;
    virtual QString GetHighlighterDialectName() const { return "sqlStandard"; }
    virtual QString GetEditorSampleText() const { return {}; }
    /// These three are separated by commas.
    virtual QString GetReservedWordsText() const { return {}; }
    virtual QString GetDataTypeNamesText() const { return {}; }
    virtual QString GetFunctionNamesText() const { return {}; }
    /// These three are sorted; function names are in lower case.
    const QStringList& GetReservedWords() const { return reservedWords_.Sorted; }
    const QStringList& GetDataTypeNames() const { return dataTypeNames_.Sorted; }
    const QStringList& GetFunctionNames() const { return functionNames_.Sorted; }
    bool IsReservedWord(const QString& word) const { return reservedWords_.Contains(word); }
    /// A reserved word or the name of a data type.
    bool IsKeyword(const QString& word) const { return IsReservedWord(word) || dataTypeNames_.Contains(word); }
    bool IsFunctionName(const QString& word) const { return functionNames_.Contains(word); }
    static QString GetCommitText() { return "COMMIT"; }
    static QString GetRollbackText() { return "ROLLBACK"; }
    static QString NormalizeWhitespace(QString text);
    /// Restores the group from the program's snippets.xml, which is read once. A bad file gives no snippets.
    void GetCodeSnippets(IStorable& group) const;

    // What generated scripts hold unless the user says otherwise
    virtual bool SupportsSQLFormatting() const { return true; }
    virtual bool IncludesOwnershipSQL() const { return true; }
    virtual bool IncludesCommentSQL() const { return true; }
    virtual bool IncludesPermissionsSQL() const { return true; }

    // Help, by statement kind
    virtual QString GetHelpTopic(int /*statementKind*/) const { return {}; }
    virtual QString GetHelpFileName(int /*serverVersion*/) const { return {}; }
    QString GetHelpFilePath(int serverVersion) const;
    bool HasHelp() const;
    void ShowHelpTopic(int statementKind, int serverVersion) const;

    bool FireBeforeApply(TMetaObject& object) const { return !OnBeforeApply || OnBeforeApply(object); }
    void FireAfterApply(TMetaObject& object) const;

    /// When it is not empty, only descendants of these classes are supported.
    TNvClassList AllowedClasses;
    TNvClassList DeniedClasses;
    /// The class of TMetaObject::GetCustomProperties, which the application may choose.
    TNvClassRef CustomPropertiesClass = nullptr;
    /// False cancels the apply.
    std::function<bool(TMetaObject&)> OnBeforeApply;
    std::function<void(TMetaObject&)> OnAfterApply;
    std::function<void(const QString& helpFile, const QString& topic)> OnShowHelp;

protected:
    /// Has Special made wherever the model asks for Generic. Call it from the constructor.
    template <class Generic, std::derived_from<Generic> Special>
    void RegisterClass() {
        classes_.insert(Generic::StaticClass(), Special::StaticClass());
    }

    virtual const TClass* GetConnectionClass() const = 0;
    virtual const TClass* GetConnectionOptionsClass() const;
    virtual const TClass* GetQueryManagerClass() const;
    virtual std::unique_ptr<TDBACoreDictionary> CreateDictionary() const;
    virtual std::unique_ptr<TSQLMetadataLoader> CreateMetadataLoader() const;

private:
    struct TWordList {
        explicit TWordList(const QString& commaText = {});
        bool Contains(const QString& word) const { return Folded.contains(word.toCaseFolded()); }

        QStringList Sorted;
        QSet<QString> Folded;
    };

    QHash<TNvClassRef, TNvClassRef> classes_;
    TWordList reservedWords_;
    TWordList dataTypeNames_;
    TWordList functionNames_;
    std::unique_ptr<TConnectionFactory> connectionFactory_;
    TOwned<TConnectionOptions> optionFacts_;
    TOwned<TDBACoreQueryManager> queryManager_;
    std::unique_ptr<TSQLMetadataLoader> loader_;
    std::unique_ptr<TDBACoreDictionary> dictionary_;
    std::unique_ptr<TServerManager> serverManager_;
    mutable std::unique_ptr<TStorageItem> snippets_;
};

/// The current class manager. One must exist before, and outlive, every database object.
TDBACoreClassManager& GetDBACoreClassManager();

} // namespace morvane
