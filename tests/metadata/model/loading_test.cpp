/*
 * Checks how the model follows the server's catalog: which objects survive a refresh, what a
 * failed load leaves in place, and how names, references, dependencies and foreign keys find their
 * objects. Tests usually load through Given, change the catalog behind the model's back with
 * Server.Execute, refresh, and then compare pointers as well as names. The fixture collects load
 * errors in LoadErrors and the statements sent in Statements. Links turn null when their object is
 * destroyed, which is how a test tells a kept object from a new one of the same name.
 */
#include "metadata/connection/eng_dataset.h"
#include "metadata/data/dataset_metadata.h"
#include "metadata/database/saved_query.h"
#include "metadata/database/server_manager.h"
#include "metadata/loading/object_reference.h"
#include "metadata/model/test_dialect.h"
#include "metadata/options/connection_options.h"
#include "metadata/security/user.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

using Loading = TModelTest;

TEST_F(Loading, ARefreshFollowsTheCatalogAndKeepsTheObjectsThatStay) {
    TMetaTable& kept = Given("CREATE TABLE B (ID INT PRIMARY KEY, X VARCHAR(5)); CREATE TABLE C (ID INT);"
                             "CREATE TABLE D (ID INT); CREATE TABLE E (ID INT)",
                             "B");
    const TMetaField* keptField = kept.FindField("x");
    const TMetaObjectLink dropped(Database->FindTable("C")), renamed(Database->FindTable("D")),
        remade(Database->FindTable("E"));
    int reports = 0;
    Schema().GetTables()->AddListChangeHandler(&reports, [&](TNvObjectList*, TNvObject*) { ++reports; });

    // Five changes reach the catalog unseen by the model: C goes, D becomes F, A is new, and E is
    // dropped and made again under its old name.
    Server.Execute(
        "DROP TABLE C; ALTER TABLE D RENAME F; CREATE TABLE A (ID INT); DROP TABLE E; CREATE TABLE E (ID INT)");
    Schema().GetTables()->RefreshDefault();

    EXPECT_EQ(Schema().GetTables()->GetNamesText(), "A, B, E, F");
    EXPECT_EQ(Database->FindTable("B"), &kept);
    EXPECT_EQ(kept.FindField("X"), keptField);
    EXPECT_EQ(keptField->GetDataTypeText(), "VARCHAR(5)");
    EXPECT_EQ(kept.GetPrimaryKeyIndex()->GetColumnsText(), "ID");
    EXPECT_EQ(dropped.GetObject(), nullptr);
    // E is back by name, yet the old object is gone, while the object of D lives on as F. A
    // refresh therefore cannot match objects by name alone.
    EXPECT_EQ(remade.GetObject(), nullptr);
    EXPECT_EQ(renamed.GetObject(), Database->FindTable("F"));
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(Database->IsModified());
    EXPECT_EQ(LoadErrors, QStringList());
    // The list outlives this test body and the handler refers to a local variable, so it has to be
    // removed here.
    Schema().GetTables()->RemoveListChangeHandlers(&reports);
}

TEST_F(Loading, TheNumberOfQueriesDoesNotGrowWithTheTables) {
    int tableCount = 0;
    // Raises the number of tables to the wanted one and counts the statements of a single deep
    // refresh. The counter lives outside the lambda, so the second call goes on from T5 instead of
    // creating the first tables again.
    const auto queriesFor = [&](int wanted) {
        for (; tableCount < wanted; ++tableCount)
            Server.Execute(Format("CREATE TABLE T%d (ID INT PRIMARY KEY, X INT)", tableCount));
        // Cleared after the tables are created, so the count covers the refresh alone.
        Statements.clear();
        Database->Refresh(rfDetails | rfDeep | rfGreatGrandChildren);
        EXPECT_EQ(Schema().GetTables()->GetCount(), wanted);
        // Reading the key of the last table proves that details were loaded and not just names.
        EXPECT_EQ(Database->FindTable(Format("T%d", wanted - 1))->GetPrimaryKeyIndex()->GetColumnsText(), "ID");
        return Statements.size();
    };
    const qsizetype few = queriesFor(5);
    // Without this check, a log that stays empty would make the comparison below pass with zero on
    // both sides.
    EXPECT_GT(few, 0);
    EXPECT_EQ(queriesFor(500), few);
}

