/*
 * Tests tables, views and triggers as the metadata objects show them, against what the server
 * really holds. Each test sets up its own TASATestDatabase from a script and reads through its
 * lists. Where a test changes the structure on the server and wants to see it in the metadata, it
 * reconnects first, so that the answer comes from the catalog and not from objects already loaded.
 */
#include "support/asa_database.h"

#include "asa/events/asa_event.h"
#include "metadata/connection/eng_dataset.h"
#include "metadata/data/dataset_metadata.h"

namespace morvane {
namespace {

// The order is needed, since orders refers to customers and the view reads it. The key of orders
// has two columns, and the foreign key has a rule for both update and delete.
const char* const kShop = R"(
CREATE TABLE customers (id INTEGER NOT NULL DEFAULT GLOBAL AUTOINCREMENT (1000) PRIMARY KEY, name VARCHAR(40) NULL)
GO
CREATE TABLE orders (id INTEGER NOT NULL, line SMALLINT NOT NULL, customer INTEGER NULL, total NUMERIC(10,0) NULL,
    note LONG VARCHAR NULL DEFAULT 'none', PRIMARY KEY (id, line),
    CONSTRAINT buyer FOREIGN KEY (customer) REFERENCES customers (id) ON UPDATE CASCADE ON DELETE SET NULL)
GO
CREATE VIEW names AS SELECT name FROM customers
GO
)";

TEST(ASATables, LoadWithTheirColumnsAndKeys) {
    const TASATestDatabase db(kShop);
    TMetaTable* orders = db.Table("DBA.orders");
    ASSERT_TRUE(orders);
    QStringList columns;
    for (const TMetaField* field : orders->GetFields()->Items())
        columns << field->GetName() + ' ' + field->GetColumnDefinition();
    // A column that allows nulls is described without the word NULL, so customer is just INTEGER.
    EXPECT_THAT(columns, testing::ElementsAre("id INTEGER NOT NULL", "line SMALLINT NOT NULL", "customer INTEGER",
                                              "total NUMERIC(10,0)", "note LONG VARCHAR DEFAULT 'none'"));
    EXPECT_EQ(orders->GetPrimaryKeyFieldsText(false), "id, line");
    ASSERT_EQ(orders->GetForeignKeys()->GetCount(), 1);
    const TMetaForeignKey& key = *orders->GetForeignKeys()->GetItem(0);
    // Compares pointers: the key must lead to the same object that a lookup by name finds, not to
    // a second copy.
    EXPECT_EQ(key.GetReferencedTable(), db.Table("customers"));
    EXPECT_EQ(key.GetColumnsText() + ">" + key.GetReferencedColumnsText(), "customer>id");
    EXPECT_THAT(key.GetCreateScript().toStdString(), testing::HasSubstr("ON UPDATE CASCADE"));
    EXPECT_THAT(db.Table("customers")->GetCreateScript().toStdString(),
                testing::HasSubstr("GLOBAL AUTOINCREMENT ( 1000 )"));
    ASSERT_TRUE(db.Database().FindView("names"));
    EXPECT_TRUE(db.Database().FindView("names")->FindField("name"));
    // Loading alone must not mark anything as changed.
    EXPECT_FALSE(db.Database().IsModified());
}

TEST(ASATables, ComeBackTheSameFromTheirOwnScripts) {
    const TASATestDatabase db(kShop);
    // Looks both tables up on each call, so the second call describes what the new connection
    // loaded.
    const auto scripts = [&] {
        return db.Table("customers")->GetCreateScript() + "\n" + db.Table("orders")->GetCreateScript();
    };
    const QString before = scripts();
    // Drops go from the dependent objects to those they use: the view, then orders, then
    // customers. The scripts in before run the other way round, so customers exists when orders
    // refers to it.
    db.Run("DROP VIEW names\nGO\nDROP TABLE orders\nGO\nDROP TABLE customers\nGO\n" + before);
    db.Reconnect();
    EXPECT_EQ(scripts(), before);
}

TEST(ASATables, PageTheirRows) {
    const TASATestDatabase db(kShop);
    // The arguments are the rows to skip and the size of the page. START AT counts from 1, so
    // skipping 200 rows gives 201.
    const QString select = db.Table("customers")->GetPageSelectStatement(200, 100);
    EXPECT_EQ(select.simplified(), "SELECT TOP 100 START AT 201 * FROM DBA.\"customers\"");
    // With 202 rows the page that starts at 201 holds just two. The names stay null and show as
    // nothing after the separator.
    db.Run("INSERT INTO customers (id) SELECT row_num FROM sa_rowgenerator(1, 202)");
    EXPECT_EQ(db.Rows(select), (QStringList{"201|", "202|"}));
}

// The prefix SYS alone must not hide an owner. SYSOPS is an ordinary one, SYS_ROLE with its
// underscore counts as a system user, and an event may have a name that begins with SYSTEM.
TEST(ASATables, AnOwnerWhoseNameOnlyBeginsWithSysIsNoSystemUser) {
    const TASATestDatabase db("GRANT CONNECT TO SYSOPS\nGO\nGRANT RESOURCE TO SYSOPS\nGO\n"
                              "GRANT CONNECT TO SYS_ROLE\nGO\nGRANT RESOURCE TO SYS_ROLE\nGO\n"
                              "CREATE TABLE SYSOPS.stock (A INT)\nGO\nCREATE TABLE SYS_ROLE.hidden (A INT)\nGO\n"
                              "CREATE EVENT SYSTEMCHECK HANDLER BEGIN END\nGO\n");
    const TMetaTable* stock = db.Table("SYSOPS.stock");
    ASSERT_TRUE(stock) << "the tables of SYSOPS are listed like those of any user";
    EXPECT_FALSE(stock->IsSystemObject());
    EXPECT_FALSE(db.Table("SYS_ROLE.hidden")) << "an owner named SYS_ and more is a system user";
    db.Database().GetEvents()->Refresh(rfNames);
    EXPECT_TRUE(db.Database().GetEvents()->FindObject("SYSTEMCHECK"));
}

TEST(ASATables, ARenameLeavesAnotherOwnersTableAlone) {
    const TASATestDatabase db("GRANT CONNECT TO ann\nGO\nCREATE TABLE T (A INT)\nGO\nCREATE TABLE ann.T (B INT)");
    TMetaTable* table = db.Table("ann.T");
    table->SetName("my table");
    table->ApplyChanges();
    db.Reconnect();
    EXPECT_TRUE(db.Table("DBA.T"));
    EXPECT_TRUE(db.Table("ann.\"my table\""));
}

TEST(ASATables, ANewViewNamesItsColumns) {
    const TASATestDatabase db;
    TMetaView& view = *db.Database().GetDefaultNameSpace()->GetViews()->AddNew("V");
    // The query gives its only column no name, so N can come only from this list of fields.
    view.GetFields()->AddNew("N");
    view.SetDefinition("SELECT 7");
    view.ApplyChanges();
    EXPECT_EQ(db.Rows("SELECT N FROM V"), QStringList{"7"});
}

TEST(ASATables, ATriggerIsRenamedOnlyOnceItsBodyIsKnown) {
    const TASATestDatabase db("CREATE VIEW V AS SELECT 1 AS A\nGO\n"
                              "CREATE TRIGGER G INSTEAD OF INSERT ON V FOR EACH STATEMENT BEGIN MESSAGE 'x'; END");
    auto& triggers = *db.Database().FindView("V")->GetTriggers();
    // Starts again with names alone, in case the triggers were already loaded in full. In that
    // state a rename is refused, and the refresh with details then allows it.
    triggers.Clear();
    triggers.Refresh(rfNames);
    ASSERT_EQ(triggers.GetCount(), 1);
    EXPECT_FALSE(triggers.GetItem(0)->CanRename());
    triggers.Refresh(rfDetails);
    EXPECT_TRUE(triggers.GetItem(0)->CanRename());
    EXPECT_EQ(triggers.GetItem(0)->GetCreateScript().simplified(),
              "CREATE TRIGGER DBA.V.G INSTEAD OF INSERT ON DBA.V FOR EACH STATEMENT BEGIN MESSAGE 'x'; END GO");
}

TEST(ASATables, AForeignKeyOfAnotherTypeIsReported) {
    // REFERENCES P names no column, so the key refers to the primary key, a BIGINT, from an
    // INTEGER column.
    const TASATestDatabase db("CREATE TABLE P (ID BIGINT PRIMARY KEY)\nGO\nCREATE TABLE C (R INTEGER REFERENCES P)");
    const auto checker = db.Manager().CreateForeignKeyChecker(*db.Table("C")->GetForeignKeys()->GetItem(0));
    QString message;
    // The text reaches the test only through this callback; Check() itself returns just true or
    // false.
    checker->OnError = [&](const auto&, const QString& text) { message = text; };
    EXPECT_FALSE(checker->Check());
    EXPECT_EQ(message, "Column ID is not the same data type as referencing column R in foreign key");
}

TEST(ASATables, KnowTheViewsThatDependOnThem) {
    const TASATestDatabase db(kShop);
    TMetaObject* view = db.Database().FindView("names");
    TMetaObject* table = db.Table("customers");
    // The same relation is asked for from the view, from the table and for the whole database,
    // which needs no object. Exactly one relation is expected, so the foreign key between orders
    // and customers must not appear among them.
    for (const auto& [mode, object] : {std::pair(dmUses, view), {dmUsedBy, table}, {dmWholeDatabase, nullptr}}) {
        TDependencies dependencies;
        db.Database().FillDependencies(dependencies, object, mode);
        EXPECT_THAT(dependencies.GetRelations(), testing::ElementsAre(testing::FieldsAre(view, table))) << mode;
    }
}

TEST(ASATables, TakeTheirTypesFromADataset) {
    const QStringList types{"BIGINT",      "DATETIME",     "VARBINARY(7)", "NUMERIC(10,0)", "NUMERIC(12,3)",
                            "VARCHAR(20)", "LONG VARCHAR", "LONG BINARY",  "DATE",          "DOUBLE"};
    QStringList columns;
    // The count of columns so far numbers the names: C0 is the BIGINT and C9 the DOUBLE.
    for (const QString& type : types)
        columns << QString("C%1 %2").arg(columns.size()).arg(type);
    const TASATestDatabase db("CREATE TABLE T (" + columns.join(", ") + ")");
    // The types go from the server into a dataset, from there into the script of a new table U,
    // and back from the server after the reconnect. T stays empty, because the description of its
    // columns is enough.
    TEngDataset rows(&db.Connection());
    rows.SetSQL("SELECT * FROM T");
    rows.Open();
    db.Run(TEngDatasetMetadata(&db.Database()).CreateTableFromDataset(rows.DataSet(), "U")->GetCreateScript());
    db.Reconnect();
    QStringList found;
    for (const TMetaField* field : db.Table("U")->GetFields()->Items())
        found << field->GetDataTypeText();
    // Compared as text and in order, so lengths and scales count: NUMERIC(10,0) must not come back
    // without its scale.
    EXPECT_EQ(found, types);
}

} // namespace
} // namespace morvane
