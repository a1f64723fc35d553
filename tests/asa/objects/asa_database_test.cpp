/*
 * Tests the database object and what hangs below it, such as options, messages, variables, users
 * and grants, against a built-in server. Most tests change an object, run or apply the resulting
 * SQL, and read the state back from the server. Reconnecting in between makes sure that the check
 * does not rest on what the objects still held in memory.
 */
#include "support/asa_database.h"

#include "metadata/connection/connection_manager.h"
#include "metadata/host/host.h"
#include "metadata/host/query_manager.h"

namespace morvane {
namespace {

using testing::HasSubstr;

class TOldServerConnection : public TASAConnection {
public:
    MORVANE_CLASS(TOldServerConnection, TASAConnection)

    using TASAConnection::TASAConnection;

protected:
    // Reports 9.0.2 whatever server is behind the connection, so the refusal can be tested without
    // an old one.
    TNvVersion GetServerVersion() override { return TNvVersion(MakeVersionNumber(9, 0, 2, 0), "9.0.2"); }
};

// Names the connection class, so that a database created by this manager connects through the one
// that claims to be old.
class TOldServerDialect : public TASAClassManager {
protected:
    const TClass* GetConnectionClass() const override { return TOldServerConnection::StaticClass(); }
};

TEST(ASADatabase, RefusesAnOldServerAndStaysDisconnected) {
    const TScratchFolder folder;
    const auto manager = Create<TOldServerDialect>();
    const auto database = manager->CreateDatabase();
    UseBuiltinDatabase(database->GetConnectionOptions(), folder.Path("t.db"));
    EXPECT_THAT(ErrorOf([&] { database->Connect(); }), HasSubstr("9.0.2"));
    EXPECT_FALSE(database->IsConnected());
}

TEST(ASADatabase, LoadsEveryListWithoutAFailingQuery) {
    const TASATestDatabase db("CREATE TABLE T (A INT)\nGO\nCREATE VIEW V AS SELECT A FROM T");
    QStringList failures;
    db.Manager().GetQueryManager().OnQueryError = [&](const QString& message) {
        failures << message;
        return true;
    };
    // System objects are included so that the queries for them run as well; finding SYS.SYSTAB
    // below proves that they were loaded.
    db.Database().SetShowSystemObjects(true);
    db.Database().Refresh(rfDetails | rfChildren | rfGrandChildren | rfGreatGrandChildren);
    EXPECT_THAT(failures, testing::IsEmpty());
    // Filling the lists must not count as an edit by the user.
    EXPECT_FALSE(db.Database().IsModified());
    EXPECT_TRUE(db.Table("SYS.SYSTAB"));
    EXPECT_GT(db.Database().GetVariables()->GetCount(), 0);
}

TEST(ASADatabase, WritesTheEncryptionThatWasChosen) {
    TASADatabaseOptions options;
    // Collapses the white space, so the checks do not depend on the line breaks of the statement.
    const auto statement = [&] { return options.GetCreateStatement("C:\\new.db").simplified().toStdString(); };
    EXPECT_THAT(statement(), testing::StartsWith("CREATE DATABASE 'C:\\\\new.db'"));
    options.EncryptionScope = TASAEncryptionScope::Database;
    options.EncryptionType = TASAEncryptionType::Simple;
    EXPECT_THAT(statement(), HasSubstr("ENCRYPTED ALGORITHM 'SIMPLE'"));
    // Strong encryption has no key yet at this point, and the statement must be refused rather
    // than written without one.
    options.EncryptionType = TASAEncryptionType::Strong;
    EXPECT_THROW(statement(), EError);
    options.EncryptionKey = "it's";
    options.EncryptionScope = TASAEncryptionScope::Tables;
    options.EncryptionAlgorithm = TASAEncryptionAlgorithm::AESFips;
    // The key it's comes out as 'it''s', with its quote doubled.
    EXPECT_THAT(statement(), HasSubstr("ENCRYPTED TABLE KEY 'it''s' ALGORITHM 'AES_FIPS'"));
}

TEST(ASADatabase, StoresAMessage) {
    const TASATestDatabase db;
    const auto message = Create<TASAMessage>(db.Database().GetDefaultNameSpace());
    message->SetName("20001");
    // The quote and the backslash before an n must come back exactly as typed, not as the end of
    // the text or as a line break.
    message->SetMessageText("it's C:\\new");
    db.Run(message->GetCreateScript());
    const QString select = "SELECT description FROM SYS.SYSUSERMESSAGE";
    EXPECT_EQ(db.Rows(select), QStringList{message->GetMessageText()});
    db.Run(message->GetDropStatement(false));
    EXPECT_THAT(db.Rows(select), testing::IsEmpty());
}

TEST(ASADatabase, ClosesItsSecondaryConnectionsWithTheMainOne) {
    const TASATestDatabase db("CREATE TABLE T (A INT)");
    db.Connection().BeforeDisconnectSQL = "INSERT INTO T VALUES (1)";
    TLogicalConnection& secondary = db.Database().GetHost()->GetConnectionManager().NewConnection();
    secondary.Connect();
    db.Reconnect();
    EXPECT_FALSE(secondary.IsConnected());
    // Two rows mean that the closing script ran twice, for the secondary connection as well as for
    // the main one.
    EXPECT_EQ(db.Rows("SELECT A FROM T").size(), 2);
}

TEST(ASADatabase, ListsAndSetsTheOptionsOfPublicOnly) {
    const TASATestDatabase db("GRANT CONNECT TO ann\nGO\nSET OPTION ann.date_format = 'DD'");
    // Refreshes the list on each call, so the result shows what the server holds now.
    const auto option = [&] {
        db.Database().GetVariables()->Refresh(rfDetails);
        return db.Database().GetVariables()->FindObject("date_format");
    };
    // The user's own setting 'DD' must not hide the public value.
    EXPECT_EQ(option()->GetValueText(), "YYYY-MM-DD");
    option()->SetValue("it's C:\\new");
    // Looks the option up without the helper, because a refresh at this point could discard the
    // value that is still to be applied.
    db.Database().GetVariables()->FindObject("date_format")->ApplyChanges();
    db.Reconnect();
    EXPECT_EQ(option()->GetValueText(), "it's C:\\new");
}

class ASASecurity : public testing::Test {
protected:
    // Reloads the users and finds ann again on each call; the tests call it anew after a reconnect
    // instead of keeping the old reference.
    TASAUser& Ann() {
        db_.Database().GetUsers()->Refresh(rfDetails);
        return *As<TASAUser>(db_.Database().GetUsers()->FindObject("ann"));
    }

