#pragma once

// The statements of a routine's body, as the body parser leaves them for running.

#include "driver/builtin/routines/body_expression.h"
#include "driver/builtin/statements/statement.h"

namespace morvane::builtin {

/// One run of a routine's body.
struct TFrame {
    TSession& Session;
    /// Where the result sets of SELECT go, from this body and from the procedures that it calls.
    TBatchOutcome& Outcome;
    /// The parameters, then the variables that the body declares.
    std::vector<TValue> Values;
    /// A function gives no result sets.
    bool InFunction = false;
    /// The names that the procedure's RESULT clause gives the columns of its result sets; empty without one.
    QStringList ResultNames = {};
    /// The label that LEAVE named, until the statement with that label ends.
    QString Leaving = {};
    TValue Returned = {};
};

enum class TFlow { Next, Leave, Return };

class TStep {
public:
    virtual ~TStep() = default;
    virtual TFlow Run(TFrame& frame) = 0;
};

using TStepPointer = std::unique_ptr<TStep>;
using TSteps = std::vector<TStepPointer>;
using TExpressionPointer = std::unique_ptr<TBodyExpression>;

/// A condition and what runs when it holds; ELSE has no condition.
struct TBranch {
    TExpressionPointer Condition;
    TSteps Steps;
};

/// An argument of a nested CALL: by position, or by the parameter's name.
struct TCallArgument {
    QString Name;
    TExpressionPointer Value;
    /// The variable that an out parameter gives its value back to, when the argument is a plain variable.
    std::optional<TVariable> Target = {};
};

/// A value as a value of the type, with every check of a cast.
TValue CastValue(const TValue& value, const TSqlType& type);

TStepPointer BlockStep(QString label, TSteps steps, bool atomic);
/// Sets each variable to the value, or to NULL without one. SET and DECLARE both come to this.
TStepPointer SetStep(std::vector<int> variables, TExpressionPointer value);
TStepPointer IfStep(std::vector<TBranch> branches);
/// WHILE ... LOOP, or LOOP without a condition.
TStepPointer LoopStep(QString label, TExpressionPointer condition, TSteps steps);
TStepPointer LeaveStep(QString label);
TStepPointer ReturnStep(TExpressionPointer value);
/// INSERT, UPDATE or DELETE, run by the kind's own code.
TStepPointer RowsStep(QString text, TVariables variables, const TStatementKind& kind);
TStepPointer SelectStep(QString text, TVariables variables);
/// `targets` are the variables after INTO; `text` is the query without them.
TStepPointer SelectIntoStep(QString text, TVariables variables, std::vector<TVariable> targets);
TStepPointer CallStep(TOwnedName name, std::vector<TCallArgument> arguments);
/// RAISERROR with its number, and SIGNAL, whose text is fixed.
TStepPointer ErrorStep(int code, QString text, std::vector<TExpressionPointer> arguments);
TStepPointer MessageStep(std::vector<TExpressionPointer> parts);

} // namespace morvane::builtin
