/// Makes column names into XML names.
#pragma once

#include <QStringList>

namespace morvane {

/// Names of ASCII letters, digits, "-", "." and "_": a run of other characters becomes one underscore.
/// The results are valid and differ from each other; a name that needs no change keeps its right to it.
QStringList BuildXMLNames(const QStringList& names);

/// Likewise, but every name that XML allows stays as it is, provided that `codePage` can spell it.
QStringList BuildXMLElementNames(const QStringList& names, int codePage);

} // namespace morvane
