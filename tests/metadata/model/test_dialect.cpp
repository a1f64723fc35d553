/*
 * Supplies the test dialect and the fixture that runs it. TTestClassManager maps the generic model
 * classes to the small subclasses here and names the connection and query manager classes. When
 * the model loads a kind of object, TTestQueryManager picks the matching catalog query and narrows
 * it to the requested container, and the LoadFromQuery overrides read the columns by their
 * aliases. The aliases in the SQL and the names read from a row therefore have to stay in step.
 * The TModelTest constructor connects a database and loads the names of its name spaces; Given
 * then creates objects on the server and loads them in full.
 */
#include "metadata/model/test_dialect.h"

#include "metadata/connection/connection_factory.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/connection/eng_query.h"
#include "metadata/host/query_manager.h"
#include "metadata/options/connection_options.h"
#include "metadata/security/grant.h"
#include "metadata/security/user.h"
#include "platform/text/format.h"

namespace morvane {

namespace {

class TTestConnection : public TEngConnection {
public:
    MORVANE_CLASS(TTestConnection, TEngConnection)

    using TEngConnection::TEngConnection;
    // The parser owns its tokenizer, and each call of the returned function builds a new pair over
    // the stream it is given.
    TStatementParserClass GetSplitterClass() const override {
        return [](TWideCharStream& stream) {
            return std::make_unique<TBaseStatementParser>(std::make_unique<TSybaseNvTokenizer>(stream));
        };
    }
};

class TTestField : public TMetaField {
public:
    MORVANE_NV_CLASS(TTestField, TMetaField)

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override {
        Inherited::LoadFromQuery(row, flags);
        // A column with this name fails its row on purpose, which lets a test provoke a load error
        // just by creating one. The check follows the inherited load, so it sees the name from
        // this row.
        if (GetName() == "UNREADABLE")
            throw EError("Unreadable row");
        SetTypeName(row.FieldByNameAsString("domain_name"));
        // The type name is set first so that IsCharacterType() judges this row's type. Other types
        // get size 0: a VARCHAR(20) keeps 20, while an INT drops the width the catalog reports for
        // it.
        SetSize(IsCharacterType() ? row.FieldByNameAsInteger("width") : 0);
    }
};

class TTestForeignKey : public TMetaForeignKey {
public:
    MORVANE_NV_CLASS(TTestForeignKey, TMetaForeignKey)

    std::vector<TForeignKeyRule> GetSupportedRules(TForeignKeyEvent) const override { return {frNoAction, frCascade}; }
};

class TTestIndex : public TMetaIndex {
public:
    MORVANE_NV_CLASS(TTestIndex, TMetaIndex)

    void AddChildClasses(TNvClassList& classes, int) const override { classes.Add<TMetaIndexPart>(); }
};

class TTestTable : public TMetaTable {
public:
    MORVANE_NV_CLASS(TTestTable, TMetaTable)

    bool SupportsForeignKeys() const override { return true; }
    bool SupportsChecks() const override { return true; }
    void AddChildClasses(TNvClassList& classes, int) const override {
        classes.Add<TTestField, TTestIndex, TMetaForeignKeyReference>();
    }
    // Tables offer these two privileges only, so a test that needs another one has to add it here.
    TPrivilegeSet GetPrivilegeSet() const override { return MakePrivilegeSet({pvSelect, pvInsert}); }
};

class TTestView : public TMetaView {
public:
    MORVANE_NV_CLASS(TTestView, TMetaView)

    bool RecreatesOnRename() const override { return true; }

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override {
        Inherited::LoadFromQuery(row, flags);
        // The catalog holds the whole CREATE VIEW statement, and the model wants the query alone:
        // "CREATE VIEW V AS SELECT 1" leaves "SELECT 1".
        SetDefinition(
            GetTextAfterName(row.FieldByNameAsString("view_def"), "AS", GetDatabase(), true, false).trimmed());
    }
};

class TTestNameSpace : public TMetaNameSpace {
public:
    MORVANE_NV_CLASS(TTestNameSpace, TMetaNameSpace)

    bool SupportsViews() const override { return true; }
    bool SupportsDomains() const override { return true; }
    bool SupportsGenerators() const override { return true; }
    bool SupportsProcedures() const override { return true; }
    void AddChildClasses(TNvClassList& classes, int) const override { classes.Add<TTestTable, TTestView>(); }
};

class TTestDependencies : public TRefreshDependenciesStrategy {
public:
    using TRefreshDependenciesStrategy::TRefreshDependenciesStrategy;

protected:
    // first_id and second_id are the aliases in GetAllDependenciesQuery: the view comes first, the
    // column it depends on second.
    TMetaObject* FindFirstObject(const TEngQuery& row) override {
        return FindByObjectId(row.FieldByNameAsInt64("first_id"));
    }
    TMetaObject* FindSecondObject(const TEngQuery& row) override {
        return FindByObjectId(row.FieldByNameAsInt64("second_id"));
    }
};

class TTestDatabase : public TMetaDatabase {
public:
    MORVANE_NV_CLASS(TTestDatabase, TMetaDatabase)

