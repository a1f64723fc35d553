/*
 * Checks how the SQL editor's queries are stored for each database alias: short texts in the
 * registry, long ones in files that the registry value refers to. SaveQueries takes the complete
 * list with the index of the active query, drops the names that are no longer in it, and returns a
 * message for a query that it could not write. The tests read back through ReadQuery and also look
 * at the raw registry value and the folder, to see which of the two places was used.
 */
#include "platform/files/file.h"
#include "platform/system/registry.h"
#include "support/settings_support.h"
#include "support/test_support.h"
#include "tools/sql/query_storage.h"

#include <QDir>

namespace morvane {
namespace {

// Marks a registry value as a reference; the path of the file follows it.
const QString kFilePrefix = "$$$FILE$$$=";

class QueryStorage : public testing::Test {
protected:
    // Reads the registry value itself, so a test sees the reference to a file where ReadQuery
    // would give the text in it.
    static QString Stored(const TSQLEditorQueryStorage& storage, const QString& name) {
        return TRegistryKey(storage.Key()).SubKey("Queries").ReadString(name);
    }

    static QStringList FilesOf(const TSQLEditorQueryStorage& storage) {
        return QDir(storage.Folder()).entryList(QDir::Files);
    }

    void SetUp() override {
        // The data folder outlives a test, unlike the registry.
        for (const QString alias : {"Shop", "a.b", "a b"}) {
            const QString folder = TSQLEditorQueryStorage(alias).Folder();
            // Both removals are needed, because the path can also be a plain file: the test of
            // failing writes leaves one there.
            QFile::remove(folder);
            QDir(folder).removeRecursively();
        }
    }

