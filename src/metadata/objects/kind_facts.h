/// The fixed facts of a kind of database object.
#pragma once

#include "metadata/dialect/kind_display.h"
#include "metadata/framework/nv_class.h"
#include "metadata/objects/refresh.h"

namespace morvane {

enum TObjectKind {
    okNone,
    okDatabase = 2,
    okTable,
    okField,
    okIndex,
    okForeignKey,
    okUDF,
    okProcedure,
    okFunction,
    okParameter,
    okQuery = 12,
    okCheck,
    okTrigger,
    okRule,
    okView,
    okAggregate,
    okDomain,
    okGenerator,
    okOperator,
    okType,
    okLanguage,
    okNameSpace,
    okUser,
    okGroup,
    okTableSpace = 28,
    okCast = 33,
    okSynonym,
    okException,
    okUserProfile
};

/// The statement in which a kind's keyword is wanted.
enum TKeywordPurpose { kpScript, kpGrant, kpOwnerChange, kpComment, kpDrop = 5 };

/// How far a kind is an object in its own right.
struct TKindStanding {
    bool HasOwner = true;
    /// The kind has statements of its own.
    bool IsStandalone = true;
    bool IsSubObject = false;
};

/// A field, a foreign key, a parameter.
inline constexpr TKindStanding kEmbeddedPart = {.HasOwner = false, .IsStandalone = false, .IsSubObject = true};

struct TKindFacts {
    const TNvDisplayProperties* Display = &kObjectDisplay;
    int ObjectKind = okNone;
    /// The code under which the statement analyser files statements on the kind.
    int StatementKind = 0;
    const char* Keyword = "";
    /// The generic list class, which the dialect may replace.
    TNvClassRef (*ListClass)() = nullptr;
    TRefreshFlags RefreshFlags = rfDetails;
    TKindStanding Standing;
};

} // namespace morvane
