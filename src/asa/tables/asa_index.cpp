#include "asa/tables/asa_index.h"

#include "asa/database/asa_database.h"
#include "asa/sql/asa_literals.h"
#include "metadata/connection/eng_query.h"

namespace morvane {

void TASAIndexPart::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    SetSortOrder(SameText(row.FieldByNameAsString("part_order"), u"D") ? soDescending : soAscending);
}

QString TASAConstraint::GetConstraintText() const {
    return As<TMetaIndex>(GetOwnerObject())->IsClustered() ? "CLUSTERED" : "NONCLUSTERED";
}

void TASAConstraint::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    SetName(row.FieldByNameAsString("constraint_name"));
    SetSystemNamed(IsGeneratedConstraintName(GetName()));
}

void TASAIndex::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TASAIndex*>(&source)) {
        SetTablespace(other->tablespace_);
        SetNullsNotDistinct(other->nullsNotDistinct_);
    }
}

void TASAIndex::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    tablespace_ = row.FieldByNameAsString("dbspace_name");
    SetClustered(!row.FieldByNameIsNull("clustered_table_name"));
    if (SupportsNullsNotDistinct())
        nullsNotDistinct_ = row.FieldByNameAsBoolean("NULLS_NOT_DISTINCT");
}

// Not for a new name or comment alone: dropping a key takes the foreign keys that point at it along.
bool TASAIndex::MustRecreate() const {
    return IsModificationOfAny({mcDefinition, mcIndexTablespace, mcNullsNotDistinct}) || GetParts()->HasModifiedItems();
}

QString TASAIndex::GetRenameScript() {
    return Terminated(Format("ALTER INDEX %s\r\n  ON %s\r\n  RENAME TO %s",
                             GetAppliedKind() == ikPrimaryKey ? "PRIMARY KEY" : GetDisplayNameFor(npPlain),
                             ContainerScriptName(*this), QuoteName(GetName())));
}

QString TASAIndex::GetUniqueKeyword() const {
    return JoinStrings({Inherited::GetUniqueKeyword(), IsClustered() ? "CLUSTERED" : ""}, " ");
}

QString TASAIndex::GetIncludeClause() const {
    return JoinStrings({IsUnique() && nullsNotDistinct_ && SupportsNullsNotDistinct() ? "WITH NULLS NOT DISTINCT" : "",
                        IsConstraint() ? QString() : TablespaceClauseOf(*this, tablespace_)},
                       kLineBreak);
}

} // namespace morvane
