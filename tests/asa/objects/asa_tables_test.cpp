#include "support/asa_database.h"

namespace morvane {
namespace {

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
    EXPECT_THAT(columns, testing::ElementsAre("id INTEGER NOT NULL", "line SMALLINT NOT NULL", "customer INTEGER",
                                              "total NUMERIC(10,0)", "note LONG VARCHAR DEFAULT 'none'"));
    EXPECT_EQ(orders->GetPrimaryKeyFieldsText(false), "id, line");
    ASSERT_EQ(orders->GetForeignKeys()->GetCount(), 1);
    const TMetaForeignKey& key = *orders->GetForeignKeys()->GetItem(0);
    EXPECT_EQ(key.GetReferencedTable(), db.Table("customers"));
    EXPECT_EQ(key.GetColumnsText() + ">" + key.GetReferencedColumnsText(), "customer>id");
    EXPECT_THAT(key.GetCreateScript().toStdString(), testing::HasSubstr("ON UPDATE CASCADE"));
    EXPECT_THAT(db.Table("customers")->GetCreateScript().toStdString(),
                testing::HasSubstr("GLOBAL AUTOINCREMENT ( 1000 )"));
    ASSERT_TRUE(db.Database().FindView("names"));
    EXPECT_TRUE(db.Database().FindView("names")->FindField("name"));
    EXPECT_FALSE(db.Database().IsModified());
}

} // namespace
} // namespace morvane
