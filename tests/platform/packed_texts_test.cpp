#include "platform/text/packed_texts.h"
#include "support/test_support.h"

namespace morvane {

TEST(PackedTexts, GivesBackEveryTextAcrossBlocks) {
    // Enough entries to fill several blocks, an empty one, one larger than a block, and letters beyond Latin-1.
    const QString large(3 << 19, u'x');
    QStringList texts = {"", "Zürich", "Дмитрий", large, "", QString::fromUtf8("😀 Ā")};
    for (int i = 0; i < 200'000; ++i)
        texts << QString("Order %1, by post").arg(i);
    texts << large << "last";

    TPackedTexts packed;
    for (const QString& text : texts)
        packed.Append(text);
    ASSERT_EQ(packed.Size(), size_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(packed.At(i), texts[i]) << i;
        ASSERT_TRUE(packed.Equals(i, texts[i])) << i;
    }
    EXPECT_FALSE(packed.Equals(1, u"Zurich"));
    EXPECT_FALSE(packed.Equals(2, u"Дмитри"));
    EXPECT_FALSE(packed.Equals(0, QStringView(u"\0", 1)));
}

TEST(PackedTexts, UniqueTextsKeepTheFirstPosition) {
    TUniqueTexts unique;
    QList<quint32> positions;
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
