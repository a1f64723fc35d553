/*
 * Checks how files are written, replaced, synced and packed into zip archives. An output file
 * either writes in place or puts a new file over the old one when it is closed, and an error must
 * reach the caller even when it shows up later than the write that caused it. The tests bring
 * failures about through the system itself, with /dev/full, a limit on file size and a pipe that
 * cannot be synced. Larger archives are read back both by TZipReader and by Python.
 */
#include "platform/files/early_sync.h"
#include "platform/files/file.h"
#include "platform/files/zip.h"
#include "platform/system/shell.h"
#include "support/test_support.h"

#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace morvane {
namespace {

using testing::HasSubstr;

TEST(OutputFile, AFullDiskRaisesWithItsReason) {
    TOutputFile file("/dev/full");
    // The single byte stays in the buffer, so this call succeeds and the failure comes only with
    // Close.
    file.Write("x");
    EXPECT_EQ(ErrorOf([&] { file.Close(); }), "Cannot write file \"/dev/full\". No space left on device");
    EXPECT_THAT(ErrorOf([] {
                    TZipWriter zip("/dev/full");
                    zip.Add("a", "content");
                    zip.Close();
                }),
                HasSubstr("No space left"));
}

TEST(OutputFile, ReplacesOnlyOnClose) {
    const TScratchFolder folder;
    const QString path = folder.Write("template", "old");
    // The temporary object dies at the end of this statement without a Close, which abandons the
    // replacement.
    TOutputFile(path, TWriteMode::Replace).Write("abandoned");
    EXPECT_EQ(folder.Read("template"), "old");
    // Hidden files are listed too, so a temporary file left behind would show.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"template"});

    ReplaceFile(path, "new", TFileAccess::Private);
    EXPECT_EQ(folder.Read("template"), "new");
    EXPECT_FALSE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther));
}

