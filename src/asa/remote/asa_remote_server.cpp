#include "asa/remote/asa_remote_server.h"

#include "asa/sql/asa_literals.h"
#include "metadata/connection/eng_query.h"

namespace morvane {

void TASARemoteServer::AfterConstruction() {
    Inherited::AfterConstruction();
    EnsureChildList(logins_);
}

const TKindFacts& TASARemoteServer::GetKindFacts() const {
    static const TKindFacts facts{.Display = &kRemoteServerDisplay,
                                  .Keyword = "SERVER",
                                  .ListClass = TASARemoteServers::StaticClass,
                                  .Standing = {.HasOwner = false}};
    return facts;
}

QStringList TASARemoteServer::GetServerClassNames() {
    return {"SAJDBC", "ASEJDBC", "SAODBC", "ASEODBC", "DB2ODBC", "MSSODBC", "ORAODBC", "ODBC"};
}

void TASARemoteServer::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TASARemoteServer*>(&source)) {
        serverClass_ = other->serverClass_;
        connectionInfo_ = other->connectionInfo_;
        readOnly_ = other->readOnly_;
    }
}

void TASARemoteServer::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    if (!(flags & rfDetails))
        return;
    serverClass_ = row.FieldByNameAsString("srvclass").toUpper();
    connectionInfo_ = row.FieldByNameAsString("srvinfo");
    readOnly_ = SameText(row.FieldByNameAsString("srvreadonly"), u"Y");
}

QString TASARemoteServer::ClassClause() const {
    return "CLASS " + QuoteASAString(serverClass_);
}

QString TASARemoteServer::UsingClause() const {
    return "USING " + QuoteASAString(connectionInfo_);
}

QString TASARemoteServer::GenerateScript() const {
    return Terminated("CREATE SERVER " + GetDisplayNameFor(npPlain) +
                      IndentedClauses({ClassClause(), UsingClause(), readOnly_ ? "READ ONLY" : ""}));
}

QString TASARemoteServer::GetAlterScript() {
    if (MustRecreate())
        return GetRecreateScript();
    const QString clauses = IndentedClauses({IsModificationOf(mcServerClass) ? ClassClause() : QString(),
                                             IsModificationOf(mcConnectionInfo) ? UsingClause() : QString()});
    return Terminated(Prefixed("ALTER SERVER " + GetDisplayNameFor(npPlain), clauses));
}

} // namespace morvane