    TOwned<TTestModule> module_ = CreateFreshTestModule();
    TScratchFolder folder_;
};

TEST_F(QueryStorage, KeepsTextsUpTo2048BytesInTheRegistryAndLongerOnesInFilesOfTheirOwn) {
    // The limit counts bytes of UTF-8, not characters. Each "é" takes two, so 1024 of them make
    // exactly 2048 and still fit, while one more "a" makes 2049.
    const QString fits = QString(1024, u'é');
    const QString tooLong = fits + u'a';
    const TSQLEditorQueryStorage storage("Shop");
    EXPECT_TRUE(storage.SaveQueries({{"Query 1", fits}, {"Query 2", tooLong}}, 1).isEmpty());

    EXPECT_EQ(storage.Key(), "\\Software\\Brenlow Group\\Morvane\\ASA\\Windows\\Children\\Shop\\Tools\\SQLEditor");
    // The text has 1024 characters but the stored value 2048, one for each byte of its UTF-8 form.
    EXPECT_EQ(Stored(storage, "Query 1").size(), 2048);
    // Files are numbered from 0 regardless of the query's name, so "Query 2" ends up in
    // Query0.sql.
    EXPECT_EQ(Stored(storage, "Query 2"), kFilePrefix + storage.Folder() + "/Query0.sql");
    EXPECT_EQ(ReadWholeFile(storage.Folder() + "/Query0.sql"), tooLong.toUtf8());

    const TSQLEditorQueryStorage again("Shop");
    EXPECT_EQ(again.QueryNames(), QStringList({"Query 1", "Query 2"}));
    EXPECT_EQ(again.ReadQuery("Query 1"), fits);
    EXPECT_EQ(again.ReadQuery("Query 2"), tooLong);
    EXPECT_EQ(again.ActiveQuery(), 1);
}

TEST_F(QueryStorage, KeepsAliasesApartThatMakeTheSameFileName) {
    const TSQLEditorQueryStorage dotted("a.b");
    const TSQLEditorQueryStorage spaced("a b");
    EXPECT_NE(dotted.Folder(), spaced.Folder());
    const QString longText = QString(3000, u'x');
    dotted.SaveQueries({{"Query 1", "SELECT 1" + longText}}, 0);
    spaced.SaveQueries({{"Query 1", "SELECT 2" + longText}}, 0);
    // Saving again replaces the file written just before, and must not touch the one of the other
    // alias.
    spaced.SaveQueries({{"Query 1", "SELECT 2" + longText}}, 0);

    EXPECT_EQ(dotted.ReadQuery("Query 1"), "SELECT 1" + longText);
    EXPECT_EQ(spaced.ReadQuery("Query 1"), "SELECT 2" + longText);
    EXPECT_EQ(FilesOf(dotted), QStringList({"Query0.sql"}));
}

TEST_F(QueryStorage, StoresATextThatLooksLikeAFileReferenceInAFile) {
    const QString victim = folder_.Write("victim.sql", "keep me");
    // Short enough for the registry, but stored there as it is, it would be read as a reference to
    // the other file. It therefore gets a file of its own, and the second save has to change that
    // one and leave the file it mentions alone.
    const QString text = kFilePrefix + victim;
    const TSQLEditorQueryStorage storage("Shop");
    storage.SaveQueries({{"Query 1", text}}, 0);
    storage.SaveQueries({{"Query 1", text + " changed"}}, 0);

    EXPECT_EQ(storage.ReadQuery("Query 1"), text + " changed");
    EXPECT_EQ(folder_.Read("victim.sql"), "keep me");
    EXPECT_TRUE(Stored(storage, "Query 1").startsWith(kFilePrefix + storage.Folder()));
}

TEST_F(QueryStorage, DropsOnlyTheQueriesThatAreGoneAndKeepsWhatCouldNotBeWritten) {
    const QString longText = QString(3000, u'y');
    const TSQLEditorQueryStorage storage("Shop");
    storage.SaveQueries({{"Query 1", "SELECT 1"}, {"Query 2", longText}, {"Query 3", longText}}, 0);
    ASSERT_EQ(FilesOf(storage).size(), 2);

    // "Query 2" is gone and "Query 3" has become short, so neither file is needed any more and
    // both have to disappear.
    storage.SaveQueries({{"Query 1", "SELECT 1"}, {"Query 3", "SELECT 3"}}, 0);
    EXPECT_EQ(storage.QueryNames(), QStringList({"Query 1", "Query 3"}));
    // The rmdir below depends on this too, as it removes only an empty folder.
    EXPECT_TRUE(FilesOf(storage).isEmpty());

    // A file where the folder should be makes every query file fail to be written.
    ASSERT_TRUE(QDir().rmdir(storage.Folder()));
    ReplaceFile(storage.Folder(), "in the way");
    const QStringList failures = storage.SaveQueries({{"Query 1", longText}, {"Query 3", "SELECT 33"}}, 1);
    EXPECT_EQ(failures, QStringList({"Can't save query \"Query 1\": query is too large."}));
    // A query that fails to be written keeps its earlier text, and the failure does not stop the
    // next one from being saved.
    EXPECT_EQ(storage.ReadQuery("Query 1"), "SELECT 1");
    EXPECT_EQ(storage.ReadQuery("Query 3"), "SELECT 33");
}

TEST_F(QueryStorage, ReadsOlderDataAsItWasWrittenAndWritesItBackInUTF8) {
    const TSQLEditorQueryStorage storage("Shop");
    // Written past SaveQueries, so the key lacks the QueriesStoredAsUTF8 mark and the text has to
    // be read without decoding. After the save below the mark is set, and the "ü" must come back
    // the same from its UTF-8 form.
    TRegistryKey(storage.Key()).SubKey("Queries").WriteString("Old", "SELECT 'Zürich'");
    EXPECT_EQ(storage.ReadQuery("Old"), "SELECT 'Zürich'");

    storage.SaveQueries({{"Old", storage.ReadQuery("Old")}}, 0);
    EXPECT_TRUE(TRegistryKey(storage.Key()).ReadBool("QueriesStoredAsUTF8"));
    EXPECT_EQ(storage.ReadQuery("Old"), "SELECT 'Zürich'");
}

} // namespace
} // namespace morvane
