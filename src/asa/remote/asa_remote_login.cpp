#include "asa/remote/asa_remote_login.h"

#include "asa/sql/asa_literals.h"
#include "metadata/connection/eng_query.h"

namespace morvane {

void TASARemoteLoginProperties::AfterConstruction() {
    RemoteUser = Add<TStringObjectProperty>();
    Password = Add<TMetaPassword>();
    Inherited::AfterConstruction();
}

void TASARemoteLoginProperties::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    RemoteUser->SetValue(row.FieldByNameAsString("remote_login_name"));
}

const TKindFacts& TASARemoteLogin::GetKindFacts() const {
    static const TKindFacts facts{.Display = &kRemoteLoginDisplay,
                                  .Keyword = "EXTERNLOGIN",
                                  .ListClass = TASARemoteLogins::StaticClass,
                                  .Standing = {.HasOwner = false}};
    return facts;
}

QString TASARemoteLogin::GenerateScript() const {
    const QString password = GetPassword()->IsModified() ? QuoteASAIdentifier(GetPassword()->GetValue()) : QString();
    return Terminated(
        "CREATE EXTERNLOGIN " + GetDisplayNameFor(npPlain) +
        IndentedClauses({"TO " + ContainerScriptName(*this), Prefixed("REMOTE LOGIN ", QuoteName(GetRemoteUserName())),
                         Prefixed("IDENTIFIED BY ", password)}));
}

QString TASARemoteLogin::GetDropStatement(bool) const {
    return Terminated(Format("DROP EXTERNLOGIN %s TO %s", GetDisplayNameFor(npPlain), ContainerScriptName(*this)));
}

} // namespace morvane
