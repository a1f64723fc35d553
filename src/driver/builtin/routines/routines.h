#pragma once

#include "driver/builtin/routines/routine.h"

namespace morvane::builtin {

/// The procedures and functions that one connection runs: each parsed once for as long as no definition changes, and
/// called no deeper than a limit.
class TRoutines {
public:
    /// Lets the connection's queries call functions.
    explicit TRoutines(TSession& session);
    ~TRoutines();

    /// A routine that the user may run. Raises when there is none.
    std::shared_ptr<TRoutine> Find(const TOwnedName& name);
    std::shared_ptr<TRoutine> ById(qint64 id);

    /// `values` holds the values of the parameters, and afterwards what the body left in them.
    /// Answers what a function returns.
    TValue Run(TRoutine& routine, std::vector<TValue>& values, TBatchOutcome& outcome);
    /// The value that stands in for the parameter's missing argument.
    TValue DefaultOf(TRoutine& routine, size_t parameter);

private:
    std::shared_ptr<TRoutine> Load(const TCatalogRow& row);

    TSession& session_;
    int generation_ = -1;
    QHash<qint64, std::shared_ptr<TRoutine>> parsed_;
    int depth_ = 0;
    /// How many of the calls under way are functions, which give no result sets.
    int functionDepth_ = 0;
};

/// CALL name [(arguments)], at the top of a batch.
void RunCall(TStatement& statement);

} // namespace morvane::builtin