    bool QualifyByNameSpace() const override { return true; }
    bool UsesObjectIds(TNvClassRef objectClass) const override { return !objectClass->Is<TFieldBasedItem>(); }
    QString GetRenameStatementFor(const TMetaObject& object) const override {
        return Format("ALTER TABLE %s RENAME %s;", object.GetDisplayNameFor(npQualified), QuoteName(object.GetName()));
    }

protected:
    bool SupportsUsers() const override { return true; }
};

struct TCatalogQuery {
    // Matched with InheritsFrom, so an entry for a generic class also serves the test's subclass
    // of it.
    TNvClassRef Kind;
    /// The columns that name the containers and then the object, from the outermost.
    QStringList Path;
    // Must expose each column in Path under that very alias, because Narrowed wraps the text in an
    // outer SELECT and filters on the aliases.
    QString Select;
};

std::vector<TCatalogQuery> CatalogQueries() {
    // The placeholder takes the table type: 1 for the tables, 21 for the views. The LEFT JOINs
    // keep objects that have no remark and tables that have no view definition.
    const QString owned =
        "SELECT u.user_name AS contname, t.table_name AS name, t.object_id AS oid, u.user_name AS owner, "
        "r.remarks AS description, v.view_def FROM SYS.SYSTAB t JOIN SYS.SYSUSER u ON u.user_id = t.creator "
        "LEFT JOIN SYS.SYSREMARK r ON r.object_id = t.object_id "
        "LEFT JOIN SYS.SYSVIEW v ON v.view_object_id = t.object_id WHERE t.table_type = %d";
    // Relies on the caller's main table having the alias c and a table_id column.
    const QString ofTable = " JOIN SYS.SYSTAB t ON t.table_id = c.table_id JOIN SYS.SYSUSER u ON u.user_id = t.creator";
    // Serves name spaces and users alike, so each user listed is also a name space. Names that
    // begin with SYS are left out.
    const QString users = "SELECT user_name AS name, object_id AS oid FROM SYS.SYSUSER WHERE user_name NOT LIKE 'SYS%'";
    return {
        {TMetaNameSpace::StaticClass(), {"name"}, users},
        {TMetaUser::StaticClass(), {"name"}, users},
        {TMetaTable::StaticClass(), {"contname", "name"}, Format(owned, 1)},
        {TMetaView::StaticClass(), {"contname", "name"}, Format(owned, 21)},
        {TMetaField::StaticClass(),
         {"contcontname", "contname", "name"},
         "SELECT u.user_name AS contcontname, t.table_name AS contname, t.object_id AS contoid, c.column_name AS name, "
         "c.object_id AS oid, d.domain_name, c.width, c.column_id AS place FROM SYS.SYSTABCOL c" +
             ofTable + " JOIN SYS.SYSDOMAIN d ON d.domain_id = c.domain_id"},
        {TMetaIndex::StaticClass(),
         {"contcontname", "contname", "name"},
         "SELECT u.user_name AS contcontname, t.table_name AS contname, c.index_name AS name, c.object_id AS oid, "
         "IF c.index_category = 1 THEN 1 ELSE 0 ENDIF AS is_primary_key FROM SYS.SYSIDX c" +
             ofTable},
        {TMetaIndexPart::StaticClass(),
         {"contcontcontname", "contcontname", "contname", "name"},
         "SELECT u.user_name AS contcontcontname, t.table_name AS contcontname, i.index_name AS contname, "
         "c.column_name AS name, k.sequence AS place FROM SYS.SYSTABCOL c" +
             ofTable +
             " JOIN SYS.SYSIDXCOL k ON k.table_id = c.table_id AND k.column_id = c.column_id"
             " JOIN SYS.SYSIDX i ON i.table_id = k.table_id AND i.index_id = k.index_id"},
    };
}

class TTestQueryManager : public TDBACoreQueryManager {
public:
    MORVANE_CLASS(TTestQueryManager, TDBACoreQueryManager)

    QString GetQueryText(const TCatalogRequest& request) const override {
        for (const TCatalogQuery& query : CatalogQueries()) {
            // An object outside a database has no catalog to ask; the loop then finds nothing and
            // the result is an empty text.
            if (request.ItemClass->InheritsFrom(query.Kind) && request.Object->FindOwnerOfClass<TMetaDatabase>())
                return Narrowed(query, request);
        }
        return {};
    }

