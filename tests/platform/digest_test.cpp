/*
 * Checks ComputeDigest against known digests of "abc", then checks the length of the result for
 * every algorithm. An algorithm is chosen by its index in DigestNames(), so that list and the
 * numbers here must agree.
 */
#include "platform/errors.h"
#include "platform/system/digest.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

QString Hex(int algorithm, QByteArrayView data = "abc") {
    return QString::fromLatin1(ComputeDigest(data, algorithm).toHex());
}

TEST(Digest, PublishedValuesOfAbc) {
    const std::pair<QString, QString> cases[] = {
        {"MD2", "da853b0d3f88d99b30283a69e6ded6bb"},
        {"MD4", "a448017aaf21d8525fc10ae87aa6729d"},
        {"MD5", "900150983cd24fb0d6963f7d28e17f72"},
        {"SHA1", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"SHA256", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"RipeMD128", "c14a12199c66e4ba84636b0f69144c77"},
        {"RipeMD160", "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc"},
        {"RipeMD256", "afbd6e228b9d8cbbcef5ca2d03e6dba10ac0bc7dcbe4680e1e42d2e975459b65"},
        {"RipeMD320", "de4c01b3054f8930a79d09ae738e92301e5a17085beffdc1b8d116713e74f82fa942d64cdbc4682d"},
        {"Haval128", "9e40ed883fb63e985d299b40cda2b8f2"},
        {"Tiger192", "2aab1484e8c158f2bfb8c5ff41b57a525129131c957b5f93"},
    };
    const QStringList names = DigestNames();
    // A name missing from the list gives the index -1, which ComputeDigest refuses with an error,
    // so a renamed algorithm fails here and is not passed over.
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Hex(int(names.indexOf(name))), expected) << name.toStdString();
}

TEST(Digest, EveryAlgorithmGivesAsManyBitsAsItsNameSays) {
    const QStringList names = DigestNames();
    ASSERT_EQ(names.size(), 19);
    // One length for each name, in the order of DigestNames(); the size asserted above keeps the
    // loop within this array.
    const int bits[] = {128, 128, 128, 160, 256, 384, 512, 128, 160, 192, 224, 256, 128, 160, 256, 320, 192, 128, 256};
    for (int algorithm = 0; algorithm < names.size(); ++algorithm) {
        EXPECT_EQ(ComputeDigest("abc", algorithm).size() * 8, bits[algorithm]) << names[algorithm].toStdString();
        // The right length alone could come from a constant, so one changed letter must also
        // change the digest.
        EXPECT_NE(Hex(algorithm), Hex(algorithm, "abd")) << names[algorithm].toStdString();
    }
    // Valid indexes run from 0 to 18; these two are the nearest outside.
    EXPECT_THROW(ComputeDigest("abc", 19), EError);
    EXPECT_THROW(ComputeDigest("abc", -1), EError);
}

} // namespace
} // namespace morvane
