/*
 * Supplies the parts of a constraint that are particular to a check: its kind facts, its clause
 * and the copying of its condition. The base class puts the name and the ALTER statement around
 * the clause.
 */
#include "metadata/tables/check.h"

#include "metadata/objects/script_text.h"

namespace morvane {

const TKindFacts& TMetaCheck::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kCheckDisplay,
                                          okCheck,
                                          1,
                                          "CHECK",
                                          &TMetaChecks::StaticClass,
                                          rfDetails,
                                          {.HasOwner = false, .IsStandalone = false}};
    return kFacts;
}

QString TMetaCheck::GetConstraintClause() const {
    // With no constraint text, the condition qty > 0 gives "CHECK (qty > 0)"; the parentheses are
    // added here, so the condition is stored without them.
    return Format("CHECK %s(%s)%s", GetConstraint()->GetConstraintText(), condition_,
                  Prefixed("\r\n    ", GetCheckSuffix()));
}

void TMetaCheck::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaCheck*>(&source))
        SetCondition(other->condition_);
}

} // namespace morvane
