#include "asa/database/asa_database.h"

#include "asa/dialect/asa_objects.h"
#include "asa/sql/asa_literals.h"
#include "core/localization/localizer.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/connection/eng_query.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/host/query_manager.h"

namespace morvane {

namespace {

constexpr std::pair<const char*, TPrivilege> kPrivilegeColumns[] = {
    {"select_priv", pvSelect}, {"insert_priv", pvInsert},        {"update_priv", pvUpdate},   {"delete_priv", pvDelete},
    {"alter_priv", pvAlter},   {"reference_priv", pvReferences}, {"execute_priv", pvExecute},
};

/// Adds to what the grant holds: a grantee has one row for each grantor.
void ReadPrivileges(const TEngQuery& row, TMetaGrant& grant) {
    for (const auto& [column, privilege] : kPrivilegeColumns) {
        const QString letter = row.FieldByNameAsString(column);
        if (letter == u"Y")
            grant.SetGranted(grant.GetGranted().set(privilege));
        else if (letter == u"G")
            grant.SetWithGrantOption(grant.GetWithGrantOption().set(privilege));
    }
}

const TDBACoreQueryManager& Queries() {
    return GetDBACoreClassManager().GetQueryManager();
}

} // namespace

void TASADatabase::AddChildClasses(TNvClassList& classes, int) const {
    // Messages have a list of their own, so that a window can show them and create one.
    classes.Add<TASANameSpace, TASADomain, TASAUser, TASAVariable, TASAEvent, TASALoginMapping, TASATablespace,
                TASARemoteServer, TASAMessage>();
}

void TASADatabase::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TASADatabase*>(&source))
        Options = other->Options;
}

void TASADatabase::LoadChildLists() {
    Inherited::LoadChildLists();
    LoadChildList(domains_, true, IndexOfChildList(GetNameSpaces()) + 1);
    LoadChildList(events_);
    LoadChildList(loginMappings_);
    LoadChildList(messages_);
    LoadChildList(variables_);
    LoadChildList(remoteServers_, true, IndexOfChildList(GetTableSpaces()) + 1);
}

void TASADatabase::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    Options.LoadFromQuery(row);
}

TMetaObjectList* TASADatabase::GetUsersList() const {
    return GetUsers();
}

QString TASADatabase::GetTablespaceClause(const QString& dbspace) const {
    const bool isDefault = Options.DefaultTablespace.isEmpty() ? SameText(dbspace, u"SYSTEM")
                                                               : SameText(dbspace, Options.DefaultTablespace);
    return isDefault ? QString() : Prefixed("IN ", QuoteNamePart(dbspace));
}

QString TablespaceClauseOf(const TMetaObject& object, const QString& dbspace) {
    const auto* database = dynamic_cast<const TASADatabase*>(object.GetDatabase());
    return database ? database->GetTablespaceClause(dbspace) : Prefixed("IN ", dbspace);
}

QString TASADatabase::GenerateScript() const {
    return Terminated(Options.GetCreateStatement(GetName()));
}

QString TASADatabase::GetPropertiesText() const {
    QString text = Inherited::GetPropertiesText();
    AddCaptionedLine(text, LookupLangString("langEncoding", "Encoding"), Options.CharSet);
    AddCaptionedLine(text, LookupLangString("langCollation", "Collation"), Options.Collation);
    return text;
}

QString TASADatabase::QuoteStringLiteral(const QString& text) const {
    return QuoteASAString(text).sliced(1).chopped(1);
}

QString TASADatabase::GetAlterOwnerStatementFor(const TMetaObject& object) const {
    if (!object.CanChangeOwner())
        return {};
    return Format("ALTER %s %s\r\n  ALTER OWNER TO %s", object.GetTypeKeyword(kpOwnerChange),
                  object.GetDisplayNameFor(npQualified), QuoteNamePart(object.GetOwnerName()));
}

QStringList TASADatabase::GetTypeNames() const {
    return ASATypeNames();
}

TNvClassList TASADatabase::GetTypeClasses() const {
    return {TASADomain::StaticClass()};
}

TNvClassList TASADatabase::GetDataClasses() const {
    TNvClassList classes;
    classes.Add<TASATable, TASAView, TASAMView, TASAProcedure, TASAFunction>();
    return classes;
}

bool TASADatabase::UsesObjectIds(TNvClassRef objectClass) const {
    static const TNvClassList knownByName = [] {
        TNvClassList classes;
        classes.Add<TMetaTableSpace, TMetaDomain, TMetaForeignKey, TMetaCheck, TMetaIndexPart, TMetaForeignKeyPart,
                    TASASchedule, TMetaParameter, TMetaPermission, TMetaVariable, TASAMessage, TASARemoteServer,
                    TASARemoteLogin>();
        return classes;
    }();
    return !knownByName.ContainsAncestorOf(objectClass);
}

void TASADatabase::LoadObjectGrants(TMetaObject& object, TMetaGrants& grants) {
    const QString query = Queries().GetObjectGrantsQuery(object);
    if (query.isEmpty() || !IsConnected())
        return;
    // A user made since the list was read holds grants too, which an object made anew must give again.
    QStringList grantees;
    GetConnection().ForEachRow(query, [&](const TEngQuery& row) { grantees << row.FieldByNameAsString("grantee"); });
    if (std::ranges::any_of(grantees, [this](const QString& name) { return !GetUsers()->FindObject(name); }))
        GetUsers()->Refresh(rfNames | rfChildren);
    GetConnection().ForEachRow(query, [&](const TEngQuery& row) {
        TMetaObject* grantee = GetUsers()->FindObject(row.FieldByNameAsString("grantee"));
        if (!grantee)
            return;
        TMetaGrant* grant = grants.FindByGrantee(grantee);
        if (!grant)
            grant = grants.AddGrant(grantee, &object);
        if (object.GetPrivilegeSet()[pvExecute])
            grant->SetGranted(object.GetPrivilegeSet());
        else
            ReadPrivileges(row, *grant);
    });
}

void TASADatabase::LoadUserGrants(TMetaObject& user, TMetaGrants& grants) {
    if (!user.InheritsFrom(TMetaUser::StaticClass()) || !IsConnected())
        return;
    const QHash<qint64, TMetaObject*> objects = IndexByObjectId();
    QHash<const TMetaObject*, TMetaGrant*> grantsByObject;
    GetConnection().ForEachRow(Queries().GetUserGrantsQuery(user), [&](const TEngQuery& row) {
        TMetaObject* object = objects.value(row.FieldByNameAsInt64("granted_object_id"));
        if (!object)
            return;
        TMetaGrant*& grant = grantsByObject[object];
        if (!grant)
            grant = grants.AddGrant(&user, object);
        ReadPrivileges(row, *grant);
    });
}

} // namespace morvane
