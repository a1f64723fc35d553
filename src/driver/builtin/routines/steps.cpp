/*
 * Holds the step classes that carry out a routine's body, and the functions that the body parser
 * creates them with. Each step runs against a TFrame, reading and writing variables by index, and
 * answers a TFlow that tells the enclosing steps whether to go on, leave a labelled statement or
 * return. Errors travel as exceptions instead. Steps belong to a parsed routine that is shared by
 * all its runs, recursive ones too, so what belongs to one run is kept in the frame.
 */
#include "driver/builtin/routines/steps.h"

#include "driver/builtin/routines/routines.h"
#include "driver/builtin/types/cast.h"

#include <QScopeGuard>

namespace morvane::builtin {
namespace {

// Tells whether a LEAVE was aimed at this statement, and if so uses it up. A statement without a
// label never stops one. With loop b inside loop a, LEAVE a gets false from b and passes on, then
// true from a.
bool EndsWith(TFrame& frame, TFlow flow, const QString& label) {
    if (flow != TFlow::Leave || label.isEmpty() || !SameName(frame.Leaving, label))
        return false;
    frame.Leaving.clear();
    return true;
}

// Stops at the first step that answers anything but Next and hands that answer outwards, skipping
// the remaining steps.
TFlow RunAll(TFrame& frame, TSteps& steps) {
    for (const TStepPointer& step : steps)
        if (const TFlow flow = step->Run(frame); flow != TFlow::Next)
            return flow;
    return TFlow::Next;
}

class TBlockStep : public TStep {
public:
    TBlockStep(QString label, TSteps steps, bool atomic)
        : label_(std::move(label)), steps_(std::move(steps)), atomic_(atomic) {}

    TFlow Run(TFrame& frame) override {
        TFlow flow = TFlow::Next;
        // Only an exception undoes the changes of an atomic block. LEAVE and RETURN come back as
        // ordinary flows, so the savepoint is released and the changes stay.
        if (atomic_)
            frame.Session.Atomically([&] { flow = RunAll(frame, steps_); });
        else
            flow = RunAll(frame, steps_);
        return EndsWith(frame, flow, label_) ? TFlow::Next : flow;
    }

private:
    QString label_;
    TSteps steps_;
    bool atomic_;
};

class TSetStep : public TStep {
public:
    TSetStep(std::vector<int> variables, TExpressionPointer value)
        : variables_(std::move(variables)), value_(std::move(value)) {}

    TFlow Run(TFrame& frame) override {
        // Evaluated once, before any variable changes, so all targets get the same value. Without
        // an expression they are set to NULL again each time the step runs, as on every pass of a
        // loop.
        const TValue value = value_ ? value_->Value(frame.Session, frame.Values) : TValue();
        for (const int variable : variables_)
            frame.Values[variable] = value;
        return TFlow::Next;
    }

private:
    std::vector<int> variables_;
    TExpressionPointer value_;
};

class TIfStep : public TStep {
public:
    explicit TIfStep(std::vector<TBranch> branches) : branches_(std::move(branches)) {}

    TFlow Run(TFrame& frame) override {
        // The first branch that holds is the only one to run. A branch without a condition always
        // holds, so any branch after it would never be reached.
        for (TBranch& branch : branches_)
            if (!branch.Condition || branch.Condition->IsTrue(frame.Session, frame.Values))
                return RunAll(frame, branch.Steps);
        return TFlow::Next;
    }

private:
    std::vector<TBranch> branches_;
};

class TLoopStep : public TStep {
public:
    TLoopStep(QString label, TExpressionPointer condition, TSteps steps)
        : label_(std::move(label)), condition_(std::move(condition)), steps_(std::move(steps)) {}

    TFlow Run(TFrame& frame) override {
        while (!condition_ || condition_->IsTrue(frame.Session, frame.Values)) {
            // A loop that never ends can still be cancelled.
            frame.Session.Database().CheckCancel();
            const TFlow flow = RunAll(frame, steps_);
            // A LEAVE for this loop's own label ends it normally, so this must be tested before
            // other flows are passed on.
            if (EndsWith(frame, flow, label_))
                break;
            // RETURN, or a LEAVE meant for an outer label, ends this loop and goes on outwards.
            if (flow != TFlow::Next)
                return flow;
        }
        return TFlow::Next;
    }

private:
    QString label_;
    TExpressionPointer condition_;
    TSteps steps_;
};

class TLeaveStep : public TStep {
public:
    explicit TLeaveStep(QString label) : label_(std::move(label)) {}

