/*
 * Checks that connection options survive storage and assignment, announce their changes, compare
 * servers and produce captions. DemoOptions gives most tests the same starting point, and Stored
 * turns options into a TStorageItem, so two sets of options can be compared through what they
 * store.
 */
#include "metadata/options/caption_builders.h"
#include "metadata/options/connection_options.h"

#include "support/test_support.h"

namespace morvane {
namespace {

TOwned<TConnectionOptions> DemoOptions() {
    auto options = Create<TConnectionOptions>();
    options->SetHost("srv");
    options->SetPort(2638);
    options->SetLogin("DBA");
    options->SetDatabase("demo");
    return options;
}

// Gathers the values of the item and, by recursion, of all its children. The bar after each value
// keeps two neighbours from forming a word that neither holds.
QString AllValues(const TStorageItem& item) {
    QString text;
    for (const TStorageItemProperty& property : item.Properties())
        text += property.Value + '|';
    for (const TStorageItem& child : item.Children())
        text += AllValues(child);
    return text;
}

TStorageItem Stored(const TConnectionOptions& options) {
    TStorageItem item;
    options.Store(item);
    return item;
}

TEST(ConnectionOptions, SurviveStorageAndAssignmentWithoutAPlainPassword) {
    const auto options = DemoOptions();
    options->SetPassword("secret1");
    TSSHConnectionOptions& ssh = options->SSHOptions();
    ssh.SetSecure(true);
    ssh.SetSSHPassword("secret2");
    ssh.SetSSHPrivateKeyPassphrase("secret3");
    ssh.SetRemoteHost("inner");
    ssh.SetRemotePort(99);
    ssh.SetAuthenticationType(sshAtKeyboardInteractive);
    options->HTTPTunnelOptions().HTTPProxyServerOptions().SetPassword("secret4");
    options->HTTPTunnelOptions().HTTPAuthOptions().SetPassword("secret5");
    const TStorageItem item = Stored(*options);
    // All five passwords contain "secret", so one search covers every level. They still have to be
    // readable on Restore, as the next check shows.
    EXPECT_FALSE(AllValues(item).contains("secret"));

    const auto restored = Create<TConnectionOptions>();
    restored->Restore(item);
    EXPECT_EQ(restored->Password(), "secret1");
    EXPECT_EQ(restored->SSHOptions().RemotePort(), 99);
    // Also requires that storing the same password twice gives the same text.
    EXPECT_TRUE(Stored(*restored) == item);

    const auto copy = Create<TConnectionOptions>();
    copy->Assign(*options);
    EXPECT_TRUE(Stored(*copy) == item);
}

TEST(ConnectionOptions, ReadTheOlderSSHKeys) {
    TStorageItem item;
    item.Properties().Add("use_ssh_key_based_auth", "true");
    item.Properties().Add("authentication_mode", "2");
    // In the older keys remote_host can hold the port: 5432 ends up in RemotePort. The SSH port
    // has no key here and falls back to 22.
    item.Properties().Add("remote_host", "5432");
    TSSHConnectionOptions ssh;
    ssh.Restore(item);
    EXPECT_EQ(ssh.AuthenticationType(), sshAtPublicKey);
    EXPECT_EQ(ssh.RemotePort(), 5432);
    EXPECT_EQ(ssh.SSHPort(), 22);
}

// Templates refuse keys that should hold numbers and don't; a host's name is no such key.
TEST(ConnectionOptions, ReadARemoteHostByNameFromATemplate) {
    TSSHConnectionOptions ssh;
    ssh.SetRemoteHost("inner.example");
    ssh.SetRemotePort(5432);
    TStorageItem item;
    ssh.Store(item);
    // Since a number under remote_host may be read as a port, Restore has to recognise
    // "inner.example" as a name without being refused.
    item.RefuseUnreadableNumbers();
    TSSHConnectionOptions restored;
    restored.Restore(item);
    EXPECT_EQ(restored.RemoteHost(), "inner.example");
    EXPECT_EQ(restored.RemotePort(), 5432);
}

TEST(ConnectionOptions, AnnounceEachChangeOnce) {
    const auto options = Create<TConnectionOptions>();
    QString events;
    options->OnChanging = [&] { events += '('; };
    options->OnChange = [&] { events += ')'; };
    // Assign changes several values but gives one pair of events. Setting the same host again
    // gives none, and the port of the nested proxy options gives the second pair, hence "()()".
    options->Assign(*DemoOptions());
    options->SetHost("srv");
    options->HTTPTunnelOptions().HTTPProxyServerOptions().SetPort(3128);
    EXPECT_EQ(events, "()()");
}

TEST(ConnectionOptions, TellServersApart) {
    const auto first = DemoOptions();
    const auto second = DemoOptions();
    // Hosts compare without regard to case; the differing login counts only when the second
    // argument is true.
    second->SetHost("SRV");
    second->SetLogin("other");
    EXPECT_TRUE(first->SameServer(*second, false));
    EXPECT_FALSE(first->SameServer(*second, true));
    second->SSHOptions().SetSSHHost("gate");
    EXPECT_TRUE(first->SameServer(*second, false));
    // The differing SSH host was ignored while SSH was off. With it on for both, "gate" sets the
    // servers apart.
    first->SSHOptions().SetSecure(true);
    second->SSHOptions().SetSecure(true);
    EXPECT_FALSE(first->SameServer(*second, false));
}

TEST(ConnectionOptions, AreWordedForPeople) {
    const auto options = DemoOptions();
    // Built once, before the options change; the later captions show the changes, so it reads the
    // options at each call.
    const TServerCaptionBuilder captions(*options);
    EXPECT_EQ(TDatabaseAliasBuilder(*options).BuildAlias(), "demo at srv:2638");
    options->SSHOptions().SetSecure(true);
    EXPECT_EQ(captions.GetCaption(true, true), "DBA@srv:2638 (SSH)");

    options->SSHOptions().SetSecure(false);
    options->HTTPTunnelOptions().SetTunneling(true);
    options->HTTPTunnelOptions().SetURL(NormalizeURL("  //gate/t.php "));
    EXPECT_EQ(options->GetSummary(), "srv/2638:DBA@demo via http://gate/t.php");
    // Of the tunnel's URL the caption shows just the host. The two blanks before (HTTP) are part
    // of the expected text.
    EXPECT_EQ(captions.GetCaption(false, false), "srv via gate  (HTTP)");
    EXPECT_EQ(ExtractURLHost("gate"), "gate");
}

} // namespace
} // namespace morvane
