/*
 * Computes a digest chosen by its position in one table, which also yields the names, so that
 * names and numbers stay in step. QCryptographicHash does the algorithms listed with its own
 * enumeration, in one call; mhash does the rest, fed piece by piece. A number outside the table
 * raises EError before either library is reached.
 */
#include "platform/system/digest.h"

#include "platform/errors.h"

#include <QCryptographicHash>
#include <algorithm>
#include <mhash.h>
#include <variant>

namespace morvane {
namespace {

struct TDigest {
    const char* name;
    std::variant<QCryptographicHash::Algorithm, hashid> algorithm;
};

// A position here is the number that callers pass, so a new digest goes at the end; one put in
// between would shift those after it.
constexpr TDigest kDigests[] = {
    {"MD2", MHASH_MD2},
    {"MD4", QCryptographicHash::Md4},
    {"MD5", QCryptographicHash::Md5},
    {"SHA1", QCryptographicHash::Sha1},
    {"SHA256", QCryptographicHash::Sha256},
    {"SHA384", QCryptographicHash::Sha384},
    {"SHA512", QCryptographicHash::Sha512},
    {"Haval128", MHASH_HAVAL128},
    {"Haval160", MHASH_HAVAL160},
    {"Haval192", MHASH_HAVAL192},
    {"Haval224", MHASH_HAVAL224},
    {"Haval256", MHASH_HAVAL256},
    {"RipeMD128", MHASH_RIPEMD128},
    {"RipeMD160", MHASH_RIPEMD160},
    {"RipeMD256", MHASH_RIPEMD256},
    {"RipeMD320", MHASH_RIPEMD320},
    {"Tiger192", MHASH_TIGER192},
    {"Snefru128", MHASH_SNEFRU128},
    {"Snefru256", MHASH_SNEFRU256},
};

} // namespace

QStringList DigestNames() {
    QStringList names;
    for (const TDigest& digest : kDigests)
        names += digest.name;
    return names;
}

QByteArray ComputeDigest(QByteArrayView data, int algorithm) {
    if (algorithm < 0 || algorithm >= std::ssize(kDigests))
        throw EError("Invalid encryption algorithm");
    if (const auto* known = std::get_if<QCryptographicHash::Algorithm>(&kDigests[algorithm].algorithm))
        return QCryptographicHash::hash(data, *known);

    const hashid id = std::get<hashid>(kDigests[algorithm].algorithm);
    const MHASH state = mhash_init(id);
    MORVANE_ASSERT(state != MHASH_FAILED);
    // mhash takes a length of 32 bits, so longer data goes in pieces of 1 GiB: 2.5 GiB goes in as
    // 1, 1 and 0.5. Empty data skips the loop and still gets a digest.
    constexpr qsizetype kLargestPiece = 1 << 30;
    for (qsizetype done = 0; done < data.size(); done += kLargestPiece)
        mhash(state, data.data() + done, mutils_word32(std::min(kLargestPiece, data.size() - done)));
    QByteArray digest(mhash_get_block_size(id), Qt::Uninitialized);
    mhash_deinit(state, digest.data());
    // The library writes Tiger's three 64-bit words most significant byte first; the published digest, and every
    // other program, writes each word least significant byte first.
    if (id == MHASH_TIGER192)
        for (qsizetype word = 0; word + 8 <= digest.size(); word += 8)
            std::reverse(digest.begin() + word, digest.begin() + word + 8);
    return digest;
}

} // namespace morvane