    TFlow Run(TFrame& frame) override {
        // The flow alone does not say which statement to leave; the label waits in the frame until
        // EndsWith matches it.
        frame.Leaving = label_;
        return TFlow::Leave;
    }

private:
    QString label_;
};

class TReturnStep : public TStep {
public:
    explicit TReturnStep(TExpressionPointer value) : value_(std::move(value)) {}

    TFlow Run(TFrame& frame) override {
        // A RETURN without a value leaves Returned as it was, which is NULL at the start of a run.
        if (value_)
            frame.Returned = value_->Value(frame.Session, frame.Values);
        return TFlow::Return;
    }

private:
    TExpressionPointer value_;
};

/// A statement of SQL that is read anew at each run. Its tokens are kept, unless a recursive call is using them.
class TStatementStep : public TStep {
public:
    TStatementStep(QString text, TVariables variables) : text_(std::move(text)), variables_(std::move(variables)) {}

protected:
    template <class TAction>
    void WithTokens(TAction action) {
        // The step is already running further up the stack, as when its statement calls the
        // routine that contains it. Moving the shared stream would lose the outer run's place, so
        // this run reads a stream of its own.
        if (busy_) {
            TTokenStream own(text_);
            return action(own);
        }
        busy_ = true;
        // Released even when the action raises; otherwise every later run would tokenize the text
        // again.
        const auto release = qScopeGuard([this] { busy_ = false; });
        tokens_.Seek(0);
        action(tokens_);
    }

    // The frame's values serve as the statement's parameters, and variables_ maps names to their
    // indexes in that frame.
    TStatement StatementOn(TFrame& frame, TTokenStream& tokens, TBatchOutcome& outcome) const {
        return {frame.Session, frame.Session.Catalog(), tokens, frame.Values, outcome, 0, false, &variables_};
    }

    QString text_;
    TVariables variables_;

private:
    // Built from text_, so it must stay declared after it: members are initialized in the order of
    // declaration.
    TTokenStream tokens_{text_};
    bool busy_ = false;
};

// Runs a statement that changes rows through the code of its kind, the same code that any
// TStatement of that kind is given to.
class TRowsStep : public TStatementStep {
public:
    TRowsStep(QString text, TVariables variables, const TStatementKind& kind)
        : TStatementStep(std::move(text), std::move(variables)), kind_(kind) {}

    TFlow Run(TFrame& frame) override {
        // Outside a transaction that writes, the function runs inside a query, which must not change rows under itself.
        if (frame.InFunction && !frame.Session.Database().InTransaction())
            FailUnsupported("changing rows in a function that a query calls before the transaction has changed any");
        WithTokens([&](TTokenStream& tokens) {
            // What the statement reports goes into this local outcome and is dropped, so it does
            // not mix with the outcome of the call.
            TBatchOutcome counted;
            TStatement statement = StatementOn(frame, tokens, counted);
            tokens.Expect(kind_.Phrase);
            kind_.Run(statement);
            tokens.ExpectStatementEnd();
        });
        return TFlow::Next;
    }

private:
    // Held by reference, so the kind must outlive every routine that was parsed with it.
    const TStatementKind& kind_;
};

class TSelectStep : public TStatementStep {
public:
    using TStatementStep::TStatementStep;

