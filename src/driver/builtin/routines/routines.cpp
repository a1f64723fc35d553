/*
 * Keeps the parsed routines of one session and runs them for two kinds of caller: run_function,
 * which SQLite calls for functions in expressions, and RunCall, which handles CALL at the top of a
 * batch. Both get a routine through Load, fill one value per parameter and hand them to Run, which
 * sets up the frame and counts the nesting. The cache and the two depth counters are shared by
 * every call on the session, nested ones included.
 */
#include "driver/builtin/routines/routines.h"

#include "driver/builtin/routines/function_call.h"

#include <QScopeGuard>

namespace morvane::builtin {
namespace {

/// Each call nests a run of SQLite inside the engine's, so the limit keeps well within a thread's stack.
constexpr int kDeepestCalls = 50;

/// The cell's text or bytes, copied to where SQLite may read them after the value has gone.
TCell Kept(TCell cell, std::string& buffer) {
    if (cell.Storage == TCell::stText || cell.Storage == TCell::stBytes) {
        // The bytes go through a string of their own first, so that a cell already pointing into
        // buffer is not overwritten while it is being read.
        std::string copy(cell.Bytes);
        buffer = std::move(copy);
        cell.Bytes = buffer;
    }
    return cell;
}

} // namespace

TRoutines::TRoutines(TSession& session) : session_(session) {
    // SQLite reuses the arguments and the buffer for the next call, which may be a nested one: the arguments are read
    // before the body runs, and the buffer is written only after.
    session.Database().AddFunction("run_function", -1, false, [this](TCells arguments, std::string& buffer) {
        const std::shared_ptr<TRoutine> routine = ById(arguments[0].Integer);
        std::vector<TValue> values(routine->Parameters.size());
        // Argument 0 is the id, so parameter i is at i + 1. UserFunctionCall writes a value for
        // every parameter, defaults included.
        for (size_t i = 0; i < values.size(); ++i)
            AssignValue(values[i], arguments[i + 1], routine->Parameters[i].Type);
        TBatchOutcome outcome;
        const TValue result = Run(*routine, values, outcome);
        // The result's text may lie in this local string, which ends with the call; Kept moves it
        // to the buffer that outlives it.
        std::string own;
        return Kept(ToCell(result, own), buffer);
    });
}

TRoutines::~TRoutines() = default;

std::shared_ptr<TRoutine> TRoutines::Find(const TOwnedName& name) {
    const auto row = session_.Catalog().FindOwned("SYSPROCEDURE", "proc_name", "creator", name, session_.User());
    if (!row)
        Fail(kErrorNotFound, "Procedure '%s' not found", name.Name);
    RequireExecute(session_.Catalog(), session_.User(), *row);
    return Load(*row);
}

// Takes the id that UserFunctionCall put in the SQL. EXECUTE was checked there, when the
// expression was translated.
std::shared_ptr<TRoutine> TRoutines::ById(qint64 id) {
    const auto row = session_.Catalog().Find("SYSPROCEDURE", {{"proc_id", id}});
    if (!row)
        Fail(kErrorNotFound, "Procedure %d not found", id);
    return Load(*row);
}

std::shared_ptr<TRoutine> TRoutines::Load(const TCatalogRow& row) {
    // Any change of the catalog's generation drops every parsed routine. One that is still running
    // lives on through the shared pointer that its caller holds.
    if (generation_ != session_.Catalog().Generation()) {
        parsed_.clear();
        generation_ = session_.Catalog().Generation();
    }
    // If parsing raises, the entry stays null, and the next call parses again.
    std::shared_ptr<TRoutine>& routine = parsed_[row.Number("proc_id")];
    if (!routine)
        routine = std::make_shared<TRoutine>(session_.Catalog(), row);
    return routine;
}

TValue TRoutines::Run(TRoutine& routine, std::vector<TValue>& values, TBatchOutcome& outcome) {
    // The check comes before the count goes up, so 50 calls may be under way at once and the 51st
    // raises.
    if (depth_ >= kDeepestCalls)
        Fail(kErrorNestedTooDeeply, "Procedure or function calls have nested too deeply, at '%s'", routine.Name);
    // A procedure called from a function, at whatever depth, is under the function's restrictions
    // too.
    const bool inFunction = routine.IsFunction || functionDepth_ > 0;
    ++depth_;
    functionDepth_ += routine.IsFunction;
    // The counters must come back down when the body raises as well, or later calls would reach
    // the limit early.
    const auto restore = qScopeGuard([&] {
        --depth_;
        functionDepth_ -= routine.IsFunction;
    });
    // The values are moved into the frame, so a body that raises leaves the caller's vector
    // without them.
    TFrame frame{session_, outcome, std::move(values), inFunction, routine.ResultNames};
    frame.Values.resize(routine.FrameSize);
    routine.Body->Run(frame);
    values = std::move(frame.Values);
    // Cuts off the body's own variables, leaving only what the parameters hold.
    values.resize(routine.Parameters.size());
    return frame.Returned;
}

// A declared default wins. Without one, an in parameter raises, while one that is only out starts
// as NULL.
TValue TRoutines::DefaultOf(TRoutine& routine, size_t parameter) {
    const TRoutineParameter& declared = routine.Parameters[parameter];
    if (declared.Default)
        return declared.Default->Value(session_, {});
    if (declared.In)
        Fail(kErrorParameterCount, "Wrong number of parameters to function '%s'", routine.Name);
    return {};
}

void RunCall(TStatement& statement) {
    TTokenStream& tokens = statement.Tokens;
    TRoutines& routines = statement.Session.Routines();
    const std::shared_ptr<TRoutine> routine = routines.Find(tokens.OwnedName());
    if (routine->IsFunction)
        Fail(kErrorRefused, "'%s' is a function, which an expression calls", routine->Name);
    TTranslator translator = statement.Translator();
    QStringList names;
    std::vector<TExpression> arguments;
    /// The position of the marker that stands alone as an argument; -1 for any other argument.
    std::vector<int> markers;
    if (tokens.Accept("(") && !tokens.Accept(")")) {
        do {
            names.append(tokens.IsName() && tokens.Is("=", 1) ? tokens.Name() : QString());
            if (!names.back().isEmpty())
                tokens.Expect("=");
            // Must look before Expression consumes the marker. In CALL p(?, ? + 1) only the first
            // argument stands alone.
            const bool alone = tokens.Peek().Kind == TToken::tkParameter && (tokens.Is(",", 1) || tokens.Is(")", 1));
            markers.push_back(alone ? tokens.Peek().ParameterIndex : -1);
            arguments.push_back(translator.Expression(TScope{}));
        } while (tokens.Accept(","));
        tokens.Expect(")");
    }
    tokens.ExpectStatementEnd();

    const std::vector<int> bound = routine->BindArguments(names);
    std::vector<TValue> values(bound.size());
    QStringList given;
    std::vector<size_t> givenTo;
    for (size_t i = 0; i < bound.size(); ++i) {
        // An argument given for a parameter that is only out is not evaluated; the parameter
        // starts as NULL.
        if (bound[i] < 0)
            values[i] = routines.DefaultOf(*routine, i);
        else if (routine->Parameters[i].In)
            given.append(Casted(arguments[bound[i]], routine->Parameters[i].Type).Sql), givenTo.push_back(i);
    }
    // All in arguments are evaluated by one SELECT, and givenTo leads each column back to its
    // parameter. For in a, out b, in c, givenTo is {0, 2}, so column 1 fills c.
    if (!given.isEmpty()) {
        TSqliteStatement query(statement.Session.Database(), "SELECT " + given.join(", "));
        query.BindAll(statement.Parameters);
        query.Step();
        std::vector<TCell> cells;
        query.ReadRow(cells);
        for (size_t k = 0; k < givenTo.size(); ++k)
            AssignValue(values[givenTo[k]], cells[k], routine->Parameters[givenTo[k]].Type);
    }
    routines.Run(*routine, values, statement.Outcome);
    // A value goes back only through a lone marker; an out parameter bound to any other argument
    // gives nothing back.
    for (size_t i = 0; i < bound.size(); ++i)
        if (bound[i] >= 0 && routine->Parameters[i].Out && markers[bound[i]] >= 0)
            statement.Outcome.Outputs.emplace_back(markers[bound[i]], values[i]);
}

} // namespace morvane::builtin
