#include "asa/security/asa_login_mapping.h"

#include "metadata/connection/eng_query.h"

namespace morvane {

const TKindFacts& TASALoginMapping::GetKindFacts() const {
    static const TKindFacts facts{
        .Display = &kLoginMappingDisplay, .ListClass = TASALoginMappings::StaticClass, .Standing = {.HasOwner = false}};
    return facts;
}

void TASALoginMapping::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TASALoginMapping*>(&source)) {
        user_ = other->user_;
        type_ = other->type_;
    }
}

void TASALoginMapping::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    user_ = row.FieldByNameAsString("user_name");
    type_ = row.FieldByNameAsInteger("login_mode") == 1 ? TASALoginType::Integrated : TASALoginType::Kerberos;
}

QString TASALoginMapping::GenerateScript() const {
    return Terminated(
        Format("GRANT %s TO %s\r\n  AS USER %s", GetTypeKeyword(), GetDisplayNameFor(npPlain), QuoteName(user_)));
}

QString TASALoginMapping::GetDropStatement(bool) const {
    return Terminated(Format("REVOKE %s FROM %s", GetTypeKeyword(), GetDisplayNameFor(npPlain)));
}

} // namespace morvane