    TFlow Run(TFrame& frame) override {
        // Decided at run time, because the same procedure may be called from a function or from a
        // plain CALL.
        if (frame.InFunction)
            Fail(kErrorRefused, "A function cannot give a result set: '%s'", text_.left(40));
        WithTokens([&](TTokenStream& tokens) {
            const TQuery query = StatementOn(frame, tokens, frame.Outcome).Translator().Query();
            tokens.Accept("FOR READ ONLY");
            tokens.ExpectStatementEnd();
            // The rows are read now, so that what the body does next cannot change them.
            std::shared_ptr<TResultSet> result = frame.Session.OpenResult(query, frame.Values);
            result->Detach();
            // The RESULT names apply only when their number fits. With two names and three
            // columns, the query's own names stay.
            if (result->Columns().size() == size_t(frame.ResultNames.size()))
                result->RenameColumns(frame.ResultNames);
            frame.Outcome.Results.push_back(std::move(result));
        });
        return TFlow::Next;
    }
};

// Fetches at most two rows, the second only to detect that there are too many. The variables are
// set after that test, so a SELECT with two rows raises before any of them changes.
class TSelectIntoStep : public TStatementStep {
public:
    TSelectIntoStep(QString text, TVariables variables, std::vector<TVariable> targets)
        : TStatementStep(std::move(text), std::move(variables)), targets_(std::move(targets)) {}

    TFlow Run(TFrame& frame) override {
        TRow row;
        bool found = false;
        WithTokens([&](TTokenStream& tokens) {
            const TQuery query = StatementOn(frame, tokens, frame.Outcome).Translator().Query();
            tokens.ExpectStatementEnd();
            // Checked before the query is opened, so a wrong number of targets raises even when no
            // row would be found.
            if (query.Columns.size() != targets_.size())
                Fail(kErrorValueCount, "The SELECT gives %d values INTO %d variables", query.Columns.size(),
                     targets_.size());
            TResultSet result(frame.Session.Database(), query, frame.Values);
            found = result.Fetch(row);
            TRow second;
            if (found && result.Fetch(second))
                Fail(kErrorTooManyRows, "SELECT returns more than one row");
        });
        // As on a server, no row leaves the variables as they were.
        for (size_t i = 0; found && i < targets_.size(); ++i)
            frame.Values[targets_[i].Index] = CastValue(row[i], targets_[i].Type);
        return TFlow::Next;
    }

private:
    std::vector<TVariable> targets_;
};

class TCallStep : public TStep {
public:
    TCallStep(TOwnedName name, std::vector<TCallArgument> arguments)
        : name_(std::move(name)), arguments_(std::move(arguments)) {}

    TFlow Run(TFrame& frame) override {
        TRoutines& routines = frame.Session.Routines();
        // Looked up at each run rather than at parsing, so that a changed definition or a changed
        // permission counts from the next call on.
        const std::shared_ptr<TRoutine> routine = routines.Find(name_);
        if (routine->IsFunction)
            Fail(kErrorRefused, "'%s' is a function, which an expression calls", routine->Name);
        QStringList names;
        for (const TCallArgument& argument : arguments_)
            names.append(argument.Name);
        const std::vector<int> bound = routine->BindArguments(names);
        std::vector<TValue> values(bound.size());
        // Arguments are evaluated in the caller's frame and cast to the parameter's type. One that
        // is given for a parameter that is only out is not evaluated.
        for (size_t i = 0; i < bound.size(); ++i) {
            const TRoutineParameter& parameter = routine->Parameters[i];
            if (bound[i] < 0)
                values[i] = routines.DefaultOf(*routine, i);
            else if (parameter.In)
                values[i] = CastValue(arguments_[bound[i]].Value->Value(frame.Session, frame.Values), parameter.Type);
        }
        // The called procedure shares this frame's outcome, so its result sets follow those
        // already given, in the order of running.
        routines.Run(*routine, values, frame.Outcome);
        for (size_t i = 0; i < bound.size(); ++i)
            if (bound[i] >= 0 && routine->Parameters[i].Out)
                GiveBack(frame, arguments_[bound[i]], values[i]);
        return TFlow::Next;
    }

private:
    // Casts once more, from the parameter's type to the variable's: an integer 7 given back to a
    // character variable arrives as the text 7.
    void GiveBack(TFrame& frame, const TCallArgument& argument, const TValue& value) const {
        if (!argument.Target)
            Fail(kErrorVariableNotFound, "An out parameter of '%s' needs a variable, not '%s'", name_.Name,
                 argument.Value->Text());
        frame.Values[argument.Target->Index] = CastValue(value, argument.Target->Type);
    }

    TOwnedName name_;
    std::vector<TCallArgument> arguments_;
};

class TErrorStep : public TStep {
public:
    TErrorStep(int code, QString text, std::vector<TExpressionPointer> arguments)
        : code_(code), text_(std::move(text)), arguments_(std::move(arguments)) {}

