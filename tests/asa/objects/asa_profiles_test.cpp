/*
 * Checks how connection profiles are stored and read back, both in the registry and as a tree of
 * storage items. A test writes with one TMetaStorage and reads with another, so the data can only
 * come from what was stored. Add() and ExpectAsAdded() belong together: the second expects the
 * literal values that the first sets, so they have to change together. The tests share one
 * registry key, hence they must not run at the same time.
 */
#include "core/storage/storage_item.h"
#include "metadata/database/saved_query.h"
#include "metadata/profiles/profile_storage.h"
#include "metadata/profiles/stored_queries.h"
#include "platform/system/registry.h"
#include "support/asa_database.h"

namespace morvane {
namespace {

class Profiles : public testing::Test {
protected:
    // Clears the key before a test and not after it, so leftovers of a broken run do no harm. What
    // the last test stored stays in the registry.
    Profiles() { TRegistryKey(kKey).Delete(); }

    // Each call gives a separate storage over the same key, and nothing is loaded until the test
    // asks for it.
    static TOwned<TMetaStorage> NewStorage() {
        auto storage = Create<TMetaStorage>();
        storage->SetRegistryKey(kKey);
        return storage;
    }

    // Builds a profile whose database follows from its alias: "one" gives one.db. Both passwords
    // contain the word secret, which the tests search for in the stored text. The returned
    // reference lets a test change the profile further.
    static TDBAProfile& Add(TMetaStorage& storage, const QString& alias) {
        TDBAProfile& profile = *storage.AddProfile();
        profile.SetHostName("srv");
        profile.SetDatabaseName(alias + ".db");
        profile.SetAlias(alias);
        profile.SetPassword("top secret");
        profile.SetSSHPassword("ssh secret");
        // The name holds a backslash, which separates keys in a registry path, so it cannot serve
        // as a key name as it is. The query has a CR LF line break that must survive unchanged.
        AddSavedQuery(*profile.GetQueries(), "a\\b", "SELECT 1\r\nFROM dummy");
        return profile;
    }

    // Leaves out the alias and the database name, so it also suits a profile whose alias was
    // taken. An ASSERT in here ends only this method; the calling test goes on.
    static void ExpectAsAdded(const TDBAProfile* profile) {
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->HostName(), "srv");
        EXPECT_EQ(profile->Password(), "top secret");
        EXPECT_EQ(profile->SSHPassword(), "ssh secret");
        ASSERT_EQ(profile->GetQueries()->GetCount(), 1);
        EXPECT_EQ(profile->GetQueries()->GetItem(0)->GetName(), "a\\b");
        EXPECT_EQ(profile->GetQueries()->GetItem(0)->GetSQL(), "SELECT 1\r\nFROM dummy");
    }

    // Joins the values of a key and, by recursion, of all keys below it. Key and value names are
    // not included, so a search in the result concerns stored data only.
    static QString StoredText(const QString& path) {
        const TRegistryKey key(path);
        QString text;
        for (const QString& name : key.ValueNames())
            text += key.ReadString(name);
        for (const QString& name : key.KeyNames())
            text += StoredText(path + '\\' + name);
        return text;
    }

    // Every key of a stored tree in the order written, which is the form that profiles keep on disk.
    static QString TreeText(const TStorageItem& item, const QString& indent = {}) {
        // An item's own value follows its name after " = ", while properties go below it as "name:
        // value", two spaces deeper. Properties come before children. A line break inside a value
        // is printed as it is, so a query can take two lines.
        QString text = indent + item.Name() + (item.HasValue() ? " = " + item.Value() : QString()) + '\n';
        for (const TStorageItemProperty& property : item.Properties())
            text += indent + "  " + property.Name + ": " + property.Value + '\n';
        for (const TStorageItem& child : item.Children())
            text += TreeText(child, indent + "  ");
        return text;
    }

