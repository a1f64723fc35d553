/*
 * One templated check runs the same list of texts through both packed stores: it appends
 * everything first, then reads back in order and in jumps. A second test covers the store of
 * unique texts, whose Add answers with the position of the first equal text.
 */
#include "platform/text/packed_texts.h"
#include "support/test_support.h"

namespace morvane {

// Enough entries to fill several blocks and spills, empty ones, some larger than a block, letters beyond Latin-1.
QStringList ManyTexts() {
    const QString large(3 << 19, u'x');
    QStringList texts = {"", "Zürich", "Дмитрий", large, "", QString::fromUtf8("😀 Ā")};
    for (int i = 0; i < 200'000; ++i)
        texts << QString("Order %1, by post").arg(i);
    return texts << large << "last";
}

template <class TStore>
void ExpectAllTexts(const QStringList& texts) {
    TStore store;
    for (const QString& text : texts)
        store.Append(text);
    ASSERT_EQ(store.Size(), size_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(store.At(i), texts[i]) << i;
        ASSERT_TRUE(store.Equals(i, texts[i])) << i;
    }
    // Back and forth, as cells that share texts read them.
    for (qsizetype i = 0; i < 2'000; ++i) {
        // Even steps climb by 97 up to 193,806, inside the 200,008 entries, while odd steps walk
        // back from the end.
        const qsizetype index = i % 2 ? texts.size() - 1 - i : i * 97;
        ASSERT_EQ(store.At(index), texts[index]) << index;
    }
    EXPECT_FALSE(store.Equals(1, u"Zurich"));
    EXPECT_FALSE(store.Equals(2, u"Дмитри"));
    // Entry 0 is empty, and one null character is still a text of length one.
    EXPECT_FALSE(store.Equals(0, QStringView(u"\0", 1)));
}

TEST(PackedTexts, GivesBackEveryTextInMemoryAndSpilled) {
    const QStringList texts = ManyTexts();
    ExpectAllTexts<TPackedTexts>(texts);
    ExpectAllTexts<TSpilledTexts>(texts);
}

TEST(PackedTexts, UniqueTextsKeepTheFirstPosition) {
    TUniqueTexts unique;
    QList<quint32> positions;
    // Round 0 takes positions 0 and 1, round 1 takes 2 and 3. Later rounds only repeat the two
    // words, so 20,000 numbers and 2 words make 20,002 entries.
    for (int i = 0; i < 50'000; ++i)
        positions << unique.Add(QString::number(i % 20'000)) << unique.Add(i % 2 ? u"Αθήνα" : u"Αθηνα");
    EXPECT_EQ(unique.Size(), 20'002u);
    EXPECT_EQ(positions[0], 0u);
    EXPECT_EQ(positions[1], 1u);
    EXPECT_EQ(positions[3], 3u);
    EXPECT_EQ(positions[2 * 20'000], 0u);
    EXPECT_EQ(positions[2 * 20'001 + 1], 3u);
    EXPECT_EQ(unique.At(positions[2 * 19'999]), "19999");
    EXPECT_EQ(unique.Add(u""), 20'002u);
    EXPECT_EQ(unique.Add(u""), 20'002u);
}

} // namespace morvane
