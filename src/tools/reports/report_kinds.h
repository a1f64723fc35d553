/// The columns, cells and page rows that a report adds for each kind of database object.
#pragma once

#include "tools/reports/database_report.h"

namespace morvane {

/// Functions come before procedures, and user-defined functions before both, so that the nearest kind wins.
const std::vector<TReportKind>& StandardReportKinds();

/// Whether the kind can be one of the database's own, which tables then mark.
bool KindHasSystemFlag(const TMetaObject& prototype);

} // namespace morvane
