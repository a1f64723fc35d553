#include "metadata/database/saved_query.h"
#include "metadata/profiles/profile_storage.h"
#include "metadata/profiles/stored_queries.h"
#include "platform/system/registry.h"
#include "support/asa_database.h"

namespace morvane {
namespace {

class Profiles : public testing::Test {
protected:
    Profiles() { TRegistryKey(kKey).Delete(); }

    static TOwned<TMetaStorage> NewStorage() {
        auto storage = Create<TMetaStorage>();
        storage->SetRegistryKey(kKey);
        return storage;
    }

    static TDBAProfile& Add(TMetaStorage& storage, const QString& alias) {
        TDBAProfile& profile = *storage.AddProfile();
        profile.SetHostName("srv");
        profile.SetDatabaseName(alias + ".db");
        profile.SetAlias(alias);
        profile.SetPassword("top secret");
        profile.SetSSHPassword("ssh secret");
        AddSavedQuery(*profile.GetQueries(), "a\\b", "SELECT 1\r\nFROM dummy");
        return profile;
    }

    static void ExpectAsAdded(const TDBAProfile* profile) {
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->HostName(), "srv");
        EXPECT_EQ(profile->Password(), "top secret");
        EXPECT_EQ(profile->SSHPassword(), "ssh secret");
        ASSERT_EQ(profile->GetQueries()->GetCount(), 1);
        EXPECT_EQ(profile->GetQueries()->GetItem(0)->GetName(), "a\\b");
        EXPECT_EQ(profile->GetQueries()->GetItem(0)->GetSQL(), "SELECT 1\r\nFROM dummy");
    }

    static QString StoredText(const QString& path) {
        const TRegistryKey key(path);
        QString text;
        for (const QString& name : key.ValueNames())
            text += key.ReadString(name);
        for (const QString& name : key.KeyNames())
            text += StoredText(path + '\\' + name);
        return text;
    }

    static inline const QString kKey = "Software\\Morvane\\ProfileTest";
    TOwned<TASAClassManager> manager_ = Create<TASAClassManager>();
};

TEST_F(Profiles, SurviveARestartWithoutAPlainPassword) {
    {
        const auto storage = NewStorage();
        Add(*storage, "one");
        storage->LastUsedProfiles().Add(Add(*storage, "two"));
        storage->StoreProfiles();
    }
    EXPECT_TRUE(StoredText(kKey).contains("two.db"));
    EXPECT_FALSE(StoredText(kKey).contains("secret"));
    const auto storage = NewStorage();
    storage->LoadProfiles();
    ExpectAsAdded(storage->Profiles()->FindByAlias("ONE"));
    ASSERT_EQ(storage->LastUsedProfiles().GetCount(), 1);
    EXPECT_EQ(storage->LastUsedProfiles().GetItem(0)->Alias(), "two");
}

TEST_F(Profiles, AreReadFromTheOlderForm) {
    {
        const auto storage = NewStorage();
        Add(*storage, "one");
        storage->Save();
    }
    EXPECT_FALSE(StoredText(kKey).contains("secret"));
    const auto storage = NewStorage();
    storage->LoadProfiles();
    ExpectAsAdded(storage->Profiles()->FindByAlias("one"));
}

TEST_F(Profiles, AreAllLoadedAlthoughAnAliasIsTaken) {
    {
        const auto storage = NewStorage();
        Add(*storage, "one");
        Add(*storage, "two");
        storage->StoreProfiles();
    }
    const auto rival = NewStorage();
    Add(*rival, "one").SetDatabaseName("rival.db");
    const auto storage = NewStorage();
    EXPECT_THAT(ErrorOf([&] { storage->LoadProfiles(); }), testing::HasSubstr("one"));
    ASSERT_EQ(storage->Profiles()->GetCount(), 2);
    ExpectAsAdded(storage->Profiles()->GetItem(0));
    ExpectAsAdded(storage->Profiles()->FindByAlias("two"));
}

} // namespace
} // namespace morvane
