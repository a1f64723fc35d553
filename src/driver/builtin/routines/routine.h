#pragma once

#include "driver/builtin/routines/steps.h"

namespace morvane::builtin {

struct TRoutineParameter {
    QString Name;
    TSqlType Type;
    bool In = true;
    bool Out = false;
    /// Stands in for a missing argument; null when the parameter has no default.
    TExpressionPointer Default;
};

/// A procedure or function as it runs: its parameters from the catalog and its body, parsed once.
class TRoutine {
public:
    /// Parses the definition; raises for a statement that the engine cannot run, naming it.
    TRoutine(TCatalog& catalog, const TCatalogRow& row);

    qint64 Id;
    qint64 OwnerId;
    QString Name;
    bool IsFunction = false;
    TSqlType ReturnType;
    std::vector<TRoutineParameter> Parameters;
    /// Of the RESULT clause.
    QStringList ResultNames;
    /// How many values a run holds: the parameters, then every variable that the body declares.
    int FrameSize = 0;
    TStepPointer Body;

    /// For each parameter, the position of its argument; -1 where the default or NULL stands in.
    /// `names` holds the names of named arguments, and an empty text for each that comes by position.
    std::vector<int> BindArguments(const QStringList& names) const;
};

/// Reads BEGIN ... END. `variables` holds the parameters, and `frameSize` grows by every variable that is declared.
/// RETURN casts to `returns`, when it is given.
TStepPointer ParseBody(TTokenStream& tokens, TCatalog& catalog, const QString& routineName, TVariables variables,
                       std::optional<TSqlType> returns, int& frameSize);

} // namespace morvane::builtin
