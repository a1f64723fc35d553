/// The privileges that any dialect may know, with their captions and standard keywords.
#pragma once

#include <QString>

#include <bitset>

namespace morvane {

enum TPrivilege {
    pvCreate,
    pvSelect,
    pvInsert,
    pvUpdate,
    pvDelete,
    pvDrop,
    pvReload,
    pvShutdown,
    pvProcess,
    pvFile,
    pvGrant,
    pvIndex,
    pvAlter,
    pvShowDB,
    pvSuper,
    pvLock,
    pvReplSlave,
    pvReplClient,
    pvBind,
    pvRule,
    pvReferences,
    pvTrigger,
    pvTemp,
    pvExecute,
    pvUsage,
    pvOwner,
    pvUnknown,
    pvImpersonate,
    pvReceive,
    pvSend,
    pvViewDef,
    pvControl,
    pvOwnership,
    pvDebug,
    pvFlashBack,
    pvOnCommitRefresh,
    pvQueryRewrite,
    pvUnder,
    pvRead,
    pvWrite,
    pvNone,
    pvCreateView,
    pvShowView,
    pvCreateRoutine,
    pvAlterRoutine,
    pvEvent,
    pvConnect,
    pvTruncate
};

inline constexpr int kPrivilegeCount = pvTruncate + 1;

using TPrivilegeSet = std::bitset<kPrivilegeCount>;

TPrivilegeSet MakePrivilegeSet(std::initializer_list<TPrivilege> privileges);
QString GetStandardPrivilegeCaption(int privilege);
/// Empty for a privilege that no statement grants.
QString GetStandardPrivilegeKeyword(int privilege);

} // namespace morvane
