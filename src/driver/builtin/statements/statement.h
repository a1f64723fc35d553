#pragma once

#include "driver/builtin/errors.h"
#include "driver/builtin/statements/batch.h"

namespace morvane::builtin {

/// The statement that is being run, with the lookups and checks that its kinds share.
struct TStatement {
    TSession& Session;
    TCatalog& Catalog;
    TTokenStream& Tokens;
    std::span<const TValue> Parameters;
    TBatchOutcome& Outcome;
    /// The position of its first token.
    size_t Start = 0;
    /// Whether OR REPLACE followed CREATE.
    bool Replaces = false;
    /// Of the routine whose body it stands in; `Parameters` holds their values.
    const TVariables* Variables = nullptr;

    const TUser& User() const { return Session.User(); }
    TTranslator Translator() const { return {Tokens, Catalog, User(), Parameters, Variables}; }
    bool IsAlter() const;
    /// Its text so far, as the statement that would create the object.
    QString CreateText() const;

    void RequireDba() const;
    /// The user must be that owner, or hold DBA authority.
    void RequireOwner(qint64 ownerId) const;
    /// The owner of an object that is to be created, which the user must be allowed to do.
    TUser OwnerOfNew(const TOwnedName& name) const;
    /// Reads the name of a table whose rows are to change.
    TTablePointer TableToChange(const char* privilege) const;
    /// A table or view whose definition is to change.
    TTablePointer TableToDefine(const TOwnedName& name) const;
    /// A table with a new id and no columns, under a name that must be free.
    TTableDef NewTable(const TOwnedName& name, TTableType type) const;
    void RequireFreeTableName(const TUser& owner, const QString& name) const;
    qint64 DbspaceId(const QString& name) const;
};

/// The words that begin a kind of statement, and what runs the rest of it.
struct TStatementKind {
    const char* Phrase;
    TEffect Effect;
    void (*Run)(TStatement& statement);
};

// The kinds of statement by topic. Within one list, a phrase stands before any that begins it.
std::span<const TStatementKind> InsertStatements();
std::span<const TStatementKind> UpdateAndDeleteStatements();
std::span<const TStatementKind> LoadStatements();
std::span<const TStatementKind> OptionStatements();
std::span<const TStatementKind> TableStatements();
std::span<const TStatementKind> AlterTableStatements();
std::span<const TStatementKind> IndexStatements();
std::span<const TStatementKind> ViewStatements();
std::span<const TStatementKind> RoutineStatements();
std::span<const TStatementKind> TriggerStatements();
std::span<const TStatementKind> EventStatements();
std::span<const TStatementKind> DatabaseObjectStatements();
std::span<const TStatementKind> RemoteObjectStatements();
std::span<const TStatementKind> CommentStatements();
std::span<const TStatementKind> GrantStatements();

[[noreturn]] void FailExists(const QString& name);

} // namespace morvane::builtin