    // RAISERROR fills in "%1!" and the like with its arguments.
    TFlow Run(TFrame& frame) override {
        QString text = text_;
        // Goes from the last argument to the first, with i counting from 1 as the placeholders do.
        // "Row %1! of %2!" with 5 and NULL becomes "Row %1! of " and then "Row 5 of ".
        for (size_t i = arguments_.size(); i > 0; --i) {
            const TValue value = arguments_[i - 1]->Value(frame.Session, frame.Values);
            text.replace(Format("%%%d!", i), value.IsNull() ? QString() : value.ToText());
        }
        // No flow is answered: the exception passes through the enclosing steps, and each atomic
        // block on the way rolls back to its savepoint.
        throw EDriverError(text, code_);
    }

private:
    int code_;
    QString text_;
    std::vector<TExpressionPointer> arguments_;
};

class TMessageStep : public TStep {
public:
    explicit TMessageStep(std::vector<TExpressionPointer> parts) : parts_(std::move(parts)) {}

    TFlow Run(TFrame& frame) override {
        QString text;
        // NULL parts add nothing, so one NULL does not wipe out the whole message.
        for (const TExpressionPointer& part : parts_)
            if (const TValue value = part->Value(frame.Session, frame.Values); !value.IsNull())
                text += value.ToText();
        frame.Session.ClientMessages.append(text);
        return TFlow::Next;
    }

private:
    std::vector<TExpressionPointer> parts_;
};

} // namespace

// The cells may point into the two strings, which must therefore last until AssignValue is done.
// They are separate so that the cast does not write over the text it is reading.
TValue CastValue(const TValue& value, const TSqlType& type) {
    std::string buffer;
    std::string castBuffer;
    TValue result;
    AssignValue(result, Cast(ToCell(value, buffer), type, castBuffer), type);
    return result;
}

// The step classes are local to this file; callers see only these functions and TStep.
TStepPointer BlockStep(QString label, TSteps steps, bool atomic) {
    return std::make_unique<TBlockStep>(std::move(label), std::move(steps), atomic);
}

TStepPointer SetStep(std::vector<int> variables, TExpressionPointer value) {
    return std::make_unique<TSetStep>(std::move(variables), std::move(value));
}

TStepPointer IfStep(std::vector<TBranch> branches) {
    return std::make_unique<TIfStep>(std::move(branches));
}

// A null condition makes a loop that ends only by LEAVE, RETURN or an exception.
TStepPointer LoopStep(QString label, TExpressionPointer condition, TSteps steps) {
    return std::make_unique<TLoopStep>(std::move(label), std::move(condition), std::move(steps));
}

// The label should belong to an enclosing statement: TRoutines::Run ignores the final flow, so an
// unmatched one would simply end the body.
TStepPointer LeaveStep(QString label) {
    return std::make_unique<TLeaveStep>(std::move(label));
}

TStepPointer ReturnStep(TExpressionPointer value) {
    return std::make_unique<TReturnStep>(std::move(value));
}

TStepPointer RowsStep(QString text, TVariables variables, const TStatementKind& kind) {
    return std::make_unique<TRowsStep>(std::move(text), std::move(variables), kind);
}

TStepPointer SelectStep(QString text, TVariables variables) {
    return std::make_unique<TSelectStep>(std::move(text), std::move(variables));
}

TStepPointer SelectIntoStep(QString text, TVariables variables, std::vector<TVariable> targets) {
    return std::make_unique<TSelectIntoStep>(std::move(text), std::move(variables), std::move(targets));
}

TStepPointer CallStep(TOwnedName name, std::vector<TCallArgument> arguments) {
    return std::make_unique<TCallStep>(std::move(name), std::move(arguments));
}

// Arguments are evaluated only when the step runs, so they show the variables as they are at the
// moment of the error.
TStepPointer ErrorStep(int code, QString text, std::vector<TExpressionPointer> arguments) {
    return std::make_unique<TErrorStep>(code, std::move(text), std::move(arguments));
}

TStepPointer MessageStep(std::vector<TExpressionPointer> parts) {
    return std::make_unique<TMessageStep>(std::move(parts));
}

} // namespace morvane::builtin