TEST_F(Loading, AFailedQueryRemovesNothing) {
    const TMetaTable& table = Given("CREATE TABLE T (ID INT)", "T");
    // This alias makes the next load fail, and the check on LoadErrors proves that it did. An
    // empty answer caused by an error must not be read as a catalog without tables.
    Database->SetAlias("AND no_such_column = 1");
    LoadAll();
    EXPECT_FALSE(LoadErrors.isEmpty());
    EXPECT_EQ(Database->FindTable("T"), &table);
    EXPECT_EQ(table.GetFields()->GetNamesText(), "ID");
}

TEST_F(Loading, AFailingRowCostsOnlyItsOwnObjectAndNeverTheRoot) {
    TMetaTable& table = Given("CREATE TABLE T (A INT, UNREADABLE INT, B INT)", "T");
    const TMetaObjectLink failing(table.FindField("UNREADABLE"));
    ASSERT_NE(failing.GetObject(), nullptr) << "a load with details keeps the object";
    // Here the failing field is itself the root of the refresh, so it stays.
    failing.GetObject()->Refresh(rfNames);
    EXPECT_NE(failing.GetObject(), nullptr);
    // Now the field is one row among those of its table. Its failure takes it out of the list, and
    // A and B are still loaded.
    table.RefreshFields(rfNames);
    EXPECT_EQ(table.GetFields()->GetNamesText(), "A, B");
}

TEST_F(Loading, WhatIsOpenInAnEditorKeepsItsEdits) {
    TMetaTable& table = Given("CREATE TABLE T (ID INT); CREATE TABLE GONE (ID INT)", "T");
    // Registered objects are spared by a refresh: T keeps its draft and its added field, and GONE
    // stays in the list although the server has dropped it.
    Manager->RegisterEditedObject(&table);
    Manager->RegisterEditedObject(Database->FindTable("GONE"));
    table.SetComment("draft");
    AddField(table, "ADDED", "INT");
    Server.Execute("DROP TABLE GONE");

    Database->Refresh(rfDetails | rfDeep | rfGreatGrandChildren);

    EXPECT_EQ(Schema().GetTables()->GetNamesText(), "T, GONE");
    EXPECT_EQ(table.GetChangeScript(),
              Lines({"COMMENT ON TABLE DBA.T", "  IS 'draft';", "", "ALTER TABLE DBA.T", "  ADD ADDED INT;"}));
}

TEST_F(Loading, AFilterLeavesTheOtherObjectsAlone) {
    Given("CREATE TABLE A (ID INT); CREATE TABLE B (ID INT)", "A");
    Server.Execute("ALTER TABLE A ADD X INT; ALTER TABLE B ADD X INT");
    // Both tables have a new column on the server, but the filter names B. A is neither reloaded
    // nor taken for dropped because it is absent from the answer.
    Database->LoadTablesAndViews(rfDetails | rfChildren, {.Objects = {{"B"}}});
    EXPECT_EQ(Schema().GetTables()->GetNamesText(), "A, B");
    EXPECT_EQ(Database->FindTable("A")->GetFields()->GetNamesText(), "ID");
    EXPECT_EQ(Database->FindTable("B")->GetFields()->GetNamesText(), "ID, X");
}

