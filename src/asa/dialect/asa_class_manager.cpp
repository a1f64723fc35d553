/*
 * Supplies the SQL Anywhere implementation for each service that the generic layer asks a dialect
 * for. The constructor pairs generic metadata classes with their ASA classes, and ResolveClass
 * adds the one case that also depends on the owner. The Create methods build a new helper per
 * call, while the Get methods hand out classes, texts or a factory. The small helper classes in
 * the unnamed namespace are reached only through the manager, by registration or by a Create
 * method.
 */
#include "asa/dialect/asa_class_manager.h"

#include "asa/catalog/asa_query_manager.h"
#include "asa/connection/asa_bulk_load.h"
#include "asa/connection/asa_connection.h"
#include "asa/connection/asa_connection_options.h"
#include "asa/connection/asa_host.h"
#include "asa/dialect/asa_objects.h"
#include "asa/sql/asa_extract_imp.h"
#include "asa/sql/asa_statement_parser.h"
#include "asa/sql/asa_word_lists.h"
#include "metadata/data/data_container.h"
#include "metadata/dialect/dictionary.h"

namespace morvane {

namespace {

/// What every object's row may say, whatever its kind.
class TASAObjectProperties : public TMetaObjectProperties {
public:
    MORVANE_NV_CLASS(TASAObjectProperties, TMetaObjectProperties)

protected:
    // A status of 2 clears the flag and any other number sets it. The status column is read
    // whatever the refresh flags are, so each query that feeds this class has to return it.
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override {
        constexpr int kInvalidStatus = 2;
        Inherited::LoadFromQuery(row, flags);
        SetFlag(row.FieldByNameAsInteger("status") != kInvalidStatus);
    }
};

// Replaces generic wording with SQL Anywhere's own terms. Each lookup passes a language key
// together with the English text.
class TASADictionary : public TDBACoreDictionary {
public:
    QString GetDataLoaderTerm() const override {
        return LookupLangString("langASADataLoaderTerm", "LOAD TABLE statement");
    }
    QString GetDataLoaderDescription() const override {
        return LookupLangString(
            "langASADataLoaderDescription",
            "LOAD TABLE statement efficiently imports data from an external file into an existing database table.");
    }
    QString GetWindowsAuthCaption() const override {
        return LookupLangString("langASAWindowsAuthentificationTerm",
                                "integrated login (only for database servers running on Windows)");
    }
};

// Pages through table data with TOP and START AT. Paging is reported as supported without looking
// at the server version that the constructor receives.
class TASADataContainerImp : public TDataContainerImp {
public:
    using TDataContainerImp::TDataContainerImp;

