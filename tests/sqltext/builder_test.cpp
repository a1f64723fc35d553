/*
 * SQL text is generated in two ways and compared literally, down to spaces and line ends. The
 * query builder collects clauses through calls in any order of the test's choosing and joins them
 * in GetSQL. The XSLT builders only supply template bodies, so a helper wraps each body in a small
 * stylesheet, runs it with libxslt over an XML description of a table and returns the script in a
 * form that is easy to write in a literal.
 */
#include "platform/text/format.h"
#include "sqltext/builder/select_query_builder.h"
#include "sqltext/builder/xslt_builders.h"
#include "support/test_support.h"

#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

namespace morvane {
namespace {

TEST(SelectBuilder, AssemblesClauses) {
    TSelectQueryBuilder builder;
    // Without any clause there is no text at all, not even the parentheses that the argument asks
    // for.
    EXPECT_EQ(builder.GetSQL(true), "");
    builder.SetFrom("T1");
    builder.AddJoin(TJoinKind::Inner, "T2", "", "T1.A", "T2.B");
    EXPECT_EQ(builder.GetSQL(true), "(SELECT * FROM T1  INNER JOIN T2 ON (T1.A = T2.B))");

    // Nothing of the first query may remain: the join and T1 are absent from the text expected
    // below.
    builder.Clear();
    builder.SetLeadingText("-- head");
    builder.SetDistinct(true);
    builder.SetFrom("T");
    // The second argument becomes the alias and the third a comment; an empty one leaves no trace.
    builder.AddField("A", "X");
    builder.AddField("B", "", "c");
    // The empty name in the middle is left out, giving COALESCE(C, D).
    builder.AddCoalesceField({"C", "", "D"}, "Y");
    builder.AddCaseField("T", {{"1", "'a'"}}, "'z'", "Z");
    // The flag on the first condition makes its value a quoted text, so it's becomes 'it''s',
    // while the 1 in the last one is written as it stands. The empty condition between them adds
    // no AND.
    builder.AddJoinOn(TJoinKind::LeftOuter, "U", "why",
                      {{"A", "it's", true, TConditionOperator::Like}, {}, {"B", "1"}});
    builder.AddInCondition("ID", {"1", "2"}, false);
    // An empty list adds no condition, since "IN ()" would not be valid SQL.
    builder.AddInCondition("NONE", {}, true);
    builder.AddIsNotNullCondition("N");
    builder.AddOrderByItems({{"A"}, {"B", TSortDirection::Descending}});
    // The line end after the leading text matters: "-- head" comments out the rest of its line and
    // would swallow the query.
    EXPECT_EQ(builder.GetSQL(),
              "-- head\r\nSELECT DISTINCT A AS X, B /* c */, COALESCE(C, D) AS Y, (CASE (T) WHEN 1 THEN 'a' ELSE 'z' "
              "END) AS Z FROM T  LEFT OUTER JOIN U /* why */ ON (A LIKE 'it''s') AND (B = 1) WHERE (ID IN (1, 2)) AND "
              "(NOT (N IS NULL)) ORDER BY A, B DESC");
}

// The caller owns the document. The length is counted in UTF-8 bytes, not in characters, and
// malformed XML gives null.
xmlDocPtr ParseXml(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, 0);
}

// K is filled in by the server and C is computed, so a view shows all three columns while an
// insert may write only A.
constexpr const char* kPlainTable = R"(<table name="T" schema="S"><fields>
        <field name="K" datatype="int" primary="true" autoincrement="true"/><field name="A" datatype="bit"/>
        <field name="C" datatype="int" computed="true"/></fields></table>)";

/// Runs a template, its names being "V" and "G", over a table of a key, a plain column and a computed one. Gives "|"
/// for a line end, and "`" for a double quote.
QString Transform(const QString& name, const QString& xslt, const QStringList& names = {"V", "G"},
                  const char* tableXml = kPlainTable) {
    // The rule for "table" calls the tested template by name. The names are filled in before the
    // body goes into the wrapper, and a list with fewer than two gives empty ones through value().
    // They land in XML source, so a quote in them has to be written as an entity.
    const xsltStylesheetPtr stylesheet = xsltParseStylesheetDoc(
        ParseXml(Format(R"x(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
                     <xsl:output method="text"/>
                     <xsl:template match="table"><xsl:call-template name="%s"/></xsl:template>
                     <xsl:template name="parameter_name">
                       <xsl:param name="field_name"/><xsl:param name="left_quote_char"/>
                       <xsl:param name="right_quote_char"/>
                       <xsl:value-of select="concat($left_quote_char, 'IN_', $field_name, $right_quote_char)"/>
                     </xsl:template>%s
                   </xsl:stylesheet>)x",
                        name, Format(xslt, names.value(0), names.value(1)))));
    const xmlDocPtr table = ParseXml(tableXml);
    const xmlDocPtr result = xsltApplyStylesheet(stylesheet, table, nullptr);
    xmlChar* bytes = nullptr;
    int size = 0;
    xsltSaveResultToString(&bytes, &size, result, stylesheet);
    // The text is copied into the QString before the buffer from libxslt is released.
    QString script = QString::fromUtf8(reinterpret_cast<const char*>(bytes), size);
    xmlFree(bytes);
    xmlFreeDoc(result);
    xmlFreeDoc(table);
    // This also frees the document that the stylesheet was parsed from, so that one must not be
    // freed separately.
    xsltFreeStylesheet(stylesheet);
    // Only a full "\r\n" turns into a bar; a lone line feed would stay and fail the comparison.
    return script.replace("\r\n", "|").replace('"', '`');
}