TEST_F(Loading, NamesAreFoundInEveryFormAndTheUsersOwnTableWins) {
    const TMetaTable& own = Given("GRANT CONNECT TO ANN IDENTIFIED BY p; CREATE TABLE ANN.orders (ID INT);"
                                  "CREATE TABLE orders (ID INT); CREATE TABLE \"a.b\" (ID INT)",
                                  "orders");
    Database->RefreshNameSpaces(rfNames | rfChildren);
    // Case and quotes do not matter for the search, and a name without a schema gives the user's
    // own table before ANN's.
    for (const char* name : {"DBA.orders", "\"DBA\".\"orders\"", "dba.ORDERS", "orders", "\"orders\""})
        EXPECT_EQ(Database->AsFieldContainer(name), &own) << name;
    EXPECT_EQ(Database->FindTable("ANN.orders")->GetRowCountStatement(), "SELECT COUNT(*) FROM ANN.\"orders\"");
    // The table name contains a dot. "DBA.a.b" is cut at its first dot, and "a.b" is still found
    // as a whole name.
    for (const char* name : {"DBA.a.b", "DBA.\"a.b\"", "a.b"})
        EXPECT_EQ(Database->FindTable(name), Schema().GetTables()->FindObject("a.b")) << name;
    // An unknown schema finds nothing and does not fall back on the user's own table.
    EXPECT_EQ(Database->FindTable("NOBODY.orders"), nullptr);
    EXPECT_EQ(Database->FindView("orders"), nullptr);
}

TEST_F(Loading, DisconnectingEmptiesAllButTheSavedQueriesAndReferencesFindTheirWayBack) {
    Given("CREATE TABLE T (ID INT); CREATE VIEW V AS SELECT ID FROM T", "T");
    Database->GetQueries()->AddNew("Q");
    const auto reference = Create<TDatabaseObjectReference>(
        Database.get(), TNvClassList{TMetaTable::StaticClass(), TMetaView::StaticClass()});
    // The reference takes a bare name and later reports it as DBA.V. It finds the new object by
    // that name after reconnecting, since the old one went with the disconnect.
    reference->SetObjectName("V");
    EXPECT_EQ(reference->GetMetaObject(), Database->FindView("V"));

    Database->Disconnect();
    EXPECT_TRUE(Database->GetNameSpaces()->IsEmpty());
    EXPECT_EQ(Database->GetServer()->GetUsers(), nullptr);
    EXPECT_EQ(Database->GetQueries()->GetNamesText(), "Q");
    EXPECT_EQ(reference->GetMetaObject(), nullptr);

    Database->Connect();
    LoadAll();
    EXPECT_EQ(reference->GetObjectName(), "DBA.V");
    EXPECT_EQ(reference->GetMetaObject(), Database->FindView("V"));
    // The comparison above would also hold if both sides were null.
    EXPECT_NE(reference->GetMetaObject(), nullptr);
}

TEST_F(Loading, ADialectWithoutSchemasShowsTheListsBelowTheDatabase) {
    const auto flat = Create<TMetaDatabase>();
    flat->GetConnectionOptions().Assign(Database->GetConnectionOptions());
    // The second round shows that a database can connect again after its lists have been emptied,
    // with the same result.
    for (int round = 0; round < 2; ++round) {
        flat->Connect();
        EXPECT_EQ(flat->GetNameSpaces()->GetNamesText(), "public");
        TMetaTables* tables = flat->GetTablesOfDefaultNameSpace();
        EXPECT_EQ(flat->GetChildList(0), tables);
        TMetaTable* table = tables->AddNew("T");
        EXPECT_EQ(table->GetSelectAllStatement(), "SELECT * FROM T");
        // The table's raw owner is the database, although a namespace called public is listed.
        EXPECT_EQ(table->GetRawOwner(), flat.get());
        EXPECT_EQ(flat->FindObject("T", "public"), nullptr);
        flat->Disconnect();
        // Disconnecting empties the list but does not destroy it, so the pointer may still be
        // used.
        EXPECT_TRUE(tables->IsEmpty());
    }
}

TEST_F(Loading, DatabasesAreGroupedByServerAndAliasesAreUnique) {
    const auto neighbour = CreateDatabase();
    const auto remote = CreateDatabase("elsewhere");
    EXPECT_EQ(neighbour->GetServer(), Database->GetServer());
    EXPECT_NE(remote->GetServer(), Database->GetServer());
    // Changing the host moves the database to the server that the others use. The server left
    // without databases disappears, which leaves one.
    remote->GetConnectionOptions().SetHost(kBuiltinEngineName);
    EXPECT_EQ(GetServerManager().GetServers().GetCount(), 1);

    neighbour->SetAlias("demo");
    remote->SetAlias(GetServerManager().MakeUniqueAlias(remote.get(), "demo"));
    // Aliases are compared without regard to case, and the refused one leaves "demo(1)" in place.
    EXPECT_EQ(ErrorOf([&] { remote->SetAlias("DEMO"); }), "Database with alias 'DEMO' already exists");
    EXPECT_EQ(remote->GetAlias(), "demo(1)");
}

