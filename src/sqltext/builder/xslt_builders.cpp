/*
 * Builds XSLT templates as strings; run against a table's XML description, each one writes a piece
 * of script. Text turns script text with places in braces into XSLT, Lines repeats such text for
 * the fields that a filter takes, and the statement helpers join these pieces. Template then wraps
 * a body, declares the variables that the statements refer to, and points the quoted names at a
 * quoting template of its own. The two Create functions at the end choose the filter and the value
 * text for each operation.
 */
#include "sqltext/builder/xslt_builders.h"

#include <QRegularExpression>
#include <QStringList>

namespace morvane {

namespace {

// Which fields a list takes
constexpr const char* kAll = "true()";
// A missing attribute must count as not true. XPath finds any comparison with an absent attribute
// false, so this form takes a field without "computed", while @computed!='true' would pass over
// it.
constexpr const char* kStored = "not(@computed='true')";
constexpr const char* kKeys = "@primary='true'";
constexpr const char* kStoredKeys = "@primary='true' and not(@computed='true')";
constexpr const char* kStoredNonKeys = "not(@primary='true' or @computed='true')";
constexpr const char* kInsertable = "not(@autoincrement='true' or @computed='true')";

/// Stands for the template that doubles the double quotes in a name; each template has one of its own, so that the
/// templates of one builder can share a stylesheet.
constexpr const char* kQuoteTemplate = "{quote-template}";

/// Writes a name between double quotes, with each double quote in it doubled.
QString QuotedName(const QString& expression) {
    // The place lies inside an open xsl:text, so the markup closes that element first and opens a
    // new one at its end. The called name stays a placeholder until Template replaces it.
    return QString(R"(</xsl:text><xsl:text>"</xsl:text><xsl:call-template name="%1">)"
                   R"(<xsl:with-param name="text" select="%2"/></xsl:call-template><xsl:text>"</xsl:text><xsl:text>)")
        .arg(kQuoteTemplate, expression);
}

// Works by recursion: it writes the part before the first quote, then two quotes, then calls
// itself on the rest, so a"b"c becomes a""b""c.
QString QuoteTemplate(const QString& name) {
    return QString(
               R"(<xsl:template name="%1"><xsl:param name="text"/><xsl:choose>)"
               R"x(<xsl:when test="contains($text, '&quot;')"><xsl:value-of select="substring-before($text, '&quot;')"/>)x"
               R"(<xsl:text>""</xsl:text><xsl:call-template name="%1">)"
               R"x(<xsl:with-param name="text" select="substring-after($text, '&quot;')"/></xsl:call-template>)x"
               R"(</xsl:when><xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise></xsl:choose>)"
               "</xsl:template>")
        .arg(name);
}

/// Turns script text into XSLT. "{expression}" stands for its value, and between double quotes for a quoted name;
/// "{parameter}" stands for the name of the current field's parameter.
QString Text(const QString& script) {
    static const QRegularExpression kQuotedPlace(R"("\{([^}]+)\}")");
    static const QRegularExpression kPlace(R"(\{([^}]+)\})");
    // Quoted places are set apart first: escaping turns their quotes into entities.
    QString text = QString(script).replace(kQuotedPlace, "\x01\\1\x02").toHtmlEscaped();
    // These replacements follow the escaping, which would turn their markup into plain text. The
    // line break is written as character references because an XML parser reduces a literal CR LF
    // to LF. {parameter} goes before the general pattern, which would read it as an XPath
    // expression.
    text.replace(u'\n', "&#13;&#10;")
        .replace("{parameter}", R"(</xsl:text><xsl:call-template name="parameter_name">)"
                                R"(<xsl:with-param name="field_name" select="@name"/>)"
                                R"(<xsl:with-param name="left_quote_char">"</xsl:with-param>)"
                                R"(<xsl:with-param name="right_quote_char">"</xsl:with-param>)"
                                R"(</xsl:call-template><xsl:text>)")
        .replace(kPlace, R"(</xsl:text><xsl:value-of select="\1"/><xsl:text>)");
    static const QRegularExpression kSetApart("\x01([^\x02]+)\x02");
    // This step comes last because QuotedName brings in {quote-template}, which kPlace would take
    // for an expression.
    for (QRegularExpressionMatch match = kSetApart.match(text); match.hasMatch(); match = kSetApart.match(text))
        text.replace(match.capturedStart(), match.capturedLength(), QuotedName(match.captured(1)));
    return "<xsl:text>" + text + "</xsl:text>";
}

/// One line for each field that the filter takes.
QString Lines(const char* filter, const QString& line, const QString& separator = ",") {
    // The filter stands in the select, so position() and last() count only the fields taken. For
    // the fields A, B and C with C filtered out, the separator follows A but not B.
    return QString(R"x(<xsl:for-each select="fields/field[%1]">%2<xsl:if test="position() != last()">%3</xsl:if>%4)x"
                   "</xsl:for-each>")
        .arg(filter, Text(line), Text(separator), Text("\n"));
}

QString Variable(const QString& name, const QString& script) {
    return QString(R"(<xsl:variable name="%1">%2</xsl:variable>)").arg(name, Text(script));
}

