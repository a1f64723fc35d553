/*
 * Checks how grants, users, member lists and permission lists turn changed state into scripts, run
 * against the fixture's built-in database. Most tests follow one pattern: set a state, call
 * MarkApplied to make it the baseline, change it again, and compare the script, which covers just
 * the difference. THolder carries two child lists for the last two tests: one takes its candidates
 * from the database's users, the other from a fixed set of authorities.
 */
#include "metadata/model/test_dialect.h"
#include "metadata/security/grant.h"
#include "metadata/security/member.h"
#include "metadata/security/permission.h"
#include "metadata/security/user.h"

namespace morvane {
namespace {

using Security = TModelTest;

TEST_F(Security, EachChangeOfAPrivilegeHasItsStatements) {
    TMetaTable& table = Given("CREATE TABLE T (ID INT)", "T");
    const QString revoke = "REVOKE SELECT ON TABLE DBA.T FROM DBA;", grant = "GRANT SELECT ON TABLE DBA.T TO DBA;",
                  option = "GRANT SELECT ON TABLE DBA.T TO DBA WITH GRANT OPTION;",
                  deny = "DENY SELECT ON TABLE DBA.T TO DBA;";
    // Each row is state before, state after, expected script. Going from gsGranted to gsDenied
    // takes a REVOKE before the DENY, while gsNotGranted to gsGranted needs no REVOKE. Stepping
    // down from gsGrantOption to gsGranted takes back the option alone and leaves the privilege.
    const std::tuple<TPrivilegeState, TPrivilegeState, QString> cases[] = {
        {gsNotGranted, gsGranted, grant},
        {gsGranted, gsNotGranted, revoke},
        {gsGranted, gsGrantOption, option},
        {gsGranted, gsDenied, revoke + " " + deny},
        {gsDenied, gsGrantOption, revoke + " " + option},
        {gsGrantOption, gsDenied, revoke + " " + deny},
        {gsGrantOption, gsGranted, "REVOKE GRANT OPTION FOR SELECT ON TABLE DBA.T FROM DBA;"},
    };
    for (const auto& [before, after, script] : cases) {
        TMetaGrant* held = table.GetGrantsByObject()->AddGrant(Database->GetUsers()->FindObject("DBA"), &table);
        held->SetPrivilegeState(pvSelect, before);
        // Makes `before` the baseline; without it the script would start from the state the grant
        // had when it was added.
        held->MarkApplied();
        held->SetPrivilegeState(pvSelect, after);
        EXPECT_EQ(held->GetPrivilegeState(pvSelect), after);
        // simplified() turns line breaks into single blanks, which is why the expected pairs are
        // joined with one blank.
        EXPECT_EQ(held->GetChangeScript().simplified(), script);
    }
}

TEST_F(Security, AGrantThatTheServerRefusesIsTakenBack) {
    TMetaTable& table = Given("CREATE TABLE T (ID INT)", "T");
    // NOBODY is added to the model's user list and never created on the server, so the GRANT fails
    // when it is applied.
    TMetaGrant* held = table.GetGrantsByObject()->AddGrant(Database->GetUsers()->AddNew("NOBODY"), &table);
    held->MarkApplied();
    held->SetPrivilegeState(pvInsert, gsGranted);
    EXPECT_EQ(held->GetChangeScript(), Lines({"GRANT INSERT", "  ON TABLE DBA.T", "TO NOBODY;"}));
    EXPECT_THROW(held->ApplyChanges(), EError);
    // After the failure the privilege is back at the applied baseline, and nothing is left
    // pending.
    EXPECT_TRUE(held->IsNotGranted(pvInsert));
    EXPECT_FALSE(held->IsModified());
}

TEST_F(Security, APasswordIsMaskedAndForgottenOnceApplied) {
    TMetaUser* user = Database->GetUsers()->FindObject("DBA");
    EXPECT_TRUE(user->IsCurrentUser());
    user->GetPassword()->SetPassword("secret");
    EXPECT_EQ(user->GetPassword()->GetValueText(), "******");
    EXPECT_TRUE(user->IsModified());
    user->MarkApplied();
    EXPECT_FALSE(user->IsModified());
}

class TOtherUsers : public TCustomMemberList {
public:
    MORVANE_NV_CLASS(TOtherUsers, TCustomMemberList)

    TMetaObjectList* GetSourceList() const override { return GetDatabase()->GetUsers(); }

protected:
    // Keeps DBA and other users out of the list, so the tests can name its whole content.
    bool AcceptsSourceItem(const TMetaObject& candidate) const override { return candidate.GetName().startsWith("G"); }
};

class TSomeAuthorities : public TMetaPermissions {
public:
    MORVANE_NV_CLASS(TSomeAuthorities, TMetaPermissions)

protected:
    std::vector<TMetaPermissionOptions> GetPermissions() const override {
        return {{"Create", "RESOURCE"}, {"Back up", "BACKUP"}};
    }
};

class THolder : public TMetaObject {
public:
    MORVANE_NV_CLASS(THolder, TMetaObject)

    void AfterConstruction() override {
        Inherited::AfterConstruction();
        SetName("JOE");
        SetNew(false);
        LoadChildList(Groups);
        LoadChildList(Authorities);
    }

    // Both lists are null until AfterConstruction hands them to LoadChildList.
    TOtherUsers* Groups = nullptr;
    TSomeAuthorities* Authorities = nullptr;
};

TEST_F(Security, MembersFollowTheirCandidatesAndKeepWhatTheUserChose) {
    // GRANT CONNECT creates a user here and REVOKE CONNECT drops it; the model learns of either at
    // the next RefreshNames.
    Server.Execute("GRANT CONNECT TO G1; GRANT CONNECT TO G2");
    Database->GetUsers()->RefreshNames();
    const auto holder = Create<THolder>(Database.get());
    EXPECT_EQ(holder->Groups->GetNamesText(), "G1, G2");
    TCustomMember* chosen = holder->Groups->FindObject("G2");
    chosen->SetGranted(true);

    Server.Execute("REVOKE CONNECT FROM G1; GRANT CONNECT TO G3");
    Database->GetUsers()->RefreshNames();
    EXPECT_EQ(holder->Groups->GetNamesText(), "G2, G3");
    // G2 moves from index 1 to index 0 but stays the same object, so its unsaved grant survives
    // the refresh.
    EXPECT_EQ(holder->Groups->GetItem(0), chosen);
    EXPECT_TRUE(chosen->IsGrantChanged());
}

TEST_F(Security, AuthoritiesScriptOnlyWhatChanged) {
    const auto holder = Create<THolder>(Database.get());
    TMetaPermission* resource = holder->Authorities->GetItem(0);
    TMetaPermission* backup = holder->Authorities->GetItem(1);
    resource->SetGranted(true);
    EXPECT_EQ(holder->GetChangeScript(), "GRANT RESOURCE TO JOE;");
    holder->MarkApplied();

    // Switching on and off again ends at the baseline, so BACKUP adds nothing; RESOURCE was
    // applied as granted and now yields a REVOKE.
    backup->SetGranted(true);
    backup->SetGranted(false);
    resource->SetGranted(false);
    EXPECT_EQ(holder->GetChangeScript(), "REVOKE RESOURCE FROM JOE;");
}

} // namespace
} // namespace morvane
