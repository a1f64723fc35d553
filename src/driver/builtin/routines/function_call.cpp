/*
 * Turns a call of a user's function inside an expression into SQL text that calls run_function,
 * with the routine's proc_id first and then one cast value per parameter. Permission is checked
 * before anything else; the rows of SYSPROCPARM then decide whether the routine returns a value
 * and what type each argument is cast to. Defaults are filled in here as well, so the generated
 * call is complete and its receiver need not know which arguments were left out.
 */
#include "driver/builtin/routines/function_call.h"

#include "driver/builtin/errors.h"
#include "driver/builtin/sql/translator.h"

namespace morvane::builtin {
namespace {

enum TParameterType { ptParameter = 0, ptReturnValue = 4 };

// The stored text must be one whole expression; anything after it raises.
TExpression DefaultArgument(TCatalog& catalog, const TUser& user, const QString& text) {
    TTokenStream tokens(text);
    TTranslator translator(tokens, catalog, user);
    TExpression value = translator.Expression(TScope{});
    tokens.ExpectStatementEnd();
    return value;
}

} // namespace

TSqlType ParameterType(const TCatalogRow& parameter) {
    return {TBaseTypeId(parameter.Number("domain_id")), int(parameter.Number("width")), int(parameter.Number("scale"))};
}

void RequireExecute(TCatalog& catalog, const TUser& user, const TCatalogRow& routine) {
    if (routine.Number("creator") == user.Id || user.Id == kSysUserId || catalog.HasAuthority(user.Id, "DBA"))
        return;
    // A single grant to any of the user's principals is enough.
    for (const qint64 principal : catalog.Principals(user.Id))
        if (catalog.Find("SYSPROCPERM", {{"proc_id", routine["proc_id"]}, {"grantee", principal}}))
            return;
    Fail(kErrorPermission, "Permission denied: you do not have permission to execute '%s'", routine.Text("proc_name"));
}

TExpression UserFunctionCall(TCatalog& catalog, const TUser& user, const TCatalogRow& routine,
                             const std::vector<TExpression>& arguments) {
    RequireExecute(catalog, user, routine);
    const QString name = routine.Text("proc_name");
    // Stays empty when no row describes a return value, which is how a procedure is told from a
    // function.
    std::optional<TSqlType> returns;
    std::vector<TCatalogRow> parameters;
    for (const TCatalogRow& row : catalog.Select("SYSPROCPARM", {{"proc_id", routine["proc_id"]}}, "parm_id")) {
        if (row.Number("parm_type") == ptReturnValue)
            returns = ParameterType(row);
        else if (row.Number("parm_type") == ptParameter)
            parameters.push_back(row);
    }
    if (!returns)
        Fail(kErrorRefused, "'%s' is a procedure, which CALL runs", name);
    if (arguments.size() > parameters.size())
        Fail(kErrorParameterCount, "Wrong number of parameters to function '%s'", name);
    // With proc_id 12 and parameters a and b, b defaulting to 5, a call f(1) becomes
    // run_function(12, 1, 5), each value wrapped in its cast.
    QStringList sql{routine.Text("proc_id")};
    for (size_t i = 0; i < parameters.size(); ++i) {
        const TValue fallback = parameters[i]["default"];
        if (i >= arguments.size() && fallback.IsNull())
            Fail(kErrorParameterCount, "Wrong number of parameters to function '%s'", name);
        const TExpression argument =
            i < arguments.size() ? arguments[i] : DefaultArgument(catalog, user, fallback.ToText());
        sql.append(Casted(argument, ParameterType(parameters[i])).Sql);
    }
    return {Format("run_function(%s)", sql.join(", ")), *returns};
}

} // namespace morvane::builtin
