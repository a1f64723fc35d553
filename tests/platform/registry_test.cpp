#include "platform/files/file.h"
#include "platform/system/registry.h"
#include "support/kill_support.h"
#include "support/test_support.h"

#include <ranges>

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

TEST(Registry, AFullDiskKeepsTheSavedSettings) {
    const TRegistryKey key("\\Software\\Test\\Full");
    key.WriteString("Value", "saved");
    SyncRegistry();
    const QByteArray saved = ReadWholeFile(RegistryFileName());
    {
        const TFileSizeLimit fullDisk(saved.size() + 1000);
        key.WriteString("Value", QString(10000, u'x'));
        EXPECT_THROW(SyncRegistry(), ERegistryError);
    }
    EXPECT_EQ(ReadWholeFile(RegistryFileName()), saved);
    EXPECT_EQ(key.ReadString("Value"), "saved");
    key.WriteString("Value", "later");
    SyncRegistry();
    EXPECT_EQ(key.ReadString("Value"), "later");
}

TEST(Registry, AKillWhileSavingLeavesTheOldOrTheNewSettings) {
    const auto version = [](int number) { return QString(40000 + number % 5 * 30000, QChar(u'a' + number % 5)); };
    const TRegistryKey key("\\Software\\Test\\Killed");
    key.WriteString("Kept", "from before");
    key.WriteString("Value", version(0));
    SyncRegistry();

    const TScratchFolder homes;
    int round = 0;
    QSet<QString> seen;
    const int saves = KillWhileSaving(
        30, std::chrono::milliseconds(200),
        [&](int number) {
            key.WriteString("Value", version(number + 1));
            SyncRegistry();
        },
        [&] {
            // A kill between the creation of the lock and the writing of its owner leaves an empty lock, which the
            // next save waits out for half a minute. A later run would find it old enough to take over at once.
            if (const QFileInfo lock(RegistryFileName() + ".lock"); lock.exists() && lock.size() == 0)
                QFile::remove(lock.filePath());
            // Read as the next start would: from a copy of the file under another home.
            const QString home = homes.Path(QString::number(++round));
            QDir(home).mkpath("morvane");
            ASSERT_TRUE(QFile::copy(RegistryFileName(), home + "/morvane/registry.ini"));
            const auto restore = qScopeGuard([old = qgetenv("XDG_CONFIG_HOME")] { qputenv("XDG_CONFIG_HOME", old); });
            qputenv("XDG_CONFIG_HOME", home.toUtf8());
            const QString value = key.ReadString("Value");
            EXPECT_EQ(key.ReadString("Kept"), "from before");
            EXPECT_TRUE(std::ranges::any_of(std::views::iota(0, 5), [&](int number) {
                return value == version(number);
            })) << value.size();
            seen += value.left(1);
        });
    EXPECT_GT(saves, 30);
    EXPECT_GT(seen.size(), 1);
    // The next run finds no lock or file in its way.
    key.WriteString("Value", "after");
    SyncRegistry();
}

} // namespace morvane
