#pragma once

#include <QStringList>

namespace morvane {

/// The clauses of a trigger's definition that the catalog has no columns for.
struct TASATriggerHeader {
    /// Reads what stands before the body; the body may use the same words.
    static TASATriggerHeader Parse(const QString& definition);

    bool operator==(const TASATriggerHeader&) const = default;

    /// The REFERENCING names, as they were written.
    QString NewName;
    QString OldName;
    QString RemoteName;
    /// Without its parentheses.
    QString WhenCondition;
    /// The columns of UPDATE OF, without quotes.
    QStringList UpdateColumns;
};

} // namespace morvane