TEST(XsltBuilders, WriteAnUpdatableView) {
    const TUpdatableViewXSLTBuilder builder = CreateUpdatableViewXSLTBuilder();
    EXPECT_EQ(Transform("nv_crud.view", builder.ViewTemplate),
              "CREATE VIEW `V`|AS|SELECT|  `K`,|  `A`,|  `C`|FROM `S`.`T`|GO|");
    // The computed column C is missing from SET although the view selects it, and the row is found
    // by the old value of its key.
    EXPECT_EQ(Transform("nv_crud.update_trigger", builder.Update.AllowedTemplate),
              "CREATE TRIGGER `G`|  INSTEAD OF UPDATE|  ON `V`|  REFERENCING OLD AS O NEW AS N|  FOR EACH ROW|BEGIN|"
              "  UPDATE `S`.`T` SET|    `K` = N.`K`,|    `A` = N.`A`|  WHERE|    (`K` = O.`K`)|END|GO|");
    // The refusing trigger touches no table: it raises an error in place of the deletion.
    EXPECT_EQ(Transform("nv_crud.disable_delete_trigger", builder.Delete.DisallowedTemplate),
              "CREATE TRIGGER `G`|  INSTEAD OF DELETE|  ON `V`|  FOR EACH ROW|BEGIN|"
              "  RAISERROR 99003 'DELETE operation is not permitted'|END|GO|");
}

TEST(XsltBuilders, WriteProcedures) {
    const TDMLProcedureXSLTBuilder builder = CreateDMLProcedureXSLTBuilder();
    EXPECT_EQ(Transform("nv_dml.select_procedure", builder.Select.Template),
              "CREATE PROCEDURE `V`()|BEGIN|  SELECT|    `K`,|    `A`,|    `C`|  FROM `S`.`T`|END|GO|");
    // One parameter is left of the three columns, as neither the automatic key nor the computed
    // column can be given.
    EXPECT_EQ(Transform("nv_dml.add_procedure", builder.Add.Template),
              "CREATE PROCEDURE `V`|(|  IN `IN_A` bit|)|BEGIN|  INSERT INTO `S`.`T` (|    `A`|  )|  VALUES (|"
              "    `IN_A`|  )|END|GO|");
    EXPECT_EQ(
        Transform("nv_dml.delete_procedure", builder.Delete.Template),
        "CREATE PROCEDURE `V`|(|  IN `IN_K` int|)|BEGIN|  DELETE FROM `S`.`T`|  WHERE|    (`K` = `IN_K`)|END|GO|");
}

// A double quote in a name is doubled, or the name would end there and the rest be read as SQL.
TEST(XsltBuilders, DoubleTheQuotesInNames) {
    // The parser turns each entity into one quote, so the schema is S followed by two quotes.
    // Doubling makes four and the closing one five, hence the five marks after S in the results.
    constexpr const char* kOddTable = R"(<table name="T&quot;1" schema="S&quot;&quot;"><fields>
        <field name="K&quot;" datatype="int" primary="true"/><field name="&quot;A&quot;B" datatype="int"/></fields></table>)";
    const TUpdatableViewXSLTBuilder view = CreateUpdatableViewXSLTBuilder();
    EXPECT_EQ(Transform("nv_crud.view", view.ViewTemplate, {"V&quot;"}, kOddTable),
              "CREATE VIEW `V```|AS|SELECT|  `K```,|  ```A``B`|FROM `S`````.`T``1`|GO|");
    EXPECT_EQ(Transform("nv_crud.delete_trigger", view.Delete.AllowedTemplate, {"V", "G&quot;"}, kOddTable),
              "CREATE TRIGGER `G```|  INSTEAD OF DELETE|  ON `V`|  REFERENCING OLD AS O|  FOR EACH ROW|BEGIN|"
              "  DELETE FROM `S`````.`T``1`|  WHERE|    (`K``` = O.`K```)|END|GO|");
    const TDMLProcedureXSLTBuilder procedures = CreateDMLProcedureXSLTBuilder();
    // The key column is only searched by, and the other one is set; both quoted column names come
    // out doubled as in the view.
    EXPECT_EQ(Transform("nv_dml.update_procedure", procedures.Update.Template, {"P&quot;"}, kOddTable),
              "CREATE PROCEDURE `P```|(|  IN `IN_K`` int,|  IN `IN_`A`B` int|)|BEGIN|  UPDATE `S`````.`T``1` SET|"
              "    ```A``B` = `IN_`A`B`|  WHERE|    (`K``` = `IN_K``)|END|GO|");
}

} // namespace
} // namespace morvane
