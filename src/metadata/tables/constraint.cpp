/*
 * Builds the statements that add and drop constraints, and ties the parts of a key to their
 * columns. A constraint object owns a TCommonConstraint part, which holds the naming rules and the
 * wording that dialects vary, while the object itself supplies the clause. Both sides start their
 * statements with AlterContainer.
 */
#include "metadata/tables/constraint.h"

#include "metadata/objects/script_text.h"
#include "metadata/tables/field_container.h"

namespace morvane {

QString AlterContainer(const TMetaObject& object) {
    const TMetaObject* container = object.GetContainer();
    // The object must already sit in a container, because the statement has nothing to alter
    // without one.
    MORVANE_ASSERT(container);
    return Format("ALTER %s %s\r\n  ", container->GetTypeKeyword(), container->GetDisplayNameFor(npQualified));
}

QString TCommonConstraint::GetConstraintSQLName() const {
    const TMetaObject* owner = GetOwnerObject();
    const QString name = GetConstraintName();
    // An empty name, or one equal to the owner's, defers to the owner's own display name; a name
    // that differs is quoted as it stands.
    return name.isEmpty() || SameText(name, owner->GetName()) ? owner->GetDisplayNameFor(npPlain)
                                                              : owner->QuoteName(name);
}

QString TCommonConstraint::GetDropConstraintStatement(bool cascade) const {
    const TMetaObject& owner = *GetOwnerObject();
    return owner.Terminated(AlterContainer(owner) + "DROP CONSTRAINT " + GetConstraintSQLName() +
                            owner.GetCascadeClause(cascade));
}

void TCommonConstraint::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TCommonConstraint*>(&source))
        systemNamed_ = other->systemNamed_;
}

void TMetaConstraintObject::AfterConstruction() {
    Inherited::AfterConstruction();
    // The other methods use the part without a null check, so it has to exist before any of them
    // runs.
    constraint_ = CreatePart<TCommonConstraint>();
}

QString TMetaConstraintObject::GetNamedClause(const QString& afterName) const {
    // A constraint that is unnamed or system-named yields the bare clause, and afterName is
    // dropped together with the name.
    return (IsNamedConstraint() ? "CONSTRAINT " + GetDisplayNameFor(npPlain) + afterName : QString()) +
           GetConstraintClause();
}

QString TMetaConstraintObject::GenerateScript() const {
    return Terminated(AlterContainer(*this) + WithTrailingBlank(constraint_->GetAddPrefix()) + "ADD " +
                      GetNamedClause("\r\n  "));
}

void TMetaConstraintObject::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaConstraintObject*>(&source))
        constraint_->Assign(*other->constraint_);
}

void TMetaConstraintObject::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    constraint_->LoadFromRow(row, flags);
}

TMetaField* TFieldBasedItem::GetField() const {
    const TMetaFieldContainer* table = FindOwnerOfClass<TMetaFieldContainer>();
    // The column is looked up by name on each call, so no pointer can outlive a deleted column.
    // The result is null outside a field container or when no column matches.
    return table ? table->FindField(GetName()) : nullptr;
}

int TFieldBasedItem::GetImageIndex() const {
    const TMetaField* field = GetField();
    return field ? field->GetImageIndex() : Inherited::GetImageIndex();
}

QString TFieldBasedItem::GetDisplayNameFor(int purpose) const {
    return purpose == npPlain ? QuoteName(GetName()) : Inherited::GetDisplayNameFor(purpose);
}

} // namespace morvane
