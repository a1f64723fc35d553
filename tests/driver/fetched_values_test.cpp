// Fetched texts are decoded by a way of their own, which must say what Qt's decoder says of every byte.

#include "driver/fetched_values.h"
#include "support/test_support.h"

#include <QStringDecoder>

namespace morvane {
namespace {

QString QtDecoded(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

TEST(FetchedValues, Utf8DecodesAsQtDoes) {
    const QByteArray run = "0123456789abcdefghij";
    const QByteArray cases[] = {
        "", "plain", run + run, "\xC3\xA9t\xC3\xA9", run + "\xD0\x96" + run + "\xF0\x9F\x98\x80",
        // A byte order mark is data.
        "\xEF\xBB\xBF"
        "a",
        // Overlong forms, a surrogate, a point beyond the last plane, a lone follower, a lead beyond F4.
        "a\xC0\xAF", "a\xE0\x80\xAF", "\xED\xA0\x80z", "\xF4\x90\x80\x80", run + "\x80" + run, "\xF5\x80\x80\x80",
        // Sequences cut short, at the end and before an ASCII character.
        run + "\xE2\x82", "\xE2\x82z", "\xF0\x9F\x98"};
    QString text = QString(100, u'x');
    for (const QByteArray& bytes : cases) {
        AssignUtf8(text, {bytes.constData(), size_t(bytes.size())});
        EXPECT_EQ(text, QtDecoded(bytes)) << bytes.toHex().constData();
    }
}

// Texts are widened in blocks of 16 bytes and in overlapping pieces of a short text or of the last block; a character
// of every width and a fault at every place around those edges must come out as they do one at a time.
TEST(FetchedValues, Utf8DecodesAsQtDoesAtEveryEdgeOfItsBlocks) {
    const QByteArray inserts[] = {"\xC3\xA9", "\xC3", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80", "\xE2\x82", "\xFF",
                                  // Letters of two bytes, which go in pairs, and pairs whose second is no letter.
                                  "\xCE\x91\xCE\xB8\xCE\xAE", "\xD0\x96\xC1\xBF", "\xD0\x96\xD0",
                                  "\xD0\x96\xE2\x82\xAC"};
    QString text;
    for (int size = 0; size <= 40; ++size) {
        const QByteArray ascii = QByteArray("The quick brown fox jumps over the lazy dog").left(size);
        QList<QByteArray> cases = {ascii};
        for (int at = 0; at <= size; ++at)
            for (const QByteArray& insert : inserts)
                cases.append(ascii.left(at) + insert + ascii.mid(at));
        for (const QByteArray& bytes : cases) {
            AssignUtf8(text, {bytes.constData(), size_t(bytes.size())});
            ASSERT_EQ(text, QtDecoded(bytes)) << bytes.toHex().constData();
        }
    }
}

} // namespace
} // namespace morvane