TEST_F(Loading, ADependencyOnAColumnIsOneOnItsTableToo) {
    TMetaTable& table = Given("CREATE TABLE T (USED INT); CREATE VIEW V AS SELECT USED AS U FROM T", "T");
    TDependencies dependencies;
    Database->FillDependencies(dependencies, nullptr, dmWholeDatabase);
    QStringList relations;
    for (const auto [first, second] : dependencies.GetRelations())
        relations << first->GetDisplayName() + " > " + second->GetDisplayName();
    EXPECT_EQ(relations, QStringList({"DBA.V > DBA.T.USED", "DBA.V > DBA.T"}));
    // Destroying the fields ends the relation to USED. The one from the view to the table remains,
    // so two relations become one.
    table.GetFields()->Clear();
    EXPECT_EQ(dependencies.GetRelationCount(), 1);
}

// Names the key after its target and pairs each column with one that has a K in front, so A refers
// to KA. The table's list owns the key, and nothing is sent to the server.
TMetaForeignKey* AddForeignKey(TMetaTable& table, const QString& target, const QStringList& columns) {
    TMetaForeignKey* key = table.GetForeignKeys()->AddNew("FK_" + target);
    key->SetReferencedTableName(target);
    for (const QString& column : columns)
        key->GetParts()->AddNew(column)->SetPairedColumnName("K" + column);
    return key;
}

TEST_F(Loading, ForeignKeysGiveReferencesAndLookups) {
    TMetaTable& child =
        Given("CREATE TABLE CHILD (A INT, B INT, C INT); CREATE TABLE ONE (KA INT); CREATE TABLE TWO (KA INT, KB INT)",
              "CHILD");
    TMetaForeignKey* single = AddForeignKey(child, "ONE", {"A"});
    AddForeignKey(child, "TWO", {"A", "B"});

    TEngDataset dataset(&Database->GetConnection());
    // The select order differs from the key order on purpose: B is field 0, A is 1, C is 2, and E
    // is computed and so has no table column.
    dataset.SetSQL("SELECT B, A, C, 1 AS E FROM CHILD");
    dataset.Open();
    const TEngDatasetMetadata metadata(Database.get());
    EXPECT_TRUE(metadata.IsForeignKeyColumn(dataset.GetField(0)));
    EXPECT_FALSE(metadata.IsForeignKeyColumn(dataset.GetField(2)));
    EXPECT_EQ(metadata.FindTableColumn(dataset.GetField(3)), nullptr);
    // A belongs to both keys, and the lookup for a single column comes from the key that consists
    // of A alone.
    EXPECT_EQ(metadata.GetLookupQuery(dataset.GetField(1)).value().SelectText, "SELECT * FROM DBA.ONE");
    const TDatasetLookupInfos lookups = metadata.GetLookupInfos(dataset.DataSet());
    // The two-column key is the one reported here. Its fields follow the order of the key, A then
    // B, which are dataset fields 1 and 0.
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0].KeyFields, QStringList({"KA", "KB"}));
    EXPECT_THAT(lookups[0].DatasetFields, testing::ElementsAre(&dataset.GetField(1), &dataset.GetField(0)));

    TMetaForeignKeyReferences* references = Database->FindTable("ONE")->GetReferences();
    references->RefreshNames();
    EXPECT_EQ(references->GetItem(0)->GetFullName(), "FK_ONE (DBA.CHILD)");
    // Removing the key from the child also empties the list kept on the referenced table.
    child.GetForeignKeys()->Remove(single);
    EXPECT_TRUE(references->IsEmpty());
}

} // namespace
} // namespace morvane
