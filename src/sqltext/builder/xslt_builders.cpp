#include "sqltext/builder/xslt_builders.h"

#include <QRegularExpression>
#include <QStringList>

namespace morvane {

namespace {

// Which fields a list takes
constexpr const char* kAll = "true()";
constexpr const char* kStored = "not(@computed='true')";
constexpr const char* kKeys = "@primary='true'";
constexpr const char* kStoredKeys = "@primary='true' and not(@computed='true')";
constexpr const char* kStoredNonKeys = "not(@primary='true' or @computed='true')";
constexpr const char* kInsertable = "not(@autoincrement='true' or @computed='true')";

/// Turns script text into XSLT. "{expression}" stands for its value, "{parameter}" for the name of the current
/// field's parameter.
QString Text(const QString& script) {
    static const QRegularExpression kPlace(R"(\{([^}]+)\})");
    const QString text = script.toHtmlEscaped()
                             .replace(u'\n', "&#13;&#10;")
                             .replace("{parameter}", R"(</xsl:text><xsl:call-template name="parameter_name">)"
                                                     R"(<xsl:with-param name="field_name" select="@name"/>)"
                                                     R"(<xsl:with-param name="left_quote_char">"</xsl:with-param>)"
                                                     R"(<xsl:with-param name="right_quote_char">"</xsl:with-param>)"
                                                     R"(</xsl:call-template><xsl:text>)")
                             .replace(kPlace, R"(</xsl:text><xsl:value-of select="\1"/><xsl:text>)");
    return "<xsl:text>" + text + "</xsl:text>";
}

/// One line for each field that the filter takes.
QString Lines(const char* filter, const QString& line, const QString& separator = ",") {
    return QString(R"x(<xsl:for-each select="fields/field[%1]">%2<xsl:if test="position() != last()">%3</xsl:if>%4)x"
                   "</xsl:for-each>")
        .arg(filter, Text(line), Text(separator), Text("\n"));
}

QString Variable(const QString& name, const QString& script) {
    return QString(R"(<xsl:variable name="%1">%2</xsl:variable>)").arg(name, Text(script));
}

QString Template(const QString& name, const QString& variables, const QString& body) {
    return QString(R"(<xsl:template name="%1">%2%3%4%5%6</xsl:template>)")
        .arg(name, Variable("table_name", "{@name}"), Variable("full_table_name", R"("{@schema}"."{@name}")"),
             variables, body, Text("GO\n"));
}

// The body statements. `value` is what stands for a field's value.

QString InsertStatement(const char* filter, const QString& value) {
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
    return Variable("view_name", "%s") + Variable("full_view_name", R"("{$view_name}")");
}

QString Trigger(const QString& name, const QString& keyword, const QString& referencing, const QString& statement) {
    QString head = "CREATE TRIGGER {$trigger_name}\n  INSTEAD OF " + keyword + "\n  ON {$full_view_name}\n";
    if (!referencing.isEmpty())
        head += "  REFERENCING " + referencing + u'\n';
    return Template("nv_crud." + name, ViewVariables() + Variable("trigger_name", R"("%s")"),
                    Text(head + "  FOR EACH ROW\n") + Block(statement));
}

TViewDataManipulationAbility Ability(const QString& operation, int errorNumber, const QString& referencing,
                                     const QString& statement) {
    const QString keyword = operation.toUpper();
    const QString refusal = QString("  RAISERROR %1 '%2 operation is not permitted'\n").arg(errorNumber).arg(keyword);
    return {operation, Trigger(operation + "_trigger", keyword, referencing, statement),
            Trigger("disable_" + operation + "_trigger", keyword, {}, Text(refusal))};
}

QString Parameters(const char* filter) {
    return Text("\n(\n") + Lines(filter, "  IN {parameter} {@datatype}") + Text(")\n");
}

TDMLProcedureTransformation Procedure(const QString& kind, const QString& parameters, const QString& statement) {
    const QString variable = kind + "_name";
    return {kind, Template("nv_dml." + kind, Variable(variable, R"("%s")"),
                           Text("CREATE PROCEDURE {$" + variable + u'}') + parameters + Block(statement))};
}

} // namespace

TUpdatableViewXSLTBuilder CreateUpdatableViewXSLTBuilder() {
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
    const QString value = "{parameter}";
    return {
        Procedure("select_procedure", Text("()\n"),
                  Text("  SELECT\n") + Lines(kAll, R"(    "{@name}")") + Text("  FROM {$full_table_name}\n")),
        Procedure("add_procedure", Parameters(kInsertable), InsertStatement(kInsertable, value)),
        Procedure("delete_procedure", Parameters(kKeys), DeleteStatement(value)),
        Procedure("update_procedure", Parameters(kStored), UpdateHead(kStoredNonKeys, value) + Where(kKeys, value)),
    };
}

} // namespace morvane
