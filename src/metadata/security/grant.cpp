#include "metadata/security/grant.h"

#include "metadata/database/database.h"
#include "metadata/objects/script_text.h"

namespace morvane {

namespace {

/// These two go by TPrivilegeState.
const QStringList kStateCaptions = {"Non-granted", "Granted", "Granted With Grant Option", "Denied"};
constexpr std::array kStateImages = {-1, 210, 212, 211};

QString JoinPrivileges(TPrivilegeSet privileges, const std::function<QString(int)>& wordOf) {
    QString text;
    for (int privilege = 0; privilege < kPrivilegeCount; ++privilege) {
        if (privileges[privilege])
            AddWithDelimiter(text, wordOf(privilege), ", ");
    }
    return text;
}

} // namespace

void TMetaGrant::SetGranted(TPrivilegeSet privileges) {
    ChangeValue(held_, {privileges, held_.WithOption & privileges, held_.Denied});
}

void TMetaGrant::SetWithGrantOption(TPrivilegeSet privileges) {
    ChangeValue(held_, {held_.Granted | privileges, privileges, held_.Denied & ~privileges});
}

void TMetaGrant::SetDenied(TPrivilegeSet privileges) {
    ChangeValue(held_, {held_.Granted, held_.WithOption, privileges});
}

TPrivilegeState TMetaGrant::GetPrivilegeState(int privilege) const {
    if (held_.Denied.test(privilege))
        return gsDenied;
    if (!held_.Granted.test(privilege))
        return gsNotGranted;
    return held_.WithOption.test(privilege) ? gsGrantOption : gsGranted;
}

void TMetaGrant::SetPrivilegeState(int privilege, TPrivilegeState state) {
    if (privilege == pvUnknown)
        return;
    if (state == gsGrantOption && !(GetGrantee() && GetGrantee()->CanHoldGrantOption(GetGrantedObject())))
        return;
    THeld held = held_;
    held.Granted.set(privilege, state == gsGranted || state == gsGrantOption);
    held.WithOption.set(privilege, state == gsGrantOption);
    held.Denied.set(privilege, state == gsDenied);
    ChangeValue(held_, held);
}

QString TMetaGrant::GetStateCaption(TPrivilegeState state) {
    return kStateCaptions.value(state);
}

TPrivilegeState TMetaGrant::StateFromCaption(const QString& caption) {
    return TPrivilegeState(std::max<qsizetype>(kStateCaptions.indexOf(caption), gsNotGranted));
}

int TMetaGrant::GetStateImageIndex(TPrivilegeState state) {
    return kStateImages.at(state);
}

QString TMetaGrant::GetPrivilegesText(TPrivilegeSet privileges) const {
    return JoinPrivileges(privileges.reset(pvOwner), [database = GetDatabase()](int privilege) {
        return database ? database->GetPrivilegeCaption(privilege) : GetStandardPrivilegeCaption(privilege);
    });
}

QString TMetaGrant::GetPrivilegeKeyword(int privilege) const {
    const TMetaDatabase* database = GetDatabase();
    return database ? database->GetPrivilegeKeyword(privilege) : GetStandardPrivilegeKeyword(privilege);
}

TMetaDatabase* TMetaGrant::GetDatabase() const {
    TMetaDatabase* database = GetDatabaseOf(GetGrantedObject());
    return database ? database : Inherited::GetDatabase();
}

THost* TMetaGrant::GetHost() const {
    return GetDatabase() ? GetDatabase()->GetHost() : nullptr;
}

QString TMetaGrant::GetStatement(const QString& verb, TPrivilegeSet privileges, const QString& preposition,
                                 const QString& tail) const {
    const QString keywords =
        JoinPrivileges(privileges, [this](int privilege) { return GetPrivilegeKeyword(privilege); });
    if (keywords.isEmpty())
        return {};
    const TMetaObject& object = *GetGrantedObject();
    const QString target = WithTrailingBlank(object.GetTypeKeyword(kpGrant)) + object.GetDisplayNameFor(npQualified);
    const QString grantee =
        WithTrailingBlank(GetGrantee()->GetTypeKeyword(kpGrant)) + GetGrantee()->GetDisplayNameFor(npPlain);
    return Terminated(Format("%s %s\r\n%s%s %s%s", verb, keywords,
                             object.IsNamedInGrants() ? "  ON " + target + kLineBreak : QString(), preposition, grantee,
                             tail));
}

QString TMetaGrant::GetScriptFrom(const THeld& before) const {
    if (!GetGrantee() || !GetGrantedObject())
        return {};
    const QString cascade = RevokesWithCascade() ? " CASCADE" : "";
    const TPrivilegeSet revoked = (before.Granted & ~held_.Granted) | (before.Denied & ~held_.Denied);
    const TPrivilegeSet lostOption = before.WithOption & ~held_.WithOption & ~revoked;
    QStringList statements = {GetStatement("REVOKE", revoked, "FROM", cascade),
                              GetStatement("GRANT", held_.Granted & ~before.Granted & ~held_.WithOption, "TO")};
    if (SupportsRevokeGrantOption())
        statements << GetStatement("REVOKE GRANT OPTION FOR", lostOption, "FROM", cascade);
    else
        statements << GetStatement("REVOKE", lostOption, "FROM", cascade) << GetStatement("GRANT", lostOption, "TO");
    statements << GetStatement("GRANT", held_.WithOption & ~before.WithOption, "TO", " WITH GRANT OPTION")
               << GetStatement("DENY", held_.Denied & ~before.Denied, "TO");
    return JoinParagraphs(statements);
}

bool TMetaGrant::ApplyChanges(bool refreshAfterwards) {
    try {
        return Inherited::ApplyChanges(refreshAfterwards);
    } catch (...) {
        held_ = applied_;
        CancelModifications();
        throw;
    }
}

void TMetaGrant::RememberApplied() {
    Inherited::RememberApplied();
    applied_ = held_;
}

void TMetaGrant::CancelModifications(bool keep) {
    Inherited::CancelModifications(keep);
    if (!keep)
        applied_ = held_;
}

void TMetaGrant::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    const auto* other = dynamic_cast<const TMetaGrant*>(&source);
    if (!other)
        return;
    // The copy of an object's grants is about the copy.
    const auto counterpart = [&](TMetaObject* party) {
        return party == other->GetContainer() ? GetContainer() : party;
    };
    SetGrantee(counterpart(other->GetGrantee()));
    SetGrantedObject(counterpart(other->GetGrantedObject()));
    ChangeValue(held_, other->held_);
}

TMetaGrant* TMetaGrants::AddGrant(TMetaObject* grantee, TMetaObject* object) {
    TMetaGrant* grant = AddNew();
    grant->SetGrantee(grantee);
    grant->SetGrantedObject(object);
    return grant;
}

TMetaGrant* TMetaGrants::FindByObject(const TMetaObject* object) const {
    return As<TMetaGrant>(
        FindItem([&](const TNvObject& item) { return As<const TMetaGrant>(&item)->GetGrantedObject() == object; }));
}

TMetaGrant* TMetaGrants::FindByGrantee(const TMetaObject* grantee) const {
    return As<TMetaGrant>(
        FindItem([&](const TNvObject& item) { return As<const TMetaGrant>(&item)->GetGrantee() == grantee; }));
}

} // namespace morvane