    bool SupportsPagedSelect() const override { return true; }
    // The offset counts from zero but START AT counts from one, hence the added 1: offset 200 with
    // count 100 gives SELECT TOP 100 START AT 201, which follows on from the page at offset 100.
    // The table name is inserted as it comes, so the caller must pass it ready for a statement.
    // There is no ORDER BY, so the order of rows is left to the server.
    QString GetPagedSelect(const QString& table, qint64 offset, qint64 count) const override {
        return Format("SELECT TOP %d START AT %d * FROM %s", count, offset + 1, table);
    }
};

// Finds both ends of a dependency by object id, so the dependency query must return ref_oid and
// dep_oid. The first object is the one referred to and the second the one that depends on it;
// swapping the columns would turn each dependency round.
class TASARefreshDependenciesStrategy : public TRefreshDependenciesStrategy {
public:
    using TRefreshDependenciesStrategy::TRefreshDependenciesStrategy;

protected:
    TMetaObject* FindFirstObject(const TEngQuery& row) override {
        return FindByObjectId(row.FieldByNameAsInt64("ref_oid"));
    }
    TMetaObject* FindSecondObject(const TEngQuery& row) override {
        return FindByObjectId(row.FieldByNameAsInt64("dep_oid"));
    }
};

} // namespace

// Each line pairs a generic class with the one that takes its place in this dialect. Kinds such as
// TASAMessage, which derive straight from TMetaObject, have no generic counterpart and so need no
// line. A list class is registered only where the dialect has its own, as with TASAParameters.
TASAClassManager::TASAClassManager() {
    RegisterClass<THost, TASAHost>();
    RegisterClass<TMetaServer, TASAServer>();
    RegisterClass<TMetaDatabase, TASADatabase>();
    RegisterClass<TMetaNameSpace, TASANameSpace>();
    RegisterClass<TMetaNameSpaces, TASANameSpaces>();
    RegisterClass<TMetaObjectProperties, TASAObjectProperties>();
    RegisterClass<TMetaDataType, TASADataType>();
    RegisterClass<TMetaDomain, TASADomain>();
    RegisterClass<TMetaTableSpace, TASATablespace>();
    RegisterClass<TMetaVariable, TASAVariable>();
    RegisterClass<TMetaTable, TASATable>();
    RegisterClass<TMetaView, TASAView>();
    RegisterClass<TMetaMView, TASAMView>();
    RegisterClass<TMetaField, TASAField>();
    RegisterClass<TMetaIndex, TASAIndex>();
    RegisterClass<TMetaIndexPart, TASAIndexPart>();
    RegisterClass<TMetaForeignKey, TASAForeignKey>();
    RegisterClass<TMetaForeignKeyPart, TASAForeignKeyPart>();
    RegisterClass<TMetaCheck, TASACheck>();
    RegisterClass<TMetaTrigger, TASATrigger>();
    RegisterClass<TMetaTriggerType, TASATriggerType>();
    RegisterClass<TMetaProcedure, TASAProcedure>();
    RegisterClass<TMetaFunction, TASAFunction>();
    RegisterClass<TMetaParameter, TASAParameter>();
    RegisterClass<TMetaParameters, TASAParameters>();
    RegisterClass<TMetaParamScope, TASAParamScope>();
    RegisterClass<TMetaGenerator, TASAGenerator>();
    RegisterClass<TMetaGenerators, TASAGenerators>();
    RegisterClass<TMetaUser, TASAUser>();
    RegisterClass<TMetaGroup, TASAGroup>();
    RegisterClass<TMetaGrant, TASAGrant>();
    RegisterClass<TMetaPermission, TASAAuthority>();
    RegisterClass<TMetaPermissions, TASAAuthorities>();
    RegisterClass<TMetaAvailablePermissions, TASAAvailableAuthoruties>();
}

// The table of pairs knows nothing of owners, so this case is decided before it is consulted: a
// common constraint becomes a TASAConstraint when its owner is an index. With a null owner the
// cast yields null and the request goes on to the base class.
TNvClassRef TASAClassManager::ResolveClass(TNvClassRef generic, const TNvObject* owner) const {
    if (generic == TCommonConstraint::StaticClass() && dynamic_cast<const TMetaIndex*>(owner))
        return TASAConstraint::StaticClass();
    return Inherited::ResolveClass(generic, owner);
}

// Returns the class, not an instance; the same holds for the options and the query manager below.
const TClass* TASAClassManager::GetConnectionClass() const {
    return TASAConnection::StaticClass();
}

const TClass* TASAClassManager::GetConnectionOptionsClass() const {
    return TASAConnectionOptions::StaticClass();
}

const TClass* TASAClassManager::GetQueryManagerClass() const {
    return TASAQueryManager::StaticClass();
}

std::unique_ptr<TDBACoreDictionary> TASAClassManager::CreateDictionary() const {
    return std::make_unique<TASADictionary>();
}

// The parser gets the connection as a bare pointer, and the caller owns the parser but not the
// connection.
std::unique_ptr<TDBAStatementParser> TASAClassManager::CreateStatementParser(TEngConnection* connection) const {
    return std::make_unique<TDBAASAStatementParser>(connection);
}

std::unique_ptr<TExtractImp> TASAClassManager::CreateExtractImpFor(const TNvVersion* serverVersion) const {
    return std::make_unique<TASAExtractImp>(serverVersion);
}

std::unique_ptr<TDataContainerImp> TASAClassManager::CreateDataContainerImp(int serverVersion) const {
    return std::make_unique<TASADataContainerImp>(serverVersion);
}

// The strategy is built on a reference to the database whose dependencies are to be refreshed.
std::unique_ptr<TRefreshDependenciesStrategy>
TASAClassManager::CreateDependenciesStrategy(TMetaDatabase& database) const {
    return std::make_unique<TASARefreshDependenciesStrategy>(database);
}

std::unique_ptr<TForeignKeyChecker> TASAClassManager::CreateForeignKeyChecker(const TMetaForeignKey& key) const {
    return std::make_unique<TASAForeignKeyChecker>(key);
}

// Hands out a factory instead of a strategy, because the connection is known only when a bulk
// insert starts. The lambda captures nothing, so it can be kept and called for one connection
// after another.
TExecuteBulkInsertCommandStrategyClass TASAClassManager::GetExecuteBulkInsertCommandStrategyClass() const {
    return
        [](TEngConnection& connection) { return std::make_unique<TASAExecuteBulkInsertCommandStrategy>(connection); };
}

QString TASAClassManager::GetReservedWordsText() const {
    return kASAKeywords;
}

QString TASAClassManager::GetDataTypeNamesText() const {
    return kASADataTypeNames;
}

QString TASAClassManager::GetFunctionNamesText() const {
    return kASAFunctionNames;
}

// The sample mixes a line comment, a block comment, keywords, data types and a string literal, so
// that the colours of an editor can be judged from it. It is display text and is not run here.
QString TASAClassManager::GetEditorSampleText() const {
    return "-- ASA Sample\r\n"
           "CREATE TABLE my_table (\r\n"
           "  int_field  INTEGER,\r\n"
           "  char_field CHAR(25)\r\n"
           ") ON Tablespace\r\n"
           "GO\r\n"
           "\r\n"
           "/* comments */\r\n"
           "COMMENT ON TABLE my_table\r\n"
           "  IS 'A sample table'\r\n"
           "GO";
}

// The table is built on the first call and shared from then on. The numbers are the caller's
// statement kinds and have gaps, so they must not be renumbered to close them.
QString TASAClassManager::GetHelpTopic(int statementKind) const {
    static const QHash<int, QString> topics{
        {1, "CREATE=TABLE=statement"},
        {2, "GRANT=statement"},
        {3, "CREATE=INDEX=Statement=(create_index_statement)"},
        {4, "CREATE=TRIGGER=Statement=(create_trigger_statement)"},
        {6, "CREATE=DOMAIN=statement"},
        {7, "CREATE=FUNCTION=Statement=(create_function_statement)"},
        {9, "CREATE=VIEW=Statement=(create_view_statement)"},
        {11, "CREATE=SCHEMA=Statement=(create_schema_statement)"},
        {12, "CREATE=DBPROC[EDURE]=Statement=(create_dbproc_statement)"},
        {13, "CREATE=SEQUENCE=Statement=(create_sequence_statement)"},
        {14, "CREATE=USER=Statement=(create_user_statement)"},
        {19, "CREATE=USERGROUP=Statement=(create_usergroup_statement)"},
        {22, "SELECT=Statement=(select_statement)"},
        {26, "CREATE=SYNONYM=Statement=(create_synonym_statement)"},
        {29, "CREATE=ROLE=statement"},
        {30, "CREATE=SYSTEM=TRIGGER=Statement(create_system_trigger_statement)"},
    };
    // A kind without an entry, such as 5 or 8, leads to the manual as a whole.
    return topics.value(statementKind, "Reference=Manual");
}

} // namespace morvane
