/*
 * Adds a check condition to the inherited domain: it is read from the catalog, copied on
 * assignment and written among the constraints.
 */
#include "asa/types/asa_domain.h"

#include "metadata/connection/eng_query.h"
#include "metadata/objects/script_text.h"
#include "metadata/scripts/sql_routines.h"

namespace morvane {

void TASADomain::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TASADomain*>(&source))
        SetCheckExpression(other->check_);
}

void TASADomain::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    // Without rfDetails the row is not asked for these columns, and the earlier values stay.
    if (!(flags & rfDetails))
        return;
    SetNotNull(SameText(row.FieldByNameAsString("column_nulls"), u"N"));
    SetDefaultValue(row.FieldByNameAsString("domain_default"));
    // Kept without its keyword, because GetConstraintsText writes CHECK and the brackets itself.
    check_ = StripCheckKeyword(row.FieldByNameAsString("check_expression"));
}

QString TASADomain::GetConstraintsText() const {
    return JoinStrings({Inherited::GetConstraintsText(), check_.isEmpty() ? QString() : Format("CHECK (%s)", check_)},
                       "\r\n  ");
}

} // namespace morvane