QString Template(const QString& name, const QString& variables, const QString& body) {
    const QString quoteTemplate = name + ".quoted_name";
    // One arg call inserts all the values, so nothing inside them is taken for a place marker.
    // "%s" is no marker to arg and stays for the caller.
    return QString(R"(<xsl:template name="%1">%2%3%4%5%6</xsl:template>)")
               .arg(name, Variable("table_name", "{@name}"), Variable("full_table_name", R"("{@schema}"."{@name}")"),
                    variables, body, Text("GO\n"))
               .replace(kQuoteTemplate, quoteTemplate) +
           QuoteTemplate(quoteTemplate);
}

// The body statements. `value` is what stands for a field's value.

QString InsertStatement(const char* filter, const QString& value) {
    // The same filter serves both lists, which keeps each value in step with its column.
    return Text("  INSERT INTO {$full_table_name} (\n") + Lines(filter, R"(    "{@name}")") +
           Text("  )\n  VALUES (\n") + Lines(filter, "    " + value) + Text("  )\n");
}

QString Where(const char* filter, const QString& value) {
    return Text("  WHERE\n") + Lines(filter, R"(    ("{@name}" = )" + value + u')', " AND");
}

QString UpdateHead(const char* filter, const QString& value) {
    return Text("  UPDATE {$full_table_name} SET\n") + Lines(filter, R"(    "{@name}" = )" + value);
}

QString DeleteStatement(const QString& value) {
    return Text("  DELETE FROM {$full_table_name}\n") + Where(kKeys, value);
}

QString Block(const QString& statement) {
    return Text("BEGIN\n") + statement + Text("END\n");
}

QString ViewVariables() {
    // Only the first variable holds "%s"; the quoted name refers to it, so the caller fills in the
    // view's name once.
    return Variable("view_name", "%s") + Variable("full_view_name", R"("{$view_name}")");
}

/// The quoted name of the object that a template makes, from the name that the caller puts in place of "%s".
QString ObjectNameVariable(const QString& variable) {
    // For trigger_name, the variable trigger_name_text holds the plain name and trigger_name the
    // quoted one, so scripts write {$trigger_name} without quotes around it.
    return Variable(variable + "_text", "%s") + Variable(variable, R"("{$)" + variable + R"(_text}")");
}

QString Trigger(const QString& name, const QString& keyword, const QString& referencing, const QString& statement) {
    QString head = "CREATE TRIGGER {$trigger_name}\n  INSTEAD OF " + keyword + "\n  ON {$full_view_name}\n";
    if (!referencing.isEmpty())
        head += "  REFERENCING " + referencing + u'\n';
    // The view's variables must stay ahead of the trigger's, since the caller fills the "%s"
    // places in that order.
    return Template("nv_crud." + name, ViewVariables() + ObjectNameVariable("trigger_name"),
                    Text(head + "  FOR EACH ROW\n") + Block(statement));
}

TViewDataManipulationAbility Ability(const QString& operation, int errorNumber, const QString& referencing,
                                     const QString& statement) {
    const QString keyword = operation.toUpper();
    // For "insert" and 99001 the line reads RAISERROR 99001 'INSERT operation is not permitted'.
    // It reads no row values, so the refusing trigger has no REFERENCING clause.
    const QString refusal = QString("  RAISERROR %1 '%2 operation is not permitted'\n").arg(errorNumber).arg(keyword);
    return {operation, Trigger(operation + "_trigger", keyword, referencing, statement),
            Trigger("disable_" + operation + "_trigger", keyword, {}, Text(refusal))};
}

QString Parameters(const char* filter) {
    return Text("\n(\n") + Lines(filter, "  IN {parameter} {@datatype}") + Text(")\n");
}

TDMLProcedureTransformation Procedure(const QString& kind, const QString& parameters, const QString& statement) {
    const QString variable = kind + "_name";
    return {kind, Template("nv_dml." + kind, ObjectNameVariable(variable),
                           Text("CREATE PROCEDURE {$" + variable + u'}') + parameters + Block(statement))};
}

} // namespace

TUpdatableViewXSLTBuilder CreateUpdatableViewXSLTBuilder() {
    // The update sets stored key fields too and finds the row by its old values, so a key can
    // change through the view.
    const QString newValue = R"(N."{@name}")";
    const QString oldValue = R"(O."{@name}")";
    return {
        Template("nv_crud.view", ViewVariables(),
                 Text("CREATE VIEW {$full_view_name}\nAS\nSELECT\n") + Lines(kAll, R"(  "{@name}")") +
                     Text("FROM {$full_table_name}\n")),
        Ability("insert", 99001, "NEW AS N", InsertStatement(kStored, newValue)),
        Ability("update", 99002, "OLD AS O NEW AS N", UpdateHead(kStored, newValue) + Where(kStoredKeys, oldValue)),
        Ability("delete", 99003, "OLD AS O", DeleteStatement(oldValue)),
    };
}

TDMLProcedureXSLTBuilder CreateDMLProcedureXSLTBuilder() {
    // A procedure gets one value for each field. Its update therefore uses the key only to find
    // the row and leaves it out of SET.
    const QString value = "{parameter}";
    // The results fill the struct by position and share one type, so a wrong order would still
    // compile.
    return {
        Procedure("select_procedure", Text("()\n"),
                  Text("  SELECT\n") + Lines(kAll, R"(    "{@name}")") + Text("  FROM {$full_table_name}\n")),
        Procedure("add_procedure", Parameters(kInsertable), InsertStatement(kInsertable, value)),
        Procedure("delete_procedure", Parameters(kKeys), DeleteStatement(value)),
        Procedure("update_procedure", Parameters(kStored), UpdateHead(kStoredNonKeys, value) + Where(kKeys, value)),
    };
}

} // namespace morvane
