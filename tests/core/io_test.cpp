/*
 * Checks text files, stream writers, character streams, loggers, file names and archives by the
 * exact bytes or text they leave. Tests that touch real files work in a TScratchFolder, and those
 * whose result holds the time install FixedTime through a TClockOverride. Write failures are
 * provoked with TFileSizeLimit or with /dev/full, so these tests need a platform that has that
 * device.
 */
#include "core/errors.h"
#include "core/io/char_stream.h"
#include "core/io/files.h"
#include "core/io/logger.h"
#include "core/io/stream_writer.h"
#include "core/io/text_file.h"
#include "core/io/zip_stream.h"
#include "core/text/date_text.h"
#include "platform/system/clock.h"
#include "support/test_support.h"
#include <QBuffer>

namespace morvane {
namespace {

// Month, day, minute and second have one digit each, so missing zero padding shows: yyyymmdd_hhnn
// has to give 20240305_1407.
QDateTime FixedTime() {
    return {QDate(2024, 3, 5), QTime(14, 7, 9)};
}

TEST(TextFiles, TextSurvivesEveryEncoding) {
    const TScratchFolder folder;
    const QString path = folder.Path("text");
    for (const TNvTextFileEncoding encoding : {teAnsi, teUTF8, teUTF16, teUTF32, teOEM, teMAC}) {
        // Only the Unicode encodings can hold the emoji, so the others get ü in its place. The
        // null character in the middle shows that no step takes it for the end of the text.
        const bool unicode = encoding == teUTF8 || encoding == teUTF16 || encoding == teUTF32;
        const QString text = QString("é") + QChar() + (unicode ? "😀\r\n" : "ü\r\n");
        EXPECT_EQ(CanEncode(u"😀", encoding), unicode);
        SaveWideTextToFile(path, text, encoding, false);
        // The path is passed in double quotes, which loading has to accept.
        EXPECT_EQ(LoadWideTextFromFileEnc('"' + path + '"', encoding), text) << encoding;
        SaveWideTextToFile(path, text, encoding, true);
        // A mark in the file outranks the encoding passed in: the Unicode files are read as teOEM
        // here and still give their text.
        EXPECT_EQ(LoadWideTextFromFileEnc(path, unicode ? teOEM : encoding), text) << encoding;
    }
}

TEST(TextFiles, ASaveThatFailsKeepsTheOldFile) {
    const TScratchFolder folder;
    const QString path = folder.Write("script.sql", "SELECT 1;\r\n");
    {
        // Both texts need at least 10000 bytes, far above the limit of 4096, so neither save can
        // finish.
        const TFileSizeLimit fullDisk(4096);
        EXPECT_THROW(SaveStringToFile(path, QByteArray(10000, 'x')), EFileError);
        EXPECT_THROW(SaveWideTextToFile(path, QString(10000, u'x'), teUTF8, true), EFileError);
    }
    EXPECT_EQ(folder.Read("script.sql"), "SELECT 1;\r\n");
    // Hidden files are listed too, so a temporary file left behind by a failed save would show up
    // here.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"script.sql"});
}

TEST(StreamWriter, PutsTheMarkOnlyBeforeTheFirstBytesOfAnEmptyStream) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TStreamWriter writer(&buffer, true, teUTF32);
    // An empty text writes nothing, not even the mark, which still has to go before the first real
    // text.
    writer.WriteText(u"");
    EXPECT_EQ(writer.GetSize(), 0);
    writer.WriteText(u"😀");
    WriteWideTextToStream(buffer, "a", teUTF32, true);
    // fffe0000 is the UTF-32 mark, 00f60100 is U+1F600 and 61000000 is the a. The second call also
    // asks for a mark but gets none, because the buffer already holds bytes.
    EXPECT_EQ(buffer.data().toHex(), "fffe000000f6010061000000");
    writer.SetStream(nullptr);
    EXPECT_EQ(ErrorOf([&] { writer.WriteText(u"a"); }), "Output stream is not assigned");
    // /dev/full opens normally and refuses the data, so the failure has to be noticed when writing
    // or flushing.
    EXPECT_THROW(SaveWideTextToFile("/dev/full", "a", teUTF8, false), EFileError);
}

// A statement and its terminator go out in one write: in every encoding, the bytes of each as it would be on its own.
TEST(StreamWriter, WritesATextAndWhatEndsItAsEachOnItsOwn) {
    // The statement ends with the high surrogate D83D and the terminator begins with the low
    // surrogate DE00. Joined before encoding they would become one emoji; encoded apart, each is a
    // lone half. The comparison holds only if the writer keeps the two texts apart.
    const QString statement = QString("INSERT 'Дмитрий 王' 😀") + QChar(0xD83D);
    const QString end = QChar(0xDE00) + QString(";\r\n");
    for (const TNvTextFileEncoding encoding : {teAnsi, teUTF8, teUTF16, teUTF32, teOEM}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TStreamWriter writer(&buffer, false, encoding);
        writer.WriteText(statement, end);
        const int codePage = EncodingToCodePage(encoding);
        EXPECT_EQ(buffer.data(), EncodeText(statement, codePage) + EncodeText(end, codePage)) << encoding;
        TTextEncoder alone(codePage);
        alone.Encode(statement);
        alone.Encode(end);
        EXPECT_EQ(writer.LostCount(), alone.LostCount()) << encoding;
    }
}

TEST(CharStreams, BothKindsMoveAlikeAcrossBlockEnds) {
    const QString text = QString("a日😀") + QChar() + "Go;end日本語go";
    QByteArray bytes = "\xEF\xBB\xBF" + text.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // With blocks of 4 bytes, the mark and the a fill the first block, and the second ends after
    // F0, the first of the emoji's four bytes. The code page passed is ANSI, so it is the mark
    // that makes the stream read UTF-8.
    TGpWideCharStream fromBytes(buffer, 4, kCodePageAnsi);
    TWideStringCharStream fromText(text);
    for (TWideCharStream* stream : std::initializer_list<TWideCharStream*>{&fromBytes, &fromText}) {
        for (qsizetype index = 0; index < text.size(); ++index, stream->Next()) {
            // The match starts after the current character: a, 日 and the two halves of the emoji
            // take indexes 0 to 3, the null character is 4, and "Go;" begins at 5. The final "go"
            // has no semicolon and must not match. The stream stays where it was.
            EXPECT_EQ(stream->MatchAhead(u"go;", true, false), index == 4) << index;
            ASSERT_FALSE(stream->Eof());
            EXPECT_EQ(stream->Current(), text[index]);
            EXPECT_EQ(stream->Position(), index + 1);
        }
        EXPECT_TRUE(stream->Eof());
        EXPECT_EQ(stream->Position(), text.size());
        // The first step back from the end returns to the last character, so three steps lead to
        // 語. "GO" fails because case counts in this call; "go" matches, and the last argument
        // moves the stream onto the final character of the match.
        for (int step = 0; step < 3; ++step)
            stream->Back();
        EXPECT_TRUE(stream->MatchAnyAhead({"GO", "go"}, false, true));
        EXPECT_EQ(stream->Current(), u'o');
    }
}

TEST(CharStreams, TellUtf8AlsoWhereACharacterStraddlesTwoBlocks) {
    // The padding is 65535 bytes long, so whatever follows it starts on the last byte of a 64 KiB
    // block.
    const QByteArray euro = "\xE2\x82\xAC", padding((1 << 16) - 1, 'a');
    const std::pair<QByteArray, bool> cases[] = {
        {"", true},
        {"M\xC3\xBCller " + euro, true},
        {padding + euro + "x", true},          // the first block ends inside the euro sign
        {padding + euro.first(2), false},      // and the text ends there
        {padding + "\xE9t\xE9", false},        // code page 1252
        {padding + "\x80\x80\x80\x80", false}, // continuations with nothing before them
        {"\xEF\xBB\xBFmark", true},
    };
    for (const auto& [bytes, isUtf8] : cases) {
        QBuffer buffer;
        buffer.setData(bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        EXPECT_EQ(HoldsUtf8(buffer), isUtf8) << bytes.right(8).toHex().toStdString();
    }
}

TEST(Logger, GivesWhatTheFileCannotTakeToStandardError) {
    TStreamLogger logger("/dev/full");
    testing::internal::CaptureStderr();
    // The line that fails throws, yet its text still reaches standard error, with its line break
    // turned into a plain \n. The next line goes there too, without an exception.
    EXPECT_THROW(logger.WriteLine("Error: the reason\r\nof it"), EFileError);
    logger.WriteLine("Error: the log's own");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: the reason\nof it\nError: the log's own\n");
}

TEST(Logger, SeparatesEntriesAndWritesThemAtOnce) {
    const TScratchFolder folder;
    const TClockOverride clock(FixedTime);
    // Opening the log drops its previous content: "old" does not appear in the expected text.
    TStreamLogger logger(folder.Write("job.log", "old"));
    logger.WriteLine("één", "\r\n");
    logger.WriteHeader("H");
    logger.WriteLine("two", true);
    const QByteArray rule(80, '*');
    // The last entry ends with its line break while the log is still open: a mailed log is whole too.
    EXPECT_EQ(folder.Read("job.log"),
              "één\r\n\r\n" + rule + "\r\n* H\r\n" + rule + "\r\n[" + NowText().toUtf8() + "]\r\ntwo\r\n");

    // The result is passed before the action but written after it. With false, the "Occurred at"
    // line is left out. The second line of the action is indented by nine spaces, the length of
    // "Action : ", and the apostrophe in the result is doubled.
    EXPECT_EQ(FormatOperationLogEntry({"Occurred at", "Action", "Result"}, false, "it's done", "a\nb"),
              "Action : a\r\n         b\r\nResult : \"it''s done\"\r\n\r\n");
}

TEST(TextFiles, LogsStartAnewAtTheirLimitAndLongTextsMoveToFiles) {
    const TScratchFolder folder;
    const QString log = folder.Write("sql.log", QByteArray(1000, 'x'));
    // A limit of 0 lets the log grow without bound, here to 1000 + 100 bytes. With the limit of 1
    // in the next call the file is too large, so it starts again and holds only "z".
    AppendToLogFile(log, QString(100, u'y'), 0);
    EXPECT_EQ(GetFileSize(log), 1100);
    AppendToLogFile(log, "z", 1);
    EXPECT_EQ(folder.Read("sql.log"), "z");
    // The folder does not exist, and the call has to return without throwing.
    AppendToLogFile(folder.Path("missing/sql.log"), "z");

    // The limit counts UTF-8 bytes, not characters: "éé" takes four, so it stays inline at 4 and
    // moves to a file at 3.
    EXPECT_EQ(StoreLongText("éé", folder.Path(), "q", 4, ".sql"), "éé");
    EXPECT_EQ(StoreLongText("éé", folder.Path(), "q", 3, ".sql"), "$$$FILE$$$=" + folder.Path("q0.sql"));
    // The first text has 400 bytes, above the limit of 300, and goes through a file. The second is
    // short but looks like a reference itself, and must come back as written, not as the content
    // of the log.
    for (const QString& text : {QString(200, u'é'), "$$$FILE$$$=" + log})
        EXPECT_EQ(LoadStoredText(StoreLongText(text, folder.Path(), "q", 300, ".sql")), text);
}

TEST(Files, ComposeNames) {
    const TClockOverride clock(FixedTime);
    // An absolute part discards the parts before it, a drive letter counts as absolute, and a dot
    // in a folder name does not begin an extension. The shortened name has exactly the 18
    // characters allowed. In the last case the %ts: macro is replaced, the unknown %other% and the
    // empty %% vanish, and a % without a partner stays.
    const std::pair<QString, QString> cases[] = {
        {ExpandRelativeFileName("/data", "\\x.txt"), "/data/x.txt"},
        {CombinePaths({"a", "/b/", "c"}), "/b/c"},
        {ExpandRelativeFileName("/data", "D:\\y.txt"), "D:\\y.txt"},
        {ChangeFileExt("/a.b/c", ".csv"), "/a.b/c.csv"},
        {ShortenFileName("/a/long/folder/name/file.csv", 18), "/a/lon.../file.csv"},
        {EncodeFileNameChars("\\/:*?<>|\"#a"), "1234567890a"},
        {MakeSafeFileName("a$backslash$b c.d/.."), "ab_c_d__"},
        {ExpandTimeStampMacros("x%ts:yyyymmdd_hhnn%_%other%%%y%z"), "x20240305_1407_y%z"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(Files, ListFoldersAndDeleteThemWithoutFollowingLinks) {
    const TScratchFolder folder, outside;
    outside.Write("keep", "x");
    QDir(folder.Path()).mkpath("top/CVS");
    folder.Write("top/B.TXT", "");
    folder.Write("top/[a].txt", "");
    QFile::link(outside.Path(), folder.Path("top/link"));
    QFile::link(outside.Path(), folder.Path("link"));
    // A link to a folder is listed as a folder, while CVS is left out.
    EXPECT_EQ(ListFolder(folder.Path("top"), fekFolders), QStringList{"link"});
    EXPECT_EQ(ListFiles(folder.Path("top/*.txt"), false), QStringList({"[a].txt", "B.TXT"}));

    DeleteFolder(folder.Path("top"));
    // With a trailing slash the path would resolve to the link's target; only the link itself may
    // go.
    DeleteFolder(folder.Path("link/"));
    EXPECT_TRUE(QDir(folder.Path()).isEmpty());
    EXPECT_EQ(outside.Read("keep"), "x");
}

TEST(ZipStream, ReadsTheFirstFileOfAnArchive) {
    const TScratchFolder folder;
    const auto zip = [&](const QStringList& names) {
        TZipWriter writer(folder.Path("a.zip"));
        for (const QString& name : names)
            writer.Add(name, "content of " + name.toUtf8());
        writer.Close();
        return folder.Path("a.zip");
    };
    // The content is that of b, although it was added last: a/deep lies in a folder and does not
    // count, as the error for an archive holding only that shows, and c was added earlier but
    // sorts after b.
    TZipStream stream(zip({"a/deep", "c", "b"}));
    EXPECT_EQ(stream.readAll(), "content of b");
    stream.seek(8);
    EXPECT_EQ(stream.read(2), "of");
    EXPECT_THROW(stream.write("x"), EOperationNotSupported);
    EXPECT_EQ(ErrorOf([&] { TZipStream{zip({"a/deep"})}; }), "Archive file does not contain any files");
    EXPECT_THAT(ErrorOf([] { TZipStream{"/no.zip"}; }), testing::StartsWith("Cannot open file \"/no.zip\". "));

    // The error check above wrote a.zip anew, so it now holds only a/deep. Unpacking has to create
    // both the target folder and the folder inside the archive.
    UnzipStreamToFolder(*OpenInputFile(folder.Path("a.zip")), folder.Path("out"));
    EXPECT_EQ(folder.Read("out/a/deep"), "content of a/deep");
}

} // namespace
} // namespace morvane