/// Some megabytes in pieces of many sizes, a few larger than the file's buffer, so that they cross its every edge.
QByteArray Pieces(std::vector<QByteArray>& pieces) {
    // The seed is fixed, so every run gets the same pieces.
    std::mt19937 random(7);
    QByteArray whole;
    for (int i = 0; whole.size() < (3 << 20); ++i) {
        // Every ninth piece may take up to 399,999 bytes, the others fewer than 3,000, and a size
        // of 0 can occur. The letter changes from piece to piece, so a piece lost or written out
        // of order shows in the comparison.
        const qsizetype size = i % 9 == 0 ? qsizetype(random() % 400'000) : qsizetype(random() % 3000);
        pieces.push_back(QByteArray(size, char('a' + i % 26)));
        whole += pieces.back();
    }
    return whole;
}

TEST(OutputFile, AFileWrittenWholeHoldsEveryByteInOrder) {
    const TScratchFolder folder;
    std::vector<QByteArray> pieces;
    QByteArray whole = Pieces(pieces);
    for (const TWriteMode mode : {TWriteMode::Create, TWriteMode::Replace}) {
        const QString path = folder.Write("out", "old");
        TOutputFile file(path, mode);
        for (const QByteArray& piece : pieces)
            file.Write(piece);
        // The size includes what is still in the buffer.
        EXPECT_EQ(file.size(), whole.size());
        // A writer that seeks back to fill in a header, as a zip writer does.
        file.seek(10);
        file.Write("HEADER");
        // Without this seek "end" would land at offset 16, right behind the header, and overwrite
        // data there.
        file.seek(whole.size());
        file.Write("end");
        file.Close();
        EXPECT_TRUE(folder.Read("out") == QByteArray(whole).replace(10, 6, "HEADER") + "end");
    }

    // A caller that unwinds leaves a created file with what it wrote, and the old file in place of a replacement.
    for (const TWriteMode mode : {TWriteMode::Create, TWriteMode::Replace}) {
        const QString path = folder.Write("out", "old");
        {
            TOutputFile file(path, mode);
            for (const QByteArray& piece : pieces)
                file.Write(piece);
        }
        EXPECT_TRUE(folder.Read("out") == (mode == TWriteMode::Create ? whole : "old"));
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out"});
    }
}

// The system reports a write-back that failed only once, so a sync that fails while the file grows must fail its
// close, whatever the sync at the end says.
TEST(EarlySync, SyncsEachStepAndKeepsTheErrorOfASyncThatFailed) {
    const TScratchFolder folder;
    const int descriptor = ::open(QFile::encodeName(folder.Write("out", "rows")), O_WRONLY | O_CLOEXEC);
    TEarlySync synced(descriptor);
    // The object is only told how much was written: the file itself holds four bytes. Finish can
    // be called again and gives the same answer.
    synced.Written(64 << 20);
    EXPECT_EQ(synced.Finish(), 0);
    EXPECT_EQ(synced.Finish(), 0);
    ::close(descriptor);

    // A pipe takes writes but cannot be synced; the system answers EINVAL, which serves here as
    // the sync that fails.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    TEarlySync refused(ends[1]);
    refused.Written(1 << 20);
    refused.Written(40 << 20);
    EXPECT_EQ(refused.Finish(), EINVAL);
    ::close(ends[0]);
    ::close(ends[1]);

    // The descriptor is closed by now, so any sync on it would fail. A result of 0 shows that one
    // megabyte is too little to start one.
    TEarlySync unused(ends[1]);
    unused.Written(1 << 20);
    EXPECT_EQ(unused.Finish(), 0);
}

TEST(OutputFile, AWriteThatFailsBehindTheCallerFailsItsFile) {
    const TScratchFolder folder;
    std::vector<QByteArray> pieces;
    Pieces(pieces);
    for (const TWriteMode mode : {TWriteMode::Create, TWriteMode::Replace}) {
        SCOPED_TRACE(int(mode));
        const QString path = folder.Write("out", "old");
        // The pieces come to more than 3 MB, so a limit of 1 MB is reached partway through them.
        const TFileSizeLimit fullDisk(1 << 20);
        TOutputFile file(path, mode);
        // The error may surface in a later Write or only in Close, so both run inside the same
        // call.
        const std::string error = ErrorOf([&] {
            for (const QByteArray& piece : pieces)
                file.Write(piece);
            file.Close();
        });
        EXPECT_EQ(error, "Cannot write file \"" + path.toStdString() + "\". File too large");
        // Nothing later makes it whole.
        EXPECT_THAT(ErrorOf([&] { file.Close(); }), HasSubstr("Cannot write file"));
    }
    // The last pass was the one that replaces, and it began by writing "old" afresh over what the
    // first pass had left.
    EXPECT_EQ(folder.Read("out"), "old");
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out"});
}

TEST(Zip, AnEntryOfManyBlocksIsReadByUsAndByPython) {
    const TScratchFolder folder;
    const auto spool = CreateSpoolFile();
    // These rows come to about 10 MB, so the entry cannot pass through in one block.
    for (int i = 0; i < 600'000; ++i)
        spool->Write("<row>" + QByteArray::number(i) + "</row>");
    TZipWriter writer(folder.Path("a.zip"));
    // Stored without compression, so that its text stands readable in the archive and can be
    // damaged below.
    writer.Add("mimetype", "plain", TZipMethod::Store);
    writer.Add("empty", "");
    writer.Add("Data/Ж.xml", *spool);
    // Bytes that do not compress take more room deflated than they had.
    QByteArray noise(3 << 20, Qt::Uninitialized);
    std::mt19937 random(1);
    std::ranges::generate(noise, [&] { return char(random()); });
    writer.Add("noise", noise);
    writer.Close();

    const TProcessResult check = Shell().Run("/usr/bin/python3", {"-m", "zipfile", "-t", folder.Path("a.zip")});
    EXPECT_EQ(check.Output, "Done testing\n");
    // The comparison reads the spool from its current position, so it must go back to the start
    // first. The entry is asked for in lower case, Ж included: names match without regard to case.
    spool->seek(0);
    EXPECT_TRUE(TZipReader(folder.Path("a.zip")).OpenEntry("data/ж.xml")->readAll() == spool->readAll());
    EXPECT_TRUE(TZipReader(folder.Path("a.zip")).OpenEntry("noise")->readAll() == noise);

    // The changed word has the same length, so all offsets still hold and only the checksum can
    // give the damage away.
    const QString damaged = folder.Write("b.zip", folder.Read("a.zip").replace("plain", "plaim"));
    EXPECT_THROW(TZipReader(damaged).OpenEntry("mimetype")->readAll(), EZipFileError);
}

TEST(Zip, AnEntryCompressedAsItWasWrittenIsReadByUsAndByPython) {
    const TScratchFolder folder;
    QByteArray middle;
    for (int i = 0; i < 300'000; ++i)
        middle += "<row r=\"" + QByteArray::number(i) + "\">Ж</row>\r\n";
    TDeflatedSpool empty, rows;
    // Pieces of 70,000 bytes cut the rows at arbitrary places, even within a tag or a letter. The
    // spool compresses them as they come, and Add later sets plain text before and after them in
    // the same entry.
    for (qsizetype start = 0; start < middle.size(); start += 70'000)
        rows.write(middle.mid(start, 70'000));
    TZipWriter writer(folder.Path("a.zip"));
    writer.Add("empty.xml", "<head>", empty, "</head>");
    writer.Add("rows.xml", "<rows count=\"300000\">", rows, "</rows>");
    writer.Close();

    const TProcessResult check = Shell().Run("/usr/bin/python3", {"-m", "zipfile", "-t", folder.Path("a.zip")});
    EXPECT_EQ(check.Output, "Done testing\n");
    const TZipReader reader(folder.Path("a.zip"));
    EXPECT_EQ(reader.OpenEntry("empty.xml")->readAll(), "<head></head>");
    EXPECT_TRUE(reader.OpenEntry("rows.xml")->readAll() == "<rows count=\"300000\">" + middle + "</rows>");
}

TEST(Zip, RefusesAnEntryThatLeavesTheFolder) {
    const TScratchFolder folder;
    TZipWriter writer(folder.Path("a.zip"));
    writer.Add("good", "1");
    // From "out" this name climbs two levels after one step down and would end up beside "out".
    writer.Add("in/../../evil", "2");
    writer.Close();
    EXPECT_THROW(TZipReader(folder.Path("a.zip")).ExtractAll(folder.Path("out")), EZipFileError);
    // Not even "out" may exist: the bad name must stop the extraction before the good entry ahead
    // of it is written.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"a.zip"});
}

TEST(Zip, AnArchiveWithoutEntriesIsEmptyAndNoDamage) {
    const TScratchFolder folder;
    TZipWriter writer(folder.Path("empty.zip"));
    writer.Close();
    // With a comment, as other tools write it.
    const QString commented =
        folder.Write("commented.zip", QByteArray("PK\x05\x06", 4) + QByteArray(16, 0) + QByteArray("\x02\x00hi", 4));
    // The second archive is an end record alone: 4 bytes of signature, 16 zero bytes, the comment
    // length 2 with its low byte first, and "hi". The comment moves the record away from the last
    // 22 bytes, so it has to be searched for.
    for (const QString& path : {folder.Path("empty.zip"), commented}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(TZipReader(path).EntryNames().isEmpty());
    }
    // Only 14 of the record's 22 bytes are there, which is damage and not an empty archive.
    const QString cut = folder.Write("cut.zip", QByteArray("PK\x05\x06", 4) + QByteArray(10, 0));
    EXPECT_THROW(TZipReader{cut}, EZipFileError);
}

} // namespace
} // namespace morvane
