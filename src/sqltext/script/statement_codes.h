#pragma once

namespace morvane {

/// What a statement does. A dialect adds codes of its own from 101 on.
enum TStatementAction {
    saNone = 0,
    saCreate = 1,
    saAlter = 2,
    saDrop = 3,
    saSelect = 4,
    saInsert = 5,
    saUpdate = 6,
    saDelete = 7,
    saRename = 8,
    saComment = 9,
    saGrant = 10,
    saRevoke = 11,
    saSet = 12,
    saCommit = 13,
    saRollback = 14,
    saUse = 15,
    saCreateOrReplace = 16,
    saBeginTransaction = 17,
    saBeginTran = 18,
};

/// The kind of object that a statement acts on. A dialect adds codes of its own from 101 on.
enum TStatementObjectKind {
    sokUnknown = 0,
    sokTable = 1,
    sokProcedure = 2,
    sokFunction = 3,
    sokView = 4,
    sokIndex = 5,
    sokTrigger = 6,
    sokSchema = 7,
    sokTablespace = 8,
    sokUser = 9,
    sokRole = 10,
    sokDatabase = 11,
    sokDomain = 12,
    sokSequence = 13,
    sokMiscellaneous = 50,
};

} // namespace morvane
