/*
 * Writes an option as a SET OPTION statement for PUBLIC and reads its value on each load, whatever
 * the flags.
 */
#include "asa/database/asa_variable.h"

#include "asa/sql/asa_literals.h"
#include "metadata/connection/eng_query.h"
#include "platform/text/format.h"

namespace morvane {

// The value is written as a string literal even when it is a number, as in set option public.x =
// '1'.
QString TASAVariable::GenerateScript() const {
    return Terminated(Format("set option public.%s = %s", GetDisplayNameFor(npPlain), QuoteASAString(GetValueText())));
}

void TASAVariable::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    SetValue(row.FieldByNameAsString("value"));
}

} // namespace morvane
