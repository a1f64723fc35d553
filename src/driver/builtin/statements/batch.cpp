#include "driver/builtin/statements/batch.h"

#include "driver/builtin/routines/routines.h"
#include "driver/builtin/statements/quick_insert.h"
#include "driver/builtin/statements/statement.h"

namespace morvane::builtin {
namespace {

void Select(TStatement& statement) {
    statement.Tokens.Seek(statement.Start);
    const TQuery query = statement.Translator().Query();
    statement.Tokens.Accept("FOR READ ONLY");
    statement.Tokens.ExpectStatementEnd();
    statement.Outcome.Results.push_back(statement.Session.OpenResult(query, statement.Parameters));
}

void Execute(TStatement&) {
    FailUnsupported("EXECUTE: a procedure runs by CALL");
}

constexpr TStatementKind kQueryStatements[] = {
    {"SELECT", TEffect::None, Select},
    {"(", TEffect::None, Select},
    {"WITH", TEffect::None, Select},
    // A call may change rows, so it runs as a change does: inside the caller's transaction, or in one of its own.
    {"CALL", TEffect::Rows, RunCall},
    {"EXECUTE", TEffect::None, Execute},
    {"EXEC", TEffect::None, Execute},
};

const std::vector<TStatementKind>& StatementKinds() {
    static const auto kKinds = [] {
        std::vector<TStatementKind> kinds;
        for (const std::span<const TStatementKind> topic :
             {InsertStatements(), std::span<const TStatementKind>(kQueryStatements), UpdateAndDeleteStatements(),
              LoadStatements(), OptionStatements(), TableStatements(), AlterTableStatements(), IndexStatements(),
              ViewStatements(), RoutineStatements(), TriggerStatements(), EventStatements(), DatabaseObjectStatements(),
              RemoteObjectStatements(), CommentStatements(), GrantStatements()})
            kinds.insert(kinds.end(), topic.begin(), topic.end());
        return kinds;
    }();
    return kKinds;
}

/// Takes the phrase of the kind that stands here. "CREATE OR REPLACE" counts as "CREATE".
const TStatementKind& Recognize(TStatement& statement) {
    constexpr std::string_view kCreate = "CREATE ";
    TTokenStream& tokens = statement.Tokens;
    statement.Replaces = tokens.Accept("CREATE OR REPLACE");
    for (const TStatementKind& kind : StatementKinds()) {
        const std::string_view phrase = kind.Phrase;
        if (statement.Replaces ? phrase.starts_with(kCreate) && tokens.Accept(phrase.substr(kCreate.size()))
                               : tokens.Accept(phrase))
            return kind;
    }
    if (tokens.IsAny({"CREATE DATABASE", "CREATE GLOBAL", "CREATE LOCAL", "CREATE TEMPORARY", "CREATE VARIABLE",
                      "CREATE SCHEMA", "BEGIN", "DECLARE", "IF", "MERGE", "UNLOAD", "SAVEPOINT", "LOCK", "TRIGGER",
                      "SET"}))
        FailUnsupported(Format("the statement '%s %s'", tokens.Peek().Text, tokens.Peek(1).Text.left(40)));
    tokens.FailSyntax();
}

bool RunTransactionControl(TSession& session, TTokenStream& tokens) {
    if (tokens.AcceptOneOf({"BEGIN TRANSACTION", "BEGIN TRAN"}) >= 0)
        return session.Begin(), true;
    const int ending = tokens.AcceptOneOf({"COMMIT", "ROLLBACK"});
    if (ending < 0)
        return false;
    tokens.AcceptOneOf({"WORK", "TRANSACTION", "TRAN"});
    if (tokens.Is("TO"))
        FailUnsupported("savepoints");
    ending == 0 ? session.Commit() : session.Rollback();
    return true;
}

} // namespace

TBatchOutcome RunBatch(TSession& session, const QString& sql, std::span<const TValue> parameters) {
    TBatchOutcome outcome;
    if (RunQuickInsert(session, sql, outcome))
        return outcome;
    session.Database().ClearCancel();
    TTokenStream tokens(sql);
    while (!tokens.AtEnd()) {
        if (tokens.Accept(";") || RunTransactionControl(session, tokens))
            continue;
        session.Database().CheckCancel();
        TStatement statement{session, session.Catalog(), tokens, parameters, outcome, tokens.Position()};
        const TStatementKind& kind = Recognize(statement);
        session.Run(kind.Effect, [&] {
            kind.Run(statement);
            statement.Tokens.ExpectStatementEnd();
        });
    }
    return outcome;
}

} // namespace morvane::builtin