    TASATestDatabase db_{"CREATE TABLE T (A INT)\nGO\nGRANT CONNECT TO ann IDENTIFIED BY x\nGO\n"
                         "GRANT CONNECT TO staff\nGO\nGRANT GROUP TO staff"};
};

TEST_F(ASASecurity, PrivilegesAreGrantedWeakenedAndRevoked) {
    // The order matters, since each round starts from the state the last one left: grant with the
    // grant option, weaken to a plain grant, then revoke.
    for (const TPrivilegeState state : {gsGrantOption, gsGranted, gsNotGranted}) {
        TMetaUser& ann = Ann();
        TMetaGrants& grants = *db_.Table("T")->GetGrantsByObject();
        // Only the first round has to create the grant. The later ones must find the existing one,
        // or they would not test a change.
        TMetaGrant* grant = state == gsGrantOption ? grants.AddGrant(&ann, db_.Table("T")) : grants.FindByGrantee(&ann);
        ASSERT_TRUE(grant);
        grant->SetPrivilegeState(pvSelect, state);
        db_.Run(grant->GetChangeScript());
        db_.Reconnect();
        const TMetaGrant* loaded = Ann().GetGrantsByUser()->FindByObject(db_.Table("T"));
        // After the revoke the grant may be missing from the reloaded list, which counts as not
        // granted.
        EXPECT_EQ(loaded ? loaded->GetPrivilegeState(pvSelect) : gsNotGranted, state);
    }
}

TEST_F(ASASecurity, AuthoritiesAndMembershipsAreSwitched) {
    // Granting comes first, so that the second round has something to revoke.
    for (const bool granted : {true, false}) {
        const auto switches = [&](TASAUser& user) {
            user.RefreshWithDefaultFlags();
            user.GetAuthorities()->Refresh(rfDetails);
            user.GetMemberships()->Refresh(rfDetails);
            return std::pair(user.GetAuthorities()->FindObject("DBA"), user.GetMemberships()->FindObject("staff"));
        };
        TASAUser& ann = Ann();
        const auto [authority, membership] = switches(ann);
        ASSERT_TRUE(authority && membership);
        authority->SetGranted(granted);
        membership->SetGranted(granted);
        // Applying the user alone has to write the changes of both the authority and the
        // membership.
        ann.ApplyChanges();
        db_.Reconnect();
        const auto loaded = switches(Ann());
        EXPECT_EQ(loaded.first->IsGranted(), granted);
        EXPECT_EQ(loaded.second->IsGranted(), granted);
    }
}

TEST_F(ASASecurity, AChangedPasswordLetsTheUserIn) {
    TASAUser& ann = Ann();
    // Space, quote and backslash would each show a quoting mistake. Logging in as ann with the
    // same text proves that the server stored it unchanged.
    ann.GetPassword()->SetPassword("a b'c\\n");
    ann.ApplyChanges();
    db_.Database().SetLogin("ann");
    db_.Database().SetPassword("a b'c\\n");
    db_.Reconnect();
    EXPECT_TRUE(db_.Database().IsConnected());
}

} // namespace
} // namespace morvane
