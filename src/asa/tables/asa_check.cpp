/*
 * Loads a check: the mark for a generated name is set on each load, the condition only when
 * details are asked for.
 */
#include "asa/tables/asa_check.h"

#include "asa/sql/asa_literals.h"
#include "metadata/connection/eng_query.h"
#include "metadata/scripts/sql_routines.h"

namespace morvane {

void TASACheck::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    GetConstraint()->SetSystemNamed(IsGeneratedConstraintName(GetName()));
    if (flags & rfDetails)
        SetCondition(StripCheckKeyword(row.FieldByNameAsString("body")));
}

} // namespace morvane
