/*
 * Builds the runnable form of a routine from its catalog rows and matches the arguments of a call
 * to its parameters. The constructor reads the parameters first, because parsing the body needs
 * their names, types and places in the frame, and the return type too. Parsing then extends the
 * frame by the variables that the body declares.
 */
#include "driver/builtin/routines/routine.h"

#include "driver/builtin/routines/function_call.h"

namespace morvane::builtin {
namespace {

enum TParameterType { ptParameter = 0, ptResultColumn = 1, ptReturnValue = 4 };

} // namespace

TRoutine::TRoutine(TCatalog& catalog, const TCatalogRow& row)
    : Id(row.Number("proc_id")), OwnerId(row.Number("creator")), Name(row.Text("proc_name")) {
    TVariables variables;
    for (const TCatalogRow& parameter : catalog.Select("SYSPROCPARM", {{"proc_id", Id}}, "parm_id")) {
        const TSqlType type = ParameterType(parameter);
        if (parameter.Number("parm_type") == ptResultColumn)
            ResultNames.append(parameter.Text("parm_name"));
        if (parameter.Number("parm_type") == ptReturnValue) {
            IsFunction = true;
            ReturnType = type;
        } else if (parameter.Number("parm_type") == ptParameter) {
            const TValue fallback = parameter["default"];
            // The index is the parameter's place in the frame, so it must be taken before the
            // push_back below makes the list longer.
            variables.insert(parameter.Text("parm_name").toUpper(), {int(Parameters.size()), type});
            Parameters.push_back({parameter.Text("parm_name"), type, parameter.Text("parm_mode_in") == u"Y",
                                  parameter.Text("parm_mode_out") == u"Y",
                                  fallback.IsNull()
                                      ? nullptr
                                      : std::make_unique<TBodyExpression>(fallback.ToText(), TVariables(), type)});
        }
    }
    FrameSize = int(Parameters.size());
    TTokenStream tokens(row.Text("proc_defn"));
    // The header is passed over, since the parameters have already come from the catalog.
    while (!tokens.AtEnd() && !tokens.IsAny({"BEGIN", "AS", "EXTERNAL", "AT", "URL"}))
        tokens.Skip();
    if (!tokens.Is("BEGIN"))
        FailUnsupported(Format("running '%s', whose body is not BEGIN ... END", Name));
    // FrameSize goes in as the number of parameters and comes back enlarged by the declared
    // variables.
    Body =
        ParseBody(tokens, catalog, Name, variables, IsFunction ? std::optional(ReturnType) : std::nullopt, FrameSize);
}

// With parameters a, b, c and names {"", "c"}, the result is {0, -1, 1}: a takes argument 0, c
// takes argument 1, and b is left to its default.
std::vector<int> TRoutine::BindArguments(const QStringList& names) const {
    std::vector<int> bound(Parameters.size(), -1);
    size_t position = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto named = std::ranges::find_if(
            Parameters, [&](const TRoutineParameter& parameter) { return SameName(parameter.Name, names[i]); });
        if (!names[i].isEmpty() && named == Parameters.end())
            Fail(kErrorNotFound, "Parameter '%s' not found in procedure '%s'", names[i], Name);
        const size_t target = names[i].isEmpty() ? position++ : size_t(named - Parameters.begin());
        // Only an argument by position can get here out of range; an unknown name has already
        // raised.
        if (target >= Parameters.size())
            Fail(kErrorParameterCount, "Wrong number of parameters to function '%s'", Name);
        bound[target] = int(i);
    }
    return bound;
}

} // namespace morvane::builtin
