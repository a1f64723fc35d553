/*
 * Checks the conversion between QString and the bytes of numbered code pages, in one go and in
 * pieces. Encoders and decoders keep state from call to call, such as a character that is not
 * complete yet or the count of lost ones. Several tests therefore split or stop a text at many
 * places and compare with the whole conversion, while others fix what stands for a character or
 * byte that has no counterpart.
 */
#include "platform/text/code_page.h"
#include "support/test_support.h"

namespace morvane {

TEST(CodePage, TextSurvivesDecodingByteByByte) {
    const std::pair<int, QString> cases[] = {
        {kCodePageUtf8, "aéЖ😀"}, {kCodePageUtf16, "aéЖ😀"}, {kCodePageUtf32BE, "aéЖ😀"},
        {kCodePageAnsi, "aé€"},  {kCodePageOem, "aé░"},    {kCodePageMac, "aé∑"},
        {932, "a表示b"},         {1255, "aשלום"}};
    for (const auto& [codePage, text] : cases) {
        TTextDecoder decoder(codePage);
        QString decoded;
        // One byte at a time splits every character of more than one byte, so the decoder must
        // hold the first bytes until the last arrives: 😀 takes four in UTF-8.
        for (const char byte : EncodeText(text, codePage))
            decoder.Append(decoded, {&byte, 1});
        EXPECT_EQ(decoded, text) << codePage;
    }
    EXPECT_EQ(EncodeText(u"aé😀", kCodePageUtf8), "aé😀");
    // U+1F600 with its lowest byte first: the plain UTF-32 page is little-endian.
    EXPECT_EQ(EncodeText(u"😀", kCodePageUtf32).toHex(), "00f60100");
}

// Runs of ASCII take a shorter way than the rest, so every character stands once at each place of such a run.
TEST(CodePage, LongTextsKeepEveryCharacterAtEveryPlace) {
    const QString ascii = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (const QString& other : {QString("é"), QString("Ж"), QString("한"), QString("😀")}) {
        for (qsizetype at = 0; at <= ascii.size(); ++at) {
            // The character stands at offset 0 to 36 and again at the end, so ASCII runs of every
            // length up to 36 come before and after it; at 36 the two stand side by side.
            const QString text = ascii.first(at) + other + ascii.sliced(at) + other;
            TTextEncoder utf8(kCodePageUtf8);
            EXPECT_EQ(utf8.Encode(text), text.toUtf8()) << at;
            EXPECT_EQ(utf8.LostCount(), 0);
        }
    }
    TTextEncoder utf8(kCodePageUtf8);
    // A high surrogate without its low half has no UTF-8 form. It becomes U+FFFD and counts as one
    // loss, and the runs around it stay whole.
    EXPECT_EQ(utf8.Encode(ascii + QChar(0xD800) + ascii), (ascii + QChar(0xFFFD) + ascii).toUtf8());
    EXPECT_EQ(utf8.LostCount(), 1);
}

// Writers put a text together piece by piece, up to where they write something else, such as a doubled quote: the
// pieces must be what the whole text gives, wherever the stop and the characters around it stand.
TEST(CodePage, PutStopsAtTheFirstStopAndEncodesWhatComesBefore) {
    // The tab tried below is not in this list: it stops because it lies below the space given as
    // second argument.
    const TStopUnits stops({u',', u'"', u'\n', u'§'}, u' ');
    const QString ascii = "0123456789abcdefghij";
    for (const int codePage : {kCodePageUtf8, kCodePageUtf16, kCodePageUtf32BE}) {
        for (const QString& other :
             {QString("\x7F"), QString("é"), QString("한"), QString("😀"), QString(QChar(0xDE00))}) {
            for (qsizetype at = 0; at <= ascii.size(); ++at) {
                const QString text = QString(ascii).insert(at, other);
                for (const QChar stop : {u',', u'\t', u'§'}) {
                    // The stop goes between any two UTF-16 units, so it also lands inside the pair
                    // of 😀. The half before it is then lost, and both encoders must count that
                    // alike.
                    for (qsizetype stopAt = 0; stopAt <= text.size(); ++stopAt) {
                        const QString stopped = QString(text).insert(stopAt, stop);
                        TTextEncoder encoder(codePage), whole(codePage);
                        // PutUntil gets a bare pointer and no size, so the room for the longest
                        // possible result must be there beforehand. It returns the end of what it
                        // wrote and leaves the rest starting at the stop.
                        QByteArray room(encoder.MostBytes(stopped.size()), '\0');
                        QStringView rest = stopped;
                        const char* end = encoder.PutUntil(room.data(), rest, stops);
                        ASSERT_EQ(stopped.size() - rest.size(), stopAt) << codePage << " " << stopped.toStdString();
                        ASSERT_EQ(room.first(end - room.data()), whole.Encode(stopped.first(stopAt))) << stopAt;
                        ASSERT_EQ(encoder.LostCount(), whole.LostCount());
                        ASSERT_EQ(stops.Find(stopped), stopAt) << stopped.toStdString();
                    }
                }
                // Without a stop, Find gives the size of the text, not -1.
                ASSERT_EQ(stops.Find(text), text.size());
                TTextEncoder encoder(codePage);
                QByteArray room(encoder.MostBytes(text.size()), '\0');
                ASSERT_EQ(room.first(encoder.Put(room.data(), text) - room.data()), EncodeText(text, codePage)) << at;
            }
        }
    }
}

// Mazovia is read from a table of its own: iconv lacks it.
TEST(CodePage, MazoviaReadsItsPolishLettersAndTheRestAs437) {
    const QByteArray polish = "\x8F\x95\x90\x9C\xA5\xA3\x98\xA0\xA1 \x86\x8D\x91\x92\xA4\xA2\x9E\xA6\xA7";
    EXPECT_EQ(DecodeText(polish, 620), u"ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż");
    QByteArray upper;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        upper += char(byte);
    const QString as437 = DecodeText(upper, 437), asMazovia = DecodeText(upper, 620);
    // One character for each byte; the loop below relies on this when it indexes both texts up to
    // 127.
    ASSERT_EQ(asMazovia.size(), 128);
    int differences = 0;
    for (qsizetype i = 0; i < 128; ++i)
        differences += asMazovia[i] != as437[i];
    // Of the 18 letters above, ó has the same byte, 0xA2, in both pages, so only 17 places differ.
    EXPECT_EQ(differences, 17);
    EXPECT_EQ(DecodeText("a\x98\xD7", 620), u"aŚ╫");
}

TEST(CodePage, MarksWhatItCannotConvert) {
    TTextEncoder encoder(1252);
    // 😀 is two UTF-16 units but one character, so it gives a single question mark and one loss; Ж
    // gives the other.
    EXPECT_EQ(encoder.Encode(u"é😀Жx"), "\xE9??x");
    EXPECT_EQ(encoder.LostCount(), 2);
    TTextEncoder utf8(kCodePageUtf8);
    // The first four units end after the high half of 😀, so both that half and the lone 0xD800 are
    // lost. The count runs on over the next call, which loses nothing.
    EXPECT_EQ(utf8.Encode(QStringView(u"a\xD800\xE9\U0001F600").first(4)), "a\uFFFD\u00E9\uFFFD");
    EXPECT_EQ(utf8.Encode(u"x\U0001F600"), "x\U0001F600");
    EXPECT_EQ(utf8.LostCount(), 2);
    // A sequence cut off by the end of the input, here two bytes of three, gives one mark and not
    // one for each byte.
    EXPECT_EQ(DecodeText("a\xFFz\xE2\x82", kCodePageUtf8), "a\uFFFDz\uFFFD");
    EXPECT_THROW(TTextEncoder(4711), EConvertError);
    // These bytes also begin with the UTF-16 mark FF FE, so the longer UTF-32 mark must win.
    EXPECT_EQ(DetectByteOrderMark(QByteArrayView("\xFF\xFE\0\0", 4)).CodePage, kCodePageUtf32);
}

// A file of a legacy page holds any byte; the five that 1252 leaves undefined come back as they were, as on Windows.
TEST(CodePage, EveryByteOfAnEightBitPageSurvivesAReadAndAWrite) {
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all += char(byte);
    for (const int codePage : {1252, 1251, 437, 10000}) {
        const QString text = DecodeText(all, codePage);
        EXPECT_FALSE(text.contains(QChar(0xFFFD))) << codePage;
        TTextEncoder encoder(codePage);
        EXPECT_EQ(encoder.Encode(text), all) << codePage;
        EXPECT_EQ(encoder.LostCount(), 0) << codePage;
    }
    EXPECT_EQ(DecodeText("\x81\x8D\x8F\x90\x9D", 1252), u"\u0081\u008D\u008F\u0090\u009D");
    EXPECT_EQ(DecodeText("\x81", kCodePageUtf8), u"\uFFFD");
    // 0x81 opens a two-byte character in page 932, but a space cannot complete it: only the first
    // byte is replaced and the space is kept.
    EXPECT_EQ(DecodeText("\x81\x20", 932), u"\uFFFD ");
}

} // namespace morvane
