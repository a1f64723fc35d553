#pragma once

// The kinds of object that the engine keeps in its catalog and nowhere else. What has a body is stored, and never run.

#include "driver/builtin/statements/statement.h"

namespace morvane::builtin {

/// A kind whose objects are one catalog row each, found by name.
struct TObjectKind {
    const char* Caption;
    const char* Table;
    const char* IdColumn;
    const char* NameColumn;
    /// Null when only a DBA may change its objects.
    const char* OwnerColumn = nullptr;
    /// Whether each owner has names of its own.
    bool IsQualified = false;

    TColumnValues Key(const TCatalogRow& row) const { return {{IdColumn, row[IdColumn]}}; }

    std::optional<TCatalogRow> Find(const TStatement& statement, const TOwnedName& name) const;
    /// Reads the name of an existing object that the user may change.
    TCatalogRow Read(TStatement& statement) const;
    /// Reads a name that must be free, and adds a row for it. OR REPLACE takes the existing one.
    TCatalogRow ReadNew(TStatement& statement) const;
    /// Reads "[IF EXISTS] name", and deletes the object with the rows of `parts`, which have its id column.
    void Drop(TStatement& statement, std::initializer_list<const char*> parts = {}) const;
};

inline constexpr TObjectKind kRoutines{"Procedure", "SYSPROCEDURE", "proc_id", "proc_name", "creator", true};
inline constexpr TObjectKind kSequences{"Sequence", "SYSSEQUENCE", "object_id", "sequence_name", "owner", true};
inline constexpr TObjectKind kDomains{"Domain", "SYSUSERTYPE", "type_id", "type_name", "creator"};
inline constexpr TObjectKind kEvents{"Event", "SYSEVENT", "event_id", "event_name", "creator"};
inline constexpr TObjectKind kPublications{"Publication", "SYSPUBLICATION", "publication_id", "publication_name",
                                           "creator"};
inline constexpr TObjectKind kDbspaces{"Dbspace", "SYSFILE", "file_id", "dbspace_name"};
inline constexpr TObjectKind kServers{"Remote server", "SYSSERVER", "srvid", "srvname"};

/// The modes of SYSLOGINMAP.
enum TLoginMode { lmIntegrated = 1, lmKerberos = 2 };

/// Takes a body: BEGIN to its END, or else the rest of the batch.
void SkipBody(TTokenStream& tokens);

} // namespace morvane::builtin
