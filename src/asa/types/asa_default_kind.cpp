/*
 * Translates default kinds to captions and SQL and back through one table, in which the position
 * of an entry is the value of its kind. Catalog text that matches no entry is taken for an
 * expression.
 */
#include "asa/types/asa_default_kind.h"

#include "core/text/strings.h"

namespace morvane {

namespace {

struct TDefaultKindInfo {
    const char* Caption;
    const char* SQL;
};

// Must follow the order of TASADefaultKind, because the kind is used as the index.
constexpr TDefaultKindInfo kKinds[] = {
    {"None", ""},
    {"Expression (User defined)", ""},
    {"AutoIncrement", "AUTOINCREMENT"},
    {"Current database", "CURRENT DATABASE"},
    {"Current remote user", "CURRENT REMOTE USER"},
    {"Global autoincrement", "GLOBAL AUTOINCREMENT"},
    {"NULL", "NULL"},
    {"Timestamp", "TIMESTAMP"},
    {"UtcTimestamp", "UTC TIMESTAMP"},
    {"Last user", "LAST USER"},
    {"Current date", "CURRENT DATE"},
    {"Current time", "CURRENT TIME"},
    {"Current timestamp", "CURRENT TIMESTAMP"},
    {"Current UtcTimestamp", "CURRENT UTC TIMESTAMP"},
    {"Current user", "CURRENT USER"},
    {"Current publisher", "CURRENT PUBLISHER"},
    {"User", "USER"},
};
// Catches a missing or surplus entry, but not two entries that have changed places.
static_assert(std::size(kKinds) == dkUser + 1);

} // namespace

QStringList DefaultKindNames() {
    QStringList names;
    for (const TDefaultKindInfo& kind : kKinds)
        names.append(kind.Caption);
    return names;
}

QString DefaultKindSQL(TASADefaultKind kind) {
    // The kind is not checked against the table, so it must be one of the enum's values.
    return kKinds[kind].SQL;
}

TASADefaultKind DefaultKindFromText(const QString& text) {
    const QString words = text.simplified();
    // Compared by its beginning, since a partition size may follow, as in "GLOBAL AUTOINCREMENT
    // (1000)".
    if (words.startsWith(DefaultKindSQL(dkGlobalAutoIncrement), Qt::CaseInsensitive))
        return dkGlobalAutoIncrement;
    const auto* found =
        std::ranges::find_if(kKinds, [&](const auto& kind) { return SameText(words, QString(kind.SQL)); });
    // The distance from the start is the kind: "CURRENT DATE" is found at index 10, which is
    // dkCurrentDate.
    return found == std::end(kKinds) ? dkExpression : static_cast<TASADefaultKind>(found - kKinds);
}

} // namespace morvane