    static inline const QString kKey = "Software\\Morvane\\ProfileTest";
    // No test calls the manager directly; it is created before the constructor's body runs and
    // lives as long as the test.
    TOwned<TASAClassManager> manager_ = Create<TASAClassManager>();
};

// The inner block destroys the first storage before the second one reads, as a restart would.
TEST_F(Profiles, SurviveARestartWithoutAPlainPassword) {
    {
        const auto storage = NewStorage();
        Add(*storage, "one");
        storage->LastUsedProfiles().Add(Add(*storage, "two"));
        storage->StoreProfiles();
    }
    // Shows that the profiles were really written. Without it, finding no "secret" would also be
    // true of an empty key.
    EXPECT_TRUE(StoredText(kKey).contains("two.db"));
    EXPECT_FALSE(StoredText(kKey).contains("secret"));
    const auto storage = NewStorage();
    storage->LoadProfiles();
    // The alias was stored as "one", so the lookup has to ignore case.
    ExpectAsAdded(storage->Profiles()->FindByAlias("ONE"));
    ASSERT_EQ(storage->LastUsedProfiles().GetCount(), 1);
    EXPECT_EQ(storage->LastUsedProfiles().GetItem(0)->Alias(), "two");
}

// Differs from the test above in writing with Save() where that one calls StoreProfiles().
// LoadProfiles() has to read both results.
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
    // The rival stays alive and holds the alias "one" during the load, so the clash is with a
    // profile of another storage and not within the loaded ones.
    Add(*rival, "one").SetDatabaseName("rival.db");
    const auto storage = NewStorage();
    // The error must name the alias in question, yet it must not cut the load short: both profiles
    // are expected afterwards.
    EXPECT_THAT(ErrorOf([&] { storage->LoadProfiles(); }), testing::HasSubstr("one"));
    ASSERT_EQ(storage->Profiles()->GetCount(), 2);
    // Found by position, because its own alias was the one already in use.
    ExpectAsAdded(storage->Profiles()->GetItem(0));
    ExpectAsAdded(storage->Profiles()->FindByAlias("two"));
}

TEST_F(Profiles, KeepTheirKeysAndTheNumberedNamesOfTheirChildren) {
    // This test works on a tree in memory and leaves the registry out of it.
    TStorageItem root("root");
    {
        const auto storage = NewStorage();
        TDBAProfile& one = Add(*storage, "one");
        one.SetAutoConnect(true);
        AddSavedQuery(*one.GetQueries(), "second", "SELECT 2");
        storage->LastUsedProfiles().Add(one);
        TDBAProfileRecent* recent = storage->ServerRecents()->Add();
        recent->ObjectName = "t";
        recent->RootObjectName = "dba";
        recent->ObjectKey = "k";
        storage->Store(root);
    }
    // The whole tree is compared as text, so names, order and default values are all fixed.
    // Numbers start at 001 and are followed by a cleaned name: the query a\b is kept under
    // query_001_a_b, with its real name in a property. No test adds a server; it appears because
    // the profile has the host srv. The password lines are literal too, so equal input must give
    // equal stored text.
    const QString stored = TreeText(root);
    EXPECT_EQ(stored, "root\n"
                      "  server_recents\n"
                      "    recent_001\n"
                      "      object_name: t\n"
                      "      root_object_name: dba\n"
                      "      object_key: k\n"
                      "  servers\n"
                      "    server_001_srv\n"
                      "      alias: srv\n"
                      "      name: srv\n"
                      "      server_font_color: 536870911\n"
                      "      profiles\n"
                      "        profile_001_one\n"
                      "          alias: one\n"
                      "          auto_connect: true\n"
                      "          show_system_objects: false\n"
                      "          retrieve_only_owned_objects: false\n"
                      "          use_upper_case: false\n"
                      "          use_lower_case: false\n"
                      "          keep_connection_alive: true\n"
                      "          use_partial_refresh: false\n"
                      "          login_prompt: false\n"
                      "          connection_options\n"
                      "            host: srv\n"
                      "            port: 2638\n"
                      "            login: DAV\n"
                      "            password: +C4J>BD_.2@_+@~~\n"
                      "            database: one.db\n"
                      "            client_encoding: \n"
                      "            is_windows_auth: false\n"
                      "            engine_name: \n"
                      "            auto_stop_database: false\n"
                      "            auto_start_database: false\n"
                      "            ssh_secure\n"
                      "              secure: false\n"
                      "              port: 22\n"
                      "              password: *2DR>BD_.2@_+@~~\n"
                      "              authentication_mode: 0\n"
                      "            http_tunnel\n"
                      "              tunneling: false\n"
                      "              url: \n"
                      "              http_proxy_server\n"
                      "                use_proxy: false\n"
                      "                port: 8080\n"
                      "              http_authentication\n"
                      "          queries\n"
                      "            query_001_a_b\n"
                      "              name: a\\b\n"
                      "              sql = SELECT 1\r\nFROM dummy\n"
                      "            query_002_second\n"
                      "              name: second\n"
                      "              sql = SELECT 2\n"
                      "  LastUsedProfiles\n"
                      "    Item_0: one\n");

    // What is restored is stored again as it was read.
    const auto restored = NewStorage();
    restored->Restore(root);
    const TDBAProfile* one = restored->Profiles()->FindByAlias("one");
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->AutoConnect());
    TStorageItem again("root");
    restored->Store(again);
    // The second tree has to equal the first to the letter, so nothing may be lost, added or
    // renumbered on the way through Restore(). The conversion to std::string makes a failure
    // readable.
    EXPECT_EQ(TreeText(again).toStdString(), stored.toStdString());
}

} // namespace
} // namespace morvane
