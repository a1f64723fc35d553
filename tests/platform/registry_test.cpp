#include "platform/system/registry.h"
#include "support/test_support.h"

namespace morvane {

TEST(Registry, KeepsNamesTypesAndOrderInAPrivateFile) {
    const TRegistryKey key("\\Software\\Test\\a/b Ж");
    key.WriteString("Zeta", QString("007,\"x\"\r\n@😀") + QChar(0));
    key.WriteInteger("alpha/1", -1);
    key.WriteFloat("", 0.1);
    key.WriteString("ZETA", key.ReadString("zeta") + " ");
    key.SubKey("b").Create();
    key.SubKey("A\\deep").Create();
    SyncRegistry();
    EXPECT_FALSE(QFile::permissions(RegistryFileName()) & (QFile::ReadGroup | QFile::ReadOther));

    // A copy under another home is read from the disk, as the next start would read it.
    const TScratchFolder home;
    QDir(home.Path()).mkdir("morvane");
    QFile::copy(RegistryFileName(), home.Path("morvane/registry.ini"));
    const auto restore = qScopeGuard([old = qgetenv("XDG_CONFIG_HOME")] { qputenv("XDG_CONFIG_HOME", old); });
    qputenv("XDG_CONFIG_HOME", home.Path().toUtf8());

    const TRegistryKey same("software\\TEST\\A/B ж");
    EXPECT_EQ(same.ValueNames(), (QStringList{"Zeta", "alpha/1", ""}));
    EXPECT_EQ(same.KeyNames(), (QStringList{"A", "b"}));
    EXPECT_EQ(same.ReadString("zeta"), QString("007,\"x\"\r\n@😀") + QChar(0) + " ");
    EXPECT_EQ(same.ReadInteger("ALPHA/1"), -1);
    EXPECT_EQ(same.ReadString("alpha/1", "not a text"), "not a text");
    EXPECT_EQ(same.ReadFloat(""), 0.1);
    same.SubKey("a").Delete();
    EXPECT_FALSE(same.SubKey("a\\deep").Exists());
    EXPECT_TRUE(same.SubKey("B").Exists());
}

} // namespace morvane