    // Ties a view named V to every column named USED or table_name, whatever the view's definition
    // says. A test that wants a dependency has to use these names.
    QString GetAllDependenciesQuery() const override {
        return "SELECT v.object_id AS first_id, c.object_id AS second_id FROM SYS.SYSTAB v, SYS.SYSTABCOL c "
               "WHERE v.table_name = 'V' AND c.column_name IN ('USED', 'table_name')";
    }

private:
    // Builds the final query from the catalog query and the place of the request. For the fields
    // of table T in DBA the path is DBA, T, which adds contcontname = 'DBA' and contname = 'T'. A
    // request on the database itself leaves the path empty and reads all containers. Old names are
    // used because the catalog doesn't know a rename that is still pending.
    static QString Narrowed(const TCatalogQuery& query, const TCatalogRequest& request) {
        QStringList path;
        for (const TMetaObject* object = request.Object; object != request.Database; object = object->GetContainer())
            path.prepend(object->GetOldName());
        // The alias lets a test break the catalog.
        QString text = Format("SELECT * FROM (%s) q WHERE 1 = 1 %s", query.Select, request.Database->GetAlias());
        // Path and path both run from the outermost level, so the request must not lie deeper than
        // the query has names.
        for (int level = 0; level < path.size(); ++level)
            text += Format(" AND %s = '%s'", query.Path[level], path[level]);
        // Path[1] is the table or view level in every query that has one: its own name for tables,
        // contname for fields and indices, contcontname for index parts. Filtering on T and U thus
        // narrows each kind to those two. Name spaces and users have one level and skip this.
        if (const QStringList names = GetIdentifierNames(request.Filter.Objects);
            !names.isEmpty() && query.Path.size() > 1)
            text += Format(" AND %s IN ('%s')", query.Path[1], names.join("', '"));
        // Fields and index parts keep their position in the table or index. The test looks for the
        // literal text "AS place", so a new query must spell the alias that way to be ordered by
        // it.
        return text + (query.Select.contains("AS place") ? " ORDER BY place" : " ORDER BY name");
    }
};

class TTestClassManager : public TDBACoreClassManager {
public:
    TTestClassManager() {
        RegisterClass<TMetaDatabase, TTestDatabase>();
        RegisterClass<TMetaNameSpace, TTestNameSpace>();
        RegisterClass<TMetaTable, TTestTable>();
        RegisterClass<TMetaView, TTestView>();
        RegisterClass<TMetaField, TTestField>();
        RegisterClass<TMetaIndex, TTestIndex>();
        RegisterClass<TMetaForeignKey, TTestForeignKey>();
    }

    QString GetDialectKey() const override { return "test"; }
    QString GetDialectShortName() const override { return "Test"; }
    QString GetReservedWordsText() const override { return "select, FROM ,where"; }
    std::unique_ptr<TRefreshDependenciesStrategy> CreateDependenciesStrategy(TMetaDatabase& database) const override {
        return std::make_unique<TTestDependencies>(database);
    }

protected:
    const TClass* GetConnectionClass() const override { return TTestConnection::StaticClass(); }
    const TClass* GetQueryManagerClass() const override { return TTestQueryManager::StaticClass(); }
};

} // namespace

TOwned<TDBACoreClassManager> CreateTestClassManager() {
    return Create<TTestClassManager>();
}

// CreateDatabase reads Manager and Server, so both must be declared before Database in the class.
// The handlers are set before Connect, which lets Statements record what connecting sends as well.
TModelTest::TModelTest() : Database(CreateDatabase()) {
    TEngSQLMonitor& monitor = Manager->GetConnectionFactory().SQLMonitor();
    monitor.OnSQL = [this](const QString& statement, const QString&) { Statements << statement; };
    monitor.SetActive(true);
    // Returning true lets loading go on after a failed query; the message is kept for Given to
    // report.
    Manager->GetQueryManager().OnQueryError = [this](const QString& message) {
        LoadErrors << message;
        return true;
    };
    Database->Connect();
    Database->RefreshNameSpaces(rfNames);
}

// The result isn't connected yet. Passing another host gives a test a second database object with
// the same name and login.
TOwned<TMetaDatabase> TModelTest::CreateDatabase(const QString& host) const {
    TOwned<TMetaDatabase> database = Manager->CreateDatabase();
    database->GetConnectionOptions().SetHost(host);
    database->SetName(Server.Settings().Database);
    database->SetLogin(Server.Settings().User);
    database->SetPassword(Server.Settings().Password);
    return database;
}

TMetaTable& TModelTest::Given(const QString& statements, const QString& tableName) {
    Server.Execute(statements);
    LoadAll();
    TMetaTable* table = Database->FindTable(tableName);
    // Reports the collected load errors, since a failed query would otherwise show up only as a
    // missing table.
    if (!table)
        throw EError(tableName + " was not loaded: " + LoadErrors.join("; "));
    return *table;
}

// The type is given as text, as it would stand in a CREATE TABLE. The field belongs to the table's
// list, and the reference merely points into it.
TMetaField& TModelTest::AddField(TMetaFieldContainer& table, const QString& name, const QString& type) {
    TMetaField& field = *table.GetFields()->AddNew(name);
    field.GetDataType()->SetTypeText(type);
    return field;
}

} // namespace morvane
