#include "asa/remote/asa_remote_table.h"

#include "asa/sql/asa_literals.h"
#include "metadata/connection/eng_query.h"

namespace morvane {

const TKindFacts& TASARemoteTable::GetKindFacts() const {
    static const TKindFacts facts{.Display = &kRemoteTableDisplay, .ListClass = TASARemoteTables::StaticClass};
    return facts;
}

void TASARemoteTable::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TASARemoteTable*>(&source))
        location_ = other->location_;
}

void TASARemoteTable::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    if (flags & rfDetails)
        location_ = row.FieldByNameAsString("remote_location");
}

QString TASARemoteTable::GetTypeKeyword(int purpose) const {
    if (purpose == kpGrant)
        return {};
    return purpose == kpComment || purpose == kpDrop ? "TABLE" : "EXISTING TABLE";
}

TPrivilegeSet TASARemoteTable::GetPrivilegeSet() const {
    return MakePrivilegeSet({pvSelect, pvInsert, pvUpdate, pvDelete, pvAlter, pvReferences});
}

// Terminated, or a comment that follows would become part of the statement.
QString TASARemoteTable::GenerateScript() const {
    return Terminated(
        Format("CREATE EXISTING TABLE %s\r\n  AT %s", GetDisplayNameFor(npQualified), QuoteASAString(location_)));
}

} // namespace morvane
