/*
 * Gives the kinds of statement their shared permission checks and name lookups. A check that
 * refuses ends in Fail or a helper like it, so callers go on without testing a result. The owner
 * checks build on one another: OwnerOfNew and TableToDefine go through RequireOwner, which falls
 * back on RequireDba.
 */
#include "driver/builtin/statements/statement.h"

namespace morvane::builtin {

void FailExists(const QString& name) {
    Fail(kErrorAlreadyExists, "Item '%s' already exists", name);
}

bool TStatement::IsAlter() const {
    return Tokens.TextFrom(Start).startsWith(u"ALTER", Qt::CaseInsensitive);
}

// Only the first token is swapped: "alter view v" comes out as "CREATE view v".
QString TStatement::CreateText() const {
    return IsAlter() ? "CREATE " + Tokens.TextFrom(Start + 1).toString() : Tokens.TextFrom(Start).toString();
}

void TStatement::RequireDba() const {
    if (User().Id != kSysUserId && !Catalog.HasAuthority(User().Id, "DBA"))
        Fail(kErrorPermission, "Permission denied: you do not have DBA authority");
}

// Objects of SYS are refused first, since RequireDba alone would let a DBA change them.
void TStatement::RequireOwner(qint64 ownerId) const {
    if (ownerId != User().Id && ownerId == kSysUserId)
        Fail(kErrorPermission, "Permission denied: the objects of SYS cannot be changed");
    if (ownerId != User().Id)
        RequireDba();
}

TUser TStatement::OwnerOfNew(const TOwnedName& name) const {
    const TUser owner = name.Owner.isEmpty() ? User() : Catalog.User(name.Owner);
    RequireOwner(owner.Id);
    // DBA authority makes up for a missing RESOURCE.
    if (!Catalog.HasAuthority(User().Id, "RESOURCE"))
        RequireDba();
    return owner;
}

TTablePointer TStatement::TableToChange(const char* privilege) const {
    TTablePointer table = Catalog.Table(Tokens.OwnedName(), User());
    Catalog.RequirePrivilege(User(), *table, privilege);
    if (table->Type != ttBase || table->IsProxy)
        FailUnsupported(Format("changing the rows of views and proxy tables such as '%s'", table->Name));
    return table;
}

TTablePointer TStatement::TableToDefine(const TOwnedName& name) const {
    TTablePointer table = Catalog.Table(name, User());
    RequireOwner(table->Owner.Id);
    return table;
}

void TStatement::RequireFreeTableName(const TUser& owner, const QString& name) const {
    if (Catalog.FindTable({owner.Name, name}, owner))
        FailExists(name);
}

TTableDef TStatement::NewTable(const TOwnedName& name, TTableType type) const {
    const TUser owner = OwnerOfNew(name);
    // Both checks come before the ids are drawn, so a refused name registers no object.
    RequireFreeTableName(owner, name.Name);
    return {Catalog.NextId("table"), Catalog.NewObject(), owner, name.Name, type};
}

qint64 TStatement::DbspaceId(const QString& name) const {
    // The dbspace SYSTEM has file_id 0, so 0 is a real id here.
    if (const auto row = Catalog.Find("SYSFILE", {{"dbspace_name", name}}))
        return row->Number("file_id");
    Fail(kErrorNotFound, "Dbspace '%s' not found", name);
}

} // namespace morvane::builtin
