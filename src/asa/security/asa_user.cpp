/*
 * Loads, copies and scripts SQL Anywhere users with their group memberships and authorities. A
 * user gets its membership list in AfterConstruction, and that list takes from the owner's users
 * list just the candidates that are groups. A full script grants CONNECT before anything that
 * refers to the user, while an alter script repeats that grant for a modified password.
 */
#include "asa/security/asa_user.h"

#include "asa/sql/asa_literals.h"
#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "metadata/connection/eng_query.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/routines/routine.h"

namespace morvane {

namespace {

// Both permission lists share these entries and differ only in the caption they pass for DBA.
std::vector<TMetaPermissionOptions> Authorities(const QString& adminCaption) {
    return {{adminCaption, "DBA"},
            {"Create database objects", "RESOURCE"},
            {"Perform validations", "VALIDATE"},
            {"Perform backups", "BACKUP"},
            {"Group authority", "GROUP"}};
}

} // namespace

QString TASAMemberOf::GetStatement() const {
    // Serves both directions: the present state of the membership picks GRANT with TO or REVOKE
    // with FROM. GetAlterScript calls it just for a changed grant, so an untouched membership
    // yields no statement.
    return Terminated(
        Format(IsGranted() ? "GRANT MEMBERSHIP IN GROUP %s TO %s" : "REVOKE MEMBERSHIP IN GROUP %s FROM %s",
               QuoteName(GetName()), ContainerScriptName(*this)));
}

QString TASAMemberOfList::GetClassLocalizedCaption() const {
    return LookupLangString(kUserDisplay.Key, kUserDisplay.Caption) + " - " + Inherited::GetClassLocalizedCaption();
}

bool TASAMemberOfList::AcceptsSourceItem(const TMetaObject& candidate) const {
    const auto* user = dynamic_cast<const TASAUser*>(&candidate);
    // The cast gives null for a candidate of another class, so that test has to stand before the
    // call of IsGroup.
    return user && user->IsGroup() && Inherited::AcceptsSourceItem(candidate);
}

std::vector<TMetaPermissionOptions> TASAAuthorities::GetPermissions() const {
    return Authorities("Database Admin");
}

std::vector<TMetaPermissionOptions> TASAAvailableAuthoruties::GetPermissions() const {
    return Authorities("Database admin");
}

void TASAUser::AfterConstruction() {
    Inherited::AfterConstruction();
    // GenerateScript uses memberships_ without a null check, so the list must exist from
    // construction on.
    EnsureChildList(memberships_);
}

void TASAUser::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TASAUser*>(&source))
        AssignList(memberships_, other->memberships_);
}

void TASAUser::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    // Nothing else sets this flag, so a new user counts as no group until it has been loaded.
    isGroup_ = row.FieldByNameAsInteger("is_group") == 1;
}

// The password of an existing user is not known, and its mask must not be set in its place.
QString TASAUser::GetConnectStatement() const {
    // The password is written as a delimited identifier in double quotes, not as a string literal.
    const TMetaPassword* password = GetPassword();
    return Terminated(
        "GRANT CONNECT TO " + GetDisplayNameFor(npPlain) +
        (password->IsModified() ? " IDENTIFIED BY " + QuoteASAIdentifier(password->GetValue()) : QString()));
}

QString TASAUser::GenerateScript() const {
    // The connect statement creates the user and must come first; the comment, the memberships and
    // the authorities all name a user that has to exist by then.
    return JoinParagraphs({GetConnectStatement(), GetFullCommentScript(), memberships_->GetScriptWithSeparator(),
                           GetAuthorities()->GetScriptWithSeparator()});
}

QString TASAUser::GetAlterScript() {
    // A new password is set by granting CONNECT again, so the same statement serves creation and
    // alteration.
    return JoinParagraphs(
        {Inherited::GetAlterScript(), GetPassword()->IsModified() ? GetConnectStatement() : QString()});
}

TPrivilegeSet TASAUser::GetGrantOptionSet() const {
    return MakePrivilegeSet({pvSelect, pvInsert, pvUpdate, pvDelete, pvAlter, pvReferences, pvExecute});
}

bool TASAUser::CanOwn(const TMetaObject* object) const {
    if (SameText(GetName(), u"SYS") || !Inherited::CanOwn(object))
        return false;
    // An object moves into the schema of its new owner; one that the lists leave out (dbo, unless system objects
    // are shown) would take the object out of the program's sight while the database still holds it.
    const TMetaDatabase* database = GetDatabase();
    const TMetaNameSpaces* spaces = database ? database->GetNameSpaces() : nullptr;
    // A null object gets a yes, and so does a missing database or a missing or empty schema list,
    // which cannot show that the schema is hidden. Otherwise a schema with the user's name must be
    // in the list.
    return !object || !spaces || spaces->IsEmpty() || spaces->FindByName(GetName()) != nullptr;
}

bool TASAUser::CanHoldGrantOption(const TMetaObject* object) const {
    // A null object passes as well, since dynamic_cast of a null pointer yields null.
    return !dynamic_cast<const TMetaCustomProcedure*>(object);
}

} // namespace morvane
