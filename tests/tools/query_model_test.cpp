/*
 * Checks the query model without any window: parsing SQL text into it, generating SQL from it,
 * changing its tables, and storing it as a diagram. Most tests send a query through ParseQuery and
 * compare the generated text or the stored XML with an exact expectation. Round trips then show
 * that the output can be read again and yields the same result. Input that the model cannot hold
 * has to raise an error instead of losing a part of the query.
 */
#include "core/storage/xml_storage.h"
#include "support/test_support.h"
#include "tools/query_builder/diagram_storage.h"
#include "tools/query_builder/query_text.h"

namespace morvane {
namespace {

using testing::HasSubstr;

// Generates the SQL on one line. simplified() also shortens runs of blanks inside quoted texts, so
// the cases below use single blanks there.
QString Flat(const TQueryModel& model) {
    return GenerateSQL(model).simplified();
}

TEST(QueryText, KeepsWhatAQuerySays) {
    // Pairs of input and generated text. In the second case "b.n > a.n" becomes "a.n < b.n": a
    // link puts the earlier table on the left and mirrors the operator to keep the meaning. The
    // other condition compares no two columns, so it stays as text in parentheses, and the
    // trailing comment moves to the front. In the third case OR rules out separate links, so the
    // whole condition is kept as it was written.
    const std::pair<const char*, const char*> cases[] = {
        {"select distinct top 5 start at 2 a as \"x y\", count(distinct b) from t;\nGO",
         "SELECT DISTINCT TOP 5 START AT 2 a AS \"x y\", COUNT(distinct b) FROM t"},
        {"select * from a left join b on b.n > a.n and left(b.s, 1) = 'x' -- why",
         "-- why SELECT * FROM a LEFT OUTER JOIN b ON a.n < b.n AND (left(b.s, 1) = 'x')"},
        {"select 1 from a, b right join c on b.x = c.x or c.x is null",
         "SELECT 1 FROM a, b RIGHT OUTER JOIN c ON b.x = c.x or c.x is null"},
        {"select '{Query 2}' from (select a from t) q where a between 1 and 2 or a not in (select b from u)",
         "SELECT '{Query 2}' FROM ( SELECT a FROM t ) q WHERE a BETWEEN 1 and 2 OR a NOT IN ( SELECT b FROM u )"},
        {"select case when a and b then 1 end from t union all select 2 from u order by 1 desc",
         "SELECT case when a and b then 1 end FROM t UNION ALL SELECT 2 FROM u ORDER BY 1 DESC"},
        {"select 1 from x.t join y.t on y.t.id = x.t.id where x.t.n << 1 == 4",
         "SELECT 1 FROM x.t INNER JOIN y.t ON x.t.id = y.t.id WHERE x.t.n << 1 == 4"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Flat(ParseQuery(text)), expected);
        // Generates, parses and generates again. The second text must equal the first, so storing
        // a query as text and reading it back does not change it any further.
        EXPECT_EQ(Flat(ParseQuery(GenerateSQL(ParseQuery(text)))), expected);
    }
}

TEST(QueryText, RefusesWhatItCannotHoldAndSaysWhere) {
    const std::pair<QString, const char*> cases[] = {
        {"select a\r\n  from t key join u", "\"key\" here (line 2, column 10)"},
        {"select a into x from t", "\"into\" here (line 1, column 10)"},
        {"select a from t for update", "\"for\""},
        {"select 1 select 2", "(line 1, column 10)"},
        {"select a from t join u", "ON expected"},
        {"select 'open", "not closed"},
        {"select (a from t", "ends too early"},
        {"delete from t", "SELECT expected (line 1, column 1)"},
        {"select " + QString(100000, u'('), "too deeply"},
    };
    for (const auto& test : cases)
        EXPECT_THAT(ErrorOf<EQueryParserError>([&] { ParseQuery(test.first); }), HasSubstr(test.second));
}

TEST(QueryModel, ExpressionsFollowTheirTable) {
    TQueryModel model =
        ParseQuery("select a.x, 'a.x', ba.y from DBA.a, b ba, c where a.x > 1 and exists (select a.z from d)");
    // Tables are addressed by their index from 0, so this links c.k to a.k and turns c from a
    // listed table into a joined one.
    model.Root.AddLink(2, "k", 0, "k");
    // Renames the references to table a in the columns, in the condition and in the subquery. The
    // text 'a.x' in quotes stays, and so does "ba.y", whose table name merely ends in the same
    // letter.
    model.Root.SetAlias(0, "n");
    EXPECT_EQ(Flat(model), "SELECT n.x, 'a.x', ba.y FROM DBA.a n CROSS JOIN b ba INNER JOIN c ON n.k = c.k "
                           "WHERE n.x > 1 AND exists ( SELECT n.z FROM d )");
    model.Root.RemoveChild(*model.Root.Subqueries.front());
    // Once the subquery and the table are gone, no column, condition or link that named them may
    // remain. Table c loses its only link and goes back to the plain list.
    model.Root.RemoveTable(0);
    EXPECT_EQ(Flat(model), "SELECT 'a.x', ba.y FROM b ba, c");
}

TEST(DiagramStorage, KeepsEachKeyAsStoredDiagramsHaveIt) {
    // Uses every section of the format at once. The subquery is read before the union, so it is
    // named "Query 2" and the union "Query 3", and the condition refers to it by the placeholder
    // "{Query 2}".
    TQueryModel model = ParseQuery("select distinct top 5 a.x, count(b.y) as c from DBA.a join b on a.k = b.k "
                                   "left join c on c.z = a.z where a.x > 1 and exists (select 1 from d) group by a.x "
                                   "having count(b.y) > 2 union all select 1, 2 from e order by 1 desc");
    // Only the first table gets a position, so the others show that unset bounds are stored as
    // four zeros.
    model.Root.Tables.front().Bounds = QRect(10, 20, 150, 90);
    model.Comments = {"first", "second"};
    TStorageItem item("diagram");
    StoreDiagram(model, item);
    const QString xml = StorageToXML(item);
    // The comments share one attribute, with the line break between them escaped. The first line
    // is checked apart from the rest, which leaves its other attributes open.
    EXPECT_TRUE(xml.section(u'\n', 0, 0).contains(R"( comments="first&#10;second">)"));
    // The form that ".vqb" files and the registry hold: texts only where they are set, numbered children.
    EXPECT_EQ(QString(xml).remove(u'\r').section(u'\n', 1), QString(R"xml(  <query name="Query 1" distinct="1" top="5">
    <tables>
      <item00000 name="DBA.a" bounds="10,20,150,90" join="0"/>
      <item00001 name="b" bounds="0,0,0,0" join="2">
        <links>
          <item00000 table="0" other_field="k" operator="=" field="k"/>
        </links>
      </item00001>
      <item00002 name="c" bounds="0,0,0,0" join="3">
        <links>
          <item00000 table="0" other_field="z" operator="=" field="z"/>
        </links>
      </item00002>
    </tables>
    <columns>
      <item00000 expression="a.x"/>
      <item00001 expression="b.y" aggregate="COUNT" alias="c"/>
    </columns>
    <where>
      <item00000 connective="AND" left="a.x" operator="&gt;" right="1"/>
      <item00001 connective="AND" left="exists {Query 2}"/>
    </where>
    <group_by>
      <item00000 expression="a.x"/>
    </group_by>
    <having>
      <item00000 connective="AND" left="count(b.y)" operator="&gt;" right="2"/>
    </having>
    <order_by>
      <item00000 expression="1" direction="DESC"/>
    </order_by>
    <unions>
      <item00000 name="Query 3" set_operator="UNION ALL" distinct="0">
        <tables>
          <item00000 name="e" bounds="0,0,0,0" join="0"/>
        </tables>
        <columns>
          <item00000 expression="1"/>
          <item00001 expression="2"/>
        </columns>
      </item00000>
    </unions>
    <subqueries>
      <item00000 name="Query 2" distinct="0">
        <tables>
          <item00000 name="d" bounds="0,0,0,0" join="0"/>
        </tables>
        <columns>
          <item00000 expression="1"/>
        </columns>
      </item00000>
    </subqueries>
  </query>
</diagram>
)xml"));

    TStorageItem again("diagram");
    // Restores the diagram and stores it again. Equal XML means that reading dropped nothing that
    // writing puts out.
    StoreDiagram(RestoreDiagram(item), again);
    EXPECT_EQ(StorageToXML(again), xml);
}

TEST(DiagramStorage, RefusesALinkToNowhere) {
    TStorageItem item("diagram");
    StoreDiagram(ParseQuery("select 1 from a join b on a.x = b.x"), item);
    // The query has two tables, so 0 and 1 are the valid indexes, and 7 must be refused while
    // reading instead of being used to reach a table.
    EXPECT_THROW(RestoreDiagram(StorageFromXML(StorageToXML(item).replace("table=\"0\"", "table=\"7\""))), EError);
    // An item of another name is no diagram and must not be read as an empty one.
    EXPECT_THROW(RestoreDiagram(TStorageItem("other")), EError);
}

} // namespace
} // namespace morvane
