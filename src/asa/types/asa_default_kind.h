#pragma once

#include <QStringList>

namespace morvane {

/// What a column's DEFAULT clause says.
enum TASADefaultKind {
    dkNone,
    dkExpression,
    dkAutoIncrement,
    dkCurrentDatabase,
    dkCurrentRemoteUser,
    dkGlobalAutoIncrement,
    dkNull,
    dkTimestamp,
    dkUtcTimestamp,
    dkLastUser,
    dkCurrentDate,
    dkCurrentTime,
    dkCurrentTimestamp,
    dkCurrentUtcTimestamp,
    dkCurrentUser,
    dkCurrentPublisher,
    dkUser,
};

/// A set of kinds: bit n stands for kind n.
using TASADefaultKinds = quint32;

template <class... TKinds>
constexpr TASADefaultKinds DefaultKinds(TKinds... kinds) {
    return ((1U << kinds) | ...);
}

/// The captions, in the order of the kinds.
QStringList DefaultKindNames();
/// Empty for no default and for an expression.
QString DefaultKindSQL(TASADefaultKind kind);
/// The kind of a default as the catalog words it.
TASADefaultKind DefaultKindFromText(const QString& text);

} // namespace morvane
