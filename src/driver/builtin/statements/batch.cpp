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

/// Kinds of statement that the install scripts of a server hold, with the feature that they belong to. They are
/// refused by name, where a syntax error would leave the reader of a script guessing.
constexpr std::pair<std::string_view, const char*> kRefusedKinds[] = {
    {"CREATE REMOTE TYPE", "SQL Remote"},
    {"ALTER REMOTE TYPE", "SQL Remote"},
    {"DROP REMOTE TYPE", "SQL Remote"},
    {"GRANT REMOTE", "SQL Remote"},
    {"GRANT CONSOLIDATE", "SQL Remote"},
    {"GRANT PUBLISH", "SQL Remote"},
    {"REVOKE REMOTE", "SQL Remote"},
    {"REVOKE CONSOLIDATE", "SQL Remote"},
    {"REVOKE PUBLISH", "SQL Remote"},
    {"CREATE SUBSCRIPTION", "SQL Remote"},
    {"START SUBSCRIPTION", "SQL Remote"},
    {"SYNCHRONIZE SUBSCRIPTION", "SQL Remote"},
    {"CREATE SYNCHRONIZATION USER", "synchronization"},
    {"ALTER SYNCHRONIZATION USER", "synchronization"},
    {"CREATE SYNCHRONIZATION SUBSCRIPTION", "synchronization"},
    {"CREATE SYNCHRONIZATION PROFILE", "synchronization"},
    {"CREATE SERVICE", "web services"},
    {"ALTER SERVICE", "web services"},
    {"DROP SERVICE", "web services"},
    {"CREATE LOGIN POLICY", "login policies"},
    {"ALTER LOGIN POLICY", "login policies"},
    {"CREATE TEXT CONFIGURATION", "full text search"},
    {"ALTER TEXT CONFIGURATION", "full text search"},
    {"CREATE TEXT INDEX", "full text search"},
    {"INSTALL JAVA", "Java in the database"},
    {"REMOVE JAVA", "Java in the database"},
    // Its users are made and removed by GRANT CONNECT and REVOKE CONNECT alone.
    {"CREATE USER", "users of CREATE USER (GRANT CONNECT makes one)"},
    {"ALTER USER", "users of CREATE USER (GRANT CONNECT makes one)"},
    {"DROP USER", "users of CREATE USER (REVOKE CONNECT removes one)"},
    {"GRANT SET USER", "users of CREATE USER"},
    {"REVOKE SET USER", "users of CREATE USER"},
    {"CREATE ROLE", "roles"},
    {"DROP ROLE", "roles"},
    {"GRANT ROLE", "roles"},
    {"REVOKE ROLE", "roles"},
    {"DROP LOGIN POLICY", "login policies"},
    {"DROP TEXT CONFIGURATION", "full text search"},
    {"DROP TEXT INDEX", "full text search"},
    {"ALTER TEXT INDEX", "full text search"},
    {"CREATE LDAP SERVER", "LDAP servers"},
    {"ALTER LDAP SERVER", "LDAP servers"},
    {"DROP LDAP SERVER", "LDAP servers"},
    {"CREATE MIRROR SERVER", "database mirroring"},
    {"ALTER MIRROR SERVER", "database mirroring"},
    {"DROP MIRROR SERVER", "database mirroring"},
    {"CREATE SPATIAL REFERENCE SYSTEM", "spatial data"},
    {"CREATE SPATIAL UNIT OF MEASURE", "spatial data"},
    {"CREATE CERTIFICATE", "certificates"},
    {"DROP CERTIFICATE", "certificates"},
    {"CREATE ENCRYPTED DATABASE", "encrypted databases"},
    {"ALTER DATABASE", "changes of the database file"},
};

/// The phrase of a refused kind that stands here, or nothing.
std::optional<std::pair<std::string_view, const char*>> RefusedKindAt(const TTokenStream& tokens) {
    const auto found = std::ranges::find_if(kRefusedKinds, [&](const auto& kind) { return tokens.Is(kind.first); });
    return found == std::end(kRefusedKinds) ? std::nullopt : std::optional(*found);
}

/// Whether a statement of any kind begins here.
bool StatementBeginsAt(const TTokenStream& tokens) {
    return RefusedKindAt(tokens) ||
           tokens.IsAny({"BEGIN TRANSACTION", "BEGIN TRAN", "COMMIT", "ROLLBACK", "CREATE OR REPLACE"}) ||
           std::ranges::any_of(StatementKinds(), [&](const TStatementKind& kind) { return tokens.Is(kind.Phrase); });
}

/// Runs a statement to its end. Where another one follows without ";", a server reads two statements, and the engine
/// one with a tail that it cannot place: it says so, naming the second.
void RunToEnd(TStatement& statement, const TStatementKind& kind) {
    TTokenStream& tokens = statement.Tokens;
    try {
        kind.Run(statement);
        tokens.ExpectStatementEnd();
    } catch (const EDriverError& error) {
        if (error.NativeCode() != kErrorSyntax || tokens.Position() <= statement.Start || !StatementBeginsAt(tokens))
            throw;
        // A statement of one word, such as COMMIT, is named alone.
        const QString named = Format("%s %s", tokens.Peek().Text, tokens.Peek(1).Text.left(40)).trimmed();
        FailUnsupported(Format("statements of one batch that no ';' separates: put one before '%s' on line %d", named,
                               tokens.Line()));
    }
}

/// Takes the phrase of the kind that stands here. "CREATE OR REPLACE" counts as "CREATE".
const TStatementKind& Recognize(TStatement& statement) {
    constexpr std::string_view kCreate = "CREATE ";
    TTokenStream& tokens = statement.Tokens;
    if (const auto refused = RefusedKindAt(tokens))
        FailUnsupported(Format("%s: the statement '%s'", refused->second, QString::fromLatin1(refused->first)));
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
        session.Run(kind.Effect, [&] { RunToEnd(statement, kind); });
    }
    return outcome;
}

} // namespace morvane::builtin
