#include "asa/tables/asa_table.h"

#include "asa/database/asa_database.h"
#include "asa/tables/asa_check.h"
#include "asa/tables/asa_field.h"
#include "asa/tables/asa_foreign_key.h"
#include "asa/tables/asa_index.h"
#include "asa/tables/asa_trigger.h"
#include "metadata/connection/eng_query.h"

namespace morvane {

namespace {

void ReadPosition(int& position, const QList<int>& catalogCodes, int code) {
    if (catalogCodes.contains(code))
        position = static_cast<int>(catalogCodes.indexOf(code));
}

} // namespace

void TASATable::SetUpChildLists() {
    Inherited::SetUpChildLists();
    // After the user's triggers, so that a search for triggers of any kind finds those first.
    const int afterTriggers = GetTriggers() ? IndexOfChildList(GetTriggers()) + 1 : -1;
    EnsureChildList(foreignKeyTriggers_, true, afterTriggers);
}

void TASATable::AddChildClasses(TNvClassList& classes, int) const {
    classes.Add<TASAField, TASAIndex, TASAForeignKey, TASACheck, TASATrigger, TASAForeignKeyTrigger,
                TMetaForeignKeyReference>();
}

bool TASATable::IncludesChildStatement(const TMetaObject& child) const {
    // The foreign key's clause makes its referential triggers.
    return !dynamic_cast<const TASAForeignKeyTrigger*>(&child);
}

void TASATable::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TASATable*>(&source)) {
        Tablespace = other->Tablespace;
        Encrypted = other->Encrypted;
        ShareType = other->ShareType;
        CommitAction = other->CommitAction;
    }
}

void TASATable::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    if (!(flags & rfDetails))
        return;
    ReadPosition(ShareType, {4, 5}, row.FieldByNameAsInteger("share_type", -1));
    ReadPosition(CommitAction, {0, 1, 3}, row.FieldByNameAsInteger("commit_action", -1));
    Encrypted = row.FieldByNameAsString("encrypted") == u"Y";
    Tablespace = row.FieldByNameAsString("dbspace_name");
}

TPrivilegeSet TASATable::GetPrivilegeSet() const {
    return MakePrivilegeSet({pvSelect, pvInsert, pvUpdate, pvDelete, pvAlter, pvReferences});
}

QString TASATable::GetTableTail() const {
    return JoinStrings({TablespaceClauseOf(*this, Tablespace), Encrypted ? "ENCRYPTED" : ""}, " ");
}

QString TASATable::GetRenameScript() {
    return Terminated(Format("ALTER TABLE %s RENAME %s", GetDisplayNameFor(npQualified), QuoteName(GetName())));
}

} // namespace morvane
